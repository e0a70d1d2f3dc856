#pragma once
// The numbers of the description of one group of cases: pairwise counts, means, standard
// deviations and Pearson correlations, minima and maxima, the dropout counts and the weighted sum
// of the complete cases.

#include <cstddef>
#include <span>
#include <vector>

namespace tesmora::pattern {

// One group's values, case by case: Values[i * Variables + v] is variable v of case i, NaN
// when missing.
struct DescribeData {
    int Variables = 0;
    int Cases = 0;
    std::vector<double> Values;

    double At(int v, int i) const { return Values[static_cast<std::size_t>(i) * Variables + v]; }
};

struct DescribeResults {
    int Variables = 0;
    // By pair (v, w), index v * Variables + w. Count: cases where both are valid. Mean and
    // Spread: of v over those cases (the spread a sample standard deviation, 0 without spread
    // beside the mean; the sum of squares of at most one case is kept as it is). Correlation:
    // Pearson's r over those cases, 0 when a spread is 0 or the count below 2, 1 on the diagonal.
    std::vector<int> PairCount;
    std::vector<double> PairMean;
    std::vector<double> PairSpread;
    std::vector<double> Correlation;
    std::vector<double> Minimum;  // by variable; untouched starting values without a valid value
    std::vector<double> Maximum;
    // MissingHistogram[K]: cases missing exactly K of the variables, K = 0..Variables.
    std::vector<int> MissingHistogram;
    int LargestK = 0;
    // Reduction[v * Variables + v]: cases missing v only; [v * Variables + w] (either order):
    // cases missing exactly v and w.
    std::vector<int> Reduction;
    // Per case: the weighted sum of a complete case, NaN otherwise.
    std::vector<double> WeightedSum;

    std::size_t At(int v, int w) const { return static_cast<std::size_t>(v) * Variables + w; }
    int Count(int v, int w) const { return PairCount[At(v, w)]; }
};

inline constexpr double DescribeMinimumStart = 9999999999.0;

// The results of one group; the pairwise means, spreads and correlations of distinct variables
// only with `correlations`. The pairs are summed on worker threads, each pair's sums case after
// case in the cases' order, so the figures do not depend on the number of threads.
DescribeResults DescribeGroup(const DescribeData& data, std::span<const double> weights, bool correlations);

// Fisher's z of r: r itself within 1e-8 of 0, +-1e9 from |r| >= 0.99999999.
double FisherZBounded(double r);

}  // namespace tesmora::pattern
