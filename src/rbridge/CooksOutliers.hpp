#pragma once
// The influential cases of a regression from the Cook's distances R wrote.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

// Sorts the values into descending order, the case numbers moving along.
void QuickSortDescIndexed(std::span<double> values, std::span<std::int32_t> cases);

// The section of the influential cases of one regression from the Cook's distances R wrote to
// `path` (a header line, then per analysed case its case number and D): a case counts as an
// outlier when D exceeds `multiplier` times Dmin = 4/n, n the cases with a distance; the outliers
// are listed largest first (with more than 1000 cases the first n/20 and one more). Gives each of
// the table's `caseCount` cases D/Dmin as its text for a saved variable (four decimals at most, the
// decimal separator in force, 8 characters at most), empty for a case without a distance.
std::vector<std::string> CooksOutlierReport(run::Program& program, const std::filesystem::path& path,
                                            double multiplier, int caseCount);

}  // namespace tesmora::rbridge
