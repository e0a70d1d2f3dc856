#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "rbridge/RScriptWriter.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;

TEST(RScriptWriter, NumbersThatAreNoneAreWrittenAsRSpellsThem) {
    EXPECT_EQ(RNumber(std::numeric_limits<double>::quiet_NaN()), "NA");
    EXPECT_EQ(RNumber(std::numeric_limits<double>::infinity()), "Inf");
    EXPECT_EQ(RNumber(-std::numeric_limits<double>::infinity()), "-Inf");
    EXPECT_EQ(RNumber(-3), "-3");
}

// Every number is written as its shortest text, or with 17 digits as printf's "%.17g" writes them
// where R's readers could read the shortest one otherwise: where it lies within a few 2^-11 units
// of halfway to a neighbouring double (measured here in long double, whose reading of the text is
// that close to exact), needs more than 27 decimals or is a whole number of 17 digits or more.
// Whatever is written reads back exactly.
// The values: the tables' two- and three-decimal values, integers, powers of ten and their
// neighbours, ties of the 18th digit, the ends of every range and random bit patterns.
TEST(RScriptWriter, NumbersAreWrittenShortestWhereRReadsThemBackElseWithSeventeenDigits) {
    EXPECT_EQ(RNumber(0.1), "0.1");
    EXPECT_EQ(RNumber(50.48), "50.48");
    EXPECT_EQ(RNumber(-2.5e-7), "-2.5e-07");
    EXPECT_EQ(RNumber(0x1.b2cf9c41909f1p+2), "6.7939215317041866") << "R reads 6.793921531704187 a unit higher";

    std::vector<double> values{0.0, -0.0, 1.0, 0.5, 0.7, 1125899906842624.25, 1125899906842624.75, 4503599627370495.5,
                               9007199254740993.0, 9999999999999998.0, 123456789012345.0, 99999999999999984.0, 1e17, 1e-15, 9.9999999999999998e-16,
                               std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max()};
    for (int e = -330; e <= 310; ++e) {
        const double power = std::pow(10.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    for (int i = -100000; i <= 100000; ++i) values.insert(values.end(), {i / 100.0, 50 + i / 1000.0});
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 200000; ++i) {
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 110));
        values.push_back(static_cast<double>(random() >> (11 + random() % 53)));
    }
    // The decimals of a text: those after its point less its exponent.
    const auto decimals = [](std::string_view text) {
        const std::size_t e = text.find('e');
        const std::string_view mantissa = text.substr(0, e);
        const std::size_t point = mantissa.find('.');
        const int fraction = point == std::string_view::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
        return fraction - (e == std::string_view::npos ? 0 : std::atoi(text.data() + e + 1));
    };
    int faults = 0;
    for (const double x : values) {
        if (std::isnan(x) || std::isinf(x)) continue;
        for (const double signedX : {x, -x}) {
            const std::string written = RNumber(signedX);
            const double readBack = std::strtod(written.c_str(), nullptr);
            char seventeen[40];
            std::snprintf(seventeen, sizeof seventeen, "%.17g", signedX);
            char shortest[40];
            *std::to_chars(shortest, shortest + sizeof shortest - 1, signedX).ptr = '\0';
            // How far the shortest text lies from halfway to the nearer neighbour, in units of x.
            const long double text = std::strtold(shortest, nullptr);
            const long double toward = std::nextafter(signedX, text < signedX ? -INFINITY : INFINITY);
            const long double margin = 0.5L - std::fabs((text - signedX) / (toward - signedX));
            const bool beyondExactScaling =
                decimals(shortest) < 0 || decimals(shortest) > 27 || std::fabs(signedX) >= 1e16;
            std::string fault;
            if (readBack != signedX || std::signbit(readBack) != std::signbit(signedX)) {
                fault = "does not read back";
            } else if (written == seventeen) {
                if (written != shortest && margin > 0x1p-8L && !beyondExactScaling) {
                    fault = "17 digits, the shortest was safe";
                }
            } else if (written == shortest) {
                if (signedX != 0 && (margin < 0x1p-10L || beyondExactScaling)) {
                    fault = "shortest, too close to halfway or beyond exact scaling";
                }
            } else {
                fault = "neither the shortest text nor 17 digits";
            }
            if (!fault.empty() && ++faults <= 10) ADD_FAILURE() << seventeen << " written as " << written << ": " << fault;
        }
    }
    EXPECT_EQ(faults, 0);
}

// A column name that would break the table R reads leaves no file at all.
TEST(RScriptWriter, ADataFileWithANameRCannotReadIsNotWritten) {
    test::TempDir dir;
    for (const char* name : {"tab\there", "line\nbreak", "quote\"d", "\xFF"}) {
        SCOPED_TRACE(name);
        const fs::path path = dir / "tmpdat.txt";
        RDataWriter writer(path, {"ok", name});
        const double row[] = {1.0, 2.0};
        writer.Row(row);
        EXPECT_FALSE(writer.Commit());
        EXPECT_FALSE(fs::exists(path));
    }
    RDataWriter writer(dir / "tmpdat.txt", {"v1", "v\xC3\xA1"});
    const double row[] = {0.5, -1e-7};
    writer.Row(row);
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(test::ProgramFixture::ReadFile(dir / "tmpdat.txt"), "v1\tv\xC3\xA1\r\n0.5\t-1e-07\r\n");
}

}  // namespace
}  // namespace tesmora::rbridge
