#pragma once
// Loading and saving the native data file, and the variable-characteristics window whose
// list holds every short name.

#include <filesystem>

#include "table/KvdFile.hpp"
#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::tablewindows {

class VariableListWindow : public ui::Form {
public:
    VariableListWindow() : ui::Form("TVarDefForm") { Layout = ui::Column{shortNames}; }

    ui::ListBox shortNames{*this, "ListBox1"};  // every variable's short name, in definition-grid order
};

// Replaces the table by the file's and runs what follows a load (names, caption, recent-files
// list, name check, dialog reset). A foreign or damaged file is reported and changes nothing.
bool ReadDataFile(frame::Program& program, const std::filesystem::path& file);

// Writes the table to the file, records it in the recent-files list and says "Saved: ". The
// current document and the caption stay as they are, so side files can be written with it.
bool SaveDataFile(frame::Program& program, const std::filesystem::path& file,
                  io::Durability durability = io::Durability::Kept);
// Save As: writes the table, then the file becomes the current document.
bool SaveDocumentAs(frame::Program& program, const std::filesystem::path& file);
// Save: writes the table to the current document.
bool SaveCurrentDocument(frame::Program& program);

// Loads a second native file into the merge window. A foreign or damaged file is reported and
// leaves the merge window as it was.
bool ReadMergeFile(frame::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::tablewindows
