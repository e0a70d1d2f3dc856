/*
 * Maps a file of the program folder to its per-user copy under the work folder, and reads or
 * writes through that mapping. UserCopyPath does the mapping; FileToRead takes the copy only when
 * it exists as a regular file. Reads therefore fall back to the shipped file, while writes always
 * go to the mapped path.
 */
#include "run/UserCopies.hpp"

#include "run/FrameState.hpp"

namespace tesmora::run {

namespace {

// The part of the path below folder, or nothing when the path does not lie under it.
std::optional<std::filesystem::path> RelativeBelow(const std::filesystem::path& folder,
                                                   const std::filesystem::path& path) {
    // Both paths are normalized lexically, without touching the disk or resolving links. Example:
    // folder /prog and path /prog/lang/en.txt give lang/en.txt; path /other/x.txt gives
    // ../other/x.txt.
    const std::filesystem::path rest = path.lexically_normal().lexically_relative(folder.lexically_normal());
    // An empty result means no relative path exists, "." means the folder itself, and a leading
    // ".." means a path outside the folder; none of these has a copy.
    if (rest.empty() || rest == "." || *rest.begin() == "..") return std::nullopt;
    return rest;
}

}  // namespace

std::filesystem::path UserCopyPath(const FrameState& frame, const std::filesystem::path& file) {
    // Without both folders there is nothing to map to, so the file stands for itself.
    if (frame.ProgDir.empty() || frame.BaseDir.empty()) return file;
    std::optional<std::filesystem::path> below = RelativeBelow(frame.ProgDir, file);
    return below ? frame.BaseDir / *below : file;
}

std::filesystem::path FileToRead(const FrameState& frame, const std::filesystem::path& file) {
    const std::filesystem::path copy = UserCopyPath(frame, file);
    std::error_code error;
    // The error_code overload does not throw; any failure to check counts as no copy.
    return std::filesystem::is_regular_file(copy, error) ? copy : file;
}

std::optional<std::vector<std::string>> ReadUserCopy(const FrameState& frame, const std::filesystem::path& file) {
    return io::ReadTextFile(FileToRead(frame, file));
}

io::WriteResult WriteUserCopy(const FrameState& frame, const std::filesystem::path& file,
                              const std::vector<std::string>& lines) {
    const std::filesystem::path copy = UserCopyPath(frame, file);
    std::error_code error;
    std::filesystem::create_directories(copy.parent_path(), error);
    return io::WriteTextFile(copy, lines);
}

}  // namespace tesmora::run
