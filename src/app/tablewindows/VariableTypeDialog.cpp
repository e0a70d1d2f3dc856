/*
 * A modal form that chooses a variable's type: numeric with limits and missing-value codes, text
 * with a length, date, link or separator. Preset loads a type string into the radio buttons and
 * fields and records what it showed. The click and change handlers keep the two panels and the "no
 * limit" boxes consistent with the fields. OK runs ApplyType, which validates the fields and
 * builds the type string. It then writes that string either into the default-variable dialog, in
 * mode "DEFAULT", or into the selected grid rows, together with the missing-value text edited
 * through the missing-values dialog.
 */
#include "app/tablewindows/VariableTypeDialog.hpp"

#include <algorithm>

#include "app/MainWindow.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/HelpTextEditor.hpp"
#include "app/tablewindows/MissingValuesDialog.hpp"
#include "run/DialogValues.hpp"
#include "run/ErrorListWindow.hpp"
#include "run/HelpTopic.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/TableShape.hpp"
#include "table/TextToCodes.hpp"

namespace tesmora::tablewindows {

namespace {

// Only unsigned digit strings pass: "012" passes, while "", "-1" and "1.5" fail.
bool OnlyDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

VariableTypeDialog::VariableTypeDialog(run::Program& program) : ui::Form("TTipusokForm"), program_(program) {
    Tag = 3196;
    Caption = "Type of variable";
    numericType.Caption = "numeric";
    // Numeric with "no limit" is the starting choice, matching the "0" limits set just below.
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
    // Cancel closes without ApplyType; the dialog closes with OK only through the EndModal in
    // ApplyType, so a failed validation leaves it open.
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    helpButton.Caption = "Help";
    hintEditButton.Caption = "Hint edit";

    numericType.OnClick = [this] { ChooseNumeric(); };
    textType.OnClick = [this] { ChooseText(); };
    // Date, link and separator have no options, so they share one handler that hides both panels.
    for (ui::RadioButton* other : {&dateType, &linkType, &separatorType}) {
        other->OnClick = [this] { ChooseTypeWithoutOptions(); };
    }
    unlimitedRange.OnClick = [this] { ApplyUnlimitedRange(); };
    unlimitedLength.OnClick = [this] { ApplyUnlimitedLength(); };
    // Typing in a limit or length field updates its "no limit" box; leaving a limit field cleans
    // its number with the program's decimal separator.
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

    typeBox.Caption = "Type";
    minimumCaption.Caption = "Lower limit:";
    maximumCaption.Caption = "Upper limit:";
    missingValuesCaption.Caption = "Missing values:";
    textLengthCaption.Caption = "Number of characters:";
    missingValuePartsCaption.Caption = "Missing-value codes";
    Layout = ui::Column{
        ui::Row{typeBox,
                ui::Column{ui::Group{numericPanel,
                                     ui::Column{ui::Labelled{minimumCaption, ui::Chars{12, minimumField}},
                                                ui::Labelled{maximumCaption, ui::Chars{12, maximumField}},
                                                unlimitedRange,
                                                ui::Labelled{missingValuesCaption,
                                                             ui::Row{missingValues, missingValuesButton}}}},
                           ui::Group{textPanel, ui::Column{ui::Labelled{textLengthCaption, ui::Chars{6, textLength}},
                                                           unlimitedLength}}}},
        ui::Labelled{missingValuePartsCaption, ui::Lines{3, missingValueParts}},
        ui::Buttons{hintEditButton, variableHelpButton, okButton, cancelButton, helpButton}};
}

void VariableTypeDialog::Preset(const std::string& typeString, const std::string& missingSpec) {
    // Every opener gives the missing-value text, so OK never writes another variable's codes.
    missingValues.Text = missingSpec;
    // No limits or length of the variable shown before stay behind another type.
    minimumField.Text = maximumField.Text = textLength.Text = "0";
    // Both boxes start checked here, so the Sync handlers fired by the SetText calls below decide
    // from the new text alone.
    unlimitedRange.Checked = unlimitedLength.Checked = true;
    const std::string word = table::GetKeyPart(typeString);
    if (word == "string") {
        textType.SetChecked(true);
        textLength.SetText(table::GetValuePart(typeString));
        ChooseText();
    } else if (word == "date" || word == "link" || word == "sep") {
        (word == "date" ? dateType : word == "link" ? linkType : separatorType).SetChecked(true);
        ChooseTypeWithoutOptions();
    } else {
        numericType.SetChecked(true);
        if (word == "num") {
            minimumField.SetText(table::TypeMinPart(typeString));
            maximumField.SetText(table::TypeMaxPart(typeString));
        }
        ChooseNumeric();
    }
    // The described form is stored beside the raw text, so OK can tell a user change by comparing
    // against the described form. A raw text that the controls describe the same way then does not
    // count as changed.
    shown_ = {typeString, DescribedType(), missingSpec};
}

void VariableTypeDialog::ChooseNumeric() {
    numericPanel.Visible = true;
    textPanel.Visible = false;
    // Returning to numeric with an emptied limit resets both limits to "0" and checks "no limit".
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
    // Unchecking the box leaves the limits as they are; only checking it resets them.
    if (!unlimitedRange.Checked) return;
    minimumField.Text = "0";
    maximumField.Text = "0";
}

void VariableTypeDialog::ApplyUnlimitedLength() {
    if (unlimitedLength.Checked) textLength.Text = "0";
}

// Any non-empty limit other than "0" unchecks the box, and both being "0" checks it. With min ""
// and max "0" neither rule applies, so the box keeps its state.
void VariableTypeDialog::SyncUnlimitedRange() {
    for (const ui::Edit* edit : {&minimumField, &maximumField}) {
        if (!edit->Text.empty() && edit->Text != "0") unlimitedRange.Checked = false;
    }
    if (minimumField.Text == "0" && maximumField.Text == "0") unlimitedRange.Checked = true;
}

void VariableTypeDialog::SyncUnlimitedLength() {
    if (!textLength.Text.empty() && textLength.Text != "0") unlimitedLength.Checked = false;
    if (textLength.Text == "0") unlimitedLength.Checked = true;
}

void VariableTypeDialog::CleanMinimum() {
    minimumField.Text = table::CleanNumberText(minimumField.Text, program_.Frame.DecimalSep);
}

void VariableTypeDialog::CleanMaximum() {
    maximumField.Text = table::CleanNumberText(maximumField.Text, program_.Frame.DecimalSep);
}

void VariableTypeDialog::OpenMissingDialog(bool show) {
    MissingValuesDialog& missing = program_.Window<MissingValuesDialog>();
    // Fill runs every time, so the missing-values dialog holds this dialog's current text. It is
    // not shown a second time while it is already visible.
    missing.Fill(missingValues.Text);
    if (show && !missing.Visible) program_.Host().ShowModal(missing);
}

void VariableTypeDialog::EditMissingValues() { OpenMissingDialog(true); }

void VariableTypeDialog::FormActivate() {
    // For the default variable, only numeric and separator stay selectable.
    const bool forDefault = program_.Frame.VarDialogMode == "DEFAULT";
    for (ui::RadioButton* button : {&dateType, &textType, &linkType}) button->Enabled = !forDefault;
    // When the grid's current column is the missing-value column, activation goes straight on to
    // the missing-values dialog.
    if (!forDefault && program_.Window<app::MainWindow>().variableGrid.Col == table::VarMissing) OpenMissingDialog(true);
}

std::string VariableTypeDialog::DescribedType() const {
    if (numericType.Checked) {
        // With the box checked, or with both limits "0", the result is "num=0_0;" whatever the
        // fields hold; min "2" and max "9" unchecked give "num=2_9;".
        const bool unlimited = unlimitedRange.Checked || (minimumField.Text == "0" && maximumField.Text == "0");
        return unlimited ? "num=0_0;" : "num=" + minimumField.Text + "_" + maximumField.Text + ";";
    }
    if (textType.Checked) return "string=" + textLength.Text + ";";
    if (dateType.Checked) return "date=;";
    if (linkType.Checked) return "link=;";
    // Separator is the fallback when none of the other buttons is checked.
    return "sep=;";
}

bool VariableTypeDialog::TypeFieldsValid() {
    if (numericType.Checked && !unlimitedRange.Checked) {
        const std::optional<double> min = run::ReadDialogNumber(program_, minimumField.Text);
        if (!min) return false;
        const std::optional<double> max = run::ReadDialogNumber(program_, maximumField.Text);
        if (!max) return false;
        // Equal limits, such as 5 and 5, are rejected as well as descending ones.
        if (!(*min < *max)) {
            program_.Host().ShowMessage("Maximal value must be greater then minimal value.");
            return false;
        }
    }
    // The length is a part of the type string, which a ";" or "=" would break.
    if (textType.Checked && !OnlyDigits(textLength.Text)) {
        program_.Message("'" + textLength.Text + "' is not a valid integer value",
                         "'" + textLength.Text + "' nem érvényes egész szám", ui::MessageKind::Error);
        return false;
    }
    return true;
}

void VariableTypeDialog::ApplyType() {
    // The types written and the columns of texts made numbers or codes are told once, at the end.
    table::ChangeWatch changes(program_.Data);
    // Both limits at "0" count as no limit even if the box was unchecked, so the range check below
    // is skipped.
    if (minimumField.Text == "0" && maximumField.Text == "0") unlimitedRange.Checked = true;
    // An empty length with the box unchecked becomes "0", which OnlyDigits accepts.
    if (textLength.Text.empty() && !unlimitedLength.Checked) {
        textLength.Text = "0";
        unlimitedLength.Checked = true;
    }
    // On failure the dialog stays open and nothing is written.
    if (!TypeFieldsValid()) return;
    const std::string type = DescribedType();
    if (program_.Frame.VarDialogMode == "DEFAULT") {
        program_.Window<DefaultVariableDialog>().defaultType.Text = type;
    } else {
        WriteToSelectedRows(type);
    }
    EndModal(ui::ModalResult::Ok);
}

bool VariableTypeDialog::WriteToEveryRow(int column, int top, int bottom, const std::string& text, bool changed,
                                         const std::string& shownText, const std::string& english,
                                         const std::string& hungarian) {
    // A changed text, or a single selected row, is written without asking.
    if (changed || top == bottom) return true;
    const ui::CellTable& vars = program_.Data.Dictionary;
    bool differ = false;
    // The loop stops at the first row that differs from the text shown. When every selected row
    // already equals it, nothing would change, and the result is false without a question.
    for (int row = top; row <= bottom && !differ; ++row) differ = vars.CellView(column, row) != shownText;
    // Yes writes over what the other selected variables have.
    return differ && program_.Host().AskYesNo(program_.Text(english, hungarian) + "\"" + text + "\"?",
                                              ui::YesRisk::LosesWork) == ui::Answer::Yes;
}

void VariableTypeDialog::WriteToSelectedRows(const std::string& typeString) {
    app::MainWindow& main = program_.Window<app::MainWindow>();
    ui::StringGrid& vars = main.variableGrid;
    // The selection is ordered and clamped to rows 1 through the last row, so a selection reaching
    // into row 0 or beyond the grid still writes only dictionary rows.
    const ui::GridRect block = ui::OrderedRect(vars.Selection);
    const int top = std::max(block.Top, 1);
    const int bottom = std::min(block.Bottom, vars.RowCount() - 1);
    // Opened from the missing-value column, the dialog changes the codes only.
    const bool writeType =
        vars.Col == table::VarType &&
        WriteToEveryRow(table::VarType, top, bottom, typeString, typeString != shown_.DescribedType, shown_.TypeText,
                        "The selected variables do not all have the same type.\nGive all of them the type ",
                        "A kijelölt változók típusa nem egyezik.\nMindegyik kapja a következő típust: ");
    const bool writeMissing = WriteToEveryRow(
        table::VarMissing, top, bottom, missingValues.Text, missingValues.Text != shown_.MissingText,
        shown_.MissingText,
        "The selected variables do not all have the same missing-value codes.\nGive all of them the codes ",
        "A kijelölt változók hiányzó kódjai nem egyeznek.\nMindegyik kapja a következő kódokat: ");
    std::vector<std::string> errors;
    for (int row = top; row <= bottom; ++row) {
        // This is read before SetCell overwrites the row's type, since it needs the old type word
        // "string".
        const bool toNumbers = writeType && table::GetKeyPart(typeString) == "num" &&
                               table::GetKeyPart(vars.CellView(table::VarType, row)) == "string";
        if (writeType) vars.SetCell(table::VarType, row, typeString);
        if (writeMissing) vars.SetCell(table::VarMissing, row, missingValues.Text);
        if (!toNumbers) continue;
        // The errors of every converted row are gathered and shown once, in one list after the
        // loop.
        table::ColumnConversion conversion = table::CollectColumnValues(program_, row);
        errors.insert(errors.end(), conversion.ErrorEntries.begin(), conversion.ErrorEntries.end());
        // When fewer entries read as numbers than fail, for example 2 numbers against 5 errors,
        // the column's strings are turned into codes instead.
        if (conversion.Numbers < static_cast<int>(conversion.ErrorEntries.size()))
            table::MakeCodesFromStrings(program_, row);
    }
    // This refreshes the current-variable display from the rows just written.
    main.ShowSelectedVariable();
    if (!errors.empty()) run::ShowErrorList(program_, errors, false);
}

void VariableTypeDialog::ShowHelp() { run::ShowHelpTopic(program_, "Type.hlp"); }

void VariableTypeDialog::EditVariableHelp() {
    run::FrameState& frame = program_.Frame;
    app::MainWindow& main = program_.Window<app::MainWindow>();
    frame.VarDialogMode = "S2";
    HelpTextEditor& editor = program_.Window<HelpTextEditor>();
    const std::string n = std::to_string(frame.SelectedVarCount);
    // The singular caption is used only for exactly one variable; a count of 0 also gets the count
    // form.
    editor.Caption = frame.SelectedVarCount != 1
                         ? program_.Text(n + " variable' help-strings", n + " változó súgója")
                         : program_.Text("Help of the variable: ", "Változó súgója: ") + main.currentShortName.Text;
    editor.commonText.WordWrap = true;
    // The stored single-line help text is turned back into editor text before it is shown.
    editor.commonText.SetText(table::LineToHelp(main.currentHelpText.Text));
    program_.Host().ShowModal(editor);
}

}  // namespace tesmora::tablewindows
