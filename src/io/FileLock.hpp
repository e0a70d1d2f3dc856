#pragma once
// A lock file that one holder at a time owns, so that copies of the program that share a folder
// keep apart what each of them uses there. The holder locks the file and writes its process id
// into it; the system ends the lock with the process however the process ends, so a file left by
// a process that is gone locks nothing. Two holders in one process exclude each other as well.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tesmora::io {

// Held while the object lives.
class FileLock {
public:
    explicit FileLock(int descriptor) : descriptor_(descriptor) {}
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int descriptor_;
};

struct FileLockAttempt {
    std::shared_ptr<FileLock> Lock;  // taken
    pid_t Owner = 0;                 // not taken: the owner's process id (0 when not known yet)
    std::string Error;               // not taken: the lock file cannot be used, and why
    // Another holder owns the lock.
    bool Owned() const { return Lock == nullptr && Error.empty(); }
};

// Takes the lock of the file, made when missing, without waiting.
FileLockAttempt TryLockFile(const std::filesystem::path& file);

}  // namespace tesmora::io
