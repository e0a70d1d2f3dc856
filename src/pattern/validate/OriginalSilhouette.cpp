/*
 * Computes the silhouette widths of a given classification straight from the working values,
 * comparing every pair of cases, so the work grows with the square of the number of cases times V.
 * A first pass gathers each case's a and b and the largest of all of them. A second pass turns
 * them into s and averages it by cluster and overall.
 */
#include "pattern/common/Positions.hpp"
#include "pattern/validate/OriginalSilhouette.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "stats/Negligible.hpp"

namespace tesmora::pattern {

SilhouetteWidths OriginalSilhouette(std::span<const double> values, int V, std::span<const int> clusterOf, int K) {
    const std::size_t n = clusterOf.size();
    std::vector<int> size(At(K), 0);
    // Cluster codes must lie in 1..K, since they index size directly.
    for (const int c : clusterOf) ++size[At(c - 1)];
    // Each case's a and b; none for a case alone in its cluster or without another cluster.
    std::vector<std::optional<std::pair<double, double>>> distances(n);
    double largest = 0;
    std::vector<double> sum(At(K));
    for (std::size_t p = 0; p < n; ++p) {
        std::fill(sum.begin(), sum.end(), 0.0);
        const double* x = values.data() + p * At(V);
        for (std::size_t q = 0; q < n; ++q) {
            if (q == p) continue;
            const double* y = values.data() + q * At(V);
            double d = 0;
            for (int j = 0; j < V; ++j) d += (x[j] - y[j]) * (x[j] - y[j]);
            sum[At(clusterOf[q] - 1)] += d / V;
        }
        const std::size_t own = At(clusterOf[p] - 1);
        if (size[own] <= 1) continue;
        const double a = sum[own] / (size[own] - 1);
        double b = 0;
        bool foreign = false;
        for (std::size_t c = 0; c < sum.size(); ++c) {
            if (c == own || size[c] == 0) continue;
            const double mean = sum[c] / size[c];
            if (!foreign || mean < b) b = mean;
            foreign = true;
        }
        if (!foreign) continue;
        distances[p] = std::pair{a, b};
        largest = std::max({largest, a, b});
    }
    SilhouetteWidths widths;
    widths.ByCluster.assign(At(K), 0.0);
    double total = 0;
    for (std::size_t p = 0; p < n; ++p) {
        double s = 0;
        if (distances[p]) {
            const auto [a, b] = *distances[p];
            const double larger = std::max(a, b);
            // When max(a, b) is negligible beside the largest a or b of any case, for instance
            // among exact duplicates with a = b = 0, s stays 0 instead of dividing by almost
            // nothing. Otherwise a = 1 and b = 3 give s = 0.667.
            if (!stats::NegligibleAgainst(larger, largest)) s = (b - a) / larger;
        }
        // Cases without a and b still count, with s = 0, in both means.
        widths.ByCluster[At(clusterOf[p] - 1)] += s;
        total += s;
    }
    for (std::size_t c = 0; c < widths.ByCluster.size(); ++c) {
        if (size[c] > 0) widths.ByCluster[c] /= size[c];
    }
    widths.Overall = n > 0 ? total / static_cast<double>(n) : 0.0;
    return widths;
}

}  // namespace tesmora::pattern
