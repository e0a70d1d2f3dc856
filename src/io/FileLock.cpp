#include "io/FileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

FileLockAttempt Unusable(const std::filesystem::path& file, int error) {
    return {nullptr, 0, file.string() + ": " + std::strerror(error), error};
}

FileLockAttempt TakeLock(const std::filesystem::path& file, bool wait) {
    while (true) {
        const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0) return Unusable(file, errno);
        int locked = 0;
        do {
            locked = ::flock(descriptor, wait ? LOCK_EX : LOCK_EX | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            const int error = errno;
            FileLockAttempt attempt = error == EWOULDBLOCK ? FileLockAttempt{nullptr, LockOwner(descriptor), {}, 0}
                                                           : Unusable(file, error);
            ::close(descriptor);
            return attempt;
        }
        // A holder that ended may have removed the file after it was opened here, and a lock on a
        // removed file keeps nobody out.
        if (!StillNamed(descriptor, file)) {
            ::close(descriptor);
            continue;
        }
        auto lock = std::make_shared<FileLock>(descriptor, file);
        const std::string owner = std::to_string(::getpid()) + "\n";
        if (::ftruncate(descriptor, 0) != 0 ||
            ::pwrite(descriptor, owner.data(), owner.size(), 0) != static_cast<ssize_t>(owner.size())) {
            return Unusable(file, errno);
        }
        return {std::move(lock), 0, {}, 0};
    }
}

}  // namespace

bool StillNamed(int descriptor, const std::filesystem::path& file) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(file.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The file goes while it is still locked, so that no other holder takes it in between.
FileLock::~FileLock() {
    if (StillNamed(descriptor_, file_)) ::unlink(file_.c_str());
    ::close(descriptor_);
}

FileLockAttempt TryLockFile(const std::filesystem::path& file) { return TakeLock(file, false); }

FileLockAttempt LockFile(const std::filesystem::path& file) { return TakeLock(file, true); }

}  // namespace tesmora::io
