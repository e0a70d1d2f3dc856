#pragma once
// Opening a data file chosen by the user: File > Open and the recent-files list.

#include <filesystem>

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Asks to save a changed table, then reads the file by its extension: native files directly,
// text files (.txt, .csv) through the import dialog and SPSS portable files (.por) by their
// reader, after which the imported table is saved at once as a native file. A file of another kind, a cancelled import or a file that cannot be
// read leaves table, caption and recent list as they were. False when no file was read.
bool OpenDataFile(frame::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::table
