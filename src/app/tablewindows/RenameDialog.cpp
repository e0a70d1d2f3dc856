/*
 * Lets the user build new short and long names for the selected variables. A list is filled either
 * by a prefix and running number as the user types, or by StringListDialog, which writes into
 * newShortNames or newLongNames according to Frame.StringListTarget. ApplyNames takes the selected
 * rows of the main window's variable grid and checks the lists with NamesAcceptable. It then
 * writes the names into the Dictionary and announces a renaming. ShowRenameDialog clears earlier
 * input with StartAfresh before each showing.
 */
#include "app/tablewindows/RenameDialog.hpp"

#include <algorithm>
#include <charconv>
#include <set>

#include "app/MainWindow.hpp"
#include "app/tablewindows/StringListDialog.hpp"
#include "run/HelpTopic.hpp"
#include "table/DataTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::tablewindows {

namespace {

bool AllDigits(const std::string& text) {
    // Empty text passes (all_of on an empty range is true); FillList treats empty text separately.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The selected definition rows, top to bottom, inside the table.
std::pair<int, int> SelectedRows(const ui::StringGrid& vars) {
    // OrderedRect puts top above bottom whichever way the selection was dragged. The clamp keeps
    // row 0 and rows past the grid out. A selection outside the rows gives top > bottom, which
    // ApplyNames treats as nothing to do.
    const ui::GridRect block = ui::OrderedRect(vars.Selection);
    return {std::max(block.Top, 1), std::min(block.Bottom, vars.RowCount() - 1)};
}

}  // namespace

std::vector<std::string> NumberedNames(const std::string& prefix, const std::string& startDigits, int count) {
    unsigned long long start = 0;
    auto [end, error] = std::from_chars(startDigits.data(), startDigits.data() + startDigits.size(), start);
    // Signs, spaces, any other non-digit and values too large for unsigned long long all give an
    // empty list. Example: prefix "v", digits "08", count 3 give v8, v9, v10, so leading zeros are
    // lost. A count of zero or less also gives an empty list.
    if (startDigits.empty() || error != std::errc() || end != startDigits.data() + startDigits.size()) return {};
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) names.push_back(prefix + std::to_string(start + static_cast<unsigned>(k)));
    return names;
}

