#include "rbridge/RWorkFolder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "io/SystemCause.hpp"

namespace tesmora::rbridge {

namespace {

PrivateFolder Refused(std::string english, std::string hungarian) {
    return {{}, std::move(english), std::move(hungarian)};
}

PrivateFolder NotMade(const std::string& name, int errorNumber) {
    const io::BilingualCause cause = io::FileErrorCause(errorNumber);
    return Refused("The R work folder cannot be made: " + name + "\nThe cause: " + cause.English,
                   "Az R munkamappája nem hozható létre: " + name + "\nAz oka: " + cause.Hungarian);
}

}  // namespace

RWorkFolderLockAttempt TryLockRWorkFolder(const std::filesystem::path& folder) {
    return io::TryLockFile(folder / kRWorkFolderLockFile);
}

PrivateFolder OpenPrivateFolder(const std::filesystem::path& folder) {
    const std::string name = folder.string();
    struct stat info {};
    if ((::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || ::lstat(folder.c_str(), &info) != 0) {
        return NotMade(name, errno);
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
    if (error) return NotMade(name, error.value());
    return {std::move(real), {}, {}};
}

}  // namespace tesmora::rbridge
