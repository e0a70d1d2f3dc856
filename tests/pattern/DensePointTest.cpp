// DENSEPOINT run from the pattern dialog, and its kernels: the cut of the neighbour counts, the
// ordering, thinning and fusion of dense points, the classification of cases, the saved
// variables and the control clusters, checked against R.

#include <gtest/gtest.h>

#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/densepoint/DensePoint.hpp"
#include "pattern/densepoint/DensePointClasses.hpp"
#include "pattern/densepoint/DensePointSearch.hpp"
#include "run/ReportTexts.hpp"
#include "run/SwitchWords.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using test::From;
using test::Has;
using test::Lines;

struct DensePointTable : test::PatternTable {
    explicit DensePointTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : PatternTable(DensePointCode, variables, english) {
        if (run::SwitchIsOn(Dialog.densePointStandardize.Caption)) ui::Fire(Dialog.densePointStandardize.OnClick);
    }
    void Options(const std::string& threshold, const std::string& fusion, const std::string& most) {
        Dialog.neighbourThreshold.Text = threshold;
        Dialog.identicalThreshold.Text = fusion;
        Dialog.densePointCount.Text = most;
    }
};

// set.seed(59); x <- matrix(round(runif(90, 0, 3), 2), 30, 3); w <- c(1, 1, 1) / 3
// xs <- sweep(x, 2, sqrt(w), "*"); D <- as.matrix(dist(xs))^2; dstar <- 0.5
// min(abs(D - dstar)) = 0.0013: no distance lies at the threshold, and no saved distance at a
// half of the fourth decimal.
std::vector<test::TestVariable> DensePointCases() {
    return {{"a", {"0.09", "1.66", "2.62", "2.16", "1.87", "2.39", "2.76", "1.17", "2.96", "0.23",
                   "0.85", "0.61", "0.84", "0.72", "0.38", "1.87", "2.36", "1.72", "1.97", "2.50",
                   "2.83", "2.09", "0.99", "2.42", "1.59", "1.51", "1.64", "1.91", "1.37", "1.97"}},
            {"b", {"2.22", "2.00", "0.57", "0.15", "0.24", "1.01", "0.83", "1.83", "1.23", "0.83",
                   "0.55", "2.76", "1.67", "1.06", "0.60", "0.88", "2.93", "2.54", "2.03", "2.03",
                   "2.67", "2.51", "1.34", "1.68", "2.57", "1.09", "0.92", "1.34", "1.72", "1.39"}},
            {"c", {"2.01", "0.93", "1.74", "1.19", "0.26", "2.44", "1.00", "0.51", "1.00", "0.30",
                   "1.25", "0.12", "0.75", "2.96", "2.10", "2.10", "0.68", "1.69", "1.76", "0.02",
                   "2.39", "2.87", "0.91", "0.34", "1.32", "1.98", "2.73", "2.92", "0.04", "0.69"}}};
}

DensePointTable& Prepared(DensePointTable& t) {
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    return t;
}

