#pragma once
// Mid-ranks of values sorted ascending: a run of values each within a tolerance of the one before
// shares the mean of its positions.

#include <span>

namespace tesmora::stats {

// Writes the 1-based mid-rank of every sorted value into ranks (as long as sorted) and returns the
// tie sum: sum of c^3 - c over the runs of c tied values.
double MidRanksOfSorted(std::span<const double> sorted, std::span<double> ranks, double tolerance = 1e-8);

}  // namespace tesmora::stats
