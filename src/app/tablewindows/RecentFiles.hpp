#pragma once
// The recent-files list: last.mod in the work folder, newest first, read as every settings file
// is (from its first 64 kB), and the window that shows it and opens a file from it.

#include <filesystem>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class RecentFilesWindow : public ui::Form {
public:
    explicit RecentFilesWindow(run::Program& program);

    ui::ListBox recentFiles{*this, "ListBox1"};  // a double click opens the entry
    ui::BitBtn okButton{*this, "BitBtn1"};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};
    ui::BitBtn helpButton{*this, "BitBtn5", 1501};

    // Rebuilds the list from last.mod: missing files and repeated entries are dropped.
    void FormActivate();
    // Opens the selected entry; without one the window stays open and tells the user why.
    void OpenSelectedFile();

private:
    run::Program& program_;
};

// A saved or opened file goes to the top of the list.
void RecordNewestFile(run::Program& program, const std::filesystem::path& file);
// A loaded file goes to the end of the list; its earlier entries are removed.
void RecordLoadedFile(run::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::tablewindows
