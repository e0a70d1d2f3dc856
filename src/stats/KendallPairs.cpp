#include "stats/KendallPairs.hpp"

#include <algorithm>
#include <numeric>

namespace tesmora::stats {

namespace {

long long PairsOf(std::size_t count) {
    const auto t = static_cast<long long>(count);
    return t * (t - 1) / 2;
}

}  // namespace

long long CountInversions(std::span<const std::uint32_t> values, std::uint32_t bound, std::vector<std::uint32_t>& tree) {
    // A Fenwick tree of the counts of the values met so far: its loops do not wait on the
    // comparisons of a merge.
    tree.assign(static_cast<std::size_t>(bound) + 1, 0);
    long long inversions = 0;
    for (std::size_t k = 0; k < values.size(); ++k) {
        std::uint32_t notAbove = 0;  // earlier values up to this one
        for (std::uint32_t i = values[k] + 1; i > 0; i &= i - 1) notAbove += tree[i];
        inversions += static_cast<long long>(k - notAbove);
        for (std::uint32_t i = values[k] + 1; i <= bound; i += i & (0u - i)) ++tree[i];
    }
    return inversions;
}

KendallColumns::KendallColumns(std::span<const std::vector<double>> columns) {
    n_ = columns.empty() ? 0 : columns.front().size();
    columns_.reserve(columns.size());
    for (const std::vector<double>& x : columns) {
        Ranked ranked;
        ranked.Order.resize(n_);
        std::iota(ranked.Order.begin(), ranked.Order.end(), 0u);
        std::stable_sort(ranked.Order.begin(), ranked.Order.end(), [&](std::uint32_t a, std::uint32_t b) { return x[a] < x[b]; });
        ranked.Rank.resize(n_);
        std::uint32_t rank = 0;
        for (std::size_t start = 0; start < n_;) {
            std::size_t end = start + 1;
            while (end < n_ && x[ranked.Order[end]] == x[ranked.Order[start]]) ++end;
            for (std::size_t k = start; k < end; ++k) ranked.Rank[ranked.Order[k]] = rank;
            if (end - start > 1) {
                ranked.TiedRuns.emplace_back(static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(end));
                ranked.TiedPairs += PairsOf(end - start);
            }
            ++rank;
            start = end;
        }
        columns_.push_back(std::move(ranked));
    }
}

long long KendallColumns::S(std::size_t a, std::size_t b) {
    const Ranked& x = columns_[a];
    const Ranked& y = columns_[b];
    ys_.resize(n_);
    for (std::size_t k = 0; k < n_; ++k) ys_[k] = y.Rank[x.Order[k]];
    // Within a run tied in x the y ranks ascend, so that no pair tied in x counts as discordant;
    // pairs tied in both columns are the runs of equal y ranks there.
    long long tiedBoth = 0;
    for (const auto& [first, end] : x.TiedRuns) {
        std::sort(ys_.begin() + first, ys_.begin() + end);
        for (std::uint32_t start = first; start < end;) {
            std::uint32_t stop = start + 1;
            while (stop < end && ys_[stop] == ys_[start]) ++stop;
            tiedBoth += PairsOf(stop - start);
            start = stop;
        }
    }
    const long long discordant = CountInversions(ys_, static_cast<std::uint32_t>(n_), tree_);
    const long long concordant = PairsOf(n_) - x.TiedPairs - y.TiedPairs + tiedBoth - discordant;
    return concordant - discordant;
}

double KendallColumns::TauA(std::size_t a, std::size_t b) {
    if (n_ < 2) return 0.0;
    return static_cast<double>(S(a, b)) / static_cast<double>(PairsOf(n_));
}

}  // namespace tesmora::stats
