#include "stats/SweepPivot.hpp"

namespace tesmora::stats {

void SweepPivot(SquareMatrix& c, std::size_t k) {
    const std::size_t n = c.Size();
    const double pivot = c(k, k);
    for (std::size_t i = 0; i < n; ++i) {
        if (i == k) continue;
        const double factor = c(i, k) / pivot;
        for (std::size_t j = 0; j < n; ++j) {
            if (j != k) c(i, j) -= factor * c(k, j);
        }
        c(i, k) = factor;
    }
    for (std::size_t j = 0; j < n; ++j) {
        if (j != k) c(k, j) /= pivot;
    }
    c(k, k) = -1.0 / pivot;
}

}  // namespace tesmora::stats
