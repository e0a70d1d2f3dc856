/*
 * Checks the two rank-based comparisons of groups: RankGroupComparison weights by group size and
 * RankGroupComparison2 does not. Both take one mid-rank and one group code per case and return
 * relative effects, a statistic and two df, compared with the R reference figures. Mixed shuffles
 * the cases, so the engines must gather the groups themselves. Further tests cover degenerate
 * samples with fixed results, single-case groups being left out, fewer than two usable groups, a
 * wrong expected group count, input beyond the limits that throws std::invalid_argument, the
 * largest sample, and the tolerance of DominanceScore.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "stats/RankEngines.hpp"

// Expected figures come from tests/stats/rank_engines_reference.R, an R implementation of the
// published definitions: rank_ats(rank(x), g, weighted) gives $stat, $df1, $df2, $effects and,
// weighted, $rest and $group; brunner_munzel(x1, x2) the textbook two-sample statistic.

namespace tesmora::stats {
namespace {

// Parallel vectors, where entry i holds the rank and the group code of case i.
struct Cases {
    std::vector<double> ranks;
    std::vector<std::uint8_t> codes;
};

// Mid-ranks group by group, then mixed, so that the engines must gather the groups themselves.
Cases Mixed(const std::vector<std::vector<double>>& ranksByGroup, const std::vector<std::uint8_t>& groupCodes) {
    // Concatenates the groups in order, each rank with its group's code, before shuffling.
    Cases c;
    for (std::size_t g = 0; g < ranksByGroup.size(); ++g)
        for (const double r : ranksByGroup[g]) {
            c.ranks.push_back(r);
            c.codes.push_back(groupCodes[g]);
        }
    std::vector<std::size_t> order(c.ranks.size());
    std::iota(order.begin(), order.end(), 0);
    // The fixed seed gives the same order on every run, so failures repeat.
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    Cases mixed;
    for (const std::size_t i : order) {
        mixed.ranks.push_back(c.ranks[i]);
        mixed.codes.push_back(c.codes[i]);
    }
    return mixed;
}

void ExpectNearAll(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
    // A failed ASSERT here returns only from this helper, and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

// x <- c(1, 3, 3, 5, 8, 9,  2, 4, 4, 6, 7, 10, 12,  5, 8, 11, 13, 13, 14, 15, 16)
// g <- rep(c(2, 5, 9), c(6, 7, 8)); rank(x):
const Cases& ThreeGroups() {
    // Built once and shared by several tests: 21 cases in groups of 6, 7 and 8.
    static const Cases cases = Mixed({{1, 3.5, 3.5, 7.5, 11.5, 13},
                                      {2, 5.5, 5.5, 9, 10, 14, 16},
                                      {7.5, 11.5, 15, 17.5, 17.5, 19, 20, 21}},
                                     {2, 5, 9});
    return cases;
}

TEST(RankEngines, WeightedEffectsAndStatisticOfThreeGroupsMatchR) {
    const WeightedRankComparison r = RankGroupComparison(ThreeGroups().ranks, ThreeGroups().codes);
    // The codes come back in ascending order.
    EXPECT_EQ(r.GroupCodes, (std::vector<int>{2, 5, 9}));
    // (tapply(rank(x), g, mean) - 0.5) / length(x)
    ExpectNearAll(r.RelativeEffects, {0.29365079365079361, 0.39795918367346939, 0.74404761904761896}, 1e-14);
    EXPECT_NEAR(r.Stat, 9.2071636552687259, 1e-12);  // rank_ats(rank(x), g, TRUE)$stat
    EXPECT_NEAR(r.Df1, 1.7319158340393657, 1e-12);   // $df1
    EXPECT_NEAR(r.Df2, 11.058810509904061, 1e-11);   // $df2
    // $rest and $group
    ExpectNearAll(r.RestPlacementVariance, {9.0666666666666664, 8.1428571428571423, 5.7678571428571432}, 1e-12);
    ExpectNearAll(r.GroupPlacementVariance, {2.5309523809523813, 6.4175824175824179, 1.016025641025641}, 1e-12);
}

TEST(RankEngines, UnweightedEffectsAndStatisticOfThreeGroupsMatchR) {
    // The third argument is the number of groups the caller expects.
    const UnweightedRankComparison r = RankGroupComparison2(ThreeGroups().ranks, ThreeGroups().codes, 3);
    EXPECT_EQ(r.GroupCodes, (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(r.GroupCountError, "");
    // rank_ats(rank(x), g, FALSE)$effects: colMeans of the pairwise probabilities
    ExpectNearAll(r.UnweightedRelativeEffects, {0.31349206349206349, 0.42261904761904762, 0.76388888888888884}, 1e-14);
    EXPECT_NEAR(r.Stat, 8.727555624708268, 1e-12);  // $stat
    EXPECT_NEAR(r.Df1, 1.6861908480115828, 1e-12);  // $df1
    EXPECT_NEAR(r.Df2, 11.26751517063083, 1e-11);   // $df2
}

// x <- c(3, 3, 3, 3,  1, 2, 4, 5, 6,  2, 5, 7, 8, 9, 10); g <- rep(1:3, c(4, 5, 6)); rank(x):
// the first group's placement sum does not vary, so its variance is replaced before the weights
// of the denominator df are formed.
TEST(RankEngines, ConstantGroupTakesAThirdOfTheSmallestVarianceInTheDenominatorDf) {
    // The four 3s take ranks 4 to 7, so each gets mid-rank 5.5.
    const Cases cases = Mixed({{5.5, 5.5, 5.5, 5.5}, {1, 2.5, 8, 9.5, 11}, {2.5, 9.5, 12, 13, 14, 15}}, {1, 2, 3});
    const WeightedRankComparison w = RankGroupComparison(cases.ranks, cases.codes);
    EXPECT_EQ(w.RestPlacementVariance[0], 0.0);  // rank_ats(rank(x), g, TRUE)$rest[1]
    EXPECT_NEAR(w.Stat, 2.8122223186263824, 1e-12);  // $stat
    EXPECT_NEAR(w.Df1, 1.9917105499821066, 1e-12);   // $df1
    EXPECT_NEAR(w.Df2, 7.8865201800877136, 1e-11);   // $df2
    ExpectNearAll(w.GroupPlacementVariance, {3.4909090909090907, 2.4000000000000004, 0.3125}, 1e-12);  // $group

    const UnweightedRankComparison u = RankGroupComparison2(cases.ranks, cases.codes, 3);
    EXPECT_NEAR(u.Stat, 2.5374666392937812, 1e-12);  // rank_ats(rank(x), g, FALSE)$stat
    EXPECT_NEAR(u.Df1, 1.9608711566587613, 1e-12);   // $df1
    EXPECT_NEAR(u.Df2, 7.8831603588393353, 1e-11);   // $df2
    ExpectNearAll(u.UnweightedRelativeEffects, {0.35555555555555557, 0.42222222222222222, 0.72222222222222221}, 1e-14);
}

// x1 <- c(1, 2, 2, 4, 6, 7); x2 <- c(3, 5, 5, 8, 9, 10, 11); rank(c(x1, x2)):
// with two groups both statistics are the squared Brunner-Munzel statistic on one df.
TEST(RankEngines, TwoGroupsGiveTheSquaredBrunnerMunzelStatistic) {
    const Cases cases = Mixed({{1, 2.5, 2.5, 5, 8, 9}, {4, 6.5, 6.5, 10, 11, 12, 13}}, {1, 2});
    const WeightedRankComparison w = RankGroupComparison(cases.ranks, cases.codes);
    // The expected group count is 2.
    const UnweightedRankComparison u = RankGroupComparison2(cases.ranks, cases.codes, 2);
    EXPECT_NEAR(w.Stat, 7.9459459459459456, 1e-12);  // brunner_munzel(x1, x2)$stat
    EXPECT_NEAR(u.Stat, 7.9459459459459456, 1e-12);
    EXPECT_NEAR(w.Df1, 1.0, 1e-12);
    EXPECT_NEAR(u.Df1, 1.0, 1e-12);
    // The unweighted df2 is expected as the Brunner-Munzel df times 0.99999999.
    EXPECT_NEAR(u.Df2, 10.771752671955939 * 0.99999999, 1e-11);  // brunner_munzel(x1, x2)$df * 0.99999999
    // The weighted df2 differs from the Brunner-Munzel df.
    EXPECT_NEAR(w.Df2, 10.105930224266466, 1e-11);  // rank_ats(rank(c(x1, x2)), rep(1:2, 6:7), TRUE)$df2
    ExpectNearAll(w.RelativeEffects, {0.32051282051282048, 0.65384615384615385}, 1e-14);
    ExpectNearAll(u.UnweightedRelativeEffects, {0.33333333333333331, 0.66666666666666674}, 1e-14);
}

TEST(RankEngines, DegenerateSamplesGiveFixedValues) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> ranks;
        double weightedStat, unweightedStat, df1, df2;
    };
    const std::vector<Case> cases = {
        {"equal samples", {{1.5, 3.5, 5.5}, {1.5, 3.5, 5.5}}, 0.0, 0.0, 1.0, 4.0},
        {"every case tied", {{4, 4, 4}, {4, 4}, {4, 4}}, 0.0, 0.0, 2.0, 4.0},
        {"constant groups apart", {{2, 2, 2}, {4.5, 4.5}, {6.5, 6.5}}, 999.0, 99.0, 2.0, 4.0},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> codes(c.ranks.size());
        // Group codes 1, 2, ..., k.
        std::iota(codes.begin(), codes.end(), std::uint8_t{1});
        const Cases mixed = Mixed(c.ranks, codes);
        const WeightedRankComparison w = RankGroupComparison(mixed.ranks, mixed.codes);
        const UnweightedRankComparison u =
            RankGroupComparison2(mixed.ranks, mixed.codes, static_cast<int>(codes.size()));
        EXPECT_EQ(w.Stat, c.weightedStat) << c.what;
        EXPECT_EQ(u.Stat, c.unweightedStat) << c.what;
        // Both results are read through the shared base RankComparisonResult.
        for (const RankComparisonResult* r : {static_cast<const RankComparisonResult*>(&w),
                                              static_cast<const RankComparisonResult*>(&u)}) {
            EXPECT_EQ(r->Df1, c.df1) << c.what;
            EXPECT_EQ(r->Df2, c.df2) << c.what;
        }
    }
}

TEST(RankEngines, GroupsOfOneCaseTakeNoPart) {
    // The two larger groups alone, and with a single case of code 7 among them.
    const Cases two = Mixed({{1, 3, 4, 6, 9}, {2, 5, 7, 8, 10}}, {3, 9});
    // Leaving out the case ranked 6 gives the two groups the same order as in two, so equal
    // results are expected.
    const Cases withSingle = Mixed({{1, 3, 4, 7, 10}, {6}, {2, 5, 8, 9, 11}}, {3, 7, 9});
    const WeightedRankComparison a = RankGroupComparison(two.ranks, two.codes);
    const WeightedRankComparison b = RankGroupComparison(withSingle.ranks, withSingle.codes);
    EXPECT_EQ(b.GroupCodes, (std::vector<int>{3, 9}));
    EXPECT_DOUBLE_EQ(b.Stat, a.Stat);
    EXPECT_DOUBLE_EQ(b.Df2, a.Df2);
    EXPECT_EQ(b.RelativeEffects, a.RelativeEffects);
    EXPECT_GT(a.Stat, 0.0);

    // Three codes are present, one of them with a single case: the caller's k = 3 is right.
    const UnweightedRankComparison u = RankGroupComparison2(withSingle.ranks, withSingle.codes, 3);
    // Three codes are present even though only two groups take part, so no error is reported.
    EXPECT_EQ(u.GroupCountError, "");
    EXPECT_DOUBLE_EQ(u.Stat, RankGroupComparison2(two.ranks, two.codes, 2).Stat);
}

TEST(RankEngines, FewerThanTwoUsableGroupsLeaveTheInitialValues) {
    const std::vector<Cases> samples = {
        Mixed({{1, 2, 3}}, {4}),
        Mixed({{1, 2, 4}, {3}}, {1, 2}),
        Cases{},
    };
    for (const Cases& c : samples) {
        const WeightedRankComparison w = RankGroupComparison(c.ranks, c.codes);
        EXPECT_EQ(w.Stat, 0.0);
        EXPECT_EQ(w.Df1, 0.0);
        EXPECT_EQ(w.Df2, 0.0);
        EXPECT_TRUE(w.GroupCodes.empty());
        EXPECT_TRUE(w.RelativeEffects.empty());
        EXPECT_TRUE(w.RestPlacementVariance.empty());
        const UnweightedRankComparison u = RankGroupComparison2(c.ranks, c.codes, 2);
        EXPECT_EQ(u.Stat, 0.0);
        EXPECT_EQ(u.Df1, 0.0);
        EXPECT_EQ(u.Df2, 0.0);
        EXPECT_TRUE(u.UnweightedRelativeEffects.empty());
    }
}

TEST(RankEngines, UnexpectedGroupCountGivesAReportLineAndGoesOnWithTheGroupsFound) {
    const UnweightedRankComparison expected = RankGroupComparison2(ThreeGroups().ranks, ThreeGroups().codes, 3);
    const UnweightedRankComparison r = RankGroupComparison2(ThreeGroups().ranks, ThreeGroups().codes, 4);
    // The message reports the 3 groups found against the 4 expected, and the results are still
    // those for three groups.
    EXPECT_EQ(r.GroupCountError, " Error with # of groups! m = 3 <> ng = 4");
    EXPECT_EQ(r.GroupCodes, (std::vector<int>{2, 5, 9}));
    EXPECT_EQ(r.Stat, expected.Stat);
    EXPECT_EQ(r.Df1, expected.Df1);
    EXPECT_EQ(r.Df2, expected.Df2);
    EXPECT_EQ(r.UnweightedRelativeEffects, expected.UnweightedRelativeEffects);
}

TEST(RankEngines, RefusesInputBeyondItsLimits) {
    // One case beyond the limit.
    const std::vector<double> tooMany(kMaxRankedCases + 1, 1.0);
    const std::vector<std::uint8_t> tooManyCodes(kMaxRankedCases + 1, 1);
    EXPECT_THROW(RankGroupComparison(tooMany, tooManyCodes), std::invalid_argument);
    EXPECT_THROW(RankGroupComparison2(tooMany, tooManyCodes, 1), std::invalid_argument);
    // Code 0 and one above kMaxRankGroupCode are both out of range.
    for (const std::uint8_t badCode : {std::uint8_t{0}, std::uint8_t{kMaxRankGroupCode + 1}}) {
        const std::vector<double> ranks = {1, 2, 3, 4};
        const std::vector<std::uint8_t> codes = {1, 1, badCode, badCode};
        EXPECT_THROW(RankGroupComparison(ranks, codes), std::invalid_argument) << int{badCode};
        EXPECT_THROW(RankGroupComparison2(ranks, codes, 2), std::invalid_argument) << int{badCode};
    }
    const std::vector<double> ranks = {1, 2, 3};
    const std::vector<std::uint8_t> codes = {1, 2};
    // Ranks and codes of different lengths.
    EXPECT_THROW(RankGroupComparison(ranks, codes), std::invalid_argument);
}

// The largest sample: 20000 cases in the highest and the lowest code, heavily tied.
TEST(RankEngines, AcceptsTheLargestSample) {
    std::vector<double> values(kMaxRankedCases);
    std::vector<std::uint8_t> codes(kMaxRankedCases);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<double>(i % 7);
        // Every third case has code 1, and all the others the highest code.
        codes[i] = i % 3 == 0 ? std::uint8_t{1} : std::uint8_t{kMaxRankGroupCode};
    }
    // Mid-ranks of the seven tied values, each value taken by 20000/7 cases or one more.
    std::vector<double> counts(7, 0.0);
    for (const double v : values) counts[static_cast<std::size_t>(v)] += 1.0;
    std::vector<double> midrank(7);
    double below = 0.0;
    for (std::size_t v = 0; v < 7; ++v) {
        // Value v takes the ranks below + 1 to below + count, whose mean is below + (count + 1) /
        // 2.
        midrank[v] = below + (counts[v] + 1.0) / 2.0;
        below += counts[v];
    }
    for (double& v : values) v = midrank[static_cast<std::size_t>(v)];

    const WeightedRankComparison w = RankGroupComparison(values, codes);
    ASSERT_EQ(w.GroupCodes, (std::vector<int>{1, kMaxRankGroupCode}));
    // The size-weighted mean of the relative effects of a pooled sample is one half.
    const double n1 = (kMaxRankedCases + 2) / 3;
    const double n2 = kMaxRankedCases - n1;
    // All mid-ranks average (N + 1) / 2, and ((N + 1) / 2 - 0.5) / N = 0.5.
    EXPECT_NEAR((n1 * w.RelativeEffects[0] + n2 * w.RelativeEffects[1]) / kMaxRankedCases, 0.5, 1e-12);
    EXPECT_NEAR(w.Df1, 1.0, 1e-9);
    EXPECT_EQ(RankGroupComparison2(values, codes, 2).GroupCodes.size(), 2u);
}

TEST(RankEngines, DominanceScoreCountsValuesWithinTheToleranceAsTies) {
    struct Case {
        double a, b, tolerance, score;
    };
    const std::vector<Case> cases = {
        {1.0, 2.0, 1e-8, 1.0},     {2.0, 1.0, 1e-8, 0.0},        {1.0, 1.0, 1e-8, 0.5},
        {1.0, 1.0 + 5e-9, 1e-8, 0.5}, {1.0, 1.0 + 5e-8, 1e-8, 1.0}, {1.0, 1.0 + 5e-8, 1e-7, 0.5},
        {1.0 + 5e-8, 1.0, 1e-8, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DominanceScore(c.a, c.b, c.tolerance), c.score) << c.a << " " << c.b << " " << c.tolerance;
}

}  // namespace
}  // namespace tesmora::stats
