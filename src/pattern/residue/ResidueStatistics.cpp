/*
 * Computes the residue analysis's figures from per-variable running statistics and neighbour
 * counts. The working threshold and normalised weights feed the distance computations. The sorted
 * k-th neighbour distances are folded into runs for the distribution table. The neighbour counts
 * per radius become densities relative to the group's average. ZoneBounds and ZoneString turn a
 * variable's statistics into the ten-band zone text. The functions share no state, and
 * MakeDensities works only when the Neighbourhoods have exactly RadiusCount radii.
 */
#include "pattern/residue/ResidueStatistics.hpp"

#include <algorithm>
#include <cmath>

#include "stats/Negligible.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::pattern {

namespace {

constexpr double kResidueZero = 1e-8;
constexpr double kSameRun = 0.0008;
constexpr std::array<double, RadiusCount> kRadiusFactors{0.01, 0.05, 0.1,  0.15, 0.2, 0.25,
                                                         0.3,  0.35, 0.4, 0.45, 0.5, 0.6};

}  // namespace

double WorkingThreshold(DistanceType type, double threshold) {
    if (type == DistanceType::Ased) return threshold;
    return 1.0 - std::clamp(threshold, 0.0001, 0.9999);
}

double ResidueSd(const RunningStatistics& values) {
    // With fewer than two values the divisor n - 1 would be zero, so the sum of squares is
    // returned as it stands.
    if (values.N < 2) return values.SumOfSquares;
    return stats::WithoutSpread(values.SumOfSquares, values.Mean, values.N) ? 0.0
                                                                             : std::sqrt(values.SumOfSquares / (values.N - 1));
}

std::vector<double> WorkingWeights(std::span<const double> weights, std::span<const double> sds) {
    std::vector<double> working(weights.size());
    double sum = 0;
    for (std::size_t v = 0; v < weights.size(); ++v) {
        // Zero-spread variables are dropped before normalising: weights {1, 1, 2} with SDs {0.5,
        // 0, 1} become {1, 0, 2}, which sum to 3 and give {1/3, 0, 2/3}.
        working[v] = sds[v] > 0.0 ? weights[v] : 0.0;
        sum += working[v];
    }
    // An empty result tells the caller that no variable can carry a distance, and it avoids
    // dividing by a near-zero sum.
    if (sum < kResidueZero) return {};
    for (double& w : working) w /= sum;
    return working;
}

std::vector<DistanceRow> DistanceDistribution(std::vector<double> s) {
    std::sort(s.begin(), s.end());
    std::vector<DistanceRow> rows;
    const std::size_t n = s.size();
    if (n == 0) return rows;
    if (n == 1) return {{s[0], 1}};
    std::size_t a = 0;
    while (a + 1 < n) {
        std::size_t c = 1;
        while (std::fabs(s[a + c] - s[a + c - 1]) <= kSameRun && a + c + 1 < n) ++c;
        if (a + c + 1 >= n && std::fabs(s[a + c] - s[a + c - 1]) < kResidueZero) ++c;
        rows.push_back({s[a], static_cast<int>(c)});
        a += c;
    }
    // The largest distance has a row of its own unless it joined the run before it.
    if (!(std::fabs(s[n - 1] - s[n - 2]) < kResidueZero)) rows.push_back({s[n - 1], 1});
    return rows;
}

std::array<double, RadiusCount> NeighbourRadii(DistanceType type, double workingThreshold) {
    std::array<double, RadiusCount> radii = kRadiusFactors;
    if (type == DistanceType::Ased) {
        // For example, a working threshold of 1.4 doubles every factor, giving radii from 0.02 to
        // 1.2.
        for (double& r : radii) r = workingThreshold * r / 0.7;
    }
    return radii;
}

double Densities::Saved(int i, int q) const {
    const int m = ChosenRadius + q;  // 1-based radius
    // The offset q counts from the chosen radius: with ChosenRadius 10, q = 3 gives radius 13,
    // which is beyond 12, so the result is 0. SavedCount is then min(5, 3) = 3.
    if (ChosenRadius == 0 || m > RadiusCount) return 0.0;
    return At(i, m - 1);
}

int Densities::SavedCount() const {
    return ChosenRadius == 0 ? 0 : std::min(DensityVariableLimit, RadiusCount - ChosenRadius + 1);
}

Densities MakeDensities(const Neighbourhoods& neighbours) {
    Densities densities;
    const int n = neighbours.Cases;
    densities.Density.assign(static_cast<std::size_t>(n) * RadiusCount, 0.0);
    // A radius count that does not match, or fewer than two cases, leaves every density 0 and
    // ChosenRadius 0.
    if (neighbours.RadiusCount != RadiusCount || n < 2) return densities;
    for (int m = 0; m < RadiusCount; ++m) {
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += neighbours.Count(i, m);
        const double average = sum / n;
        densities.Average[static_cast<std::size_t>(m)] = average;
        // Only the first radius whose mean count exceeds 1.01 is kept; later radii never change
        // the choice.
        if (densities.ChosenRadius == 0 && average > 1.01) densities.ChosenRadius = m + 1;
        // A zero average leaves that radius's densities at 0 instead of dividing by it.
        if (average <= kResidueZero) continue;
        for (int i = 0; i < n; ++i)
            densities.Density[static_cast<std::size_t>(i) * RadiusCount + static_cast<std::size_t>(m)] =
                neighbours.Count(i, m) / average;
    }
    return densities;
}

std::array<double, 11> ZoneBounds(const RunningStatistics& values, double sd) {
    double lo = values.Min;
    double hi = values.Max;
    // The trim applies per side: with mean 10, SD 2 and minimum 0, the gap of 10 exceeds 7, so lo
    // becomes 3.
    if (values.Mean - values.Min > 3.5 * sd) lo = values.Mean - 3.5 * sd;
    if (values.Max - values.Mean > 3.5 * sd) hi = values.Mean + 3.5 * sd;
    std::array<double, 11> bounds{};
    for (int m = 0; m < 11; ++m) bounds[static_cast<std::size_t>(m)] = lo + m * (hi - lo) / 10;
    // The outer bounds are widened past the actual extremes, so trimmed tails still fall in bands
    // 1 and 10.
    bounds[0] = values.Min - 0.1;
    bounds[10] = values.Max + 0.1001;
    return bounds;
}

std::string ZoneString(const std::array<double, 11>& bounds, char decimalSep) {
    std::string text;
    for (std::size_t m = 0; m < 10; ++m) {
        text += table::FourDecimalText(bounds[m], decimalSep) + "_" +
                table::FourDecimalText(bounds[m + 1] - 0.0001, decimalSep) + "=K" + std::to_string(m + 1) + ";/";
    }
    return text;
}

}  // namespace tesmora::pattern
