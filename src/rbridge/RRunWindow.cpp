#include "rbridge/RRunWindow.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace tesmora::rbridge {

namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> FindRProgram(const std::string& rProgPath) {
    if (!rProgPath.empty() && IsExecutableFile(rProgPath)) return std::filesystem::path(rProgPath);
    const char* searchPath = std::getenv("PATH");
    std::string_view folders = searchPath != nullptr ? searchPath : "";
    while (!folders.empty()) {
        std::size_t colon = folders.find(':');
        std::string_view folder = folders.substr(0, colon);
        if (!folder.empty() && IsExecutableFile(std::filesystem::path(folder) / "R")) {
            return std::filesystem::path(folder) / "R";
        }
        folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    }
    return std::nullopt;
}

}  // namespace tesmora::rbridge
