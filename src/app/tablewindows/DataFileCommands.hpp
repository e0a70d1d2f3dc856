#pragma once
// What a load or a save of the native data file does on screen, the merge window's loading of a
// second file, and the variable-characteristics window whose list holds every short name.

#include <filesystem>

#include "run/DocumentPort.hpp"
#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class VariableListWindow : public ui::Form {
public:
    VariableListWindow() : ui::Form("TVarDefForm") { Layout = ui::Column{shortNames}; }

    ui::ListBox shortNames{*this, "ListBox1"};  // every variable's short name, in definition-grid order
};

// The main window's side of the table's document.
class ShellDocuments : public run::DocumentPort {
public:
    explicit ShellDocuments(run::Program& program) : program_(program) {}

    void DataFileRead(const std::filesystem::path& file) override;
    void DataFileWritten(const std::filesystem::path& file) override;
    void DocumentNamed(const std::filesystem::path& file) override;
    bool OpenDataFile(const std::filesystem::path& file) override;
    void ShowCell(int col, int row) override;

private:
    run::Program& program_;
};

// Loads a second native file into the merge window. A foreign or damaged file is reported and
// leaves the merge window as it was.
bool ReadMergeFile(run::Program& program, const std::filesystem::path& file);

}  // namespace tesmora::tablewindows
