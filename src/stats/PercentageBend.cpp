/*
 * Works out each variable's percentage-bend scale (omega) and location (phi), then correlates two
 * variables from their bent, scaled deviations. PbLocationScaleOf reorders the span it gets, while
 * PercentageBendCorrelation pairs x and y by index, so the correlation needs spans still in pair
 * order.
 */
#include "stats/PercentageBend.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "stats/Negligible.hpp"

namespace tesmora::stats {

namespace {

// The k-th smallest (0-based) of the values, which it reorders.
double KthSmallest(std::span<double> values, std::size_t k) {
    std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
    return values[k];
}

// Needs at least one value. For even n, nth_element leaves every value before index n/2 no greater
// than it, so the lower middle is their maximum; e.g. {4, 1, 3, 2} gives 3 and 2, median 2.5.
double Median(std::span<double> values) {
    const std::size_t n = values.size();
    const double upper = KthSmallest(values, n / 2);
    if (n % 2 == 1) return upper;
    // The lower middle value is the largest of the values left of the upper one.
    const double lower = *std::max_element(values.begin(), values.begin() + static_cast<long>(n / 2));
    return (lower + upper) / 2.0;
}

double ClampUnit(double v) { return std::clamp(v, -1.0, 1.0); }

}  // namespace

PbLocationScale PbLocationScaleOf(std::span<double> values) {
    PbLocationScale result;
    const std::size_t n = values.size();
    if (n == 0) return result;
    const double median = Median(values);
    std::vector<double> deviations(n);
    for (std::size_t i = 0; i < n; ++i) deviations[i] = std::fabs(values[i] - median);
    // m is Trunc(0.9 n) and at least 1, the 1e-8 keeping a product that lands a hair below a whole
    // number from losing a unit; n = 10 makes omega the 9th smallest deviation.
    const std::size_t m = std::max<std::size_t>(static_cast<std::size_t>(0.9 * static_cast<double>(n) + 1e-8), 1);
    result.Omega = KthSmallest(deviations, m - 1);
    // Zero omega returns with Phi 0 before anything divides by it.
    if (result.Omega <= 0.0) return result;
    long long below = 0;
    long long above = 0;
    double inside = 0.0;
    for (const double x : values) {
        // A deviation as large as omega but for rounding, which the unit of the values decides, is
        // within.
        const double deviation = x - median;
        const bool within = std::fabs(deviation) <= result.Omega ||
                            NegligibleAgainst(std::fabs(deviation) - result.Omega, std::max(std::fabs(x), std::fabs(median)));
        if (within)
            inside += x;
        else if (deviation < 0.0)
            ++below;
        else
            ++above;
    }
    // At least m values lie within omega of the median, so kept is never 0.
    const long long kept = static_cast<long long>(n) - below - above;
    result.Phi = (result.Omega * static_cast<double>(above - below) + inside) / static_cast<double>(kept);
    return result;
}

double PercentageBendCorrelation(std::span<const double> x, std::span<const double> y, const PbLocationScale& ofX,
                                 const PbLocationScale& ofY) {
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    const std::size_t n = std::min(x.size(), y.size());
    for (std::size_t k = 0; k < n; ++k) {
        const double a = ClampUnit((x[k] - ofX.Phi) / ofX.Omega);
        const double b = ClampUnit((y[k] - ofY.Phi) / ofY.Omega);
        ab += a * b;
        aa += a * a;
        bb += b * b;
    }
    return aa * bb < 1e-8 ? 0.0 : ab / std::sqrt(aa * bb);
}

}  // namespace tesmora::stats
