#pragma once
// A folder of the run's own for work files nobody else should see: made fresh and private
// (mode 0700, a name no other folder has) under a parent such as the work folder, and removed with
// everything in it when the object goes. While it lives, a lock file beside it holds it (the
// folder's name after a ".", ending in ".lock"; see FileLock), so that a copy of the program that
// was ended before it could remove its folder leaves one that no live copy holds, which
// RemoveAbandonedScratchFolders removes.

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

private:
    std::shared_ptr<FileLock> lock_;
    std::filesystem::path path_;
    std::string error_;
    int errorNumber_ = 0;
};

// Removes, under `parent`, the scratch folders made with `prefix` that no live holder holds, with
// everything in them, and their lock files, also those left without a folder. Only folders of that
// name are removed, never a symbolic link or a file in a folder's place; a folder whose lock file
// cannot be used (another user's, a link, a folder) stays.
void RemoveAbandonedScratchFolders(const std::filesystem::path& parent, const std::string& prefix);

}  // namespace tesmora::io
