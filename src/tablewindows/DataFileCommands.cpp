/*
 * Loads, saves and merges native data files, reporting progress in the main window's status bar.
 * ReadDataFile replaces the table only after a successful read, then updates names, lists,
 * caption, paths, recent files and dialogs, and marks the data unchanged. SaveDataFile only writes
 * and records the file; SaveDocumentAs also makes it the current document, and SaveCurrentDocument
 * reuses that path. ReadMergeFile loads a second file into the merge window's grids instead of the
 * working table. Every message is given in both English and Hungarian.
 */
#include "tablewindows/DataFileCommands.hpp"

#include <string>

#include "datamgmt/MergeWindow.hpp"
#include "frame/MainWindow.hpp"
#include "frame/StatusMessage.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"
#include "table/VariableNames.hpp"
#include "tablewindows/DuplicateNamesWindow.hpp"
#include "tablewindows/NewTableDialog.hpp"
#include "tablewindows/RecentFiles.hpp"
#include "tablewindows/ResetDialogs.hpp"
#include "tablewindows/VariableInfo.hpp"

namespace tesmora::tablewindows {

namespace {

void ClearStatus(frame::MainWindow& main) {
    main.statusBar.ControlColor = ui::clInfoBk;
    main.statusBar.SimpleText.clear();
}

// Case lines below those the header counts (a collecting script appends them) are read as
// cases; the user learns that the file says otherwise.
void TellUncountedCases(frame::Program& program, const table::ReadResult& result) {
    // RowCount minus the heading row. Only more cases than declared is reported: a header of 100
    // with 103 case lines warns, while fewer lines pass silently.
    const int cases = static_cast<int>(result.Model.Data.RowCount()) - 1;
    if (cases <= result.DeclaredCases) return;
    const std::string declared = std::to_string(result.DeclaredCases);
    const std::string read = std::to_string(cases);
    program.Message("Cases counted in the header of the file: " + declared + "; case lines in its data matrix: " +
                        read + ". All " + read + " cases are read.",
                    "A fájl fejlécében jelzett esetek száma: " + declared + "; az adatmátrix esetsorainak száma: " + read +
                        ". Mind a(z) " + read + " esetet beolvastuk.",
                    ui::MessageKind::Warning);
}

}  // namespace

bool ReadDataFile(frame::Program& program, const std::filesystem::path& named) {
    std::error_code error;
    // With the error_code form, a failing path gives an empty result instead of an exception.
    std::filesystem::path file = std::filesystem::absolute(named, error);
    frame::MainWindow& main = program.Window<frame::MainWindow>();
    ui::Host& host = program.Host();
    // The busy state is cleared on both the failure and the success path.
    host.SetBusy(true);
    table::ReadResult result = table::ReadDataFileAt(file, program.Frame.DecimalSep, [&](int done, int cases) {
        // A call with done 0 announces the total; later calls show progress as "done / cases".
        if (done == 0) {
            main.statusBar.SimpleText =
                program.Text(". . . loading (" + std::to_string(cases) + " case)",
                             ". . . betöltés (" + std::to_string(cases) + " eset)");
        } else {
            std::string count = std::to_string(done) + " / " + std::to_string(cases);
            frame::ShowStatusMessage(program, main.statusBar,
                                     program.Text("Loading cases: " + count, "Esetek betöltése: " + count));
        }
    });
    // On failure result.Model is never moved, so the current table stays as it was.
    if (result.Outcome != table::ReadOutcome::Ok) {
        host.SetBusy(false);
        ClearStatus(main);
        if (result.Outcome == table::ReadOutcome::NotTesmoraFile) {
            program.Message("This is an invalid Tesmora file: either the file name or the first line is incorrect.",
                            "Ez nem egy szabályos Tesmora fájl: a fájl neve vagy az első sor hibás!",
                            ui::MessageKind::Error);
        } else {
            program.Message("Invalid or damaged Tesmora file\n" + result.Problem.English,
                            "Hibás vagy sérült Tesmora fájl!\n" + result.Problem.Hungarian, ui::MessageKind::Error);
        }
        return false;
    }

    TellUncountedCases(program, result);
    // The case count is taken before the model is moved away.
    int cases = static_cast<int>(result.Model.Data.RowCount()) - 1;
    program.Data.Replace(std::move(result.Model));
    program.Window<NewTableDialog>().caseCount.Text = std::to_string(cases);

    table::ShortenVariableNames(program.Data.Cases, program.Data.Dictionary);
    FillVariableListBox(program);
    program.Data.Cases.SetCell(0, 0, "");
    program.Table.EntryCheckCol = 1;
    program.Table.EntryCheckRow = 1;
    // The path is copied, so the opened file keeps its own extension for the caption and document
    // path. Only the save dialog and recent files get the ".kvd" name, e.g. "survey.dat" becomes
    // "survey.kvd".
    std::filesystem::path asKvd = std::filesystem::path(file).replace_extension(".kvd");
    main.saveDataFileDialog.FileName = asKvd.string();
    program.Table.DocumentPath = file;
    main.Caption = "Tesmora: " + file.string();
    program.Table.DataFileFolder = file.parent_path();
    RecordLoadedFile(program, asKvd);
    CheckVariableNames(program);
    ResetAnalysisDialogs(program);
    host.SetBusy(false);
    ClearStatus(main);
    // This runs last, so the freshly loaded table starts as unchanged.
    program.Data.MarkUnchanged();
    return true;
}

bool SaveDataFile(frame::Program& program, const std::filesystem::path& file, io::Durability durability) {
    frame::MainWindow& main = program.Window<frame::MainWindow>();
    io::WriteResult written = table::WriteDataFile(
        file, program.Data.Cases.Store(), program.Data.Dictionary.Store(),
        [&](int done) {
            std::string count = std::to_string(done);
            frame::ShowStatusMessage(program, main.statusBar,
                                     program.Text("Writing cases: " + count, "Esetek kiírása: " + count));
        },
        durability);
    // The status bar is cleared whether or not the write succeeded.
    ClearStatus(main);
    if (!written) {
        program.Message("The data file could not be saved:\n" + written.Error,
                        "Az adatfájl mentése nem sikerült:\n" + written.Error, ui::MessageKind::Error);
        return false;
    }
    RecordNewestFile(program, file);
    program.Message("Saved: " + file.string(), "Mentve: " + file.string());
    return true;
}

bool SaveDocumentAs(frame::Program& program, const std::filesystem::path& file) {
    // The document path and unchanged state change only after a successful write.
    if (!SaveDataFile(program, file)) return false;
    frame::MainWindow& main = program.Window<frame::MainWindow>();
    program.Table.DocumentPath = file;
    main.Caption = "Tesmora: " + file.string();
    program.Data.MarkUnchanged();
    return true;
}

bool SaveCurrentDocument(frame::Program& program) { return SaveDocumentAs(program, program.Table.DocumentPath); }

bool ReadMergeFile(frame::Program& program, const std::filesystem::path& file) {
    // No progress callback is passed, so merging shows no status messages.
    table::ReadResult result = table::ReadDataFileAt(file, program.Frame.DecimalSep);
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
    TellUncountedCases(program, result);
    datamgmt::MergeWindow& merge = program.Window<datamgmt::MergeWindow>();
    // The added definitions keep the working grid's columns: missing-value codes in column 6, the
    // help text in a column of its own, with the working grid's titles.
    datamgmt::LayOutAsDefinitions(program.Data.Dictionary, merge.addedDefinitions);
    // The model goes into the merge grids after they are laid out like the working definitions.
    table::AdoptTable(std::move(result.Model), merge.addedData.Table(), merge.addedDefinitions.Table());
    merge.addedData.SetCell(0, 0, "");
    // The caption changes only for the add-cases or add-variables tag; any other tag keeps it.
    if (merge.mergeButton.Tag == datamgmt::AddCasesTag) merge.Caption = "Merge files: add cases from " + file.string();
    if (merge.mergeButton.Tag == datamgmt::AddVariablesTag)
        merge.Caption = "Merge files: add variables from " + file.string();
    return true;
}

}  // namespace tesmora::tablewindows
