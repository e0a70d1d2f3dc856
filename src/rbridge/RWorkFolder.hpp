#pragma once
// The R work folder, where the R runs exchange their scripts, data and results. It is private to
// the user: made with mode 0700, and refused when it is a symbolic link, belongs to another user
// or others may write into it, since R reads and the program deletes what lies there.

#include <filesystem>
#include <span>
#include <string>

#include "io/FileLock.hpp"
#include "ui/ProcessGroups.hpp"

namespace tesmora::rbridge {

struct PrivateFolder {
    std::filesystem::path RealPath;  // empty when refused
    std::string EnglishProblem;
    std::string HungarianProblem;
    bool Ok() const { return !RealPath.empty(); }
};

// Makes the folder (mode 0700) when it is missing, then checks it as above.
PrivateFolder OpenPrivateFolder(const std::filesystem::path& folder);

// The name of the lock file in the R work folder.
inline constexpr const char* kRWorkFolderLockFile = "Rrun.lock";

// One program's ownership of the R work folder for a run, so that two copies of the program never
// read or delete each other's R files: the lock file in the folder (see io::FileLock). Dropping the
// lock ends the ownership.
using RWorkFolderLockAttempt = io::FileLockAttempt;

// Takes the lock of the folder without waiting. Taken from a copy of the program that ended without
// giving the folder up (killed by the system, a crash, a forced quit) while its R ran, it first
// ends what that copy's R still runs there (NoteRunningR), so that nothing of it writes there any
// more.
RWorkFolderLockAttempt TryLockRWorkFolder(const std::filesystem::path& folder);

// Notes in the folder's lock file the process groups of the owner's R runs that are running
// (none once they have ended), for TryLockRWorkFolder.
void NoteRunningR(io::FileLock& lock, std::span<const ui::ProcessGroupMark> groups);

}  // namespace tesmora::rbridge
