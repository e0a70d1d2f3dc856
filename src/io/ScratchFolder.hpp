#pragma once
// A folder of the run's own for work files nobody else should see: made fresh and private
// (mode 0700, a name no other folder has) under a parent such as the work folder, and removed with
// everything in it when the object goes. While it lives, a lock file beside it holds it (the
// folder's name after a ".", ending in ".lock"; see FileLock). The lock file is made before the
// folder and goes after it, so a copy of the program that was ended before it could remove its
// folder leaves the folder with its lock file standing and held by no one, which
// RemoveAbandonedScratchFolders removes. A folder of such a name without a lock file was never a
// scratch folder (the user's own, say "_provi-2024q1"), and stays.

#include <filesystem>
#include <memory>
#include <string>

namespace tesmora::io {

class FileLock;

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
    // Whether the lock file still holds the folder. One removed by hand or by a cleaning tool
    // holds it no more: the holder then reads nothing more from the folder.
    bool StillHeld() const;
    // The lock file; empty when the folder could not be made.
    std::filesystem::path LockFile() const;

private:
    std::shared_ptr<FileLock> lock_;
    std::filesystem::path path_;
    std::string error_;
    int errorNumber_ = 0;
};

// Removes, under `parent`, the scratch folders made with `prefix` whose lock file stands and can
// be taken (no live holder holds it), with everything in them, and their lock files, also those
// left without a folder. Only folders of that name are removed, never a symbolic link or a file in
// a folder's place; a folder without a lock file, or whose lock file cannot be used (another
// user's, a link, a folder), stays, and no lock file is made for it.
void RemoveAbandonedScratchFolders(const std::filesystem::path& parent, const std::string& prefix);

}  // namespace tesmora::io
