/*
 * Lets the user build a united variable list from the working table's variables and an added
 * file's variables, then unite the two tables and adopt the result. Each file's short names are
 * kept twice in working_ and added_, as stored and as renamed here, and ColumnOf maps a list entry
 * back to its definition row. A click on any of the four lists sets the direction flags and arrow
 * captions that the arrow, pair and key buttons then obey. Each move ends in UpdateMergePanel.
 * Merge turns the united list into UnitedVariable records for UniteByKey or UniteCases, and Accept
 * hands the united grids to the program's data.
 */
#include "datamgmt/MergeWindow.hpp"

#include <algorithm>

#include "datamgmt/FileMerging.hpp"
#include "run/Program.hpp"
#include "run/StatusMessage.hpp"
#include "run/VariableHoverText.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/TableShape.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// Joins the working and the added name of a pair entry, as in "b & c"; IsPair tells pairs from the
// "[0]"/"[1]" singles by this joint alone.
constexpr std::string_view kPairJoint = " & ";
// Arrow captions: forward takes from a file list into the united or key list, back returns entries
// to the file lists.
constexpr std::string_view kForward = "->";
constexpr std::string_view kBack = "<-";

bool IsPair(const std::string& entry) { return entry.find(kPairJoint) != std::string::npos; }

// Clears the selection only; ItemIndex keeps its value.
void SelectNone(ui::ListBox& list) {
    for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, false);
}

// Names the list lacks are skipped; ItemIndex ends on the last name found, so with names {"a","b"}
// the focus rests on "b".
void SelectNames(ui::ListBox& list, const std::vector<std::string>& names) {
    SelectNone(list);
    for (const std::string& name : names) {
        const int index = list.IndexOf(name);
        if (index < 0) continue;
        list.SetSelected(index, true);
        list.ItemIndex = index;
    }
}

// Each name is deleted at its current index; every caller passes only names the list holds.
void RemoveNames(ui::ListBox& list, const std::vector<std::string>& names) {
    for (const std::string& name : names) list.Delete(list.IndexOf(name));
}

}  // namespace

void LayOutAsDefinitions(const ui::CellTable& workingVars, ui::StringGrid& grid) {
    // Keeps the grid's row count but never below one, the title row.
    grid.SetSize(table::VarColumnCount, std::max(grid.RowCount(), 1));
    for (int col = 0; col < table::VarColumnCount; ++col) {
        // Columns up to the missing-values column take the working grid's titles; the columns
        // after it start blank.
        grid.SetCell(col, 0, col <= table::VarMissing ? workingVars.Cell(col, 0) : std::string());
    }
    // The working grid shows its help title after the missing values.
    grid.SetCell(table::VarHelp, 0, workingVars.CellView(table::VarMissing + 1, 0));
}

int MergeFileNames::ColumnOf(const std::string& current) const {
    const auto found = std::find(Current.begin(), Current.end(), current);
    // Plus one because row 0 of the definition grid holds titles: with Current {"a","b"}, "b"
    // gives 2 and "x" gives 0; of duplicate names, the first one counts.
    return found == Current.end() ? 0 : static_cast<int>(found - Current.begin()) + 1;
}

