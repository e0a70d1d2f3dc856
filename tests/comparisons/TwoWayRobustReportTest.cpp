// The robust sections of the two-way comparison's report: Levene's test with its cell statistics,
// the robust ANOVA, the pairwise comparisons of the levels, the trimmed analysis, what counts for
// the significance filter, and the critical-value table they need. Statistics come from
// tests/oracles/twoway_robust.R unless the R call is written beside them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "comparisons/TwoWayGolden.hpp"
#include "comparisons/TwoWayPairwise.hpp"
#include "comparisons/TwoWayRun.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "stats/CriticalTables.hpp"
#include "stats/CriticalValues.hpp"
#include "stats/TukeyKramer.hpp"
#include "support/ProgramFixture.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::comparisons {
namespace {

using test::Design;
using test::Lines;
using test::TwoWayTable;
using test::Has;
using test::twoway::Section;

using test::HasStart;

// Values 1..n of each cell spread by the cell's number, means rising with the row by `rowStep`.
std::vector<double> Spread(const std::vector<std::vector<int>>& sizes, double rowStep) {
    std::vector<double> values;
    int cell = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (const int n : sizes[i]) {
            ++cell;
            for (int v = 0; v < n; ++v)
                values.push_back(rowStep * static_cast<double>(i) + (v % 4) * (1 + cell % 3) + v % 3);
        }
    }
    return values;
}

std::vector<std::vector<int>> Sizes(int rows, int columns, int n) {
    return std::vector<std::vector<int>>(static_cast<std::size_t>(rows),
                                         std::vector<int>(static_cast<std::size_t>(columns), n));
}

TEST(TwoWayRobustReport, LeveneSectionAndItsCellStatistics) {
    const auto sizes = Sizes(2, 2, 10);
    const auto variables = Design(sizes, Spread(sizes, 30));
    const std::string levene = "Testing the homogeneity of variances -- Levene test: F(3; 36.0) = ";
    {
        TwoWayTable t(variables);
        const Lines report = t.Run({"X", "G", "G"});
        const Lines section = Section(report, "Cell statistics", "");
        ASSERT_TRUE(HasStart(report, levene));
        ASSERT_GE(section.size(), 6u);
        EXPECT_EQ(section[1], "Index: \t(1, 1)\t(1, 2)\t(2, 1)\t(2, 2)");
        EXPECT_EQ(section[2], "Size:\t10\t10\t10\t10");
        EXPECT_TRUE(section[3].starts_with("Mean:\t"));
        EXPECT_TRUE(section[4].starts_with("SD:\t"));
        EXPECT_EQ(section[5], "");
    }
    {
        SCOPED_TRACE("filter on: the test line only; the rows' difference lets the variable through");
        TwoWayTable t(variables);
        t.Filter(1);
        const Lines report = t.Run({"X", "G", "G"});
        EXPECT_TRUE(HasStart(report, levene));
        EXPECT_FALSE(Has(report, "Cell statistics"));
    }
    {
        SCOPED_TRACE("5 x 5: 25 cells, no cell statistics");
        const auto five = Sizes(5, 5, 3);
        TwoWayTable t(Design(five, Spread(five, 2)));
        const Lines report = t.Run({"X", "G", "G"});
        EXPECT_TRUE(HasStart(report, "Testing the homogeneity of variances -- Levene test: F(24; 50.0) = "));
        EXPECT_FALSE(Has(report, "Cell statistics"));
    }
}

TEST(TwoWayRobustReport, ARowOfOneCaseIsNotAmongLevenesGroups) {
    // Row 3 holds one case: the groups are the four cells of rows 1 and 2, each case against its
    // own cell mean: anova(lm(abs(y - ave(y, cell)) ~ cell)) of those 16 cases gives F 1.68148 on 3
    // and 12 df, p 0.22367.
    const std::vector<double> values = {1, 2, 3, 6, 2, 4, 6, 8, 5, 6, 7, 12, 1, 5, 9, 13, 40};
    TwoWayTable t(Design({{4, 4}, {4, 4}, {1, 0}}, values));
    const Lines report = t.Run({"X", "G", "G"});
    EXPECT_TRUE(Has(report, "Index: \t(1, 1)\t(1, 2)\t(2, 1)\t(2, 2)"));
    EXPECT_TRUE(Has(report, "Testing the homogeneity of variances -- Levene test: F(3; 12.0) = 1.681   (p = 0.2237)"));
}

