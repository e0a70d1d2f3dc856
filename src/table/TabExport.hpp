#pragma once
// Writing the table as tab-delimited text: the short names, then one line per case; the case
// numbers and the variable definitions are not written.

#include <cstddef>
#include <filesystem>

#include "io/FileIo.hpp"
#include "ui/GridStore.hpp"

namespace tesmora::table {

class TableOwner;

struct TabExportResult {
    io::WriteResult Written;
    // Characters that Windows-1250 cannot hold, written as "?".
    std::size_t Unwritable = 0;
};

// Writes rows 0..N of columns 1..V joined by TAB, each ended by CR LF, in Windows-1250, into the
// file atomically.
TabExportResult WriteTabDelimited(const std::filesystem::path& file, const ui::GridStore& data);

// Tells how many characters of an export became "?" as Windows-1250 cannot hold them; nothing
// when none did.
void WarnOfUnwritableCharacters(TableOwner& owner, std::size_t count);

// Writes the data grid to the file and says so, and how many characters became "?"; a failed
// write is reported and leaves any earlier file as it was. False when no file was written.
bool ExportTabDelimited(TableOwner& owner, const std::filesystem::path& file);

}  // namespace tesmora::table