MergeWindow::MergeWindow(run::Program& program) : ui::Form("TMergeCForm"), program_(program) {
    Tag = 3925;
    Caption = "Merge files";
    addedPage.Caption = "Variables and datatable to add";
    structurePage.Caption = "Create new variable structure";
    unitedPage.Caption = "The united table";
    addedDefinitionsCaption.Caption = "Variables of the added file";
    addedDataCaption.Caption = "Data of the added file";
    workingCaption.Caption = "Variables of working data file (0):";
    addedCaption.Caption = "Variables of added file (1):";
    unitedCaption.Caption = "Variables in the new united data file:";
    renameWorkingButton.Caption = renameAddedButton.Caption = "Rename";
    indicatorBox.Caption = "indicate case source as variable:";
    indicatorNameCaption.Caption = "Name:";
    keyCaption.Caption = "Key variables to identify cases:";
    unitedDefinitionsCaption.Caption = "Variables of the united table";
    unitedDataCaption.Caption = "Data of the united table";
    acceptButton.Caption = "Set the merged file as new working file and close this window";
    resetButton.Caption = "&Reset";
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    upButton.Caption = "\u2191";
    downButton.Caption = "\u2193";

    // Every list takes several selections, which SelectedItems and SelCount read in the handlers
    // below.
    for (ui::ListBox* list : {&workingVariables, &addedVariables, &unitedList, &keyList}) list->MultiSelect = true;
    workingVariables.OnClick = [this] { WorkingClicked(); };
    addedVariables.OnClick = [this] { AddedClicked(); };
    unitedList.OnClick = [this] { UnitedClicked(); };
    keyList.OnClick = [this] { KeyClicked(); };
    workingArrow.OnClick = [this] { MoveWorking(); };
    addedArrow.OnClick = [this] { MoveAdded(); };
    pairButton.OnClick = [this] { PairOrSplit(); };
    keyArrow.OnClick = [this] { MoveKey(); };
    upButton.OnClick = [this] { MoveUnitedEntry(-1); };
    downButton.OnClick = [this] { MoveUnitedEntry(1); };
    renameWorkingButton.OnClick = [this] { RenameWorking(); };
    renameAddedButton.OnClick = [this] { RenameAdded(); };
    indicatorBox.OnClick = [this] { indicatorPanel.Visible = indicatorBox.Checked; };
    selectAllWorkingItem.Caption = selectAllAddedItem.Caption = "Select all";
    selectAllWorkingItem.OnClick = [this] { SelectAllWorking(); };
    selectAllAddedItem.OnClick = [this] { SelectAllAdded(); };
    workingVariables.ContextMenu = &workingMenu;
    addedVariables.ContextMenu = &addedMenu;
    mergeButton.OnClick = [this] { Merge(); };
    acceptButton.OnClick = [this] { Accept(); };
    resetButton.OnClick = [this] { ResetLists(); };
    OnActivate = [this] { FormActivate(); };
    // Each hint looks the hovered item up in its own list and gives empty text for an index
    // outside it; the list is captured by reference, which holds because the lists are members of
    // this window.
    const auto hoverOf = [this](ui::ListBox& list, auto text) {
        list.ItemHint = [&list, text](int item) {
            return item >= 0 && item < list.Count() ? text(list.Items[static_cast<std::size_t>(item)]) : std::string();
        };
    };
    hoverOf(workingVariables, [this](const std::string& name) { return HoverText(Side::Working, name); });
    hoverOf(addedVariables, [this](const std::string& name) { return HoverText(Side::Added, name); });
    hoverOf(unitedList, [this](const std::string& entry) { return UnitedHoverText(entry); });
    // Default name of the case-source variable; its panel stays hidden until the box is ticked.
    indicatorName.Text = "source01";
    indicatorPanel.Visible = false;
    // The three key frames sit 2 units around their lists in yellow and start hidden; ShowKeyMarks
    // shows them.
    const std::pair<ui::Shape*, ui::Control*> marks[] = {
        {&workingKeyMark, &workingVariables}, {&addedKeyMark, &addedVariables}, {&keyListMark, &keyList}};
    for (const auto& [mark, list] : marks) {
        mark->Around = list;
        mark->Margin = 2;
        mark->PenColor = ui::clYellow;
        mark->PenWidth = 2;
        mark->Visible = false;
    }

    // Three pages, the added file, the structure and the united table, over the bottom button row;
    // Merge opens page index 2, the united table.
    Layout = ui::Column{
        ui::Pages{pages,
                  {ui::Group{addedPage, ui::Column{ui::Labelled{addedDefinitionsCaption, addedDefinitions},
                                                   ui::Labelled{addedDataCaption, addedData}}},
                   ui::Group{structurePage,
                             ui::Column{ui::Row{ui::Column{ui::Labelled{workingCaption, workingVariables},
                                                           ui::Buttons{renameWorkingButton}},
                                                ui::Column{ui::Labelled{addedCaption, addedVariables},
                                                           ui::Buttons{renameAddedButton}},
                                                ui::Column{workingArrow, pairButton, addedArrow},
                                                ui::Column{ui::Labelled{unitedCaption, unitedList},
                                                           ui::Row{upButton, downButton}, indicatorBox,
                                                           ui::Group{indicatorPanel,
                                                                     ui::Labelled{indicatorNameCaption,
                                                                                  ui::Chars{12, indicatorName}}}}},
                                        ui::Group{keyVariablesPanel,
                                                  ui::Row{keyArrow, ui::Labelled{keyCaption, ui::Lines{3, keyList}}}},
                                        ui::Group{mergePanel, ui::Row{mergeProgress, ui::Buttons{mergeButton}}}}},
                   ui::Group{unitedPage, ui::Column{ui::Labelled{unitedDefinitionsCaption, unitedDefinitions},
                                                    ui::Labelled{unitedDataCaption, unitedData}}}}},
        ui::Buttons{hintEditSwitch, acceptButton, resetButton, cancelButton}};
}

