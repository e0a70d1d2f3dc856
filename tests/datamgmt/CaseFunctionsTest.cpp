/*
 * Checks data management's case functions against fixed values: one-argument functions with a
 * constant, two-argument arithmetic, number-to-text formatting, and how a variable's type limits
 * move through a function. Where a function has no finite result (an overflow, a NaN, a log of 0,
 * a division by 0), the test expects an empty optional, not an infinity. The width-limited text is
 * also held to a slow reference, PrintedAtEachPrecision, over hand-picked edge values and a large
 * seeded random sample. Any quicker formatting must therefore give exactly the same texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "datamgmt/CaseFunctions.hpp"

namespace tesmora::datamgmt {
namespace {

using F = UnivariateFunction;

TEST(UnivariateFunction, ValuesAgreeWithR) {
    // One function applied to X with the constant C; Expected is empty where the function is to
    // give no value.
    struct Case {
        F Function;
        double X, C;
        std::optional<double> Expected;
    };
    const Case cases[] = {
        {F::Sign, 0, 0, 0.0},                      // sign(0)
        {F::Sign, -0.5, 0, -1.0},                  // sign(-0.5)
        {F::Sign, 2, 0, 1.0},                      // sign(2)
        {F::Abs, -0.5, 0, 0.5},                    // abs(-0.5)
        {F::Square, -3, 0, 9.0},                   // (-3)^2
        {F::Square, 1e200, 0, std::nullopt},       // 1e200^2 is Inf in R: an overflow fails
        {F::SquareRoot, 2, 0, 1.4142135623731},    // sqrt(2) = 1.4142135623731 (print digits=15)
        {F::SquareRoot, -4, 0, std::nullopt},      // sqrt(-4) is NaN
        {F::LogPlusConstant, 1, 0, 0.0},           // log(1 + 0)
        {F::LogPlusConstant, 2.5, 1, 1.25276296849537},  // log(2.5 + 1)
        {F::LogPlusConstant, -1, 1, std::nullopt},       // log(0) = -Inf
        {F::PlusConstant, 1, 1, 2.0},
        {F::TimesConstant, 5, -1, -5.0},
        {F::OverConstant, 5, 2, 2.5},
        // Round follows its own rule, not R's round() (which gives -2.35 for -2.345):
        {F::Round, 2.345, 2, 2.35},
        {F::Round, -2.345, 2, -2.34},
        {F::Round, 2.5, 0, 2.0},
        {F::Round, 3.5, 0, 4.0},
        {F::Round, 1.23456789123, 12, 1.23456789},  // at most 8 decimals
    };
    for (const Case& c : cases) {
        // F has no printer, so the trace names the function by its enumerator number.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Function)) + " of " + std::to_string(c.X));
        const std::optional<double> value = EvaluateUnivariate(c.Function, c.X, c.C);
        // When only one side holds a value, the comparison below is skipped, since dereferencing
        // the empty optional would be undefined.
        if (value.has_value() != c.Expected.has_value()) {
            ADD_FAILURE() << "expected value.has_value() == c.Expected.has_value(), got "
                          << ::testing::PrintToString(value.has_value());
            continue;
        }
        if (value) {
            // 1e-13 absorbs the 15 printed digits of R's values, e.g. sqrt(2) =
            // 1.41421356237309505 against 1.4142135623731, about 5e-15 apart.
            EXPECT_NEAR(*value, *c.Expected, 1e-13);
        }
    }
}

TEST(BivariateFunction, ValuesAndTheZeroDivisor) {
    EXPECT_EQ(EvaluateBivariate(BivariateFunction::Sum, 1, 2), 3.0);
    EXPECT_EQ(EvaluateBivariate(BivariateFunction::Difference, 1, 2), -1.0);
    EXPECT_EQ(EvaluateBivariate(BivariateFunction::Product, 1.5, 2), 3.0);
    EXPECT_EQ(EvaluateBivariate(BivariateFunction::Quotient, 1, 4), 0.25);
    // A zero divisor gives an empty optional, which converts to false.
    EXPECT_FALSE(EvaluateBivariate(BivariateFunction::Quotient, 1, 0));
    // A small divisor of a small unit divides like any other; only 0 and an overflow give nothing.
    EXPECT_DOUBLE_EQ(*EvaluateBivariate(BivariateFunction::Quotient, 1e-9, 5e-9), 0.2);
    // 1e300 / 1e-300 would be 1e600, past the largest double (about 1.8e308), so it is refused
    // like a zero divisor.
    EXPECT_FALSE(EvaluateBivariate(BivariateFunction::Quotient, 1e300, 1e-300));
}

TEST(NumberText, GeneralFormAndTwelveCharacters) {
    struct Case {
        double Value;
        const char* General;
        const char* Twelve;
    };
    const Case cases[] = {
        {1.5, "1.5", "1.5"},
        {-0.0, "0", "0"},
        {0.707106781186548, "0.707106781186548", "0.7071067812"},  // sqrt(0.5)
        {7.07106781186548e-05, "7.07106781186548e-05", "7.071068e-05"},  // sd(c(0, 1e-4))
        {123456789012.75, "123456789012.75", "123456789013"},
        {-1.23456789e-200, "-1.23456789e-200", "-1.2346e-200"},
        {1e20, "1e+20", "1e+20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeneralNumberText(c.Value, '.'), c.General);
        // The 12-character text drops significant digits until it fits, e.g. 123456789012.75 (15
        // characters) becomes 123456789013.
        const std::string twelve = NumberTextWithin(c.Value, 12, '.');
        EXPECT_EQ(twelve, c.Twelve);
        EXPECT_LE(twelve.size(), 12u);
    }
    EXPECT_EQ(GeneralNumberText(2.5, ','), "2,5");
}

// The text a width allows, found by printing the value at each precision from 15 down (the search
// NumberTextWithin makes), to hold its quicker printing to the very same texts.
std::string PrintedAtEachPrecision(double value, int width, char decimalSep) {
    const auto printed = [&](int precision) {
        char buffer[40];
        // Adding 0.0 turns -0.0 into +0.0, so a negative zero prints as "0", as the case table
        // above expects.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value + 0.0, std::chars_format::general, precision).ptr;
        std::string text(buffer, end);
        std::replace(text.begin(), text.end(), '.', decimalSep);
        return text;
    };
    std::string text = printed(15);
    if (static_cast<int>(text.size()) <= width) return text;
    // Counts down from one above 15 minus the excess length to 2, returning the first text that
    // fits; e.g. "123456789012.75" at width 12 has excess 3, so it tries 13 ("123456789012.8", 14
    // characters) and then 12 ("123456789013").
    for (int precision = std::max(15 - (static_cast<int>(text.size()) - width), 1) + 1; precision > 1; --precision) {
        std::string shorter = printed(precision);
        if (static_cast<int>(shorter.size()) <= width) return shorter;
    }
    return printed(1);
}

TEST(NumberText, WithinAWidthEveryValueGetsTheTextOfItsLargestPrecisionThatFits) {
    // Hand-picked edges: halfway ties, values whose rounding carries into a new digit, powers of
    // ten, subnormals and the smallest and largest doubles.
    std::vector<double> values = {0.5, 2.5, -2.5, 0.15, 1.25e-5, 0.000123455, 999999999999.5, 9.9999999999999995,
                                  99999.999999999999, 1e15, 1e16, 123456789012345.6, 5e-324, 2.2250738585072014e-308,
                                  1.7976931348623157e308, -1e-5, 0.0001, 1.0000000000000002, 30.108884891587554,
                                  7.0710678118654757e-05, 12.5, 1e100, 0.99999999999999989, 1e23, 1e-310,
                                  -3.3e-320, 2.2250738585072009e-308};
    // A fixed seed gives the same sample on every run, so a failure can be repeated.
    std::mt19937_64 source(20261212);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_int_distribution<int> decimals(0, 12);
    for (int i = 0; i < 200000; ++i) {
        const double x = mantissa(source) * std::pow(10.0, exponent(source));
        values.push_back(x);
        // Values of few decimals, whose digits end in ties more often.
        const double scale = std::pow(10.0, decimals(source));
        values.push_back(std::round(x * scale) / scale);
        // Puts the value halfway between two neighbours of that many decimals, a tie when printed
        // at that precision.
        values.push_back(std::round(x * scale + 0.5) / scale - 0.5 / scale);
        // Any double at all.
        const double any = std::bit_cast<double>(source());
        if (std::isfinite(any)) values.push_back(any);
    }
    for (const int width : {12, 8}) {
        for (const char sep : {'.', ','}) {
            for (const double x : values) {
                // ASSERT stops at the first mismatch; with about 800000 values in four width and
                // separator pairs, one report is enough.
                ASSERT_EQ(NumberTextWithin(x, width, sep), PrintedAtEachPrecision(x, width, sep))
                    << std::hexfloat << x << " width " << width;
            }
        }
    }
}

TEST(NumberText, MovedLimits) {
    struct Case {
        const char* Old;
        F Function;
        double C;
        const char* New;
    };
    // The limits "num=low_high;" pass through the function, a negative factor swapping their
    // order; "num=0_0;" (no limits), a non-numeric type or an unreadable limit all give
    // "num=0_0;".
    const Case cases[] = {
        {"num=1_5;", F::PlusConstant, 1, "num=2_6;"},
        {"num=1_5;", F::TimesConstant, -1, "num=-5_-1;"},
        {"num=1_5;", F::TimesConstant, 0.5, "num=0.5_2.5;"},
        {"num=0_0;", F::PlusConstant, 1, "num=0_0;"},  // no limits stay none
        {"date=YYYY.MM.DD;", F::PlusConstant, 1, "num=0_0;"},
        {"num=a_5;", F::TimesConstant, 2, "num=0_0;"},
    };
    for (const Case& c : cases) EXPECT_EQ(MovedLimitsType(c.Old, c.Function, c.C, '.'), c.New) << c.Old;
}

}  // namespace
}  // namespace tesmora::datamgmt
