#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io/ScratchFolder.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

namespace fs = std::filesystem;

TEST(ScratchFolder, IsPrivateAndNewEachTimeAndGoesWithEverythingInIt) {
    test::TempDir dir;
    fs::path first, second;
    {
        const ScratchFolder a(dir / "not-yet" / "tmp", "run-");
        const ScratchFolder b(dir / "not-yet" / "tmp", "run-");
        ASSERT_TRUE(a.Ok() && b.Ok());
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), dir / "not-yet" / "tmp") << "a missing parent is made";
        EXPECT_TRUE(first.filename().string().starts_with("run-"));
        EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
        fs::create_directory(first / "inner");
        std::ofstream(first / "inner" / "temp1.xls") << "x";
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::is_empty(dir / "not-yet" / "tmp"));
}

TEST(ScratchFolder, ANonFolderParentLeavesNoFolder) {
    test::TempDir dir;
    std::ofstream(dir / "file") << "x";
    const ScratchFolder scratch(dir / "file", "run-");
    EXPECT_FALSE(scratch.Ok());
    EXPECT_EQ(scratch.Error(), "Not a directory");
}

}  // namespace
}  // namespace tesmora::io