void MergeWindow::FormActivate() {
    // Each activation starts over on the first page with fresh lists, so choices from an earlier
    // showing do not carry over.
    pages.ActivePageIndex = 0;
    ResetLists();
    mergeProgress.Visible = false;
}

void MergeWindow::ResetLists() {
    const ui::CellTable& vars = program_.Data.Dictionary;
    working_ = {};
    added_ = {};
    // Names start at row 1 under the title row, so index i of Stored holds definition row i + 1,
    // the number ColumnOf gives back.
    for (int row = 1; row < vars.RowCount(); ++row) working_.Stored.push_back(vars.Cell(table::VarShortName, row));
    for (int row = 1; row < addedDefinitions.RowCount(); ++row)
        added_.Stored.push_back(addedDefinitions.Cell(table::VarShortName, row));
    // Current starts as a copy of Stored; renaming changes only Current, so the stored name still
    // finds the data column.
    working_.Current = working_.Stored;
    added_.Current = added_.Stored;
    for (Side side : {Side::Working, Side::Added}) {
        ui::ListBox& list = ListOf(side);
        list.Clear();
        for (const std::string& name : NamesOf(side).Current) list.Add(name);
    }
    unitedList.Clear();
    keyList.Clear();
    workingArrow.Caption = addedArrow.Caption = keyArrow.Caption = std::string(kForward);
    // All arrows point forward but stay off until a list is clicked.
    workingArrow.Enabled = addedArrow.Enabled = keyArrow.Enabled = false;
    workingForward_ = addedForward_ = keyForward_ = pairForward_ = true;
    pairButton.Caption = program_.Text("Pair ->", "Párosítás ->");
    pairButton.Enabled = false;
    // The key list is offered only when adding variables.
    keyVariablesPanel.Visible = AddingVariables();
    // The language walk captions the button by the tag it had then; the mode may have changed since.
    mergeButton.Caption = AddingVariables() ? program_.Text("Add variables", "Változók hozzáadása")
                                            : program_.Text("Add cases", "Esetek hozzáadása");
    // The united definitions are laid out as the working ones, under their titles.
    unitedDefinitions.SetRowCount(1);
    LayOutAsDefinitions(vars, unitedDefinitions);
    // The united data is emptied to one cell, and accept waits for a new successful merge.
    unitedData.SetSize(1, 1);
    acceptButton.Enabled = false;
    ShowKeyMarks(false, false, false);
    // Both file lists are full again here, so this hides the merge panel.
    UpdateMergePanel();
}

void MergeWindow::ListClicked(Side side) {
    // A click on a file list turns that list's arrow forward and enables it, while the other
    // file's arrow keeps its state.
    SelectNone(unitedList);
    ui::SpeedButton& arrow = side == Side::Working ? workingArrow : addedArrow;
    (side == Side::Working ? workingForward_ : addedForward_) = true;
    arrow.Caption = std::string(kForward);
    arrow.Enabled = true;
    // The clicked list becomes the one MoveKey takes its key from, and its frame is shown.
    keySource_ = side;
    ShowKeyMarks(side == Side::Working, side == Side::Added, false);
    keyForward_ = true;
    keyArrow.Caption = std::string(kForward);
    keyArrow.Enabled = true;
    pairForward_ = true;
    pairButton.Caption = program_.Text("Pair ->", "Párosítás ->");
    // The pair button is enabled only when each file list has exactly one selection.
    UpdatePairButton();
}

void MergeWindow::WorkingClicked() { ListClicked(Side::Working); }
void MergeWindow::AddedClicked() { ListClicked(Side::Added); }

void MergeWindow::UpdatePairButton() {
    pairButton.Enabled = workingVariables.SelCount() == 1 && addedVariables.SelCount() == 1;
}

