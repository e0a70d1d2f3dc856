#include "stats/CrossProducts.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "io/OrderedBlocks.hpp"

namespace tesmora::stats {

namespace {

// Cases per block: the values of a block stay in the cache while every pair of variables uses them.
constexpr std::size_t kCaseBlock = 2048;
// The figures of the blocks done ahead of the one added next, which keep the other workers busy
// while one is slow, take no more than this.
constexpr std::size_t kPendingBytes = std::size_t{4} << 20;

// Two doubles side by side, added and multiplied lane by lane.
using DoublePair = double __attribute__((vector_size(16)));

DoublePair PairAt(const double* at) {
    DoublePair pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}

// The sums of x[k] * y[k] for the columns y, y + stride, .. (Columns of them) into sums: four
// sums side by side for each column (cases k, k + 1 in one pair and k + 2, k + 3 in the other)
// keep the multiplications independent, and x is read once for all the columns. Each column's
// sum comes out the same whatever the number of columns.
template <std::size_t Columns>
void Dots(const double* x, const double* y, std::size_t stride, std::size_t n, double* sums) {
    DoublePair low[Columns] = {}, high[Columns] = {};
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        const DoublePair xLow = PairAt(x + k), xHigh = PairAt(x + k + 2);
        for (std::size_t j = 0; j < Columns; ++j) {
            low[j] += xLow * PairAt(y + j * stride + k);
            high[j] += xHigh * PairAt(y + j * stride + k + 2);
        }
    }
    for (std::size_t j = 0; j < Columns; ++j) {
        double first = low[j][0];
        for (std::size_t rest = k; rest < n; ++rest) first += x[rest] * y[j * stride + rest];
        sums[j] = (first + low[j][1]) + (high[j][0] + high[j][1]);
    }
}

}  // namespace

CrossProducts::CrossProducts(std::size_t variables)
    : variables_(variables),
      mean_(variables, 0.0),
      min_(variables, std::numeric_limits<double>::infinity()),
      max_(variables, -std::numeric_limits<double>::infinity()),
      cross_(variables * variables, 0.0) {}

void CrossProducts::Reset() {
    n_ = 0;
    std::fill(mean_.begin(), mean_.end(), 0.0);
    std::fill(min_.begin(), min_.end(), std::numeric_limits<double>::infinity());
    std::fill(max_.begin(), max_.end(), -std::numeric_limits<double>::infinity());
    std::fill(cross_.begin(), cross_.end(), 0.0);
}

void CrossProducts::AddCases(double* values, std::size_t rows) {
    if (rows == 0) return;
    if (n_ > 0) {
        CrossProducts block(variables_);
        block.AddCases(values, rows);
        Add(block);
        return;
    }
    n_ = rows;
    for (std::size_t a = 0; a < variables_; ++a) {
        double* x = values + a * rows;
        // Kept apart from the members, which the compiler cannot tell from the values.
        double sum = 0.0, low = min_[a], high = max_[a];
        for (std::size_t k = 0; k < rows; ++k) {
            sum += x[k];
            low = std::min(low, x[k]);
            high = std::max(high, x[k]);
        }
        min_[a] = low;
        max_[a] = high;
        mean_[a] = sum / static_cast<double>(rows);
        for (std::size_t k = 0; k < rows; ++k) x[k] -= mean_[a];
    }
    for (std::size_t a = 0; a < variables_; ++a) {
        const double* x = values + a * rows;
        double* sums = cross_.data() + a * variables_;
        std::size_t b = 0;
        for (; b + 4 <= a + 1; b += 4) Dots<4>(x, values + b * rows, rows, rows, sums + b);
        for (; b <= a; ++b) Dots<1>(x, values + b * rows, rows, rows, sums + b);
    }
}

void CrossProducts::Add(const CrossProducts& other) {
    if (other.n_ == 0) return;
    if (n_ == 0) {
        *this = other;
        return;
    }
    // The pooled sums about the pooled means: each part's sums plus the products of the
    // differences of the parts' means.
    const double n = static_cast<double>(n_ + other.n_);
    const double weight = static_cast<double>(n_) * static_cast<double>(other.n_) / n;
    for (std::size_t a = 0; a < variables_; ++a) {
        const double da = other.mean_[a] - mean_[a];
        for (std::size_t b = 0; b <= a; ++b)
            cross_[a * variables_ + b] += other.cross_[a * variables_ + b] + weight * da * (other.mean_[b] - mean_[b]);
    }
    for (std::size_t a = 0; a < variables_; ++a) {
        mean_[a] += (other.mean_[a] - mean_[a]) * static_cast<double>(other.n_) / n;
        min_[a] = std::min(min_[a], other.min_[a]);
        max_[a] = std::max(max_[a], other.max_[a]);
    }
    n_ += other.n_;
}

CrossProducts CrossProductsOfCases(std::size_t variables, std::size_t cases, const std::vector<unsigned char>& use,
                                   const CaseBlockReader& read) {
    CrossProducts total(variables);
    const std::size_t blocks = (cases + kCaseBlock - 1) / kCaseBlock;
    if (blocks == 0 || variables == 0) return total;
    // Room for each worker's block of values, and for the figures of the blocks taken and not yet
    // added (RunInOrder takes at most `ahead` per worker), made here: a worker thread's heap
    // would keep what it gave out. The values' room is left untouched, so that each worker
    // brings in the pages of its own.
    const std::size_t workers = std::min(io::WorkerCount(), blocks);
    const std::size_t figureBytes = (variables + 3) * variables * sizeof(double);
    const std::size_t ahead = std::clamp<std::size_t>(kPendingBytes / (figureBytes * workers), 2, 16);
    std::vector<std::unique_ptr<double[]>> room(workers);
    for (std::unique_ptr<double[]>& values : room)
        values = std::make_unique_for_overwrite<double[]>(variables * kCaseBlock);
    std::vector<CrossProducts> pending(ahead * workers, CrossProducts(variables));
    std::vector<std::vector<unsigned char>> complete(workers, std::vector<unsigned char>(kCaseBlock));
    io::RunInOrder(
        blocks,
        [&](std::size_t block, std::size_t worker) {
            const std::size_t first = block * kCaseBlock;
            const std::size_t count = std::min(kCaseBlock, cases - first);
            double* values = room[worker].get();
            unsigned char* keep = complete[worker].data();
            for (std::size_t k = 0; k < count; ++k) keep[k] = use.empty() ? 1 : use[first + k];
            for (std::size_t a = 0; a < variables; ++a) {
                double* x = values + a * count;
                read(a, first, count, x);
                for (std::size_t k = 0; k < count; ++k) keep[k] &= std::isnan(x[k]) ? 0 : 1;
            }
            // The complete cases move to the front of each variable's values, in their order.
            const auto kept = static_cast<std::size_t>(std::count(keep, keep + count, 1));
            if (kept < count) {
                for (std::size_t a = 0; a < variables; ++a) {
                    const double* x = values + a * count;
                    double* to = values + a * kept;
                    std::size_t j = 0;
                    for (std::size_t k = 0; k < count; ++k)
                        if (keep[k]) to[j++] = x[k];
                }
            }
            CrossProducts& figures = pending[block % pending.size()];
            figures.Reset();
            figures.AddCases(values, kept);
        },
        [&](std::size_t block) { total.Add(pending[block % pending.size()]); }, ahead);
    return total;
}

}  // namespace tesmora::stats
