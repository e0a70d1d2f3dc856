#pragma once
// Small numeric routines the analysis modules share.

#include <cstdint>
#include <string>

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
// Decimals worth printing for x so that the figure stays within about 8 characters.
int DecimalsNeeded(double x);
// Decimals by the size of x: 0 from 1,000,000, 1 from 1000, 2 from 10, 3 from 0.1, 4 from 0.01, else 5.
int DecimalsForMagnitude(double x);
// Decimal text of n, at most 12 characters.
std::string IntToText12(std::int64_t n);

}  // namespace tesmora::stats
