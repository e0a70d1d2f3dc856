#pragma once
// A lock file that one holder at a time owns, so that copies of the program that share a folder
// keep apart what each of them uses there. The holder locks the file and writes its process id
// into it; the system ends the lock with the process however the process ends, so a file left by
// a process that is gone locks nothing. Two holders in one process exclude each other as well.
// A holder that ends removes the file, so that a folder keeps no lock file of a holder that has
// ended; one that takes a lock makes sure that the file it locked is still the one the name gives.
// Only a regular file with no other name is taken for a lock file: anything else at the name (a
// folder, a link, a file with further names, a device or FIFO) was not made by the program, and is
// neither changed nor removed.
// A lock keeps others out only while its file is still the one the name gives: one removed by
// hand or by a cleaning tool lets another holder make a new one. So a holder asks StillNamed()
// before it writes or deletes what the lock guards.
// The file holds its holder's process id on its first line; below it the holder may note what a
// later holder must know should this one end without removing the file (killed by the system, a
// crash, a forced quit), such as what it started that may still run. A holder that takes the lock
// from such a file gets those notes, and they stay in the file until it notes its own.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/SystemCause.hpp"

namespace tesmora::io {

// Held while the object lives; the file goes with it.
class FileLock {
public:
    FileLock(int descriptor, std::filesystem::path file) : descriptor_(descriptor), file_(std::move(file)) {}
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Whether the locked file is still the one the name gives; once it is not, the lock keeps
    // nobody out.
    bool StillNamed() const;
    const std::filesystem::path& File() const { return file_; }
    // Leaves the file where it stands when the lock ends: one that clears what a holder left keeps
    // a file that turned out to guard something of someone else's.
    void LeaveFile() { leaveFile_ = true; }
    // Puts the lines (none of them holding a line break) below the holder's process id in place of
    // what stood there; a file that cannot be written keeps what it held.
    void Note(const std::vector<std::string>& lines);

private:
    int descriptor_;
    std::filesystem::path file_;
    bool leaveFile_ = false;
};

// What stands at a lock file's name in place of a file that can be a lock file.
enum class LockNameOccupant { Nothing, Folder, SymbolicLink, FileWithFurtherNames, Device, FileWithOtherText };

struct FileLockAttempt {
    std::shared_ptr<FileLock> Lock;  // taken
    pid_t Owner = 0;                 // owned by another holder: its process id (0 when not known yet)
    // Not taken because the lock file cannot be used: the system's number for why, where the system
    // refused it, and what stands at the name, which the user may remove (Nothing when the system
    // refused the file for another reason, such as a folder that may only be read).
    int ErrorNumber = 0;
    LockNameOccupant Occupant = LockNameOccupant::Nothing;
    // The lock file cannot be used; LockFileCause tells why.
    bool Unusable() const { return ErrorNumber != 0 || Occupant != LockNameOccupant::Nothing; }
    // Another holder owns the lock.
    bool Owned() const { return Lock == nullptr && !Unusable(); }
    // Taken from a holder that ended without removing the file: what that holder had noted.
    std::vector<std::string> LeftNotes;
};

// Whether an open file is still the one that the name gives: one that another process removed
// (or replaced) after it was opened here is not.
bool StillNamed(int descriptor, const std::filesystem::path& file);

// What a lock attempt is for. A holder that is about to use what the lock guards takes the file,
// making it when it is missing, and writes its process id into it. One that clears what a holder
// left changes nothing in the file it takes, and takes only one that stands (a missing one: Unusable
// with ENOENT) and holds what a holder writes: a process id and a line end, or nothing when the
// holder was ended between making the file and writing it. A file holding any other text is
// someone else's (Unusable, FileWithOtherText).
enum class LockFileUse { Hold, ClearLeftover };

// Takes the lock of the file without waiting.
FileLockAttempt TryLockFile(const std::filesystem::path& file, LockFileUse use = LockFileUse::Hold);

// Why an Unusable attempt could not use the lock file, in both languages.
BilingualCause LockFileCause(const FileLockAttempt& attempt);

}  // namespace tesmora::io
