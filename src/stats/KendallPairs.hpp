#pragma once
// Kendall's S of every pair of a set of columns of equal length in O(N log N) a pair: each column
// is ranked once (equal values share a rank), and a pair's S comes from the inversions of the
// second column's ranks in the first column's order. A pair tied in either column counts 0.

#include <cstdint>
#include <span>
#include <vector>

namespace tesmora::stats {

class KendallColumns {
public:
    // The columns must have equal lengths.
    explicit KendallColumns(std::span<const std::vector<double>> columns);

    // S of columns a and b: concordant minus discordant pairs.
    long long S(std::size_t a, std::size_t b);
    // tau-a: S / (N(N - 1)/2); 0 for fewer than two cases.
    double TauA(std::size_t a, std::size_t b);

private:
    struct Ranked {
        std::vector<std::uint32_t> Rank;   // of each case, equal values equal
        std::vector<std::uint32_t> Order;  // the cases by rank, equal values in case order
        // The runs of equal values of Order that are longer than one: [first, end) pairs.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> TiedRuns;
        long long TiedPairs = 0;
    };

    std::size_t n_ = 0;
    std::vector<Ranked> columns_;
    std::vector<std::uint32_t> ys_, tree_;  // a pair's scratch
};

// The inversions of `values`, each below `bound`: pairs i < j with values[i] > values[j] (equal
// values are none). `tree` is scratch of any size.
long long CountInversions(std::span<const std::uint32_t> values, std::uint32_t bound, std::vector<std::uint32_t>& tree);

}  // namespace tesmora::stats
