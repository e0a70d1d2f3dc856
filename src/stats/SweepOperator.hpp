#pragma once
// Least squares by the sweep operator on a symmetric matrix of centred cross-products: the
// predictors in positions 1..P, the dependent variable in position P + 1.

#include <vector>

namespace tesmora::stats {

// A square matrix of extended-precision entries, 1-based.
class CrossProducts {
public:
    explicit CrossProducts(int dimension)
        : dimension_(dimension),
          cells_(static_cast<std::size_t>(dimension) * static_cast<std::size_t>(dimension), 0.0L) {}

    int Dimension() const { return dimension_; }
    long double& operator()(int i, int j) { return cells_[Index(i, j)]; }
    long double operator()(int i, int j) const { return cells_[Index(i, j)]; }

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(dimension_) + static_cast<std::size_t>(j - 1);
    }

    int dimension_;
    std::vector<long double> cells_;
};

// Sweeps the matrix on pivot k; nothing happens when the pivot is below 1e-5.
void SweepPivot(CrossProducts& c, int k);

// The residual sum of squares of the last variable regressed on the others: the matrix is scaled
// to correlations (a pair whose product of diagonals is below 1e-8 gets 0), then swept on every
// predictor in order whose remaining diagonal is above 1e-5, so that predictors depending on
// earlier ones are left out. The matrix is used up.
long double SweptResidualSumOfSquares(CrossProducts& c);

}  // namespace tesmora::stats
