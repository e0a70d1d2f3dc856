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
// u <- cos(1.3 * i) * 1e-6; v <- (i %% 7) - 3 + sin(2 * i); v[i %% 89 == 0] <- NA; w <- x * y - u * 1e5
// with the cases i %% 5 != 0 used: several blocks of cases, a missing value now and then, a
// variable far from zero and one near it, and more variables than are taken together at a time.
constexpr std::size_t kCases = 5000;
constexpr std::size_t kVariables = 6;

double Value(std::size_t variable, std::size_t index) {
    const double i = static_cast<double>(index + 1);
    const double x = std::sin(i);
    const double y = (index + 1) % 97 == 0 ? std::numeric_limits<double>::quiet_NaN() : std::cos(0.7 * i) + x / 2.0;
    const double u = std::cos(1.3 * i) * 1e-6;
    switch (variable) {
        case 0: return x;
        case 1: return y;
        case 2: return static_cast<double>((index + 1) % 13) + 1e6;
        case 3: return u;
        case 4:
            return (index + 1) % 89 == 0 ? std::numeric_limits<double>::quiet_NaN()
                                         : static_cast<double>((index + 1) % 7) - 3.0 + std::sin(2.0 * i);
        default: return x * y - u * 1e5;
    }
}

CrossProducts SumsWithWorkers(std::size_t workers) {
    const io::WorkerCountOverride threads(workers);
    std::vector<unsigned char> use(kCases);
    for (std::size_t k = 0; k < kCases; ++k) use[k] = (k + 1) % 5 != 0;
    return CrossProductsOfCases(kVariables, kCases, use, [](std::size_t variable, std::size_t first, std::size_t count, double* values) {
        for (std::size_t k = 0; k < count; ++k) values[k] = Value(variable, first + k);
    });
}

TEST(CrossProducts, MeansExtremesAndCorrelationsOfTheCompleteCasesEqualR) {
    const CrossProducts sums = SumsWithWorkers(4);
    // m <- cbind(x, y, z, u, v, w)[i %% 5 != 0, ]; m <- m[complete.cases(m), ]; nrow(m)
    ASSERT_EQ(sums.N(), 3914u);
    const double n = static_cast<double>(sums.N());
    // sprintf("%.17g", colMeans(m)); apply(m, 2, min); apply(m, 2, max); apply(m, 2, var)
    const double means[] = {-0.00013066528223264909, 0.0014745591172710484, 1000005.9933571793,
                            -3.9736137161573211e-10, -0.0014470671894159816, 0.25022375474735725};
    const double minima[] = {-0.99999186409523211, -1.4937424061420295, 1000000,
                             -9.9999987685292018e-07, -3.9999925773213443, -0.59253708987819298};
    const double maxima[] = {0.99999198523793809, 1.4934391522005952, 1000012,
                             9.9999960558866641e-07, 3.9999898022322626, 1.5879536711787443};
    const double variances[] = {0.50018895889389203, 0.62493368727228604, 13.999444744866665,
                                5.0006002496655382e-13, 4.5008401074483304, 0.28587490564682783};
    for (std::size_t a = 0; a < kVariables; ++a) {
        EXPECT_NEAR(sums.Mean(a), means[a], 1e-13 * (1.0 + std::fabs(means[a]))) << a;
        EXPECT_EQ(sums.Min(a), minima[a]) << a;
        EXPECT_EQ(sums.Max(a), maxima[a]) << a;
        EXPECT_NEAR(sums.Centred(a, a) / (n - 1.0), variances[a], 1e-12 * variances[a]) << a;
    }
    // r <- cor(m); sprintf("%.17g", r[lower.tri(r)]): column by column, (y, x), (z, x), .., (w, v)
    const double r[] = {0.44759667688250354,    0.0013413244958978014,  -0.00093604338061964464, 0.0023460905785357084,
                        0.0022684604900003917,  -0.00088761264477234172, -0.00049327969521142901, -0.0018925917317029538,
                        0.0045339804288621107,  -0.0023356596043096799, 0.0013149697090899296,  0.0015297918511410025,
                        0.0014077705289208518,  -0.13242983800250513,   0.00054738905264732911};
    std::size_t p = 0;
    for (std::size_t b = 0; b < kVariables; ++b) {
        for (std::size_t a = b + 1; a < kVariables; ++a, ++p) {
            const double correlation = sums.Centred(a, b) / std::sqrt(sums.Centred(a, a) * sums.Centred(b, b));
            EXPECT_NEAR(correlation, r[p], 1e-12) << a << " " << b;
            EXPECT_EQ(sums.Centred(a, b), sums.Centred(b, a));
        }
    }
}

TEST(CrossProducts, FiguresAreTheSameWithOneAndWithEightWorkerThreads) {
    const CrossProducts one = SumsWithWorkers(1);
    const CrossProducts eight = SumsWithWorkers(8);
    ASSERT_EQ(one.N(), eight.N());
    for (std::size_t a = 0; a < kVariables; ++a) {
        EXPECT_EQ(one.Mean(a), eight.Mean(a));
        for (std::size_t b = 0; b <= a; ++b) EXPECT_EQ(one.Centred(a, b), eight.Centred(a, b)) << a << " " << b;
    }
}

}  // namespace
}  // namespace tesmora::stats
