/*
 * Counts the ascending values below x, ties within the tolerance counting a half, using
 * DominanceScore and two binary searches.
 */
#include "stats/Placement.hpp"

#include <algorithm>

#include "stats/RankEngines.hpp"

namespace tesmora::stats {

double Placement(std::span<const double> ascending, double x, double tolerance) {
    // Along the ascending values the scores fall from 1 through 1/2 to 0.
    const auto below = std::partition_point(ascending.begin(), ascending.end(),
                                            [&](double y) { return DominanceScore(y, x, tolerance) == 1.0; });
    const auto tiedEnd = std::partition_point(below, ascending.end(),
                                              [&](double y) { return DominanceScore(y, x, tolerance) > 0.0; });
    // E.g. {1, 2, 2, 3} with x = 2 and tolerance 0: one value below, two tied, placement 1 + 0.5 *
    // 2 = 2.
    return static_cast<double>(below - ascending.begin()) + 0.5 * static_cast<double>(tiedEnd - below);
}

}  // namespace tesmora::stats
