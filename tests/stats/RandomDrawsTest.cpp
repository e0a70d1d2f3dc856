/*
 * Checks random draws that take their uniforms from a UniformSource, where Queue fixes the next
 * values so results can be traced exactly. Besides the queued Box-Muller cases, it checks that
 * binomial and Poisson draws stay in range, how a lambda table row is picked by skewness and
 * kurtosis, and how drawn values are written as text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "stats/RandomDraws.hpp"

namespace tesmora::stats {
namespace {

TEST(RandomDraws, BoxMullerAndTheBivariateRules) {
    UniformSource u(1);
    // A first uniform of 0 would need log(0); both normals are expected to be 0 instead.
    u.Queue({0.0, 0.3});
    const NormalPair zero = NormalPairBoxMuller(u);
    EXPECT_EQ(zero.Z1, 0.0);
    EXPECT_EQ(zero.Z2, 0.0);

    // z1 = sqrt(-2 log(0.5)) sin(2 pi 0.125): in R sqrt(-2*log(0.5))*sin(pi/4) = 0.832555042...
    u.Queue({0.5, 0.125});
    // With these arguments Y is expected to be exactly 10 + 2 * X, with no second normal involved.
    const Pair y = RandomBivariateNormal(u, 1.0, 2, 10, 1, 0);
    EXPECT_NEAR(y.X, 0.83255461115769769, 1e-12);
    EXPECT_DOUBLE_EQ(y.Y, 10 + 2 * y.X) << "rho = 1 leaves z2 out";

    const Pair r = RandomSampleCorrelation(u, 10, 0.999999999);
    EXPECT_EQ(r.X, 0.999999999);
    // For r this close to 1, Y is expected as r times 999999.
    EXPECT_DOUBLE_EQ(r.Y, 0.999999999 * 999999);
}

TEST(RandomDraws, CountsStayInTheirRanges) {
    UniformSource u(7);
    // 101 * 0.9 * 0.1 = 9.09 for np(1-p).
    const BinomialDraw approximated(101, 0.9);  // np(1-p) = 9.09: the normal approximation
    const BinomialDraw never(50, 0.0), always(50, 1.0);
    const CountInversion none = CountInversion::Poisson(0);
    // 100000 draws, each of which must lie within 0 to 101.
    for (int i = 0; i < 100000; ++i) {
        const std::int64_t k = approximated.Draw(u);
        ASSERT_LE(k, 101);
        ASSERT_GE(k, 0);
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(never.Draw(u), 0);
        EXPECT_EQ(always.Draw(u), 50);
        EXPECT_EQ(none.Draw(u), 0);
    }
    // A large mean does not underflow the first point probability.
    const CountInversion large = CountInversion::Poisson(2000);
    double sum = 0;
    for (int i = 0; i < 1000; ++i) sum += static_cast<double>(large.Draw(u));
    EXPECT_NEAR(sum / 1000, 2000, 10);
}

TEST(RandomDraws, TheLambdaRowIsNearestInSkewnessThenKurtosis) {
    const std::vector<LambdaRow> rows = {
        {0.0, 3.0, 0, 1, 0.1, 0.1}, {0.5, 3.0, 0, 1, 0.1, 0.1}, {0.5, 4.0, 0, 1, 0.1, 0.1},
        {0.5, 4.0, 9, 1, 0.1, 0.1}, {1.0, 5.0, 0, 1, 0.1, 0.1}, {2.0, 15.8, 0, 1, 0.1, 0.1},
    };
    // Skewness 0.5 matches rows 1 to 3, and kurtosis 3.9 is closest to the 4.0 of rows 2 and 3, so
    // row 2 wins.
    EXPECT_EQ(ChooseLambdaRow(rows, 0.5, 3.9), 2u);
    EXPECT_EQ(ChooseLambdaRow(rows, 0.5, 4.0), 2u) << "the earlier row on a full tie";
    // Skewness decides first: 0.6 is nearest to 0.5, so row 2 is chosen although kurtosis 100 is
    // far from every row.
    EXPECT_EQ(ChooseLambdaRow(rows, 0.6, 100), 2u);
    EXPECT_EQ(ChooseLambdaRow(rows, 2.0, 15.8), 5u);
    const LambdaRow& row = rows[1];
    EXPECT_DOUBLE_EQ(LambdaQuantile(row, -1, 0.2), -LambdaQuantile(row, 1, 0.2)) << "a negative skewness mirrors";
    // These expectations read PowerNonNeg's second argument as the base: 0^0.5 = 0 and 4^0.5 = 2.
    EXPECT_EQ(PowerNonNeg(0.5, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(PowerNonNeg(0.5, 4.0), 2.0);
}

TEST(RandomDraws, ValueTexts) {
    struct Case {
        double Value;
        char Sep;
        const char* Text;
    };
    const Case cases[] = {
        {-123.4567, ',', "-123,456"},   {12.5, ',', "12,5"},        {3.0, '.', "3"},
        {0.00004, '.', "0"},            {-0.00004, '.', "0"},
        {123456789.123, '.', "123456789"}, {-12345678.9, '.', "-12345678"}, {1234.5001, '.', "1234.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(RandomValueText(c.Value, c.Sep), c.Text) << c.Value;
}

}  // namespace
}  // namespace tesmora::stats
