/*
 * Only the first min(|x|, |y|) values of each span form pairs; each side's moments come from
 * MomentAccumulator::Of, and the covariance sums products of deviations about those means, over n
 * - 1.
 */
#include "stats/PairMoments.hpp"

#include <algorithm>

namespace tesmora::stats {

PairMoments PairMomentsOf(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    PairMoments m{MomentAccumulator::Of(x.first(n)), MomentAccumulator::Of(y.first(n)), 0.0};
    if (n < 2) return m;
    const double meanX = m.X.Mean();
    const double meanY = m.Y.Mean();
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k) sum += (x[k] - meanX) * (y[k] - meanY);
    m.Covariance = sum / static_cast<double>(n - 1);
    return m;
}

}  // namespace tesmora::stats
