/*
 * Lets the user choose a variable's type and builds its type string: "num=min_max;",
 * "string=length;", "date=;", "link=;" or "sep=;". Preset loads an existing variable's type, and
 * the radio buttons show the matching option panel. The no-limit boxes and their fields keep each
 * other in step, with "0" meaning no limit. OK (ApplyType) checks the input, builds the string,
 * and writes it either to the default-variable dialog in "DEFAULT" mode or to the selected grid
 * rows. It then closes the dialog and resets the analysis dialogs.
 */
#include "table/VariableTypeDialog.hpp"

#include <algorithm>

#include "frame/HelpTopic.hpp"
#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/DefaultVariableDialog.hpp"
#include "table/ErrorListWindow.hpp"
#include "table/MissingValuesDialog.hpp"
#include "table/ResetDialogs.hpp"
#include "table/HelpTextEditor.hpp"
#include "table/TableShape.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/TextToCodes.hpp"

namespace tesmora::table {

namespace {

bool AllDigits(const std::string& text) {
    // An empty text fails, and signs or decimal points are not digits.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Starts as numeric with no limit, both limits and the length set to "0", and the text panel
// hidden.
VariableTypeDialog::VariableTypeDialog(frame::Program& program) : ui::Form("TTipusokForm"), program_(program) {
    Caption = "Type of variable";
    numericType.Caption = "numeric";
    numericType.Checked = true;
    textType.Caption = "text";
    dateType.Caption = "date";
    linkType.Caption = "link";
    separatorType.Caption = "separator";
    minimumField.Text = "0";
    maximumField.Text = "0";
    unlimitedRange.Caption = "no limit";
    unlimitedRange.Checked = true;
    missingValues.ReadOnly = true;
    missingValuesButton.Caption = "...";
    textPanel.Visible = false;
    textLength.Text = "0";
    unlimitedLength.Caption = "no limit";
    unlimitedLength.Checked = true;
    variableHelpButton.Caption = "Helpstring for variable";
    okButton.Caption = "OK";
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    hintEditButton.Caption = "Hint edit";

    numericType.OnClick = [this] { ChooseNumeric(); };
    textType.OnClick = [this] { ChooseText(); };
    // Date, link and separator share one handler because they have no options to show.
    for (ui::RadioButton* other : {&dateType, &linkType, &separatorType}) {
        other->OnClick = [this] { ChooseTypeWithoutOptions(); };
    }
    unlimitedRange.OnClick = [this] { ApplyUnlimitedRange(); };
    unlimitedLength.OnClick = [this] { ApplyUnlimitedLength(); };
    minimumField.OnChange = [this] { SyncUnlimitedRange(); };
    maximumField.OnChange = [this] { SyncUnlimitedRange(); };
    textLength.OnChange = [this] { SyncUnlimitedLength(); };
    minimumField.OnExit = [this] { CleanMinimum(); };
    maximumField.OnExit = [this] { CleanMaximum(); };
    missingValuesButton.OnClick = [this] { EditMissingValues(); };
    OnActivate = [this] { FormActivate(); };
    okButton.OnClick = [this] { ApplyType(); };
    helpButton.OnClick = [this] { ShowHelp(); };
    variableHelpButton.OnClick = [this] { EditVariableHelp(); };
}

void VariableTypeDialog::Preset(const std::string& typeString, const std::string& missingSpec) {
    // Every opener gives the missing-value text, so OK never writes another variable's codes.
    missingValues.Text = missingSpec;
    // Any other type word, such as date or link, leaves the radio buttons as they were.
    const std::string word = GetKeyPart(typeString);
    if (word == "num") {
        numericType.SetChecked(true);
        minimumField.SetText(TypeMinPart(typeString));
        maximumField.SetText(TypeMaxPart(typeString));
        // ChooseNumeric runs after the limits are set, so an empty limit resets both to "0" with
        // no limit.
        ChooseNumeric();
    } else if (word == "string") {
        textType.SetChecked(true);
        textLength.SetText(GetValuePart(typeString));
        ChooseText();
    } else if (word == "sep") {
        separatorType.SetChecked(true);
        ChooseTypeWithoutOptions();
    }
}

void VariableTypeDialog::ChooseNumeric() {
    numericPanel.Visible = true;
    textPanel.Visible = false;
    // If either limit is empty, both are reset, keeping the pair "0_0" or two given values.
    if (minimumField.Text.empty() || maximumField.Text.empty()) {
        minimumField.Text = "0";
        maximumField.Text = "0";
        unlimitedRange.Checked = true;
    }
}

void VariableTypeDialog::ChooseText() {
    textPanel.Visible = true;
    numericPanel.Visible = false;
}

void VariableTypeDialog::ChooseTypeWithoutOptions() {
    numericPanel.Visible = false;
    textPanel.Visible = false;
}

void VariableTypeDialog::ApplyUnlimitedRange() {
    // Unchecking the box keeps the typed limits; only checking it clears them.
    if (!unlimitedRange.Checked) return;
    minimumField.Text = "0";
    maximumField.Text = "0";
}

void VariableTypeDialog::ApplyUnlimitedLength() {
    if (unlimitedLength.Checked) textLength.Text = "0";
}

void VariableTypeDialog::SyncUnlimitedRange() {
    for (const ui::Edit* edit : {&minimumField, &maximumField}) {
        // Any non-empty limit other than "0" clears the box. Both "0" sets it, and a mix such as
        // "0" with "" leaves it unchanged.
        if (!edit->Text.empty() && edit->Text != "0") unlimitedRange.Checked = false;
    }
    if (minimumField.Text == "0" && maximumField.Text == "0") unlimitedRange.Checked = true;
}

void VariableTypeDialog::SyncUnlimitedLength() {
    // The same rule for the length: "0" means no limit, an empty field changes nothing.
    if (!textLength.Text.empty() && textLength.Text != "0") unlimitedLength.Checked = false;
    if (textLength.Text == "0") unlimitedLength.Checked = true;
}

void VariableTypeDialog::CleanMinimum() {
    minimumField.Text = CleanNumberText(minimumField.Text, program_.Frame.DecimalSep);
}

void VariableTypeDialog::CleanMaximum() {
    maximumField.Text = CleanNumberText(maximumField.Text, program_.Frame.DecimalSep);
}

void VariableTypeDialog::OpenMissingDialog(bool show) {
    MissingValuesDialog& missing = program_.Window<table::MissingValuesDialog>();
    missing.Fill(missingValues.Text);
    // Fill runs even when nothing is shown, so the missing-value dialog always holds this dialog's
    // text.
    if (show && !missing.Visible) program_.Host().ShowModal(missing);
}

void VariableTypeDialog::EditMissingValues() { OpenMissingDialog(true); }

void VariableTypeDialog::FormActivate() {
    const bool forDefault = program_.Frame.VarDialogMode == "DEFAULT";
    // In default mode only numeric and separator can be chosen.
    for (ui::RadioButton* button : {&dateType, &textType, &linkType}) button->Enabled = !forDefault;
    // When the grid's current column is the missing-value column, the missing-value dialog opens
    // right away.
    if (!forDefault && program_.MainWindow().variableGrid.Col == VarMissing) OpenMissingDialog(true);
}

void VariableTypeDialog::ApplyType() {
    // Both limits "0" counts as no limit even when the box was unchecked.
    if (minimumField.Text == "0" && maximumField.Text == "0") unlimitedRange.Checked = true;
    // An empty length with the box unchecked becomes "0" with no limit, so the text branch below
    // reads "0".
    if (textLength.Text.empty() && !unlimitedLength.Checked) {
        textLength.Text = "0";
        unlimitedLength.Checked = true;
    }
    std::string type;
    if (numericType.Checked) {
        if (unlimitedRange.Checked) {
            // "0_0" is what ShowVariableInfo reads back as minimum 0 and maximum 0.
            type = "num=0_0;";
        } else {
            // A limit that does not read as a number stops OK and leaves the dialog open.
            const std::optional<double> min = ReadDialogNumber(program_, minimumField.Text);
            if (!min) return;
            const std::optional<double> max = ReadDialogNumber(program_, maximumField.Text);
            if (!max) return;
            // Equal limits are rejected too: 5 and 5 fail.
            if (!(*min < *max)) {
                program_.Host().ShowMessage("Maximal value must be greater then minimal value.");
                return;
            }
            // The typed texts, not the parsed numbers, go into the type string.
            type = "num=" + minimumField.Text + "_" + maximumField.Text + ";";
        }
    } else if (textType.Checked) {
        // The length is a part of the type string, which a ";" or "=" would break.
        if (!AllDigits(textLength.Text)) {
            program_.Message("'" + textLength.Text + "' is not a valid integer value",
                             "'" + textLength.Text + "' nem érvényes egész szám", ui::MessageKind::Error);
            return;
        }
        type = "string=" + textLength.Text + ";";
    } else if (dateType.Checked) {
        type = "date=;";
    } else if (linkType.Checked) {
        type = "link=;";
    } else {
        // Separator is used when none of the other types is checked.
        type = "sep=;";
    }

    if (program_.Frame.VarDialogMode == "DEFAULT") {
        program_.Window<table::DefaultVariableDialog>().defaultType.Text = type;
    } else {
        WriteToSelectedRows(type);
    }
    EndModal(ui::ModalResult::Ok);
    // The analysis dialogs are reset after the type changes, so their variable lists see the new
    // type words.
    ResetAnalysisDialogs(program_);
}

void VariableTypeDialog::WriteToSelectedRows(const std::string& typeString) {
    frame::MainWindow& main = program_.MainWindow();
    ui::StringGrid& vars = main.variableGrid;
    const int column = vars.Col;
    // The value goes into the grid's current column for each selected row. Rows are clamped to 1
    // through RowCount - 1, so a selection of rows 0 to 3 in a 10-row grid writes rows 1 to 3.
    const ui::GridRect block = ui::OrderedRect(vars.Selection);
    std::vector<std::string> errors;
    for (int row = std::max(block.Top, 1); row <= std::min(block.Bottom, vars.RowCount() - 1); ++row) {
        // This is decided before the cell is overwritten: only retyping a "string" type cell as
        // "num" converts the column.
        const bool toNumbers =
            column == VarType && GetKeyPart(typeString) == "num" && GetKeyPart(vars.CellView(column, row)) == "string";
        vars.SetCell(column, row, typeString);
        // The missing-value text is written to every selected row, whatever the current column.
        vars.SetCell(VarMissing, row, missingValues.Text);
        if (!toNumbers) continue;
        ColumnConversion conversion = CollectColumnValues(program_, row);
        errors.insert(errors.end(), conversion.ErrorEntries.begin(), conversion.ErrorEntries.end());
        // When fewer values read as numbers than produced error entries (say 3 numbers and 7
        // errors), the text values are turned into codes instead.
        if (conversion.Numbers < static_cast<int>(conversion.ErrorEntries.size())) MakeCodesFromStrings(program_, row);
    }
    main.ShowSelectedVariable();
    // Errors from all rows are gathered and shown in one list at the end.
    if (!errors.empty()) ShowErrorList(program_, errors, false);
}

void VariableTypeDialog::ShowHelp() { frame::ShowHelpTopic(program_, "Type.hlp"); }

void VariableTypeDialog::EditVariableHelp() {
    frame::FrameState& frame = program_.Frame;
    frame::MainWindow& main = program_.MainWindow();
    frame.VarDialogMode = "S2";
    HelpTextEditor& editor = program_.Window<table::HelpTextEditor>();
    const std::string n = std::to_string(frame.SelectedVarCount);
    // With a count other than 1 the caption gives the count; with exactly one it names the current
    // variable.
    editor.Caption = frame.SelectedVarCount != 1
                         ? program_.Text(n + " variable' help-strings", n + " változó súgója")
                         : program_.Text("Help of the variable: ", "Változó súgója: ") + main.currentShortName.Text;
    editor.commonText.WordWrap = true;
    editor.commonText.SetText(LineToHelp(main.currentHelpText.Text));
    program_.Host().ShowModal(editor);
}

}  // namespace tesmora::table
