#pragma once
// Writing the table as tab-delimited text: the short names, then one line per case; the case
// numbers and the variable definitions are not written.

#include <filesystem>
#include <string>

#include "ui/GridStore.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// The file's text in memory (UTF-8): rows 0..N of columns 1..V joined by TAB, each ended by CR LF.
std::string TabDelimitedText(const ui::GridStore& data);

// Writes the data grid to the file atomically and says so; a failed write is reported and
// leaves any earlier file as it was. False when no file was written.
bool ExportTabDelimited(frame::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::table
