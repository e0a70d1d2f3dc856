/*
 * Carries out the same sweep on a 0-based SquareMatrix; here SweepPivot does not check the pivot,
 * and SweptResidualSumOfSquares applies the 1e-5 guard before each call.
 */
#include "stats/SweepPivot.hpp"

#include <cmath>

namespace tesmora::stats {

void SweepPivot(SquareMatrix& c, std::size_t k) {
    const std::size_t n = c.Size();
    const long double pivot = c(k, k);
    for (std::size_t i = 0; i < n; ++i) {
        if (i == k) continue;
        // The factor is taken before row i changes. Row k is divided only after every other row
        // has used it.
        const long double factor = c(i, k) / pivot;
        for (std::size_t j = 0; j < n; ++j) {
            if (j != k) c(i, j) -= factor * c(k, j);
        }
        c(i, k) = factor;
    }
    for (std::size_t j = 0; j < n; ++j) {
        if (j != k) c(k, j) /= pivot;
    }
    c(k, k) = -1.0L / pivot;
}

long double SweptResidualSumOfSquares(SquareMatrix& c) {
    constexpr long double leastPivot = 1e-5L;
    const std::size_t n = c.Size();
    const std::size_t last = n - 1;
    const long double total = c(last, last);
    for (std::size_t p = 0; p < n; ++p) {
        for (std::size_t q = p + 1; q < n; ++q) {
            const long double product = c(p, p) * c(q, q);
            // A pair involving a variable with no variance gets correlation 0 instead of a
            // division by zero.
            c(p, q) = product <= 0.0L ? 0.0L : c(p, q) / std::sqrt(product);
            c(q, p) = c(p, q);
        }
    }
    for (std::size_t p = 0; p < n; ++p) c(p, p) = 1.0L;
    for (std::size_t k = 0; k < last; ++k) {
        // At this point c(k, k) is 1 minus the squared multiple correlation of predictor k with
        // the predictors already swept.
        if (c(k, k) > leastPivot) SweepPivot(c, k);
    }
    // The remaining 1 - R² of the last variable, times its original sum of squares, gives the
    // residual sum of squares.
    return c(last, last) * total;
}

}  // namespace tesmora::stats
