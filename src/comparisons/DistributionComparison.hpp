#pragma once
// The comparisons of the binned distributions of an ordinal dependent variable that close its
// stochastic tests: the point-wise comparison of two groups' distribution functions with the
// two-sample Kolmogorov-Smirnov test, and for 3 to 20 groups the tests of pairwise stochastic
// equality and the groups' distribution functions side by side.

#include <cstdint>
#include <span>
#include <vector>

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct StochasticTestInput;

struct CutPoints {
    std::vector<int> Bins;  // ascending
    std::int64_t Total = 0;  // the cases of the pooled distribution
};
// At most maxCuts bins where the pooled distribution (counts of the 101 bins) is cut, spread over
// its middle part that leaves out the share tail at either end.
CutPoints ChooseCutPoints(std::span<const std::int32_t> counts, double tail, int maxCuts);

// The two analysed groups' distribution functions compared at every occupied bin.
void CompareTwoDistributions(run::FilteredReport& out, const StochasticTestInput& in);
// Every pair of analysed groups tested for stochastic equality; on request, the distribution
// functions of up to five groups.
void PairwiseStochasticEquality(run::FilteredReport& out, const StochasticTestInput& in);

}  // namespace tesmora::comparisons
