/*
 * Bins each analysed group's values into HistogramBins shared bins over the joint range of the
 * groups with at least 2 cases. The range is found in a first pass over the group statistics, so
 * every group's counts use the same bins.
 */
#include "comparisons/ValueHistogram.hpp"

#include <algorithm>
#include <cmath>

namespace tesmora::comparisons {

ValueHistogram BinValues(std::span<const double> values, std::span<const std::uint8_t> groups,
                         std::span<const GroupStatistics> statistics) {
    ValueHistogram h;
    // Maps a group's index in statistics to its place among the analysed groups, or -1 if it is
    // skipped; sizes {1, 5, 3} give {-1, 0, 1}.
    std::vector<int> position(statistics.size(), -1);
    int analysed = 0;
    for (std::size_t j = 0; j < statistics.size(); ++j) {
        const GroupStatistics& g = statistics[j];
        if (g.Size < 2) continue;
        // The range starts from the first analysed group's.
        h.Min = analysed == 0 ? g.Min : std::min(h.Min, g.Min);
        h.Max = analysed == 0 ? g.Max : std::max(h.Max, g.Max);
        position[j] = analysed++;
    }
    // The range and width are set even when no counts follow; Min 2 and Max 7 give a width of
    // 0.05.
    h.BinWidth = (h.Max - h.Min) / (HistogramBins - 1);
    // With fewer than 2 or more than MaxHistogramGroups analysed groups, Counts and Binned stay
    // empty.
    if (analysed < 2 || analysed > MaxHistogramGroups) return h;
    h.Counts.assign(static_cast<std::size_t>(analysed), {});
    h.Binned.assign(static_cast<std::size_t>(analysed), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // groups is 1-based, and cases of skipped groups are not counted.
        const int a = position[groups[i] - 1u];
        if (a < 0) continue;
        // Without spread every value lies in the first bin.
        const auto bin =
            h.BinWidth > 0.0 ? static_cast<std::size_t>(std::nearbyint((values[i] - h.Min) / h.BinWidth)) : 0u;
        // The clamp keeps any index past the last bin in bin 100.
        ++h.Counts[static_cast<std::size_t>(a)][std::min<std::size_t>(bin, HistogramBins - 1)];
        ++h.Binned[static_cast<std::size_t>(a)];
    }
    return h;
}

}  // namespace tesmora::comparisons
