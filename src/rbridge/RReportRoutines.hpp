#pragma once
// Report routines that the R modules share.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::frame {
class Program;
}

namespace tesmora::rbridge {

// The mark of a standardised cluster mean in the profile tables: `letter` near zero (|z| up to
// 0.435), from 100 on and for no number; else "H" or "L" (Hungarian "M" or "A"), in brackets
// below 0.674 unless `force`, followed by a "+" for each of 1, 1.405, 1.645 and 2.045 that |z|
// exceeds.
std::string ProfileMark(const frame::Program& program, double z, std::string_view letter = ".", bool force = false);

// The figure with `decimals` decimals after a blank, or after its minus sign when it shows one,
// so that signed figures line up in a column; a figure that rounds to zero is the column's zero
// with its blank.
std::string SignedFixed(double x, int decimals);

// Sorts the values into descending order, the case numbers moving along.
void QuickSortDescIndexed(std::span<double> values, std::span<std::int32_t> cases);

// The section of the influential cases of one regression from the Cook's distances R wrote to
// `path` (a header line, then per analysed case its case number and D): a case counts as an
// outlier when D exceeds `multiplier` times Dmin = 4/n, n the cases with a distance; the outliers
// are listed largest first (with more than 1000 cases the first n/20 and one more). Gives each of
// the table's `caseCount` cases D/Dmin as its text for a saved variable (four decimals at most, the
// decimal separator in force, 8 characters at most), empty for a case without a distance.
std::vector<std::string> CooksOutlierReport(frame::Program& program, const std::filesystem::path& path,
                                            double multiplier, int caseCount);

}  // namespace tesmora::rbridge
