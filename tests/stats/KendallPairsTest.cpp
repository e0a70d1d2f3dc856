/*
 * Compares two counting routines with brute-force loops over every pair of cases. KendallCounter
 * is run on every ordered pair of five ranked columns with many kinds of ties, and its concordant
 * minus discordant count must equal the quadratic Kendall S. CountInversions is checked against a
 * direct count of strictly decreasing pairs.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "stats/KendallPairs.hpp"
#include "stats/RankCorrelation.hpp"

namespace tesmora::stats {
namespace {

// Every pair of columns with ties of every kind (few distinct values, a constant column, a column
// equal to another) against the count of every pair of cases.
TEST(KendallPairs, EveryPairOfColumnsEqualsThePairwiseCount) {
    // A fixed seed keeps the generated data, and so any failure, reproducible.
    std::mt19937 random(41);
    for (const std::size_t n : {0u, 1u, 2u, 31u, 32u, 33u, 100u, 1000u}) {
        std::uniform_int_distribution<int> few(0, 3);
        std::uniform_real_distribution<double> any(-1.0, 1.0);
        // Sizes 0, 1 and 2 cover empty and trivial inputs.
        std::vector<std::vector<double>> columns(5, std::vector<double>(n));
        for (std::size_t k = 0; k < n; ++k) {
            columns[0][k] = few(random);
            columns[1][k] = any(random);
            columns[2][k] = 7.0;
            columns[3][k] = few(random) * 0.5 + (k % 2);
        }
        // A column identical to column 1 gives pairs that are tied in neither or both columns.
        columns[4] = columns[1];
        // Each column is converted through RankedColumn's constructor before counting.
        const std::vector<RankedColumn> ranked(columns.begin(), columns.end());
        KendallCounter counter;
        for (std::size_t a = 0; a < columns.size(); ++a)
            for (std::size_t b = 0; b < columns.size(); ++b) {
                const KendallPairs pairs = counter.Count(ranked[a], ranked[b]);
                EXPECT_EQ(pairs.Concordant - pairs.Discordant, KendallSQuadratic(columns[a], columns[b]))
                    << n << ": " << a << ", " << b;
            }
    }
}

TEST(KendallPairs, InversionsAreCountedWithEqualValuesNotInverted) {
    std::mt19937 random(42);
    std::vector<std::uint32_t> tree;
    for (const std::uint32_t n : {0u, 1u, 5u, 64u, 777u}) {
        // A bound of n/3 + 1 makes values repeat often, and all values lie in [0, bound).
        const std::uint32_t bound = n / 3 + 1;
        std::uniform_int_distribution<std::uint32_t> value(0, bound - 1);
        std::vector<std::uint32_t> values(n);
        for (std::uint32_t& v : values) v = value(random);
        long long expected = 0;
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) expected += values[i] > values[j] ? 1 : 0;
        // The same tree vector is passed on every round.
        EXPECT_EQ(CountInversions(values, bound, tree), expected) << n;
    }
}

}  // namespace
}  // namespace tesmora::stats