void MergeWindow::UnitedClicked() {
    // Everything starts off; each selected entry then enables the button that can take it back, so
    // a selection mixing a pair, a "[0]" single and a "[1]" single enables all three.
    workingArrow.Enabled = addedArrow.Enabled = pairButton.Enabled = false;
    for (const std::string& entry : unitedList.SelectedItems()) {
        if (IsPair(entry)) {
            pairForward_ = false;
            pairButton.Caption = program_.Text("<- Pair", "<- Párosítás");
            pairButton.Enabled = true;
            continue;
        }
        // Any single without the "[0]" prefix counts as an added variable.
        const Side side = entry.starts_with(EntryPrefix(Side::Working)) ? Side::Working : Side::Added;
        ui::SpeedButton& arrow = side == Side::Working ? workingArrow : addedArrow;
        (side == Side::Working ? workingForward_ : addedForward_) = false;
        arrow.Caption = std::string(kBack);
        arrow.Enabled = true;
    }
}

void MergeWindow::KeyClicked() {
    // Only the key arrow stays usable, pointing back, and all three frames show when adding
    // variables.
    workingArrow.Enabled = addedArrow.Enabled = pairButton.Enabled = false;
    ShowKeyMarks(true, true, true);
    keyForward_ = false;
    keyArrow.Caption = std::string(kBack);
    keyArrow.Enabled = true;
}

std::string MergeWindow::HoverText(Side side, const std::string& current) {
    const int column = NamesOf(side).ColumnOf(current);
    // A name no longer found in Current gives no hover text.
    if (column < 1) return {};
    if (side == Side::Working)
        return run::VariableHoverText(program_, working_.Stored[static_cast<std::size_t>(column - 1)]);
    // For the added side, the long name comes from the definition row the column number names,
    // followed by that row's type in words.
    return addedDefinitions.Cell(table::VarLongName, column) + "\n" + AddedTypeDescription(column);
}

std::string MergeWindow::UnitedHoverText(const std::string& entry) {
    if (IsPair(entry)) {
        // A pair shows its working and its added variable's texts on two lines.
        const std::size_t joint = entry.find(kPairJoint);
        return HoverText(Side::Working, entry.substr(0, joint)) + "\n" +
               HoverText(Side::Added, entry.substr(joint + kPairJoint.size()));
    }
    const Side side = entry.starts_with(EntryPrefix(Side::Working)) ? Side::Working : Side::Added;
    // A single's three-character prefix is cut off before the lookup.
    return HoverText(side, entry.substr(EntryPrefix(side).size()));
}

std::string MergeWindow::AddedTypeDescription(int row) const {
    const std::string type = addedDefinitions.Cell(table::VarType, row);
    // The type cell is split into a key and a value: for example "num" with "1_5" gives "3:
    // numeric, from 1 to 5" for row 3, while "0_0" or a value without '_' gives just "numeric".
    const std::string key = table::GetKeyPart(type);
    const std::string value = table::GetValuePart(type);
    std::string description = key;
    if (key == "num") {
        const std::size_t bar = value.find('_');
        description = program_.Text("numeric", "numerikus");
        if (value != "0_0" && bar != std::string::npos) {
            const std::string low = value.substr(0, bar);
            const std::string high = value.substr(bar + 1);
            description += program_.Text(", from " + low + " to " + high, ", " + low + " és " + high + " között");
        }
    } else if (key == "string") {
        description = program_.Text("text", "szöveg");
        // "string" with "20" adds ", maximal length=20"; a value of "0" or an empty value leaves
        // plain "text". Any other key is shown as it stands.
        if (value != "0" && !value.empty()) description += program_.Text(", maximal length=", ", maximális hossz=") + value;
    }
    return std::to_string(row) + ": " + description;
}

void MergeWindow::SelectAllWorking() { SelectAll(Side::Working); }
void MergeWindow::SelectAllAdded() { SelectAll(Side::Added); }

void MergeWindow::SelectAll(Side side) {
    ui::ListBox& list = ListOf(side);
    for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, true);
    // Running the click handling after selecting sets the arrow and key state as a real click
    // would.
    ListClicked(side);
    // The pair button stays off even when both lists hold one variable each.
    pairButton.Enabled = false;
}

void MergeWindow::MoveWorking() { MoveSingles(Side::Working); }
void MergeWindow::MoveAdded() { MoveSingles(Side::Added); }

