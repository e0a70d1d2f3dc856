#include "stats/ExactRankSum.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace tesmora::stats {

namespace {

// Twice a midrank, a whole number.
long Doubled(double midrank) {
    const double twice = 2.0 * midrank;
    const double whole = std::nearbyint(twice);
    if (!(std::fabs(twice - whole) <= 1e-6) || whole < 1.0)
        throw std::invalid_argument("exact rank sum: a midrank that is not a positive multiple of 1/2");
    return static_cast<long>(whole);
}

}  // namespace

double ExactRankSumP(std::span<const double> midranks, std::size_t m, double w) {
    const std::size_t n = midranks.size();
    if (m < 1 || m > n) throw std::invalid_argument("exact rank sum: the sample must hold 1 to N cases");
    std::vector<long> doubled(n);
    std::transform(midranks.begin(), midranks.end(), doubled.begin(), Doubled);
    // The largest doubled sum an m-subset can reach bounds the table of counts.
    std::vector<long> descending = doubled;
    std::sort(descending.begin(), descending.end(), std::greater<>());
    const long top = std::accumulate(descending.begin(), descending.begin() + static_cast<std::ptrdiff_t>(m), 0L);
    const auto width = static_cast<std::size_t>(top) + 1;

    // count[j][s]: the j-subsets of the midranks taken so far whose doubled sum is s. Taking the
    // midranks one by one and j downwards lets every subset count once. The counts are exact up
    // to 2^53 and, beyond, carry the doubles' relative precision, which the ratio below keeps.
    std::vector<double> count((m + 1) * width, 0.0);
    const auto at = [&](std::size_t j, std::size_t s) -> double& { return count[j * width + s]; };
    at(0, 0) = 1.0;
    std::size_t taken = 0;
    long reach = 0;  // the largest doubled sum reached so far, capped at top
    for (const long r : doubled) {
        ++taken;
        reach = std::min(top, reach + r);
        const auto step = static_cast<std::size_t>(r);
        for (std::size_t j = std::min(taken, m); j >= 1; --j) {
            for (std::size_t s = static_cast<std::size_t>(reach); s >= step; --s) at(j, s) += at(j - 1, s - step);
        }
    }

    const double centre = static_cast<double>(m) * (static_cast<double>(n) + 1.0);  // doubled
    const double observed = 2.0 * w;
    double tail = 0.0, total = 0.0;
    for (std::size_t s = 0; s < width; ++s) {
        const double c = at(m, s);
        total += c;
        const double sum = static_cast<double>(s);
        // Doubled sums are whole numbers: the half-unit margin absorbs the rounding of w.
        if (observed <= centre ? sum <= observed + 0.5 : sum >= observed - 0.5) tail += c;
    }
    return std::min(1.0, 2.0 * tail / total);
}

}  // namespace tesmora::stats
