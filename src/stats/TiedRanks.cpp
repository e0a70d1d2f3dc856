/*
 * Assigns mid-ranks in one pass, closing a run whenever the next value is farther than the
 * tolerance from its neighbour or the input ends.
 */
#include "stats/TiedRanks.hpp"

#include <cmath>

namespace tesmora::stats {

double MidRanksOfSorted(std::span<const double> sorted, std::span<double> ranks, double tolerance) {
    double tieSum = 0.0;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= sorted.size(); ++i) {
        if (i < sorted.size() && std::fabs(sorted[i] - sorted[i - 1]) <= tolerance) continue;
        // Positions start + 1 .. i form a run.
        const double length = static_cast<double>(i - start);
        // A run at positions 3..5 (start = 2, length 3) gets rank 2 + 4/2 = 4; an untied value
        // adds 0 to the tie sum.
        const double rank = static_cast<double>(start) + (length + 1.0) / 2.0;
        for (std::size_t k = start; k < i; ++k) ranks[k] = rank;
        tieSum += length * length * length - length;
        start = i;
    }
    return tieSum;
}

}  // namespace tesmora::stats
