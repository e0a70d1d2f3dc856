/*
 * Builds an empty table from the two counts the user types and makes it the current document.
 * Typing in either edit runs FilterDigits, which empties the edit as soon as it holds a non-digit.
 * OK runs Accept: while the edits are enabled, CountIn checks both counts before anything changes,
 * so a refused count leaves the old table in place and the dialog open. The new table gets the
 * names var_1, var_2 and so on, the default variable columns, a fresh file name in the base
 * folder's dat folder, and the unchanged mark.
 */
#include "app/tablewindows/NewTableDialog.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "app/MainWindow.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "run/HelpTopic.hpp"
#include "run/WorkFolders.hpp"
#include "table/DataTable.hpp"
#include "table/GridRows.hpp"

namespace tesmora::tablewindows {

namespace {

// The count in an edit within 1..limit; otherwise nothing, after the message that says why.
std::optional<int> CountIn(run::Program& program, const std::string& text, int limit, bool variables) {
    // A text of at most nine digits stays below 1,000,000,000, so it fits an int when stoi
    // converts it.
    if (text.empty() || text.size() > 9) {
        program.Message("'" + text + "' is not a valid integer value.", "'" + text + "' nem érvényes egész szám.",
                        ui::MessageKind::Error);
        return std::nullopt;
    }
    const int count = std::stoi(text);
    const std::string shown = std::to_string(count);
    const std::string max = std::to_string(limit);
    // A count of zero, written as "0" or "000", is refused here with the message for the kind
    // being counted.
    if (count < 1) {
        if (variables) {
            program.Message("The table needs at least one variable.", "A táblázatnak legalább egy változó kell.",
                            ui::MessageKind::Error);
        } else {
            program.Message("The table needs at least one case.", "A táblázatnak legalább egy eset kell.",
                            ui::MessageKind::Error);
        }
        return std::nullopt;
    }
    if (count > limit) {
        if (variables) {
            program.Message("The increased number of variables = " + shown + ".\r\nThis version can handle at most " +
                                max + " variables.",
                            "A változók megnövelt száma = " + shown + ".\r\nEz a verzió legfeljebb " + max +
                                " változót képes kezelni.",
                            ui::MessageKind::Error);
        } else {
            program.Message(
                "The increased number of cases = " + shown + ".\r\nThis version can handle at most " + max + " cases.",
                "Az esetek megnövelt száma = " + shown + ".\r\nEz a verzió legfeljebb " + max +
                    " esetet képes kezelni.",
                ui::MessageKind::Error);
        }
        return std::nullopt;
    }
    return count;
}

}  // namespace

NewTableDialog::NewTableDialog(run::Program& program) : ui::Form("TUjFileForm"), program_(program) {
    Tag = 520;
    Caption = "Define a new Tesmora file";
    sizeBox.Caption = "Starting size of the data matrix";
    variableCountLabel.Caption = "Number of columns (variables):";
    caseCountLabel.Caption = "Number of rows (cases):";
    variableCount.Text = "3";
    caseCount.Text = "10";
    variableCount.OnChange = [this] { FilterVariableCount(); };
    caseCount.OnChange = [this] { FilterCaseCount(); };
    okButton.Caption = "OK";
    okButton.OnClick = [this] { Accept(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };

    Layout = ui::Column{ui::Group{sizeBox, ui::Column{ui::Labelled{variableCountLabel, ui::Chars{6, variableCount}},
                                                      ui::Labelled{caseCountLabel, ui::Chars{8, caseCount}}}},
                        ui::Buttons{okButton, cancelButton, helpButton}};
}

void NewTableDialog::Accept() {
    if (variableCount.Enabled && !BuildNewTable()) return;
    EndModal(ui::ModalResult::Yes);
}

void NewTableDialog::ShowHelp() { run::ShowHelpTopic(program_, "UjFile.hlp"); }

void NewTableDialog::FilterVariableCount() { FilterDigits(variableCount); }
void NewTableDialog::FilterCaseCount() { FilterDigits(caseCount); }

void NewTableDialog::FilterDigits(ui::Edit& edit) {
    // Finds the first byte outside '0'..'9'. Where char is signed, a byte above 127 is negative
    // and is caught by the c < '0' test.
    auto foreign = std::find_if(edit.Text.begin(), edit.Text.end(), [](char c) { return c < '0' || c > '9'; });
    if (foreign == edit.Text.end()) return;
    // The first byte of a character outside ASCII is not a character of its own.
    std::size_t length = 1;
    // UTF-8 continuation bytes have 10 as their top two bits, so the shown text takes them in too.
    // For example "é" is C3 A9, which gives length 2.
    for (auto next = foreign + 1; next != edit.Text.end() && (static_cast<unsigned char>(*next) & 0xC0) == 0x80;
         ++next) {
        ++length;
    }
    program_.Host().ShowMessage("You can write in number characters: " +
                                std::string(foreign, foreign + static_cast<std::ptrdiff_t>(length)));
    // The whole edit is cleared, not only the foreign character, so the user types the count
    // again.
    edit.SetText("");
}

bool NewTableDialog::BuildNewTable() {
    const std::optional<int> variables = CountIn(program_, variableCount.Text, table::MaxVariables, true);
    if (!variables) return false;
    const std::optional<int> cases = CountIn(program_, caseCount.Text, table::MaxCases, false);
    if (!cases) return false;

    app::MainWindow& main = program_.Window<app::MainWindow>();
    // The default variable's definition columns as default.var gives them.
    const std::vector<std::string>& defaults = program_.Window<InsertVariablesDialog>().defaultTemplate.Items;
    // Each grid is built as columns by rows. The data grid has one column per variable and one row
    // per case, plus column and row 0; for example, 3 variables and 10 cases give 4 by 11. The
    // variable grid has VarColumnCount columns and one row per variable, plus row 0.
    table::TableModel model{
        ui::GridStore(static_cast<std::size_t>(*variables) + 1, static_cast<std::size_t>(*cases) + 1),
        ui::GridStore(table::VarColumnCount, static_cast<std::size_t>(*variables) + 1)};
    for (int i = 1; i <= *variables; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const std::string name = "var_" + std::to_string(i);
        model.Data.Set(at, 0, name);
        model.Vars.Set(table::VarShortName, at, name);
        // Copies the template's columns from VarType to VarGroupKind, stopping early if the
        // template list is shorter.
        for (int col = table::VarType; col <= table::VarGroupKind && col < static_cast<int>(defaults.size()); ++col) {
            model.Vars.Set(static_cast<std::size_t>(col), at, defaults[static_cast<std::size_t>(col)]);
        }
    }
    {
        // The views hear of the new table once its cases are numbered.
        table::ChangeBatch batch(program_.Data);
        program_.Data.Replace(std::move(model));
        // Both entry-check coordinates restart at 1, the first data cell of the new table.
        program_.Table.EntryCheckCol = 1;
        program_.Table.EntryCheckRow = 1;
        table::RenumberRows(program_.Data.Cases, program_.Data.Dictionary);
    }
    // Runs after the batch scope has closed, and empties the top-left corner cell of the case
    // grid.
    program_.Data.Cases.SetCell(0, 0, "");

    run::FrameState& frame = program_.Frame;
    // The document path is only named here; nothing is written to disk yet.
    frame.NewFileBase = run::FindNewFileBase(frame.BaseDir);
    const std::filesystem::path document = frame.BaseDir / "dat" / (frame.NewFileBase + ".kvd");
    main.Caption = "Tesmora: " + document.string();
    program_.Table.DocumentPath = document;
    program_.Table.DataFileFolder = document.parent_path();
    // The empty table counts as saved, so leaving it does not ask the user to save it.
    program_.Data.MarkUnchanged();
    program_.Message(
        "If you need more rows or column,\nuse the \"Cases/Insert case\"\nor \"Variables/Insert variable\" option.",
        "Ha szeretne több sort vagy oszlopot,\nhasználja az \"Esetek/Új esetek beillesztése\"\nvagy "
        "\"Változók/Új változó beillesztése\" műveletet.");
    return true;
}

}  // namespace tesmora::tablewindows
