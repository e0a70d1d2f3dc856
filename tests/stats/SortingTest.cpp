/*
 * Checks that the kernel's quick-sort routines leave keys ascending and carry every companion
 * array along with its key. A plain 1-based partition-exchange sort is the reference, so that
 * among tied keys the companions must land in exactly the same slots. Random keys drawn from a few
 * half-step values force many ties. Other tests cover empty, single-element and sub-span ranges,
 * refusal of a short companion, comparison counts through detail::PartitionSort, and a million-key
 * run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

#include "stats/Sorting.hpp"

namespace tesmora::stats {
namespace {

// The partition-exchange sort in its plain form: 1-based bounds, both parts sorted recursively in
// turn. The kernel's version must leave equal keys' companions exactly where this one does.
void ReferenceSort(std::vector<double>& a, std::vector<std::int32_t>& idx, long lo, long hi) {
    // Both indices are 1-based and shifted down by one on each read; the pivot is the value at
    // middle position (lo + hi) / 2, so for lo = 1, hi = 3 it is a[1].
    long i = lo, j = hi;
    const double x = a[static_cast<std::size_t>((lo + hi) / 2 - 1)];
    do {
        while (a[static_cast<std::size_t>(i - 1)] < x) ++i;
        while (x < a[static_cast<std::size_t>(j - 1)]) --j;
        // Swapping even when i equals j, then stepping both, makes the scans cross and the loop
        // end even when every key equals the pivot.
        if (i <= j) {
            std::swap(a[static_cast<std::size_t>(i - 1)], a[static_cast<std::size_t>(j - 1)]);
            std::swap(idx[static_cast<std::size_t>(i - 1)], idx[static_cast<std::size_t>(j - 1)]);
            ++i;
            --j;
        }
    } while (i <= j);
    // Left part before right, together with the tie handling above, fixes where equal keys'
    // companions end up.
    if (lo < j) ReferenceSort(a, idx, lo, j);
    if (i < hi) ReferenceSort(a, idx, i, hi);
}

std::vector<double> RandomKeys(std::size_t n, int distinct, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    std::vector<double> keys(n);
    // Keys are multiples of 0.5 from -3.0 upward; with distinct = 7 they span -3.0 to 0.0, so
    // hundreds of keys share seven values.
    for (double& k : keys) k = pick(rng) * 0.5 - 3.0;
    return keys;
}

std::vector<std::int32_t> Iota(std::size_t n) {
    std::vector<std::int32_t> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(Sorting, CompanionFollowsItsKey) {
    std::vector<double> a = {3, 1, 2};
    std::vector<std::int32_t> idx = {10, 20, 30};
    QuickSortWithIndex(a, idx);
    EXPECT_EQ(a, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(idx, (std::vector<std::int32_t>{20, 30, 10}));
}

TEST(Sorting, EmptySingleAndPartialRanges) {
    std::vector<double> empty;
    QuickSort(empty);
    std::vector<double> one = {4.0};
    QuickSort(one);
    EXPECT_EQ(one, std::vector<double>{4.0});
    std::vector<double> a = {9, 5, 3, 1, 0};
    // Only the span 5, 3, 1 is sorted; the 9 and 0 outside it must stay put.
    QuickSort(std::span(a).subspan(1, 3));
    EXPECT_EQ(a, (std::vector<double>{9, 1, 3, 5, 0}));
}

TEST(Sorting, TiesLeaveCompanionsWhereThePlainFormDoes) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Sizes run from 87 at seed 1 to 790 at seed 20.
        const std::size_t n = 50 + seed * 37;
        std::vector<double> keys = RandomKeys(n, 7, seed), expectedKeys = keys;
        std::vector<std::int32_t> idx = Iota(n), expectedIdx = idx;
        ReferenceSort(expectedKeys, expectedIdx, 1, static_cast<long>(n));
        QuickSortWithIndex(keys, idx);
        EXPECT_EQ(keys, expectedKeys) << "seed " << seed;
        // Index order is compared exactly, not as a multiset, because among ties it depends on
        // each swap the sort makes.
        EXPECT_EQ(idx, expectedIdx) << "seed " << seed;
    }
}

TEST(Sorting, EveryVariantMovesAllItsCompanions) {
    const std::size_t n = 3000;
    const std::vector<double> original = RandomKeys(n, 40, 7);
    // 37 is odd, so i*37 mod 256 takes every byte value once in each run of 256 consecutive i;
    // 3000 cases cover all of them.
    const auto byteOf = [](std::size_t i) { return static_cast<std::uint8_t>((i * 37) % 256); };
    const auto realOf = [](std::size_t i) { return static_cast<double>(i) / 4.0; };

    std::vector<double> keys = original;
    std::vector<std::int32_t> idx = Iota(n);
    std::vector<std::uint8_t> flags(n);
    for (std::size_t i = 0; i < n; ++i) flags[i] = byteOf(i);
    QuickSortWithIndexAndFlags(keys, idx, flags);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (std::size_t k = 0; k < n; ++k) {
        // idx began as 0..n-1, so idx[k] names the original slot whose key and flag belong at k.
        const auto from = static_cast<std::size_t>(idx[k]);
        ASSERT_EQ(keys[k], original[from]);
        ASSERT_EQ(flags[k], byteOf(from));
    }

    // Companions without an index: the (key, companion) pairs must survive as a multiset.
    keys = original;
    std::vector<std::uint8_t> codes(n);
    std::vector<std::tuple<double, int>> before, after;
    for (std::size_t i = 0; i < n; ++i) {
        codes[i] = byteOf(i);
        before.emplace_back(keys[i], codes[i]);
    }
    QuickSortWithIndexLong(keys, codes);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    for (std::size_t i = 0; i < n; ++i) after.emplace_back(keys[i], codes[i]);
    // With no index to follow, sorting both pair lists compares them as multisets.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    // Byte keys compare as unsigned numbers and carry reals.
    std::vector<std::uint8_t> byteKeys(n);
    std::vector<double> values(n);
    std::vector<std::tuple<int, double>> pairsBefore, pairsAfter;
    for (std::size_t i = 0; i < n; ++i) {
        byteKeys[i] = byteOf(i);
        values[i] = realOf(i);
        pairsBefore.emplace_back(byteKeys[i], values[i]);
    }
    QuickSortByteKeys(values, byteKeys);
    EXPECT_TRUE(std::is_sorted(byteKeys.begin(), byteKeys.end()));
    // Every byte value occurs among the 3000 cases, so the largest key after sorting is 255.
    EXPECT_EQ(byteKeys.back(), 255);
    for (std::size_t i = 0; i < n; ++i) pairsAfter.emplace_back(byteKeys[i], values[i]);
    std::sort(pairsBefore.begin(), pairsBefore.end());
    std::sort(pairsAfter.begin(), pairsAfter.end());
    EXPECT_EQ(pairsAfter, pairsBefore);
}

TEST(Sorting, ShortCompanionIsRefused) {
    std::vector<double> keys = {3, 2, 1};
    std::vector<std::int32_t> idx = {0, 1};
    EXPECT_THROW(QuickSortWithIndex(keys, idx), std::invalid_argument);
    // The length mismatch is refused before any key moves.
    EXPECT_EQ(keys, (std::vector<double>{3, 2, 1}));
}

TEST(Sorting, OrderedReversedAndTiedInputsTakeNLogNComparisons) {
    const std::size_t n = 100000;
    std::vector<double> ascending(n), descending(n), equal(n, 2.5), twoValues(n);
    for (std::size_t i = 0; i < n; ++i) {
        ascending[i] = static_cast<double>(i);
        descending[i] = static_cast<double>(n - i);
        twoValues[i] = static_cast<double>(i % 2);
    }
    // For n = 100000, log2 n is about 16.6, giving a bound near 4.98 million comparisons.
    const double bound = 3.0 * static_cast<double>(n) * std::log2(static_cast<double>(n));
    for (const std::vector<double>* input : {&ascending, &descending, &equal, &twoValues}) {
        std::vector<double> keys = *input;
        std::vector<std::int32_t> idx = Iota(n);
        long comparisons = 0;
        // Calling the partition routine directly lets the comparator count each comparison while
        // the swap callback moves keys and indices together.
        detail::PartitionSort(
            std::span<const double>(keys),
            [&](std::size_t i, std::size_t j) {
                std::swap(keys[i], keys[j]);
                std::swap(idx[i], idx[j]);
            },
            [&](double a, double b) {
                ++comparisons;
                return a < b;
            });
        EXPECT_LT(static_cast<double>(comparisons), bound);
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        for (std::size_t k = 0; k < n; ++k) ASSERT_EQ(keys[k], (*input)[static_cast<std::size_t>(idx[k])]);
    }
}

TEST(Sorting, AMillionCasesSort) {
    std::vector<double> keys = RandomKeys(1000000, 1000, 3);
    std::vector<std::uint8_t> codes(keys.size(), 1);
    QuickSortWithIndexLong(keys, codes);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

}  // namespace
}  // namespace tesmora::stats
