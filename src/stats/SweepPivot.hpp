#pragma once
// The sweep operator on a symmetric matrix, the step of a stepwise regression on a correlation
// matrix: after sweeping the predictors S of a target t, entry (t, t) is the part of t's
// variance that S leaves unexplained and entries (t, s) are the standardized coefficients of S.

#include <cstddef>
#include <vector>

namespace tesmora::stats {

// A square matrix of doubles kept row by row.
class SquareMatrix {
public:
    explicit SquareMatrix(std::size_t size = 0) : size_(size), cells_(size * size, 0.0) {}
    std::size_t Size() const { return size_; }
    double& operator()(std::size_t row, std::size_t col) { return cells_[row * size_ + col]; }
    double operator()(std::size_t row, std::size_t col) const { return cells_[row * size_ + col]; }

private:
    std::size_t size_;
    std::vector<double> cells_;
};

// Sweeps the matrix on pivot k: every other row i first takes C(i, j) - C(i, k) C(k, j) / C(k, k)
// for j other than k, then C(i, k) / C(k, k); row k is then divided by C(k, k) and C(k, k) becomes
// -1 / C(k, k). The caller keeps C(k, k) away from 0.
void SweepPivot(SquareMatrix& c, std::size_t k);

}  // namespace tesmora::stats
