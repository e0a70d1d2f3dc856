/*
 * Checks ComputeIccStatistics directly on lists of Rating pairs, with no table or dialog involved.
 * ByCase lays out the ratings case by case; the tests compare balanced and unbalanced designs with
 * R and cover perfect agreement, where F takes 999, and the ZeroVariance and OneCase outcomes. The
 * formulas the comments trace are n-bar = (N - Σn²/N) / (k - 1), c = k(n-bar - 1) / (k(n-bar - 1)
 * - 2), ICC = (MSB - MSW) / (MSB + (n-bar - 1) MSW) and ICC(U) with c·MSW in place of MSW.
 */
#include <gtest/gtest.h>

#include <vector>

#include "comparisons/IntraclassCorrelation.hpp"

namespace tesmora::comparisons {
namespace {

using Outcome = IccResult::Outcome;

// Ratings of case 1, 2, ... in turn, `sizes[t]` ratings of case t + 1.
std::vector<Rating> ByCase(const std::vector<int>& sizes, const std::vector<double>& values) {
    // Each Rating is a pair of a case number and a value; values is read in order and must hold at
    // least the sum of sizes.
    std::vector<Rating> ratings;
    std::size_t v = 0;
    for (std::size_t t = 0; t < sizes.size(); ++t) {
        // Case numbers are 1-based and stored as doubles, so sizes {2, 3} give cases 1, 1, 2, 2,
        // 2.
        for (int i = 0; i < sizes[t]; ++i) ratings.push_back({static_cast<double>(t + 1), values[v++]});
    }
    return ratings;
}

// Balanced design: ICC = (18.1667 - 0.5833) / (18.1667 + 2 × 0.5833) = 17.5833 / 19.3333 =
// 0.90948, and F = 18.1667 / 0.5833 = 31.143 on 7 and 16 degrees of freedom.
TEST(IntraclassCorrelation, BalancedRatingsAgreeWithR) {
    // Eight cases, three ratings each.
    // wide <- matrix(c(1,2,1, 2,2,3, 3,4,3, 4,3,5, 5,6,5, 6,5,7, 7,8,6, 8,9,9), ncol = 3, byrow = TRUE)
    const IccResult icc = ComputeIccStatistics(
        ByCase({3, 3, 3, 3, 3, 3, 3, 3}, {1, 2, 1, 2, 2, 3, 3, 4, 3, 4, 3, 5, 5, 6, 5, 6, 5, 7, 7, 8, 6, 8, 9, 9}));
    ASSERT_EQ(icc.Result, Outcome::Computed);
    EXPECT_EQ(icc.Cases, 8);
    EXPECT_EQ(icc.Ratings, 24);
    EXPECT_EQ(icc.DfBetween, 7);
    EXPECT_EQ(icc.DfWithin, 16);
    // n-bar = (24 - 8 × 9 / 24) / 7 = (24 - 3) / 7 = 3.
    EXPECT_DOUBLE_EQ(icc.MeanCaseSize, 3.0) << "equal case sizes give their size";
    // psych::ICC(wide, lmer = FALSE)$results["Single_raters_absolute", c("ICC", "F", "p")]
    //   0.9094827586 31.14285714 3.627644101e-08
    EXPECT_NEAR(icc.Icc, 0.9094827586, 1e-9);
    EXPECT_NEAR(icc.F, 31.14285714, 1e-7);
    EXPECT_NEAR(icc.P, 3.627644101e-08, 1e-9);
    // The mark follows the notation line of the reports; p = 3.6e-8 is below 0.001, hence three
    // stars.
    EXPECT_EQ(icc.Mark, "***");
    // anova(lm(rating ~ factor(case), long)): Mean Sq 18.166666667 and 0.583333333
    EXPECT_NEAR(icc.Bms, 18.166666667, 1e-8);
    EXPECT_NEAR(icc.Wms, 0.583333333, 1e-8);
}

TEST(IntraclassCorrelation, UnbalancedRatingsAgreeWithR) {
    // Rscript tests/oracles/icc_unbalanced.R
    //   BMS 15.9951923077 WMS 0.9062500000 F 17.6498673740 p 0.0004929080
    //   nbar 2.5384615385 c 1.3513513514 ICC 0.8677080453 ICC(U) 0.8261251899
    const IccResult icc = ComputeIccStatistics(ByCase({2, 3, 2, 4, 2}, {3, 4, 5, 7, 6, 2, 2, 8, 9, 7, 9, 4, 6}));
    ASSERT_EQ(icc.Result, Outcome::Computed);
    EXPECT_NEAR(icc.Bms, 15.9951923077, 1e-9);
    EXPECT_NEAR(icc.Wms, 0.90625, 1e-12);
    EXPECT_NEAR(icc.F, 17.6498673740, 1e-8);
    EXPECT_NEAR(icc.P, 0.0004929080, 1e-7);
    EXPECT_NEAR(icc.MeanCaseSize, 2.5384615385, 1e-9);
    EXPECT_NEAR(icc.Correction, 1.3513513514, 1e-9);
    EXPECT_NEAR(icc.Icc, 0.8677080453, 1e-9);
    EXPECT_NEAR(icc.AdjustedIcc, 0.8261251899, 1e-9);
}

// Four cases with equal ratings inside each case: MSW is exactly zero, so F cannot be a ratio.
TEST(IntraclassCorrelation, DegenerateRatings) {
    // Perfect agreement: no within-case variation, F takes its substitute.
    const IccResult perfect = ComputeIccStatistics(ByCase({2, 2, 2, 2}, {1, 1, 2, 2, 3, 3, 4, 4}));
    ASSERT_EQ(perfect.Result, Outcome::Computed);
    EXPECT_EQ(perfect.Cases, 4);
    EXPECT_EQ(perfect.Ratings, 8);
    EXPECT_EQ(perfect.Wms, 0.0);
    // 999 replaces the division by a zero MSW, the same value the report prints as F(3; 4) =
    // 999.000.
    EXPECT_EQ(perfect.F, 999.0);
    // With MSW = 0 both ICC formulas reduce to MSB / MSB = 1.
    EXPECT_DOUBLE_EQ(perfect.Icc, 1.0);
    EXPECT_DOUBLE_EQ(perfect.AdjustedIcc, 1.0);

    // Sizes 2 and 6: n-bar = 8 - (4 + 36) / 8 = 3, c = 2 * 2 / (2 * 2 - 2) = 2.
    const IccResult sizes = ComputeIccStatistics(ByCase({2, 6}, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_DOUBLE_EQ(sizes.MeanCaseSize, 3.0);
    EXPECT_DOUBLE_EQ(sizes.Correction, 2.0);

    // All eight ratings equal 5, so both mean squares vanish and the outcome is ZeroVariance
    // rather than a computed result.
    EXPECT_EQ(ComputeIccStatistics(ByCase({2, 2, 2, 2}, std::vector<double>(8, 5.0))).Result, Outcome::ZeroVariance);
    // One case holding all eight ratings has no between-case degrees of freedom; the counts are
    // still filled in so the report can print them.
    const IccResult oneCase = ComputeIccStatistics(ByCase({8}, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(oneCase.Result, Outcome::OneCase);
    EXPECT_EQ(oneCase.Cases, 1);
    EXPECT_EQ(oneCase.Ratings, 8);
}

}  // namespace
}  // namespace tesmora::comparisons
