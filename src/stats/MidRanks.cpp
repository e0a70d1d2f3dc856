/*
 * Turns sorted values into midranks in place, finding ties with TieTolerance, and returns the tie
 * sum that MidRanksOfSorted scales into a correction.
 */
#include "stats/MidRanks.hpp"

#include <algorithm>
#include <cmath>

#include "stats/Negligible.hpp"

namespace tesmora::stats {

double AssignMidRanks(std::span<double> ascending, double magnitude) {
    const std::size_t n = ascending.size();
    const double tolerance = TieTolerance(magnitude);
    double ties = 0.0;
    for (std::size_t start = 0; start < n;) {
        const double first = ascending[start];
        std::size_t end = start + 1;
        while (end < n && ascending[end] - first <= tolerance) ++end;
        const auto t = static_cast<double>(end - start);
        // start is 0-based, so a run of t = 3 at positions 2..4 gets 2 + 2 = 4, the mean of ranks
        // 3, 4 and 5.
        const double midrank = static_cast<double>(start) + (t + 1.0) / 2.0;
        for (std::size_t i = start; i < end; ++i) ascending[i] = midrank;
        ties += t * t * t - t;
        start = end;
    }
    return ties;
}

double AssignMidRanks(std::span<double> ascending) {
    if (ascending.empty()) return 0.0;
    return AssignMidRanks(ascending, std::max(std::fabs(ascending.front()), std::fabs(ascending.back())));
}

double MidRanksOfSorted(std::span<double> ascending) {
    const double ties = AssignMidRanks(ascending);
    const auto n = static_cast<double>(ascending.size());
    // With fewer than two values the divisor would be 0.
    return ascending.size() < 2 ? 0.0 : ties / (n * n * n - n);
}

}  // namespace tesmora::stats
