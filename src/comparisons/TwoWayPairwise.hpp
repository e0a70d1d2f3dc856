#pragma once
// Pairwise comparisons of the levels of a significant factor of the two-way comparison: Tukey-Kramer
// comparisons under equal variances, Games-Howell comparisons under unequal ones, and Scheffé-type
// comparisons of each level with the rest. The levels are the unweighted row (column) levels or
// their trimmed counterparts.

#include <span>
#include <string>
#include <vector>

#include "comparisons/TwoWayAnova.hpp"
#include "comparisons/TwoWayRobust.hpp"
#include "stats/CriticalTables.hpp"

namespace tesmora::run {
class FilteredReport;
class Program;
}

namespace tesmora::comparisons {

struct TwoWayNames;

enum class LevelKind { Means, TrimmedMeans };

// One factor's levels: every group g = 1..k of its coding at position g - 1. Only groups of two
// cases or more take part.
struct LevelComparison {
    std::string Name;
    std::vector<std::string> Labels;
    std::vector<int> Sizes;                 // n_g: the cases of the level (trimmed: those kept)
    std::vector<double> Sums;               // S_g: the sum of its cell means
    std::vector<double> MeanCellVariances;  // u_g
    int CellsPerLevel = 1;                  // q: S_g / q is the level's mean
    LevelKind Kind = LevelKind::Means;

    int TakingPart() const;
};

// The levels of factor A (the rows) or B (the columns): the variable's totals less the values cut
// from the analysed cells (cut: per analysed cell, empty without trimming), the labels of the
// factor's coding, the sums and mean cell variances of the analysed levels.
enum class Factor { A, B };
LevelComparison LevelComparisonOf(const TwoWayNames& names, Factor factor, const TwoWayCounts& counts,
                                  const TwoWayCellStatistics& cells, const FactorLevels& levels, LevelKind kind,
                                  std::span<const int> cut = {});

// With the factor's switch set, three levels or more and an error mean square above 0: the
// Tukey-Kramer and Games-Howell blocks (fewer than 15 levels), then the Scheffé-type block, with
// df degrees of freedom and the error mean square ms. Nothing counts for the significance filter.
void WriteLevelComparisons(const run::Program& program, const stats::CriticalTables& tables,
                           const LevelComparison& levels, bool significant, int df, double ms,
                           run::FilteredReport& out);

// The blocks themselves, each nothing for fewer than three levels taking part.
void WriteTukeyKramerPairwise(const run::Program& program, const stats::CriticalTables& tables,
                              const LevelComparison& levels, int df, double ms, run::FilteredReport& out);
void WriteScheffeToRest(const run::Program& program, const LevelComparison& levels, int df, double ms,
                        run::FilteredReport& out);

}  // namespace tesmora::comparisons
