#pragma once
// Reading and writing whole files. Every write goes to a temporary file in the target's folder
// and is renamed into place, so a failure leaves the old file as it was.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tesmora::io {

struct WriteResult {
    bool Ok = false;
    std::string Error;  // the system's reason when not Ok
    explicit operator bool() const { return Ok; }
};

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Writes text lines in the program's file encoding (Windows-1250, CR LF).
WriteResult WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path);
// Reads a text file into UTF-8 lines, whatever its encoding and line ends.
std::optional<std::vector<std::string>> ReadTextFile(const std::filesystem::path& path);

}  // namespace tesmora::io
