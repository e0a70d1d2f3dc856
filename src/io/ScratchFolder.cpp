#include "io/ScratchFolder.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "io/FileIo.hpp"
#include "io/FileLock.hpp"

namespace tesmora::io {

namespace {

constexpr std::string_view kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The letters and digits after the prefix.
constexpr std::size_t kNameEndLength = 6;
// Of the 62^6 names, more taken than this means that something else stands in the way.
constexpr int kNamesTried = 100;
constexpr std::string_view kLockEnd = ".lock";

std::filesystem::path LockFileOf(const std::filesystem::path& parent, const std::string& name) {
    return parent / ("." + name + std::string(kLockEnd));
}

bool IsScratchName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + kNameEndLength && name.starts_with(prefix) &&
           name.substr(prefix.size()).find_first_not_of(kNameCharacters) == std::string_view::npos;
}

// The folder's name that an entry of the parent folder stands for: the folder itself or its lock
// file; empty for any other entry.
std::string ScratchNameOf(std::string_view entry, std::string_view prefix) {
    if (IsScratchName(entry, prefix)) return std::string(entry);
    if (entry.starts_with('.') && entry.ends_with(kLockEnd)) {
        entry = entry.substr(1, entry.size() - 1 - kLockEnd.size());
        if (IsScratchName(entry, prefix)) return std::string(entry);
    }
    return {};
}

// Whether the folder holds nothing but files of the kind's names and the temporary files of their
// writes; a folder that cannot be read through does not.
bool HoldsOnlyFilesOfTheKind(const std::filesystem::path& folder, const ScratchFolderKind& kind) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool named = std::any_of(kind.Files.begin(), kind.Files.end(), [&](const std::string& file) {
            return name == file || IsTemporaryFileOf(name, file);
        });
        if (!named || it->symlink_status(error).type() != std::filesystem::file_type::regular) return false;
    }
    return !error;
}

}  // namespace

ScratchFolder::ScratchFolder(const std::filesystem::path& parent, const std::string& prefix) {
    std::error_code ignored;
    std::filesystem::create_directories(parent, ignored);
    std::random_device random;
    std::uniform_int_distribution<std::size_t> character(0, kNameCharacters.size() - 1);
    errorNumber_ = EEXIST;
    for (int tried = 0; tried < kNamesTried; ++tried) {
        std::string name = prefix;
        for (std::size_t i = 0; i < kNameEndLength; ++i) name += kNameCharacters[character(random)];
        // The lock is taken before the folder is made, so that a start that finds the folder finds
        // it held.
        FileLockAttempt attempt = TryLockFile(LockFileOf(parent, name));
        if (attempt.Unusable()) {
            errorNumber_ = attempt.ErrorNumber;
            break;
        }
        if (!attempt.Lock) continue;  // another holder's name
        const std::filesystem::path folder = parent / name;
        if (::mkdir(folder.c_str(), 0700) == 0) {
            // Known by the system's numbers, which a folder made in its place later does not have.
            struct stat made {};
            (void)::lstat(folder.c_str(), &made);
            lock_ = std::move(attempt.Lock);
            path_ = folder;
            device_ = made.st_dev;
            inode_ = made.st_ino;
            errorNumber_ = 0;
            return;
        }
        errorNumber_ = errno;
        // A folder of that name that is not this holder's: another name is tried.
        if (errorNumber_ != EEXIST) break;
    }
    error_ = std::strerror(errorNumber_);
}

// The lock goes with the members, after the folder, so that the folder is never found without its
// holder. The folder was made here, so it goes even when its lock file went: no other holder makes
// a folder of a name that stands.
ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScratchFolderLoss ScratchFolder::Loss() const {
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0 || named.st_dev != device_ || named.st_ino != inode_)
        return ScratchFolderLoss::Folder;
    return lock_->StillNamed() ? ScratchFolderLoss::None : ScratchFolderLoss::LockFile;
}

std::filesystem::path ScratchFolder::LockFile() const { return lock_ ? lock_->File() : std::filesystem::path(); }

void RemoveAbandonedScratchFolders(const std::filesystem::path& parent, const ScratchFolderKind& kind) {
    std::set<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(parent, error);
    for (std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
        if (std::string name = ScratchNameOf(it->path().filename().native(), kind.Prefix); !name.empty())
            names.insert(std::move(name));
    }
    for (const std::string& name : names) {
        // Taken only when the lock file stands, holds a holder's text and no live holder holds the
        // folder; released (and so removed) at the end of the pass.
        const FileLockAttempt attempt = TryLockFile(LockFileOf(parent, name), LockFileUse::ClearLeftover);
        if (!attempt.Lock) continue;
        const std::filesystem::path folder = parent / name;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(folder, error))) continue;
        if (HoldsOnlyFilesOfTheKind(folder, kind))
            std::filesystem::remove_all(folder, error);
        else
            attempt.Lock->LeaveFile();
    }
}

}  // namespace tesmora::io
