#pragma once
// Kendall's pair counts of two columns of the same cases in O(N log N): each column is ranked
// once, and a pair of columns is counted from the inversions of the second column's ranks in the
// first column's order. A pair of cases tied in either column is neither concordant nor
// discordant. In the first column a tie run holds the values above its first value by rounding
// noise at most (TieTolerance of the column's largest magnitude); in the second, cases tie when
// their values are equal. The tie sums of both columns use the runs of the first rule.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tesmora::stats {

// Per column, over its runs of tied values (t values each): the sums of t(t - 1), t(t - 1)(t - 2)
// and t(t - 1)(2t + 5). They stay exact in 64 bits for runs of up to a million values.
struct TieSums {
    long long T1 = 0;
    long long T2 = 0;
    long long T3 = 0;
};

// The pairs of cases of (x_k, y_k), each unordered pair once, and the tie sums of both columns.
struct KendallPairs {
    long long Concordant = 0;
    long long Discordant = 0;
    TieSums X;
    TieSums Y;
};

// A column ranked once for all the pairs it takes part in.
class RankedColumn {
public:
    explicit RankedColumn(std::span<const double> values);
    std::size_t Size() const { return rank_.size(); }

private:
    friend class KendallCounter;
    std::vector<std::uint32_t> rank_;   // of each case, equal values equal
    std::vector<std::uint32_t> order_;  // the cases in ascending order, equal values in case order
    // The runs of order_ under the rounding-noise rule that are longer than one: [first, end) pairs.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tolerantRuns_;
    long long tolerantTiedPairs_ = 0;
    long long equalPairs_ = 0;  // pairs of cases with equal values
    TieSums ties_;
};

// Counts the pairs of two ranked columns of the same cases, keeping its work room between counts.
class KendallCounter {
public:
    KendallPairs Count(const RankedColumn& x, const RankedColumn& y);

private:
    std::vector<std::uint32_t> ys_, tree_;
};

KendallPairs CountKendallPairs(std::span<const double> x, std::span<const double> y);

// The inversions of `values`, each below `bound`: pairs i < j with values[i] > values[j] (equal
// values are none). `tree` is scratch of any size.
long long CountInversions(std::span<const std::uint32_t> values, std::uint32_t bound, std::vector<std::uint32_t>& tree);

}  // namespace tesmora::stats
