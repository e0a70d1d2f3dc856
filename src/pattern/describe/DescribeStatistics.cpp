#include "pattern/describe/DescribeStatistics.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "io/OrderedBlocks.hpp"
#include "stats/Negligible.hpp"

namespace tesmora::pattern {

namespace {

constexpr double kZero = 1e-8;

// A sum of squares about `mean` of n cases as the report's spread; 0 without spread beside the mean.
double Spread(double squares, int n, double mean) {
    if (n < 2) return squares;
    return stats::WithoutSpread(squares, mean, n) ? 0.0 : std::sqrt(squares / (n - 1));
}

// The pairs' sums take the variables in twos, side by side in the lanes of one register.
constexpr std::size_t kLanes = 2;
// Cases per block: the values of a block stay in the cache while the rows of an item use them.
constexpr std::size_t kCaseBlock = 64;
// Rows v of the pairs (v, w) that one worker sums at a time.
constexpr std::size_t kPairRowsPerItem = 8;

std::size_t WholeLanes(std::size_t count) { return (count + kLanes - 1) / kLanes * kLanes; }

// The mean of each variable's valid values, 0 without any, each summed case after case; 0 for
// the places after the last variable up to a whole number of lanes.
std::vector<double> ValidMeans(const DescribeData& data) {
    const auto V = static_cast<std::size_t>(data.Variables);
    std::vector<double> means(WholeLanes(V), 0.0);  // the sums first
    std::vector<int> n(V, 0);
    for (int i = 0; i < data.Cases; ++i) {
        for (std::size_t v = 0; v < V; ++v) {
            const double x = data.At(static_cast<int>(v), i);
            if (std::isnan(x)) continue;
            means[v] += x;
            ++n[v];
        }
    }
    for (std::size_t v = 0; v < V; ++v) means[v] = n[v] > 0 ? means[v] / n[v] : 0.0;
    return means;
}

// The sums of the pairs (v, w) over the cases where both are valid, by kind, each a matrix of
// rows v and columns w up to a whole number of lanes.
struct PairSums {
    enum Kind : std::size_t { N, Sx, Sy, Sxx, Syy, Sxy, Kinds };
    std::size_t Variables = 0, Stride = 0;
    std::vector<double> Sums;

