/*
 * Finds a regular file in a folder by a name compared without ASCII case: the exact spelling is
 * tried first, and only when it is missing is the folder listed.
 */
#include "io/FileLookup.hpp"

#include <algorithm>
#include <string>
#include <system_error>

namespace tesmora::io {

namespace {

// Only A to Z are lowered, so the bytes of non-ASCII letters must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

}  // namespace

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name) {
    const std::filesystem::path asked(name);
    // A name with a folder part, such as "a/b", has a filename that differs from itself and is
    // refused.
    if (name.empty() || asked.filename() != asked || name == "." || name == "..") return std::nullopt;
    if (IsRegularFile(folder / asked)) return folder / asked;

    // Among several spellings the first in byte order is taken, so the choice does not depend on
    // the order the file system lists them in.
    std::optional<std::filesystem::path> found;
    std::error_code error;
    // A folder that cannot be listed, or that fails partway through, ends the search with what was
    // found by then.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string entryName = entry->path().filename().string();
        if (!EqualIgnoringAsciiCase(entryName, name) || !IsRegularFile(entry->path())) continue;
        if (!found || entryName < found->filename().string()) found = entry->path();
    }
    return found;
}

}  // namespace tesmora::io
