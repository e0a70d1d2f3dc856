#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "io/FileLock.hpp"
#include "support/ProgramFixture.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

namespace fs = std::filesystem;

const std::string kThisProcess = std::to_string(::getpid()) + "\n";

TEST(FileLock, TheHolderWritesItsProcessIdAndTheFileGoesWithTheLock) {
    test::TempDir dir;
    const fs::path file = dir / ".owner.lock";
    {
        const FileLockAttempt taken = TryLockFile(file);
        ASSERT_TRUE(taken.Lock);
        EXPECT_EQ(ReadFileBytes(file), kThisProcess);
        const FileLockAttempt second = TryLockFile(file);
        EXPECT_TRUE(second.Owned());
        EXPECT_EQ(second.Owner, ::getpid());
    }
    EXPECT_FALSE(fs::exists(file)) << "no lock file is left of a holder that has ended";
}

// A holder notes lines below its process id, which another holder reads as it waits for the lock
// by the first line alone. A holder that takes the lock from the file of one that ended without
// removing it (a killed one) gets that holder's notes, which stay below its own process id until
// it notes its own; a file made anew holds none.
TEST(FileLock, AHoldersNotesReachTheHolderThatTakesItsFileOver) {
    test::TempDir dir;
    const fs::path file = dir / ".owner.lock";
    {
        const FileLockAttempt taken = TryLockFile(file);
        ASSERT_TRUE(taken.Lock);
        EXPECT_TRUE(taken.LeftNotes.empty());
        taken.Lock->Note({"R 4242 123 boot", "R 4343 124 boot"});
        EXPECT_EQ(ReadFileBytes(file), kThisProcess + "R 4242 123 boot\nR 4343 124 boot\n");
        EXPECT_EQ(TryLockFile(file).Owner, ::getpid());
        taken.Lock->Note({"R 4242 123 boot"});
        EXPECT_EQ(ReadFileBytes(file), kThisProcess + "R 4242 123 boot\n");
    }
    // As a killed holder leaves it: another process's id, and its notes.
    test::ProgramFixture::WriteFile(file, "999999\nR 4242 123 boot\n\nR 4343 124 boot\n");
    const FileLockAttempt taken = TryLockFile(file);
    ASSERT_TRUE(taken.Lock);
    EXPECT_EQ(taken.LeftNotes, (std::vector<std::string>{"R 4242 123 boot", "R 4343 124 boot"}));
    EXPECT_EQ(ReadFileBytes(file), kThisProcess + "R 4242 123 boot\nR 4343 124 boot\n");
    taken.Lock->Note({});
    EXPECT_EQ(ReadFileBytes(file), kThisProcess);
}

// A holder that tries again once the other has ended and removed its file takes the lock of a new
// file that the name gives, so that a third holder cannot take the same name beside it.
TEST(FileLock, AHolderTryingAgainTakesTheLockOfTheFileTheNameGives) {
    test::TempDir dir;
    const fs::path file = dir / ".owner.lock";
    std::optional<FileLockAttempt> first = TryLockFile(file);
    ASSERT_TRUE(first->Lock);
    EXPECT_TRUE(TryLockFile(file).Owned());
    first.reset();
    const FileLockAttempt second = TryLockFile(file);
    ASSERT_TRUE(second.Lock);
    EXPECT_EQ(ReadFileBytes(file), kThisProcess);
    EXPECT_TRUE(TryLockFile(file).Owned()) << "the name is held";
}

// What can stand at a lock file's name that the program did not make. Each is refused as it is,
// neither changed nor removed: a file with a further name (as a de-duplicating backup or a snapshot
// makes them) keeps its text, and a node stays in place. False when the test's user cannot make it.
struct Occupant {
    const char* What;
    std::function<bool(const fs::path& lock, const fs::path& elsewhere)> Make;
};

const Occupant kOccupants[] = {
    {"a file with a further name (a hard link)",
     [](const fs::path& lock, const fs::path& elsewhere) {
         test::ProgramFixture::WriteFile(elsewhere, "months of work");
         fs::create_hard_link(elsewhere, lock);
         return true;
     }},
    {"a FIFO", [](const fs::path& lock, const fs::path&) { return ::mkfifo(lock.c_str(), 0600) == 0; }},
    {"a device node (the null device's)",
     [](const fs::path& lock, const fs::path&) { return ::mknod(lock.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; }},
    {"a folder", [](const fs::path& lock, const fs::path&) { return fs::create_directory(lock); }},
    {"a symbolic link to a file",
     [](const fs::path& lock, const fs::path& elsewhere) {
         test::ProgramFixture::WriteFile(elsewhere, "months of work");
         fs::create_symlink(elsewhere, lock);
         return true;
     }},
};

TEST(FileLock, WhatTheProgramDidNotMakeAtALocksNameIsRefusedAndLeftAsItIs) {
    for (const Occupant& occupant : kOccupants) {
        SCOPED_TRACE(occupant.What);
        test::TempDir dir;
        const fs::path lock = dir / ".owner.lock";
        const fs::path elsewhere = dir / "work.txt";
        if (!occupant.Make(lock, elsewhere)) {
            std::printf("left out: %s (only root makes one)\n", occupant.What);
            continue;
        }
        struct stat before {};
        if (::lstat(lock.c_str(), &before) != 0) {
            ADD_FAILURE() << "expected ::lstat(lock.c_str(), &before) == 0, got "
                          << ::testing::PrintToString(::lstat(lock.c_str(), &before));
            continue;
        }

        const bool taken = TryLockFile(lock).Lock != nullptr;

        EXPECT_FALSE(taken);
        struct stat after {};
        if (::lstat(lock.c_str(), &after) != 0) {
            ADD_FAILURE() << "expected ::lstat(lock.c_str(), &after) == 0, got "
                          << ::testing::PrintToString(::lstat(lock.c_str(), &after))
                          << "; " << "the name stays";
            continue;
        }
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(ReadFileBytes(elsewhere), "months of work");
        }
    }
}

// A holder learns that its lock file was removed (by hand, or by a cleaning tool) or replaced: its
// lock keeps nobody out any more. Once it ends it leaves the file the name gives now alone.
TEST(FileLock, AHolderLearnsThatItsLockFileWentAndLeavesTheNextOneAlone) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "removed");
        test::TempDir dir;
        const fs::path file = dir / ".owner.lock";
        std::optional<FileLockAttempt> first = TryLockFile(file);
        ASSERT_TRUE(first->Lock);
        EXPECT_TRUE(first->Lock->StillNamed());
        fs::remove(file);
        if (replaced) test::ProgramFixture::WriteFile(file, "");
        EXPECT_FALSE(first->Lock->StillNamed());

        const FileLockAttempt second = TryLockFile(file);
        ASSERT_TRUE(second.Lock) << "nobody holds the file the name gives";
        first.reset();
        EXPECT_TRUE(second.Lock->StillNamed());
        EXPECT_EQ(ReadFileBytes(file), kThisProcess);
    }
}

}  // namespace
}  // namespace tesmora::io
