#pragma once
// The counts, means, extremes and centred cross products of several variables over the cases
// where every one of them has a value, in one pass over blocks of cases: each block's figures
// are gathered about its own means on a worker thread, and the blocks are added one after the
// other in their order, so the figures do not depend on the number of threads.

#include <cstddef>
#include <functional>
#include <vector>

namespace tesmora::stats {

class CrossProducts {
public:
    explicit CrossProducts(std::size_t variables = 0);

    std::size_t Variables() const { return variables_; }
    std::size_t N() const { return n_; }
    double Mean(std::size_t a) const { return mean_[a]; }
    double Min(std::size_t a) const { return min_[a]; }
    double Max(std::size_t a) const { return max_[a]; }
    // The sum of the products of the deviations from the means of variables a and b.
    double Centred(std::size_t a, std::size_t b) const { return a >= b ? cross_[a * variables_ + b] : cross_[b * variables_ + a]; }

    // No cases.
    void Reset();
    // Adds the complete cases of a block: values[a * rows + i] is variable a of case i, each
    // variable's values are centred in place.
    void AddCases(double* values, std::size_t rows);
    // Adds another's figures as those of the cases after this one's.
    void Add(const CrossProducts& other);

private:
    std::size_t variables_;
    std::size_t n_ = 0;
    std::vector<double> mean_, min_, max_;
    std::vector<double> cross_;  // variables x variables, the lower triangle and the diagonal used
};

// Reads the values of a variable for cases first .. first + count - 1 (0-based) into values,
// NaN where a case has none; called on worker threads.
using CaseBlockReader = std::function<void(std::size_t variable, std::size_t first, std::size_t count, double* values)>;

// The cross products of the variables over the cases 0 .. cases - 1 that `use` marks (every
// case when it is empty) and where every variable has a value.
CrossProducts CrossProductsOfCases(std::size_t variables, std::size_t cases, const std::vector<unsigned char>& use,
                                   const CaseBlockReader& read);

}  // namespace tesmora::stats
