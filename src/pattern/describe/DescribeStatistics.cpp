#include "pattern/describe/DescribeStatistics.hpp"

#include <cmath>
#include <limits>

#include "stats/Negligible.hpp"

namespace tesmora::pattern {

namespace {

constexpr double kZero = 1e-8;

// A sum of squares about `mean` of n cases as the report's spread; 0 without spread beside the mean.
double Spread(double squares, int n, double mean) {
    if (n < 2) return squares;
    return stats::WithoutSpread(squares, mean, n) ? 0.0 : std::sqrt(squares / (n - 1));
}

// Each variable's values less the mean of its valid values, 0 where missing, and 1 where valid
// (0 where missing): the pair sums below then keep their precision in one pass without a branch.
struct CentredColumns {
    std::vector<double> Values;
    std::vector<double> Valid;
    std::vector<double> Shift;
};

CentredColumns Centred(const DescribeData& data) {
    CentredColumns columns{data.Values, std::vector<double>(data.Values.size(), 1.0),
                           std::vector<double>(static_cast<std::size_t>(data.Variables), 0.0)};
    for (int v = 0; v < data.Variables; ++v) {
        const std::size_t first = static_cast<std::size_t>(v) * data.Cases;
        double* x = columns.Values.data() + first;
        double* valid = columns.Valid.data() + first;
        double sum = 0.0;
        int n = 0;
        for (int i = 0; i < data.Cases; ++i) {
            if (std::isnan(x[i])) {
                valid[i] = 0.0;
                x[i] = 0.0;
            } else {
                sum += x[i];
                ++n;
            }
        }
        const double mean = n > 0 ? sum / n : 0.0;
        for (int i = 0; i < data.Cases; ++i) x[i] = valid[i] * (x[i] - mean);
        columns.Shift[static_cast<std::size_t>(v)] = mean;
    }
    return columns;
}

// The sums of a pair over the cases where both are valid.
struct PairSums {
    double N = 0, Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
};

PairSums SumPair(const double* x, const double* mx, const double* y, const double* my, int cases) {
    PairSums s;
    for (int i = 0; i < cases; ++i) {
        const double a = x[i], b = y[i];
        s.N += mx[i] * my[i];
        s.Sx += a * my[i];
        s.Sy += b * mx[i];
        s.Sxx += a * a * my[i];
        s.Syy += b * b * mx[i];
        s.Sxy += a * b;
    }
    return s;
}

void PairStatistics(const DescribeData& data, bool correlations, DescribeResults& results) {
    const int V = data.Variables;
    const CentredColumns columns = Centred(data);
    const auto column = [&](const std::vector<double>& of, int v) {
        return of.data() + static_cast<std::size_t>(v) * data.Cases;
    };
    for (int v = 0; v < V; ++v) {
        const int last = correlations ? V - 1 : v;
        for (int w = v; w <= last; ++w) {
            const PairSums s = SumPair(column(columns.Values, v), column(columns.Valid, v), column(columns.Values, w),
                                       column(columns.Valid, w), data.Cases);
            const int n = static_cast<int>(std::lround(s.N));
            const double ssx = n > 0 ? std::max(0.0, s.Sxx - s.Sx * s.Sx / n) : 0.0;
            const double ssy = n > 0 ? std::max(0.0, s.Syy - s.Sy * s.Sy / n) : 0.0;
            const std::size_t vw = results.At(v, w), wv = results.At(w, v);
            results.PairCount[vw] = results.PairCount[wv] = n;
            results.PairMean[vw] = n > 0 ? columns.Shift[static_cast<std::size_t>(v)] + s.Sx / n : 0.0;
            results.PairMean[wv] = n > 0 ? columns.Shift[static_cast<std::size_t>(w)] + s.Sy / n : 0.0;
            results.PairSpread[vw] = Spread(ssx, n, results.PairMean[vw]);
            results.PairSpread[wv] = Spread(ssy, n, results.PairMean[wv]);
            if (v == w) continue;
            const double sv = results.PairSpread[vw], sw = results.PairSpread[wv];
            const double sxy = n > 0 ? s.Sxy - s.Sx * s.Sy / n : 0.0;
            const double r = n > 1 && sv > 0.0 && sw > 0.0 ? sxy / ((n - 1) * sv * sw) : 0.0;
            results.Correlation[vw] = results.Correlation[wv] = r;
        }
    }
}

void CaseCounts(const DescribeData& data, std::span<const double> weights, DescribeResults& results) {
    const int V = data.Variables;
    std::vector<int> missing;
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
            if (x > high) high = x;
            if (x < low) low = x;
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
