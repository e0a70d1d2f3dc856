#pragma once
// File > Open of an SPSS portable file: the file is read into a table apart from the windows,
// which the open routine puts in place of the current table only when the file could be read.

#include <filesystem>
#include <optional>

#include "datamgmt/PortableFile.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

// `LoadPorFile`: reads the file with the status bar counting the cases, then says what did not
// fit the table or broke off (variables or cases beyond the limits, a case cut in the middle,
// value labels not kept) and that the file has been loaded. A missing, unreadable or damaged file
// is reported with its reason and gives nothing.
std::optional<PorImport> LoadPorFile(run::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::datamgmt
