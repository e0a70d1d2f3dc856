#pragma once
// Arithmetic the analyses share: whole and real powers, Fisher's z, rounding halves to even
// and the z score.

namespace tesmora::stats {

// x multiplied n times into 1.
double IntPower(int n, double x);
// x^y for x >= 0, with 0 for x = 0.
double PowerOrZero(double x, double y);
// Fisher's z of r; +-1e8 when |r| reaches 0.99999999.
double FisherZ(double r);
// y rounded to a whole number, halves to even, for |y| <= 2^51: std::nearbyint in the default
// rounding mode, without its call.
inline double RoundHalfEven(double y) {
    // Adding and taking away 1.5 * 2^52 leaves no fraction bits.
    constexpr double kShift = 6755399441055744.0;
    return (y + kShift) - kShift;
}
// (x - mean)/sd, or 0 when sd is rounding noise beside the mean.
double ZScoreOrZero(double x, double mean, double sd);

}  // namespace tesmora::stats
