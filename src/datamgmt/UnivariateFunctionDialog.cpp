/*
 * Builds and drives the univariate-function dialog: a combo of functions, a picker that moves
 * NotString variables into the chosen list with their targets, and the constant c. The combo's
 * index is later read as the function itself, so its items follow the function order. Each
 * activation reloads the missing-value specifications, resets picker and targets and reapplies the
 * constant's default; Run hands all of it to RunUnivariateFunction.
 */
#include "datamgmt/UnivariateFunctionDialog.hpp"

#include <cmath>

#include "datamgmt/CaseFunctions.hpp"
#include "datamgmt/RuleLines.hpp"
#include "datamgmt/UnivariateFunctions.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/CaseReader.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::datamgmt {

UnivariateFunctionDialog::UnivariateFunctionDialog(run::Program& program)
    : ui::Form("TUnivarForm"),
      targets(program, *this, chosenVariables),
      selection(program, offeredVariables, gridOrderKeys),
      program_(program) {
    Tag = 4100;
    Caption = "Univariate functions";
    // Both lists must keep the order of UnivariateFunction: the combo index is cast to the
    // function, and the run picks its caption from these lists by that same value.
    englishFunctions.Items = {"Sign(X)", "Abs(X)", "Square(X)", "Sqare_root(X)",         "Ln(X+c)",
                              "X + c",   "cX",     "X/c",       "Round  (to c decimals)"};
    hungarianFunctions.Items = {"Signum(X)", "Abs(X)", "X-négyzet", "Négyzetgyök(X)",       "Ln(X+c)",
                                "X + c",     "cX",     "X/c",       "Kerekít (c tizedesre)"};
    englishFunctions.Visible = false;
    hungarianFunctions.Visible = false;
    usedFunction.Items = englishFunctions.Items;
    // A valid index is needed before FunctionChosen runs below, since it reads the index to set
    // the panel and the constant.
    usedFunction.SetItemIndex(0);
    usedFunction.OnChange = [this] { FunctionChosen(); };
    chosenVariables.MultiSelect = true;
    gridOrderKeys.Visible = false;
    selection.HintOnRightClick();
    run::RoleList& chosen = selection.Role(chosenVariables, chosenArrow, 'X');
    // Each chosen row shows the target's entry for the name, and the first word of a row gives the
    // name back.
    chosen.Entries([this](const std::string& name) { return targets.EntryOf(name); },
                   [](const std::string& entry) { return FirstWord(entry); });
    chosen.AfterClick = [this] { targets.ShowSelectedEntry(); };

    functionCaption.Caption = "Used function:";
    offeredCaption.Caption = "Variables";
    chosenCaption.Caption = "Selected variables";
    constantCaption.Caption = "c=";
    constant.OnExit = [this] { ConstantLeft(); };
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    runButton.Caption = "R&un";
    runButton.OnClick = [this] { RunUnivariateFunction(program_); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { run::ShowHelpTopic(program_, "univar.hlp"); };
    OnActivate = [this] { FormActivate(); };
    // Called once here so the constant panel and its default match the first function before the
    // dialog is shown.
    FunctionChosen();

    Layout = ui::Column{
        ui::Row{ui::Labelled{functionCaption, usedFunction},
                ui::Group{constantPanel, ui::Labelled{constantCaption, ui::Chars{8, constant}}}},
        ui::Row{ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                           {{chosenArrow, ui::Labelled{chosenCaption, chosenVariables}}}},
                targets.Placed()},
        ui::Buttons{hintEditSwitch, runButton, resetButton, cancelButton, helpButton}};
}

void UnivariateFunctionDialog::FormActivate() {
    table::LoadMissingSpecs(program_);
    ResetLists();
    FunctionChosen();
}

void UnivariateFunctionDialog::ResetLists() {
    selection.Reset(table::PickerTypes::NotString);
    targets.Reset();
}

// E.g. choosing X/c shows the panel and sets c to 1, Round sets 0, while Sign hides the panel and
// leaves c as it was; the default overwrites whatever was typed.
void UnivariateFunctionDialog::FunctionChosen() {
    const int index = usedFunction.ItemIndex;
    constantPanel.Visible = index >= static_cast<int>(UnivariateFunction::LogPlusConstant);
    if (index >= static_cast<int>(UnivariateFunction::SquareRoot) &&
        index <= static_cast<int>(UnivariateFunction::OverConstant))
        constant.SetText("1");
    else if (index == static_cast<int>(UnivariateFunction::Round))
        constant.SetText("0");
}

// Rounds a parsed c to a whole number with nearbyint, e.g. 1.6 becomes 2; text that does not parse
// stays as typed for the run to refuse.
void UnivariateFunctionDialog::ConstantLeft() {
    if (usedFunction.ItemIndex != static_cast<int>(UnivariateFunction::Round)) return;
    const std::optional<double> c = table::ParseDecimalNumber(constant.Text, program_.Frame.DecimalSep);
    if (c) constant.SetText(GeneralNumberText(std::nearbyint(*c), program_.Frame.DecimalSep));
}

}  // namespace tesmora::datamgmt
