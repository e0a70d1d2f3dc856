#pragma once
// The rank statistics of an ordinal dependent variable of a one-way comparison: the values become
// their midranks in the pooled sample of the analysed groups (those of at least 2 cases), and the
// groups are described and compared on these ranks. Two analysed groups get the placement
// statistics of the two-sample tests (the A measure of stochastic superiority, the
// Fligner-Policello and Brunner-Munzel statistics), more groups Kulle's tests of stochastic
// homogeneity from the kernel's rank engines.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "comparisons/GroupMoments.hpp"
#include "stats/RankEngines.hpp"

namespace tesmora::comparisons {

// The placement statistics of two analysed groups, the first and the second in group order.
struct TwoSampleRanks {
    std::size_t First = 0;  // 0-based group indices
    std::size_t Second = 0;
    double ProbGreater = 0.0;  // P(X1 > X2)
    double ProbLess = 0.0;     // P(X1 < X2)
    // A = P(X1 > X2) + P(X1 = X2) / 2 and the two components of its variance, from the first
    // and from the second sample; the variance is 0 when the Fligner-Policello denominator is.
    double AEstimate = 0.5;
    double AVarianceFirst = 0.0;
    double AVarianceSecond = 0.0;
    double AVariance = 0.0;
    // Both statistics and their df are 0 when the denominator vanishes.
    double FlignerPolicelloU = 0.0;
    double FlignerPolicelloDf = 0.0;
    double BrunnerMunzelT = 0.0;
    double BrunnerMunzelDf = 0.0;
};

// Kulle's tests of three or more analysed groups, with population weights proportional to the
// sample sizes (also each group's placement variances) and with equal weights.
struct KulleTests {
    stats::WeightedRankComparison BySize;
    stats::UnweightedRankComparison Equal;
};

// Per group of the grouping variable (0 for groups of fewer than 2 cases): rank sums, rank means
// and rank variances (0 without spread beyond 1e-8); with more than two analysed groups also each
// analysed group's stochastic dominance over the whole sample, weighted by the group sizes and
// unweighted, by its place among them.
struct RankedGroups {
    std::vector<double> Means;
    std::vector<double> Variances;
    std::vector<double> WeightedDominance;
    std::vector<double> UnweightedDominance;
    std::vector<double> RankSums;
    double TieCorrection = 0.0;   // Σ(t³ - t) / (N³ - N) over the tie runs
    double KruskalWallisH = 0.0;  // corrected for ties
    TwoSampleRanks TwoSample;     // two analysed groups
    KulleTests Kulle;             // more
};

// values: the analysed groups' cases, ascending, which become their midranks; groups: the 1-based
// group of each; statistics: one per group of the grouping variable.
RankedGroups ComputeRankStatistics(std::span<double> values, std::span<const std::uint8_t> groups,
                                   std::span<const GroupStatistics> statistics);

struct BrunnerMunzelTest {
    double T = 0.0;
    double Df = 0.0;
    double P = 1.0;  // two-sided
};

// The Brunner-Munzel test of an estimate a of P(X1 > X2) + P(X1 = X2) / 2 whose variance v1 + v2
// has the component v1 from the first sample (n1 cases) and v2 from the second (n2 cases):
// t = (a - 1/2) / sqrt(v1 + v2) with Welch's df; without variance t = 99, df = n1 + n2 - 2, p = 0.
BrunnerMunzelTest BrunnerMunzelFromA(int n1, int n2, double a, double v1, double v2);

}  // namespace tesmora::comparisons
