#pragma once
// The files of the program folder that the user may edit (language files, help texts, notes).
// The program folder may be read-only, so each edited file is kept as a per-user copy at the
// same place under the work folder, and that copy is read in preference to the shipped file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {

struct FrameState;

// Where the user's copy of a program-folder file lies; a file outside the program folder is
// its own copy.
std::filesystem::path UserCopyPath(const FrameState& frame, const std::filesystem::path& file);
// The user's copy when it exists, else the file itself.
std::filesystem::path FileToRead(const FrameState& frame, const std::filesystem::path& file);
std::optional<std::vector<std::string>> ReadUserCopy(const FrameState& frame, const std::filesystem::path& file);
// Writes the user's copy, making its folders first.
io::WriteResult WriteUserCopy(const FrameState& frame, const std::filesystem::path& file,
                              const std::vector<std::string>& lines);

}  // namespace tesmora::run
