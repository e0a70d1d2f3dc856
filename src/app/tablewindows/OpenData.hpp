#pragma once
// Opening a data file chosen by the user: File > Open and the recent-files list.

#include <filesystem>

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

// Asks to save a changed table, then reads the file by its extension: native files directly,
// text files (.txt, .csv) and the active sheet of Excel workbooks (.xls, .xlsx, .xlsm, whose macros
// are never run) through the text import dialog, SPSS portable files (.por) by their reader and SPSS system files (.sav) through
// R, after which the imported table is saved at once as a native file. A file of another kind, a cancelled import or a file that cannot be
// read leaves table, caption and recent list as they were. False when no file was read.
bool OpenDataFile(run::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::tablewindows
