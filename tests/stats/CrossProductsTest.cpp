#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "io/OrderedBlocks.hpp"
#include "stats/CrossProducts.hpp"

namespace tesmora::stats {
namespace {

// i <- 1:5000; x <- sin(i); y <- cos(0.7 * i) + x / 2; y[i %% 97 == 0] <- NA; z <- (i %% 13) + 1e6
// with the cases i %% 5 != 0 used: several blocks of cases, a missing value now and then and a
// variable far from zero.
constexpr std::size_t kCases = 5000;

double Value(std::size_t variable, std::size_t index) {
    const double i = static_cast<double>(index + 1);
    const double x = std::sin(i);
    switch (variable) {
        case 0: return x;
        case 1: return (index + 1) % 97 == 0 ? std::numeric_limits<double>::quiet_NaN() : std::cos(0.7 * i) + x / 2.0;
        default: return static_cast<double>((index + 1) % 13) + 1e6;
    }
}

CrossProducts SumsWithWorkers(std::size_t workers) {
    const io::WorkerCountOverride threads(workers);
    std::vector<unsigned char> use(kCases);
    for (std::size_t k = 0; k < kCases; ++k) use[k] = (k + 1) % 5 != 0;
    return CrossProductsOfCases(3, kCases, use, [](std::size_t variable, std::size_t first, std::size_t count, double* values) {
        for (std::size_t k = 0; k < count; ++k) values[k] = Value(variable, first + k);
    });
}

TEST(CrossProducts, MeansExtremesAndCorrelationsOfTheCompleteCasesEqualR) {
    const CrossProducts sums = SumsWithWorkers(4);
    // m <- cbind(x, y, z)[i %% 5 != 0, ]; m <- m[complete.cases(m), ]; nrow(m)
    ASSERT_EQ(sums.N(), 3959u);
    const double n = static_cast<double>(sums.N());
    // sprintf("%.17g", colMeans(m)); apply(m, 2, min); apply(m, 2, max); apply(m, 2, var)
    const double means[] = {0.00015448089094667158, 0.0012254399843760874, 1000005.9949482193};
    const double minima[] = {-0.99999186409523211, -1.4937424061420295, 1000000};
    const double maxima[] = {0.99999198523793809, 1.4934391522005952, 1000012};
    const double variances[] = {0.50025897678071274, 0.62543634586733343, 14.000479778773357};
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_NEAR(sums.Mean(a), means[a], 1e-13 * (1.0 + std::fabs(means[a]))) << a;
        EXPECT_EQ(sums.Min(a), minima[a]) << a;
        EXPECT_EQ(sums.Max(a), maxima[a]) << a;
        EXPECT_NEAR(sums.Centred(a, a) / (n - 1.0), variances[a], 1e-12 * variances[a]) << a;
    }
    // r <- cor(m); sprintf("%.17g", r[lower.tri(r)]): (y, x), (z, x), (z, y)
    const double r[] = {0.44815442832329261, -0.0013301109548210343, -0.0010846012605905794};
    const std::size_t pairs[][2] = {{1, 0}, {2, 0}, {2, 1}};
    for (std::size_t p = 0; p < 3; ++p) {
        const std::size_t a = pairs[p][0], b = pairs[p][1];
        const double correlation = sums.Centred(a, b) / std::sqrt(sums.Centred(a, a) * sums.Centred(b, b));
        EXPECT_NEAR(correlation, r[p], 1e-12) << a << " " << b;
        EXPECT_EQ(sums.Centred(a, b), sums.Centred(b, a));
    }
}

TEST(CrossProducts, FiguresAreTheSameWithOneAndWithEightWorkerThreads) {
    const CrossProducts one = SumsWithWorkers(1);
    const CrossProducts eight = SumsWithWorkers(8);
    ASSERT_EQ(one.N(), eight.N());
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_EQ(one.Mean(a), eight.Mean(a));
        for (std::size_t b = 0; b <= a; ++b) EXPECT_EQ(one.Centred(a, b), eight.Centred(a, b)) << a << " " << b;
    }
}

}  // namespace
}  // namespace tesmora::stats