void MergeWindow::MoveSingles(Side side) {
    ui::ListBox& list = ListOf(side);
    const std::string prefix = EntryPrefix(side);
    if (side == Side::Working ? workingForward_ : addedForward_) {
        // Forward: each selected name is appended with its file prefix, selected, and the focus
        // follows the last one.
        const std::vector<std::string> moved = list.SelectedItems();
        // With nothing selected, nothing changes and the arrow stays enabled.
        if (moved.empty()) return;
        SelectNone(unitedList);
        for (const std::string& name : moved) {
            unitedList.SetSelected(unitedList.Add(prefix + name), true);
            unitedList.ItemIndex = unitedList.Count() - 1;
        }
        RemoveNames(list, moved);
    } else {
        std::vector<std::string> returned;
        // Back: the scan runs from the end so that deleting entry i leaves the entries not yet
        // scanned at their indexes; only selected singles with this file's prefix return, while
        // pairs stay.
        for (int i = unitedList.Count() - 1; i >= 0; --i) {
            const std::string& entry = unitedList.Items[static_cast<std::size_t>(i)];
            if (!unitedList.Selected(i) || IsPair(entry) || !entry.starts_with(prefix)) continue;
            returned.push_back(entry.substr(prefix.size()));
            unitedList.Delete(i);
        }
        for (const std::string& name : returned) list.Add(name);
        // The returned names were appended unsorted; this puts the list back in file order and
        // selects them.
        RestoreFileOrder(side, returned);
    }
    (side == Side::Working ? workingArrow : addedArrow).Enabled = false;
    UpdateMergePanel();
}

void MergeWindow::PairOrSplit() {
    if (pairForward_) {
        const std::vector<std::string> workingNames = workingVariables.SelectedItems();
        const std::vector<std::string> addedNames = addedVariables.SelectedItems();
        // Only the first selection of each side is used; the button is enabled only for exactly
        // one on each side.
        if (workingNames.empty() || addedNames.empty()) return;
        SelectNone(unitedList);
        // A pair entry holds both current names without prefixes, the working one first.
        unitedList.SetSelected(unitedList.Add(workingNames.front() + std::string(kPairJoint) + addedNames.front()), true);
        unitedList.ItemIndex = unitedList.Count() - 1;
        RemoveNames(workingVariables, {workingNames.front()});
        RemoveNames(addedVariables, {addedNames.front()});
    } else {
        std::vector<std::string> workingNames;
        std::vector<std::string> addedNames;
        // Splits every selected pair, scanning from the end for the same reason as in MoveSingles.
        for (int i = unitedList.Count() - 1; i >= 0; --i) {
            const std::string entry = unitedList.Items[static_cast<std::size_t>(i)];
            if (!unitedList.Selected(i) || !IsPair(entry)) continue;
            const std::size_t joint = entry.find(kPairJoint);
            workingNames.push_back(entry.substr(0, joint));
            addedNames.push_back(entry.substr(joint + kPairJoint.size()));
            unitedList.Delete(i);
        }
        for (const std::string& name : workingNames) workingVariables.Add(name);
        for (const std::string& name : addedNames) addedVariables.Add(name);
        RestoreFileOrder(Side::Working, workingNames);
        RestoreFileOrder(Side::Added, addedNames);
    }
    pairButton.Enabled = false;
    UpdateMergePanel();
}

void MergeWindow::MoveUnitedEntry(int step) {
    const int from = unitedList.ItemIndex;
    const int to = from + step;
    // Nothing moves without a focused entry or past either end, so step -1 on the first entry does
    // nothing.
    if (from < 0 || from >= unitedList.Count() || to < 0 || to >= unitedList.Count()) return;
    // Only the two entry texts trade places; the selection and focus then follow the moved entry.
    std::swap(unitedList.Items[static_cast<std::size_t>(from)], unitedList.Items[static_cast<std::size_t>(to)]);
    SelectNone(unitedList);
    unitedList.SetSelected(to, true);
    unitedList.ItemIndex = to;
}

void MergeWindow::RenameWorking() { Rename(Side::Working); }
void MergeWindow::RenameAdded() { Rename(Side::Added); }

