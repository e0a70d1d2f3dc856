#pragma once
// The distance of two value profiles that the clustering, relocation, validation, residue and
// dense-point modules all use: the weighted average squared Euclidean distance (ASED) or one minus
// the weighted Pearson correlation of the two profiles.

#include <span>

namespace tesmora::pattern {

enum class DistanceType { Ased = 1, Pearson = 2 };

// At or below this a quantity without unit (a correlation, its square, a weight) counts as zero.
inline constexpr double ClusterZero = 1e-8;

struct ProfileMetric {
    DistanceType Type = DistanceType::Ased;
    // By variable, summing to 1; 0 for variables without variance.
    std::span<const double> Weights;
    // Every distance is multiplied by this: the number of variables with the Median fusion, else 1.
    double Factor = 1.0;

    // The same metric as an ASED one (the silhouette and the Xie-Beni index always use ASED).
    ProfileMetric AsAsed() const { return {DistanceType::Ased, Weights, Factor}; }
};

// sum of w_v x_v.
double WeightedMean(std::span<const double> x, std::span<const double> weights);

// ASED: sum of w_v (x_v - y_v)^2. Pearson: 1 - r of the weighted correlation, where r is 1 when
// both profiles are constant (sum of w_v (x_v - mean)^2 rounding noise beside mean^2), 0 when
// one of them is, and
// the distance is exactly 1 when r^2 <= 1e-8. Either times the metric's factor. mx and my are the
// weighted means, needed for the Pearson type only.
double ProfileDistance(std::span<const double> x, std::span<const double> y, const ProfileMetric& metric, double mx,
                       double my);
double ProfileDistance(std::span<const double> x, std::span<const double> y, const ProfileMetric& metric);

}  // namespace tesmora::pattern