TEST(DensePoint, CountsDensePointsClassesAndSavedVariablesAgreeWithR) {
    DensePointTable t(DensePointCases());
    Prepared(t).Options("0.5", "0", "5");
    t.Dialog.saveDensePointIndicator.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Distance measure: Average Squared Euclidean Distance"));
    EXPECT_TRUE(Has(report, "Threshold for being considered a neighbor: 0.500"));
    // cnt <- rowSums(D <= dstar) - 1; table(cnt), cumulated from the top
    EXPECT_EQ(From(report, "neighbors\t\tFreq.", 12),
              (Lines{"neighbors\t\tFreq.\t%\tCumfreq\tCum%", "10\t\t1\t3.3\t1\t3.3", "9\t\t1\t3.3\t2\t6.7",
                     "8\t\t1\t3.3\t3\t10.0", "7\t\t4\t13.3\t7\t23.3", "6\t\t4\t13.3\t11\t36.7",
                     "5\t\t5\t16.7\t16\t53.3", "4\t\t4\t13.3\t20\t66.7", "3\t\t5\t16.7\t25\t83.3",
                     "2\t\t1\t3.3\t26\t86.7", "1\t\t3\t10.0\t29\t96.7", "0\t\t1\t3.3\t30\t100.0"}));
    // Counts 10, 9, 8 (rows 2, 30, 23) stay within 5; with the four 7s they would be 7.
    // DP1 is row 2, the others by D[2, c(30, 23)] = 0.1753 0.2950:
    // round(D[c(2, 30, 23), c(2, 30, 23)], 2)
    EXPECT_TRUE(Has(report, "Initial number of dense points: 3"));
    EXPECT_EQ(From(report, "Reduced number of dense points: ", 7),
              (Lines{"Reduced number of dense points: 3", "", "DISTANCE MATRIX OF FINAL DENSE POINTS",
                     "\tDP1\tDP2\tDP3", "DP1\t0\t0.18\t0.29", "DP2\t0.18\t0\t0.34", "DP3\t0.29\t0.34\t0"}));
    // crossprod(D[, c(2, 30, 23)] <= dstar)
    EXPECT_EQ(From(report, "NUMBER OF COMMON NEIGHBORS", 6),
              (Lines{"NUMBER OF COMMON NEIGHBORS FOR ALL PAIRS OF DENSE POINTS", "\tDP1\tDP2\tDP3",
                     "DP1\t11\t7\t6", "DP2\t7\t10\t6", "DP3\t6\t6\t9", ""}));
    EXPECT_EQ(From(report, "DATA RECORDS OF DENSE POINTS", 5),
              (Lines{"DATA RECORDS OF DENSE POINTS", "Index\ta\tb\tc", "DP1\t1.66\t2\t0.93", "DP2\t1.97\t1.39\t0.69",
                     "DP3\t0.99\t1.34\t0.91"}));
    EXPECT_FALSE(Has(report, "Core cases are neighbors of at least one dense point")) << "no conditional variable";
    EXPECT_TRUE(Has(report, "DPcode: For cases closer to a DP less than 0.50 the variable indicates the index of the nearest DP."));

    // Dd <- D[, c(2, 30, 23)]; m <- apply(Dd, 1, min); ifelse(m < dstar, round(m, 4), NA)
    // and ifelse(m < dstar, apply(Dd, 1, which.min), NA)
    const Lines dismin = {"", "0", "", "", "", "", "0.3446", "0.1442", "0.3673", "0.4033",
                          "0.2531", "", "0.0523", "", "", "", "0.4725", "0.2909", "0.262", "0.3798",
                          "", "", "0", "0.1364", "0.1606", "0.4926", "", "", "0.2971", "0"};
    const Lines code = {"", "1", "", "", "", "", "2", "3", "2", "3", "3", "", "3", "", "",
                        "", "1", "1", "1", "2", "", "", "3", "2", "1", "3", "", "", "2", "2"};
    ASSERT_EQ(t.Program().Table.NI, 3 + 2 + 3);
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, 4), "DPcode");
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, 5), "DPdismin");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 5), "Distance from nearest dense point");
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, 8), "DPd_3");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 8), "DPd_3: Distance from dense point # 3");
    EXPECT_EQ(t.Vars().Cell(table::VarType, 8), "num=0_100;");
    for (int row = 1; row <= 30; ++row) {
        EXPECT_EQ(t.Data().Cell(4, row), code[static_cast<std::size_t>(row - 1)]) << row;
        EXPECT_EQ(t.Data().Cell(5, row), dismin[static_cast<std::size_t>(row - 1)]) << row;
    }
    // round(D[11, c(2, 30, 23)], 4): 0.9537 0.7579 0.2531; only those within d*
    EXPECT_EQ((Lines{t.Data().Cell(6, 11), t.Data().Cell(7, 11), t.Data().Cell(8, 11)}), (Lines{"", "", "0.2531"}));
}

