#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "io/FileIo.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string Contents(const fs::path& path) { return ReadFileBytes(path).value_or("<missing>"); }

TEST(AtomicSave, TheReplacedFileKeepsItsMode) {
    test::TempDir dir;
    for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        Put(dir / "t.kvd", "old");
        fs::permissions(dir / "t.kvd", mode);
        ASSERT_TRUE(WriteFileAtomically(dir / "t.kvd", "new"));
        EXPECT_EQ(Contents(dir / "t.kvd"), "new");
        EXPECT_EQ(fs::status(dir / "t.kvd").permissions(), mode);
    }
}

TEST(AtomicSave, AFileTheUserMayNotWriteIsRefusedWithTheSystemsReason) {
    test::TempDir dir;
    Put(dir / "t.kvd", "old");
    fs::permissions(dir / "t.kvd", fs::perms(0444));
    WriteResult written = WriteFileAtomically(dir / "t.kvd", "new");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Error, (dir / "t.kvd").string() + ": Permission denied");
    EXPECT_EQ(Contents(dir / "t.kvd"), "old");
    EXPECT_EQ(fs::status(dir / "t.kvd").permissions(), fs::perms(0444));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << "no temporary file";
}

TEST(AtomicSave, ASymbolicLinkIsWrittenThroughToItsTarget) {
    test::TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    Put(dir / "real" / "t.kvd", "old");
    fs::create_symlink("../real/t.kvd", dir / "links" / "t.kvd");
    fs::create_symlink(dir / "links" / "t.kvd", dir / "chain.kvd");

    ASSERT_TRUE(WriteFileAtomically(dir / "chain.kvd", "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "chain.kvd")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "links" / "t.kvd")));
    EXPECT_EQ(Contents(dir / "real" / "t.kvd"), "new");

    // A link to a file that does not exist yet creates it.
    fs::create_symlink("real/fresh.kvd", dir / "fresh.kvd");
    ASSERT_TRUE(WriteFileAtomically(dir / "fresh.kvd", "first"));
    EXPECT_EQ(Contents(dir / "real" / "fresh.kvd"), "first");
}

TEST(AtomicSave, TemporariesThatKilledSavesLeftAreRemovedByTheNextSave) {
    test::TempDir dir;
    Put(dir / ".t.kvd.saving-Ab12Cd", "left by a killed save");
    Put(dir / ".other.kvd.saving-Ab12Cd", "another file's");
    Put(dir / ".t.kvd.backup", "not one of ours");
    // A save running at the same time holds its lock.
    Put(dir / ".t.kvd.saving-Ef34Gh", "still being written");
    int running = ::open((dir / ".t.kvd.saving-Ef34Gh").c_str(), O_RDWR);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(dir / "t.kvd", "new"));
    EXPECT_FALSE(fs::exists(dir / ".t.kvd.saving-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / ".other.kvd.saving-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / ".t.kvd.backup"));
    EXPECT_TRUE(fs::exists(dir / ".t.kvd.saving-Ef34Gh"));
    ::close(running);
}

}  // namespace
}  // namespace tesmora::io
