/*
 * Computes rank-based statistics of k groups from one array of values and one array of 1-based
 * group codes. ComputeRankStatistics turns the values into mid-ranks in place and sums them by
 * group. It derives rank means, variances and the tie-corrected Kruskal–Wallis H from the groups
 * of two or more cases. With exactly two such groups, PlaceTwoSamples adds placement statistics
 * and calls BrunnerMunzelFromA. With more than two, the comparisons and relative effects come from
 * stats::RankGroupComparison and RankGroupComparison2.
 */
#include "comparisons/RankStatistics.hpp"

#include <algorithm>
#include <cmath>

#include "comparisons/MeanTests.hpp"
#include "stats/MidRanks.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// Variances, spreads and sums below this count as zero.
constexpr double kRankZero = 1e-8;

// The placements of the two groups' cases among each other, by tie runs of the ascending ranks:
// a case of one group is placed above the other group's cases of lower runs and half above
// those of its own run.
void PlaceTwoSamples(std::span<const double> ranks, std::span<const std::uint8_t> groups,
                     std::span<const GroupStatistics> statistics, RankedGroups& r) {
    TwoSampleRanks& t = r.TwoSample;
    // Group codes start at 1, while First counts from 0.
    const std::uint8_t first = static_cast<std::uint8_t>(t.First + 1);
    const double n1 = statistics[t.First].Size, n2 = statistics[t.Second].Size;
    long double sum1 = 0, squares1 = 0, sum2 = 0, squares2 = 0, greater = 0, less = 0;
    double below1 = 0, below2 = 0;  // cases of each group in the runs below
    for (std::size_t start = 0, end = 0; start < ranks.size(); start = end) {
        double in1 = 0, in2 = 0;
        // `end` moves past the run of equal ranks, counting each group's cases in it.
        for (end = start; end < ranks.size() && ranks[end] == ranks[start]; ++end) (groups[end] == first ? in1 : in2) += 1;
        // For example, a group-1 case in a run with 2 group-2 cases below and 2 group-2 cases
        // inside gets 2 + 1 = 3.
        const long double place1 = below2 + in2 / 2.0, place2 = below1 + in1 / 2.0;
        sum1 += in1 * place1;
        squares1 += in1 * place1 * place1;
        sum2 += in2 * place2;
        squares2 += in2 * place2 * place2;
        // Pairs tied in a run count in neither greater nor less.
        greater += in1 * below2;
        less += in2 * below1;
        below1 += in1;
        below2 += in2;
    }
    // Sums of squared deviations; rounding must not make equal placements spread below zero.
    const double q1 = std::max(0.0, static_cast<double>(squares1 - sum1 * sum1 / n1));
    const double q2 = std::max(0.0, static_cast<double>(squares2 - sum2 * sum2 / n2));
    const double mean1 = static_cast<double>(sum1 / n1), mean2 = static_cast<double>(sum2 / n2);
    // With group 1 ranked {3, 4} and group 2 ranked {1, 2}, greater = 4 and ProbGreater = 4 / 4 =
    // 1.
    t.ProbGreater = static_cast<double>(greater) / (n1 * n2);
    t.ProbLess = static_cast<double>(less) / (n1 * n2);
    t.AVarianceFirst = q1 / (n1 * n2 * n2 * (n1 - 1));
    t.AVarianceSecond = q2 / (n2 * n1 * n1 * (n2 - 1));
    t.AVariance = t.AVarianceFirst + t.AVarianceSecond;
    // With rank mean 3.5, n1 = 2 and n2 = 2: (3.5 − 1.5) / 2 = 1.
    t.AEstimate = (r.Means[t.First] - (n1 + 1) / 2) / n2;

    double w = 4 * (mean1 * mean2 + q1 + q2);
    if (w > kRankZero) w = std::sqrt(w);
    // A negligible w zeroes AVariance, which also stops the Brunner–Munzel step below and leaves
    // the Fligner–Policello fields unset.
    if (w < kRankZero) {
        t.AVariance = 0.0;
    } else {
        t.FlignerPolicelloU = static_cast<double>(sum1 - sum2) / w;
        t.FlignerPolicelloDf = WelchDfReal(statistics[t.First].Size, statistics[t.Second].Size,
                                           q1 / ((n1 - 1) * n1), q2 / ((n2 - 1) * n2));
    }
    if (t.AVariance < kRankZero) return;
    const BrunnerMunzelTest bm = BrunnerMunzelFromA(statistics[t.First].Size, statistics[t.Second].Size, t.AEstimate,
                                                    t.AVarianceFirst, t.AVarianceSecond);
    t.BrunnerMunzelT = bm.T;
    t.BrunnerMunzelDf = bm.Df;
}

}  // namespace