void MergeWindow::Rename(Side side) {
    ui::ListBox& list = ListOf(side);
    MergeFileNames& names = NamesOf(side);
    // Each selected variable is asked for in turn; a cancelled box skips that one.
    for (const std::string& name : list.SelectedItems()) {
        const std::optional<std::string> answer =
            program_.Host().InputBox("Rename variable", "Rename variable " + name, name);
        if (!answer) continue;
        const std::string& wanted = *answer;
        // The working table's names (the one being renamed too) say so themselves; the added
        // file's names and the names given here so far take the duplicate message.
        bool taken = side == Side::Working && table::VariableNameTaken(program_, wanted);
        if (!taken) {
            const std::string upper = table::UpperCaseAscii(wanted);
            // Compared case-insensitively in ASCII, so "AGE" collides with "age". The added side
            // also checks its stored names, and the current names include the one being renamed,
            // so an answer equal to its own name, in any case, counts as taken.
            for (const std::vector<std::string>* pool : {&names.Stored, &names.Current}) {
                if (side == Side::Working && pool == &names.Stored) continue;
                for (const std::string& other : *pool) taken = taken || table::UpperCaseAscii(other) == upper;
            }
            if (taken) {
                program_.Host().ShowMessage("The new variable name duplicates an existing variable name.\r\n"
                                            "Change the new name: " + wanted + ".",
                                            ui::MessageKind::Warning);
            }
        }
        // An empty answer is skipped without a message.
        if (taken || wanted.empty()) continue;
        list.Items[static_cast<std::size_t>(list.IndexOf(name))] = wanted;
        // The list entry and its Current slot change together, which keeps ColumnOf pointing at
        // the same data column.
        names.Current[static_cast<std::size_t>(names.ColumnOf(name) - 1)] = wanted;
    }
}

void MergeWindow::RestoreFileOrder(Side side, const std::vector<std::string>& select) {
    ui::ListBox& list = ListOf(side);
    const MergeFileNames& names = NamesOf(side);
    std::vector<std::string> inOrder = list.Items;
    // Sorting by definition row gives file order; the rows are distinct, so the unstable sort is
    // enough.
    std::sort(inOrder.begin(), inOrder.end(), [&names](const std::string& a, const std::string& b) {
        return names.ColumnOf(a) < names.ColumnOf(b);
    });
    list.Clear();
    for (const std::string& name : inOrder) list.Add(name);
    SelectNames(list, select);
}

void MergeWindow::MoveKey() {
    if (keyForward_) {
        ui::ListBox& source = ListOf(keySource_);
        ui::ListBox& other = ListOf(keySource_ == Side::Working ? Side::Added : Side::Working);
        // One key at a time: several selected names bring a message and nothing moves.
        if (source.SelCount() > 1) {
            program_.Message("You can select one variable as key variable.",
                             "Csak egy változót jelölhet ki kulcsváltozónak.");
            return;
        }
        const std::vector<std::string> selected = source.SelectedItems();
        // The key must have the same current name in the other file, which ties both files'
        // columns to one name.
        if (selected.empty() || other.IndexOf(selected.front()) < 0) {
            program_.Message("Key variables must be with same short name\r\nin working data file and added data file.",
                             "A kulcs változóknak azonos nevet kell viselni\r\naz aktuális és a hozzáadásra kijelölt "
                             "állományban.");
            return;
        }
        const std::string name = selected.front();
        // The key leaves both file lists, and KeyClicked then turns the key arrow back for it.
        RemoveNames(workingVariables, {name});
        RemoveNames(addedVariables, {name});
        SelectNone(keyList);
        keyList.SetSelected(keyList.Add(name), true);
        keyList.ItemIndex = keyList.Count() - 1;
        KeyClicked();
    } else {
        // Back: the keys return to both file lists in file order.
        const std::vector<std::string> returned = keyList.SelectedItems();
        RemoveNames(keyList, returned);
        for (const std::string& name : returned) {
            workingVariables.Add(name);
            addedVariables.Add(name);
        }
        RestoreFileOrder(Side::Working, returned);
        RestoreFileOrder(Side::Added, returned);
        // The two clicks redo the arrow state of both lists, leaving the added list as the key
        // source and the framed one.
        WorkingClicked();
        AddedClicked();
        keyArrow.Enabled = false;
    }
    UpdateMergePanel();
}

void MergeWindow::UpdateMergePanel() {
    // A file counts as used once its list shows fewer names than it has, that is, once a variable
    // has gone into the united list, a pair or the key list.
    const bool workingUsed = workingVariables.Count() < static_cast<int>(working_.Current.size());
    const bool addedUsed = addedVariables.Count() < static_cast<int>(added_.Current.size());
    // Adding variables also needs a key before the panel shows.
    mergePanel.Visible = workingUsed && addedUsed && (!AddingVariables() || keyList.Count() > 0);
}

