#pragma once
// The binned distribution of an ordinal dependent variable in each analysed group: 101 bins of
// equal width between the smallest and the largest value of the analysed groups, which the
// comparisons of distribution functions read.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "comparisons/GroupMoments.hpp"

namespace tesmora::comparisons {

inline constexpr int HistogramBins = 101;
// Groups beyond this many analysed ones get no histogram.
inline constexpr int MaxHistogramGroups = 20;

struct ValueHistogram {
    double Min = 0.0;
    double Max = 0.0;
    double BinWidth = 0.0;  // (Max - Min) / 100
    // Per analysed group, by its place among them: the counts of bins 0..100 and the values binned.
    std::vector<std::array<std::int32_t, HistogramBins>> Counts;
    std::vector<std::int32_t> Binned;
};

// The range of the analysed groups (those of at least 2 cases) and, with 2 to 20 of them, the
// counts of their values; a value's bin is its distance from Min in bin widths, rounded with
// halves to even. Without spread every value is in bin 0.
ValueHistogram BinValues(std::span<const double> values, std::span<const std::uint8_t> groups,
                         std::span<const GroupStatistics> statistics);

}  // namespace tesmora::comparisons
