/*
 * Kendall pair counts: RankedColumn sorts the case indices once, gives equal values one dense rank
 * and records the equal-value pairs and the tolerance tie runs with their sums.
 * KendallCounter::Count lays the second column's ranks out in the first column's order and sorts
 * them within each run. A Fenwick tree then counts their inversions as the discordant pairs, and
 * the concordant pairs follow from the tie counts.
 */
#include "stats/KendallPairs.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "stats/Negligible.hpp"
#include "stats/MidRanks.hpp"

namespace tesmora::stats {

namespace {

// n(n - 1)/2 in 64 bits: 0 for zero or one case.
long long PairsOf(std::size_t count) {
    const auto t = static_cast<long long>(count);
    return t * (t - 1) / 2;
}

void AddTieRun(TieSums& sums, long long t) {
    sums.T1 += t * (t - 1);
    sums.T2 += t * (t - 1) * (t - 2);
    sums.T3 += t * (t - 1) * (2 * t + 5);
}

}  // namespace

long long CountInversions(std::span<const std::uint32_t> values, std::uint32_t bound, std::vector<std::uint32_t>& tree) {
    // A Fenwick tree of the counts of the values met so far: its loops do not wait on the
    // comparisons of a merge.
    tree.assign(static_cast<std::size_t>(bound) + 1, 0);
    long long inversions = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::uint32_t notAbove = 0;  // earlier values up to this one
        // Value v sits at tree index v + 1, so every value must lie below `bound`. The prefix sum
        // up to v + 1 counts the earlier values not above v, and k minus that counts those above
        // it. For {2, 0, 1} this adds 0, 1 and 1: two inversions.
        for (std::uint32_t i = values[k] + 1; i > 0; i &= i - 1) notAbove += tree[i];
        inversions += static_cast<long long>(k - notAbove);
        for (std::uint32_t i = values[k] + 1; i <= bound; i += i & (0u - i)) ++tree[i];
    }
    return inversions;
}

RankedColumn::RankedColumn(std::span<const double> values) {
    const std::size_t n = values.size();
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    rank_.resize(n);
    std::uint32_t rank = 0;
    // Dense ranks: the next distinct value takes the next rank, so ranks stay below n as
    // CountInversions needs.
    for (std::size_t start = 0; start < n;) {
        std::size_t end = start + 1;
        while (end < n && values[order_[end]] == values[order_[start]]) ++end;
        for (std::size_t k = start; k < end; ++k) rank_[order_[k]] = rank;
        equalPairs_ += PairsOf(end - start);
        ++rank;
        start = end;
    }
    // The sorted ends hold the smallest and the largest value, so one of them has the largest
    // magnitude.
    const double tolerance =
        n == 0 ? 0.0 : TieTolerance(std::max(std::fabs(values[order_.front()]), std::fabs(values[order_.back()])));
    for (std::size_t start = 0; start < n;) {
        const double first = values[order_[start]];
        std::size_t end = start + 1;
        while (end < n && values[order_[end]] <= first + tolerance) ++end;
        if (end - start > 1) {
            tolerantRuns_.emplace_back(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end));
            tolerantTiedPairs_ += PairsOf(end - start);
            AddTieRun(ties_, static_cast<long long>(end - start));
        }
        start = end;
    }
}

KendallPairs KendallCounter::Count(const RankedColumn& x, const RankedColumn& y) {
    const std::size_t n = std::min(x.Size(), y.Size());
    ys_.resize(n);
    for (std::size_t k = 0; k < n; ++k) ys_[k] = y.rank_[x.order_[k]];
    // Within a run tied in x the y ranks ascend, so that no pair tied in x counts as discordant;
    // pairs tied in both columns are the runs of equal y ranks there.
    long long tiedBoth = 0;
    for (const auto& [first, end] : x.tolerantRuns_) {
        std::sort(ys_.begin() + first, ys_.begin() + end);
        for (std::uint32_t start = first; start < end;) {
            std::uint32_t stop = start + 1;
            while (stop < end && ys_[stop] == ys_[start]) ++stop;
            tiedBoth += PairsOf(stop - start);
            start = stop;
        }
    }
    KendallPairs pairs;
    pairs.Discordant = CountInversions(ys_, static_cast<std::uint32_t>(n), tree_);
    // Of all pairs, those tied in x (tolerance runs) and in y (equal ranks) are dropped and those
    // tied in both added back once; what remains and is not inverted is concordant.
    pairs.Concordant = PairsOf(n) - x.tolerantTiedPairs_ - y.equalPairs_ + tiedBoth - pairs.Discordant;
    pairs.X = x.ties_;
    pairs.Y = y.ties_;
    return pairs;
}

KendallPairs CountKendallPairs(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    return KendallCounter().Count(RankedColumn(x.first(n)), RankedColumn(y.first(n)));
}

}  // namespace tesmora::stats
