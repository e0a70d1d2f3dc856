#pragma once
// A folder of the run's own for work files nobody else should see: made fresh and private
// (mode 0700, a name no other folder has) under a parent such as the system's temporary folder,
// and removed with everything in it when the object goes.

#include <filesystem>
#include <string>

namespace tesmora::io {

class ScratchFolder {
public:
    // `prefix` begins the folder's name; when the folder cannot be made, Ok() is false.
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
    std::filesystem::path path_;
    std::string error_;
    int errorNumber_ = 0;
};

}  // namespace tesmora::io