RankedGroups ComputeRankStatistics(std::span<double> values, std::span<const std::uint8_t> groups,
                                   std::span<const GroupStatistics> statistics) {
    RankedGroups r;
    const std::size_t k = statistics.size();
    r.Means.assign(k, 0.0);
    r.Variances.assign(k, 0.0);
    r.RankSums.assign(k, 0.0);
    const std::size_t n = values.size();
    // With one value or none, everything except the zeroed per-group vectors keeps its defaults.
    if (n <= 1) return r;
    r.TieCorrection = stats::MidRanksOfSorted(values);

    std::vector<long double> squares(k, 0.0L), sums(k, 0.0L);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t g = groups[i] - 1u;
        sums[g] += values[i];
        squares[g] += static_cast<long double>(values[i]) * values[i];
    }
    const double centre = (static_cast<double>(n) + 1) / 2;
    double between = 0.0;
    std::vector<std::size_t> analysed;
    for (std::size_t g = 0; g < k; ++g) {
        const int size = statistics[g].Size;
        // Groups with fewer than two cases stay at zero but still count in n and in the centre.
        if (size < 2) continue;
        analysed.push_back(g);
        r.RankSums[g] = static_cast<double>(sums[g]);
        r.Means[g] = static_cast<double>(sums[g] / size);
        const double ss = static_cast<double>(squares[g] - sums[g] * sums[g] / size);
        // The variance stays 0 when the sum of squares is negligible.
        if (ss > kRankZero) r.Variances[g] = ss / (size - 1);
        between += size * (r.Means[g] - centre) * (r.Means[g] - centre);
    }
    // 12 / (N (N + 1)) Σ n_g (R̄_g - (N + 1)/2)², which is exactly 0 when every value is tied.
    r.KruskalWallisH = 12.0 * between / (static_cast<double>(n) * (static_cast<double>(n) + 1));
    // For example, a TieCorrection of 0.1 raises H by the factor 1 / 0.9.
    if (r.TieCorrection < 1.0) r.KruskalWallisH /= 1.0 - r.TieCorrection;

    if (analysed.size() == 2) {
        r.TwoSample.First = analysed[0];
        r.TwoSample.Second = analysed[1];
        PlaceTwoSamples(values, groups, statistics, r);
    } else if (analysed.size() > 2) {
        r.Kulle.BySize = stats::RankGroupComparison(values, groups);
        r.Kulle.Equal = stats::RankGroupComparison2(values, groups, static_cast<int>(analysed.size()));
        // Relative effects weighted by group size, and their equal-weight counterpart.
        r.WeightedDominance = r.Kulle.BySize.RelativeEffects;
        r.UnweightedDominance = r.Kulle.Equal.UnweightedRelativeEffects;
    }
    return r;
}

BrunnerMunzelTest BrunnerMunzelFromA(int n1, int n2, double a, double v1, double v2) {
    const double s = v1 + v2;
    if (s < kRankZero) {
        // No variance: the estimate is certain, on its own side of 1/2.
        return {a < 0.5 ? -99.0 : 99.0, static_cast<double>(n1 + n2 - 2), 0.0};
    }
    BrunnerMunzelTest test;
    test.T = (a - 0.5) / std::sqrt(s);
    test.Df = WelchDfReal(n1, n2, v1, v2);
    // T² is taken against F with 1 and Df degrees of freedom.
    test.P = stats::FProb(test.T * test.T, 1, test.Df);
    return test;
}

}  // namespace tesmora::comparisons
