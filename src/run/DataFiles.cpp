/*
 * Loads and saves the data table as the program's document. ReadDataFile reads through
 * table::ReadDataFileAt, with its progress shown in the status bar. Only when the read succeeds
 * does it replace program.Data inside a change batch, settle the names and the document path, and
 * mark the table unchanged. SaveDataFile writes the table and reports the result without changing
 * the current document. SaveDocumentAs and SaveCurrentDocument add the renaming and the unchanged
 * mark on top of it. SaveChangesBeforeLeaving asks the user and saves through SaveCurrentDocument.
 */
#include "run/DataFiles.hpp"

#include <string>

#include "run/DocumentPort.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/Program.hpp"
#include "run/StatusMessage.hpp"
#include "table/DataTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::run {

void TellUncountedCases(Program& program, const table::ReadResult& result) {
    // Row 0 is not a case, so cases are rows minus one: with 103 rows and 100 declared, 102 cases
    // are read and reported.
    const int cases = static_cast<int>(result.Model.Data.RowCount()) - 1;
    // As many or fewer case lines than the header counts give no message.
    if (cases <= result.DeclaredCases) return;
    const std::string declared = std::to_string(result.DeclaredCases);
    const std::string read = std::to_string(cases);
    program.Message("Cases counted in the header of the file: " + declared + "; case lines in its data matrix: " +
                        read + ". All " + read + " cases are read.",
                    "A fájl fejlécében jelzett esetek száma: " + declared + "; az adatmátrix esetsorainak száma: " + read +
                        ". Mind a(z) " + read + " esetet beolvastuk.",
                    ui::MessageKind::Warning);
}

bool ReadDataFile(Program& program, const std::filesystem::path& named) {
    std::error_code error;
    // The absolute path is what DocumentPath and DataFileFolder keep, so they do not depend on the
    // current folder.
    std::filesystem::path file = std::filesystem::absolute(named, error);
    ui::Host& host = program.Host();
    host.SetBusy(true);
    table::ReadResult result = table::ReadDataFileAt(file, program.Frame.DecimalSep, [&](int done, int cases) {
        // The first progress call (done 0) carries only the total, shown as the loading message.
        if (done == 0) {
            ShowMainStatus(program, program.Text(". . . loading (" + std::to_string(cases) + " case)",
                                                 ". . . betöltés (" + std::to_string(cases) + " eset)"));
        } else {
            std::string count = std::to_string(done) + " / " + std::to_string(cases);
            ShowMainStatus(program, program.Text("Loading cases: " + count, "Esetek betöltése: " + count));
        }
    });
    if (result.Outcome != table::ReadOutcome::Ok) {
        // On failure the busy state and the status are cleared before the message, and
        // program.Data is not touched.
        host.SetBusy(false);
        ShowMainStatus(program, "");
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
    // The views hear of the new table when its names are settled and it counts as unchanged.
    table::ChangeBatch batch(program.Data);
    program.Data.Replace(std::move(result.Model));
    table::ShortenVariableNames(program.Data.Cases, program.Data.Dictionary);
    // The top-left cell is emptied, whatever the file held there.
    program.Data.Cases.SetCell(0, 0, "");
    program.Table.EntryCheckCol = 1;
    program.Table.EntryCheckRow = 1;
    program.Table.DocumentPath = file;
    program.Table.DataFileFolder = file.parent_path();
    program.Documents().DataFileRead(file);
    CheckVariableNames(program);
    host.SetBusy(false);
    ShowMainStatus(program, "");
    // Marked last, so that the name shortening and the cleared cell do not count as unsaved
    // changes.
    program.Data.MarkUnchanged();
    return true;
}

bool SaveDataFile(Program& program, const std::filesystem::path& file, io::Durability durability) {
    io::WriteResult written = table::WriteDataFile(
        file, program.Data.Cases.Store(), program.Data.Dictionary.Store(),
        [&](int done) {
            std::string count = std::to_string(done);
            ShowMainStatus(program, program.Text("Writing cases: " + count, "Esetek kiírása: " + count));
        },
        durability);
    // The status is cleared whether or not the write succeeded.
    ShowMainStatus(program, "");
    if (!written) {
        program.Message("The data file could not be saved:\n" + written.Error(true),
                        "Az adatfájl mentése nem sikerült:\n" + written.Error(false), ui::MessageKind::Error);
        return false;
    }
    // The recent-files list records the file only after a successful write.
    program.Documents().DataFileWritten(file);
    program.Message("Saved: " + file.string(), "Mentve: " + file.string());
    return true;
}

bool SaveDocumentAs(Program& program, const std::filesystem::path& file) {
    // SaveDataFile has already given the failure's message; the document path and the changed
    // state stay, so the table still counts as unsaved.
    if (!SaveDataFile(program, file)) return false;
    program.Table.DocumentPath = file;
    program.Documents().DocumentNamed(file);
    program.Data.MarkUnchanged();
    return true;
}

bool SaveCurrentDocument(Program& program) { return SaveDocumentAs(program, program.Table.DocumentPath); }

std::string DataFileFilter(const Program& program) {
    return program.Text("Tesmora data file (*.kvd)", "Tesmora adatfájl (*.kvd)") + "|*.kvd";
}

bool SaveChangesBeforeLeaving(Program& program, const std::string& question) {
    // A table as it was loaded, saved or made, and the untouched new table, need no saving.
    if (program.Data.Unchanged() || table::DataTableIsEmpty(program.Data.Cases, program.Data.Dictionary)) return true;
    // Yes returns the save's result, so a failed save keeps the table just as Cancel does; every
    // answer other than Yes or No returns false.
    switch (program.Host().AskYesNoCancel(question)) {
        case ui::Answer::Yes:
            return SaveCurrentDocument(program);
        case ui::Answer::No:
            return true;
        default:
            return false;
    }
}

}  // namespace tesmora::run
