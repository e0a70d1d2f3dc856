#pragma once
// In-place ascending sorts of keys that carry companion arrays (case numbers, codes, flags) along.
// Callers pass the part to sort as a span (std::span(v).subspan(first, count)); companions must be
// at least as long as the keys, and only their first keys.size() entries move. The sort is not
// stable: equal keys end up in the order the partitioning leaves them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace tesmora::stats {

void QuickSort(std::span<double> keys);
// The same sort; the name serves callers that sort whole columns of up to a million cases.
inline void QuickSortLong(std::span<double> keys) { QuickSort(keys); }
void QuickSortWithIndex(std::span<double> keys, std::span<std::int32_t> index);
void QuickSortWithIndexAndFlags(std::span<double> keys, std::span<std::int32_t> index, std::span<std::uint8_t> flags);
void QuickSortWithIndexLong(std::span<double> keys, std::span<std::uint8_t> codes);
// Byte keys with real companions (note the order of the arguments).
void QuickSortByteKeys(std::span<double> values, std::span<std::uint8_t> keys);

namespace detail {

// Partition-exchange sort of keys[lo..hi] with the middle element as pivot; exchange(i, j) swaps
// entries i and j of the keys and of every companion. The smaller part is sorted by recursion and
// the larger one in the loop, so the depth stays logarithmic; the result is the same as sorting
// both parts recursively in turn.
template <typename Key, typename Exchange, typename Less>
void PartitionSortRange(std::span<const Key> keys, std::ptrdiff_t lo, std::ptrdiff_t hi, Exchange& exchange,
                        Less& less) {
    const auto at = [&](std::ptrdiff_t k) -> const Key& { return keys[static_cast<std::size_t>(k)]; };
    while (lo < hi) {
        std::ptrdiff_t i = lo, j = hi;
        const Key pivot = at(lo + (hi - lo) / 2);
        do {
            while (less(at(i), pivot)) ++i;
            while (less(pivot, at(j))) --j;
            if (i <= j) {
                exchange(static_cast<std::size_t>(i), static_cast<std::size_t>(j));
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            if (lo < j) PartitionSortRange(keys, lo, j, exchange, less);
            lo = i;
        } else {
            if (i < hi) PartitionSortRange(keys, i, hi, exchange, less);
            hi = j;
        }
    }
}

template <typename Key, typename Exchange, typename Less = std::less<>>
void PartitionSort(std::span<const Key> keys, Exchange exchange, Less less = {}) {
    PartitionSortRange(keys, 0, static_cast<std::ptrdiff_t>(keys.size()) - 1, exchange, less);
}

}  // namespace detail
}  // namespace tesmora::stats
