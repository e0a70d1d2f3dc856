#pragma once
// Program-wide state of the data table subsystem, owned by the Program.

#include <filesystem>

namespace tesmora::table {

struct TableState {
    // The file that Save writes: set by loading and by saving under a new name, never taken
    // from the window caption.
    std::filesystem::path DocumentPath;
    // Folder of the current data file.
    std::filesystem::path DataFileFolder;
    // Where the entry check starts.
    int EntryCheckCol = 1;
    int EntryCheckRow = 1;
};

}  // namespace tesmora::table
