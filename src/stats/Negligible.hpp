#pragma once
// Rounding noise judged on the scale a quantity lives on. A figure counts as zero, a spread as
// none or a divisor as vanished only beside a magnitude of its own unit (a variance beside the
// squared magnitude of the values, a sum of squares about the mean beside the sum of squares about
// zero, a pivot beside its matrix's diagonal), never beside a fixed constant: data of any unit are
// judged alike.

#include <cmath>

namespace tesmora::stats {

// The share of a magnitude that is rounding noise: some hundred units in the last place.
inline constexpr double NoiseRatio = 1e-14;
// The same for squared quantities.
inline constexpr double NoiseRatioSquared = NoiseRatio * NoiseRatio;

// Whether x is rounding noise beside `magnitude`, a size of the same unit.
inline bool NegligibleAgainst(double x, double magnitude) { return std::fabs(x) <= NoiseRatio * std::fabs(magnitude); }

// Whether x, a squared quantity (a variance, a sum of squares), is rounding noise beside
// `squaredMagnitude`, a squared size of the same unit.
inline bool NegligibleSquareAgainst(double x, double squaredMagnitude) {
    return std::fabs(x) <= NoiseRatioSquared * std::fabs(squaredMagnitude);
}

// The distance within which values whose largest magnitude is this are one value, a tie: rounding
// noise, so that ties are found alike in any unit of measurement.
inline double TieTolerance(double largestMagnitude) { return NoiseRatio * std::fabs(largestMagnitude); }

// Whether `count` values with this mean and this sum of squares about it are one value: the sum of
// squares about the mean is rounding noise beside the sum of squares about zero. With a count of 1
// the same judges a variance beside its squared mean.
inline bool WithoutSpread(double squares, double mean, double count = 1.0) {
    return NegligibleSquareAgainst(squares, count * mean * mean + squares);
}

}  // namespace tesmora::stats
