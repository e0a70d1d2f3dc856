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

std::optional<RProgramProblem> CheckRProgramChoice(const std::filesystem::path& path) {
    const std::string text = path.string();
    if (text.find_first_of(";\r\n") != std::string::npos) {
        return RProgramProblem{"The path of the R program cannot hold \";\" or a line break:\n" + text,
                               "Az R program elérési útvonalában nem lehet \";\" vagy sortörés:\n" + text};
    }
    if (!IsExecutableFile(path)) {
        return RProgramProblem{"This is not a program that can be run:\n" + text,
                               "Ez nem futtatható program:\n" + text};
    }
    return std::nullopt;
}

}  // namespace tesmora::rbridge
