/*
 * Edits a variable's group definitions in one of two parts: integer codes with labels, or
 * intervals with group names. Both parts keep entries in a list box as "key=name;" texts, the code
 * key being a number and the interval key "low_high". Open splits the '/'-separated definition
 * into the list and records that text in Frame.LabelsAtOpen; every add, change or delete first
 * validates the edits and then re-sorts and checks the list. OK joins the entries with '/' and
 * writes them either to the default-variable dialog or to the selected rows of the main window's
 * variable grid, while Cancel asks before anything unwritten is lost.
 */
#include "app/tablewindows/ValueLabelsDialog.hpp"

#include <algorithm>
#include <cmath>

#include "app/MainWindow.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "run/DialogValues.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/NumberTexts.hpp"
#include "table/TableShape.hpp"

namespace tesmora::tablewindows {

namespace {

// Upper bound of the decimals field, so Step runs from 1 down to 1e-10.
constexpr int kMaxDecimals = 10;

// Text before the first '_': "1.5_3=Low;" gives "1.5"; an entry without '_' comes back whole.
std::string IntervalLowerText(std::string_view entry) { return std::string(entry.substr(0, entry.find('_'))); }

// Cuts the entry at '=' and takes what follows the last '_' of that key: "1.5_3=Low;" gives "3"; a
// key without '_' gives an empty string.
std::string IntervalUpperText(std::string_view entry) {
    const std::string_view key = entry.substr(0, entry.find('='));
    const std::size_t underscore = key.rfind('_');
    return underscore == std::string_view::npos ? std::string() : std::string(key.substr(underscore + 1));
}

// Counts the characters after the first '.' or ',': "2.50" gives 2, "7" gives 0 and "3." gives 0.
int DecimalsOf(std::string_view number) {
    const std::size_t point = number.find_first_of(".,");
    return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// Reorders the entries by the number each one's key gives, keeping entries of equal value in
// their order; false (after the conversion's message) when a key is not a number.
bool SortByNumber(run::Program& program, std::vector<std::string>& entries, std::string (*key)(std::string_view)) {
    // Each entry is paired with its key's value before sorting; an unreadable key returns before
    // anything is written back, so the list then stays in its old order.
    std::vector<std::pair<double, std::string>> keyed;
    for (const std::string& entry : entries) {
        const std::optional<double> value = run::ReadDialogNumber(program, key(entry));
        if (!value) return false;
        keyed.emplace_back(*value, entry);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
    return true;
}

// Code entries sort by their key part.
std::string CodeKey(std::string_view entry) { return table::GetKeyPart(entry); }
// Interval entries sort by their lower limit.
std::string LowerKey(std::string_view entry) { return IntervalLowerText(entry); }

}  // namespace

ValueLabelsDialog::ValueLabelsDialog(run::Program& program) : ui::Form("TCimkekForm"), program_(program) {
    Tag = 3207;
    Caption = "Group definitions";
    // The limits only show the type's range passed to Open.
    minimumField.ReadOnly = maximumField.ReadOnly = true;
    codesBox.Caption = " Group definition with integer codes ";
    addCodeButton.Caption = "&Add";
    changeCodeButton.Caption = "&Change";
    deleteCodeButton.Caption = "&Delete";
    sortCodesButton.Caption = "&Sort and check";
    // Hidden; AddCode, ChangeCode and DeleteCode each run SortCodes themselves.
    sortCodesButton.Visible = false;
    intervalsBox.Caption = " Group definition with intervals ";
    decimalPlaces.Text = "0";
    // The decimals count changes only through the - and + buttons.
    decimalPlaces.ReadOnly = true;
    fewerDecimalsButton.Caption = "-";
    moreDecimalsButton.Caption = "+";
    autoNameButton.Caption = "name=auto";
    // A lone button in group 1 that may also be up, starting down so the group name follows the
    // limits.
    autoNameButton.GroupIndex = 1;
    autoNameButton.AllowAllUp = true;
    autoNameButton.Down = true;
    addIntervalButton.Caption = "&Add";
    changeIntervalButton.Caption = "&Change";
    deleteIntervalButton.Caption = "&Delete";
    sortIntervalsButton.Caption = "&Sort and check";
    okButton.Caption = "OK";
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    hintEditButton.Caption = "Hint edit";

    addCodeButton.OnClick = [this] { AddCode(); };
    changeCodeButton.OnClick = [this] { ChangeCode(); };
    deleteCodeButton.OnClick = [this] { DeleteCode(); };
    sortCodesButton.OnClick = [this] { SortCodes(); };
    addIntervalButton.OnClick = [this] { AddInterval(); };
    changeIntervalButton.OnClick = [this] { ChangeInterval(); };
    deleteIntervalButton.OnClick = [this] { DeleteInterval(); };
    sortIntervalsButton.OnClick = [this] { SortIntervals(); };
    codeEntries.OnClick = [this] { LoadChosenCode(); };
    intervalEntries.OnClick = [this] { LoadChosenInterval(); };
    codeValue.OnExit = [this] { CleanCodeValue(); };
    intervalFrom.OnExit = [this] { CleanIntervalLimit(intervalFrom); };
    intervalTo.OnExit = [this] { CleanIntervalLimit(intervalTo); };
    intervalFrom.OnChange = [this] { AutoNameInterval(); };
    intervalTo.OnChange = [this] { AutoNameInterval(); };
    // Entering any interval edit marks an entry as pending, which AcceptLabels weighs before
    // leaving.
    for (ui::Edit* edit : {&intervalFrom, &intervalTo, &groupName}) edit->OnEnter = [this] { MarkIntervalPending(); };
    moreDecimalsButton.OnClick = [this] { MoreDecimals(); };
    fewerDecimalsButton.OnClick = [this] { FewerDecimals(); };
    OnActivate = [this] { FormActivate(); };
    OnKeyPreview = [this](ui::Key key, bool& handled) { FormKeyDown(key, handled); };
    // OK and Cancel end the modal run themselves through EndModal, after their own checks.
    okButton.OnClick = [this] { AcceptLabels(); };
    cancelButton.OnClick = [this] { CancelLabels(); };

    minimumCaption.Caption = "Lower limit:";
    maximumCaption.Caption = "Upper limit:";
    codeValueCaption.Caption = "Code:";
    codeLabelCaption.Caption = "Label:";
    codeEntriesCaption.Caption = "Codes and labels";
    decimalPlacesCaption.Caption = "Decimals:";
    intervalFromCaption.Caption = "From:";
    intervalToCaption.Caption = "To:";
    groupNameCaption.Caption = "Group name:";
    intervalEntriesCaption.Caption = "Intervals";
    Layout = ui::Column{
        ui::Row{ui::Labelled{minimumCaption, ui::Chars{12, minimumField}},
                ui::Labelled{maximumCaption, ui::Chars{12, maximumField}}},
        ui::Group{codesBox, ui::Column{ui::Labelled{codeValueCaption, ui::Chars{12, codeValue}},
                                       ui::Labelled{codeLabelCaption, codeLabel},
                                       ui::Row{addCodeButton, changeCodeButton, deleteCodeButton, sortCodesButton},
                                       ui::Labelled{codeEntriesCaption, codeEntries}}},
        ui::Group{intervalsBox,
                  ui::Column{ui::Labelled{decimalPlacesCaption,
                                          ui::Row{ui::Chars{2, decimalPlaces}, fewerDecimalsButton,
                                                  moreDecimalsButton}},
                             ui::Labelled{intervalFromCaption, ui::Chars{12, intervalFrom}},
                             ui::Labelled{intervalToCaption, ui::Chars{12, intervalTo}},
                             ui::Labelled{groupNameCaption, ui::Row{groupName, autoNameButton}},
                             ui::Row{addIntervalButton, changeIntervalButton, deleteIntervalButton,
                                     sortIntervalsButton},
                             ui::Labelled{intervalEntriesCaption, intervalEntries}}},
        ui::Buttons{hintEditButton, okButton, cancelButton}};
}

ui::ModalResult ValueLabelsDialog::Open(table::GroupKind kind, const std::string& labels, const std::string& min,
                                        const std::string& max) {
    // The visible box decides the part for the rest of the dialog, since CodePartShown reads
    // codesBox.Visible.
    const bool codes = kind == table::GroupKind::Codes;
    codesBox.Visible = codes;
    intervalsBox.Visible = !codes;
    minimumField.Text = min;
    maximumField.Text = max;
    // The interval part proposes the next interval up to the variable's upper limit.
    program_.Frame.CurrentTypeMax = table::TextToReal(table::NormalizeDecimalSeparator(max, '.'));
    ui::ListBox& list = codes ? codeEntries : intervalEntries;
    list.Clear();
    std::string_view rest = labels;
    // The next '/' is searched again after each cut: "1=A;/2=B;/" yields "1=A;" and "2=B;" and
    // then an empty rest ends the loop, so a trailing '/' adds no entry; a text without '/'
    // becomes one entry.
    for (std::size_t slash = rest.find('/'); !rest.empty(); slash = rest.find('/')) {
        list.Add(std::string(rest.substr(0, slash)));
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    }
    // Cancel asks before what the list gained or lost since now is dropped, whoever opened it.
    program_.Frame.LabelsAtOpen = BuildText();
    return program_.Host().ShowModal(*this);
}

bool ValueLabelsDialog::LabelIsStorable(const std::string& label) {
    if (table::IsStorableLabel(label)) return true;
    program_.Message("A label or group name cannot contain \";\" or \"/\": these characters separate the entries.",
                     "A címke vagy csoportnév nem tartalmazhat \";\" vagy \"/\" karaktert: ezek választják el a "
                     "bejegyzéseket.");
    return false;
}

// Code part.

bool ValueLabelsDialog::CodeEntryAcceptable(int skipped, const char* missingValue, const char* missingValueHu,
                                      const char* missingLabel, const char* missingLabelHu) {
    // Cleaning first makes the empty and duplicate checks see the cleaned code.
    CleanCodeValue();
    if (codeValue.Text.empty()) {
        program_.Message(missingValue, missingValueHu);
        return false;
    }
    if (codeLabel.Text.empty()) {
        program_.Message(missingLabel, missingLabelHu);
        return false;
    }
    if (!LabelIsStorable(codeLabel.Text)) return false;
    for (int i = 0; i < codeEntries.Count(); ++i) {
        // The key parts are compared as text; the entry at skipped (-1 for none) is left out so a
        // changed entry may keep its own code.
        if (i != skipped && table::GetKeyPart(codeEntries.Items[static_cast<std::size_t>(i)]) == codeValue.Text) {
            program_.Message("Duplicated code value: " + codeValue.Text,
                             "Ez a kód már szerepel a listán: " + codeValue.Text);
            return false;
        }
    }
    return true;
}

void ValueLabelsDialog::AddCode() {
    if (!CodeEntryAcceptable(-1, "Value missing.", "Érték hiányzik!", "Label missing.", "Cimke hiányzik!")) return;
    // Code 3 with label "Yes" is stored as "3=Yes;".
    codeEntries.Add(codeValue.Text + "=" + codeLabel.Text + ";");
    codeValue.Text.clear();
    codeLabel.Text.clear();
    SortCodes();
}

void ValueLabelsDialog::ChangeCode() {
    const int selected = codeEntries.ItemIndex;
    if (!CodeEntryAcceptable(selected, "Value is missing.", "Az érték hiányzik!", "Label (group name) is missing.",
                             "A címke (csoportnév) hiányzik!")) {
        return;
    }
    // With no selection the checks still run, but nothing changes and the edits keep their text.
    if (selected < 0 || selected >= codeEntries.Count()) return;
    codeEntries.Items[static_cast<std::size_t>(selected)] = codeValue.Text + "=" + codeLabel.Text + ";";
    codeEntries.ItemIndex = -1;
    codeValue.Text.clear();
    codeLabel.Text.clear();
    SortCodes();
}

void ValueLabelsDialog::DeleteCode() {
    // Out of range nothing is deleted, yet the selection and edits are still cleared.
    if (codeEntries.ItemIndex >= 0 && codeEntries.ItemIndex < codeEntries.Count())
        codeEntries.Delete(codeEntries.ItemIndex);
    codeEntries.ItemIndex = -1;
    codeValue.Text.clear();
    codeLabel.Text.clear();
    SortCodes();
}

void ValueLabelsDialog::SortCodes() {
    // Sorting puts equal codes side by side, so comparing neighbours finds every duplicate.
    if (!SortByNumber(program_, codeEntries.Items, CodeKey)) return;
    for (int i = 1; i < codeEntries.Count(); ++i) {
        if (table::GetKeyPart(codeEntries.Items[static_cast<std::size_t>(i)]) ==
            table::GetKeyPart(codeEntries.Items[static_cast<std::size_t>(i - 1)])) {
            // One message per equal pair: three entries with code 5 give two messages.
            program_.Message("Code values must be different.", "A kódértékeknek különbözőeknek kell lenniük!");
        }
    }
}

void ValueLabelsDialog::LoadChosenCode() {
    if (codeEntries.ItemIndex < 0 || codeEntries.ItemIndex >= codeEntries.Count()) return;
    const std::string& entry = codeEntries.Items[static_cast<std::size_t>(codeEntries.ItemIndex)];
    // Fills the edits from the selected entry so Change can rewrite it.
    codeValue.Text = table::GetKeyPart(entry);
    codeLabel.Text = table::GetValuePart(entry);
}

void ValueLabelsDialog::CleanCodeValue() {
    // The code value is cleaned with the frame's decimal separator.
    codeValue.Text = table::CleanNumberText(codeValue.Text, program_.Frame.DecimalSep);
}

// Interval part.

int ValueLabelsDialog::Decimals() const { return std::clamp(std::atoi(decimalPlaces.Text.c_str()), 0, kMaxDecimals); }

// Two decimals give a step of 0.01, zero decimals a step of 1.
double ValueLabelsDialog::Step() const { return std::pow(10.0, -Decimals()); }

void ValueLabelsDialog::MoreDecimals() { decimalPlaces.Text = std::to_string(std::min(Decimals() + 1, kMaxDecimals)); }

void ValueLabelsDialog::FewerDecimals() { decimalPlaces.Text = std::to_string(std::max(Decimals() - 1, 0)); }

void ValueLabelsDialog::CleanIntervalLimit(ui::Edit& edit) {
    std::string text = table::CleanNumberText(edit.Text, program_.Frame.DecimalSep);
    // Extra decimals are cut, not rounded: with 1 decimal "2.345" becomes "2.3", and with 0
    // decimals "2.7" becomes "2" as the point goes too.
    if (DecimalsOf(text) > Decimals()) {
        program_.Message(
            "Number of decimals is greater than the above specified value.\r\n"
            "The additional decimals are omitted.",
            "A tizedesek száma nagyobb, mint a fentebbi beállított érték.\r\n"
            "A felesleges tizedeseket elhagyjuk.");
        const std::size_t point = text.find_first_of(".,");
        text.resize(point + (Decimals() == 0 ? 0 : 1 + static_cast<std::size_t>(Decimals())));
        // Focus is asked back to the edit that was cut.
        FocusRequest = &edit;
    }
    edit.SetText(text);
}

void ValueLabelsDialog::AutoNameInterval() {
    // While the button is down, limits 1 and 5 give the name "1-5".
    if (autoNameButton.Down) groupName.Text = intervalFrom.Text + "-" + intervalTo.Text;
}

void ValueLabelsDialog::MarkIntervalPending() { PendingIntervalEntry = true; }

void ValueLabelsDialog::ClearIntervalEdits() {
    intervalFrom.Text.clear();
    intervalTo.Text.clear();
    groupName.Text.clear();
}

std::optional<std::pair<double, double>> ValueLabelsDialog::ReadInterval(bool adding) {
    // Both limits are cleaned first, which may already cut decimals.
    CleanIntervalLimit(intervalFrom);
    CleanIntervalLimit(intervalTo);
    const struct {
        const ui::Edit& Field;
        const char* English[2];
        const char* Hungarian[2];
    } required[] = {
        {intervalFrom,
         {"Error: Lower limit is missing!", "The left edge of the interval is missing."},
         {"A csoportdefinícióból hiányzik az alsó határérték!", "Az intervallum bal széle hiányzik!"}},
        {intervalTo,
         {"Error: Upper limit is missing!", "The right edge of the interval is missing."},
         {"A csoportdefinícióból hiányzik a felső határérték!", "Az intervallum jobb széle hiányzik!"}},
        {groupName,
         {"Error: Group name is missing!", "The group name is missing."},
         {"A csoportdefinícióból hiányzik a csoportnév!", "A csoportnév hiányzik!"}},
    };
    // Add uses the first message of each pair and Change the second; the fields are checked in
    // order from, to, name, and the first empty one stops.
    const int kind = adding ? 0 : 1;
    for (const auto& field : required) {
        if (field.Field.Text.empty()) {
            program_.Message(field.English[kind], field.Hungarian[kind]);
            return std::nullopt;
        }
    }
    if (!LabelIsStorable(groupName.Text)) return std::nullopt;
    const std::optional<double> lower = table::ParseDecimalNumber(intervalFrom.Text, program_.Frame.DecimalSep);
    const std::optional<double> upper = table::ParseDecimalNumber(intervalTo.Text, program_.Frame.DecimalSep);
    if (!lower || !upper) {
        program_.Message("Wrong value.", "Hibás érték az adatmezők egyikében!");
        return std::nullopt;
    }
    // Limits are rounded to four decimals: 1.23456 becomes 1.2346.
    const double from = std::round(*lower * 1e4) / 1e4;
    const double to = std::round(*upper * 1e4) / 1e4;
    // Equal limits are rejected too: 2 to 2 fails.
    if (!(from < to)) {
        program_.Message(adding ? "Right side of ntervall must be greater then the left side."
                                : "Right side of ntervall must be greater then left side.",
                         "Az intervallum végértékének nagyobbnak kell lennie, mint a kezdőérték!");
        if (adding) program_.Host().ShowMessage(intervalFrom.Text + " - " + intervalTo.Text);
        return std::nullopt;
    }
    return std::make_pair(from, to);
}

bool ValueLabelsDialog::FindOverlappingInterval(double lower, double upper) {
    // Each stored interval is widened by half a step; with 0 decimals an entry 1_5 covers values
    // above 0.5 and below 5.5.
    const double half = Step() / 2;
    for (int i = 0; i < intervalEntries.Count(); ++i) {
        const std::string& entry = intervalEntries.Items[static_cast<std::size_t>(i)];
        const std::optional<double> lo = run::ReadDialogNumber(program_, IntervalLowerText(entry));
        // An unreadable stored limit counts as an overlap.
        if (!lo) return true;
        const std::optional<double> hi = run::ReadDialogNumber(program_, IntervalUpperText(entry));
        if (!hi) return true;
        const auto inside = [&](double x) { return *lo - half < x && x < *hi + half; };
        // Only the new interval's two ends are tested: with entry 1_5 and no decimals, 6_10 passes
        // and 5_8 hits.
        if (!inside(lower) && !inside(upper)) continue;
        // The first entry hit decides; if it is the selected entry, the search ends with no
        // overlap, so a changed interval may overlap its old self.
        if (i == intervalEntries.ItemIndex) return false;
        program_.Message("Overlapped with next interval: " + table::GetValuePart(entry),
                         "Átfedésben a következő intervallummal: " + table::GetValuePart(entry));
        return true;
    }
    return false;
}

void ValueLabelsDialog::AddInterval() {
    // The pending mark is cleared whether or not the add succeeds.
    PendingIntervalEntry = false;
    const std::optional<std::pair<double, double>> limits = ReadInterval(true);
    if (!limits) return;
    // The key is built from the cleaned edit texts, not from the rounded numbers.
    const std::string key = intervalFrom.Text + "_" + intervalTo.Text;
    for (int k = 0; k < intervalEntries.Count(); ++k) {
        if (table::GetKeyPart(intervalEntries.Items[static_cast<std::size_t>(k)]) == key) {
            // The message gives a 1-based item number.
            const std::string item = std::to_string(k + 1);
            program_.Message("Duplicated intervall on the list (item " + item + ")",
                             "Ez az intervallum már szerepel a listán! (" + item + ". elem)");
            return;
        }
    }
    if (FindOverlappingInterval(limits->first, limits->second)) return;
    intervalEntries.Add(key + "=" + groupName.Text + ";");
    ClearIntervalEdits();
    // The next interval is proposed just above this one: upper 5 with no decimals gives 6, and
    // with a type maximum of 100 the edits become 6 and 100; if next reaches the maximum, they
    // stay empty.
    const double next = limits->second + Step();
    const double typeMax = program_.Frame.CurrentTypeMax;
    if (next < typeMax) {
        intervalFrom.SetText(table::FourDecimalText(next, program_.Frame.DecimalSep));
        intervalTo.SetText(table::FourDecimalText(typeMax, program_.Frame.DecimalSep));
    }
    SortIntervals();
}

void ValueLabelsDialog::ChangeInterval() {
    const std::optional<std::pair<double, double>> limits = ReadInterval(false);
    // Passing the selected entry's own overlap lets Change keep nearly the same limits.
    if (!limits || FindOverlappingInterval(limits->first, limits->second)) return;
    const int selected = intervalEntries.ItemIndex;
    // Without a selection nothing is rewritten, but the edits are still cleared below.
    if (selected >= 0 && selected < intervalEntries.Count()) {
        intervalEntries.Items[static_cast<std::size_t>(selected)] =
            intervalFrom.Text + "_" + intervalTo.Text + "=" + groupName.Text + ";";
    }
    ClearIntervalEdits();
    SortIntervals();
}

void ValueLabelsDialog::DeleteInterval() {
    // Unlike DeleteCode, no re-sort follows, as removing an entry keeps the order.
    if (intervalEntries.ItemIndex >= 0 && intervalEntries.ItemIndex < intervalEntries.Count())
        intervalEntries.Delete(intervalEntries.ItemIndex);
    intervalEntries.ItemIndex = -1;
    ClearIntervalEdits();
}

void ValueLabelsDialog::LoadInterval(int index) {
    // Selects the entry and fills the edits so the user sees the offending interval.
    intervalEntries.ItemIndex = index;
    LoadChosenInterval();
}

void ValueLabelsDialog::LoadChosenInterval() {
    if (intervalEntries.ItemIndex < 0 || intervalEntries.ItemIndex >= intervalEntries.Count()) return;
    const std::string& entry = intervalEntries.Items[static_cast<std::size_t>(intervalEntries.ItemIndex)];
    intervalFrom.Text = table::IntervalLowPart(entry);
    intervalTo.Text = table::IntervalHighPart(entry);
    groupName.Text = table::GetValuePart(entry);
    // Decimals are set to the larger count of the two limits: "1.5" and "2.25" give 2.
    decimalPlaces.Text = std::to_string(std::max(DecimalsOf(intervalFrom.Text), DecimalsOf(intervalTo.Text)));
}

void ValueLabelsDialog::SortIntervals() {
    std::vector<std::string>& entries = intervalEntries.Items;
    if (!SortByNumber(program_, entries, LowerKey)) return;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Lower limits are compared as text here, after sorting by their value.
        if (IntervalLowerText(entries[i]) == IntervalLowerText(entries[i - 1])) {
            program_.Message("Intervalls with same beginning value.", "Intervallumok azonos kezdőértékkel!");
            LoadInterval(static_cast<int>(i));
            return;
        }
    }
    std::vector<std::pair<double, double>> limits;
    for (const std::string& entry : entries) {
        const std::optional<double> lo = run::ReadDialogNumber(program_, IntervalLowerText(entry));
        if (!lo) return;
        const std::optional<double> hi = run::ReadDialogNumber(program_, IntervalUpperText(entry));
        if (!hi) return;
        limits.emplace_back(*lo, *hi);
    }
    for (std::size_t i = 0; i < limits.size(); ++i) {
        if (!(limits[i].first < limits[i].second)) {
            // This check only selects the entry without filling the edits.
            intervalEntries.ItemIndex = static_cast<int>(i);
            program_.Message("Right side of ntervall must be greater then left side.",
                             "Az intervallum végértékének nagyobbnak kell lennie, mint a kezdőérték!");
            return;
        }
    }
    for (std::size_t i = 1; i < limits.size(); ++i) {
        // Neighbours may not touch: 1_5 followed by 5_8 is an overlap, 1_5 followed by 6_8 is not.
        if (!(limits[i].first > limits[i - 1].second)) {
            program_.Message("Intervalls overlapped.", "Átlapolt intervallumok!");
            LoadInterval(static_cast<int>(i));
            return;
        }
    }
}

// The whole dialog.

void ValueLabelsDialog::FormKeyDown(ui::Key key, bool& handled) {
    // Other keys pass on untouched.
    if (key != ui::Key::Enter) return;
    handled = true;
    if (CodePartShown()) {
        AddCode();
        // Focus goes back to the first edit of the part for the next entry.
        FocusRequest = &codeValue;
    } else {
        AddInterval();
        FocusRequest = &intervalFrom;
    }
}

void ValueLabelsDialog::FormActivate() {
    // Only the edits are cleared on activation; the lists filled by Open stay.
    for (ui::Edit* edit : {&codeValue, &codeLabel, &intervalFrom, &intervalTo, &groupName}) edit->Text.clear();
}

bool ValueLabelsDialog::PendingEntriesMayGo() {
    // Only a Yes answer lets the caller go on.
    return program_.Host().AskYesNo(
               program_.Text("Any pending Add or Change operations will be lost.\r\nDo you want to exit however?",
                             "Ha így lép ki, minden függőben lévő művelet törlődik. Mégis kilép?"),
               ui::YesRisk::LosesWork) == ui::Answer::Yes;
}

// Entries "1=A;" and "2=B;" give "1=A;/2=B;/"; an empty list gives an empty text.
std::string ValueLabelsDialog::BuildText() const {
    const ui::ListBox& list = CodePartShown() ? codeEntries : intervalEntries;
    std::string text;
    for (const std::string& entry : list.Items) text += entry + "/";
    return text;
}

void ValueLabelsDialog::AcceptLabels() {
    const std::string text = BuildText();
    // A code entry counts as pending when both edits are filled; an interval entry when all three
    // are filled and an interval edit has been entered since the last Add.
    const bool pending = CodePartShown() ? !codeValue.Text.empty() && !codeLabel.Text.empty()
                                         : !intervalFrom.Text.empty() && !intervalTo.Text.empty() &&
                                               !groupName.Text.empty() && PendingIntervalEntry;
    if (pending && !PendingEntriesMayGo()) return;
    // The watch lives until the method returns, around all the writes below.
    table::ChangeWatch changes(program_.Data);
    run::FrameState& frame = program_.Frame;
    // In DEFAULT mode the text goes to the default dialog's field; otherwise every selected grid
    // row gets the text and the kind word.
    if (frame.VarDialogMode == "DEFAULT") {
        program_.Window<DefaultVariableDialog>().defaultLabels.Text = text;
    } else {
        app::MainWindow& main = program_.Window<app::MainWindow>();
        ui::StringGrid& vars = main.variableGrid;
        const std::string kind = table::GroupKindWord(
            CodePartShown() ? table::GroupKind::Codes : table::GroupKind::Intervals, frame.UiEnglish);
        const ui::GridRect block = ui::OrderedRect(vars.Selection);
        // Row 0 is never written and rows past the last are skipped: a selection of rows 0 to 3
        // writes rows 1 to 3.
        for (int row = std::max(block.Top, 1); row <= std::min(block.Bottom, vars.RowCount() - 1); ++row) {
            vars.SetCell(table::VarLabels, row, text);
            vars.SetCell(table::VarGroupKind, row, kind);
        }
        main.ShowSelectedVariable();
    }
    // The dialog closes with Ok in both modes.
    EndModal(ui::ModalResult::Ok);
}

void ValueLabelsDialog::CancelLabels() {
    const bool filled = CodePartShown()
                            ? !codeValue.Text.empty() || !codeLabel.Text.empty()
                            : !intervalFrom.Text.empty() || !intervalTo.Text.empty() || !groupName.Text.empty();
    // The user is asked only when an edit holds text or the list differs from what Open recorded;
    // a No keeps the dialog open.
    if ((filled || BuildText() != program_.Frame.LabelsAtOpen) && !PendingEntriesMayGo()) return;
    EndModal(ui::ModalResult::Cancel);
}

}  // namespace tesmora::tablewindows
