/*
 * Defines the shared power, Fisher z and z-score helpers, each a direct formula guarded for zero
 * or extreme input.
 */
#include "stats/Arithmetic.hpp"

#include <cmath>

#include "stats/Negligible.hpp"

namespace tesmora::stats {

double IntPower(int n, double x) {
    double result = 1.0;
    for (int i = 0; i < n; ++i) result *= x;
    return result;
}

double PowerOrZero(double x, double y) { return x == 0.0 ? 0.0 : std::exp(y * std::log(x)); }

double FisherZ(double r) {
    if (r == 0.0) return 0.0;
    // Below the cutoff the log ratio is finite; beyond it (1 - r) nears zero, so a fixed ±1e8 is
    // returned.
    if (std::fabs(r) < 0.99999999) return 0.5 * std::log((1.0 + r) / (1.0 - r));
    return r > 0.0 ? 1e8 : -1e8;
}

double ZScoreOrZero(double x, double mean, double sd) { return WithoutSpread(sd * sd, mean) ? 0.0 : (x - mean) / sd; }

}  // namespace tesmora::stats
