#pragma once
// A lock file that one holder at a time owns, so that copies of the program that share a folder
// keep apart what each of them uses there. The holder locks the file and writes its process id
// into it; the system ends the lock with the process however the process ends, so a file left by
// a process that is gone locks nothing. Two holders in one process exclude each other as well.
// A holder that ends removes the file, so that a folder keeps no lock file of a holder that has
// ended; one that takes a lock makes sure that the file it locked is still the one the name gives.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tesmora::io {

// Held while the object lives; the file goes with it.
class FileLock {
public:
    FileLock(int descriptor, std::filesystem::path file) : descriptor_(descriptor), file_(std::move(file)) {}
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor_;
    std::filesystem::path file_;
};

struct FileLockAttempt {
    std::shared_ptr<FileLock> Lock;  // taken
    pid_t Owner = 0;                 // not taken: the owner's process id (0 when not known yet)
    std::string Error;               // not taken: the lock file cannot be used, and why
    int ErrorNumber = 0;             // with an Error: the system's number for why
    // Another holder owns the lock.
    bool Owned() const { return Lock == nullptr && Error.empty(); }
};

// Whether an open file is still the one that the name gives: one that another process removed
// (or replaced) after it was opened here is not.
bool StillNamed(int descriptor, const std::filesystem::path& file);

// Takes the lock of the file, made when missing, without waiting.
FileLockAttempt TryLockFile(const std::filesystem::path& file);
// The same, waiting while another holder owns the lock; only an Error leaves it untaken.
FileLockAttempt LockFile(const std::filesystem::path& file);

}  // namespace tesmora::io
