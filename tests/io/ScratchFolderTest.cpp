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

// A holder that has gone leaves what it held to the next start: its folder with everything in it,
// with its lock file, and a lock file without its folder. A live holder's folder stays, and so does
// anything else: a folder of a scratch folder's name with no lock file (the user's own, which no
// holder ever made, since a holder makes its lock file first), other names, a file or a link in a
// folder's place, a folder whose lock file cannot be used. No lock file is made for what stays.
TEST(ScratchFolder, OnlyWhatNoLiveHolderHoldsIsRemoved) {
    test::TempDir dir;
    const ScratchFolder live(dir.Path(), "run-");
    ASSERT_TRUE(live.Ok());
    std::ofstream(live.Path() / "sheet.txt") << "x";

    fs::create_directories(dir / "run-Gone01" / "inner");
    std::ofstream(dir / "run-Gone01" / "inner" / "sheet.txt") << "x";
    std::ofstream(dir / ".run-Gone01.lock") << "4242\n";
    std::ofstream(dir / ".run-Gone03.lock") << "4242\n";

    fs::create_directories(dir / "run-backup" / "2024");
    std::ofstream(dir / "run-backup" / "2024" / "months of work.kvd") << "x";
    fs::create_directory(dir / "run-Empty1");
    for (const char* other : {"run-Short", "run-TooLong1", "run-Und_er", "walk-Abcdef"})
        fs::create_directory(dir / other);
    std::ofstream(dir / "run-File01") << "x";
    fs::create_directories(dir / "target");
    std::ofstream(dir / "target" / "kept.txt") << "x";
    fs::create_directory_symlink(dir / "target", dir / "run-Link01");
    fs::create_directory(dir / "run-Lock01");
    fs::create_directory(dir / ".run-Lock01.lock");

    RemoveAbandonedScratchFolders(dir.Path(), "run-");

    EXPECT_TRUE(fs::exists(live.Path() / "sheet.txt"));
    EXPECT_TRUE(fs::exists(dir / ("." + live.Path().filename().string() + ".lock")));
    for (const char* gone : {"run-Gone01", ".run-Gone01.lock", ".run-Gone03.lock"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / gone))) << gone;
    for (const char* kept : {"run-backup/2024/months of work.kvd", "run-Empty1", "run-Short", "run-TooLong1",
                             "run-Und_er", "walk-Abcdef", "run-File01", "run-Link01", "target/kept.txt",
                             "run-Lock01", ".run-Lock01.lock"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept))) << kept;
    for (const char* unmade : {".run-backup.lock", ".run-Empty1.lock", ".run-File01.lock", ".run-Link01.lock",
                               ".run-Short.lock"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / unmade))) << unmade;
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
