#pragma once
// Rank-based analysis-of-variance-type tests of stochastic equality of k independent groups that
// do not assume equal variances. They work on the pooled mid-ranks of the cases, with relative
// effects weighted by the group sizes (each case counts once) or unweighted (each group counts
// once). The covariance matrix V of the effects is estimated from placements (how many cases of
// another group lie below a case, ties counting one half); the statistic N·e'Pe / tr(PV), with P
// the centring matrix, is referred to F with Box-type numerator degrees of freedom
// tr(PV)² / tr(PVPV) and a Welch-type denominator.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tesmora::stats {

inline constexpr std::size_t kMaxRankedCases = 20000;
inline constexpr int kMaxRankGroupCode = 101;

// 0.5 when b lies within tolerance of a, 1 when b is above a, else 0.
double DominanceScore(double a, double b, double tolerance);

struct RankComparisonResult {
    // 0 when the effects do not differ; 999 (weighted) or 99 (unweighted) when tr(PV) vanishes, and
    // then Df1 = k - 1 and Df2 = N - k.
    double Stat = 0.0;
    double Df1 = 0.0;
    double Df2 = 0.0;
    // The codes of the groups compared, ascending; entry i of every per-group vector belongs to
    // the group of GroupCodes[i].
    std::vector<int> GroupCodes;
};

struct WeightedRankComparison : RankComparisonResult {
    std::vector<double> RelativeEffects;
    // Sample variance of the placements of the group's cases among all cases of the other groups.
    std::vector<double> RestPlacementVariance;
    // Sample variance of the placements of the other groups' cases among the group's cases; the
    // sum of squares itself when that is at most 1e-8.
    std::vector<double> GroupPlacementVariance;
};

struct UnweightedRankComparison : RankComparisonResult {
    std::vector<double> UnweightedRelativeEffects;
    // " Error with # of groups! m = <codes found> <> ng = <k>" when k differs from the number of
    // codes found, else empty; the caller writes it to the report. The run goes on with the
    // groups found.
    std::string GroupCountError;
};

// values are the mid-ranks of the cases in the pooled sample, codes the group code of each case
// (1..kMaxRankGroupCode); codes are taken in increasing order as the groups. Groups of a single
// case take no part; with fewer than two groups left the figures keep their initial values.
// More than kMaxRankedCases cases, a code out of range or spans of different lengths throw
// std::invalid_argument: callers check the limits first and refuse with their own message.
WeightedRankComparison RankGroupComparison(std::span<const double> values, std::span<const std::uint8_t> codes);
// k is the number of groups the caller expects.
UnweightedRankComparison RankGroupComparison2(std::span<const double> values, std::span<const std::uint8_t> codes,
                                              int k);

}  // namespace tesmora::stats