TEST(DensePoint, FusionDropsTheCloserPointWithFewerNeighboursAndTheListsFollow) {
    DensePointTable t(DensePointCases(), false);
    Prepared(t).Options("0.5", "0.2", "5");
    const Lines report = t.Run();
    // D[2, 30] = 0.1753 <= 0.2: row 30 has 9 neighbours to row 2's 10 and goes; the next pair,
    // D[2, 23] = 0.2950, stays.
    EXPECT_TRUE(Has(report, "A sűrűsödéspontok kezdeti száma: 3"));
    EXPECT_EQ(From(report, "A sűrűsödéspontok száma az összevonások után: ", 6),
              (Lines{"A sűrűsödéspontok száma az összevonások után: 2", "", "A VÉGSŐ SŰRŰSÖDÉSPONTOK PÁRONKÉNTI TÁVOLSÁGAI",
                     "\tDP1\tDP2", "DP1\t0\t0.29", "DP2\t0.29\t0"}));
    EXPECT_TRUE(Has(report, "Sűrűsödéspont-elemzés: a sok szomszéddal rendelkező személyek azonosítása"));
    EXPECT_TRUE(Has(report, "Az alkalmazott távolságmérték: Átlagos négyzetes eltérés"));
    EXPECT_EQ(From(report, "A SŰRŰSÖDÉSPONTOK VÁLTOZÓÉRTÉKEI", 4),
              (Lines{"A SŰRŰSÖDÉSPONTOK VÁLTOZÓÉRTÉKEI", "Index\ta\tb\tc", "DP1\t1.66\t2\t0.93", "DP2\t0.99\t1.34\t0.91"}));
    EXPECT_EQ(t.Program().Table.NI, 3) << "nothing saved unless asked";
}

TEST(DensePoint, StandardizedRecordsCarryTheSignPad) {
    DensePointTable t(DensePointCases());
    Prepared(t).Options("0.5", "0", "1");
    ui::Fire(t.Dialog.densePointStandardize.OnClick);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Variables are to be standardized."));
    // z <- scale(x); D <- as.matrix(dist(z / sqrt(3)))^2; rowSums(D <= 0.5) - 1 is 9 for row 2
    // alone; round(z[2, ], 2) = -0.01 0.62 -0.47
    EXPECT_TRUE(Has(report, "Initial number of dense points: 1"));
    EXPECT_EQ(From(report, "STANDARDIZED DATA RECORDS OF DENSE POINTS", 3),
              (Lines{"STANDARDIZED DATA RECORDS OF DENSE POINTS", "Index\ta\tb\tc", "DP1\t-0.01\t 0.62\t-0.47"}));
}

TEST(DensePoint, TheCutKeepsTheCountsWithinTheMaximum) {
    struct Case {
        std::vector<int> Histogram;  // q = 0..N
        int Most;
        int MaxCount;
        int Cut;
    };
    std::vector<int> h(21, 0);
    h[9] = 2;
    h[8] = 5;
    h[7] = 10;
    h[0] = 3;
    std::vector<int> crowded(11, 0);
    crowded[10] = 11;
    const Case cases[] = {{h, 15, 9, 8}, {h, 7, 9, 8}, {h, 6, 9, 9}, {h, 1, 9, 20}, {crowded, 10, 10, 10}};
    for (const Case& c : cases) {
        const DenseCut cut = FindDenseCut(c.Histogram, c.Most);
        EXPECT_EQ(cut.MaxCount, c.MaxCount) << c.Most;
        EXPECT_EQ(cut.Cut, c.Cut) << c.Most;
    }
    EXPECT_EQ(NeighbourHistogram(std::vector<int>{2, 0, 2, 1}), (std::vector<int>{1, 1, 2, 0, 0}));
}

TEST(DensePoint, ACoincidingLaterPointGoesBeforeFusionAndTiesFollowTheLastPoint) {
    const std::vector<double> weights{1.0};
    const ProfileMetric metric{DistanceType::Ased, weights, 1.0};
    // Rows 1..5 at 0, 3, 1, 3, -1 with 4, 9, 5, 2, 6 neighbours: row 3 (9) leads.
    DensePointSet points({{1, 4, {0}}, {2, 9, {3}}, {3, 5, {1}}, {4, 2, {3}}, {5, 6, {-1}}}, metric);
    points.Reduce(9, 0);
    std::vector<int> rows;
    for (int s = 0; s < points.Count(); ++s) rows.push_back(points.Point(s).Row);
    // From 3: row 4 coincides and goes; rows 3 and 5 lie 4 and 16 away... order by distance:
    // 1 (9), 5 (16); no fusion at threshold 0.
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 1, 5}));

    // Equally far from the first: the one farther from the last point comes first.
    DensePointSet ties({{1, 5, {0}}, {2, 1, {1}}, {3, 1, {-1}}, {4, 1, {5}}}, metric);
    ties.Reduce(5, 0);
    rows.clear();
    for (int s = 0; s < ties.Count(); ++s) rows.push_back(ties.Point(s).Row);
    EXPECT_EQ(rows, (std::vector<int>{1, 3, 2, 4}));
}

