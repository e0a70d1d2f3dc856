#pragma once
// The exact permutation distribution of a rank sum (Wilcoxon, Mann-Whitney) over tied or untied
// midranks: every m-subset of the N pooled midranks is equally likely under the hypothesis.

#include <cstddef>
#include <span>

namespace tesmora::stats {

// Exact two-sided p of the rank sum w of a sample of m cases among the pooled midranks (each a
// positive multiple of 1/2, in any order): the share of the C(N, m) subsets whose sum lies at or
// beyond w on w's own side of the centre m(N + 1)/2 (at most w below it or at the centre, at
// least w above it), doubled and capped at 1. The subsets are counted by their sum, not
// enumerated. Other midranks, or m outside 1..N, throw std::invalid_argument.
double ExactRankSumP(std::span<const double> midranks, std::size_t m, double w);

}  // namespace tesmora::stats
