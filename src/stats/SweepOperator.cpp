/*
 * Sweeps a 1-based extended-precision cross-product matrix one pivot at a time.
 * SweptResidualSumOfSquares scales the matrix to correlations, sweeps the predictors and
 * multiplies the dependent variable's remaining diagonal by its original sum of squares. A pivot
 * below kLeastPivot is skipped inside SweepPivot itself, which leaves the matrix unchanged.
 */
#include "stats/SweepOperator.hpp"

#include <cmath>

namespace tesmora::stats {

namespace {

constexpr long double kLeastPivot = 1e-5L;

}  // namespace

void SweepPivot(CrossProducts& c, int k) {
    const long double pivot = c(k, k);
    if (pivot < kLeastPivot) return;
    const int d = c.Dimension();
    for (int i = 1; i <= d; ++i) {
        if (i == k) continue;
        for (int j = 1; j <= d; ++j) {
            // Row k and column k are still undivided here; the divisions come after this loop so
            // that the update uses their original values.
            if (j != k) c(i, j) -= c(i, k) * c(k, j) / pivot;
        }
    }
    for (int i = 1; i <= d; ++i) {
        if (i != k) c(i, k) /= pivot;
    }
    for (int j = 1; j <= d; ++j) {
        if (j != k) c(k, j) /= pivot;
    }
    c(k, k) = -1.0L / pivot;
}

long double SweptResidualSumOfSquares(CrossProducts& c) {
    const int d = c.Dimension();
    const long double total = c(d, d);
    for (int p = 1; p <= d; ++p) {
        for (int q = p + 1; q <= d; ++q) {
            const long double product = c(p, p) * c(q, q);
            c(p, q) = product < 1e-8L ? 0.0L : c(p, q) / std::sqrt(product);
            c(q, p) = c(p, q);
        }
    }
    for (int p = 1; p <= d; ++p) c(p, p) = 1.0L;
    for (int k = 1; k < d; ++k) {
        if (c(k, k) > kLeastPivot) SweepPivot(c, k);
    }
    // After scaling, c(d, d) is the unexplained fraction 1 - R², so a total of 50 with R² = 0.8
    // gives 0.2 · 50 = 10.
    return c(d, d) * total;
}

}  // namespace tesmora::stats
