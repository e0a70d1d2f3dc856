/*
 * Edits a variable's missing-value text for the type dialog. On activation, Fill splits the type
 * dialog's Edit4 text into its ListBox1 and sets the radio choice and edits. The radio buttons
 * show the panel of their choice. Continue builds a text from the checked choice with BuildText,
 * writes it back to that Edit4 and closes with Ok. Typed numbers are checked by ReadDialogNumber,
 * which shows its own message.
 */
#include "table/MissingValuesDialog.hpp"

#include <cmath>

#include "frame/Program.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/VariableTypeDialog.hpp"

namespace tesmora::table {

std::optional<double> ReadDialogNumber(frame::Program& program, const std::string& text) {
    const std::optional<double> value = ParseDecimalNumber(text, program.Frame.DecimalSep);
    if (!value) {
        program.Message("'" + text + "' is not a valid floating point value",
                        "'" + text + "' nem érvényes lebegőpontos érték", ui::MessageKind::Error);
        return std::nullopt;
    }
    // Rounds to four decimals: 2.34567 becomes 23456.7, then 23457, then 2.3457.
    return std::round(*value * 1e4) / 1e4;
}

MissingValuesDialog::MissingValuesDialog(frame::Program& program) : ui::Form("TMissingForm"), program_(program) {
    Caption = "Missing values for ...";
    RadioButton1.Caption = "No missing values";
    // Starts with no missing values, so both panels are hidden to match.
    RadioButton1.Checked = true;
    RadioButton2.Caption = "Discrete missing values";
    RadioButton3.Caption = "Range plus one discrete missing value";
    Panel1.Visible = false;
    Panel3.Visible = false;
    Button1.Caption = "Continue";
    BitBtn2.Caption = "Cancel";
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
    BitBtn2.Cancel = true;
    SpeedButton23.Caption = "Hint edit";
    RadioButton1.OnClick = [this] { RadioButton1Click(); };
    RadioButton2.OnClick = [this] { RadioButton2Click(); };
    RadioButton3.OnClick = [this] { RadioButton3Click(); };
    for (ui::Edit* edit : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6}) {
        edit->OnExit = [this, edit] { Edit1Exit(*edit); };
    }
    OnActivate = [this] { FormActivate(); };
    Button1.OnClick = [this] { Button1Click(); };
}

void MissingValuesDialog::RadioButton1Click() {
    Panel1.Visible = false;
    Panel3.Visible = false;
}

void MissingValuesDialog::RadioButton2Click() {
    Panel1.Visible = true;
    Panel3.Visible = false;
}

void MissingValuesDialog::RadioButton3Click() {
    Panel1.Visible = false;
    Panel3.Visible = true;
}

void MissingValuesDialog::Edit1Exit(ui::Edit& edit) { edit.Text = CleanNumberText(edit.Text, program_.Frame.DecimalSep); }

void MissingValuesDialog::FormActivate() {
    VariableTypeDialog& type = program_.VariableTypeDialog();
    // Filled only while the type dialog is showing, since its Edit4 is the source.
    if (type.Visible) Fill(type.Edit4.Text);
}

void MissingValuesDialog::Fill(const std::string& missingSpec) {
    ui::ListBox& parts = program_.VariableTypeDialog().ListBox1;
    // The type dialog's ListBox1 serves as scratch, and its items are replaced. A non-empty text
    // always yields at least one item, so front() below has one to read.
    SplitSlashList(missingSpec, parts);
    if (missingSpec.empty()) {
        RadioButton1.SetChecked(true);
        RadioButton1Click();
        return;
    }
    if (!HasUnderscore(parts.Items.front())) {
        // Only the edits of the chosen kind are cleared; BuildText reads just those of the checked
        // button.
        for (ui::Edit* edit : {&Edit1, &Edit2, &Edit3}) edit->Text.clear();
        RadioButton2.SetChecked(true);
        RadioButton2Click();
        ui::Edit* edits[] = {&Edit1, &Edit2, &Edit3};
        std::size_t filled = 0;
        for (const std::string& part : parts.Items) {
            if (filled == std::size(edits)) break;
            // Empty pieces, as from "1//2", are skipped, and at most three codes are shown.
            if (part.empty()) continue;
            edits[filled++]->Text = part;
        }
        return;
    }
    for (ui::Edit* edit : {&Edit4, &Edit5, &Edit6}) edit->Text.clear();
    RadioButton3.SetChecked(true);
    RadioButton3Click();
    Edit4.Text = TextBeforeUnderscore(parts.Items.front());
    Edit5.Text = TextAfterUnderscore(parts.Items.front());
    // A second piece, if any, is the code beside the range.
    if (parts.Count() >= 2) Edit6.Text = parts.Items[1];
}

std::optional<std::string> MissingValuesDialog::BuildText() {
    if (RadioButton2.Checked) {
        // Repeats are cleared by comparing texts, not values, so "1" and "1.0" both stay. With 5,
        // 5 and 5 only Edit1 keeps its text.
        if (Edit2.Text == Edit1.Text) Edit2.Text.clear();
        if (Edit3.Text == Edit1.Text) Edit3.Text.clear();
        if (Edit3.Text == Edit2.Text) Edit3.Text.clear();
        std::string text;
        for (ui::Edit* edit : {&Edit1, &Edit2, &Edit3}) {
            if (edit->Text.empty()) continue;
            if (!ReadDialogNumber(program_, edit->Text)) return std::nullopt;
            // The typed text is joined, not the rounded number.
            text += (text.empty() ? "" : "/") + edit->Text;
        }
        return text;
    }
    // With neither the discrete nor the range choice checked, the text is empty, meaning no
    // missing values.
    if (!RadioButton3.Checked) return std::string();

    const bool low = !Edit4.Text.empty();
    const bool high = !Edit5.Text.empty();
    if (low != high) {
        program_.Message("Low or high value missing.\r\nComplete or delete please.",
                         "Az alsó vagy a felső érték hiányzik.\r\nEgészítse ki vagy törölje!");
        return std::nullopt;
    }
    std::optional<double> discrete;
    // The code is read before the limits, so its message comes first.
    if (!Edit6.Text.empty() && !(discrete = ReadDialogNumber(program_, Edit6.Text))) return std::nullopt;
    std::string text;
    if (low) {
        const std::optional<double> lower = ReadDialogNumber(program_, Edit4.Text);
        if (!lower) return std::nullopt;
        const std::optional<double> upper = ReadDialogNumber(program_, Edit5.Text);
        if (!upper) return std::nullopt;
        // Compared after rounding, so 1.00001 and 1.00004 both become 1 and are refused.
        if (!(*lower < *upper)) {
            program_.Message("High value must be greater then low value.",
                             "A felső értéknek nagyobbnak kell lennie az alsónál!");
            return std::nullopt;
        }
        // The range is closed: a code equal to a limit is refused too.
        if (discrete && *lower <= *discrete && *discrete <= *upper) {
            program_.Message("Error: the entered discrete value is within the specified range.",
                             "Hiba: a megadott érték benne van a kijelölt tartományban.");
            FocusRequest = &Edit6;
            return std::nullopt;
        }
        text = Edit4.Text + "_" + Edit5.Text;
    }
    // Without limits the text is the bare code, which Fill later shows under the discrete choice.
    if (discrete) text += (text.empty() ? "" : "/") + Edit6.Text;
    return text;
}

void MissingValuesDialog::Button1Click() {
    const std::optional<std::string> text = BuildText();
    // On a refused text the dialog stays open.
    if (!text) return;
    program_.VariableTypeDialog().Edit4.Text = *text;
    EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::table