TEST(TwoWayRobustReport, LeveneSectionOfManyCodedColumns) {
    // Factor B's labels define 101 groups; 2 x c of them hold cases. 2 x 25 cells by 101 coded
    // columns exceed 5000: no section; 2 x 24 by 101 do not.
    std::string labels;
    for (int g = 1; g <= 101; ++g) labels += std::to_string(g) + "=g" + std::to_string(g) + ";/";
    for (const int columns : {24, 25}) {
        SCOPED_TRACE(columns);
        const auto sizes = Sizes(2, columns, 2);
        auto variables = Design(sizes, Spread(sizes, 5));
        variables[2].Labels = labels;
        variables[2].Kind = "codes";
        TwoWayTable t(variables);
        EXPECT_EQ(HasStart(t.Run({"X", "G", "G"}), "Testing the homogeneity of variances"), columns == 24);
    }
}

TEST(TwoWayRobustReport, WhatCountsForTheSignificanceFilter) {
    // "welch only": the ANOVA's A p 0.080, Welch's test of A p 0.0397428114 (*), Levene's * does
    // not count; "levene only": every mean 10, Levene's p 0.0014771 (anova(lm(abs(y - ave(y, A,
    // B)) ~ cell))) and nothing else.
    struct Case {
        const char* name;
        std::vector<std::vector<int>> sizes;
        std::vector<double> values;
        bool reported;
    };
    const Case cases[] = {
        {"welch only",
         Sizes(3, 2, 4),
         {0, 0, 0, 1, 0, 0, 0, 1, 2, -1, -1, 5, 4, 0, 2, 1, 1, 2, 2, 6, 2, 1, 2, 2},
         true},
        {"levene only",
         Sizes(2, 2, 5),
         {9.9, 10, 10.1, 10, 10, 9.8, 10.2, 10, 9.9, 10.1, 5, 15, 10, 7, 13, 4, 16, 10, 6, 14},
         false},
        // "anova interaction only": A:B p 0.04509 (*) in anova(lm(y ~ A * B)); Welch's p 0.315 and
        // 0.922, Johansen's 0.121.
        {"anova interaction only", Sizes(2, 2, 3), {1, 8, 9, 3, 3, 0, 1, 0, 0, 1, 7, 4}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoWayTable t(Design(c.sizes, c.values));
        t.Filter(1);
        EXPECT_EQ(Has(t.Run({"X", "G", "G"}), "DEPENDENT VARIABLE: Y"), c.reported);
    }
    TwoWayTable welch(Design(Sizes(3, 2, 4), cases[0].values));
    const Lines report = welch.Run({"X", "G", "G"});
    EXPECT_TRUE(Has(report, " - Welch's test for the main effect of A: F(2; 6.0) = 5.796   (p = 0.0397)*"));
    EXPECT_TRUE(Has(report, " - Welch's test for the main effect of B: F(1; 8.4) = 0.059   (p = 0.8133)"));
    EXPECT_TRUE(Has(report, " - Johansen's test for the A x B interaction: Chi2(2) = 0.689 (p = 0.7087)"));
}

TEST(TwoWayRobustReport, UndefinedTestsInBothLanguages) {
    // Row 2's cells are constant: the Welch test of A and Johansen's test are undefined, B's is not.
    const std::vector<double> values = {1, 2, 4, 3, 5, 8, 7, 7, 7, 9, 9, 9};
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        TwoWayTable t(Design(Sizes(2, 2, 3), values), english);
        const Lines robust = Section(t.Run({"X", "G", "G"}), english ? "ROBUST TWO-WAY ANOVA for variable \"Y\""
                                                                     : "ROBUSZTUS kétszempontos varianciaanalízis (Y)");
        ASSERT_EQ(robust.size(), 4u);
        const std::string undefined = english ? "Undefined" : "Nem értelmes";
        EXPECT_TRUE(robust[1].starts_with(english ? " - Welch's test for the main effect of A: F(1; "
                                                  : " - Welch-próba az A csoporthatás tesztelésére: F(1; "));
        EXPECT_TRUE(robust[1].ends_with(") = " + undefined)) << robust[1];
        EXPECT_FALSE(robust[2].ends_with(undefined)) << robust[2];
        EXPECT_EQ(robust[3], english ? " - Johansen's test for the A x B interaction: Chi2(1) = Undefined"
                                     : " - Johansen-próba az A x B interakció tesztelésére: Khi2(1) = Nem értelmes");
    }
}

