#include "comparisons/StochasticAnova.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "stats/Negligible.hpp"
#include "stats/Placement.hpp"

namespace tesmora::comparisons {

namespace {

// Below these a quadratic form or a trace counts as zero.
constexpr double kVanishing = 1e-6;
// F when the effects differ but their estimated variance vanishes.
constexpr double kVanishingTraceF = 99.0;

struct Layout {
    int a = 0;
    int b = 0;
    std::size_t K = 0;
    double N = 0;
    std::vector<std::size_t> start;  // of each cell's values, and the total after the last cell
    std::span<const double> values;

    std::span<const double> Cell(std::size_t k) const { return values.subspan(start[k], start[k + 1] - start[k]); }
    double Size(std::size_t k) const { return static_cast<double>(start[k + 1] - start[k]); }
};

// Row t holds the placements of value t in every cell. A value tied with the value last evaluated
// in its cell takes that value's row; values are ties when they differ by rounding noise beside
// the largest of them, whatever their unit.
std::vector<double> PlacementRows(const Layout& layout) {
    const std::size_t K = layout.K;
    std::vector<double> rows(layout.values.size() * K);
    double largest = 0.0;
    for (const double x : layout.values) largest = std::max(largest, std::fabs(x));
    const double tieTolerance = stats::NoiseRatio * largest;
    for (std::size_t k = 0; k < K; ++k) {
        std::size_t evaluated = layout.start[k];
        for (std::size_t t = layout.start[k]; t < layout.start[k + 1]; ++t) {
            const double x = layout.values[t];
            double* row = &rows[t * K];
            if (t > layout.start[k] && std::fabs(x - layout.values[evaluated]) <= tieTolerance) {
                const double* tied = &rows[evaluated * K];
                for (std::size_t m = 0; m < K; ++m) row[m] = tied[m];
                continue;
            }
            for (std::size_t m = 0; m < K; ++m) row[m] = stats::Placement(layout.Cell(m), x, tieTolerance);
            evaluated = t;
        }
    }
    return rows;
}

// sums (upper triangle) += the outer products of the K-vectors of `rows` with themselves.
void AddOuterProducts(const double* rows, std::size_t n, std::size_t K, std::vector<double>& sums) {
    std::size_t t = 0;
    for (; t + 4 <= n; t += 4) {
        const double* r0 = rows + t * K;
        const double* r1 = r0 + K;
        const double* r2 = r1 + K;
        const double* r3 = r2 + K;
        for (std::size_t m = 0; m < K; ++m) {
            const double a0 = r0[m], a1 = r1[m], a2 = r2[m], a3 = r3[m];
            double* s = &sums[m * K];
            for (std::size_t l = m; l < K; ++l) s[l] += a0 * r0[l] + a1 * r1[l] + a2 * r2[l] + a3 * r3[l];
        }
    }
    for (; t < n; ++t) {
        const double* r = rows + t * K;
        for (std::size_t m = 0; m < K; ++m) {
            double* s = &sums[m * K];
            for (std::size_t l = m; l < K; ++l) s[l] += r[m] * r[l];
        }
    }
}

// What the covariance matrix of the effects needs of the placements, each K x K by [k * K + m]:
// with C_k(m, l) the covariance, over the values of cell k, of their placements in cells m and l,
// divided by N²:
struct PlacementCovariances {
    std::vector<double> own;      // C_k(m, m): tau²(k, m)
    std::vector<double> withOwn;  // C_k(m, k)
    std::vector<double> rowSum;   // the sum of C_k(m, l) over every cell l
    std::vector<double> weighted;  // [k * K + m]: the sum over every cell l of n_l C_l(k, m)
    std::vector<double> ownCellVariance;  // sigma²_k: the variance of the placements among the other cells, / N²
};

// Also the relative effects. The placement rows are centred in place.
PlacementCovariances CovariancesOfPlacements(const Layout& layout, std::vector<double>& rows,
                                             std::vector<double>& effects) {
    const std::size_t K = layout.K;
    const double N = layout.N;
    PlacementCovariances c;
    c.own.assign(K * K, 0.0);
    c.withOwn.assign(K * K, 0.0);
    c.rowSum.assign(K * K, 0.0);
    c.weighted.assign(K * K, 0.0);
    c.ownCellVariance.assign(K, 0.0);
    effects.assign(K, 0.0);
    std::vector<double> mean(K), sums(K * K);
    for (std::size_t k = 0; k < K; ++k) {
        const std::size_t n = layout.start[k + 1] - layout.start[k];
        const double size = layout.Size(k);
        double* cellRows = &rows[layout.start[k] * K];
        std::fill(mean.begin(), mean.end(), 0.0);
        for (std::size_t t = 0; t < n; ++t)
            for (std::size_t m = 0; m < K; ++m) mean[m] += cellRows[t * K + m];
        double othersMean = 0;
        for (std::size_t m = 0; m < K; ++m) {
            mean[m] /= size;
            if (m != k) othersMean += mean[m];
        }
        effects[k] = (size / 2 + othersMean) / N;
        double othersSquares = 0;
        for (std::size_t t = 0; t < n; ++t) {
            double others = 0;
            for (std::size_t m = 0; m < K; ++m) {
                const double z = cellRows[t * K + m] - mean[m];
                cellRows[t * K + m] = z;
                if (m != k) others += z;
            }
            othersSquares += others * others;
        }
        const double scale = 1.0 / ((size - 1) * N * N);
        c.ownCellVariance[k] = othersSquares * scale;
        std::fill(sums.begin(), sums.end(), 0.0);
        AddOuterProducts(cellRows, n, K, sums);
        for (std::size_t m = 0; m < K; ++m) {
            for (std::size_t l = m; l < K; ++l) {
                const double v = sums[m * K + l] * scale;
                sums[m * K + l] = v;
                sums[l * K + m] = v;
            }
        }
        for (std::size_t m = 0; m < K; ++m) {
            c.own[k * K + m] = sums[m * K + m];
            c.withOwn[k * K + m] = sums[m * K + k];
            double rowSum = 0;
            for (std::size_t l = 0; l < K; ++l) {
                rowSum += sums[m * K + l];
                c.weighted[m * K + l] += size * sums[m * K + l];
            }
            c.rowSum[k * K + m] = rowSum;
        }
    }
    return c;
}

// V, K x K. With the sums over a third cell l folded into the row sums and the weighted sums:
// V(k, k) = N / n_k (sigma²_k + 1 / n_k sum over m != k of n_m tau²(m, k)), and for m != k
// V(k, m) = -N (s + n_k tau²(k, m) + n_m tau²(m, k)) / (n_k n_m), where s is the sum over l
// other than k and m of n_k C_k(m, l) + n_m C_m(k, l) - n_l C_l(k, m).
std::vector<double> EffectCovariance(const Layout& layout, const PlacementCovariances& c) {
    const std::size_t K = layout.K;
    const double N = layout.N;
    const auto at = [K](std::size_t k, std::size_t m) { return k * K + m; };
    // The sum over l other than k and m of C_k(m, l).
    const auto thirdCells = [&](std::size_t k, std::size_t m) {
        return c.rowSum[at(k, m)] - c.withOwn[at(k, m)] - c.own[at(k, m)];
    };
    std::vector<double> V(K * K);
    for (std::size_t k = 0; k < K; ++k) {
        const double nk = layout.Size(k);
        double others = 0;
        for (std::size_t m = 0; m < K; ++m)
            if (m != k) others += layout.Size(m) * c.own[at(m, k)];
        V[at(k, k)] = N / nk * (c.ownCellVariance[k] + others / nk);
        for (std::size_t m = 0; m < k; ++m) {
            const double nm = layout.Size(m);
            const double weightedThird = c.weighted[at(k, m)] - nk * c.withOwn[at(k, m)] - nm * c.withOwn[at(m, k)];
            const double s = nk * thirdCells(k, m) + nm * thirdCells(m, k) - weightedThird;
            const double v = -N * (s + nk * c.own[at(k, m)] + nm * c.own[at(m, k)]) / nk / nm;
            V[at(k, m)] = v;
            V[at(m, k)] = v;
        }
    }
    return V;
}

// out = T x for the contrast matrix T of the effect: x's row means less its grand mean (factor A),
// its column means less the grand mean (factor B), or x less both plus the grand mean (interaction).
void ApplyContrast(RankEffect effect, int a, int b, const double* x, double* out) {
    std::vector<double> rowMean(static_cast<std::size_t>(a), 0.0), columnMean(static_cast<std::size_t>(b), 0.0);
    double grand = 0;
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            const double v = x[i * b + j];
            rowMean[static_cast<std::size_t>(i)] += v / b;
            columnMean[static_cast<std::size_t>(j)] += v / a;
            grand += v;
        }
    }
    grand /= a * b;
    for (int i = 0; i < a; ++i) {
        for (int j = 0; j < b; ++j) {
            const double row = rowMean[static_cast<std::size_t>(i)];
            const double column = columnMean[static_cast<std::size_t>(j)];
            const auto k = static_cast<std::size_t>(i * b + j);
            switch (effect) {
                case FactorAEffect:
                    out[k] = row - grand;
                    break;
                case FactorBEffect:
                    out[k] = column - grand;
                    break;
                case InteractionEffect:
                    out[k] = x[k] - row - column + grand;
                    break;
            }
        }
    }
}

}  // namespace

