/*
 * Small numeric helpers the statistics code shares: powers, Fisher's z, a z-score guarded against
 * no spread, and the decimals a figure needs, the last worked out from the text that Fixed prints.
 */
#include "stats/NumberRoutines.hpp"

#include <cmath>

#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"

namespace tesmora::stats {

double IntPower(int n, double x) {
    double result = 1.0;
    for (int i = 0; i < n; ++i) result *= x;
    return result;
}

double PowerOrZero(double x, double y) { return x == 0.0 ? 0.0 : std::exp(y * std::log(x)); }

double FisherZ(double r) {
    if (r == 0.0) return 0.0;
    if (std::fabs(r) < 0.99999999) return 0.5 * std::log((1.0 + r) / (1.0 - r));
    return r > 0.0 ? 1e8 : -1e8;
}

double ZScoreOrZero(double x, double mean, double sd) { return WithoutSpread(sd * sd, mean) ? 0.0 : (x - mean) / sd; }

// Tries 5 decimals down to 0, cuts each text to 10 characters and strips its trailing zeros, and
// keeps the first count whose text fits in 8 characters, else the count at 0 decimals; e.g.
// 123.456 prints "123.45600", strips to "123.456" (7 characters), so 3.
int DecimalsNeeded(double x) {
    int decimals = 0;
    for (int k = 5; k >= 0; --k) {
        std::string text = Fixed(x, k).substr(0, 10);
        const auto point = text.find('.');
        if (point == std::string::npos) {
            decimals = 0;
        } else {
            text.erase(text.find_last_not_of('0') + 1);
            decimals = static_cast<int>(text.size() - point - 1);
        }
        if (text.size() <= 8) break;
    }
    return decimals;
}

int DecimalsForMagnitude(double x) {
    const double size = std::fabs(x);
    if (size >= PowerOrZero(10.0, 6.0)) return 0;
    if (size >= 1000.0) return 1;
    if (size >= 10.0) return 2;
    if (size >= 0.1) return 3;
    if (size >= 0.01) return 4;
    return 5;
}

std::string IntToText12(std::int64_t n) { return std::to_string(n).substr(0, 12); }

}  // namespace tesmora::stats
