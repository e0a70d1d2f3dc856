#pragma once
// The moments of two variables observed together: each variable's mean, variance and range from
// its MomentAccumulator, and their covariance from the deviations about those means, so values
// far from zero keep their digits.

#include <span>

#include "stats/Moments.hpp"

namespace tesmora::stats {

struct PairMoments {
    MomentAccumulator X;
    MomentAccumulator Y;
    double Covariance = 0.0;  // divisor N - 1; 0 below two pairs
};
PairMoments PairMomentsOf(std::span<const double> x, std::span<const double> y);

}  // namespace tesmora::stats
