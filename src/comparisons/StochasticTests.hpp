#pragma once
// The stochastic (rank-based) comparison of the groups of an ordinal dependent variable of a
// one-way comparison. Two analysed groups: the Mann-Whitney test (exact and by the normal
// approximation), the Fligner-Policello test, Welch's test on the ranks, the Brunner-Munzel test
// and the A measure of stochastic superiority with its 95% interval. More groups: the
// Kruskal-Wallis test, the adjusted rank Welch test, Kulle's two tests and, when some test finds
// a difference, each group compared with the rest of the sample.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "comparisons/GroupMoments.hpp"
#include "comparisons/GroupStatsTable.hpp"
#include "comparisons/RankStatistics.hpp"
#include "comparisons/SummaryTables.hpp"
#include "comparisons/ValueHistogram.hpp"
#include "stats/CriticalTables.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct StochasticTestInput {
    std::span<const double> Ranks;               // the analysed groups' cases' midranks, ascending
    std::span<const std::uint8_t> Groups;        // the 1-based group of each
    std::span<const GroupStatistics> Statistics;  // per group: size, rank mean, rank variance and SD
    std::span<const std::string> Labels;          // the grouping variable's labels
    const RankedGroups& Ranked;
    const GroupTableFigures& Figures;  // rank eta squared, spread of the SDs, the pair's Cohen d
    const ValueHistogram& Histogram;
    bool ZeroSd = false;  // some analysed group has no rank variance
    bool FilterOn = false;
    bool DetailedDistributions = false;
    double TrimFraction = 0.025;  // the tail share the distribution comparisons leave out
    int CutPoints = 10;           // the most points at which distributions are compared
    bool English = true;
};

// The comparisons of the groups' distributions that close the stochastic tests: of two groups
// on request (DetailedDistributions), and the pairwise stochastic equalities of 3 to 20 groups.
// An empty member is left out.
struct DistributionBlocks {
    std::function<void(run::FilteredReport& out, const StochasticTestInput& in)> CompareTwoDistributions;
    std::function<void(run::FilteredReport& out, const StochasticTestInput& in)> PairwiseStochasticEquality;
};

// Writes the tests of a variable with at least two analysed groups; their marks count for the
// filter. The summary record, begun with the rank means and the Levene p of the ranks, gets its
// kind and the tests' figures: the two-group fields, or the rest of its k-group line.
void WriteStochasticTests(run::FilteredReport& out, stats::CriticalTables& tables, const StochasticTestInput& in,
                          VariableSummary& summary, const DistributionBlocks& distributions = {});

// The adjusted rank Welch test rW3 of three or more groups: Welch's W of the ranks with its
// denominator df shrunk, and W itself shrunk, as the groups' rank SDs vary more (sdVariation,
// the spread of the SDs relative to their mean).
struct AdjustedRankWelch {
    double W = 0.0;
    double Df2 = 0.0;
};
AdjustedRankWelch AdjustRankWelch(double welchW, double welchDf2, double sdVariation);

}  // namespace tesmora::comparisons
