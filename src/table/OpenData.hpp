#pragma once
// Opening a data file chosen by the user: File > Open and the recent-files list.

#include <filesystem>

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Asks to save a changed table, then reads the file by its kind. Native data files are read;
// the importers of the other kinds are not part of the program yet, so such a file is refused
// before anything is asked or changed. False when no file was read.
bool OpenDataFile(frame::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::table
