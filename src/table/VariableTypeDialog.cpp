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
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

VariableTypeDialog::VariableTypeDialog(frame::Program& program) : ui::Form("TTipusokForm"), program_(program) {
    Caption = "Type of variable";
    RadioButton1.Caption = "numeric";
    RadioButton1.Checked = true;
    RadioButton3.Caption = "text";
    RadioButton2.Caption = "date";
    RadioButton4.Caption = "link";
    RadioButton5.Caption = "separator";
    Edit1.Text = "0";
    Edit2.Text = "0";
    CheckBox1.Caption = "no limit";
    CheckBox1.Checked = true;
    Edit4.ReadOnly = true;
    Button5.Caption = "...";
    Panel2.Visible = false;
    Edit3.Text = "0";
    CheckBox2.Caption = "no limit";
    CheckBox2.Checked = true;
    Button4.Caption = "Helpstring for variable";
    Button1.Caption = "OK";
    Button2.Caption = "Cancel";
    Button2.ModalResultValue = ui::ModalResult::Cancel;
    Button2.Cancel = true;
    Button3.Caption = "Help";
    SpeedButton23.Caption = "Hint edit";

    RadioButton1.OnClick = [this] { RadioButton1Click(); };
    RadioButton3.OnClick = [this] { RadioButton3Click(); };
    for (ui::RadioButton* other : {&RadioButton2, &RadioButton4, &RadioButton5}) {
        other->OnClick = [this] { RadioButton2Click(); };
    }
    CheckBox1.OnClick = [this] { CheckBox1Click(); };
    CheckBox2.OnClick = [this] { CheckBox2Click(); };
    Edit1.OnChange = [this] { Edit1Change(); };
    Edit2.OnChange = [this] { Edit1Change(); };
    Edit3.OnChange = [this] { Edit3Change(); };
    Edit1.OnExit = [this] { Edit1Exit(); };
    Edit2.OnExit = [this] { Edit2Exit(); };
    Button5.OnClick = [this] { Button5Click(); };
    OnActivate = [this] { FormActivate(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    Button4.OnClick = [this] { Button4Click(); };
}

void VariableTypeDialog::Preset(const std::string& typeString, const std::string& missingSpec) {
    // Every opener gives the missing-value text, so OK never writes another variable's codes.
    Edit4.Text = missingSpec;
    const std::string word = GetKeyPart(typeString);
    if (word == "num") {
        RadioButton1.SetChecked(true);
        Edit1.SetText(TypeMinPart(typeString));
        Edit2.SetText(TypeMaxPart(typeString));
        RadioButton1Click();
    } else if (word == "string") {
        RadioButton3.SetChecked(true);
        Edit3.SetText(GetValuePart(typeString));
        RadioButton3Click();
    } else if (word == "sep") {
        RadioButton5.SetChecked(true);
        RadioButton2Click();
    }
}

void VariableTypeDialog::RadioButton1Click() {
    Panel1.Visible = true;
    Panel2.Visible = false;
    if (Edit1.Text.empty() || Edit2.Text.empty()) {
        Edit1.Text = "0";
        Edit2.Text = "0";
        CheckBox1.Checked = true;
    }
}

void VariableTypeDialog::RadioButton3Click() {
    Panel2.Visible = true;
    Panel1.Visible = false;
}

void VariableTypeDialog::RadioButton2Click() {
    Panel1.Visible = false;
    Panel2.Visible = false;
}

void VariableTypeDialog::CheckBox1Click() {
    if (!CheckBox1.Checked) return;
    Edit1.Text = "0";
    Edit2.Text = "0";
}

void VariableTypeDialog::CheckBox2Click() {
    if (CheckBox2.Checked) Edit3.Text = "0";
}

void VariableTypeDialog::Edit1Change() {
    for (const ui::Edit* edit : {&Edit1, &Edit2}) {
        if (!edit->Text.empty() && edit->Text != "0") CheckBox1.Checked = false;
    }
    if (Edit1.Text == "0" && Edit2.Text == "0") CheckBox1.Checked = true;
}

void VariableTypeDialog::Edit3Change() {
    if (!Edit3.Text.empty() && Edit3.Text != "0") CheckBox2.Checked = false;
    if (Edit3.Text == "0") CheckBox2.Checked = true;
}

void VariableTypeDialog::Edit1Exit() { Edit1.Text = CleanNumberText(Edit1.Text, program_.Frame.DecimalSep); }

void VariableTypeDialog::Edit2Exit() { Edit2.Text = CleanNumberText(Edit2.Text, program_.Frame.DecimalSep); }

void VariableTypeDialog::OpenMissingDialog(bool show) {
    MissingValuesDialog& missing = program_.MissingValuesDialog();
    missing.Fill(Edit4.Text);
    if (show && !missing.Visible) program_.Host().ShowModal(missing);
}

void VariableTypeDialog::Button5Click() { OpenMissingDialog(true); }

void VariableTypeDialog::FormActivate() {
    const bool forDefault = program_.Frame.VarDialogMode == "DEFAULT";
    for (ui::RadioButton* button : {&RadioButton2, &RadioButton3, &RadioButton4}) button->Enabled = !forDefault;
    if (!forDefault && program_.MainWindow().variableGrid.Col == VarMissing) OpenMissingDialog(true);
}

void VariableTypeDialog::Button1Click() {
    if (Edit1.Text == "0" && Edit2.Text == "0") CheckBox1.Checked = true;
    if (Edit3.Text.empty() && !CheckBox2.Checked) {
        Edit3.Text = "0";
        CheckBox2.Checked = true;
    }
    std::string type;
    if (RadioButton1.Checked) {
        if (CheckBox1.Checked) {
            type = "num=0_0;";
        } else {
            const std::optional<double> min = ReadDialogNumber(program_, Edit1.Text);
            if (!min) return;
            const std::optional<double> max = ReadDialogNumber(program_, Edit2.Text);
            if (!max) return;
            if (!(*min < *max)) {
                program_.Host().ShowMessage("Maximal value must be greater then minimal value.");
                return;
            }
            type = "num=" + Edit1.Text + "_" + Edit2.Text + ";";
        }
    } else if (RadioButton3.Checked) {
        // The length is a part of the type string, which a ";" or "=" would break.
        if (!AllDigits(Edit3.Text)) {
            program_.Message("'" + Edit3.Text + "' is not a valid integer value",
                             "'" + Edit3.Text + "' nem érvényes egész szám", ui::MessageKind::Error);
            return;
        }
        type = "string=" + Edit3.Text + ";";
    } else if (RadioButton2.Checked) {
        type = "date=;";
    } else if (RadioButton4.Checked) {
        type = "link=;";
    } else {
        type = "sep=;";
    }

    if (program_.Frame.VarDialogMode == "DEFAULT") {
        program_.DefaultVariableDialog().tipus.Text = type;
    } else {
        WriteToSelectedRows(type);
    }
    EndModal(ui::ModalResult::Ok);
    ResetAnalysisDialogs(program_);
}

void VariableTypeDialog::WriteToSelectedRows(const std::string& typeString) {
    frame::MainWindow& main = program_.MainWindow();
    ui::StringGrid& vars = main.variableGrid;
    const int column = vars.Col;
    const ui::GridRect block = ui::OrderedRect(vars.Selection);
    std::vector<std::string> errors;
    for (int row = std::max(block.Top, 1); row <= std::min(block.Bottom, vars.RowCount() - 1); ++row) {
        const bool toNumbers =
            column == VarType && GetKeyPart(typeString) == "num" && GetKeyPart(vars.CellView(column, row)) == "string";
        vars.SetCell(column, row, typeString);
        vars.SetCell(VarMissing, row, Edit4.Text);
        if (!toNumbers) continue;
        ColumnConversion conversion = CollectColumnValues(program_, row);
        errors.insert(errors.end(), conversion.ErrorEntries.begin(), conversion.ErrorEntries.end());
        if (conversion.Numbers < static_cast<int>(conversion.ErrorEntries.size())) MakeCodesFromStrings(program_, row);
    }
    main.ShowSelectedVariable();
    if (!errors.empty()) ShowErrorList(program_, errors, false);
}

void VariableTypeDialog::Button3Click() { frame::ShowHelpTopic(program_, "Type.hlp"); }

void VariableTypeDialog::Button4Click() {
    frame::FrameState& frame = program_.Frame;
    frame::MainWindow& main = program_.MainWindow();
    frame.VarDialogMode = "S2";
    HelpTextEditor& editor = program_.HelpTextEditor();
    const std::string n = std::to_string(frame.SelectedVarCount);
    editor.Caption = frame.SelectedVarCount != 1
                         ? program_.Text(n + " variable' help-strings", n + " változó súgója")
                         : program_.Text("Help of the variable: ", "Változó súgója: ") + main.currentShortName.Text;
    editor.Memo1.WordWrap = true;
    editor.Memo1.SetText(LineToHelp(main.currentHelpText.Text));
    program_.Host().ShowModal(editor);
}

}  // namespace tesmora::table
