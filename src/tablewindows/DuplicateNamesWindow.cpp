/*
 * A window for renaming variables whose short names clash. Its list holds one "row=name;" entry
 * per variable, the edit box shows the chosen entry's name, and Change name writes the box back
 * into that entry. Apply first commits the box, then checks every name before any row is touched,
 * so a refused list leaves the table unchanged. Only when all names pass does it write the short
 * names, reset the statistical dialogs and close.
 */
#include "tablewindows/DuplicateNamesWindow.hpp"

#include <charconv>

#include "frame/Program.hpp"
#include "table/DataTable.hpp"
#include "tablewindows/ResetDialogs.hpp"
#include "table/TextParts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::table {

namespace {

// Reads the key part of an entry as a row number. A key that is not wholly digits gives 0: "12"
// gives 12, but "12a" or "" gives 0, which ApplyNames skips as below row 1.
int EntryRow(const std::string& entry) {
    std::string key = GetKeyPart(entry);
    int row = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), row);
    return error == std::errc() && end == key.data() + key.size() ? row : 0;
}

}  // namespace

// Builds an entry in the form ChangeName writes back, e.g. row 7 and "AGE" give "7=AGE;".
std::string DuplicateEntry(int row, const std::string& name) { return std::to_string(row) + "=" + name + ";"; }

DuplicateNamesWindow::DuplicateNamesWindow(frame::Program& program) : ui::Form("TDuplValtForm"), program_(program) {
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
    // An entry already chosen is left alone, so reactivating the window keeps the user's place; an
    // empty list has nothing to choose.
    if (duplicates.ItemIndex >= 0 || duplicates.Count() == 0) return;
    duplicates.ItemIndex = 0;
    ShowChosenName();
}

void DuplicateNamesWindow::ShowChosenName() {
    if (duplicates.ItemIndex >= 0) newName.Text = GetValuePart(duplicates.CurrentText());
}

void DuplicateNamesWindow::ChangeName() {
    if (duplicates.ItemIndex < 0 || duplicates.ItemIndex >= duplicates.Count()) return;
    std::string& entry = duplicates.Items[static_cast<std::size_t>(duplicates.ItemIndex)];
    entry = GetKeyPart(entry) + "=" + newName.Text + ";";
}

void DuplicateNamesWindow::ApplyNames() {
    ChangeName();
    for (int i = 0; i < duplicates.Count(); ++i) {
        std::string name = GetValuePart(duplicates.Items[static_cast<std::size_t>(i)]);
        // A name that does not fit or belongs to another variable becomes the chosen entry, with
        // its name in the box for correcting, and nothing is written.
        if (!ShortNameFits(program_, name) || VariableNameTaken(program_, name)) {
            duplicates.ItemIndex = i;
            newName.Text = name;
            return;
        }
    }
    // Pairs are compared after ASCII upper-casing, so "age" and "AGE" in one list count as the
    // same name.
    for (int i = 0; i < duplicates.Count(); ++i) {
        for (int j = i + 1; j < duplicates.Count(); ++j) {
            if (UpperCaseAscii(GetValuePart(duplicates.Items[static_cast<std::size_t>(i)])) ==
                UpperCaseAscii(GetValuePart(duplicates.Items[static_cast<std::size_t>(j)]))) {
                program_.Host().ShowMessage("Error: same variable names in this list!", ui::MessageKind::Error);
                return;
            }
        }
    }
    int rows = program_.Data.Dictionary.RowCount();
    for (const std::string& entry : duplicates.Items) {
        int row = EntryRow(entry);
        // Rows below 1, including keys that failed to parse, and rows at or past the dictionary's
        // row count are skipped.
        if (row < 1 || row >= rows) continue;
        SetShortName(program_, row, GetValuePart(entry));
    }
    ResetStatisticalDialogs(program_);
    Close();
}

}  // namespace tesmora::table
