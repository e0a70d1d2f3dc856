#include "io/FileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace tesmora::io {

namespace {

// The process id the lock file holds; 0 when it holds none yet.
pid_t LockOwner(int descriptor) {
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
    pid_t owner = 0;
    if (read > 0) std::from_chars(text, text + read, owner);
    return owner;
}

}  // namespace

FileLock::~FileLock() { ::close(descriptor_); }

FileLockAttempt TryLockFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return {nullptr, 0, file.string() + ": " + std::strerror(errno)};
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        FileLockAttempt attempt{nullptr, 0, {}};
        if (error == EWOULDBLOCK) {
            attempt.Owner = LockOwner(descriptor);
        } else {
            attempt.Error = file.string() + ": " + std::strerror(error);
        }
        ::close(descriptor);
        return attempt;
    }
    auto lock = std::make_shared<FileLock>(descriptor);
    const std::string owner = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, owner.data(), owner.size(), 0) != static_cast<ssize_t>(owner.size())) {
        return {nullptr, 0, file.string() + ": " + std::strerror(errno)};
    }
    return {std::move(lock), 0, {}};
}

}  // namespace tesmora::io