TEST(TwoWayRobustReport, WhenTheLevelsAreCompared) {
    const std::string tukeyOfA = "Tukey-Kramer pairwise comparison of means (k = 3, df = 18) for factor: A";
    {
        // "welch at .08": the ANOVA's A p 0.12028 (anova(lm(y ~ A * B))), Welch's p 0.0725532832.
        TwoWayTable t(
            Design(Sizes(3, 2, 4), {1, 0, 1, 0, 0, 1, 0, -2, -7, -1, -2, 1, -6, 1, 0, 3, 0, 1, 0, 0, 2, 1, 2, 2}));
        const Lines report = t.Run({"X", "G", "G"});
        EXPECT_TRUE(Has(report, tukeyOfA));
        EXPECT_TRUE(HasStart(report, "Scheffé-type comparison of each group mean to the rest for factor: A"));
        EXPECT_FALSE(HasStart(report, "Scheffé-type comparison of each group mean to the rest for factor: B"));
    }
    {
        // Two levels of A, however significant, are never compared.
        const auto sizes = Sizes(2, 3, 4);
        TwoWayTable t(Design(sizes, Spread(sizes, 40)));
        const Lines report = t.Run({"X", "G", "G"});
        EXPECT_TRUE(HasStart(report, "A                          \t1\t"));
        EXPECT_FALSE(HasStart(report, "Tukey-Kramer pairwise comparison"));
        EXPECT_FALSE(HasStart(report, "Scheffé-type comparison"));
    }
    {
        // Constant cells of different means: the error mean square is 0, nothing is compared.
        std::vector<double> values;
        for (int cell = 0; cell < 6; ++cell) values.insert(values.end(), 3, cell * 10.0);
        TwoWayTable t(Design(Sizes(3, 2, 3), values));
        const Lines report = t.Run({"X", "G", "G"});
        EXPECT_TRUE(Has(report, "Error term \t12\t0.000000"));
        EXPECT_FALSE(HasStart(report, "Scheffé-type comparison"));
    }
}

// Levels of a factor for the printers: sizes, sums of cell means (one cell a level), variances.
LevelComparison Levels(const std::vector<int>& sizes, const std::vector<double>& sums, const std::vector<double>& u) {
    LevelComparison levels;
    levels.Name = "F";
    levels.Sizes = sizes;
    levels.Sums = sums;
    levels.MeanCellVariances = u;
    for (std::size_t g = 0; g < sizes.size(); ++g) levels.Labels.push_back("g" + std::to_string(g + 1));
    return levels;
}

struct TwoWayLevelPrinters : ::testing::Test {
    test::ProgramFixture f;
    stats::CriticalTables tables;
    run::FilteredReport out{false, 0};
    void SetUp() override {
        // The range table read from a folder that is gone before the printers run: they use the
        // table in memory and read no file.
        test::TempDir folder;
        std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab" / "tstab.txt",
                              folder / "tstab.txt");
        ASSERT_TRUE(stats::LoadStudentizedRangeTable(tables, {folder.Path(), true}).Ok());
        f.Frame().UiEnglish = true;
        f.Frame().DecimalSep = '.';
        out.Begin();
    }
    const run::Program& Program() { return *f.program; }
};

TEST_F(TwoWayLevelPrinters, PairLabelsEntriesPerLineAndTheirMarks) {
    // 12 levels: " T1_12"; 9 levels: " T19". Sums 0, 1, 2, ...: pair (g, h) differs by h - g.
    for (const int k : {9, 12}) {
        SCOPED_TRACE(k);
        std::vector<double> sums;
        for (int g = 0; g < k; ++g) sums.push_back(g);
        out.Begin();
        WriteTukeyKramerPairwise(Program(), tables, Levels(std::vector<int>(k, 10), sums, std::vector<double>(k, 1.0)),
                                 100, 1.0, out);
        const Lines& lines = out.Lines();
        const std::string last = k == 12 ? " T1_12" : " T19";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(last) != std::string::npos; }));
        // k (k - 1) / 2 pairs, five to a line.
        const auto tukeyLines = static_cast<std::size_t>((k * (k - 1) / 2 + 4) / 5);
        EXPECT_EQ(lines[2 + tukeyLines], "Games-Howell pairwise comparison of means for factor F");
    }
    // Three levels: three Tukey-Kramer entries on one line, then Games-Howell with df per pair.
    // q = |difference| / sqrt(MS (1/n_g + 1/n_h) / 2) = 2 / sqrt(2 / 10 / 2) = 6.32 for (1, 2).
    out.Begin();
    const LevelComparison three = Levels({10, 10, 10}, {0, 2, 3}, {1, 1, 4});
    WriteTukeyKramerPairwise(Program(), tables, three, 27, 1.0, out);
    const std::string mark12 = stats::TukeySigMark(tables, 3, 27, 2 / std::sqrt(0.1));
    EXPECT_EQ(out.Lines(), (Lines{"", "Tukey-Kramer pairwise comparison of means (k = 3, df = 27) for factor: F",
                                  "    T12= 6.32" + mark12 + "    T13= 9.49**    T23= 3.16+ ",
                                  "Games-Howell pairwise comparison of means for factor F",
                                  "(population variances may differ, df's are in parentheses):",
                                  // (1, 3): sqrt((1 + 4) / 10 / 2) = 0.5, q = 3 / 0.5 = 6; Welch's df
                                  // (0.1 + 0.4)^2 / ((0.1^2 + 0.4^2) / 9) = 13.2
                                  " T12(3; 18)= 6.32** T13(3; 13)= 6.00** T23(3; 13)= 2.00  "}));
    EXPECT_EQ(mark12, "**");
}

