#pragma once
// Trimmed means of the groups of a one-way comparison: per analysed group the mean of the values
// left after cutting a share of the cases from each end, the extremes of those values and the
// Winsorized variance, and the test of equal population trimmed means (Yuen's test for two groups,
// the heteroscedastic trimmed-means F for more), with its report section.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "comparisons/GroupMoments.hpp"
#include "stats/CriticalTables.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

// One analysed group after trimming.
struct TrimmedGroup {
    std::size_t Group = 0;  // its index among the grouping variable's groups (0-based)
    int Size = 0;           // n
    int Cut = 0;            // g: cases cut from each end
    int Kept = 0;           // h = n - 2g
    double Min = 0.0;       // of the kept values
    double Max = 0.0;
    double Mean = 0.0;       // the trimmed mean
    double WinsorVar = 0.0;  // the Winsorized sum of squares / (h - 1)
};

struct TrimmedStatistics {
    bool Possible = false;  // some case is cut, every group keeps one and the test can be made
    std::vector<TrimmedGroup> Groups;
    double KeptTotal = 0.0;     // H, the sum of the h
    double Statistic = 0.0;     // Yuen's t, or the trimmed-means F of more groups
    double Df = 0.0;            // its (denominator) df
    double FDenominator = 0.0;  // more groups: 1 + 2 (k - 2) B / (k^2 - 1)
};

// values: sorted ascending, the analysed groups' cases only; groups: their groups (1-based).
TrimmedStatistics ComputeTrimmedStatistics(std::span<const double> values, std::span<const std::uint8_t> groups,
                                           std::span<const GroupStatistics> statistics, int trimPercent);

struct TrimmedSectionInput {
    int TrimPercent = 0;
    std::span<const std::string> Labels;
    std::string GroupingName;
    bool FilterOn = false;
    bool English = true;
};

// Writes the section "ANALYSIS OF TRIMMED SAMPLES"; true when more groups differ by the trimmed F
// test's mark, so that their pairwise comparison follows. The Winsorized variances become the
// printed Winsorized SDs.
bool TrimmedMeansAnalysis(run::FilteredReport& out, stats::CriticalTables& tables, TrimmedStatistics& trimmed,
                          const TrimmedSectionInput& in);

}  // namespace tesmora::comparisons
