#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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