TEST(DensePoint, ADistanceOfExactlyTheThresholdIsANeighbourButNoNearestPoint) {
    // One variable, w = 1: D = (x_i - x_j)^2 gives exactly 0.25 between 0 and +-0.5.
    DensePointTable t({{"a", {"0", "-0.5", "-0.5", "0.5", "9"}}});
    t.Move({"a"}, t.Dialog.analysedArrow);
    t.Options("0.25", "0.05", "1");
    t.Dialog.saveDensePointIndicator.SetChecked(true);
    const Lines report = t.Run();
    // rowSums(D <= 0.25) - 1 = 3 1... : 3, 2, 2, 1, 0
    EXPECT_EQ(From(report, "neighbors\t\tFreq.", 5),
              (Lines{"neighbors\t\tFreq.\t%\tCumfreq\tCum%", "3\t\t1\t20.0\t1\t20.0", "2\t\t2\t40.0\t3\t60.0",
                     "1\t\t1\t20.0\t4\t80.0", "0\t\t1\t20.0\t5\t100.0"}));
    EXPECT_TRUE(Has(report, "Initial number of dense points: 1"));
    const Lines expected[] = {{"1", "0"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}};
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ((Lines{t.Data().Cell(2, row), t.Data().Cell(3, row)}), expected[row - 1]) << row;
    }
    EXPECT_EQ(t.Data().Cell(4, 4), "") << "no distance text without a nearest point";
}

TEST(DensePoint, NoDensePointWhenTheDensestCasesAreTooMany) {
    // Four identical cases with 3 neighbours each, and a maximum of 2.
    DensePointTable t({{"a", {"1", "1", "1", "1", "5"}}, {"b", {"2", "2", "2", "2", "1"}}}, false);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Options("0.5", "0.05", "2");
    const Lines report = t.Run();
    EXPECT_EQ(From(report, "A sűrűsödéspontok kezdeti száma: ", 2),
              (Lines{"A sűrűsödéspontok kezdeti száma: 0", "További elemzést nem végzünk."}));
    EXPECT_EQ(report.back(), "További elemzést nem végzünk.");
}

TEST(DensePoint, TheRequestedMaximumIsCutTo200) {
    DensePointTable t(DensePointCases());
    Prepared(t).Options("0.5", "0", "250");
    const Lines report = t.Run();
    EXPECT_EQ(From(report, "The maximal number of dense points allowed is ", 3),
              (Lines{"The maximal number of dense points allowed is 200", "",
                     "The initial maximal number of dense points here is 200"}));
    EXPECT_TRUE(Has(report, "Initial number of dense points: 30")) << "every case is within 200";
}

TEST(DensePoint, CommonNeighboursAreWrittenForFewerThan50DensePoints) {
    // Profiles 1..n of one variable, none within 0.5 of another: every case is a dense point.
    for (const int n : {49, 50}) {
        Lines values;
        for (int i = 1; i <= n; ++i) values.push_back(std::to_string(i));
        DensePointTable t({{"a", values}});
        t.Move({"a"}, t.Dialog.analysedArrow);
        t.Options("0.5", "0", "200");
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, "Reduced number of dense points: " + std::to_string(n)));
        EXPECT_EQ(Has(report, "NUMBER OF COMMON NEIGHBORS FOR ALL PAIRS OF DENSE POINTS"), n < 50) << n;
        EXPECT_TRUE(Has(report, "DP" + std::to_string(n) + "\t" + std::to_string(n)));
    }
}

