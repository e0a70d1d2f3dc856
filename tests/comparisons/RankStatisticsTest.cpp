#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "comparisons/GroupMoments.hpp"
#include "comparisons/RankStatistics.hpp"
#include "comparisons/StochasticTests.hpp"

namespace tesmora::comparisons {
namespace {

// Values with their groups sorted as the run hands them over, and the groups' sizes.
struct Sample {
    std::vector<double> values;
    std::vector<std::uint8_t> groups;
    std::vector<GroupStatistics> statistics;

    Sample(const std::vector<double>& y, const std::vector<int>& g) {
        std::vector<std::pair<double, int>> cases;
        for (std::size_t i = 0; i < y.size(); ++i) cases.emplace_back(y[i], g[i]);
        std::sort(cases.begin(), cases.end());
        for (const auto& [value, group] : cases) {
            values.push_back(value);
            groups.push_back(static_cast<std::uint8_t>(group));
            if (statistics.size() < static_cast<std::size_t>(group)) statistics.resize(static_cast<std::size_t>(group));
            ++statistics[static_cast<std::size_t>(group) - 1].Size;
        }
    }
    RankedGroups Ranked() { return ComputeRankStatistics(values, groups, statistics); }
};

std::vector<int> Codes(const std::vector<int>& sizes) {
    std::vector<int> codes;
    for (std::size_t k = 0; k < sizes.size(); ++k) codes.insert(codes.end(), static_cast<std::size_t>(sizes[k]), static_cast<int>(k) + 1);
    return codes;
}

TEST(RankStatistics, TwoGroupsGetTheirPlacementStatistics) {
    // x <- c(3.1, 4.7, 2.2, 5.5, 5.5, 6.0, 1.8, 4.7); y <- c(4.7, 6.6, 7.2, 5.5, 8.1, 3.9, 6.6, 9.0, 7.7, 5.0)
    // n1 <- 8; n2 <- 10; r <- rank(c(x, y)); px <- r[1:n1] - rank(x); py <- r[-(1:n1)] - rank(y)
    Sample s({3.1, 4.7, 2.2, 5.5, 5.5, 6.0, 1.8, 4.7, 4.7, 6.6, 7.2, 5.5, 8.1, 3.9, 6.6, 9.0, 7.7, 5.0},
             Codes({8, 10}));
    const RankedGroups r = s.Ranked();
    // sum(r[1:n1]), sum(r[-(1:n1)]), var(r[1:n1]), var(r[-(1:n1)])
    EXPECT_DOUBLE_EQ(r.RankSums[0], 50);
    EXPECT_DOUBLE_EQ(r.RankSums[1], 121);
    EXPECT_NEAR(r.Means[0], 50.0 / 8, 1e-12);
    EXPECT_NEAR(r.Variances[0], 16.7857142857143, 1e-12);
    EXPECT_NEAR(r.Variances[1], 23.3777777777778, 1e-12);
    // kruskal.test(c(x, y), rep(1:2, c(n1, n2)))$statistic
    EXPECT_NEAR(r.KruskalWallisH, 5.38687499999999, 1e-12);
    const TwoSampleRanks& t = r.TwoSample;
    EXPECT_EQ(t.First, 0u);
    EXPECT_EQ(t.Second, 1u);
    EXPECT_NEAR(t.ProbGreater, 0.15, 1e-12);  // mean(outer(x, y, ">"))
    EXPECT_NEAR(t.ProbLess, 0.8, 1e-12);      // mean(outer(x, y, "<"))
    EXPECT_NEAR(t.AEstimate, 0.175, 1e-12);   // (mean(r[1:n1]) - (n1 + 1) / 2) / n2
    // v1 <- var(px) / (n1 * n2^2); v2 <- var(py) / (n2 * n1^2)
    EXPECT_NEAR(t.AVarianceFirst, 0.00366071428571429, 1e-15);
    EXPECT_NEAR(t.AVarianceSecond, 0.00597222222222222, 1e-15);
    // (A - 0.5) / sqrt(v1 + v2); (v1 + v2)^2 / (v1^2 / (n1 - 1) + v2^2 / (n2 - 1))
    EXPECT_NEAR(t.BrunnerMunzelT, -3.3113418053726, 1e-11);
    EXPECT_NEAR(t.BrunnerMunzelDf, 15.7880408592988, 1e-11);
    // (sum(px) - sum(py)) / (2 * sqrt(sum((px - mean(px))^2) + sum((py - mean(py))^2) + mean(px) * mean(py)));
    // a <- var(px) / n1; b <- var(py) / n2; (a + b)^2 / (a^2 / (n1 - 1) + b^2 / (n2 - 1))
    EXPECT_NEAR(t.FlignerPolicelloU, -3.1895238599158, 1e-11);
    EXPECT_NEAR(t.FlignerPolicelloDf, 15.8280326262276, 1e-11);
}

TEST(RankStatistics, SeparatedAndIdenticalGroupsAndTies) {
    struct Case {
        std::string what;
        std::vector<double> y;
        std::vector<int> sizes;
        double a, u, t, h;
        bool variance;
        bool denominator;  // of the Fligner-Policello statistic
    };
    const std::vector<Case> cases = {
        // The first group wholly below the second: every placement of the first is 0 and of the
        // second 3, so no statistic has a denominator.
        {"separated", {1, 2, 3, 4, 5, 6, 7}, {3, 4}, 0.0, 0.0, 0.0, 4.5, false, false},
        // The same ranks in both groups: no difference at all.
        {"identical", {1, 2, 3, 1, 2, 3}, {3, 3}, 0.5, 0.0, 0.0, 0.0, true, true},
        // Every value tied: H is 0 without a division by 1 - T = 0; every placement is half the other
        // group, so the Fligner-Policello denominator is not 0 while A has no variance.
        {"all tied", {5, 5, 5, 5, 5}, {2, 3}, 0.5, 0.0, 0.0, 0.0, false, true},
    };
    for (const Case& c : cases) {
        Sample s(c.y, Codes(c.sizes));
        const RankedGroups r = s.Ranked();
        EXPECT_DOUBLE_EQ(r.TwoSample.AEstimate, c.a) << c.what;
        EXPECT_DOUBLE_EQ(r.TwoSample.FlignerPolicelloU, c.u) << c.what;
        EXPECT_DOUBLE_EQ(r.TwoSample.BrunnerMunzelT, c.t) << c.what;
        // kruskal.test(1:7, rep(1:2, c(3, 4)))$statistic = 4.5
        EXPECT_NEAR(r.KruskalWallisH, c.h, 1e-12) << c.what;
        EXPECT_EQ(r.TwoSample.AVariance > 0.0, c.variance) << c.what;
        EXPECT_EQ(r.TwoSample.FlignerPolicelloDf > 0.0, c.denominator) << c.what;
        EXPECT_EQ(r.TwoSample.BrunnerMunzelDf > 0.0, c.variance) << c.what;
    }
    Sample tied({5, 5, 5, 5, 5}, Codes({2, 3}));
    const RankedGroups r = tied.Ranked();
    EXPECT_EQ(tied.values, (std::vector<double>{3, 3, 3, 3, 3}));
    EXPECT_EQ(r.TieCorrection, 1.0);
}

TEST(RankStatistics, MoreGroupsGetKullesTestsAndTheirDominance) {
    // y <- c(2, 5, 3, 3, 7, 1, 4, 4, 6, 9, 8, 6, 5, 10, 9, 7, 12, 11, 8, 5); g <- rep(1:3, c(6, 7, 7))
    Sample s({2, 5, 3, 3, 7, 1, 4, 4, 6, 9, 8, 6, 5, 10, 9, 7, 12, 11, 8, 5}, Codes({6, 7, 7}));
    const RankedGroups r = s.Ranked();
    EXPECT_NEAR(r.KruskalWallisH, 10.1314484126984, 1e-11);  // kruskal.test(y, g)$statistic
    // r <- rank(y); tapply(r, g, mean); tapply(r, g, var)
    const std::vector<double> means = {5.08333333333333, 10.1428571428571, 15.5};
    const std::vector<double> variances = {18.9416666666667, 17.8928571428571, 17.6666666666667};
    // (tapply(r, g, mean) - 0.5) / 20, and per group a the mean over the groups b of
    // mean(outer(y[g == a], y[g == b], ">")) + 0.5 * mean(outer(y[g == a], y[g == b], "=="))
    const std::vector<double> weighted = {0.229166666666667, 0.482142857142857, 0.75};
    const std::vector<double> unweighted = {0.242063492063492, 0.498299319727891, 0.759637188208617};
    ASSERT_EQ(r.WeightedDominance.size(), 3u);
    ASSERT_EQ(r.UnweightedDominance.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(r.Means[j], means[j], 1e-12);
        EXPECT_NEAR(r.Variances[j], variances[j], 1e-12);
        EXPECT_NEAR(r.WeightedDominance[j], weighted[j], 1e-12);
        EXPECT_NEAR(r.UnweightedDominance[j], unweighted[j], 1e-12);
    }
    EXPECT_EQ(r.Kulle.BySize.GroupCodes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(r.Kulle.BySize.RestPlacementVariance.size(), 3u);
    EXPECT_GT(r.Kulle.Equal.Df1, 0.0);
    EXPECT_TRUE(r.Kulle.Equal.GroupCountError.empty());
}

TEST(RankStatistics, BrunnerMunzelFromAnEstimate) {
    // The figures of the two samples above: t = (A - 0.5) / sqrt(v1 + v2), Welch's df,
    // 2 * pt(-abs(t), df) = 0.00447897020592807
    const BrunnerMunzelTest bm = BrunnerMunzelFromA(8, 10, 0.175, 0.00366071428571429, 0.00597222222222222);
    EXPECT_NEAR(bm.T, -3.3113418053726, 1e-10);
    EXPECT_NEAR(bm.Df, 15.7880408592988, 1e-9);
    EXPECT_NEAR(bm.P, 0.00447897020592807, 1e-6);
    // Without variance the estimate is certain: p = 0, df = n1 + n2 - 2, t on the side of A.
    for (const auto& [a, t] : std::vector<std::pair<double, double>>{{1.0, 99.0}, {0.0, -99.0}}) {
        const BrunnerMunzelTest certain = BrunnerMunzelFromA(4, 6, a, 0.0, 0.0);
        EXPECT_EQ(certain.T, t);
        EXPECT_EQ(certain.Df, 8.0);
        EXPECT_EQ(certain.P, 0.0);
    }
}

TEST(RankStatistics, TheRankWelchTestIsAdjustedToTheSpreadOfTheRankSds) {
    struct Case {
        double sdVariation;
        double w, df2;  // of Welch's test, 50 and 40.4 unadjusted
    };
    const std::vector<Case> cases = {
        {0.05, 50.0, 40.4},               // little spread: unchanged
        {0.2, 50.0, 36.0},                // df2 round(0.9 * 40.4) = 36, W kept up to c = 0.25
        {0.5, 50.0 / 1.25, 24.0},         // round(0.6 * 40.4) = 24, W / (1 + c / 2)
        {1.0, 50.0 / 1.5, 8.0},           // round(0.1 * 40.4) = 4 < round(0.2 * 40.4) = 8
        {2.0, 50.0 / 1.55, 8.0},          // c capped at 1.1: df2 = max(2, round(0.2 * 40.4)), W / 1.55
    };
    for (const Case& c : cases) {
        const AdjustedRankWelch a = AdjustRankWelch(50.0, 40.4, c.sdVariation);
        EXPECT_DOUBLE_EQ(a.W, c.w) << c.sdVariation;
        EXPECT_DOUBLE_EQ(a.Df2, c.df2) << c.sdVariation;
    }
    // Few df: at least 2.
    EXPECT_DOUBLE_EQ(AdjustRankWelch(3.0, 6.0, 2.0).Df2, 2.0);
    // round() takes halves to the even neighbour: 0.2 * 12.5 = 2.5 -> 2.
    EXPECT_DOUBLE_EQ(AdjustRankWelch(3.0, 12.5, 2.0).Df2, 2.0);
}

}  // namespace
}  // namespace tesmora::comparisons
