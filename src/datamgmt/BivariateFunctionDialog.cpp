/*
 * Builds the bivariate-function dialog, in which variables move from the offered list into the X
 * list (several) or the Y list (one). A function is chosen, and the target controls decide where
 * each X result is written. Activation reloads the missing-value specs and resets the lists, and
 * Run hands over to RunBivariateFunction.
 */
#include "datamgmt/BivariateFunctionDialog.hpp"

#include "datamgmt/BivariateFunctions.hpp"
#include "datamgmt/RuleLines.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/CaseReader.hpp"

namespace tesmora::datamgmt {

// targets works on xVariables, and selection works on the offered list with its hidden grid-order
// keys.
BivariateFunctionDialog::BivariateFunctionDialog(run::Program& program)
    : ui::Form("TUnivar_2Form"),
      targets(program, *this, xVariables),
      selection(program, offeredVariables, gridOrderKeys),
      program_(program) {
    Tag = 4125;
    Caption = "Bivariate functions";
    usedFunction.Items = {"X + Y", "X - Y", "X * Y", "X / Y"};
    // "X + Y" is the default, and ReadBivariateOptions maps this index to the function.
    usedFunction.SetItemIndex(0);
    // The English list has an empty fifth entry, which the language switch shows as it is.
    englishFunctions.Items = {"X + Y", "X - Y", "X * Y", "X / Y", ""};
    englishFunctions.Visible = false;
    xVariables.MultiSelect = true;
    gridOrderKeys.Visible = false;
    selection.HintOnRightClick();
    run::RoleList& xRole = selection.Role(xVariables, xArrow, 'X');
    // The X list shows each variable as its target entry, and FirstWord recovers the variable name
    // from an entry.
    xRole.Entries([this](const std::string& name) { return targets.EntryOf(name); },
                  [](const std::string& entry) { return FirstWord(entry); });
    xRole.AfterClick = [this] { targets.ShowSelectedEntry(); };
    xRole.AfterMove = [this](bool moved) {
        if (!moved) program_.Message("No specified variable to move", "Nincs mozgatásra kijelölt változó!");
    };
    // The Y list holds at most one variable.
    selection.Role(yVariable, yArrow, 'Y').Capacity(1);

    functionCaption.Caption = "Used function:";
    offeredCaption.Caption = "Variables";
    xCaption.Caption = "X variables";
    yCaption.Caption = "Y variable";
    targets.sameVariable.Caption = "Overwrite X variable";
    targets.sameVariable.Tag = 4126;
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    runButton.Caption = "R&un";
    runButton.OnClick = [this] { RunBivariateFunction(program_); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { run::ShowHelpTopic(program_, "univar_2.hlp"); };
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{
        ui::Labelled{functionCaption, usedFunction},
        ui::Row{ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                           {{xArrow, ui::Labelled{xCaption, xVariables}},
                            {yArrow, ui::Labelled{yCaption, ui::Lines{1, yVariable}}}}},
                targets.Placed()},
        ui::Buttons{hintEditSwitch, runButton, resetButton, cancelButton, helpButton}};
}

void BivariateFunctionDialog::FormActivate() {
    // The missing-value specs are loaded before the lists are rebuilt on each activation.
    table::LoadMissingSpecs(program_);
    ResetLists();
}

void BivariateFunctionDialog::ResetLists() {
    // Only variables that are not strings are offered.
    selection.Reset(table::PickerTypes::NotString);
    targets.Reset();
}

}  // namespace tesmora::datamgmt
