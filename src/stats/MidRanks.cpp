#include "stats/MidRanks.hpp"

namespace tesmora::stats {

double MidRanksOfSorted(std::span<double> ascending) {
    const std::size_t n = ascending.size();
    if (n < 2) {
        if (n == 1) ascending[0] = 1.0;
        return 0.0;
    }
    const double cubes = static_cast<double>(n) * static_cast<double>(n) * static_cast<double>(n) - static_cast<double>(n);
    double ties = 0.0;
    for (std::size_t start = 0; start < n;) {
        const double first = ascending[start];
        std::size_t end = start + 1;
        while (end < n && ascending[end] - first <= kTieTolerance) ++end;
        const auto t = static_cast<double>(end - start);
        const double midrank = static_cast<double>(start) + (t + 1.0) / 2.0;
        for (std::size_t i = start; i < end; ++i) ascending[i] = midrank;
        if (t > 1.0) ties += (t * t * t - t) / cubes;
        start = end;
    }
    return ties;
}

}  // namespace tesmora::stats