TEST_F(TwoWayLevelPrinters, MarksAroundTheTableCells) {
    // n = 10 and MS = 10 make q the difference of the first two levels' means.
    for (const int df : {27, 150}) {
        const stats::LevelValues crit = stats::StudentizedRangeCritical(tables, 3, df);
        struct Case {
            double q;
            const char* mark;
        };
        const Case cases[] = {{crit[0] - 0.001, "  "}, {crit[0] + 0.001, "+ "}, {crit[1] - 0.001, "+ "},
                              {crit[1] + 0.001, "* "}, {crit[2] - 0.001, "* "}, {crit[2] + 0.001, "**"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(df) + " " + std::to_string(c.q));
            out.Begin();
            WriteTukeyKramerPairwise(Program(), tables, Levels({10, 10, 10}, {0, c.q, 100}, {10, 10, 10}), df, 10.0,
                                     out);
            const std::string& entries = out.Lines()[2];
            EXPECT_EQ(entries.substr(13, 2), c.mark);
            EXPECT_EQ(stats::TukeySigMark(tables, 3, df, c.q), c.mark);
        }
    }
}

TEST_F(TwoWayLevelPrinters, AGroupWithoutVarianceTakesTheErrorMeanSquare) {
    WriteTukeyKramerPairwise(Program(), tables, Levels({10, 10, 10}, {0, 2, 3}, {0, 1, 4}), 27, 1.0, out);
    const Lines withZero = out.Lines();
    out.Begin();
    WriteTukeyKramerPairwise(Program(), tables, Levels({10, 10, 10}, {0, 2, 3}, {1, 1, 4}), 27, 1.0, out);
    EXPECT_EQ(withZero, out.Lines());
}

TEST_F(TwoWayLevelPrinters, SixteenLevelsGetTheSchefféComparisonsOnly) {
    std::vector<double> sums;
    for (int g = 0; g < 16; ++g) sums.push_back(g * 3.0);
    WriteLevelComparisons(Program(), tables, Levels(std::vector<int>(16, 4), sums, std::vector<double>(16, 1.0)), true,
                          48, 1.0, out);
    const Lines& lines = out.Lines();
    EXPECT_EQ(lines[1], "Scheffé-type comparison of each group mean to the rest for factor: F");
    EXPECT_EQ(lines[2], "Index\tGroup name   \tEffect\tF(15; 48)\tp-value");
    EXPECT_EQ(lines.size(), 3u + 16u);
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Tukey"); }));
}

