#include "rbridge/RWorkFolder.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace tesmora::rbridge {

namespace {

PrivateFolder Refused(std::string english, std::string hungarian) {
    return {{}, std::move(english), std::move(hungarian)};
}

// The process id the lock file holds; 0 when it holds none yet.
pid_t LockOwner(int descriptor) {
    char text[32] = {};
    const ssize_t read = ::pread(descriptor, text, sizeof text - 1, 0);
    pid_t owner = 0;
    if (read > 0) std::from_chars(text, text + read, owner);
    return owner;
}

}  // namespace

RWorkFolderLock::~RWorkFolderLock() { ::close(descriptor_); }

RWorkFolderLockAttempt TryLockRWorkFolder(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kRWorkFolderLockFile;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return {nullptr, 0, file.string() + ": " + std::strerror(errno)};
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        RWorkFolderLockAttempt attempt{nullptr, 0, {}};
        if (error == EWOULDBLOCK) {
            attempt.Owner = LockOwner(descriptor);
        } else {
            attempt.Error = file.string() + ": " + std::strerror(error);
        }
        ::close(descriptor);
        return attempt;
    }
    auto lock = std::make_shared<RWorkFolderLock>(descriptor);
    const std::string owner = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) != 0 ||
        ::pwrite(descriptor, owner.data(), owner.size(), 0) != static_cast<ssize_t>(owner.size())) {
        return {nullptr, 0, file.string() + ": " + std::strerror(errno)};
    }
    return {std::move(lock), 0, {}};
}

PrivateFolder OpenPrivateFolder(const std::filesystem::path& folder) {
    const std::string name = folder.string();
    struct stat info {};
    if ((::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || ::lstat(folder.c_str(), &info) != 0) {
        const std::string reason = std::strerror(errno);
        return Refused("The R work folder cannot be made: " + name + "\n" + reason,
                       "Az R munkamappája nem hozható létre: " + name + "\n" + reason);
    }
    if (S_ISLNK(info.st_mode)) {
        return Refused("The R work folder is a symbolic link, so R analyses do not run: " + name,
                       "Az R munkamappája szimbolikus link, ezért R-elemzés nem futtatható: " + name);
    }
    if (!S_ISDIR(info.st_mode)) {
        return Refused("The R work folder is not a folder, so R analyses do not run: " + name,
                       "Az R munkamappája nem mappa, ezért R-elemzés nem futtatható: " + name);
    }
    if (info.st_uid != ::geteuid()) {
        return Refused("The R work folder belongs to another user, so R analyses do not run: " + name,
                       "Az R munkamappája más felhasználóé, ezért R-elemzés nem futtatható: " + name);
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return Refused("Other users may write into the R work folder, so R analyses do not run: " + name,
                       "Az R munkamappájába más felhasználók is írhatnak, ezért R-elemzés nem futtatható: " + name);
    }
    std::error_code error;
    std::filesystem::path real = std::filesystem::canonical(folder, error);
    if (error) {
        return Refused("The R work folder cannot be made: " + name + "\n" + error.message(),
                       "Az R munkamappája nem hozható létre: " + name + "\n" + error.message());
    }
    return {std::move(real), {}, {}};
}

}  // namespace tesmora::rbridge