StochasticAnovaResult ComputeStochasticAnova(std::span<const double> values, std::span<const int> sizes, int a, int b) {
    Layout layout{a, b, static_cast<std::size_t>(a * b), static_cast<double>(values.size()), {0}, values};
    for (std::size_t k = 0; k < layout.K; ++k) layout.start.push_back(layout.start.back() + static_cast<std::size_t>(sizes[k]));

    StochasticAnovaResult result;
    std::vector<double> rows = PlacementRows(layout);
    const PlacementCovariances covariances = CovariancesOfPlacements(layout, rows, result.RelEffect);
    rows = {};
    const std::vector<double> V = EffectCovariance(layout, covariances);

    const std::size_t K = layout.K;
    // The transpose of T V, row by row: V is symmetric, so T times its row m is column m of T V.
    // Both traces read the same from the transpose.
    std::vector<double> TVt(K * K), Tp(K);
    for (const RankEffect effect : {FactorAEffect, FactorBEffect, InteractionEffect}) {
        for (std::size_t m = 0; m < K; ++m) ApplyContrast(effect, a, b, &V[m * K], &TVt[m * K]);
        ApplyContrast(effect, a, b, result.RelEffect.data(), Tp.data());
        double quadraticForm = 0, trace = 0, traceOfSquare = 0;
        for (std::size_t k = 0; k < K; ++k) {
            quadraticForm += result.RelEffect[k] * Tp[k];
            trace += TVt[k * K + k];
            for (std::size_t m = 0; m < K; ++m) traceOfSquare += TVt[k * K + m] * TVt[m * K + k];
        }
        quadraticForm *= layout.N;
        double& F = result.F[effect];
        double& df1 = result.Df1[effect];
        df1 = static_cast<double>(K) - 1;
        if (quadraticForm < kVanishing) {
            F = 0;
        } else if (trace < kVanishing) {
            F = kVanishingTraceF;
        } else {
            F = quadraticForm / trace;
            df1 = std::max(1.0, trace * trace / traceOfSquare);
        }
    }
    return result;
}

}  // namespace tesmora::comparisons
