#pragma once
// The program's own folders (tables, languages, help) are searched without regard to the case of a
// file name, so that "FTAB.TXT" finds "ftab.txt"; one spelling is kept on disk.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tesmora::io {

// Whether two names are the same when ASCII letters are compared without case.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// The regular file in folder whose name equals name when ASCII letters are compared without case;
// an exact spelling wins over the others. Nothing when there is none or name is not a plain file name.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& folder,
                                                          std::string_view name);

}  // namespace tesmora::io
