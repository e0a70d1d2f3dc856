/*
 * Sorts a double or byte key array and applies each swap to the same positions of any companion
 * arrays, so rows spread over several arrays stay aligned. SortWithCompanions checks the companion
 * lengths, then hands detail::PartitionSort a read-only view of the keys together with a callback
 * that swaps keys and companions by index.
 */
#include "stats/Sorting.hpp"

#include <stdexcept>
#include <utility>

namespace tesmora::stats {
namespace {

template <typename T>
void RequireCompanion(std::span<T> companion, std::size_t keyCount) {
    // A companion may be longer than the keys; its elements past the key count are never touched.
    if (companion.size() < keyCount) throw std::invalid_argument("sort: a companion array is shorter than the keys");
}

template <typename Key, typename... Companions>
void SortWithCompanions(std::span<Key> keys, std::span<Companions>... companions) {
    (RequireCompanion(companions, keys.size()), ...);
    // The view is const, but the callback swaps the keys beneath it, so PartitionSort reads the
    // order as it stands after each swap.
    detail::PartitionSort(std::span<const Key>(keys), [&](std::size_t i, std::size_t j) {
        std::swap(keys[i], keys[j]);
        (std::swap(companions[i], companions[j]), ...);
    });
}

}  // namespace

void QuickSort(std::span<double> keys) { SortWithCompanions(keys); }

void QuickSortWithIndex(std::span<double> keys, std::span<std::int32_t> index) { SortWithCompanions(keys, index); }

void QuickSortWithIndexAndFlags(std::span<double> keys, std::span<std::int32_t> index, std::span<std::uint8_t> flags) {
    SortWithCompanions(keys, index, flags);
}

void QuickSortWithIndexLong(std::span<double> keys, std::span<std::uint8_t> codes) { SortWithCompanions(keys, codes); }

// The byte codes are the keys and the values follow them. GroupByCode relies on this to lay cases
// out group by group.
void QuickSortByteKeys(std::span<double> values, std::span<std::uint8_t> keys) { SortWithCompanions(keys, values); }

}  // namespace tesmora::stats
