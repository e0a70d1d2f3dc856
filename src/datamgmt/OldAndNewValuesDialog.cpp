/*
 * Edits the one rule list shared by recoding and counting, and the program's RecodeMode decides
 * which. "count" hides the new-value box and the all-other-values choice, and its rules carry no
 * new value. The other modes pair each old value with a new one. Radio clicks recolour and enable
 * the old-value fields, and every field edit re-runs EnableAdd. Add, Change and Remove write lines
 * built by RuleLine into the sorted list. Selecting a line parses it back into the fields, and
 * Continue closes with Ok after warning about field text left unadded.
 */
#include "datamgmt/OldAndNewValuesDialog.hpp"

#include <array>

#include "run/HelpTopic.hpp"
#include "run/Program.hpp"

namespace tesmora::datamgmt {

namespace {

// The fields of the chosen kinds stand out in light green.
constexpr ui::Color kChosenColour = ui::RgbColor(0xCC, 0xFF, 0xCC);

// The order is the order ChosenKind checks the buttons in and the order ChooseOldValueKind resets
// them.
constexpr std::array<RuleKind, 6> kKinds = {RuleKind::Value,  RuleKind::Missing, RuleKind::Range,
                                            RuleKind::Lowest, RuleKind::Highest, RuleKind::Else};

}  // namespace

OldAndNewValuesDialog::OldAndNewValuesDialog(run::Program& program)
    : ui::Form("TOldandNewForm"), program_(program) {
    Caption = "Old and new values";
    oldValueBox.Caption = " Old value ";
    valueLetter.Caption = "(a)";
    oneValue.Caption = "Value:";
    oneValue.Checked = true;
    missingLetter.Caption = "(b)";
    missingOldValue.Caption = "Missing";
    rangeLetter.Caption = "(c)";
    range.Caption = "Range:";
    rangeThrough.Caption = "through";
    lowestLetter.Caption = "(d)";
    lowestRange.Caption = "Range:";
    lowestThrough.Caption = "Lowest through";
    highestLetter.Caption = "(e)";
    highestRange.Caption = "Range:";
    throughHighest.Caption = "through highest";
    allOtherValuesLetter.Caption = "(f)";
    allOtherValues.Caption = "All other values:";
    oldValueReset.Caption = "Reset";
    newValueBox.Caption = " New value ";
    givenNewValue.Caption = "value:";
    givenNewValue.Checked = true;
    missingNewValue.Caption = "System or user missing";
    copyOldValue.Caption = "Copy old value";
    rulesLabel.Caption = "Old -> New:";
    // With a sorted list, Add returns wherever the new line falls, which AddRule has to correct
    // the selection for.
    ruleList.Sorted = true;
    addButton.Caption = "Add";
    changeButton.Caption = "Change";
    removeButton.Caption = "Remove";
    continueButton.Caption = "Continue";
    continueButton.Default = true;
    helpButton.Caption = "Help";
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    // Hidden but still the Cancel button, so Escape ends the dialog with the Cancel result.
    cancelButton.Visible = false;

    // All six old-value buttons share one handler, which works out the chosen kind from the
    // Checked flags.
    for (RuleKind kind : kKinds) ButtonOf(kind).OnClick = [this] { ChooseOldValueKind(); };
    for (ui::RadioButton* choice : {&givenNewValue, &missingNewValue, &copyOldValue})
        choice->OnClick = [this] { ChooseNewValueKind(); };
    for (ui::Edit* field : {&oldValue, &rangeLow, &rangeHigh, &lowestHigh, &highestLow, &newValue})
        field->OnChange = [this] { EnableAdd(); };
    oldValueReset.OnClick = [this] { ResetRules(); };
    ruleList.OnClick = [this] { ShowSelectedRule(); };
    addButton.OnClick = [this] { AddRule(); };
    changeButton.OnClick = [this] { ChangeRule(); };
    removeButton.OnClick = [this] { RemoveRule(); };
    continueButton.OnClick = [this] { Continue(); };
    helpButton.OnClick = [this] { ShowHelp(); };
    // These three calls run once here so that colours and enabled states match the initial
    // choices, "Value:" and "value:", before any click.
    ChooseOldValueKind();
    ChooseNewValueKind();
    EnableChangeAndRemove();

    Layout = ui::Column{
        ui::Row{ui::Group{oldValueBox,
                          ui::Column{ui::Labelled{valueLetter, ui::Row{oneValue, ui::Chars{10, oldValue}}},
                                     ui::Labelled{missingLetter, missingOldValue},
                                     ui::Labelled{rangeLetter, ui::Row{range, ui::Chars{8, rangeLow}, rangeThrough,
                                                                       ui::Chars{8, rangeHigh}}},
                                     ui::Labelled{lowestLetter, ui::Row{lowestRange, lowestThrough,
                                                                        ui::Chars{8, lowestHigh}}},
                                     ui::Labelled{highestLetter, ui::Row{highestRange, ui::Chars{8, highestLow},
                                                                         throughHighest}},
                                     ui::Labelled{allOtherValuesLetter, allOtherValues},
                                     ui::Buttons{oldValueReset}}},
                ui::Column{ui::Group{newValueBox, ui::Column{ui::Row{givenNewValue, ui::Chars{10, newValue}},
                                                             missingNewValue, copyOldValue}},
                           ui::Row{ui::Column{addButton, changeButton, removeButton},
                                   ui::Labelled{rulesLabel, ruleList}}}},
        ui::Buttons{hintEditSwitch, continueButton, helpButton}};
}

bool OldAndNewValuesDialog::Counting() const { return program_.Frame.RecodeMode == "count"; }

// Else, and any value outside the five named cases, maps to the all-other-values button.
ui::RadioButton& OldAndNewValuesDialog::ButtonOf(RuleKind kind) {
    switch (kind) {
        case RuleKind::Value: return oneValue;
        case RuleKind::Missing: return missingOldValue;
        case RuleKind::Range: return range;
        case RuleKind::Lowest: return lowestRange;
        case RuleKind::Highest: return highestRange;
        case RuleKind::Else: break;
    }
    return allOtherValues;
}

// Missing and Else need no typed old value, so they get an empty list; ChooseOldValueKind then
// colours their button instead.
std::vector<ui::Edit*> OldAndNewValuesDialog::FieldsOf(RuleKind kind) {
    switch (kind) {
        case RuleKind::Value: return {&oldValue};
        case RuleKind::Range: return {&rangeLow, &rangeHigh};
        case RuleKind::Lowest: return {&lowestHigh};
        case RuleKind::Highest: return {&highestLow};
        case RuleKind::Missing:
        case RuleKind::Else: break;
    }
    return {};
}

// The first checked button in kKinds order wins; with none checked the kind is Value.
RuleKind OldAndNewValuesDialog::ChosenKind() {
    for (RuleKind kind : kKinds) {
        if (ButtonOf(kind).Checked) return kind;
    }
    return RuleKind::Value;
}

void OldAndNewValuesDialog::ConfigureForRecodeMode() {
    const std::string& mode = program_.Frame.RecodeMode;
    const bool counting = Counting();
    Caption = counting ? program_.Text("Define values", "Értékek megadása")
                       : program_.Text("Old and new values", "Régi és új értékek");
    rulesLabel.Caption = counting ? program_.Text("Values to count:", "Számlálandó értékek:")
                                  : program_.Text("Old -> New:", "Régi -> Új:");
    // In counting the new-value box and "All other values" are hidden, since a count rule has no
    // new value.
    newValueBox.Visible = allOtherValuesLetter.Visible = allOtherValues.Visible = !counting;
    missingNewValue.Visible = true;
    // Copying the old value is offered only when recoding into different variables.
    copyOldValue.Visible = mode == "different";
    if (mode == "same") {
        // Chosen with its click action even when it is chosen already.
        if (givenNewValue.Checked) ui::Fire(givenNewValue.OnClick);
        givenNewValue.SetChecked(true);
    }
    // Run last because visibility and mode change what Add needs.
    EnableAdd();
}

// Unlike ResetRules, this also empties every field, and it leaves the new-value choice as it was.
void OldAndNewValuesDialog::ResetForRecoding() {
    ChooseKind(RuleKind::Value);
    for (ui::Edit* field : {&oldValue, &rangeLow, &rangeHigh, &lowestHigh, &highestLow, &newValue}) field->SetText("");
    ruleList.Clear();
    EnableChangeAndRemove();
}

void OldAndNewValuesDialog::ChooseKind(RuleKind kind) {
    ui::RadioButton& button = ButtonOf(kind);
    // Chosen with its click action even when it is chosen already.
    if (button.Checked) ui::Fire(button.OnClick);
    button.SetChecked(true);
}

void OldAndNewValuesDialog::ChooseOldValueKind() {
    for (RuleKind kind : kKinds) {
        // Every button and field is reset first, so no colour or enabled field is left over from
        // the kind chosen before.
        ButtonOf(kind).ControlColor = ui::clBtnFace;
        for (ui::Edit* field : FieldsOf(kind)) {
            field->Enabled = false;
            field->ControlColor = ui::clWindow;
        }
    }
    const RuleKind chosen = ChosenKind();
    const std::vector<ui::Edit*> fields = FieldsOf(chosen);
    if (fields.empty()) ButtonOf(chosen).ControlColor = kChosenColour;
    for (ui::Edit* field : fields) {
        field->Enabled = true;
        field->ControlColor = kChosenColour;
    }
    // The chosen kind decides which fields Add checks, so Add's state is recomputed.
    EnableAdd();
}

void OldAndNewValuesDialog::ChooseNewValueKind() {
    newValue.ControlColor = givenNewValue.Checked ? kChosenColour : ui::clWindow;
    EnableAdd();
}

void OldAndNewValuesDialog::EnableAdd() {
    const RuleKind kind = ChosenKind();
    // Counting cannot use "all other values", so Else starts as not given when counting. For every
    // other kind, each of its fields must be non-empty: Range with "1" and "" keeps Add disabled.
    bool oldValueGiven = kind != RuleKind::Else || !Counting();
    for (const ui::Edit* field : FieldsOf(kind)) oldValueGiven = oldValueGiven && !field->Text.empty();
    // A new value is needed only when recoding with "value:" chosen. Recoding Missing to "System
    // or user missing" enables Add with no text typed.
    const bool newValueGiven = Counting() || !givenNewValue.Checked || !newValue.Text.empty();
    addButton.Enabled = oldValueGiven && newValueGiven;
}

void OldAndNewValuesDialog::EnableChangeAndRemove() {
    // Both are enabled only for an index inside the list; -1, meaning no selection, disables them.
    changeButton.Enabled = removeButton.Enabled = ruleList.ItemIndex >= 0 && ruleList.ItemIndex < ruleList.Count();
}

RuleFields OldAndNewValuesDialog::FieldsShown() {
    RuleFields fields;
    fields.Kind = ChosenKind();
    switch (fields.Kind) {
        case RuleKind::Value: fields.Low = oldValue.Text; break;
        case RuleKind::Range:
            fields.Low = rangeLow.Text;
            fields.High = rangeHigh.Text;
            break;
        // Lowest has only an upper bound and Highest only a lower bound, so each fills just one of
        // Low and High.
        case RuleKind::Lowest: fields.High = lowestHigh.Text; break;
        case RuleKind::Highest: fields.Low = highestLow.Text; break;
        case RuleKind::Missing:
        case RuleKind::Else: break;
    }
    // A count rule stops here with an empty NewValue.
    if (Counting()) return fields;
    if (missingNewValue.Checked)
        fields.NewValue = std::string(SystemMissingWord);
    else if (copyOldValue.Checked)
        fields.NewValue = std::string(program_.Frame.UiEnglish ? EnglishCopyWord : HungarianCopyWord);
    else
        fields.NewValue = newValue.Text;
    return fields;
}

void OldAndNewValuesDialog::ClearUsedFields(RuleKind kind) {
    for (ui::Edit* field : FieldsOf(kind)) field->SetText("");
}

void OldAndNewValuesDialog::AddRule() {
    const RuleFields fields = FieldsShown();
    // Only single values are checked for a second rule, and only when recoding; ranges and counted
    // values may repeat.
    if (!Counting() && fields.Kind == RuleKind::Value) {
        for (const std::string& line : ruleList.Items) {
            if (RuleLetter(line) == 'a' && RuleValueField(line) == fields.Low) {
                program_.Message("Error. Ehhez a kódhoz: " + fields.Low + " már rendelt új értéket!",
                                 "Hiba! Ehhez a kódhoz: " + fields.Low + " már rendelt új értéket!");
                return;
            }
        }
    }
    const int at = ruleList.Add(RuleLine(fields, RuleWording::Added, program_.Frame.UiEnglish));
    // The selected rule stays selected.
    if (ruleList.ItemIndex >= at) ++ruleList.ItemIndex;
    // Only the fields of the added kind are emptied. The new value stays when counting, where its
    // box is hidden.
    ClearUsedFields(fields.Kind);
    if (!Counting()) newValue.SetText("");
}

void OldAndNewValuesDialog::ChangeRule() {
    const int selected = ruleList.ItemIndex;
    if (selected < 0 || selected >= ruleList.Count()) return;
    const RuleFields fields = FieldsShown();
    // The selected line is replaced in place with the Changed wording. The fields are then emptied
    // as after Add, the new value included.
    ruleList.Items[static_cast<std::size_t>(selected)] =
        RuleLine(fields, RuleWording::Changed, program_.Frame.UiEnglish);
    ClearUsedFields(fields.Kind);
    newValue.SetText("");
}

void OldAndNewValuesDialog::RemoveRule() {
    const int selected = ruleList.ItemIndex;
    if (selected < 0 || selected >= ruleList.Count()) return;
    ruleList.Delete(selected);
    // The selection is dropped and every field emptied, since the fields may still hold the
    // removed rule that ShowSelectedRule filled in.
    ruleList.ItemIndex = -1;
    for (ui::Edit* field : {&oldValue, &rangeLow, &rangeHigh, &lowestHigh, &highestLow, &newValue}) field->SetText("");
    EnableChangeAndRemove();
}

// Unlike ResetForRecoding, this chooses "value:" but leaves the typed field texts.
void OldAndNewValuesDialog::ResetRules() {
    ChooseKind(RuleKind::Value);
    givenNewValue.SetChecked(true);
    ruleList.Clear();
    EnableChangeAndRemove();
}

void OldAndNewValuesDialog::ShowSelectedRule() {
    // Called first, so Change and Remove follow the click even when the click selects nothing.
    EnableChangeAndRemove();
    const int selected = ruleList.ItemIndex;
    if (selected < 0 || selected >= ruleList.Count()) return;
    const std::string line = ruleList.Items[static_cast<std::size_t>(selected)];
    const bool counting = Counting();
    // A counting line ends with its value or its upper bound; a recoding line with its new value.
    const std::string last = RuleLastField(line);
    // In recoding, the new-value choice is restored from the line's last field before the
    // old-value kind is chosen.
    if (!counting) {
        if (last == SystemMissingWord) {
            missingNewValue.SetChecked(true);
        } else if (IsCopyWord(last)) {
            copyOldValue.SetChecked(true);
        } else {
            givenNewValue.SetChecked(true);
            newValue.SetText(last);
        }
    }
    // A counting line's last field is its upper bound, while a recoding line keeps its bound in
    // the range field.
    const std::string upper = counting ? last : RuleRangeField(line);
    switch (static_cast<RuleKind>(RuleLetter(line))) {
        case RuleKind::Value:
            ChooseKind(RuleKind::Value);
            oldValue.SetText(counting ? last : RuleValueField(line));
            break;
        case RuleKind::Missing: ChooseKind(RuleKind::Missing); break;
        case RuleKind::Range:
            ChooseKind(RuleKind::Range);
            rangeLow.SetText(RuleValueField(line));
            rangeHigh.SetText(upper);
            break;
        case RuleKind::Lowest:
            ChooseKind(RuleKind::Lowest);
            lowestHigh.SetText(upper);
            break;
        case RuleKind::Highest:
            ChooseKind(RuleKind::Highest);
            highestLow.SetText(RuleValueField(line));
            break;
        case RuleKind::Else:
            // Counting hides "All other values", so such a line is not put back into the fields.
            if (counting) break;
            ChooseKind(RuleKind::Else);
            newValue.SetText(last);
            break;
    }
}

void OldAndNewValuesDialog::Continue() {
    bool pending = false;
    // Any non-empty field counts as work not yet added, the new-value field included even while it
    // is hidden.
    for (const ui::Edit* field : {&oldValue, &rangeLow, &rangeHigh, &lowestHigh, &highestLow, &newValue})
        pending = pending || !field->Text.empty();
    if (pending && program_.Host().AskYesNo(program_.Text(
                       "Any pending Add or Change operations will be lost.\nDo you want to exit however?",
                       "Ha így lép ki, minden függőben lévő kijelölés törlődik. Mégis kilép?"),
                       ui::YesRisk::LosesWork) != ui::Answer::Yes) {
        return;
    }
    // Reached with no text pending, or after the user answers Yes.
    EndModal(ui::ModalResult::Ok);
}

void OldAndNewValuesDialog::ShowHelp() { run::ShowHelpTopic(program_, "OldandNew.hlp"); }

}  // namespace tesmora::datamgmt