    double* At(Kind kind, std::size_t v, std::size_t w) { return Sums.data() + (kind * Variables + v) * Stride + w; }
    double At(Kind kind, std::size_t v, std::size_t w) const { return Sums[(kind * Variables + v) * Stride + w]; }
};

// Two doubles side by side, added and multiplied lane by lane, and a mask of their bits.
using LanePair = double __attribute__((vector_size(16)));
using LaneMask = decltype(LanePair{} == LanePair{});

LanePair LanesAt(const double* at) {
    LanePair lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

LanePair Masked(LanePair lanes, LaneMask mask) {
    return std::bit_cast<LanePair>(std::bit_cast<LaneMask>(lanes) & mask);
}

// Adds the cases whose values start at `starts` (in their order; each with v valid) to the sums
// of the pairs (v, w) and (v, w + 1), or of (v, w) alone with OneOnly.
// A case missing v would add nothing but zeros, and each term is the one a sum of each pair over
// every case would add: with a and b the values of v and w less their means, N, Sx, Sy, Sxx, Syy
// and Sxy take 1, a, b, a * a, b * b and a * b where w is valid, 0 where not.
template <bool OneOnly>
void AddPairLanes(const double* values, const std::vector<double>& means, std::size_t v, std::size_t w,
                  const std::vector<std::size_t>& starts, PairSums& sums) {
    LanePair n = LanesAt(sums.At(PairSums::N, v, w)), sx = LanesAt(sums.At(PairSums::Sx, v, w));
    LanePair sy = LanesAt(sums.At(PairSums::Sy, v, w)), sxx = LanesAt(sums.At(PairSums::Sxx, v, w));
    LanePair syy = LanesAt(sums.At(PairSums::Syy, v, w)), sxy = LanesAt(sums.At(PairSums::Sxy, v, w));
    const double meanV = means[v];
    const LanePair meanW = LanesAt(means.data() + w), one = {1.0, 1.0};
    for (const std::size_t start : starts) {
        const double x = values[start + v] - meanV;
        const LanePair a = {x, x};
        const LanePair squared = a * a;
        const double* y = values + start + w;
        const LanePair raw = OneOnly ? LanePair{y[0], std::numeric_limits<double>::quiet_NaN()} : LanesAt(y);
        const LaneMask valid = raw == raw;  // false for NaN
        const LanePair b = Masked(raw - meanW, valid);
        n += Masked(one, valid);
        sx += Masked(a, valid);
        sy += b;
        sxx += Masked(squared, valid);
        syy += b * b;
        sxy += a * b;
    }
    std::memcpy(sums.At(PairSums::N, v, w), &n, sizeof n);
    std::memcpy(sums.At(PairSums::Sx, v, w), &sx, sizeof sx);
    std::memcpy(sums.At(PairSums::Sy, v, w), &sy, sizeof sy);
    std::memcpy(sums.At(PairSums::Sxx, v, w), &sxx, sizeof sxx);
    std::memcpy(sums.At(PairSums::Syy, v, w), &syy, sizeof syy);
    std::memcpy(sums.At(PairSums::Sxy, v, w), &sxy, sizeof sxy);
}

// The last variable w paired with v: every one with the correlations, else v itself.
std::size_t LastPartner(std::size_t v, std::size_t variables, bool correlations) {
    return correlations ? variables - 1 : v;
}

// The sums of the pairs (v, w), w = v .. LastPartner(v), with the rows v split among the worker
// threads: each goes through the cases block by block for its rows, so that every pair's sums
// are added case after case in the cases' order whatever the number of threads.
PairSums SumPairs(const DescribeData& data, const std::vector<double>& means, bool correlations) {
    const auto V = static_cast<std::size_t>(data.Variables), cases = static_cast<std::size_t>(data.Cases);
    PairSums sums{V, WholeLanes(V), {}};
    sums.Sums.assign(PairSums::Kinds * V * sums.Stride, 0.0);
    const std::size_t items = (V + kPairRowsPerItem - 1) / kPairRowsPerItem;
    // Each worker's list of cases, made here: a worker thread's heap would keep it.
    std::vector<std::vector<std::size_t>> rooms(std::min(io::WorkerCount(), std::max<std::size_t>(items, 1)));
    for (std::vector<std::size_t>& room : rooms) room.reserve(kCaseBlock);
    const double* values = data.Values.data();
    io::RunInOrder(
        items,
        [&](std::size_t item, std::size_t worker) {
            std::vector<std::size_t>& starts = rooms[worker];
            const std::size_t firstRow = item * kPairRowsPerItem, endRow = std::min(firstRow + kPairRowsPerItem, V);
            for (std::size_t first = 0; first < cases; first += kCaseBlock) {
                const std::size_t end = std::min(first + kCaseBlock, cases);
                for (std::size_t v = firstRow; v < endRow; ++v) {
                    starts.clear();
                    for (std::size_t i = first; i < end; ++i)
                        if (!std::isnan(values[i * V + v])) starts.push_back(i * V);
                    const std::size_t last = LastPartner(v, V, correlations);
                    std::size_t w = v / kLanes * kLanes;
                    for (; w + 1 <= last; w += kLanes) AddPairLanes<false>(values, means, v, w, starts, sums);
                    if (w == last) AddPairLanes<true>(values, means, v, w, starts, sums);
                }
            }
        },
        [](std::size_t) {}, items);
    return sums;
}

void PairStatistics(const DescribeData& data, bool correlations, DescribeResults& results) {
    const auto V = static_cast<std::size_t>(data.Variables);
    const std::vector<double> means = ValidMeans(data);
    const PairSums sums = SumPairs(data, means, correlations);
    for (std::size_t v = 0; v < V; ++v) {
        for (std::size_t w = v; w <= LastPartner(v, V, correlations); ++w) {
            const auto sum = [&](PairSums::Kind kind) { return sums.At(kind, v, w); };
            const double sx = sum(PairSums::Sx), sy = sum(PairSums::Sy);
            const int n = static_cast<int>(std::lround(sum(PairSums::N)));
            const double ssx = n > 0 ? std::max(0.0, sum(PairSums::Sxx) - sx * sx / n) : 0.0;
            const double ssy = n > 0 ? std::max(0.0, sum(PairSums::Syy) - sy * sy / n) : 0.0;
            const std::size_t vw = v * V + w, wv = w * V + v;
            results.PairCount[vw] = results.PairCount[wv] = n;
            results.PairMean[vw] = n > 0 ? means[v] + sx / n : 0.0;
            results.PairMean[wv] = n > 0 ? means[w] + sy / n : 0.0;
            results.PairSpread[vw] = Spread(ssx, n, results.PairMean[vw]);
            results.PairSpread[wv] = Spread(ssy, n, results.PairMean[wv]);
            if (v == w) continue;
            const double sv = results.PairSpread[vw], sw = results.PairSpread[wv];
            const double sxy = n > 0 ? sum(PairSums::Sxy) - sx * sy / n : 0.0;
            const double r = n > 1 && sv > 0.0 && sw > 0.0 ? sxy / ((n - 1) * sv * sw) : 0.0;
            results.Correlation[vw] = results.Correlation[wv] = r;
        }
    }
}

void CaseCounts(const DescribeData& data, std::span<const double> weights, DescribeResults& results) {
    const int V = data.Variables;
    std::vector<int> missing;
    // The extremes start from a variable's first value, whatever the values' size.
    std::vector<char> seen(static_cast<std::size_t>(V), 0);
    for (int i = 0; i < data.Cases; ++i) {
        missing.clear();
        double sum = 0.0;
        for (int v = 0; v < V; ++v) {
            const double x = data.At(v, i);
            if (std::isnan(x)) {
                missing.push_back(v);
                continue;
            }
            sum += weights[static_cast<std::size_t>(v)] * x;
            double& low = results.Minimum[static_cast<std::size_t>(v)];
            double& high = results.Maximum[static_cast<std::size_t>(v)];
            if (!std::exchange(seen[static_cast<std::size_t>(v)], 1)) {
                low = high = x;
            } else {
                if (x > high) high = x;
                if (x < low) low = x;
            }
        }
        ++results.MissingHistogram[missing.size()];
        if (missing.empty()) results.WeightedSum[static_cast<std::size_t>(i)] = sum;
        if (missing.size() == 1) ++results.Reduction[results.At(missing[0], missing[0])];
        if (missing.size() == 2) {
            ++results.Reduction[results.At(missing[0], missing[1])];
            ++results.Reduction[results.At(missing[1], missing[0])];
        }
    }
    for (int k = V; k >= 1; --k) {
        if (results.MissingHistogram[static_cast<std::size_t>(k)] > 0) {
            results.LargestK = k;
            break;
        }
    }
}

}  // namespace

DescribeResults DescribeGroup(const DescribeData& data, std::span<const double> weights, bool correlations) {
    const int V = data.Variables;
    const auto cells = static_cast<std::size_t>(V) * V;
    DescribeResults results;
    results.Variables = V;
    results.PairCount.assign(cells, 0);
    results.PairMean.assign(cells, 0.0);
    results.PairSpread.assign(cells, 0.0);
    results.Correlation.assign(cells, 0.0);
    for (int v = 0; v < V; ++v) results.Correlation[results.At(v, v)] = 1.0;
    results.Minimum.assign(static_cast<std::size_t>(V), DescribeMinimumStart);
    results.Maximum.assign(static_cast<std::size_t>(V), -DescribeMinimumStart);
    results.MissingHistogram.assign(static_cast<std::size_t>(V) + 1, 0);
    results.Reduction.assign(cells, 0);
    results.WeightedSum.assign(static_cast<std::size_t>(data.Cases), std::numeric_limits<double>::quiet_NaN());
    PairStatistics(data, correlations, results);
    CaseCounts(data, weights, results);
    return results;
}

double FisherZBounded(double r) {
    if (std::fabs(r) < kZero) return r;
    if (std::fabs(r) < 0.99999999) return 0.5 * std::log((1 + r) / (1 - r));
    return std::copysign(1e9, r);
}

}  // namespace tesmora::pattern
