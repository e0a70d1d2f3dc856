#pragma once
// The trimmed-means analysis of the two-way comparison: every analysed cell loses a share of its
// values at each end; the Welch tests of the main effects and Johansen's test of the interaction
// are repeated on the trimmed cell means with the variances the Winsorized values give them, and
// the levels of a significant factor are compared pairwise.

#include <vector>

#include "comparisons/TwoWayAnova.hpp"
#include "comparisons/TwoWayDesign.hpp"
#include "comparisons/TwoWayRobust.hpp"
#include "stats/CriticalTables.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct TwoWayNames;

struct TrimmedCells {
    // Every analysed cell keeps two values or more, and some value is cut somewhere.
    bool Trimmable = false;
    // Per analysed cell: n, h, the trimmed mean, SSw / (h (h - 1)), the Winsorized SD sw.
    RobustCells Robust;
    std::vector<int> Cut;  // g of each cell
    // The Winsorized values of each cell for the weighted additive model: their mean and squared
    // deviations, weighted by 1 / sw^2.
    std::vector<AdditiveModelCell> Winsorized;
};

// The cells trimmed by percent % at each end (g = the whole part of percent / 100 x n).
TrimmedCells TrimTwoWayCells(const TwoWayCellValues& values, const TwoWayCellStatistics& cells, int percent);

// The trimmed tests: the Welch tests with their df capped at the ANOVA's error df, Johansen's test
// from the weighted additive model of the Winsorized values.
RobustTests TrimmedRobustTests(const TrimmedCells& trimmed, int dfError);

struct TrimmedAnalysisInput {
    const TwoWayNames& Names;
    const stats::CriticalTables& Tables;
    const std::string& Variable;  // its short name
    int Percent = 0;
    const TwoWayCounts& Counts;
    const TwoWayCellStatistics& Cells;
    const TwoWayAnovaResult& Anova;
};

// The section "ANALYSIS OF TRIMMED SAMPLES" when the cells can be trimmed, else its note; nothing
// for a percentage of 0. Its three tests count for the significance filter.
void WriteTrimmedAnalysis(const TrimmedAnalysisInput& in, const TwoWayCellValues& values, run::FilteredReport& out);

}  // namespace tesmora::comparisons
