/*
 * Builds and runs the count dialog. The constructor connects each control's event to a member and
 * lays the controls out. Every activation calls ResetLists, which offers the numeric variables
 * again and refills the list of places. The place menu's two items turn the selected place into
 * CountTargetColumn. ReadCountOptions later reads that column together with the counted variables
 * and the names. The values button opens the rule-list dialog, which holds the other half of those
 * options. The run button hands everything to RunCounting.
 */
#include "datamgmt/CountValuesDialog.hpp"

#include <algorithm>

#include "datamgmt/Counting.hpp"
#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/DataTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

CountValuesDialog::CountValuesDialog(run::Program& program)
    : ui::Form("TCountForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 3537;
    Caption = "Count values in cases";
    countedVariables.MultiSelect = true;
    gridOrderKeys.Visible = false;
    selection.HintOnRightClick();
    selection.Role(countedVariables, countedArrow, 'X').ArrowRestsAfterMove();

    offeredCaption.Caption = "Variables";
    countedCaption.Caption = "Counted variables";
    valuesButton.Caption = "Values to count";
    valuesButton.OnClick = [this] { OpenRules(); };
    outputBox.Caption = " Output Variable ";
    newShortNameCaption.Caption = "Name:";
    newShortName.OnExit = [this] { CheckNewName(); };
    newLongNameCaption.Caption = "Long name:";
    placeBox.Caption = " The place of the target variable ";
    newVariablePlaceCaption.Caption = "Put the target variable...";
    newVariablePlace.ContextMenu = &placeMenu;
    beforeItem.Caption = "before this variable";
    beforeItem.OnClick = [this] { PlaceBeforeSelected(); };
    afterItem.Caption = "after this variable";
    afterItem.OnClick = [this] { PlaceAfterSelected(); };
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    runButton.Caption = "R&un";
    runButton.OnClick = [this] { RunCounting(program_); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    // Resetting on each activation rebuilds both lists from the current dictionary, so variables
    // added or removed since the last opening show up.
    OnActivate = [this] { ResetLists(); };

    Layout = ui::Column{
        ui::Row{ui::Column{ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                                      {{countedArrow, ui::Labelled{countedCaption, countedVariables}}}},
                           ui::Buttons{valuesButton}},
                ui::Column{ui::Group{outputBox,
                                     ui::Column{ui::Labelled{newShortNameCaption, ui::Chars{10, newShortName}},
                                                ui::Labelled{newLongNameCaption, newLongName}}},
                           ui::Group{placeBox, ui::Column{ui::Labelled{newVariablePlaceCaption, newVariablePlace},
                                                          placeChosen}}}},
        ui::Buttons{hintEditSwitch, runButton, resetButton, cancelButton, helpButton}};
}

void CountValuesDialog::ResetLists() {
    const ui::CellTable& vars = program_.Data.Dictionary;
    selection.Reset(table::PickerTypes::NumericOnly);
    newShortName.SetText("");
    newLongName.SetText("");
    newVariablePlace.Clear();
    // Dictionary row 0 is skipped, so list index i stands for variable row i + 1.
    for (int row = 1; row < vars.RowCount(); ++row) newVariablePlace.Add(vars.Cell(table::VarShortName, row));
    // Selecting the last place and then placing after it puts the count variable after every
    // variable. With five variables (RowCount 6), the index is 4 and the column is 6. With no
    // variables, the index is -1 and the column is 1.
    newVariablePlace.ItemIndex = newVariablePlace.Count() - 1;
    PlaceAfterSelected();
}

void CountValuesDialog::OpenRules() { program_.Host().ShowModal(program_.Window<OldAndNewValuesDialog>()); }

void CountValuesDialog::PlaceBeforeSelected() {
    // Index i is variable row i + 1, so column i + 1 is the selected variable's own place, and
    // inserting there pushes it one on. With nothing selected (index -1), this gives 0, which
    // Count clamps up to 1.
    CountTargetColumn = newVariablePlace.ItemIndex + 1;
    placeChosen.Caption = program_.Text("... before the selected", "... a kiválasztott elé");
}

void CountValuesDialog::PlaceAfterSelected() {
    // One column past the selected variable: index 2 (variable row 3) gives column 4.
    CountTargetColumn = newVariablePlace.ItemIndex + 2;
    placeChosen.Caption = program_.Text("... after the selected", "... a kiválasztott után");
}

void CountValuesDialog::CheckNewName() {
    // Asking for the focus keeps the user in the name field while the name is taken.
    if (table::VariableNameTaken(program_, newShortName.Text)) FocusRequest = &newShortName;
}

// The help file's name is the frame's RecodeMode with ".hlp" appended.
void CountValuesDialog::ShowHelp() { run::ShowHelpTopic(program_, program_.Frame.RecodeMode + ".hlp"); }

}  // namespace tesmora::datamgmt
