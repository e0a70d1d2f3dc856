// The menu commands that do more than show a window: New, Open, Save, Save As, the exports, the
// merge commands and the set-up of the recoding and counting dialogs.

#include <string>

#include "app/MainWindow.hpp"
#include "app/tablewindows/ColumnWidths.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "app/tablewindows/NewTableDialog.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/SpssExport.hpp"
#include "run/DataFiles.hpp"
#include "table/GroupKinds.hpp"
#include "table/TabExport.hpp"

namespace tesmora::app {

// The user is asked about saving first; only after that is the table replaced by a new one made
// through the shared NewTableDialog.
void MainWindow::NewFile() {
    run::FrameState& frame = program_.Frame;
    ui::Host& host = program_.Host();
    const bool goOn = run::SaveChangesBeforeLeaving(
        program_, program_.Text("Do you want to save the current project?", "El akarja menteni aktuális munkáját?"));
    // The grid returns to its first page and PageChanged runs whatever the answer, so the view
    // changes even when the new file is abandoned.
    gridPages.ActivePageIndex = 0;
    PageChanged();
    // goOn is false when SaveChangesBeforeLeaving says not to leave the current document; nothing
    // past this point runs then.
    if (!goOn) return;
    // FirstActivation is cleared only when a new table is actually started.
    frame.FirstActivation = false;

    tablewindows::NewTableDialog& dialog = program_.Window<tablewindows::NewTableDialog>();
    dialog.variableCount.Text = "3";
    dialog.caseCount.Text = "10";
    // ShowFileInformation disables both fields of this same dialog instance, so they must be
    // enabled again here.
    dialog.variableCount.Enabled = dialog.caseCount.Enabled = true;
    // The dialog replaces the table when it is confirmed; cancelled, it leaves the table as it was.
    if (host.ShowModal(dialog) == ui::ModalResult::Yes) dataGrid.SelectCell(1, 1);
}

void MainWindow::OpenFile() {
    openDataFileDialog.Title = program_.Text("Open file", "Fájl megnyitása");
    openDataFileDialog.Filter = OpenFileFilter(program_.Frame.UiEnglish);
    std::optional<std::filesystem::path> file = program_.Host().OpenFileDialog(openDataFileDialog);
    if (!file) return;
    // The next Open dialog starts in the chosen file's folder, even if reading that file then
    // fails.
    openDataFileDialog.InitialDir = file->parent_path();
    if (!tablewindows::OpenDataFile(program_, *file)) return;
    // The kind words are tidied as the program shows them; the table read stays unchanged.
    program_.Data.PreservingUnchanged([this] {
        // Row 0 of the variable grid is skipped; every later row is passed on as a row number of
        // the dictionary.
        for (int row = 1; row < variableGrid.RowCount(); ++row) {
            table::SetGroupKindNoneIfNoLabels(program_.Data.Dictionary, row, program_.Frame.UiEnglish);
        }
    });
    tablewindows::ShowGroupKindsInLanguage(program_);
}

void MainWindow::SaveFile() { run::SaveCurrentDocument(program_); }

void MainWindow::SaveFileAs() {
    saveDataFileDialog.Title = program_.Text("Save as", "Mentés másként");
    // The full current path is proposed, so the dialog opens on the document's own name and
    // folder.
    saveDataFileDialog.FileName = program_.Table.DocumentPath.string();
    saveDataFileDialog.DefaultExt = "kvd";
    saveDataFileDialog.Filter = run::DataFileFilter(program_);
    std::optional<std::filesystem::path> file = program_.Host().SaveFileDialog(saveDataFileDialog);
    // DataFilePath changes only when the user picked a file and SaveDocumentAs reports success.
    if (file && run::SaveDocumentAs(program_, *file)) program_.Frame.DataFilePath = *file;
}

std::optional<std::filesystem::path> MainWindow::AskExportFile(const char* filter, const char* extension,
                                                             const char* englishTitle, const char* hungarianTitle) {
    exportFileDialog.Filter = filter;
    exportFileDialog.DefaultExt = extension;
    // Exports start in the folder that the Save As dialog uses.
    exportFileDialog.InitialDir = saveDataFileDialog.InitialDir;
    // The current file's name without its extension; the folders of the path may hold dots.
    exportFileDialog.FileName = std::filesystem::path(program_.Table.DocumentPath).replace_extension().string();
    exportFileDialog.Title = program_.Text(englishTitle, hungarianTitle);
    std::optional<std::filesystem::path> file = program_.Host().SaveFileDialog(exportFileDialog);
    if (!file) {
        program_.Message("Saving interrupted.", "A mentés félbeszakítva.");
        return std::nullopt;
    }
    // The chosen name is forced to the requested extension. With ".txt", "results.csv" becomes
    // "results.txt", and "results" becomes "results.txt".
    return file->replace_extension(extension);
}

void MainWindow::ExportForSpss() {
    std::optional<std::filesystem::path> data = AskExportFile("*.dat|*.dat|*.*|*.*", ".dat", "Export to SPSS program",
                                                              "Exportálás SPSS program számára");
    if (!data) return;
    // The syntax file sits next to the data file under the same stem. For example, survey.dat
    // pairs with survey.sps.
    const std::filesystem::path syntax = std::filesystem::path(*data).replace_extension(".sps");
    if (!datamgmt::ExportToSpss(program_, *data, syntax)) return;
    // Both paths are listed only after ExportToSpss succeeds.
    program_.Host().ShowMessage("spssoutput: \r\n\r\n" + data->string() + "\r\n" + syntax.string());
}

void MainWindow::ExportAsTabDelimited() {
    std::optional<std::filesystem::path> file =
        AskExportFile("*.txt|*.txt|*.*|*.*", ".txt", "Export with Tab-delimited format",
                      "Exportálás tabulált szövegfájl (Tab-delimited) formátumban");
    if (file) table::ExportTabDelimited(program_, *file);
}

void MainWindow::ShowFileInformation() {
    tablewindows::NewTableDialog& dialog = program_.Window<tablewindows::NewTableDialog>();
    // The grid's first column and first row are not counted. A grid of 4 columns and 11 rows shows
    // 3 variables and 10 cases.
    dialog.variableCount.Text = std::to_string(dataGrid.ColCount() - 1);
    dialog.caseCount.Text = std::to_string(dataGrid.RowCount() - 1);
    // Disabled fields make the dialog read-only here, and its result is ignored.
    dialog.variableCount.Enabled = dialog.caseCount.Enabled = false;
    program_.Host().ShowModal(dialog);
}

std::optional<std::filesystem::path> MainWindow::AskMergeFile(const char* title) {
    // The pattern "*.xls*" matches both .xls and .xlsx files.
    mergeFileDialog.Filter = "EXCEL fájlok (*.xls, *.xlsx) |*.xls*";
    mergeFileDialog.Title = title;
    // Merge files are always looked for in the "dat" folder under the base folder; the last folder
    // used is not remembered.
    mergeFileDialog.InitialDir = program_.Frame.BaseDir / "dat";
    return program_.Host().OpenFileDialog(mergeFileDialog);
}

// The merge window names the merge by its button's tag, so the tag is set before the file is
// read; a file that cannot be read opens no merge window.
void MainWindow::AddCasesFromFile() {
    std::optional<std::filesystem::path> file = AskMergeFile("Add cases from the file . . .");
    if (!file) return;
    datamgmt::MergeWindow& merge = program_.Window<datamgmt::MergeWindow>();
    merge.mergeButton.Tag = datamgmt::AddCasesTag;
    // The key-variable panel is hidden for adding cases and shown for adding variables.
    merge.keyVariablesPanel.Visible = false;
    if (tablewindows::ReadMergeFile(program_, *file)) program_.Host().ShowModal(merge);
}

void MainWindow::AddVariablesFromFile() {
    std::optional<std::filesystem::path> file = AskMergeFile("Add variables from the file . . .");
    if (!file) return;
    datamgmt::MergeWindow& merge = program_.Window<datamgmt::MergeWindow>();
    merge.mergeButton.Tag = datamgmt::AddVariablesTag;
    merge.keyVariablesPanel.Visible = true;
    if (tablewindows::ReadMergeFile(program_, *file)) program_.Host().ShowModal(merge);
}

// ConfigureForRecodeMode takes no argument, so the mode is stored in the frame first.
// SelectRecodeMode passes "same" or "different", and PrepareCounting uses "count" with the same
// dialog.
void MainWindow::PrepareRecoding(const char* mode) {
    program_.Frame.RecodeMode = mode;
    program_.Window<datamgmt::OldAndNewValuesDialog>().ConfigureForRecodeMode();
}

void MainWindow::PrepareCounting() {
    program_.Frame.RecodeMode = "count";
    program_.Window<datamgmt::OldAndNewValuesDialog>().ConfigureForRecodeMode();
}

}  // namespace tesmora::app
