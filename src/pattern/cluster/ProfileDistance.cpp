/*
 * Computes the two profile distances on weighted values: ASED through an unrolled sum of weighted
 * squared differences, and Pearson through weighted centred cross and square sums turned into 1 -
 * r. The four-argument ProfileDistance takes the weighted means from the caller, so each profile's
 * mean can be computed once; the three-argument one works them out itself, and only for Pearson.
 */
#include "pattern/cluster/ProfileDistance.hpp"

#include <cmath>
#include <cstddef>

#include "stats/Negligible.hpp"

namespace tesmora::pattern {

namespace {

// sum of w_v (x_v - y_v)^2 in four running sums, so that long profiles need not wait for each
// addition in turn.
double WeightedSquaredDistance(const double* x, const double* y, const double* w, std::size_t n) {
    double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    std::size_t v = 0;
    // Blocks of four run while four values remain; with n = 6 the loop covers 0..3 and the tail
    // below adds 4 and 5 into s0.
    for (; v + 4 <= n; v += 4) {
        const double d0 = x[v] - y[v], d1 = x[v + 1] - y[v + 1], d2 = x[v + 2] - y[v + 2], d3 = x[v + 3] - y[v + 3];
        s0 += w[v] * d0 * d0;
        s1 += w[v + 1] * d1 * d1;
        s2 += w[v + 2] * d2 * d2;
        s3 += w[v + 3] * d3 * d3;
    }
    for (; v < n; ++v) {
        const double d = x[v] - y[v];
        s0 += w[v] * d * d;
    }
    return (s0 + s1) + (s2 + s3);
}

double CorrelationDistance(std::span<const double> x, std::span<const double> y, std::span<const double> w, double mx,
                           double my) {
    double sxy = 0, sxx = 0, syy = 0;
    for (std::size_t v = 0; v < w.size(); ++v) {
        const double dx = x[v] - mx, dy = y[v] - my;
        sxy += w[v] * dx * dy;
        sxx += w[v] * dx * dx;
        syy += w[v] * dy * dy;
    }
    const bool xConstant = stats::WithoutSpread(sxx, mx), yConstant = stats::WithoutSpread(syy, my);
    // Both profiles constant gives r = 1 and so distance 0; only one constant gives r = 0 and so
    // distance 1.
    const double r = xConstant && yConstant ? 1.0 : (xConstant || yConstant) ? 0.0 : sxy / std::sqrt(sxx * syy);
    // A negligible correlation gives exactly 1, and r = -1 gives 2, so the result lies in 0..2
    // before the factor.
    return r * r <= ClusterZero ? 1.0 : 1.0 - r;
}

}  // namespace

double WeightedMean(std::span<const double> x, std::span<const double> weights) {
    double sum = 0;
    for (std::size_t v = 0; v < weights.size(); ++v) sum += weights[v] * x[v];
    return sum;
}

double ProfileDistance(std::span<const double> x, std::span<const double> y, const ProfileMetric& metric, double mx,
                       double my) {
    const std::span<const double> w = metric.Weights;
    // Loop lengths come from the weights, so x and y must hold at least as many values; ASED
    // ignores mx and my.
    const double d = metric.Type == DistanceType::Ased ? WeightedSquaredDistance(x.data(), y.data(), w.data(), w.size())
                                                       : CorrelationDistance(x, y, w, mx, my);
    return d * metric.Factor;
}

double ProfileDistance(std::span<const double> x, std::span<const double> y, const ProfileMetric& metric) {
    if (metric.Type == DistanceType::Ased) return ProfileDistance(x, y, metric, 0, 0);
    return ProfileDistance(x, y, metric, WeightedMean(x, metric.Weights), WeightedMean(y, metric.Weights));
}

}  // namespace tesmora::pattern
