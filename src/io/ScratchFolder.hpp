#pragma once
// A folder of the run's own for work files nobody else should see: made fresh and private
// (mode 0700, a name no other folder has) under a parent such as the work folder, and removed with
// everything in it when the object goes. While it lives, a lock file beside it holds it (the
// folder's name after a ".", ending in ".lock"; see FileLock). The lock file is made before the
// folder and goes after it, so a copy of the program that was ended before it could remove its
// folder leaves the folder with its lock file standing and held by no one, which
// RemoveAbandonedScratchFolders removes. A folder of such a name without a lock file was never a
// scratch folder (the user's own, say "_provi-2024q1"), and stays; so does one with a lock file
// that the program did not write, or that holds a file the program does not put there (a backup
// or sync tool may restore a hidden file beside the user's folder).

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tesmora::io {

class FileLock;

// A kind of scratch folder: how the names of its folders begin, and the names of the files the
// program puts in them.
struct ScratchFolderKind {
    std::string Prefix;
    std::vector<std::string> Files;
};

// What went of a scratch folder while it was in use.
enum class ScratchFolderLoss { None, Folder, LockFile };

class ScratchFolder {
public:
    // `prefix` begins the folder's name, six letters or digits end it; when the folder cannot be
    // made, Ok() is false.
    ScratchFolder(const std::filesystem::path& parent, const std::string& prefix);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool Ok() const { return !path_.empty(); }
    const std::filesystem::path& Path() const { return path_; }
    // The system's reason when the folder could not be made, in its words and by its number.
    const std::string& Error() const { return error_; }
    int ErrorNumber() const { return errorNumber_; }
    // What of the folder was removed (by hand, or by a cleaning tool) since it was made: the
    // folder itself (also when another folder took its name), or the lock file, which then holds
    // it no more; the folder when both went. The holder then reads nothing more from the folder.
    // Only of a folder made (Ok).
    ScratchFolderLoss Loss() const;
    // The lock file; empty when the folder could not be made.
    std::filesystem::path LockFile() const;

private:
    std::shared_ptr<FileLock> lock_;
    std::filesystem::path path_;
    // The folder made, as the system knows it.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string error_;
    int errorNumber_ = 0;
};

// Removes, under `parent`, the scratch folders of the kind that a holder left: a folder of the
// kind's name whose lock file stands, holds what a holder writes into it (see LockFileUse) and can
// be taken (no live holder holds it), and that holds nothing but files of the kind's names (and the
// temporary files of their writes), with those files and its lock file; and such a lock file left
// without a folder. Nothing else is removed or changed: a folder without a lock file, or whose lock
// file holds another text or cannot be used (another user's, a link, a folder), or that holds
// anything else, stays with its lock file; a symbolic link or a file in a folder's place stays;
// no lock file is made.
void RemoveAbandonedScratchFolders(const std::filesystem::path& parent, const ScratchFolderKind& kind);

}  // namespace tesmora::io
