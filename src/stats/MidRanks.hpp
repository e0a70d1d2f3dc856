#pragma once
// Midranks of ascending values with ties: the values of a tie run share the mean of the ranks
// they cover.

#include <span>

namespace tesmora::stats {

// Replaces the ascending values by their midranks 1..N. A tie run holds the consecutive values
// that lie above its first value by rounding noise at most (TieTolerance of `magnitude`, a size of
// the values' unit their rounding comes from), so a run is measured from its start and cannot
// creep upwards. Returns the sum of t³ - t over the runs of t values: 0 without ties.
double AssignMidRanks(std::span<double> ascending, double magnitude);
// The same with the largest magnitude of the values.
double AssignMidRanks(std::span<double> ascending);

// AssignMidRanks, returning the tie correction Σ(t³ - t) / (N³ - N) instead: 0 without ties, 1
// when every value is tied, 0 for fewer than two values.
double MidRanksOfSorted(std::span<double> ascending);

}  // namespace tesmora::stats
