/*
 * Gives the screen's side of file events and loads a second file for merging. ShellDocuments
 * receives document events from the run layer. After a read it updates the new-table dialog's case
 * count, the save dialog's file name, the main caption and the recent-file list; after a write it
 * updates only the recent list. ShowCell moves the current cell in whichever grid page is active.
 * ReadMergeFile reads a second native file into the merge window's grids.
 */
#include "app/tablewindows/DataFileCommands.hpp"

#include <string>

#include "app/MainWindow.hpp"
#include "app/tablewindows/NewTableDialog.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "run/DataFiles.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"

namespace tesmora::tablewindows {

void ShellDocuments::DataFileRead(const std::filesystem::path& file) {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    // The case count leaves out the heading row, so a table of 51 rows shows "50".
    program_.Window<NewTableDialog>().caseCount.Text = std::to_string(program_.Data.Cases.RowCount() - 1);
    // Whatever was read, saving defaults to the native extension, so survey.csv becomes
    // survey.kvd. That .kvd name, not the file that was read, is recorded as loaded.
    std::filesystem::path asKvd = std::filesystem::path(file).replace_extension(".kvd");
    main.saveDataFileDialog.FileName = asKvd.string();
    DocumentNamed(file);
    RecordLoadedFile(program_, asKvd);
}

void ShellDocuments::DataFileWritten(const std::filesystem::path& file) { RecordNewestFile(program_, file); }

void ShellDocuments::DocumentNamed(const std::filesystem::path& file) {
    program_.Window<app::MainWindow>().Caption = "Tesmora: " + file.string();
}

bool ShellDocuments::OpenDataFile(const std::filesystem::path& file) {
    return tablewindows::OpenDataFile(program_, file);
}

void ShellDocuments::ShowCell(int col, int row) {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    ui::StringGrid& data = main.dataGrid;
    // A list of cells can outlive the table it was made for.
    if (col < 1 || col >= data.ColCount() || row < 1 || row >= data.RowCount()) return;
    data.Col = col;
    data.Row = row;
    // The program's current cell follows the data grid even when the variable page is showing.
    program_.Data.Current.Col = col;
    program_.Data.Current.Row = row;
    if (main.gridPages.ActivePageIndex == 0) {
        data.Selection = {col, row, col, row};
        return;
    }
    ui::StringGrid& vars = main.variableGrid;
    // On the variable page the grid is addressed turned on its side: the data column becomes its
    // row and the data row its column, and this happens only when both fit. Cell (3, 2) selects
    // column 2, row 3 there.
    if (row < vars.ColCount() && col < vars.RowCount()) {
        vars.Col = row;
        vars.Row = col;
        vars.Selection = {row, col, row, col};
    }
}

bool ReadMergeFile(run::Program& program, const std::filesystem::path& file) {
    table::ReadResult result = table::ReadDataFileAt(file, program.Frame.DecimalSep);
    // Foreign and damaged files both return before the merge window is touched.
    if (result.Outcome == table::ReadOutcome::NotTesmoraFile) {
        program.Message("This is not a valid Tesmora file.", "Ez nem egy szabályos Tesmora állomány",
                        ui::MessageKind::Error);
        return false;
    }
    if (result.Outcome == table::ReadOutcome::Damaged) {
        program.Message("Error while reading data table.\nReading interrupted.",
                        "Hiba az adattábla olvasása közben.\nBeolvasás félbeszakítva.", ui::MessageKind::Error);
        return false;
    }
    // Any other outcome is accepted; cases the read did not count are reported first.
    run::TellUncountedCases(program, result);
    datamgmt::MergeWindow& merge = program.Window<datamgmt::MergeWindow>();
    // The added definitions keep the working grid's columns: missing-value codes in column 6, the
    // help text in a column of its own, with the working grid's titles.
    datamgmt::LayOutAsDefinitions(program.Data.Dictionary, merge.addedDefinitions);
    // The read model is moved into the merge window's tables, so result.Model is not used after
    // this.
    table::AdoptTable(std::move(result.Model), merge.addedData.Table(), merge.addedDefinitions.Table());
    merge.addedData.SetCell(0, 0, "");
    // The caption depends on the merge button's Tag; any other tag leaves the caption unchanged.
    if (merge.mergeButton.Tag == datamgmt::AddCasesTag) merge.Caption = "Merge files: add cases from " + file.string();
    if (merge.mergeButton.Tag == datamgmt::AddVariablesTag)
        merge.Caption = "Merge files: add variables from " + file.string();
    return true;
}

}  // namespace tesmora::tablewindows