RenameDialog::RenameDialog(run::Program& program) : ui::Form("TsNevForm"), program_(program) {
    Tag = 3229;
    Caption = "Renaming of some variables";
    shortNamesBox.Caption = " Short names ";
    importShortNamesButton.Caption = "import from a string list";
    importShortNamesButton.OnClick = [this] { ImportShortNames(); };
    longNamesBox.Caption = " Long names ";
    importLongNamesButton.Caption = "import from a string list";
    importLongNamesButton.OnClick = [this] { ImportLongNames(); };
    shortNamePrefix.OnChange = [this] { NumberShortNames(); };
    shortNameStart.OnChange = [this] { NumberShortNames(); };
    longNamePrefix.OnChange = [this] { NumberLongNames(); };
    longNameStart.OnChange = [this] { NumberLongNames(); };
    okButton.Caption = "OK";
    okButton.OnClick = [this] { ApplyNames(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };

    shortPrefixCaption.Caption = longPrefixCaption.Caption = "Prefix:";
    shortStartCaption.Caption = longStartCaption.Caption = "First number:";
    newShortNamesCaption.Caption = newLongNamesCaption.Caption = "New names";
    Layout = ui::Column{
        ui::Row{ui::Group{shortNamesBox, ui::Column{ui::Labelled{shortPrefixCaption, shortNamePrefix},
                                                    ui::Labelled{shortStartCaption, ui::Chars{6, shortNameStart}},
                                                    importShortNamesButton,
                                                    ui::Labelled{newShortNamesCaption, newShortNames}}},
                ui::Group{longNamesBox, ui::Column{ui::Labelled{longPrefixCaption, longNamePrefix},
                                                   ui::Labelled{longStartCaption, ui::Chars{6, longNameStart}},
                                                   importLongNamesButton,
                                                   ui::Labelled{newLongNamesCaption, newLongNames}}}},
        ui::Buttons{okButton, cancelButton, helpButton}};
}

void RenameDialog::FillList(const ui::Edit& prefix, ui::Edit& start, ui::ListBox& list) {
    // One non-digit, as in "1a", wipes the whole field after the message; the empty field then
    // returns below. That leaves the list as it was, not emptied.
    if (!AllDigits(start.Text)) {
        program_.Host().ShowMessage("You can write in only number!");
        start.Text.clear();
    }
    if (start.Text.empty()) return;
    // The count comes from Frame.SelectedVarCount, not from the grid selection; NamesAcceptable
    // compares the list with the selection at OK.
    std::vector<std::string> names = NumberedNames(prefix.Text, start.Text, program_.Frame.SelectedVarCount);
    // An empty result, for example after an overflowing start number, also leaves the earlier list
    // in place.
    if (!names.empty()) list.Items = std::move(names);
}

void RenameDialog::NumberShortNames() { FillList(shortNamePrefix, shortNameStart, newShortNames); }
void RenameDialog::NumberLongNames() { FillList(longNamePrefix, longNameStart, newLongNames); }

void RenameDialog::StartAfresh() {
    for (ui::Edit* field : {&shortNamePrefix, &shortNameStart, &longNamePrefix, &longNameStart}) field->Text.clear();
    newShortNames.Clear();
    newLongNames.Clear();
}

void RenameDialog::ImportList(const std::string& target, const std::string& english, const std::string& hungarian) {
    run::FrameState& frame = program_.Frame;
    // StringListDialog reads the target and the required count from the frame. Its OK writes the
    // lines into the list named by the target.
    frame.StringListTarget = target;
    frame.StringListRequired = frame.SelectedVarCount;
    StringListDialog& strings = program_.Window<StringListDialog>();
    strings.Caption = program_.Text(english, hungarian);
    program_.Host().ShowModal(strings);
}

void RenameDialog::ImportShortNames() {
    ImportList("RovidNev", "Import of short names from a string list (from clipboard)",
               "Rövid nevek importja fájlból (vágólapról)");
}

void RenameDialog::ImportLongNames() {
    ImportList("HosszuNev", "Import of long names (questions) from a string list (from clipboard)",
               "Hosszú nevek (kérdések) importja fájlból (vágólapról)");
}

// An empty list means that kind of name is not changed. Example: with 3 rows selected, a short
// list of 3 and an empty long list pass the length check.
bool RenameDialog::NamesAcceptable(int top, int bottom) {
    const int count = bottom - top + 1;
    const std::string n = std::to_string(count);
    for (const ui::ListBox* list : {&newShortNames, &newLongNames}) {
        if (list->Count() != 0 && list->Count() != count) {
            program_.Message(
                "The lists of new names must have as many lines as variables are selected (" + n + ").",
                "Az új nevek listáinak annyi sorból kell állniuk, ahány változó ki van jelölve (" + n + ").");
            return false;
        }
    }
    if (newShortNames.Count() == 0) return true;
    const ui::CellTable& vars = program_.Data.Dictionary;
    // The names kept by the variables that are not renamed, and the new ones so far.
    std::set<std::string> taken;
    // Only the rows outside the selection count as taken, so names can be swapped among the
    // selected variables. Upper-casing makes "age" and "AGE" collide.
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (row < top || row > bottom) taken.insert(table::UpperCaseAscii(vars.CellView(table::VarShortName, row)));
    }
    for (const std::string& name : newShortNames.Items) {
        // A name that fails ShortNameFits stops the check; no message is shown from here.
        if (!table::ShortNameFits(program_, name)) return false;
        // A failed insert also catches the same name given twice in the new list.
        if (!taken.insert(table::UpperCaseAscii(name)).second) {
            program_.Message("The short name \"" + name + "\" is already in use.",
                             "A(z) \"" + name + "\" rövid név már foglalt.");
            return false;
        }
    }
    return true;
}

void RenameDialog::ApplyNames() {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    const auto [top, bottom] = SelectedRows(main.variableGrid);
    if (top > bottom || !NamesAcceptable(top, bottom)) return;
    // k runs in step with row; NamesAcceptable made each non-empty list exactly bottom-top+1 long.
    for (int row = top, k = 0; row <= bottom; ++row, ++k) {
        if (newShortNames.Count() != 0)
            table::SetShortName(program_, row, newShortNames.Items[static_cast<std::size_t>(k)]);
        if (newLongNames.Count() != 0)
            program_.Data.Dictionary.SetCell(table::VarLongName, row, newLongNames.Items[static_cast<std::size_t>(k)]);
    }
    // Like a short name edited in the grid, a renamed variable leaves no old name in the dialogs.
    if (newShortNames.Count() != 0) program_.Data.Announce({.VariablesRenamed = true});
    main.ShowSelectedVariable();
    EndModal(ui::ModalResult::Ok);
}

void RenameDialog::ShowHelp() { run::ShowHelpTopic(program_, "RenVar.hlp"); }

void ShowRenameDialog(run::Program& program) {
    RenameDialog& dialog = program.Window<RenameDialog>();
    dialog.StartAfresh();
    program.Host().ShowModal(dialog);
}

}  // namespace tesmora::tablewindows
