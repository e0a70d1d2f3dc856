/*
 * Edits the missing-values text of the variable type dialog. On activation, while that dialog is
 * visible, Fill splits its text on slashes into that dialog's parts list and picks one of three
 * modes: none, up to three discrete codes, or a low_high range with an optional discrete code.
 * Continue runs BuildText, which checks the numbers and rebuilds the text. Only a good text is
 * written back and closes the dialog; any failure keeps it open.
 */
#include "app/tablewindows/MissingValuesDialog.hpp"

#include "app/tablewindows/VariableTypeDialog.hpp"
#include "run/DialogValues.hpp"
#include "run/Program.hpp"
#include "table/CellTexts.hpp"
#include "table/ListBoxTexts.hpp"
#include "table/MissingSpec.hpp"
#include "table/NumberTexts.hpp"

namespace tesmora::tablewindows {

MissingValuesDialog::MissingValuesDialog(run::Program& program) : ui::Form("TMissingForm"), program_(program) {
    Tag = 3202;
    Caption = "Missing values for ...";
    // Over the type dialog it is opened from, which stays in sight behind it.
    OpensAt = ui::OpenerOffset{100, 100};
    noMissingValues.Caption = "No missing values";
    noMissingValues.Checked = true;
    discreteMissingValues.Caption = "Discrete missing values";
    rangeMissingValues.Caption = "Range plus one discrete missing value";
    discretePanel.Visible = false;
    rangePanel.Visible = false;
    discretePanel.KeepsPlaceWhenHidden = rangePanel.KeepsPlaceWhenHidden = true;
    continueButton.Caption = "Continue";
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    cancelButton.Cancel = true;
    hintEditButton.Caption = "Hint edit";
    noMissingValues.OnClick = [this] { ChooseNoMissingValues(); };
    discreteMissingValues.OnClick = [this] { ChooseDiscreteValues(); };
    rangeMissingValues.OnClick = [this] { ChooseRange(); };
    for (ui::Edit* edit : {&firstDiscrete, &secondDiscrete, &thirdDiscrete, &rangeLow, &rangeHigh, &rangeDiscrete}) {
        // Each edit is captured so that its own text is cleaned when it loses focus.
        edit->OnExit = [this, edit] { CleanNumber(*edit); };
    }
    OnActivate = [this] { FormActivate(); };
    continueButton.OnClick = [this] { AcceptMissingValues(); };

    discreteCaption.Caption = "Codes:";
    rangeLowCaption.Caption = "Low:";
    rangeHighCaption.Caption = "High:";
    rangeDiscreteCaption.Caption = "Discrete value:";
    Layout = ui::Column{
        variablesLabel,
        noMissingValues,
        discreteMissingValues,
        ui::Group{discretePanel,
                  ui::Labelled{discreteCaption, ui::Row{ui::Chars{8, firstDiscrete}, ui::Chars{8, secondDiscrete},
                                                        ui::Chars{8, thirdDiscrete}}}},
        rangeMissingValues,
        ui::Group{rangePanel, ui::Column{ui::Labelled{rangeLowCaption, ui::Chars{10, rangeLow}},
                                         ui::Labelled{rangeHighCaption, ui::Chars{10, rangeHigh}},
                                         ui::Labelled{rangeDiscreteCaption, ui::Chars{10, rangeDiscrete}}}},
        ui::Buttons{hintEditButton, continueButton, cancelButton}};
}

void MissingValuesDialog::ChooseNoMissingValues() {
    discretePanel.Visible = false;
    rangePanel.Visible = false;
}

void MissingValuesDialog::ChooseDiscreteValues() {
    discretePanel.Visible = true;
    rangePanel.Visible = false;
}

void MissingValuesDialog::ChooseRange() {
    discretePanel.Visible = false;
    rangePanel.Visible = true;
}

void MissingValuesDialog::CleanNumber(ui::Edit& edit) {
    // The limits of a range may be open: LO or HI.
    if ((&edit == &rangeLow || &edit == &rangeHigh) && table::OpenRangeEnd(edit.Text)) return;
    edit.Text = table::CleanNumberText(edit.Text, program_.Frame.DecimalSep);
}

std::optional<double> MissingValuesDialog::ReadRangeLimit(ui::Edit& edit) {
    if (std::optional<double> open = table::OpenRangeEnd(edit.Text)) {
        // An open end is rewritten to the standard word: OpenLowText when its value is below zero,
        // OpenHighText otherwise. The value itself is returned for the comparison.
        edit.Text = *open < 0 ? table::OpenLowText : table::OpenHighText;
        return open;
    }
    return run::ReadDialogNumber(program_, edit.Text);
}

void MissingValuesDialog::FormActivate() {
    VariableTypeDialog& type = program_.Window<VariableTypeDialog>();
    // Only while the type dialog is shown; otherwise the fields keep what they held.
    if (type.Visible) Fill(type.missingValues.Text);
}

void MissingValuesDialog::Fill(const std::string& missingSpec) {
    ui::ListBox& parts = program_.Window<VariableTypeDialog>().missingValueParts;
    table::SplitSlashList(missingSpec, parts);
    // The edits hold this variable's codes only: none of another variable's stay behind.
    for (ui::Edit* edit : {&firstDiscrete, &secondDiscrete, &thirdDiscrete, &rangeLow, &rangeHigh, &rangeDiscrete})
        edit->Text.clear();
    if (missingSpec.empty()) {
        noMissingValues.SetChecked(true);
        ChooseNoMissingValues();
        return;
    }
    // A first part without an underscore means discrete codes: "1/2/3" fills the three fields,
    // empty parts are skipped and parts past the third are dropped.
    if (!table::HasUnderscore(parts.Items.front())) {
        discreteMissingValues.SetChecked(true);
        ChooseDiscreteValues();
        ui::Edit* edits[] = {&firstDiscrete, &secondDiscrete, &thirdDiscrete};
        std::size_t filled = 0;
        for (const std::string& part : parts.Items) {
            if (filled == std::size(edits)) break;
            if (part.empty()) continue;
            edits[filled++]->Text = part;
        }
        return;
    }
    // A range: "0_5/9" gives low 0, high 5 and discrete 9; parts after the second are ignored.
    rangeMissingValues.SetChecked(true);
    ChooseRange();
    rangeLow.Text = table::TextBeforeUnderscore(parts.Items.front());
    rangeHigh.Text = table::TextAfterUnderscore(parts.Items.front());
    if (parts.Count() >= 2) rangeDiscrete.Text = parts.Items[1];
}

std::optional<std::string> MissingValuesDialog::BuildText() {
    if (discreteMissingValues.Checked) {
        // Duplicates are cleared in order: 7, 7, 7 leaves only 7, and 1, 2, 2 leaves 1 and 2.
        if (secondDiscrete.Text == firstDiscrete.Text) secondDiscrete.Text.clear();
        if (thirdDiscrete.Text == firstDiscrete.Text) thirdDiscrete.Text.clear();
        if (thirdDiscrete.Text == secondDiscrete.Text) thirdDiscrete.Text.clear();
        std::string text;
        for (ui::Edit* edit : {&firstDiscrete, &secondDiscrete, &thirdDiscrete}) {
            if (edit->Text.empty()) continue;
            // One unreadable code rejects the whole text. With all three fields empty the text is
            // empty, the same as no missing values.
            if (!run::ReadDialogNumber(program_, edit->Text)) return std::nullopt;
            text += (text.empty() ? "" : "/") + edit->Text;
        }
        return text;
    }
    // The none mode gives an empty text.
    if (!rangeMissingValues.Checked) return std::string();

    const bool low = !rangeLow.Text.empty();
    const bool high = !rangeHigh.Text.empty();
    // Giving only one of the two limits is refused.
    if (low != high) {
        program_.Message("Low or high value missing.\r\nComplete or delete please.",
                         "Az alsó vagy a felső érték hiányzik.\r\nEgészítse ki vagy törölje!");
        return std::nullopt;
    }
    std::optional<double> discrete;
    // The discrete value is read before the limits, so an unreadable one fails first.
    if (!rangeDiscrete.Text.empty() && !(discrete = run::ReadDialogNumber(program_, rangeDiscrete.Text)))
        return std::nullopt;
    std::string text;
    if (low) {
        const std::optional<double> lower = ReadRangeLimit(rangeLow);
        if (!lower) return std::nullopt;
        const std::optional<double> upper = ReadRangeLimit(rangeHigh);
        if (!upper) return std::nullopt;
        // Equal limits are refused too, for example 5_5.
        if (!(*lower < *upper)) {
            program_.Message("High value must be greater then low value.",
                             "A felső értéknek nagyobbnak kell lennie az alsónál!");
            return std::nullopt;
        }
        // The ends count as inside: with 0_5, a discrete 5 is refused and the discrete field gets
        // the focus.
        if (discrete && *lower <= *discrete && *discrete <= *upper) {
            program_.Message("Error: the entered discrete value is within the specified range.",
                             "Hiba: a megadott érték benne van a kijelölt tartományban.");
            FocusRequest = &rangeDiscrete;
            return std::nullopt;
        }
        // Built from the field texts, which ReadRangeLimit may have rewritten to an open-end word.
        text = rangeLow.Text + "_" + rangeHigh.Text;
    }
    // With both limits empty, the text can be the discrete code alone, for example "9".
    if (discrete) text += (text.empty() ? "" : "/") + rangeDiscrete.Text;
    return text;
}

void MissingValuesDialog::AcceptMissingValues() {
    const std::optional<std::string> text = BuildText();
    // Continue sets no modal result, so a failed build leaves the dialog open.
    if (!text) return;
    program_.Window<VariableTypeDialog>().missingValues.Text = *text;
    EndModal(ui::ModalResult::Ok);
}

}  // namespace tesmora::tablewindows
