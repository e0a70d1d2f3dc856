#pragma once
// The table of basic group statistics of a dependent variable of a one-way comparison: per group
// with cases its size, mean, SD, extremes and, for interval variables, skewness and kurtosis with
// their tests of normality.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "comparisons/GroupMoments.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct GroupTableInput {
    std::span<const GroupStatistics> Statistics;  // one per group, empty groups included
    std::span<const std::string> Labels;          // the groups' labels
    std::string GroupingName;                     // the grouping variable's short name
    bool English = true;
    // Rank mode: the means and SDs are those of the ranks; with more than two analysed groups the
    // table shows each analysed group's stochastic dominance (by its place among them) in place
    // of the extremes, explained below it unless the significance filter is on.
    bool RankMode = false;
    std::span<const double> WeightedDominance;
    std::span<const double> UnweightedDominance;
    bool FilterOn = false;
    // Started from the R analyses dialog: the reduced table also shows the two sums of the rank
    // eta squared and its value.
    bool RDialogEntry = false;
};

// What the table leaves for the later blocks and the summary tables.
struct GroupTableFigures {
    int TotalAnalysedCases = 0;      // the cases of the groups of at least 2 cases
    bool SmallGroupWarning = false;  // some group (empty ones included) has fewer than 2 cases
    // B / (B + W) about the mean rank (N + 1) / 2 of the analysed cases: the rank eta squared.
    double RankEtaSquared = 0.0;
    double BetweenSquares = 0.0;  // B
    double WithinSquares = 0.0;   // W
    // The spread of the analysed groups' SDs relative to their mean.
    double SdVariation = 0.0;
    std::string LabelList;  // the labels of the printed groups, joined
    // Exactly two analysed groups: the pair (0-based group indices), their SD pooled with the
    // divisor n_A + n_B, and Cohen's d of m_A - m_B (both 0 without spread).
    struct TwoGroups {
        std::size_t A = 0;
        std::size_t B = 0;
        double PooledSdN = 0.0;
        double MeanDifference = 0.0;
        double CohenD = 0.0;
    };
    std::optional<TwoGroups> Pair;
};
GroupTableFigures GroupTableFiguresOf(const GroupTableInput& in);

// The normal table, when some group has a positive SD.
GroupTableFigures WriteBasicGroupStats(run::FilteredReport& out, const GroupTableInput& in);
// The reduced table, when no group has: no tests, no totals.
void WriteGroupStatsNoVariance(run::FilteredReport& out, const GroupTableInput& in);

// The figure of a skewness or kurtosis cell: 3 decimals (2 from 1000 on), below 0.00045 zero.
std::string ShapeText(double x);

}  // namespace tesmora::comparisons
