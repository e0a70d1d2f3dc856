// The statistics of the two-way comparison of independent samples: the unweighted-means ANOVA,
// the interaction of unbalanced designs against the additive model, the effect sizes and the
// degenerate designs. Expected values come from tests/oracles/twoway_unweighted_means.R.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "comparisons/TwoWayAnova.hpp"
#include "comparisons/TwoWayDesign.hpp"
#include "stats/SweepPivot.hpp"
#include "comparisons/TwoWayCells.hpp"

namespace tesmora::comparisons {
namespace {

using test::Cells;

TwoWayAnovaResult Anova(const TwoWayCellValues& values, int codedRows, int codedColumns) {
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(values);
    std::optional<long double> additive;
    if (AdditiveModelDue(cells, codedRows, codedColumns)) additive = AdditiveModelResidual(cells);
    return TwoWayAnova(cells, additive);
}

const std::vector<double> kBalanced = {4, 5, 6, 5, 7, 8, 6, 9, 3, 4, 5, 2, 6, 7, 8, 7, 5, 6, 4, 5, 8, 9, 10, 7};
const std::vector<std::vector<int>> kUnbalancedSizes = {{3, 5, 2}, {5, 3, 4}};
const std::vector<double> kUnbalanced = {4, 5, 6, 7, 8, 6, 9, 10, 3, 4, 6, 7, 8, 7, 9, 5, 6, 4, 8, 9, 10, 7};

struct Expected {
    const char* design;
    TwoWayCellValues values;
    int dfE;
    double msA, fA, pA, msB, fB, pB, msAB, fAB, pAB, msE;
};

TEST(TwoWayAnova, MeanSquaresFAndPAgreeWithR) {
    const Expected cases[] = {
        // anova(lm(y ~ A * B, balanced)): every row; the unweighted means equal it.
        {"balanced 2 x 3", Cells({{4, 4, 4}, {4, 4, 4}}, kBalanced), 18, 13.5, 11.5714285714, 0.0031796547,
         0.1666666667, 0.1428571429, 0.8678510220, 28.5, 24.4285714286, 0.0000074323, 1.1666666667},
        // MSA, MSB: the script's unweighted means (row and column harmonic sizes) over MSE of
        // anova(lm(y ~ A * B)); MSAB: anova(lm(y ~ A + B), lm(y ~ A * B))[2, "Sum of Sq"] / 2.
        {"unbalanced 2 x 3", Cells(kUnbalancedSizes, kUnbalanced), 16, 10.6568807339, 6.9032425807, 0.0182925222,
         0.4097336066, 0.2654144820, 0.7701987357, 27.4835040984, 17.8030795779, 0.0000853783, 1.54375},
        // No regression for a 2 x 2: the unweighted-means interaction h * sum(residual^2), which
        // for one degree of freedom equals the additive model's too.
        {"unbalanced 2 x 2", Cells({{3, 2}, {4, 3}}, {1, 2, 3, 4, 6, 2, 3, 4, 5, 7, 9, 8}), 8, 14.2941176471,
         10.3957219251, 0.0121615925, 39.7058823529, 28.8770053476, 0.0006666170, 1.5882352941, 1.1550802139,
         0.3138312543, 1.375},
        // Two cases per cell: anova(lm(y ~ A * B)) with four error degrees of freedom.
        {"two cases per cell", Cells({{2, 2}, {2, 2}}, {1, 3, 2, 5, 4, 4, 9, 6}), 4, 18, 6.5454545455, 0.0627437379,
         12.5, 4.5454545455, 0.0999819674, 2, 0.7272727273, 0.4418233077, 2.75},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.design);
        const TwoWayAnovaResult a = Anova(e.values, 2, static_cast<int>(e.values.Counts.Columns()));
        EXPECT_FALSE(a.InteractionIsError);
        EXPECT_EQ(a.DfError, e.dfE);
        EXPECT_NEAR(a.MeanSquareError, e.msE, 1e-9);
        const struct {
            const TwoWayEffect& effect;
            double ms, f, p;
        } rows[] = {{a.A, e.msA, e.fA, e.pA}, {a.B, e.msB, e.fB, e.pB}, {a.AB, e.msAB, e.fAB, e.pAB}};
        for (const auto& row : rows) {
            EXPECT_NEAR(row.effect.MeanSquare, row.ms, 1e-9);
            EXPECT_NEAR(row.effect.F, row.f, 1e-8);
            EXPECT_NEAR(row.effect.P, row.p, 1e-7);
        }
    }
}

TEST(TwoWayAnova, EffectSizesFollowFromTheSumsOfSquares) {
    // Balanced 2 x 3 of anova(lm(y ~ A * B)): SS_A 13.5, SS_B 1/3, SS_AB 57, SS_E 21, MS_E 7/6.
    const TwoWayAnovaResult a = Anova(Cells({{4, 4, 4}, {4, 4, 4}}, kBalanced), 2, 3);
    const double total = 13.5 + 1.0 / 3 + 57 + 21, mse = 7.0 / 6;
    EXPECT_NEAR(a.A.Eta2Partial, 13.5 / (13.5 + 21), 1e-12);
    EXPECT_NEAR(a.A.Omega2, (13.5 - mse) / (total + mse), 1e-12);
    EXPECT_NEAR(a.AB.Eta2Partial, 57 / (57 + 21.0), 1e-12);
    EXPECT_NEAR(a.AB.Omega2, (57 - 2 * mse) / (total + mse), 1e-12);
    EXPECT_NEAR(a.B.Eta2Partial, (1.0 / 3) / (1.0 / 3 + 21), 1e-12);
    EXPECT_EQ(a.B.Omega2, 0.0) << "(1/3 - 2 MS_E) is negative and shown as 0";
    EXPECT_EQ(a.A.Mark, "**");
    EXPECT_EQ(a.AB.Mark, "***");
    EXPECT_EQ(a.B.Mark, "");
}

TEST(TwoWayAnova, TheAdditiveModelLeavesTheInteractionOfABalancedDesign) {
    // In a balanced design SSE_add - SS_W is the unweighted-means interaction sum of squares:
    // deviance(lm(y ~ A + B)) = 78 and deviance(lm(y ~ A * B)) = 21 for the balanced 2 x 3.
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(Cells({{4, 4, 4}, {4, 4, 4}}, kBalanced));
    const long double additive = AdditiveModelResidual(cells);
    EXPECT_NEAR(static_cast<double>(additive), 78.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(cells.SSWithin), 21.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(additive - cells.SSWithin),
                2 * TwoWayAnova(cells, std::nullopt).AB.MeanSquare, 1e-9);
    // deviance(lm(y ~ A + B)) of the unbalanced 2 x 3: 79.6670081967.
    EXPECT_NEAR(static_cast<double>(AdditiveModelResidual(ComputeTwoWayCellStatistics(Cells(kUnbalancedSizes, kUnbalanced)))),
                79.6670081967, 1e-9);
}

TEST(TwoWayAnova, WhenTheAdditiveModelRuns) {
    const TwoWayCellStatistics twoByTwo = ComputeTwoWayCellStatistics(Cells({{3, 2}, {4, 3}}, {1, 2, 3, 4, 6, 2, 3, 4, 5, 7, 9, 8}));
    const TwoWayCellStatistics twoByThree = ComputeTwoWayCellStatistics(Cells(kUnbalancedSizes, kUnbalanced));
    EXPECT_FALSE(AdditiveModelDue(twoByTwo, 2, 2));
    EXPECT_TRUE(AdditiveModelDue(twoByThree, 2, 3));
    EXPECT_TRUE(AdditiveModelDue(twoByThree, 70, 71)) << "codings of 4970 cells";
    EXPECT_FALSE(AdditiveModelDue(twoByThree, 71, 71)) << "codings of 5041 cells";
    // Without the regression the interaction keeps its unweighted-means mean square: the script's
    // h * sum(residual^2) / 2 = 27.5009174312 for the unbalanced 2 x 3.
    EXPECT_NEAR(TwoWayAnova(twoByThree, std::nullopt).AB.MeanSquare, 27.5009174312, 1e-9);
}

TEST(TwoWayAnova, DegenerateDesigns) {
    // One case per cell: the interaction is the error term; MS_E = MS_AB with (R-1)(C-1) df.
    // a <- anova(lm(y ~ A + B)) of y = c(1, 4, 2, 3, 3, 8), A = c(1, 1, 1, 2, 2, 2), B = c(1, 2, 3, 1, 2, 3):
    // Residuals Df 2, Mean Sq 6.1666666667; A 8.1666666667, F 1.3243243243, p 0.3688312557;
    // B 4.5, F 0.7297297297, p 0.5781250000.
    const TwoWayAnovaResult single = Anova(Cells({{1, 1, 1}, {1, 1, 1}}, {1, 4, 2, 3, 3, 8}), 2, 3);
    EXPECT_TRUE(single.InteractionIsError);
    EXPECT_EQ(single.DfError, 2);
    EXPECT_NEAR(single.MeanSquareError, 6.1666666667, 1e-9);
    EXPECT_NEAR(single.A.MeanSquare, 8.1666666667, 1e-9);
    EXPECT_NEAR(single.A.F, 1.3243243243, 1e-9);
    EXPECT_NEAR(single.A.P, 0.3688312557, 1e-7);
    EXPECT_NEAR(single.B.MeanSquare, 4.5, 1e-12);
    EXPECT_NEAR(single.B.F, 0.7297297297, 1e-9);
    EXPECT_NEAR(single.B.P, 0.578125, 1e-7);

    // All values equal: nothing to explain, every F and effect size 0, the interaction tested.
    const TwoWayAnovaResult flat = Anova(Cells(kUnbalancedSizes, std::vector<double>(22, 3.5)), 2, 3);
    EXPECT_FALSE(flat.InteractionIsError);
    EXPECT_EQ(flat.MeanSquareError, 0.0);
    for (const TwoWayEffect* e : {&flat.A, &flat.B, &flat.AB}) {
        EXPECT_EQ(e->F, 0.0);
        EXPECT_EQ(e->Omega2, 0.0);
        EXPECT_EQ(e->Eta2Partial, 0.0);
    }

    // No variance within the cells but different means: F = 999 and the effect sizes 1.
    const TwoWayAnovaResult exact = Anova(Cells({{2, 2}, {2, 2}}, {1, 1, 2, 2, 3, 3, 4, 4}), 2, 2);
    EXPECT_EQ(exact.A.F, 999.0);
    EXPECT_EQ(exact.A.Eta2Partial, 1.0);
    EXPECT_EQ(exact.A.Omega2, 1.0);
    EXPECT_EQ(exact.AB.F, 0.0) << "additive means leave no interaction";
}

TEST(TwoWayAnova, NegativeValuesEnterTheInteractionLikeOthers) {
    // A shift of every value changes no sum of squares: the unbalanced 2 x 3 less 10, all negative.
    std::vector<double> shifted = kUnbalanced;
    for (double& y : shifted) y -= 10;
    const TwoWayCellStatistics cells = ComputeTwoWayCellStatistics(Cells(kUnbalancedSizes, shifted));
    const TwoWayAnovaResult a = TwoWayAnova(cells, std::nullopt);
    EXPECT_NEAR(a.AB.MeanSquare, 27.5009174312, 1e-9);
    EXPECT_NEAR(a.A.MeanSquare, 10.6568807339, 1e-9);
    EXPECT_NEAR(static_cast<double>(AdditiveModelResidual(cells)), 79.6670081967, 1e-9);
}

TEST(TwoWayAnova, CellStatisticsOfTheAnalysedRowsAndColumns) {
    // A third row with a single case is left out; the cell (2, 2) has no variance.
    const TwoWayCellStatistics s =
        ComputeTwoWayCellStatistics(Cells({{2, 3}, {2, 2}, {1, 0}}, {1, 3, 2, 4, 6, 5, 7, 4, 4, 100}));
    EXPECT_EQ(s.Rows, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.Columns, (std::vector<int>{1, 2}));
    EXPECT_EQ(s.CaseCount, 9);
    EXPECT_FALSE(s.Incomplete);
    EXPECT_FALSE(s.AllCellsVary);
    EXPECT_NEAR(static_cast<double>(s.Cell(0, 1).Mean), 4.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(s.Cell(0, 1).Sd), 2.0, 1e-15);  // sd(c(2, 4, 6))
    EXPECT_EQ(s.Cell(1, 1).Sd, 0.0L);
    EXPECT_NEAR(static_cast<double>(s.RowLevels[0]), 3.0, 1e-15);     // (2 + 4) / 2
    EXPECT_NEAR(static_cast<double>(s.ColumnLevels[0]), 4.0, 1e-15);  // (2 + 6) / 2
    EXPECT_NEAR(static_cast<double>(s.HarmonicSize), 4 / (0.5 + 1.0 / 3 + 0.5 + 0.5), 1e-15);
    // The mean cell SD: sd(c(1, 3)), sd(c(2, 4, 6)), sd(c(5, 7)) and 0 over four cells.
    EXPECT_NEAR(static_cast<double>(s.MeanCellSd), (std::sqrt(2.0) + 2 + std::sqrt(2.0) + 0) / 4, 1e-15);

    // An empty analysed cell makes the design incomplete.
    EXPECT_TRUE(ComputeTwoWayCellStatistics(Cells({{2, 0, 2}, {2, 2, 2}}, std::vector<double>(10, 1.0))).Incomplete);
}

TEST(SweepOperator, ResidualOfARegressionWithADependentPredictor) {
    // y on x1, x2 and x3 = x1 + x2: the third predictor is left out and the residual is that of
    // lm(y ~ x1 + x2) for x1 = 1..5, x2 = c(2, 1, 4, 3, 6), y = c(1, 3, 2, 5, 4):
    // deviance(lm(y ~ x1 + x2)) = 0.266666666667.
    const std::vector<double> x1 = {1, 2, 3, 4, 5}, x2 = {2, 1, 4, 3, 6}, y = {1, 3, 2, 5, 4};
    std::vector<std::vector<double>> columns = {x1, x2, {}, y};
    for (std::size_t c = 0; c < 5; ++c) columns[2].push_back(x1[c] + x2[c]);
    stats::SquareMatrix cp(4);
    for (std::size_t p = 0; p < 4; ++p) {
        for (std::size_t q = 0; q < 4; ++q) {
            const auto& a = columns[p];
            const auto& b = columns[q];
            double ma = 0, mb = 0;
            for (std::size_t c = 0; c < 5; ++c) ma += a[c] / 5, mb += b[c] / 5;
            for (std::size_t c = 0; c < 5; ++c) cp(p, q) += (a[c] - ma) * (b[c] - mb);
        }
    }
    EXPECT_NEAR(static_cast<double>(stats::SweptResidualSumOfSquares(cp)), 0.266666666667, 1e-11);
}

}  // namespace
}  // namespace tesmora::comparisons
