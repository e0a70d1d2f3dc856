#include <gtest/gtest.h>

#include <bit>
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
    EXPECT_EQ(RNumber(0.1), "0.10000000000000001") << "17 significant digits";
    EXPECT_EQ(RNumber(-3), "-3");
}

// Every number is written exactly as printf's "%.17g" writes it, whatever path it takes: the
// tables' two-decimal values, integers, powers of ten and their neighbours, ties of the 18th
// digit, the ends of every range and random bit patterns.
TEST(RScriptWriter, NumbersAreWrittenAsPrintfWritesSeventeenDigits) {
    std::vector<double> values{0.0, -0.0, 1.0, 0.5, 0.7, 1125899906842624.25, 1125899906842624.75, 4503599627370495.5,
                               9007199254740993.0, 9999999999999998.0, 123456789012345.0, 99999999999999984.0, 1e17, 1e-15, 9.9999999999999998e-16,
                               std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max()};
    for (int e = -330; e <= 310; ++e) {
        const double power = std::pow(10.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power)});
    }
    for (int i = -100000; i <= 100000; ++i) values.push_back(i / 100.0);
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 200000; ++i) {
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 110));
        values.push_back(static_cast<double>(random() >> (11 + random() % 53)));
    }
    int differing = 0;
    for (const double x : values) {
        if (std::isnan(x) || std::isinf(x)) continue;
        for (const double signedX : {x, -x}) {
            char expected[40];
            std::snprintf(expected, sizeof expected, "%.17g", signedX);
            if (RNumber(signedX) != expected && ++differing <= 10) ADD_FAILURE() << expected << " written as " << RNumber(signedX);
        }
    }
    EXPECT_EQ(differing, 0);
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
    EXPECT_EQ(test::ProgramFixture::ReadFile(dir / "tmpdat.txt"), "v1\tv\xC3\xA1\r\n0.5\t-9.9999999999999995e-08\r\n");
}

}  // namespace
}  // namespace tesmora::rbridge