TEST(DensePoint, PearsonNeighboursLieAboveTheCorrelationThreshold) {
    // Rows 1-3 rise together, row 4 falls, row 5 is flat: with t = 0.9, d* = 0.1.
    DensePointTable t({{"a", {"1", "2", "1.5", "3", "2"}}, {"b", {"2", "4", "3.2", "2", "2"}},
                       {"c", {"3", "6", "4.4", "1", "2"}}});
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    t.Dialog.densePointDistance.SetItemIndex(1);
    t.Options("0.9", "0.05", "3");
    t.Dialog.saveDensePointIndicator.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Distance measure: Pearson correlation (r)"));
    EXPECT_TRUE(Has(report, "Threshold for being considered a neighbor: 0.900"));
    // cor(c(1, 2, 3), c(2, 4, 6)) = 1, cor(c(1, 2, 3), c(1.5, 3.2, 4.4)) = 0.9968; row 4
    // correlates -1 with them, row 5 is flat (distance 1)
    EXPECT_EQ(From(report, "neighbors\t\tFreq.", 3),
              (Lines{"neighbors\t\tFreq.\t%\tCumfreq\tCum%", "2\t\t3\t60.0\t3\t60.0", "0\t\t2\t40.0\t5\t100.0"}));
    EXPECT_TRUE(Has(report, "DPcode: For cases closer to a DP less than 0.10 the variable indicates the index of the nearest DP."));
    EXPECT_EQ(t.Data().Cell(4, 4), "");
    EXPECT_EQ(t.Data().Cell(4, 1), "1");
}

// The fixture with a conditional variable: rows 1-10 group 1, 11-20 group 2, 21-30 group 3;
// row 15 has no b value.
std::vector<test::TestVariable> GroupedFixture() {
    std::vector<test::TestVariable> variables = DensePointCases();
    variables[1].Cells[14] = "";
    Lines groups;
    for (int row = 1; row <= 30; ++row) groups.push_back(std::to_string((row - 1) / 10 + 1));
    variables.push_back({"g", groups, "1=one;/2=two;/3=three;/", "codes"});
    return variables;
}

TEST(DensePoint, AReferenceGroupIsSearchedAndEveryGroupClassified) {
    DensePointTable t(GroupedFixture());
    Prepared(t).Options("0.5", "0", "3");
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.referenceGroup.Text = "2";
    t.Dialog.saveDensePointIndicator.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_EQ(test::CountOf(report, "GROUP INDEX: "), 1u);
    EXPECT_TRUE(Has(report, "GROUP INDEX: 2.  Group name: two"));
    EXPECT_TRUE(Has(report, "Number of complete cases: N = 9"));
    // The accumulators take the complete cases of every group: 29 values of b.
    EXPECT_TRUE(From(report, "  2\t", 1)[0].starts_with("  2\t" + run::PadName("b") + "\t1.00\t29\t"));
    // g <- rep(1:3, each = 10); g2 <- setdiff(11:20, 15); rowSums(D[g2, g2] <= dstar) - 1:
    // 0 0 0 0 1 1 1 2 1, so row 19 is the one dense point; ok <- setdiff(1:30, 15);
    // tapply(D[ok, 19] <= dstar, g[ok], sum) = 1 3 3 core cases
    EXPECT_TRUE(Has(report, "Initial number of dense points: 1"));
    EXPECT_EQ(From(report, "DISTRIBUTION OF CASES FOR ", 7),
              (Lines{"DISTRIBUTION OF CASES FOR EACH DEFINED GROUP", "Core cases are neighbors of at least one dense point",
                     "Group\tGroup\tCore\tOuter\tOuter\tMissing", "index\tname\tcases\tcases\t%\tcases\tTotal",
                     "1\tone\t1\t9\t90.00\t0\t10", "2\ttwo\t3\t6\t66.67\t1\t10", "3\tthree\t3\t7\t70.00\t0\t10"}));
    EXPECT_FALSE(Has(report, "Number of cases in the neigborhood of each dense point")) << "one dense point";
    // round(D[g2, 19], 4) where below dstar: rows 16, 18 and 19 itself
    ASSERT_EQ(t.Program().Table.NI, 4 + 3);
    for (int row = 1; row <= 30; ++row) {
        const std::string expected = row == 16 ? "0.4827" : row == 18 ? "0.1092" : row == 19 ? "0" : "";
        EXPECT_EQ(t.Data().Cell(6, row), expected) << row;
        EXPECT_EQ(t.Data().Cell(5, row), expected.empty() ? "" : "1") << row;
        EXPECT_EQ(t.Data().Cell(7, row), expected) << row;
    }
}

