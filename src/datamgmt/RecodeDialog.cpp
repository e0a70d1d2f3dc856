/*
 * Builds the recode dialog and keeps its recoded list in step with Frame.RecodeMode. In
 * "different" mode each entry is text "old place-> new". The role's entry function builds it when
 * a variable moves in, and NameNewVariables fills in names after moves. FirstWord, LastWord and
 * RuleModeChar read it back on a click, and RenameEntry rewrites it. Activation sets the caption,
 * shows or hides the output and place boxes, and resets the lists. Run hands the work to
 * RunRecoding.
 */
#include "datamgmt/RecodeDialog.hpp"

#include "datamgmt/OldAndNewValuesDialog.hpp"
#include "datamgmt/Recoding.hpp"
#include "datamgmt/RuleLines.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

namespace {

// The default new names are "var_1" .. "var_999".
constexpr int kLastRecodeNumber = 999;

}  // namespace

RecodeDialog::RecodeDialog(run::Program& program)
    : ui::Form("TSameForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    recodedVariables.MultiSelect = true;
    gridOrderKeys.Visible = false;
    selection.HintOnRightClick();
    run::RoleList& recoded = selection.Role(recodedVariables, recodedArrow, 'X').ArrowRestsAfterMove();
    // In "different" mode, "age" with suffix "  (3)" becomes "age  (3)-> ?", and the second
    // function maps an entry back to its first word. In "same" mode names pass through unchanged.
    recoded.Entries(
        [this](const std::string& name) {
            return IntoNewVariables() ? name + RecodePlaceSuffix + "-> " + std::string(UnnamedVariable) : name;
        },
        [this](const std::string& entry) { return IntoNewVariables() ? FirstWord(entry) : entry; });
    // Each move gives any still unnamed entries their default name.
    recoded.AfterMove = [this](bool) { NameNewVariables(); };
    recoded.AfterClick = [this] { ShowSelectedEntry(); };

    offeredCaption.Caption = "Variables";
    recodedCaption.Caption = "Recoded variables";
    rulesButton.Caption = "Old and new values";
    rulesButton.OnClick = [this] { OpenRules(); };
    outputBox.Caption = " Output Variable ";
    outputShortNameCaption.Caption = "Short name:";
    renameButton.Caption = "Change";
    renameButton.OnClick = [this] { RenameEntry(); };
    placeBox.Caption = " The place of the new variable is . . . ";
    beforeOldVariable.Caption = ". . . before the old variable";
    afterOldVariable.Caption = ". . . after the old variable";
    atEndOfTable.Caption = ". . . into end of the variable list";
    // Matches the initial RecodePlaceSuffix of "  (3)".
    atEndOfTable.Checked = true;
    for (ui::RadioButton* place : {&beforeOldVariable, &afterOldVariable, &atEndOfTable})
        place->OnClick = [this] { ChoosePlace(); };
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    runButton.Caption = "R&un";
    runButton.OnClick = [this] { RunRecoding(program_); };
    exitButton.Caption = "Exit";
    // Exit closes the dialog as cancelled.
    exitButton.ModalResultValue = ui::ModalResult::Cancel;
    exitButton.Cancel = true;
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    OnActivate = [this] { FormActivate(); };

    Layout = ui::Column{
        ui::Row{ui::Column{ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                                      {{recodedArrow, ui::Labelled{recodedCaption, recodedVariables}}}},
                           ui::Buttons{rulesButton}},
                ui::Column{ui::Group{outputBox, ui::Column{ui::Labelled{outputShortNameCaption,
                                                                        ui::Chars{10, outputShortName}},
                                                           ui::Buttons{renameButton}}},
                           ui::Group{placeBox, ui::Column{beforeOldVariable, afterOldVariable, atEndOfTable}}}},
        ui::Buttons{hintEditSwitch, runButton, resetButton, exitButton, helpButton}};
}

// Any mode other than "different" counts as recoding in place.
bool RecodeDialog::IntoNewVariables() const { return program_.Frame.RecodeMode == "different"; }

void RecodeDialog::FormActivate() {
    ShowModeCaption();
    ShowModeParts();
    // Caption and visibility are set before the lists reset, on every activation.
    ResetLists();
}

