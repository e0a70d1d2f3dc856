#pragma once
// The table of basic group statistics of a dependent variable of a one-way comparison: per group
// with cases its size, mean, SD, extremes and, for interval variables, skewness and kurtosis with
// their tests of normality.

#include <span>
#include <string>
#include <vector>

#include "comparisons/GroupMoments.hpp"

namespace tesmora::comparisons {

class FilteredReport;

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
};

// The normal table, when some group has a positive SD.
void WriteBasicGroupStats(FilteredReport& out, const GroupTableInput& in);
// The reduced table, when no group has: no tests, no totals.
void WriteGroupStatsNoVariance(FilteredReport& out, const GroupTableInput& in);

// The figure of a skewness or kurtosis cell: 3 decimals (2 from 1000 on), below 0.00045 zero.
std::string ShapeText(double x);

}  // namespace tesmora::comparisons