TEST(TwoWayRobustReport, PairwiseComparisonsOfTheOraclesLevels) {
    // u33: pairwise("pairwise u33", u33, "A") and "B" of the oracle; MS_E 8.0995959997 on 81 df.
    const std::vector<std::vector<int>> sizes = {{10, 8, 12}, {9, 11, 10}, {10, 7, 13}};
    const std::vector<double> values = {
        9.7,  9.4,  8.3,  9.4,  10.1, 9.3,  8.9,  12.2, 10.4, 9.9,  10.4, 11.9, 8.6,  15.5, 16.8, 13.4, 8.1,  7.6,
        13.5, 11.5, 11.3, 9.4,  13,   15.2, 15.2, 16.2, 10.5, 12.2, 13.1, 13.4, 12.8, 3.3,  15.4, 12,   11.4, 6.2,
        13.6, 13,   10.4, 13,   9.8,  13.2, 9,    13.7, 13.5, 14.3, 15.4, 13,   12.4, 12,   16.1, 15,   16.7, 16.7,
        18.3, 14.3, 17,   18.8, 10.8, 15.7, 7.4,  3.2,  10.8, 5.2,  3.2,  5.2,  13.5, 5.3,  12.1, 9.5,  13.2, 12.1,
        12.1, 10.9, 11.9, 11.9, 11.3, 19.5, 24.5, 14,   15.9, 13.9, 23.8, 16.5, 12,   18,   16.6, 14.7, 17.6, 11.4};
    TwoWayTable t(Design(sizes, values));
    const Lines report = t.Run({"X", "G", "G"});
    const Lines a = Section(report, "Tukey-Kramer pairwise comparison of means (k = 3, df = 81) for factor: A",
                            "Scheffé-type comparison of each group mean to the rest for factor: A");
    ASSERT_EQ(a.size(), 6u);
    // T12 qTK 3.420011, T13 1.335499, T23 2.084511; GH 3.748518 (57), 1.350339 (54), 1.986252 (57)
    EXPECT_TRUE(a[1].starts_with("    T12= 3.42"));
    EXPECT_NE(a[1].find("    T13= 1.34"), std::string::npos);
    EXPECT_NE(a[1].find("    T23= 2.08"), std::string::npos);
    EXPECT_TRUE(a[4].starts_with(" T12(3; 57)= 3.75"));
    EXPECT_NE(a[4].find(" T13(3; 54)= 1.35"), std::string::npos);
    EXPECT_NE(a[4].find(" T23(3; 57)= 1.99"), std::string::npos);
    // Scheffe 1 effect -0.823658 F 1.884573 p(df 81) 0.158494; 2: 0.953387 2.524980 0.086346
    const Lines scheffe = Section(report, "Scheffé-type comparison of each group mean to the rest for factor: A", "");
    ASSERT_GE(scheffe.size(), 5u);
    EXPECT_EQ(scheffe[1], "Index\tGroup name   \tEffect\tF(2; 81)\tp-value");
    EXPECT_EQ(scheffe[2], "1\t1                     \t-0.82\t1.885        \t0.1585");
    EXPECT_EQ(scheffe[3], "2\t2                     \t0.95\t2.525        \t0.0863+");
    // B: Scheffe 3 effect 2.990509 F 26.537733 p 0.000000
    EXPECT_TRUE(Has(report, "3\t3                     \t2.99\t26.538        \t0.0000***"));
}

TEST(TwoWayRobustReport, TheTrimmedAnalysisOrItsNote) {
    struct Case {
        const char* design;
        std::vector<std::vector<int>> sizes;
        int percent;
        bool section, note;
    };
    const Case cases[] = {
        {"20% of 10 a cell", Sizes(2, 2, 10), 20, true, false},
        {"10% of 5 cuts nothing", Sizes(2, 2, 5), 10, false, true},
        {"25% of 3 and 4", {{3, 4}, {4, 3}}, 25, true, false},
        {"no trimming", Sizes(2, 2, 10), 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        for (const bool english : {true, false}) {
            TwoWayTable t(Design(c.sizes, Spread(c.sizes, 3)), english);
            t.Dialog.trimPercent.Text = std::to_string(c.percent);
            const Lines report = t.Run({"X", "G", "G"});
            const std::string title = english ? "ANALYSIS OF TRIMMED SAMPLES (Trimming: "
                                              : "TRIMMELT ÁTLAGOKRA VONATKOZÓ ELEMZÉSEK (Trimmelés: ";
            EXPECT_EQ(Has(report, title + std::to_string(c.percent) + "%)"), c.section);
            EXPECT_EQ(
                Has(report, english ? "Trimmed analysis was not performed due to small sample sizes and trimming %."
                                    : "Trimmeléses elemzéshez kicsik a minták és a megadott trimmelési %."),
                c.note);
        }
    }
}

TEST(TwoWayRobustReport, AMissingRangeTableStopsTheRunWithTheFramesMessage) {
    const auto sizes = Sizes(3, 2, 4);
    TwoWayTable t(Design(sizes, Spread(sizes, 30)));
    std::filesystem::remove(t.f.ProgDir() / "stattab" / "tstab.txt");
    t.Frame().ReportPath.clear();
    t.Run({"X", "G", "G"});
    ASSERT_FALSE(t.Host().Messages().empty());
    EXPECT_NE(t.Host().Messages().back().Text.find("tstab.txt"), std::string::npos);
    EXPECT_FALSE(t.Frame().OutText.IsOpen());
    EXPECT_TRUE(t.f.Data().Unchanged());
}

TEST(TwoWayRobustReport, TheWholeReportOfAnUnbalancedDesignWithTrimming) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        test::GoldenTrimmedTable t(english);
        EXPECT_EQ(t.Run({"X", "G", "G"}), english ? test::kGoldenEnglish : test::kGoldenHungarian);
    }
}

}  // namespace
}  // namespace tesmora::comparisons
