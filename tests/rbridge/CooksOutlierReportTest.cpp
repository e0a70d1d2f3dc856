// The section of influential cases read from the Cook's distances R wrote, and the relative
// distances it gives each case for a saved variable.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/CooksOutliers.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"

namespace tesmora::rbridge {
namespace {

using Lines = std::vector<std::string>;

// The Cook file of cases with these distances, case k + 1 having ds[k] (a case with a negative
// entry has no line).
Lines CookFile(const std::vector<double>& ds) {
    Lines lines{"\"Index\" \"D\""};
    for (std::size_t k = 0; k < ds.size(); ++k) {
        if (ds[k] >= 0) lines.push_back(std::to_string(k + 1) + " " + RNumber(ds[k]));
    }
    return lines;
}

struct CookReport {
    Lines Report;
    std::vector<std::string> Texts;
};

CookReport Outliers(const Lines& file, double multiplier, int caseCount, bool english = true, char decimalSep = '.') {
    test::RRunProgram p(english);
    p.f.Frame().DecimalSep = decimalSep;
    const std::filesystem::path path = p.WorkFolder() / "outlier1.txt";
    EXPECT_TRUE(io::WriteTextFile(path, file));
    CookReport result;
    result.Texts = CooksOutlierReport(*p.f.program, path, multiplier, caseCount);
    result.Report = p.Report();
    return result;
}

TEST(CooksOutlierReport, TheThresholdTextFollowsTheMultiplier) {
    // Four cases: Dmin = 1; case 2 (D = 3) and case 4 (D = 1.6) exceed it.
    const Lines file = CookFile({0.5, 3, 0.2, 1.6});
    const CookReport plain = Outliers(file, 1.0, 4);
    EXPECT_EQ(plain.Report, (Lines{"", "Found influential cases (outliers), based on Cook's distance (D)",
                                   "A case is considered here to be an outlier if D > Dmin=1.00000 (i.e., D/Dmin > 1)",
                                   "D/Dmin\tCase number", "3.000\t2", "1.600\t4"}));
    const CookReport raised = Outliers(file, 1.5, 4);
    EXPECT_EQ(raised.Report, (Lines{"", "Found influential cases (outliers), based on Cook's distance (D)",
                                    "Built-in threshold for case extremity: Dmin = 1.00000",
                                    "Threshold multiplier: c = 1.50. New threshold: Dmin_new = 1.50000",
                                    "A case is considered now to be an outlier if D > Dmin_new (i.e., D/Dmin > 1.50)",
                                    "D/Dmin\tCase number", "3.000\t2", "1.600\t4"}));
    const CookReport none = Outliers(CookFile({0.5, 1.9, 0.2, 1.6}), 2.0, 4, false);
    EXPECT_EQ(none.Report.back(), "Egyetlen D érték se haladja meg a kijelölt küszöböt");
    EXPECT_EQ(none.Report[none.Report.size() - 2], "D/Dmin\tEsetsorszám");
    EXPECT_EQ(Outliers(CookFile({0.5, 0.5}), 1.0, 2).Report.back(), "No D value exceeds the specified threshold.");
}

TEST(CooksOutlierReport, CasesWithoutADistanceKeepAnEmptyTextAndTheOthersTheirOwn) {
    // Cases 2 and 5 have no line: n = 4, Dmin = 1, and each text belongs to its case number.
    const CookReport r = Outliers(CookFile({0.25, -1, 1.23456, 2, -1, 0.5}), 1.0, 6, true, ',');
    EXPECT_EQ(r.Texts, (std::vector<std::string>{"0,25", "", "1,2346", "2", "", "0,5"}));
    EXPECT_EQ(std::vector<std::string>(r.Report.end() - 2, r.Report.end()), (Lines{"2.000\t4", "1.235\t3"}));
    // A distance R could not give is negative, never an outlier.
    const CookReport na = Outliers({"\"Index\" \"D\"", "1 NA", "2 0.5", "3 9"}, 1.0, 3);
    EXPECT_EQ(na.Texts[0], "-0.75");
    EXPECT_EQ(na.Report.back(), "6.750\t3");
}

TEST(CooksOutlierReport, ALargeTableListsTheLargestTwentiethAndOneMore) {
    // 2000 cases, Dmin = 0.002: 150 of them above it, the ratios 1.5 .. 150.5 shuffled.
    std::vector<double> ds(2000, 0.001);
    for (int k = 0; k < 150; ++k) ds[static_cast<std::size_t>((k * 37) % 2000)] = 0.002 * (1.5 + k);
    const CookReport r = Outliers(CookFile(ds), 1.0, 2000);
    const auto header = std::find(r.Report.begin(), r.Report.end(), "D/Dmin\tCase number");
    ASSERT_NE(header, r.Report.end());
    const Lines rows(header + 1, r.Report.end());
    ASSERT_EQ(rows.size(), 101U);
    EXPECT_EQ(rows.front(), "150.500\t" + std::to_string((149 * 37) % 2000 + 1));
    EXPECT_EQ(rows.back(), "50.500\t" + std::to_string((49 * 37) % 2000 + 1));
}

TEST(QuickSortDescIndexed, SortsLargestFirstWithTheCases) {
    std::vector<double> values{0.5, 3, -1, 2, 2.5};
    std::vector<std::int32_t> cases{1, 2, 3, 4, 5};
    QuickSortDescIndexed(values, cases);
    EXPECT_EQ(values, (std::vector<double>{3, 2.5, 2, 0.5, -1}));
    EXPECT_EQ(cases, (std::vector<std::int32_t>{2, 5, 4, 1, 3}));
}

}  // namespace
}  // namespace tesmora::rbridge
