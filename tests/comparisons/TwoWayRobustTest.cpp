// The robust statistics of the two-way comparison: Levene's test of the cells, the Welch-type
// tests of the main effects, Johansen's test of the interaction, the trimmed cells and their
// tests. Expected values come from tests/oracles/twoway_robust.R (base R) unless the R call is
// written beside them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "comparisons/TwoWayAnova.hpp"
#include "comparisons/TwoWayCells.hpp"
#include "comparisons/TwoWayLevene.hpp"
#include "comparisons/TwoWayRobust.hpp"
#include "comparisons/TwoWayTrimmed.hpp"
#include "stats/RobustMeans.hpp"

namespace tesmora::comparisons {
namespace {

using test::Cells;

// Unbalanced 3 x 2 with unequal variances ("u32" of the oracle).
const std::vector<std::vector<int>> k32Sizes = {{4, 6}, {5, 3}, {7, 5}};
const std::vector<double> k32 = {10, 12, 11, 15, 20, 14, 25, 18, 30, 22, 8,  9,  7,  10, 8.5,
                                 16, 24, 13, 11, 19, 5,  14, 22, 9,  16, 21, 23, 20, 26, 22};
// Unbalanced 3 x 3 ("u33").
const std::vector<std::vector<int>> k33Sizes = {{10, 8, 12}, {9, 11, 10}, {10, 7, 13}};
const std::vector<double> k33 = {
    9.7,  9.4,  8.3,  9.4,  10.1, 9.3,  8.9,  12.2, 10.4, 9.9,  10.4, 11.9, 8.6,  15.5, 16.8, 13.4, 8.1,  7.6,
    13.5, 11.5, 11.3, 9.4,  13,   15.2, 15.2, 16.2, 10.5, 12.2, 13.1, 13.4, 12.8, 3.3,  15.4, 12,   11.4, 6.2,
    13.6, 13,   10.4, 13,   9.8,  13.2, 9,    13.7, 13.5, 14.3, 15.4, 13,   12.4, 12,   16.1, 15,   16.7, 16.7,
    18.3, 14.3, 17,   18.8, 10.8, 15.7, 7.4,  3.2,  10.8, 5.2,  3.2,  5.2,  13.5, 5.3,  12.1, 9.5,  13.2, 12.1,
    12.1, 10.9, 11.9, 11.9, 11.3, 19.5, 24.5, 14,   15.9, 13.9, 23.8, 16.5, 12,   18,   16.6, 14.7, 17.6, 11.4};

// Expected Welch numbers: the F, its denominator df and its p; the numerator df is an integer and
// is passed on its own.
struct Welch {
    double f, df2, p;
};
struct Johansen {
    double chi2, p;
};

// F and df2 must agree to a relative 1e-8, the p only to an absolute 1e-6, so a p such as
// 0.0000031741 has little room to differ from the oracle.
void ExpectWelch(const WelchMainEffect& test, int df1, const Welch& expected) {
    EXPECT_TRUE(test.Valid);
    EXPECT_EQ(test.Df1, df1);
    EXPECT_NEAR(test.F, expected.f, 1e-8 * expected.f);
    EXPECT_NEAR(test.Df2, expected.df2, 1e-8 * expected.df2);
    EXPECT_NEAR(test.P, expected.p, 1e-6);
}

// The added 1e-10 keeps the bound above zero should an expected chi-square be 0, where a purely
// relative tolerance would demand exact equality.
void ExpectJohansen(const JohansenInteraction& test, int df, const Johansen& expected) {
    EXPECT_TRUE(test.Valid);
    EXPECT_EQ(test.Df, df);
    EXPECT_NEAR(test.ChiSquare, expected.chi2, 1e-8 * expected.chi2 + 1e-10);
    EXPECT_NEAR(test.P, expected.p, 1e-6);
}

TEST(TwoWayRobust, WelchAndJohansenTestsAgreeWithTheOracle) {
    struct Case {
        const char* design;
        TwoWayCellValues values;
        int dfA, dfB;
        Welch a, b;
        Johansen closed, regression;
    };
    const Case cases[] = {
        // welchA / welchB / johansen closed / johansen regression of robust("unbalanced 3 x 2", u32)
        {"3 x 2",
         Cells(k32Sizes, k32),
         2,
         1,
         {2.6827129286, 6.8281568282, 0.1381147325},
         {32.0044077734, 8.0045455819, 0.0004764201},
         {17.3796356623, 0.0001682907},
         {0.0460360651, 0.9772448614}},
        // the same of robust("unbalanced 3 x 3", u33)
        {"3 x 3",
         Cells(k33Sizes, k33),
         2,
         2,
         {3.1667386894, 31.5326360311, 0.0558120833},
         {29.5741225537, 32.6636720399, 0.0000000467},
         {17.6635881831, 0.0014355996},
         {9.9924432294, 0.0405551674}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(c.values);
        // The error df is the cases less the analysed cells: 30 - 3 x 2 = 24 for u32 and 90 - 3 x
        // 3 = 81 for u33, the same df2 that Levene's test reports below.
        const int dfError = cells.CaseCount - cells.AnalysedRows() * cells.AnalysedColumns();
        const RobustCells robust = RobustCellsOf(cells);
        // Rows are factor A and columns factor B, so the numerator dfs are rows - 1 and columns -
        // 1, and Johansen's df is their product.
        ExpectWelch(WelchMainEffectTest(RowLevelsOf(robust), dfError), c.dfA, c.a);
        ExpectWelch(WelchMainEffectTest(ColumnLevelsOf(robust), dfError), c.dfB, c.b);
        ExpectJohansen(JohansenClosedForm(robust), c.dfA * c.dfB, c.closed);
        // Codings of at most 5000 cells fit the weighted additive model; 71 x 71 keep the closed form.
        ExpectJohansen(JohansenOfCells(cells, robust, 3, 3, dfError), c.dfA * c.dfB, c.regression);
        // Here 3 x 3 gives 9 codings and 71 x 71 gives 5041, one above 5000, so the second call
        // must reproduce the closed form's chi-square and p exactly.
        ExpectJohansen(JohansenOfCells(cells, robust, 71, 71, dfError), c.dfA * c.dfB, c.closed);
    }
}

TEST(TwoWayRobust, TheWelchTestOfBTakesItsColumnsWhateverTheRows) {
    // Two rows, four columns of five cases.
    std::vector<double> values;
    for (int cell = 0; cell < 8; ++cell) {
        // Each cell's mean rises by 1.5 per cell, its spread grows with cell % 3, and cell 5 is
        // shifted by 4, so the columns differ in both mean and variance.
        for (int i = 0; i < 5; ++i) values.push_back(cell * 1.5 + i * (1 + cell % 3) + (cell == 5 ? 4 : 0));
    }
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(Cells({{5, 5, 5, 5}, {5, 5, 5, 5}}, values));
    const RobustCells robust = RobustCellsOf(cells);
    // Four columns give B a numerator df of 3 and two rows give A a df of 1; the error df is 40
    // cases - 8 cells = 32.
    EXPECT_EQ(WelchMainEffectTest(ColumnLevelsOf(robust), 32).Df1, 3);
    EXPECT_EQ(WelchMainEffectTest(RowLevelsOf(robust), 32).Df1, 1);
}

TEST(TwoWayRobust, TheDenominatorDfStaysWithinTheErrorDf) {
    // 2 x 2, five cases a cell (df_E = 16): the Welch df2 is capped at the error df.
    const std::vector<double> values = {1, 2, 3, 4, 5, 2, 3, 4, 5, 6, 3, 4, 5, 6, 7, 4, 5, 6, 7, 9};
    // Twenty cases in four cells leave 20 - 4 = 16 error df.
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(Cells({{5, 5}, {5, 5}}, values));
    const RobustCells robust = RobustCellsOf(cells);
    for (const FactorLevels& levels : {RowLevelsOf(robust), ColumnLevelsOf(robust)}) {
        EXPECT_LE(WelchMainEffectTest(levels, 16).Df2, 16.0);
        // With an error df of 10 the expectation is exactly 10.0, so this call checks that the cap
        // itself sets df2.
        EXPECT_EQ(WelchMainEffectTest(levels, 10).Df2, 10.0);
    }
    // A 2 x 2 design has an interaction df of (2 - 1) x (2 - 1) = 1.
    EXPECT_EQ(JohansenOfCells(cells, robust, 2, 2, 16).Df, 1);
}

TEST(TwoWayRobust, LevelsAndCellsWithoutVarianceMakeTheirTestsUndefined) {
    // Row 2 holds constant cells: its D is 0, so the test of A is undefined; B stays defined.
    const std::vector<double> values = {1, 2, 4, 3, 5, 8, 7, 7, 7, 9, 9, 9};
    // Row 1 holds {1, 2, 4} and {3, 5, 8}, row 2 holds {7, 7, 7} and {9, 9, 9}; the error df is 12
    // - 4 = 8.
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(Cells({{3, 3}, {3, 3}}, values));
    const RobustCells robust = RobustCellsOf(cells);
    const WelchMainEffect a = WelchMainEffectTest(RowLevelsOf(robust), 8);
    EXPECT_FALSE(a.Valid);
    // An undefined test carries no significance mark at all, not even an empty placeholder of
    // spaces.
    EXPECT_TRUE(a.Mark.empty());
    EXPECT_TRUE(WelchMainEffectTest(ColumnLevelsOf(robust), 8).Valid);
    EXPECT_FALSE(JohansenClosedForm(robust).Valid);
    EXPECT_FALSE(JohansenOfCells(cells, robust, 2, 2, 8).Valid);
}

// The six cells are taken as the groups of a one-way design, so the dfs are 6 - 1 = 5 and 30 - 6 =
// 24.
TEST(TwoWayRobust, TheGroupAnovaOfTheCellsAgreesWithR) {
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(Cells(k32Sizes, k32));
    std::vector<double> means, sds;
    std::vector<std::int32_t> sizes;
    for (const TwoWayCell& cell : cells.Cells) {
        means.push_back(static_cast<double>(cell.Mean));
        sds.push_back(static_cast<double>(cell.Sd));
        sizes.push_back(cell.N);
    }
    const stats::RobustMeansStatsResult r = stats::RobustMeansStats(means, sds, sizes);
    // anova(lm(y ~ interaction(A, B), u32)): F 7.96704 on 5 and 24 df
    EXPECT_NEAR(r.anovaF, 7.96704, 5e-5);
    EXPECT_EQ(r.df1, 5);
    EXPECT_EQ(r.df2, 24);
    // oneway.test(y ~ interaction(A, B), u32, var.equal = FALSE): F = 26.507997, denom df = 9.0315243
    EXPECT_NEAR(r.welchW, 26.507997, 5e-6);
    EXPECT_NEAR(r.welchDf2, 9.0315243, 5e-7);
}

TEST(TwoWayRobust, LeveneTestOfTheCells) {
    struct Case {
        const char* design;
        TwoWayCellValues values;
        int codedColumns, df1;
        double df2, f, p;
    };
    // The coded-column count is the number of columns of B: 2 for u32 and 3 for u33. df1 is cells
    // - 1 and df2 is cases - cells, as in 19 - 4 = 15 for the constant-cell design.
    const Case cases[] = {
        // anova(lm(abs(y - ave(y, A, B)) ~ interaction(A, B), u32)): F 2.58507, p 0.052408
        {"3 x 2", Cells(k32Sizes, k32), 2, 5, 24, 2.58507, 0.052408},
        // the same of u33: F 3.64304, p 0.0011435
        {"3 x 3", Cells(k33Sizes, k33), 3, 8, 81, 3.64304, 0.0011435},
        // "levene with a constant cell" of the oracle: the cell of 5s takes 0.33 x the smallest SD
        {"constant cell", Cells({{4, 5}, {4, 6}}, {5, 5, 5, 5, 1, 3, 6, 8, 2, 4, 7, 9, 3, 10, 12, 15, 11, 9, 14}), 2, 3,
         15, 5.2332867839, 0.0113511138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(c.values);
        const auto test = ComputeTwoWayLeveneTest(c.values, cells, c.codedColumns);
        // Without this continue the empty optional would be dereferenced in the checks below; the
        // other cases still run.
        if (!test.has_value()) {
            ADD_FAILURE() << "expected test.has_value()";
            continue;
        }
        EXPECT_EQ(test->Df1, c.df1);
        EXPECT_EQ(test->Df2, c.df2);
        EXPECT_NEAR(test->F, c.f, 5e-6);
        EXPECT_NEAR(test->P, c.p, 5e-7);
    }
}

TEST(TwoWayRobust, LeveneTestNeedsCellsOfTwoCasesAndAtMost5000CellsByColumns) {
    const TwoWayCellValues values = Cells(k33Sizes, k33);
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(values);
    // Nine cells: 9 x 555 = 4995 coded cells are taken, 9 x 556 = 5004 are not.
    EXPECT_TRUE(ComputeTwoWayLeveneTest(values, cells, 555).has_value());
    // The limit applies to cells times coded columns, so one extra coded column moves 4995 past
    // 5000.
    EXPECT_FALSE(ComputeTwoWayLeveneTest(values, cells, 556).has_value());
    // One case a cell: no cell has deviations to compare.
    const TwoWayCellValues single = Cells({{1, 1}, {1, 1}}, {1, 2, 3, 5});
    // Each of the four cells holds one case, so no deviation from a cell mean is nonzero and the
    // test is refused rather than computed.
    EXPECT_FALSE(ComputeTwoWayLeveneTest(single, ComputeTwoWayCellStatistics(single), 2).has_value());
}

TEST(TwoWayRobust, TrimmedCellsAndTheirTestsAgreeWithTheOracle) {
    const TwoWayCellValues values = Cells(k33Sizes, k33);
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(values);
    const TrimmedCells trimmed = TrimTwoWayCells(values, cells, 20);
    ASSERT_TRUE(trimmed.Trimmable);
    // Each tail loses floor(0.2 n) cases, as mean(x, trim = 0.2) does: 10 cases cut 2, 8 cut
    // floor(1.6) = 1, 13 cut floor(2.6) = 2.
    EXPECT_EQ(trimmed.Cut, (std::vector<int>{2, 1, 2, 1, 2, 2, 2, 1, 2}));
    // levels and sd of robust("unbalanced 3 x 3", u33, 0.2); the levels are mean(x, trim = 0.2)
    const double levels[] = {9.63333333333, 11.3166666667, 12.9, 11.34285714286, 12.9714285714, 16.2,
                             7.23333333333, 11.8600000000, 16.3};
    const double sds[] = {0.359629438914, 3.127727381251, 1.55202702257,  2.923088169119, 0.711464558627,
                          0.87787622514,  2.638686541950, 0.362530786870, 2.24579378920};
    for (std::size_t c = 0; c < 9; ++c) {
        EXPECT_NEAR(static_cast<double>(trimmed.Robust.Cells[c].Level), levels[c], 1e-10) << c;
        EXPECT_NEAR(static_cast<double>(trimmed.Robust.Cells[c].Sd), sds[c], 1e-11) << c;
    }
    // The trimmed tests keep the untrimmed error df, 90 cases - 9 cells = 81.
    const RobustTests tests = TrimmedRobustTests(trimmed, cells.CaseCount - 9);
    ExpectWelch(tests.A, 2, {5.1166187532, 16.3524718334, 0.0188054640});
    ExpectWelch(tests.B, 2, {29.2695600537, 16.9533947368, 0.0000031741});
    ExpectJohansen(tests.AB, 4, {13.7790292572, 0.0080347450});
}

// Cut counts the cases removed from each tail. For 20% of 10 that is 2, leaving 10 - 2 x 2 = 6.
// For 10% of 5 it is floor(0.5) = 0, which is not trimmable. For 25%, 3 cases cut floor(0.75) = 0
// and 4 cases cut 1, leaving 2. For 34%, 3 cases cut 1 and keep a single value, which makes the
// design untrimmable.
TEST(TwoWayRobust, WhatTrimmingCuts) {
    struct Case {
        const char* design;
        std::vector<std::vector<int>> sizes;
        int percent;
        bool trimmable;
        std::vector<int> cut;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {"20% of 10", {{10, 10}, {10, 10}}, 20, true, {2, 2, 2, 2}, {6, 6, 6, 6}},
        {"10% of 5 cuts nothing", {{5, 5}, {5, 5}}, 10, false, {0, 0, 0, 0}, {5, 5, 5, 5}},
        {"25% of 3 and 4", {{3, 4}, {4, 3}}, 25, true, {0, 1, 1, 0}, {3, 2, 2, 3}},
        {"a cell left with one value", {{3, 4}, {4, 10}}, 34, false, {1, 1, 1, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design);
        std::vector<double> values;
        for (const auto& row : c.sizes) {
            for (const int n : row) {
                // (i * 7) % 5 cycles through 0, 2, 4, 1, 3, and half the running position mod 3 is
                // added, so values differ within each cell.
                for (int i = 0; i < n; ++i)
                    values.push_back((i * 7) % 5 + 0.5 * static_cast<double>(values.size() % 3));
            }
        }
        const TwoWayCellValues cellValues = Cells(c.sizes, values);
        const TrimmedCells trimmed = TrimTwoWayCells(cellValues, ComputeTwoWayCellStatistics(cellValues), c.percent);
        EXPECT_EQ(trimmed.Trimmable, c.trimmable);
        EXPECT_EQ(trimmed.Cut, c.cut);
        // Untrimmable designs list no kept counts; only their Trimmable flag and cuts are
        // compared.
        if (c.kept.empty()) continue;
        std::vector<int> kept;
        for (const RobustCell& cell : trimmed.Robust.Cells) kept.push_back(cell.Kept);
        EXPECT_EQ(kept, c.kept);
    }
    // A percent of 0 cuts nothing, so even these two-case cells count as not trimmable.
    const TwoWayCellValues none = Cells({{2, 2}, {2, 2}}, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(TrimTwoWayCells(none, ComputeTwoWayCellStatistics(none), 0).Trimmable);
}

}  // namespace
}  // namespace tesmora::comparisons
