/*
 * Opens a .KVD file into the main grid after offering to save a non-empty table; any other
 * extension gets NotAvailableYet and false.
 */
#include "table/OpenData.hpp"

#include "frame/Main.hpp"
#include "table/DataTable.hpp"
#include "table/VarDef.hpp"
#include "table/VariableInfo.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::table {

bool OpenDataFile(frame::Program& program, const std::filesystem::path& file) {
    if (UpperCaseAscii(file.extension().string()) != ".KVD") {
        program.NotAvailableYet();
        return false;
    }
    frame::TMainForm& main = program.MainForm();
    // Asks only when the table holds data and saves only on Yes; a No replaces the table unsaved.
    if (!DataTableIsEmpty(main.StringGrid1, main.StringGrid2) &&
        program.Host().AskYesNo(program.Text("Do you want to save current project?",
                                             "El akarja menteni az aktuális projektet?")) == ui::Answer::Yes &&
        !SaveCurrentDocument(program)) {
        // The table is not on disk: replacing it now would lose it.
        return false;
    }
    // A failed read returns before the variable list and DataFilePath change.
    if (!ReadDataFile(program, file)) return false;
    FillVariableListBox(program);
    program.Frame.DataFilePath = file;
    return true;
}

}  // namespace tesmora::table