TEST(DensePoint, TheNeighbourhoodOfEachDensePointIsCountedInEveryGroup) {
    DensePointTable t(GroupedFixture());
    Prepared(t).Options("0.5", "0", "5");
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.referenceGroup.Text = "2";
    const Lines report = t.Run();
    // Counts 2 (row 19) and 1 (rows 16, 17, 18, 20) give five dense points, ordered by
    // D[19, c(18, 16, 17, 20)] = 0.1092 0.4827 0.7095 1.1028; dp <- c(19, 18, 16, 17, 20);
    // sapply(dp, function(s) tapply(D[ok, s] <= dstar, g[ok], sum)) and
    // tapply(rowSums(D[ok, dp] <= dstar) > 0, g[ok], sum) = 4 5 8
    EXPECT_TRUE(Has(report, "Reduced number of dense points: 5"));
    EXPECT_EQ(From(report, "Number of cases in the neigborhood of each dense point", 6),
              (Lines{"Number of cases in the neigborhood of each dense point", "Group\tCore\tDense point indices",
                     "name\tcases\t1\t2\t3\t4\t5", "one\t4\t1\t1\t3\t1\t0", "two\t5\t3\t2\t2\t2\t2",
                     "three\t8\t3\t1\t3\t1\t3"}));
}

TEST(DensePoint, LimitsOfVariablesCasesAndNewVariables) {
    std::vector<test::TestVariable> wide;
    std::vector<std::string> names;
    for (int v = 1; v <= DensePointVariableLimit + 1; ++v) {
        names.push_back("v" + std::to_string(v));
        wide.push_back({names.back(), {"1", "2", "3", "4"}});
    }
    DensePointTable t(wide);
    t.Move(names, t.Dialog.analysedArrow);
    const Lines report = t.Run();
    EXPECT_EQ(From(report, "Number of selected variables: V = ", 2),
              (Lines{"Number of selected variables: V = 51", "Since V is greater than 50, no analysis is performed."}));

    DensePointTable few({{"a", {"1", "", "", "4"}}});
    few.Move({"a"}, few.Dialog.analysedArrow);
    EXPECT_EQ(From(few.Run(), "Number of cases without missing values: N = ", 2),
              (Lines{"Number of cases without missing values: N = 2", "Since N is less than 3, no analysis is performed."}));

    // The three dense points and their two variables would make 1001 variables.
    std::vector<test::TestVariable> full = DensePointCases();
    for (int k = 1; k <= table::MaxVariables - 3 - 4; ++k) full.push_back({"f" + std::to_string(k), Lines(30, "")});
    DensePointTable t2(full, false);
    Prepared(t2).Options("0.5", "0", "5");
    t2.Dialog.saveDensePointIndicator.SetChecked(true);
    const Lines refused = t2.Run();
    EXPECT_TRUE(Has(refused, "Új változó nem hozható létre, mert a változók száma meghaladná a megengedett felső limitet (1000)."));
    EXPECT_EQ(t2.Program().Table.NI, table::MaxVariables - 4);
}

TEST(DensePoint, AnAnalysedVariableRenamedAwayStopsWithTheLineInTheReport) {
    DensePointTable t(DensePointCases());
    t.Move({"a"}, t.Dialog.analysedArrow);
    t.Vars().SetCell(table::VarShortName, 1, "z");
    const Lines report = t.Run();
    EXPECT_EQ(report.back(), "No variables have been selected. Program stops.");
    EXPECT_EQ(test::CountOf(report, "The initial maximal number"), 0u);
}

// The percentage row of a dense point: `cells` by control code 1.., 0 up to code 100, and its total.
std::string PercentageRow(int s, const std::vector<int>& cells, int total) {
    std::string row = "DP" + std::to_string(s);
    for (int k = 1; k <= 100; ++k) row += "\t" + std::to_string(k <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(k - 1)] : 0);
    return row + "\t" + std::to_string(total);
}

