#pragma once
// The parts of a file name or path: folder, bare name, extension, and a suffix put before the
// extension.

#include <string>
#include <string_view>

namespace tesmora::table {

std::string FileExtensionOf(std::string_view fileName);
std::string BaseNameOf(std::string_view fileName);

// The path up to and including its last "/"; empty when there is none.
std::string ExtractDirWithSlash(std::string_view path);
// The path up to and including the last "/" before its final character, so a trailing "/" is
// passed over; empty when there is none.
std::string ExtractParentDirWithSlash(std::string_view path);
// The file name without folder and without its last extension; a name without "." is whole.
std::string ExtractBareFileName(std::string_view path);

// The suffix put in front of the file name's extension: a.b.kvd with _x gives a.b_x.kvd.
std::string ReplaceExtension(std::string_view fileName, std::string_view suffix);

}  // namespace tesmora::table
