#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "stats/ExactRankSum.hpp"
#include "stats/MidRanks.hpp"

namespace tesmora::stats {
namespace {

// The midranks of the pooled samples x and y, and the rank sum of x.
struct Pooled {
    std::vector<double> midranks;
    double sumOfFirst = 0.0;
};
Pooled Pool(const std::vector<double>& x, const std::vector<double>& y) {
    std::vector<double> values = x;
    values.insert(values.end(), y.begin(), y.end());
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<double> ranks = sorted;
    MidRanksOfSorted(ranks);
    Pooled p;
    p.midranks = ranks;
    for (const double v : x) p.sumOfFirst += ranks[static_cast<std::size_t>(std::lower_bound(sorted.begin(), sorted.end(), v) - sorted.begin())];
    return p;
}

TEST(ExactRankSum, UntiedSamplesGiveWilcoxonsExactP) {
    struct Case {
        std::vector<double> x, y;
        double p;
    };
    const std::vector<double> y920 = [] {
        std::vector<double> y;
        for (int i = 1; i <= 20; ++i) y.push_back(i * 1.37 + 0.05);
        return y;
    }();
    const std::vector<Case> cases = {
        // wilcox.test(c(1.2, 3.4, 8.1), c(2.2, 4.5, 5.1, 6.3, 7.7, 9.9, 10.4), exact = TRUE)$p.value
        {{1.2, 3.4, 8.1}, {2.2, 4.5, 5.1, 6.3, 7.7, 9.9, 10.4}, 0.383333333333333},
        // wilcox.test(c(12, 15, 11, 19, 22), c(13, 21, 25, 27, 30), exact = TRUE)$p.value
        {{12, 15, 11, 19, 22}, {13, 21, 25, 27, 30}, 0.0952380952380952},
        // wilcox.test(c(3.1, 5.2, 7.3, 9.4, 11.5, 13.6, 15.7, 27.8, 29.9), 1:20 * 1.37 + 0.05, exact = TRUE)$p.value
        {{3.1, 5.2, 7.3, 9.4, 11.5, 13.6, 15.7, 27.8, 29.9}, y920, 0.799199800699051},
        // wilcox.test(c(1, 4, 6, 9, 10, 13, 15, 18, 19, 22, 24, 26, 27, 28, 29) + 0.5,
        //             c(2, 3, 5, 7, 8, 11, 12, 14, 16, 17, 20, 21, 23, 25, 30) + 0.25, exact = TRUE)$p.value
        {{1.5, 4.5, 6.5, 9.5, 10.5, 13.5, 15.5, 18.5, 19.5, 22.5, 24.5, 26.5, 27.5, 28.5, 29.5},
         {2.25, 3.25, 5.25, 7.25, 8.25, 11.25, 12.25, 14.25, 16.25, 17.25, 20.25, 21.25, 23.25, 25.25, 30.25},
         0.460958749211566},
    };
    for (const Case& c : cases) {
        const Pooled pooled = Pool(c.x, c.y);
        const double total = pooled.midranks.size() * (pooled.midranks.size() + 1.0) / 2.0;
        EXPECT_NEAR(ExactRankSumP(pooled.midranks, c.x.size(), pooled.sumOfFirst), c.p, 1e-12) << c.x.size();
        // The other sample's sum lies on the other side of its own centre: the same p.
        EXPECT_NEAR(ExactRankSumP(pooled.midranks, c.y.size(), total - pooled.sumOfFirst), c.p, 1e-12) << c.y.size();
    }
}

TEST(ExactRankSum, TiedSamplesCountTheirObservedTail) {
    // The reference counts the m-subsets of the midranks on the observed side of the centre:
    //   tail_p <- function(r, m, w) { s <- combn(r, m, sum); e <- m * (length(r) + 1) / 2
    //     cnt <- if (w <= e) sum(s <= w + 1e-9) else sum(s >= w - 1e-9); min(1, 2 * cnt / length(s)) }
    //   r <- rank(c(x, y)); tail_p(r, length(x), sum(r[seq_along(x)]))
    struct Case {
        std::vector<double> x, y;
        double p;
    };
    const std::vector<Case> cases = {
        {{1, 2, 2, 3, 5}, {2, 3, 3, 4, 4, 5, 6, 6, 7}, 0.0659340659340659},
        {{4, 4, 4, 5, 5, 6}, {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 1, 2}, 0.00939112487100103},
        {{1, 1, 1, 1, 2, 2, 3, 3}, {1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 2, 2, 1, 3}, 0.131124136777657},
    };
    for (const Case& c : cases) {
        const Pooled pooled = Pool(c.x, c.y);
        EXPECT_NEAR(ExactRankSumP(pooled.midranks, c.x.size(), pooled.sumOfFirst), c.p, 1e-12) << c.x.size();
    }
}

TEST(ExactRankSum, SmallDistributionsByHand) {
    struct Case {
        std::string what;
        std::vector<double> midranks;
        std::size_t m;
        double w;
        double p;
    };
    const std::vector<Case> cases = {
        // The tied midranks are not symmetric: of the sums of pairs 3, 4.5 (twice), 5.5 (twice), 6.5
        // (twice), 7, 8 and 9, three are at most 4.5 (counting from the top would find 2).
        {"tied lower tail", {1.5, 1.5, 3, 4, 5}, 2, 4.5, 0.6},
        {"upper tail of 9", {1, 2, 3, 4, 5}, 2, 9, 0.2},  // {5, 4}
        {"upper tail of 8", {5, 4, 3, 2, 1}, 2, 8, 0.4},  // {5, 4}, {5, 3}: the order does not matter
        {"lower tail of 3", {1, 2, 3, 4, 5}, 2, 3, 0.2},
        {"at the centre", {1, 2, 3, 4, 5, 6}, 3, 10.5, 1.0},
        {"beyond every sum", {1, 2, 3, 4, 5}, 2, 10, 0.0},
        {"the whole sample", {1, 2, 3}, 3, 6, 1.0},
        {"one case", {1, 2, 3, 4}, 1, 1, 0.5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(ExactRankSumP(c.midranks, c.m, c.w), c.p) << c.what;
}

TEST(ExactRankSum, RefusesWhatIsNoRankSumOfMidranks) {
    const std::vector<double> ranks = {1, 2, 3, 4};
    EXPECT_THROW(ExactRankSumP(ranks, 0, 0), std::invalid_argument);
    EXPECT_THROW(ExactRankSumP(ranks, 5, 10), std::invalid_argument);
    EXPECT_THROW(ExactRankSumP(std::vector<double>{1, 2.3, 3}, 1, 1), std::invalid_argument);
    EXPECT_THROW(ExactRankSumP(std::vector<double>{0, 1, 2}, 1, 1), std::invalid_argument);
}

double Binomial(std::size_t n, std::size_t k) {
    double c = 1.0;
    for (std::size_t i = 1; i <= k; ++i) c = c * static_cast<double>(n - k + i) / static_cast<double>(i);
    return c;
}

// The enumeration that counting the subsets by their sum must agree with: the index sets of the m
// cases in lexicographic order over the midranks sorted towards the tail (ascending for the lower
// tail, descending for the upper one); a level is left as soon as the nearest sum still reachable
// from its prefix lies beyond w, and the whole count stops once it holds half of the subsets.
double EnumeratedRankSumP(std::vector<double> values, std::size_t m, double w) {
    const std::size_t n = values.size();
    const bool lower = w <= static_cast<double>(m) * (static_cast<double>(n) + 1) / 2;
    std::sort(values.begin(), values.end());
    if (!lower) std::reverse(values.begin(), values.end());
    const auto beyond = [&](double sum) { return lower ? sum > w : sum < w; };
    const double total = Binomial(n, m);
    double count = 0.0;
    const std::function<bool(std::size_t, std::size_t, double)> visit = [&](std::size_t level, std::size_t from,
                                                                           double sum) {
        for (std::size_t i = from; i + (m - level) <= n; ++i) {
            const double partial = sum + values[i];
            if (level + 1 == m) {
                if (beyond(partial)) break;
                count += 1.0;
                if (count >= total / 2) return false;
                continue;
            }
            double nearest = partial;
            for (std::size_t j = 1; j < m - level; ++j) nearest += values[i + j];
            if (beyond(nearest)) break;
            if (!visit(level + 1, i + 1, partial)) return false;
        }
        return true;
    };
    visit(0, 0, 0.0);
    return count == 0.0 ? 0.0 : std::min(1.0, 2.0 * count / total);
}

TEST(ExactRankSum, CountingBySumsAgreesWithTheEnumeration) {
    std::mt19937 rng(37);
    for (int trial = 0; trial < 300; ++trial) {
        const std::size_t m = 2 + static_cast<std::size_t>(trial % 14);
        // Up to about a million subsets, so that the enumeration stays quick.
        std::size_t n = m + 1 + static_cast<std::size_t>(rng() % 16);
        while (n > m + 1 && Binomial(n, m) > 1.5e6) --n;
        // Few distinct values give many ties.
        std::uniform_int_distribution<int> value(1, 2 + trial % 7);
        std::vector<double> values(n);
        for (double& v : values) v = value(rng);
        std::sort(values.begin(), values.end());
        std::vector<double> ranks = values;
        MidRanksOfSorted(ranks);
        std::vector<double> shuffled = ranks;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        const double w = std::accumulate(shuffled.begin(), shuffled.begin() + static_cast<std::ptrdiff_t>(m), 0.0);
        EXPECT_NEAR(ExactRankSumP(ranks, m, w), EnumeratedRankSumP(ranks, m, w), 1e-12)
            << "m = " << m << ", N = " << n << ", w = " << w;
    }
}

}  // namespace
}  // namespace tesmora::stats
