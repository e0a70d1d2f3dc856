#include "stats/MidRanks.hpp"

namespace tesmora::stats {

double AssignMidRanks(std::span<double> ascending) {
    const std::size_t n = ascending.size();
    double ties = 0.0;
    for (std::size_t start = 0; start < n;) {
        const double first = ascending[start];
        std::size_t end = start + 1;
        while (end < n && ascending[end] - first <= kTieTolerance) ++end;
        const auto t = static_cast<double>(end - start);
        const double midrank = static_cast<double>(start) + (t + 1.0) / 2.0;
        for (std::size_t i = start; i < end; ++i) ascending[i] = midrank;
        ties += t * t * t - t;
        start = end;
    }
    return ties;
}

double MidRanksOfSorted(std::span<double> ascending) {
    const double ties = AssignMidRanks(ascending);
    const auto n = static_cast<double>(ascending.size());
    return ascending.size() < 2 ? 0.0 : ties / (n * n * n - n);
}

}  // namespace tesmora::stats
