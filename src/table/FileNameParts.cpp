/*
 * Splits file names and paths at their dots and "/" characters with string_view searches, building
 * the results without touching the file system.
 */
#include "table/FileNameParts.hpp"

namespace tesmora::table {

std::string FileExtensionOf(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    // The part after the last dot: "a.b.kvd" gives "kvd"; a name without a dot gives an empty
    // string.
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot + 1));
}

// Cut at the first dot, unlike the other functions: "a.b.kvd" gives "a".
std::string BaseNameOf(std::string_view fileName) { return std::string(fileName.substr(0, fileName.find('.'))); }

std::string ExtractDirWithSlash(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractParentDirWithSlash(std::string_view path) {
    if (path.size() < 2) return {};
    // The search starts before the final character, so "/x/y/" gives "/x/"; a path shorter than 2
    // characters gives an empty string.
    std::size_t slash = path.rfind('/', path.size() - 2);
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractBareFileName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot, rfind gives npos and the whole name is kept; "dir/a.b.kvd" gives "a.b".
    return std::string(name.substr(0, name.rfind('.')));
}

std::string ReplaceExtension(std::string_view fileName, std::string_view suffix) {
    std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::string(suffix) + "." + std::string(fileName);
    return std::string(fileName.substr(0, dot)) + std::string(suffix) + std::string(fileName.substr(dot));
}

}  // namespace tesmora::table