void MergeWindow::ShowKeyMarks(bool working, bool added, bool keys) {
    // Frames show only when adding variables, whatever is asked.
    workingKeyMark.Visible = AddingVariables() && working;
    addedKeyMark.Visible = AddingVariables() && added;
    keyListMark.Visible = AddingVariables() && keys;
}

void MergeWindow::Merge() {
    // In the order working data, working definitions, added data, added definitions.
    const MergeSources sources{program_.Data.Cases.Store(), program_.Data.Dictionary.Store(), addedData.Store(),
                               addedDefinitions.Store()};
    std::vector<UnitedVariable> variables;
    // The united list order becomes the order of the united variables.
    for (const std::string& entry : unitedList.Items) {
        if (IsPair(entry)) {
            // When adding variables, pairs are left out of the united variables; when adding
            // cases, a pair joins a working and an added column under the added name.
            if (AddingVariables()) continue;
            const std::size_t joint = entry.find(kPairJoint);
            const std::string addedName = entry.substr(joint + kPairJoint.size());
            variables.push_back({working_.ColumnOf(entry.substr(0, joint)), added_.ColumnOf(addedName), addedName});
            continue;
        }
        // Both prefixes are three characters long, so the working prefix's size cuts either one.
        const std::string name = entry.substr(EntryPrefix(Side::Working).size());
        if (entry.starts_with(EntryPrefix(Side::Working)))
            variables.push_back({working_.ColumnOf(name), 0, name});
        else
            variables.push_back({0, added_.ColumnOf(name), name});
    }
    // An empty name asks for no source indicator.
    const SourceIndicator indicator{indicatorBox.Checked ? indicatorName.Text : std::string(),
                                    program_.Frame.UiEnglish};
    mergeProgress.Visible = true;
    const StepProgress progress = [this](int done, int steps) {
        run::ShowBarProgress(program_, mergeProgress, done, steps);
    };
    // The bar shows zero progress before the busy state starts.
    progress(0, 1);
    program_.Host().SetBusy(true);
    UnitedTable united;
    if (AddingVariables()) {
        // Without a key there is nothing to join on: the merge stops and the busy state is
        // cleared.
        if (keyList.Count() == 0) {
            program_.Host().SetBusy(false);
            return;
        }
        // Only the first key entry is used to match cases.
        const std::string& keyName = keyList.Items.front();
        united = UniteByKey(sources, {working_.ColumnOf(keyName), added_.ColumnOf(keyName), keyName}, variables,
                            indicator, progress);
    } else {
        united = UniteCases(sources, variables, indicator, progress);
    }
    program_.Host().SetBusy(false);
    // A table beyond the limits could not be opened again once saved: it is not made.
    if (!united.Model) {
        acceptButton.Enabled = false;
        // The variable count is checked first; otherwise the case count is the one over its limit.
        if (united.Variables > static_cast<std::size_t>(table::MaxVariables))
            table::TellVariableLimit(program_, united.Variables, ui::MessageKind::Error);
        else
            table::TellCaseLimit(program_, united.Cases, ui::MessageKind::Error);
        return;
    }
    // Repeated keys still give a table, with a warning naming how many keys repeat.
    if (united.RepeatedKeys > 0) {
        const std::string count = std::to_string(united.RepeatedKeys);
        program_.Message("Keys that occur more than once in the added file: " + count +
                             ".\r\nOf the cases sharing a key, the last one's values stand.",
                         "A hozzáadott állományban többször előforduló kulcsok száma: " + count +
                             ".\r\nAz azonos kulcsú esetek közül az utolsó értékei maradnak meg.",
                         ui::MessageKind::Warning);
    }
    // The united model fills the united page's data and definition grids, which the Accept button
    // then takes.
    table::AdoptTable(std::move(*united.Model), unitedData.Table(), unitedDefinitions.Table());
    acceptButton.Enabled = true;
    pages.SelectPage(2);
}

void MergeWindow::Accept() {
    // The guard keeps Accept from acting unless a merge has succeeded since the last reset.
    if (!acceptButton.Enabled) return;
    // The working table is replaced by a model built from the stores of the two united grids.
    table::TableModel model{ui::GridStore(unitedData.Store()), ui::GridStore(unitedDefinitions.Store())};
    program_.Data.Replace(std::move(model));
    // The united grids shrink to their title cells before the window closes with Ok.
    unitedData.SetSize(1, 1);
    unitedDefinitions.SetSize(table::VarColumnCount, 1);
    acceptButton.Enabled = false;
    EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::datamgmt
