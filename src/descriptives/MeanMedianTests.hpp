#pragma once
// Tests of a hypothetical value against the mean, the trimmed mean and the median of each
// variable (code 14), and the signed ranks they are built on.

#include <vector>

#include "descriptives/Descriptives.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::descriptives {

// A hypothetical value at or below this one was not given.
inline constexpr double UnspecifiedHypotheticalValue = -9999999.0;

// Wilcoxon's signed ranks of the values against H.
struct SignedRanks {
    int NonZero = 0;             // N': values that differ from H
    int Above = 0;               // values above H
    double RankSumAbove = 0.0;   // R+
    double TieCorrection = 0.0;  // sum of T(T^2 - 1)/48 over the runs of tied distances
    // The rank of every non-zero difference, kept only for the exact test (N' <= 20).
    std::vector<double> Ranks;
};

// A value within 1e-8 of H (half a bin of a binned tally) counts as equal to it and is left out.
SignedRanks SignedRankSums(const stats::ValueTally& tally, double h);

// Two-tailed exact p of the signed-rank statistic for 2..20 non-zero differences; 1 below two.
double ExactSignedRankTest(const SignedRanks& ranks);

// The report block of one variable: its location statistics and the tests against H, or the
// reason why there are none. `tally` is the variable's quantile-pass tally (none when H was
// not given or the variable has no valid value).
void WriteMeanMedianTests(run::Program& program, const DescriptiveOptions& options,
                          const VariableStatistics& variable, const stats::ValueTally* tally, double h);

}  // namespace tesmora::descriptives
