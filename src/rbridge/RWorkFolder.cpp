/*
 * Makes and checks the private R work folder and takes its lock for one copy of the program.
 * OpenPrivateFolder returns either the folder's real path or a problem in English and Hungarian.
 * The lock file's notes hold the process groups of R runs started under the lock. NoteRunningR
 * writes them. When TryLockRWorkFolder takes over a lock left by an ended copy, it ends those
 * groups and then empties the notes.
 */
#include "rbridge/RWorkFolder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>
#include <vector>

#include "io/SystemCause.hpp"

namespace tesmora::rbridge {

namespace {

PrivateFolder Refused(std::string english, std::string hungarian) {
    // An empty RealPath is what makes Ok() false.
    return {{}, std::move(english), std::move(hungarian)};
}

PrivateFolder NotMade(const std::string& name, int errorNumber) {
    const io::BilingualCause cause = io::FileErrorCause(errorNumber);
    return Refused("The R work folder cannot be made: " + name + "\nThe cause: " + cause.English,
                   "Az R munkamappája nem hozható létre: " + name + "\nAz oka: " + cause.Hungarian);
}

// How a running R's process group begins its line in the lock file.
constexpr std::string_view kRunningRNote = "R ";
// How long the taking of the folder waits for an ended copy's R to go once it is killed: far
// longer than a killed process takes to end.
constexpr std::chrono::seconds kEndedRGoes{5};

}  // namespace

RWorkFolderLockAttempt TryLockRWorkFolder(const std::filesystem::path& folder) {
    RWorkFolderLockAttempt attempt = io::TryLockFile(folder / kRWorkFolderLockFile);
    // Without the lock, or with nothing left in the notes, there is no R of an ended copy to stop.
    if (!attempt.Lock || attempt.LeftNotes.empty()) return attempt;
    for (const std::string& note : attempt.LeftNotes) {
        if (!note.starts_with(kRunningRNote)) continue;
        const std::optional<ui::ProcessGroupMark> group =
            ui::ParseProcessGroupMark(std::string_view(note).substr(kRunningRNote.size()));
        if (group) ui::EndMarkedProcessGroup(*group, kEndedRGoes);
    }
    // Empties the notes, so that a later taker does not try to end these groups again.
    NoteRunningR(*attempt.Lock, {});
    return attempt;
}

void NoteRunningR(io::FileLock& lock, std::span<const ui::ProcessGroupMark> groups) {
    std::vector<std::string> notes;
    for (const ui::ProcessGroupMark& group : groups) {
        notes.push_back(std::string(kRunningRNote) + ui::ProcessGroupMarkText(group));
    }
    lock.Note(notes);
}

PrivateFolder OpenPrivateFolder(const std::filesystem::path& folder) {
    const std::string name = folder.string();
    struct stat info {};
    // mkdir failing because the folder already exists is accepted. lstat, unlike stat, reports a
    // symbolic link as itself, which the link check below needs. errno comes from whichever of the
    // two calls failed.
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
    // The umask cuts mkdir's mode, and an existing folder keeps its own mode, so the group and
    // other write bits are checked here.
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
