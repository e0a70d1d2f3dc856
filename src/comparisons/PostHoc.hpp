#pragma once
// Pairwise comparisons and table look-ups of the repeated-measures and mixed designs: sorts of
// real keys that carry companions, the F and studentized range marks from the critical-value
// tables the run has loaded, Welch's degrees of freedom, and the Tukey-type and Games-Howell
// blocks of pairwise comparisons.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "stats/CriticalTables.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// Ascending in-place sorts of keys[lo..hi] (positions counted as the caller's arrays count them);
// the companions' entries at the same positions move with their keys.
void SortReals(std::span<double> keys, int lo, int hi);
void SortRealsWithIndex(std::span<double> keys, std::span<std::int32_t> index, int lo, int hi);
void SortRealsWithBytes(std::span<double> keys, std::span<std::uint8_t> index, int lo, int hi);
// Sorts column `column` (1-based) of a row-major matrix of rows lo..hi and `stride` columns held in
// one array from position 1 on: its element p is matrix[stride * (p - 1) + column]. The other
// columns stay; index entry p moves with element p.
void SortRealsWithRecords(std::span<double> matrix, std::span<std::int32_t> index, int lo, int column, int stride,
                          int hi);

// The mark "  ", "+ ", "* " or "**" of F with df1 and df2 degrees of freedom from the F table;
// "  " for df2 < 3 or F near 0. Keeps its .10 and .05 critical values in FCrit10 and FCrit05.
std::string FTableStars(stats::CriticalTables& tables, int df1, int df2, double f);

// The mark of a studentized range q of k means (above 20 taken as 20) with df degrees of freedom;
// "  " for q < 2, df < 3 or k < 2.
std::string RangeTableStars(const stats::CriticalTables& tables, int k, int df, double q);

// A cell of a pairwise block: the text cut to 20 letters, right-aligned in `width`.
std::string PairCell(const std::string& text, int width);
// " T" and the numbers of groups i and j of k, apart once they can have two digits.
std::string PairLabel(int i, int j, int k);

// Welch's degrees of freedom of two groups from their sizes and variances, rounded to the nearest
// whole number (halves to the even one).
int WelchDfVar(int sizeA, int sizeB, double varA, double varB);

// What the compared means are.
enum class MeanKind { Means = 0, RankMeans = 1, TrimmedMeans = 2, FactorLevelMeans = 3 };

// The Tukey-type comparison of every pair of k means (means[1..k]) with n cases each, df error
// degrees of freedom and the error mean square mse: an empty line, and for k >= 3 a heading and
// the pairs' q with their marks, seven to a line. factorName names the factor of level means.
void WriteTukeyPairwise(run::Program& program, const stats::CriticalTables& tables, int k, int df, int n,
                        double mse, std::span<const double> means, MeanKind kind, std::string_view factorName = {});

// The Games-Howell comparison of the levels with more than one case (1-based arrays of k levels),
// each pair with its own degrees of freedom; nothing unless at least three such levels. A variance
// near 0 is taken as defaultVar. Only Means and TrimmedMeans have a heading.
void WriteGamesHowellPairwise(run::Program& program, const stats::CriticalTables& tables, int k,
                              std::string_view factorName, double defaultVar, std::span<const double> means,
                              std::span<const double> variances, std::span<const std::int32_t> sizes, MeanKind kind);

}  // namespace tesmora::comparisons
