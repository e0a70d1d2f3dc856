/*
 * Renames the variables held as "<row>=<name>;" entries in ListBox1, where the row is the variable
 * grid's row. ListBox1Click copies the chosen entry's name into Edit1 and Button2Click writes
 * Edit1 back into that entry, keeping its row. Button1Click first stores the pending edit, then
 * checks every name against the table and against the other entries, and only when both checks
 * pass writes the names by row, resets the statistical dialogs and closes.
 */
#include "table/DuplicateNamesWindow.hpp"

#include <charconv>

#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/ResetDialogs.hpp"
#include "table/TextParts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::table {

namespace {

// The key part read as a whole integer; a key with anything else in it, such as "7a", gives 0,
// which Button1Click skips because data rows start at 1.
int EntryRow(const std::string& entry) {
    std::string key = GetKeyPart(entry);
    int row = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), row);
    return error == std::errc() && end == key.data() + key.size() ? row : 0;
}

}  // namespace

std::string DuplicateEntry(int row, const std::string& name) { return std::to_string(row) + "=" + name + ";"; }

DuplicateNamesWindow::DuplicateNamesWindow(frame::Program& program) : ui::Form("TDuplValtForm"), program_(program) {
    Caption = "Rename duplicated variables";
    Label1.Caption = "New short name:";
    Button2.Caption = "Change name";
    Button1.Caption = "Apply";
    SpeedButton23.Caption = "Hint edit";
    OnActivate = [this] { FormActivate(); };
    ListBox1.OnClick = [this] { ListBox1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button1.OnClick = [this] { Button1Click(); };
}

void DuplicateNamesWindow::FormActivate() {
    // Acts only when nothing is chosen and the list has entries, so activating the window again
    // keeps the user's choice.
    if (ListBox1.ItemIndex >= 0 || ListBox1.Count() == 0) return;
    ListBox1.ItemIndex = 0;
    ListBox1Click();
}

void DuplicateNamesWindow::ListBox1Click() {
    if (ListBox1.ItemIndex >= 0) Edit1.Text = GetValuePart(ListBox1.CurrentText());
}

void DuplicateNamesWindow::Button2Click() {
    if (ListBox1.ItemIndex < 0 || ListBox1.ItemIndex >= ListBox1.Count()) return;
    std::string& entry = ListBox1.Items[static_cast<std::size_t>(ListBox1.ItemIndex)];
    // The row key stays and only the name is replaced, for example "7=age;" with Edit1 "age2"
    // becomes "7=age2;"; the name is checked later, in Button1Click.
    entry = GetKeyPart(entry) + "=" + Edit1.Text + ";";
}

void DuplicateNamesWindow::Button1Click() {
    // The name typed in Edit1 is stored first, so it counts even without a click on "Change name".
    Button2Click();
    for (int i = 0; i < ListBox1.Count(); ++i) {
        std::string name = GetValuePart(ListBox1.Items[static_cast<std::size_t>(i)]);
        // A name that VariableNameTaken reports stops the whole apply: its entry is chosen and the
        // name is put back in Edit1 for correcting.
        if (VariableNameTaken(program_, name)) {
            ListBox1.ItemIndex = i;
            Edit1.Text = name;
            return;
        }
    }
    // Every pair is compared with ASCII upper-casing, so "Age" and "AGE" count as the same name.
    for (int i = 0; i < ListBox1.Count(); ++i) {
        for (int j = i + 1; j < ListBox1.Count(); ++j) {
            if (UpperCaseAscii(GetValuePart(ListBox1.Items[static_cast<std::size_t>(i)])) ==
                UpperCaseAscii(GetValuePart(ListBox1.Items[static_cast<std::size_t>(j)]))) {
                program_.Host().ShowMessage("Error: same variable names in this list!", ui::MessageKind::Error);
                return;
            }
        }
    }
    int rows = program_.MainWindow().variableGrid.RowCount();
    for (const std::string& entry : ListBox1.Items) {
        int row = EntryRow(entry);
        // Row 0 is the grid's header row, and rows past the grid's end are skipped, so only
        // existing variables are renamed.
        if (row < 1 || row >= rows) continue;
        SetShortName(program_, row, GetValuePart(entry));
    }
    ResetStatisticalDialogs(program_);
    Close();
}

}  // namespace tesmora::table
