#pragma once
// EXACON: for every pair of discrete variables the two-way frequency table of the complete cases,
// its expected frequencies, chi-square, Cramér's V, the Jaccard, Rand and adjusted Rand indices,
// the exact test of every cell and the pattern of types and antitypes after Bonferroni
// correction.

#include <span>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

inline constexpr int ExaconValueLimit = 20;  // values per variable in a table
inline constexpr int HeldValueLimit = 1000;  // values per variable in the frequency listing

// A classifying variable's values among a group's cases: the distinct values (equal within
// 1e-8) in ascending order and each case's index into them, -1 for a missing value. When more
// than `heldLimit` values occur, the first `heldLimit` in order of appearance are held and a
// later value counts with the last of them.
struct ClassifiedColumn {
    std::vector<double> Values;
    std::vector<int> Codes;
};
// `values` holds NaN for a missing value.
ClassifiedColumn Classify(std::span<const double> values, int heldLimit = HeldValueLimit);

// The run of analysis code 57.
void RunExacon(run::Program& program);

}  // namespace tesmora::pattern
