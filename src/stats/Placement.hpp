#pragma once
// The placement of a value among a sample: how many of its values lie below the value, those
// within a tie tolerance of it counting one half (the mid-rank of the value in the sample joined
// with it, less one half).

#include <span>

namespace tesmora::stats {

// `ascending` sorted from the smallest value up; two binary searches, so O(log n).
double Placement(std::span<const double> ascending, double x, double tolerance);

}  // namespace tesmora::stats
