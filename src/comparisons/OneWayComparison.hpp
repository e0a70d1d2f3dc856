#pragma once
// The one-way comparison of independent samples (analysis code 21): the options its computations
// take from the comparison dialog, read there in one go, and its run.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "comparisons/GroupMoments.hpp"
#include "comparisons/GroupStatsTable.hpp"
#include "comparisons/RankStatistics.hpp"
#include "comparisons/StochasticTests.hpp"
#include "comparisons/SummaryTables.hpp"
#include "comparisons/ValueHistogram.hpp"
#include "relations/FrequencyTable.hpp"
#include "table/Coding.hpp"

namespace tesmora::run {
class FilteredReport;
class Program;
}

namespace tesmora::comparisons {

class ComparisonDialog;

struct OneWayOptions {
    int TrimPercent = 0;                 // 0..25
    bool DetailedDistributions = false;  // of ordinal dependent variables
    int CutPoints = 10;                  // 3..25, most points where two distributions are compared
    bool SignificanceFilterOn = false;   // only the variables that discriminate the groups
    int SignificanceFilterLevel = 1;     // 0, 1, 2 for 10%, 5%, 1%; read only while the filter is on
};

OneWayOptions ReadOneWayOptions(const ComparisonDialog& dialog);

// The counts of a nominal dependent variable: row k - 1 for group k of the grouping variable,
// column m - 1 for group m of the dependent variable's coding.
using relations::CrossTable;

// The blocks of the ordinal and nominal branches that their own modules provide. Without the
// rank statistics an ordinal variable ends after its header; without the table analysis a
// nominal variable ends after its headers.
struct OneWayBlocks {
    // Turns values (sorted ascending, the analysed groups' cases only) into their midranks.
    std::function<RankedGroups(std::span<double> values, std::span<const std::uint8_t> groups,
                               std::span<const GroupStatistics> statistics)>
        RankStatistics;
    // The stochastic tests, after the rank variances' tests. The summary record comes with the rank
    // means of the pair and the rank variances' Levene p (two groups), or with the rank means and
    // that p as the start of its line (more groups); the tests set its kind and complete it.
    std::function<void(run::FilteredReport& out, stats::CriticalTables& tables, const StochasticTestInput& in,
                       VariableSummary& summary)>
        StochasticTests;
    // The analysis of a nominal variable's table of groups by its categories.
    std::function<void(run::FilteredReport& out, const stats::CriticalTables& tables,
                       const relations::CrosstabRequest& request)>
        CrosstabAnalysis;
};

// The built-in blocks: the rank statistics, the stochastic tests with the comparisons of
// distributions, and the two-way frequency table.
OneWayBlocks BuiltInOneWayBlocks();

// The run of code 21: the dependent variables (role X, their levels in ScaleCode) compared across
// the groups of the grouping variable (role G), with the covariate (C), per conditional group (N).
void RunOneWayIndependentComparison(run::Program& program);  // with the built-in blocks
void RunOneWayIndependentComparison(run::Program& program, const OneWayBlocks& blocks);

// The same run started from the R analyses dialog (code 82), with the comparison dialog's options
// as that dialog was left. Its report differs in details: no long names in the two-group
// summaries, the k-group summaries list every group, and a few cells and lines of the blocks.
inline constexpr int RDialogOneWayCode = 82;
void RunOneWayComparisonM82(run::Program& program);

}  // namespace tesmora::comparisons
