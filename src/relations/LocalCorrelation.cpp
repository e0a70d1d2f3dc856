/*
 * Computes local slopes, correlations and means of y over windows of x-sorted positions, and the
 * smoothed regression fit built from those means. RunningSums builds prefix sums of centred values
 * once, so LocalSlopes gets each window's sums by subtracting two entries. The LocalMeans that
 * LocalSlopes produces are the input SmoothedRegression expects.
 */
#include "relations/LocalCorrelation.hpp"

#include <algorithm>
#include <cmath>

#include "stats/Negligible.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::relations {

namespace {

// Serves as the tie tolerance for x, the widening of the bandwidth and the lower cut of R2.
constexpr double kLocalZero = 1e-8;

// Running sums of the centred values: entry k holds the sums over positions 0..k-1. Extended
// precision keeps the digits of a small window's sums that are differences of large ones.
class RunningSums {
public:
    RunningSums(std::span<const double> x, std::span<const double> y) : n_(x.size()), sums_(x.size() + 1) {
        for (const double v : x) meanX_ += v;
        for (const double v : y) meanY_ += v;
        // Dividing by n_ needs at least one pair; LocalSlopes returns before constructing
        // RunningSums when there are none.
        meanX_ /= static_cast<double>(n_);
        meanY_ /= static_cast<double>(n_);
        for (std::size_t k = 0; k < n_; ++k) {
            // Centring first keeps the running sums small, so later differences lose fewer digits.
            const long double dx = x[k] - meanX_;
            const long double dy = y[k] - meanY_;
            const Sums& last = sums_[k];
            sums_[k + 1] = {last.X + dx, last.Y + dy, last.XX + dx * dx, last.YY + dy * dy, last.XY + dx * dy};
        }
    }
    struct Fit {
        double Slope = 0.0;
        double Correlation = 0.0;
        double Mean = 0.0;
    };
    // The fit of the window of positions first..last.
    Fit Window(std::size_t first, std::size_t last) const {
        const Sums& a = sums_[first];
        const Sums& b = sums_[last + 1];
        const long double n = static_cast<long double>(last - first + 1);
        const long double sx = b.X - a.X;
        const long double sy = b.Y - a.Y;
        Fit fit;
        // The window's sums are centred, so meanY_ is added back. A single-position window gives
        // its own y.
        fit.Mean = static_cast<double>(meanY_ + sy / n);
        if (last == first) return fit;
        // These are the corrected sums of the window: Σdx² - (Σdx)²/n, and likewise for y and xy.
        const double sxx = static_cast<double>((b.XX - a.XX) - sx * sx / n);
        const double syy = static_cast<double>((b.YY - a.YY) - sy * sy / n);
        const double sxy = static_cast<double>((b.XY - a.XY) - sx * sy / n);
        // Taken as differences of running sums, the window's sums of squares carry the rounding of
        // those sums: a spread is none beside them.
        const bool spread = !stats::NegligibleAgainst(sxx, static_cast<double>(b.XX - a.XX)) &&
                            !stats::NegligibleAgainst(syy, static_cast<double>(b.YY - a.YY));
        // Slope and correlation stay 0 unless both spreads and the cross sum are above rounding
        // level.
        if (spread && !stats::NegligibleAgainst(sxy, std::sqrt(sxx * syy))) {
            fit.Slope = sxy / sxx;
            fit.Correlation = sxy / std::sqrt(sxx * syy);
        }
        return fit;
    }

private:
    struct Sums {
        long double X = 0, Y = 0, XX = 0, YY = 0, XY = 0;
    };
    std::size_t n_;
    double meanX_ = 0.0;
    double meanY_ = 0.0;
    std::vector<Sums> sums_;
};

}  // namespace

double LocalBandwidth(double range, int n, int k) {
    return (1.0 + k / 3.0) * range / (2.1715 * std::log(static_cast<double>(n)));
}

LocalSection LocalSlopes(std::span<const double> sortedX, std::span<const double> y, double h) {
    const std::size_t n = std::min(sortedX.size(), y.size());
    LocalSection section;
    if (n == 0) return section;
    const RunningSums sums(sortedX.first(n), y.first(n));
    section.LocalMeans.resize(n);
    // Widening h by 1e-8 keeps a neighbour exactly h away inside the window despite rounding.
    const double c = h + kLocalZero;
    std::size_t inside = 0;  // the first position within c below the current one
    std::size_t last = 0;    // the last position within c above it
    for (std::size_t i = 0; i < n; ++i) {
        const double x = sortedX[i];
        // A position tied with its predecessor gets no row of its own; it copies that row's mean.
        if (i > 0 && x - sortedX[i - 1] <= kLocalZero) {
            section.LocalMeans[i] = section.LocalMeans[i - 1];
            continue;
        }
        while (sortedX[inside] < x - c) ++inside;
        last = std::max(last, i);
        while (last + 1 < n && sortedX[last + 1] <= x + c) ++last;
        LocalRow row;
        row.Position = i;
        // When no neighbour lies within c, the side still takes the adjacent position. With h = 0
        // and distinct x, position i gets the window i-1..i+1, and position 0 gets 0..1.
        row.Left = inside == i && i > 0 ? i - 1 : inside;
        row.Right = last == i && i + 1 < n ? i + 1 : last;
        const RunningSums::Fit fit = sums.Window(row.Left, row.Right);
        row.Slope = fit.Slope;
        row.Correlation = fit.Correlation;
        row.Mean = fit.Mean;
        section.LocalMeans[i] = fit.Mean;
        // The first row's mean starts both bounds, whatever its magnitude.
        const bool first = section.Rows.empty();
        section.SmallestMean = first ? fit.Mean : std::min(section.SmallestMean, fit.Mean);
        section.LargestMean = first ? fit.Mean : std::max(section.LargestMean, fit.Mean);
        section.Rows.push_back(row);
    }
    return section;
}

SmoothedFit SmoothedRegression(std::span<const double> y, std::span<const double> localMeans, double varianceY) {
    SmoothedFit fit;
    const std::size_t n = std::min(y.size(), localMeans.size());
    // Fewer than 3 pairs or no variance leave the defaults: R2 0, F 0, P 1.
    if (n < 3 || varianceY <= 0.0) return fit;
    double q = 0.0;
    for (std::size_t k = 0; k < n; ++k) q += (y[k] - localMeans[k]) * (y[k] - localMeans[k]);
    // The residual variance about the local means is compared with var_y. For example, n = 11, q =
    // 20 and var_y = 4 give R2 = 1 - 20/4/10 = 0.5 and F = 0.5·9/0.5 = 9.
    fit.R2 = 1.0 - q / varianceY / static_cast<double>(n - 1);
    const double df = static_cast<double>(n - 2);
    if (fit.R2 < kLocalZero) {
        fit.R2 = 0.0;
    } else if (fit.R2 > 0.99999999) {
        fit.R2 = 1.0;
        // A near-perfect fit would divide by 1 - R2 ≈ 0, so F is set to 9 instead.
        fit.F = 9.0;
    } else {
        fit.F = fit.R2 * df / (1.0 - fit.R2);
    }
    // P comes from the F distribution on 1 and n-2 df. An R2 of 0 leaves F at 0.
    fit.P = stats::FProb(fit.F, 1.0, df);
    return fit;
}

}  // namespace tesmora::relations
