/*
 * Checks small numeric helpers: two power functions, a Fisher z that clamps at plus or minus 1e8,
 * a z-score that gives 0 when the standard deviation is negligible beside the mean, two chooser
 * functions for decimal places, and integer-to-text conversion cut to 12 characters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "stats/Arithmetic.hpp"

#include "stats/NumberCell.hpp"

namespace tesmora::stats {
namespace {

TEST(NumberRoutines, Powers) {
    // The expectations read IntPower's first argument as the exponent: 7.5^0 = 1 and (-2)^3 = -8.
    EXPECT_EQ(IntPower(0, 7.5), 1.0);
    EXPECT_EQ(IntPower(3, -2.0), -8.0);
    EXPECT_EQ(PowerOrZero(0.0, 2.0), 0.0);
    EXPECT_NEAR(PowerOrZero(2.0, 0.5), std::sqrt(2.0), 1e-15);
}

TEST(NumberRoutines, FisherZKeepsTheSignOfR) {
    EXPECT_EQ(FisherZ(0.0), 0.0);
    EXPECT_NEAR(FisherZ(0.5), 0.54930614433405478, 1e-15);    // atanh(0.5)
    EXPECT_NEAR(FisherZ(-0.9), -1.47221948958322035, 1e-15);  // atanh(-0.9)
    // At r = 1 and r = -1, and at -0.999999995 close to -1, the result is clamped to plus or minus
    // 1e8 instead of atanh's infinity.
    EXPECT_EQ(FisherZ(1.0), 1e8);
    EXPECT_EQ(FisherZ(-1.0), -1e8);
    EXPECT_EQ(FisherZ(-0.999999995), -1e8);
}

TEST(NumberRoutines, ZScoreOrZero) {
    EXPECT_EQ(ZScoreOrZero(7.0, 5.0, 0.5), 4.0);
    // An SD is none only as rounding noise beside the mean: small units keep their z-scores.
    EXPECT_DOUBLE_EQ(ZScoreOrZero(7e-9, 5e-9, 0.5e-9), 4.0);
    // The cut is relative to the mean: 1e-15 beside 5 is treated as zero, while 0.5e-9 beside 5e-9
    // still gives z = 4.
    EXPECT_EQ(ZScoreOrZero(7.0, 5.0, 1e-15), 0.0);
    EXPECT_EQ(ZScoreOrZero(7.0, 5.0, 0.0), 0.0);
}

TEST(NumberRoutines, DecimalsNeeded) {
    const struct {
        double x;
        int decimals;
    } cases[] = {
        {2.5, 1}, {3.0, 0}, {-1.25, 2}, {0.000123456, 5}, {0.1, 1},
        {123456.789, 1},   // shortened until at most 8 characters remain
        {12345678.9, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalsNeeded(c.x), c.decimals) << "x = " << c.x;
}

TEST(NumberRoutines, DecimalsForMagnitude) {
    const struct {
        double x;
        int decimals;
    } cases[] = {
        {2e6, 0}, {-1500.0, 1}, {999.99, 2}, {10.0, 2}, {0.1, 3}, {0.05, 4}, {-0.005, 5}, {0.0, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(DecimalsForMagnitude(c.x), c.decimals) << "x = " << c.x;
}

TEST(NumberRoutines, IntToText12) {
    EXPECT_EQ(IntToText12(-42), "-42");
    // A 16-digit value keeps only its first 12 digits.
    EXPECT_EQ(IntToText12(1234567890123456LL), "123456789012");
}

}  // namespace
}  // namespace tesmora::stats