void RecodeDialog::ShowModeCaption() {
    const std::string& mode = program_.Frame.RecodeMode;
    if (mode == "same") {
        Caption = program_.Text("Recode into same variable", "Változók értékeinek átkódolása (változó marad)");
    } else if (mode == "different") {
        Caption = program_.Text("Recode into different variable", "Változók értékeinek átkódolása (új változóba)");
    }
}

void RecodeDialog::ShowModeParts() { outputBox.Visible = placeBox.Visible = IntoNewVariables(); }

void RecodeDialog::ResetLists() {
    // Only non-string variables are offered.
    selection.Reset(table::PickerTypes::NotString);
    outputShortName.SetText("");
    program_.Window<OldAndNewValuesDialog>().ResetForRecoding();
}

void RecodeDialog::OpenRules() { program_.Host().ShowModal(program_.Window<OldAndNewValuesDialog>()); }

// Compares the upper-cased last word of each entry. An `except` of −1 checks every entry.
bool RecodeDialog::NewNameTaken(const std::string& name, int except) const {
    const std::string wanted = table::UpperCaseAscii(name);
    for (int i = 0; i < recodedVariables.Count(); ++i) {
        const std::string& entry = recodedVariables.Items[static_cast<std::size_t>(i)];
        if (i != except && table::UpperCaseAscii(LastWord(entry)) == wanted) return true;
    }
    return false;
}

void RecodeDialog::NameNewVariables() {
    if (!IntoNewVariables()) return;
    for (std::string& entry : recodedVariables.Items) {
        if (LastWord(entry) != UnnamedVariable) continue;
        // A name must be free both in the list and in the table: with var_1 in the table and var_2
        // on another entry, the entry gets var_3.
        for (int k = 1; k <= kLastRecodeNumber; ++k) {
            const std::string name = "var_" + std::to_string(k);
            if (NewNameTaken(name, -1) || !table::IsNewVariableName(program_, name)) continue;
            // Auto-named entries get place (3), whatever radio button is checked.
            entry = FirstWord(entry) + " (3)-> " + name;
            break;
        }
    }
}

void RecodeDialog::ShowSelectedEntry() {
    const int selected = recodedVariables.ItemIndex;
    if (!IntoNewVariables() || selected < 0 || selected >= recodedVariables.Count()) return;
    const std::string& entry = recodedVariables.Items[static_cast<std::size_t>(selected)];
    // A character other than 1, 2 or 3 leaves the radio buttons as they are.
    switch (RuleModeChar(entry)) {
        case '1': beforeOldVariable.SetChecked(true); break;
        case '2': afterOldVariable.SetChecked(true); break;
        case '3': atEndOfTable.SetChecked(true); break;
        default: break;
    }
    const std::string name = LastWord(entry);
    outputShortName.SetText(name == UnnamedVariable ? "" : name);
}

void RecodeDialog::ChoosePlace() {
    // Affects only entries built or renamed afterwards; existing entries keep their place until
    // "Change".
    RecodePlaceSuffix = beforeOldVariable.Checked  ? "  (1)"
                        : afterOldVariable.Checked ? "  (2)"
                                                   : "  (3)";
}

void RecodeDialog::RenameEntry() {
    const int selected = recodedVariables.ItemIndex;
    if (selected < 0 || selected >= recodedVariables.Count()) {
        program_.Message("You must select a variable first!", "Előbb válasszon ki egy változót!");
        return;
    }
    const std::string& name = outputShortName.Text;
    if (name.empty()) {
        program_.Message("You must rename the variable named \"?\"!", "Át kell nevezze a változót: \"?\"!");
        return;
    }
    // An invalid or duplicate name returns without changing the entry.
    if (!table::IsNewVariableName(program_, name) || NewNameTaken(name, selected)) return;
    std::string& entry = recodedVariables.Items[static_cast<std::size_t>(selected)];
    // Uses the current suffix, so "Change" also applies the place chosen now.
    entry = FirstWord(entry) + RecodePlaceSuffix + "-> " + name;
}

// The topic file is named by the mode, e.g. "same.hlp".
void RecodeDialog::ShowHelp() { run::ShowHelpTopic(program_, program_.Frame.RecodeMode + ".hlp"); }

}  // namespace tesmora::datamgmt
