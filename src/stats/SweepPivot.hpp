#pragma once
// The sweep operator on a symmetric matrix, the step of a regression on a matrix of centred
// cross-products or correlations: after sweeping the predictors S of a target t, entry (t, t) is
// the part of t's sum of squares (or variance) that S leaves unexplained and entries (t, s) are the
// coefficients of S.

#include <cstddef>
#include <vector>

namespace tesmora::stats {

// A square matrix of extended-precision entries kept row by row, indexed from 0.
class SquareMatrix {
public:
    explicit SquareMatrix(std::size_t size = 0) : size_(size), cells_(size * size, 0.0L) {}
    std::size_t Size() const { return size_; }
    long double& operator()(std::size_t row, std::size_t col) { return cells_[row * size_ + col]; }
    long double operator()(std::size_t row, std::size_t col) const { return cells_[row * size_ + col]; }

private:
    std::size_t size_;
    std::vector<long double> cells_;
};

// Sweeps the matrix on pivot k: every other row i first takes C(i, j) - C(i, k) C(k, j) / C(k, k)
// for j other than k, then C(i, k) / C(k, k); row k is then divided by C(k, k) and C(k, k) becomes
// -1 / C(k, k). The caller keeps C(k, k) away from 0.
void SweepPivot(SquareMatrix& c, std::size_t k);

// The residual sum of squares of the last variable regressed on the others, from their centred
// cross-products: the matrix is scaled to correlations (a pair with a diagonal that is not positive
// gets 0, whatever the variables' units), then swept on every predictor in order whose remaining diagonal is above 1e-5, so
// that predictors depending on earlier ones are left out. The matrix is used up.
long double SweptResidualSumOfSquares(SquareMatrix& c);

}  // namespace tesmora::stats
