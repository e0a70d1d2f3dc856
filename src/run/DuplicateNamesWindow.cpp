/*
 * Finds variables whose short names repeat, lets the user rename them in a window, and fills in
 * empty short names. ListDuplicateNames refills the shared window's list from RepeatedShortNames.
 * CheckVariableNames and CheckImportedVariableNames call it, show the window modally when anything
 * is listed, then walk the dictionary from row 1 for empty names. Each entry is "<row>=<name>;":
 * the row is read back from the key part and the name from the value part. ApplyNames checks every
 * entry before it writes any.
 */
#include "run/DuplicateNamesWindow.hpp"

#include <charconv>

#include "run/Program.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::run {

namespace {

// Fills the duplicate-names window with the table's repeated short names. True when there is
// nothing to list.
bool ListDuplicateNames(Program& program) {
    // The window is the program's one instance, so the list and the field are cleared here to drop
    // whatever an earlier check left in them.
    DuplicateNamesWindow& window = program.Window<DuplicateNamesWindow>();
    window.duplicates.Clear();
    window.newName.Text.clear();
    for (const table::RepeatedName& repeated : table::RepeatedShortNames(program.Data.Dictionary))
        window.duplicates.Add(DuplicateEntry(repeated.Row, repeated.Name));
    return window.duplicates.Count() == 0;
}

// Reads the row from an entry's key part, so "7=age;" gives 7. A key that does not read wholly as
// an integer, such as "7a", gives 0, and ApplyNames skips 0 because it renames only rows from 1.
int EntryRow(const std::string& entry) {
    std::string key = table::GetKeyPart(entry);
    int row = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), row);
    return error == std::errc() && end == key.data() + key.size() ? row : 0;
}

}  // namespace

// ChangeName rebuilds entries in this same "<key>=<name>;" form, so GetKeyPart and GetValuePart
// read both kinds alike.
std::string DuplicateEntry(int row, const std::string& name) { return std::to_string(row) + "=" + name + ";"; }

DuplicateNamesWindow::DuplicateNamesWindow(Program& program) : ui::Form("TDuplValtForm"), program_(program) {
    Tag = 3178;
    Caption = "Rename duplicated variables";
    newNameLabel.Caption = "New short name:";
    changeNameButton.Caption = "Change name";
    applyButton.Caption = "Apply";
    hintEditButton.Caption = "Hint edit";
    OnActivate = [this] { FormActivate(); };
    duplicates.OnClick = [this] { ShowChosenName(); };
    changeNameButton.OnClick = [this] { ChangeName(); };
    applyButton.OnClick = [this] { ApplyNames(); };

    duplicatesCaption.Caption = "Duplicated names";
    Layout = ui::Column{ui::Labelled{duplicatesCaption, duplicates},
                        ui::Labelled{newNameLabel, ui::Row{newName, changeNameButton}},
                        ui::Buttons{hintEditButton, applyButton}};
}

void DuplicateNamesWindow::FormActivate() {
    // A choice the user has already made is kept, and an empty list gets no choice.
    if (duplicates.ItemIndex >= 0 || duplicates.Count() == 0) return;
    duplicates.ItemIndex = 0;
    ShowChosenName();
}

void DuplicateNamesWindow::ShowChosenName() {
    // With nothing chosen the field keeps its text.
    if (duplicates.ItemIndex >= 0) newName.Text = table::GetValuePart(duplicates.CurrentText());
}

void DuplicateNamesWindow::ChangeName() {
    if (duplicates.ItemIndex < 0 || duplicates.ItemIndex >= duplicates.Count()) return;
    std::string& entry = duplicates.Items[static_cast<std::size_t>(duplicates.ItemIndex)];
    // Only the name is replaced and the row key is kept: "7=age;" with "age2" in the field becomes
    // "7=age2;". An empty field gives "7=;", which ApplyNames tests like any other name.
    entry = table::GetKeyPart(entry) + "=" + newName.Text + ";";
}

void DuplicateNamesWindow::ApplyNames() {
    // The name still in the field goes into the chosen entry first, so pressing Apply without
    // Change name does not lose it.
    ChangeName();
    for (int i = 0; i < duplicates.Count(); ++i) {
        std::string name = table::GetValuePart(duplicates.Items[static_cast<std::size_t>(i)]);
        // The first entry whose name does not fit or is already a variable's name is chosen and
        // shown in the field. Nothing is renamed and the window stays open.
        if (!table::ShortNameFits(program_, name) || table::VariableNameTaken(program_, name)) {
            duplicates.ItemIndex = i;
            newName.Text = name;
            return;
        }
    }
    // Every pair is compared after ASCII upper-casing, so "Age" and "AGE" count as the same name.
    for (int i = 0; i < duplicates.Count(); ++i) {
        for (int j = i + 1; j < duplicates.Count(); ++j) {
            if (table::UpperCaseAscii(table::GetValuePart(duplicates.Items[static_cast<std::size_t>(i)])) ==
                table::UpperCaseAscii(table::GetValuePart(duplicates.Items[static_cast<std::size_t>(j)]))) {
                program_.Host().ShowMessage("Error: same variable names in this list!", ui::MessageKind::Error);
                return;
            }
        }
    }
    int rows = program_.Data.Dictionary.RowCount();
    for (const std::string& entry : duplicates.Items) {
        int row = EntryRow(entry);
        // Only rows from 1 to RowCount()-1 are renamed, the same range that the dictionary loops
        // below walk.
        if (row < 1 || row >= rows) continue;
        table::SetShortName(program_, row, table::GetValuePart(entry));
    }
    // The announcement comes once, after all the renames.
    program_.Data.Announce({.VariablesRenamed = true});
    Close();
}

bool CheckVariableNames(Program& program) {
    bool unique = ListDuplicateNames(program);
    if (!unique) {
        program.Message("Error: identical variable names! See the declaration of variables.",
                        "Hiba: azonos változónevek. Változtassa meg az azonos neveket!", ui::MessageKind::Error);
        // The window is modal, so the empty-name loop below runs only after the user closes it.
        program.Host().ShowModal(program.Window<DuplicateNamesWindow>());
    }
    const ui::CellTable& vars = program.Data.Dictionary;
    // Each row with an empty short name gets an input box. Cancelling it gives "", which is passed
    // to SetShortName as it is.
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (!vars.CellView(table::VarShortName, row).empty()) continue;
        std::string name = program.Host()
                               .InputBox(program.Text("Error: missing short name.", "Hiba: nincs rövid név."),
                                         program.Text("Enter a short name.", "Írjon be egy rövid nevet!"), "")
                               .value_or("");
        table::SetShortName(program, row, name);
    }
    // The result reflects the names as they were before any renaming in the window.
    return unique;
}

bool CheckImportedVariableNames(Program& program) {
    bool unique = ListDuplicateNames(program);
    if (!unique) program.Host().ShowModal(program.Window<DuplicateNamesWindow>());
    const ui::CellTable& vars = program.Data.Dictionary;
    // k is kept across rows, so each row's search starts at the number last given; with var_1
    // taken, the first empty row gets var_2.
    int k = 1;
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (!vars.CellView(table::VarShortName, row).empty()) continue;
        while (k < 10001 && table::VariableNameExists(program, "var_" + std::to_string(k))) ++k;
        table::SetShortName(program, row, "var_" + std::to_string(k));
    }
    return unique;
}

}  // namespace tesmora::run
