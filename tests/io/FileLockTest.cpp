#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "io/FileIo.hpp"
#include "io/FileLock.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

namespace fs = std::filesystem;

const std::string kThisProcess = std::to_string(::getpid()) + "\n";

// Whether a holder waits for the lock of the file with this inode (the system's list of locks
// shows it with "->").
bool SomeoneWaitsFor(ino_t inode) {
    std::ifstream locks("/proc/locks");
    const std::string suffix = ":" + std::to_string(inode) + " ";
    for (std::string line; std::getline(locks, line);) {
        if (line.find("-> FLOCK") != std::string::npos && line.find(suffix) != std::string::npos) return true;
    }
    return false;
}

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

// A holder that waited on the file of one that has ended and removed it takes the lock of a file
// that the name gives, so that a third holder cannot take the same name beside it.
TEST(FileLock, AWaitingHolderTakesTheLockOfTheFileTheNameGives) {
    test::TempDir dir;
    const fs::path file = dir / ".owner.lock";
    std::optional<FileLockAttempt> first = TryLockFile(file);
    ASSERT_TRUE(first->Lock);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    std::future<FileLockAttempt> waiting = std::async(std::launch::async, [&] { return LockFile(file); });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!SomeoneWaitsFor(status.st_ino)) {
        ASSERT_LT(std::chrono::steady_clock::now(), limit) << "the second holder never came to wait";
        std::this_thread::yield();
    }
    first.reset();
    const FileLockAttempt second = waiting.get();
    ASSERT_TRUE(second.Lock);
    EXPECT_EQ(ReadFileBytes(file), kThisProcess);
    EXPECT_TRUE(TryLockFile(file).Owned()) << "the name is held";
}

}  // namespace
}  // namespace tesmora::io