TEST(DensePoint, ControlClustersShowTheNeighboursOfEachDensePoint) {
    // Three tight clouds and a far case, each cloud fused into one dense point: cloud A (rows
    // 1-5 near 0) has control codes 1, 1, 1, 150 (beyond 100) and -3 (counted with the missing
    // ones); cloud B (rows 6-10 near 10) 2, 2, 2, 2, 1; the far case (row 11) 2; cloud C (rows
    // 12-21 near 20) eight 2s and two 1s. The densest, C, becomes DP1; then B, A and the far case.
    DensePointTable t({{"a", {"0", "0.1", "0.2", "0.1", "0", "10", "10.1", "10.2", "10.1", "10", "50", "20", "20.1",
                              "20.2", "20", "20.1", "20.2", "20", "20.1", "20.2", "20.05"}},
                       {"b", {"0", "0.1", "0", "0.2", "0.1", "10", "10", "10.1", "10.2", "10.1", "50", "20", "20",
                              "20", "20.1", "20.1", "20.1", "20.2", "20.2", "20.2", "20.05"}},
                       {"k", {"1", "1", "1", "150", "-3", "2", "2", "2", "2", "1", "2", "2", "2", "2", "2", "2", "2",
                              "2", "2", "1", "1"}}});
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Move({"k"}, t.Dialog.controlArrow);
    t.Options("1", "0.5", "25");
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Reduced number of dense points: 4"));
    EXPECT_EQ(From(report, "CONTROL CLUSTERING VARIABLE = ", 2),
              (Lines{"CONTROL CLUSTERING VARIABLE = k", "Cluster codes: 1 - 100"}));
    std::string header;
    for (int k = 1; k <= 100; ++k) header += "\tCL" + std::to_string(k);
    std::string rule;
    for (int c = 0; c < 101; ++c) rule += "_____\t";
    rule += "_____";
    // Cluster 1: A with 3 of 3 (150 and -3 in no column); cluster 2: C with 8 of 10 before B
    // with 4 of 5; the far case has one neighbour, itself, so no percentage.
    EXPECT_EQ(From(report, "PERCENTAGES OF DP-NEIGHBORS", 9),
              (Lines{"PERCENTAGES OF DP-NEIGHBORS FALLING IN DIFFERENT CLUSTERS", header + "\t# of neighbors", rule,
                     PercentageRow(3, {100}, 3), rule, PercentageRow(1, {20, 80}, 10), PercentageRow(2, {20, 80}, 5), rule,
                     PercentageRow(4, {}, 1)}));
    const Lines records = From(report, "DATA RECORDS OF CHARACTERISTIC DENSE POINTS", 7);
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[1], "DPindex\tCLindex\tMax%\t#Neighb.\ta\tb\tPattern");
    EXPECT_TRUE(records[3].starts_with("DP3\t1\t100\t3\t")) << records[3];
    EXPECT_TRUE(records[3].ends_with("\t./.")) << records[3];
    EXPECT_EQ(records[4], "_____\t_____\t_____\t_____\t_____\t_____");
    EXPECT_TRUE(records[5].starts_with("DP1\t2\t80\t10\t20")) << records[5];
    EXPECT_TRUE(records[5].ends_with("\tH++++/H++++")) << records[5];
    EXPECT_TRUE(records[6].starts_with("DP2\t2\t80\t5\t")) << records[6];
    EXPECT_TRUE(Has(report, "Notations for patterns:"));
    EXPECT_EQ(report.back(), "++++:  2.045 <= |z| (p: 0-2%)");
}

TEST(DensePoint, WithoutAControlVariableNoClusterTables) {
    DensePointTable t(DensePointCases());
    Prepared(t).Options("0.5", "0", "5");
    const Lines report = t.Run();
    EXPECT_EQ(test::CountOf(report, "CONTROL CLUSTERING VARIABLE"), 0u);
    EXPECT_EQ(test::CountOf(report, "PERCENTAGES OF DP-NEIGHBORS"), 0u);
    EXPECT_EQ(report.back(), "or the center (vector mean) of some cases that are very close to each other.");
}

}  // namespace
}  // namespace tesmora::pattern
