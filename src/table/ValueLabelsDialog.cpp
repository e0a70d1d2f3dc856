/*
 * Runs the group-definition dialog over one list of entries: codes as "value=label;" in ListBox1,
 * or intervals as "lower_upper=name;" in ListBox4, with only one of the two group boxes visible.
 * Open splits the "/"-separated label text into the visible list. Add, Change and Delete validate
 * the edits, update the list and then call that part's Sort and check, which reorders the list by
 * number and reports duplicates or overlaps. On OK, BuildText joins the entries back with "/" and
 * writes them either to the default-variable dialog or to every selected row of the variables
 * grid. PendingIntervalEntry and the contents of the edits decide whether OK or Cancel first asks
 * before dropping work.
 */
#include "table/ValueLabelsDialog.hpp"

#include <algorithm>
#include <cmath>

#include "frame/MainWindow.hpp"
#include "table/DataTable.hpp"
#include "table/DefaultVariableDialog.hpp"
#include "table/MissingValuesDialog.hpp"
#include "table/TableShape.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

namespace {

// Upper bound of the decimals setting, and the cap Decimals() applies, so Step() is never below
// 1e-10.
constexpr int kMaxDecimals = 10;

// "1.5_3=x;" gives "1.5". An entry with no '_' comes back whole.
std::string IntervalLowerText(std::string_view entry) { return std::string(entry.substr(0, entry.find('_'))); }

// Looks only at the key before '=' and takes what follows its last '_': "1.5_3=x;" gives "3", and
// a key without '_' gives an empty string.
std::string IntervalUpperText(std::string_view entry) {
    const std::string_view key = entry.substr(0, entry.find('='));
    const std::size_t underscore = key.rfind('_');
    return underscore == std::string_view::npos ? std::string() : std::string(key.substr(underscore + 1));
}

// Counts every character after the first '.' or ',': "12.345" gives 3 and "7" gives 0.
int DecimalsOf(std::string_view number) {
    const std::size_t point = number.find_first_of(".,");
    return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// Reorders the entries by the number each one's key gives, keeping entries of equal value in
// their order; false (after the conversion's message) when a key is not a number.
bool SortByNumber(frame::Program& program, std::vector<std::string>& entries, std::string (*key)(std::string_view)) {
    // All keys are read before any entry moves, so when one key fails to read the list is left as
    // it was.
    std::vector<std::pair<double, std::string>> keyed;
    for (const std::string& entry : entries) {
        const std::optional<double> value = ReadDialogNumber(program, key(entry));
        if (!value) return false;
        keyed.emplace_back(*value, entry);
    }
    // stable_sort keeps entries of equal number in their former order and next to each other,
    // which the duplicate checks after sorting rely on.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = std::move(keyed[i].second);
    return true;
}

std::string CodeKey(std::string_view entry) { return GetKeyPart(entry); }
std::string LowerKey(std::string_view entry) { return IntervalLowerText(entry); }

}  // namespace

ValueLabelsDialog::ValueLabelsDialog(frame::Program& program) : ui::Form("TCimkekForm"), program_(program) {
    Caption = "Group definitions";
    Min.ReadOnly = Max.ReadOnly = true;
    GroupBox1.Caption = " Group definition with integer codes ";
    Button4.Caption = "&Add";
    Button5.Caption = "&Change";
    Button6.Caption = "&Delete";
    Button11.Caption = "&Sort and check";
    Button11.Visible = false;
    GroupBox2.Caption = " Group definition with intervals ";
    Edit3.Text = "0";
    Edit3.ReadOnly = true;
    Button3.Caption = "-";
    Button12.Caption = "+";
    SpeedButton5.Caption = "name=auto";
    SpeedButton5.GroupIndex = 1;
    SpeedButton5.AllowAllUp = true;
    // The automatic name starts switched on, so typing the limits fills in the group name until
    // the button is released.
    SpeedButton5.Down = true;
    Button8.Caption = "&Add";
    Button10.Caption = "&Change";
    Button9.Caption = "&Delete";
    Button7.Caption = "&Sort and check";
    Button1.Caption = "OK";
    Button2.Caption = "Cancel";
    SpeedButton23.Caption = "Hint edit";

    // Edit12 and Edit5 share Edit12Change so that the automatic name follows both limits. All
    // three interval edits mark a pending entry when they take the focus.
    Button4.OnClick = [this] { Button4Click(); };
    Button5.OnClick = [this] { Button5Click(); };
    Button6.OnClick = [this] { Button6Click(); };
    Button11.OnClick = [this] { Button11Click(); };
    Button8.OnClick = [this] { Button8Click(); };
    Button10.OnClick = [this] { Button10Click(); };
    Button9.OnClick = [this] { Button9Click(); };
    Button7.OnClick = [this] { Button7Click(); };
    ListBox1.OnClick = [this] { ListBox1Click(); };
    ListBox4.OnClick = [this] { ListBox4Click(); };
    Edit1.OnExit = [this] { Edit1Exit(); };
    Edit12.OnExit = [this] { IntervalEditExit(Edit12); };
    Edit5.OnExit = [this] { IntervalEditExit(Edit5); };
    Edit12.OnChange = [this] { Edit12Change(); };
    Edit5.OnChange = [this] { Edit12Change(); };
    for (ui::Edit* edit : {&Edit12, &Edit5, &Edit11}) edit->OnEnter = [this] { Edit12Enter(); };
    Button12.OnClick = [this] { Button12Click(); };
    Button3.OnClick = [this] { Button3Click(); };
    OnActivate = [this] { FormActivate(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
}

ui::ModalResult ValueLabelsDialog::Open(GroupKind kind, const std::string& labels, const std::string& min,
                                  const std::string& max) {
    // Only the part of the requested kind is shown. CodePartShown reads this visibility back in
    // every later handler.
    const bool codes = kind == GroupKind::Codes;
    GroupBox1.Visible = codes;
    GroupBox2.Visible = !codes;
    Min.Text = min;
    Max.Text = max;
    // The interval part proposes the next interval up to the variable's upper limit.
    program_.Frame.CurrentTypeMax = TextToReal(NormalizeDecimalSeparator(max, '.'));
    ui::ListBox& list = codes ? ListBox1 : ListBox4;
    list.Clear();
    std::string_view rest = labels;
    // "1=a;/2=b;/" adds "1=a;" and then "2=b;" and stops once nothing is left, so a trailing '/'
    // adds no empty entry. A text without '/' becomes one entry, and an empty text leaves the list
    // empty.
    for (std::size_t slash = rest.find('/'); !rest.empty(); slash = rest.find('/')) {
        list.Add(std::string(rest.substr(0, slash)));
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
    }
    return program_.Host().ShowModal(*this);
}

bool ValueLabelsDialog::LabelIsStorable(const std::string& label) {
    // Entries are joined by "/" and end in ";", so a label holding either character could not be
    // split back.
    if (IsStorableLabel(label)) return true;
    program_.Message("A label or group name cannot contain \";\" or \"/\": these characters separate the entries.",
                     "A címke vagy csoportnév nem tartalmazhat \";\" vagy \"/\" karaktert: ezek választják el a "
                     "bejegyzéseket.");
    return false;
}

// Code part.

bool ValueLabelsDialog::CodeEntryAcceptable(int skipped, const char* missingValue, const char* missingValueHu,
                                      const char* missingLabel, const char* missingLabelHu) {
    // The value is cleaned first, so the duplicate test below compares the same form that is then
    // stored.
    Edit1Exit();
    if (Edit1.Text.empty()) {
        program_.Message(missingValue, missingValueHu);
        return false;
    }
    if (Edit2.Text.empty()) {
        program_.Message(missingLabel, missingLabelHu);
        return false;
    }
    if (!LabelIsStorable(Edit2.Text)) return false;
    // skipped is the index of the entry being changed, so that entry is not its own duplicate. Add
    // passes -1, which matches no index.
    for (int i = 0; i < ListBox1.Count(); ++i) {
        if (i != skipped && GetKeyPart(ListBox1.Items[static_cast<std::size_t>(i)]) == Edit1.Text) {
            program_.Message("Duplicated code value: " + Edit1.Text, "Ez a kód már szerepel a listán: " + Edit1.Text);
            return false;
        }
    }
    return true;
}

void ValueLabelsDialog::Button4Click() {
    if (!CodeEntryAcceptable(-1, "Value missing.", "Érték hiányzik!", "Label missing.", "Cimke hiányzik!")) return;
    ListBox1.Add(Edit1.Text + "=" + Edit2.Text + ";");
    Edit1.Text.clear();
    Edit2.Text.clear();
    // Every change ends in Sort and check, which keeps the list ordered by code.
    Button11Click();
}

void ValueLabelsDialog::Button5Click() {
    const int selected = ListBox1.ItemIndex;
    if (!CodeEntryAcceptable(selected, "Value is missing.", "Az érték hiányzik!", "Label (group name) is missing.",
                             "A címke (csoportnév) hiányzik!")) {
        return;
    }
    // With no selection the checks above still run, but nothing is replaced and the edits stay
    // filled.
    if (selected < 0 || selected >= ListBox1.Count()) return;
    ListBox1.Items[static_cast<std::size_t>(selected)] = Edit1.Text + "=" + Edit2.Text + ";";
    ListBox1.ItemIndex = -1;
    Edit1.Text.clear();
    Edit2.Text.clear();
    Button11Click();
}

void ValueLabelsDialog::Button6Click() {
    if (ListBox1.ItemIndex >= 0 && ListBox1.ItemIndex < ListBox1.Count()) ListBox1.Delete(ListBox1.ItemIndex);
    ListBox1.ItemIndex = -1;
    Edit1.Text.clear();
    Edit2.Text.clear();
    Button11Click();
}

void ValueLabelsDialog::Button11Click() {
    if (!SortByNumber(program_, ListBox1.Items, CodeKey)) return;
    // After sorting, equal codes sit next to each other, so comparing each entry with the one
    // before it finds every duplicate. One message appears for each such neighbouring pair, and
    // the list stays sorted.
    for (int i = 1; i < ListBox1.Count(); ++i) {
        if (GetKeyPart(ListBox1.Items[static_cast<std::size_t>(i)]) ==
            GetKeyPart(ListBox1.Items[static_cast<std::size_t>(i - 1)])) {
            program_.Message("Code values must be different.", "A kódértékeknek különbözőeknek kell lenniük!");
        }
    }
}

// Loads the selected entry into the edits so that Change can edit it.
void ValueLabelsDialog::ListBox1Click() {
    if (ListBox1.ItemIndex < 0 || ListBox1.ItemIndex >= ListBox1.Count()) return;
    const std::string& entry = ListBox1.Items[static_cast<std::size_t>(ListBox1.ItemIndex)];
    Edit1.Text = GetKeyPart(entry);
    Edit2.Text = GetValuePart(entry);
}

void ValueLabelsDialog::Edit1Exit() { Edit1.Text = CleanNumberText(Edit1.Text, program_.Frame.DecimalSep); }

// Interval part.

int ValueLabelsDialog::Decimals() const { return std::clamp(std::atoi(Edit3.Text.c_str()), 0, kMaxDecimals); }

// One unit in the last allowed decimal: 2 decimals give 0.01. A non-numeric Edit3 reads as 0
// through atoi, which gives a step of 1.
double ValueLabelsDialog::Step() const { return std::pow(10.0, -Decimals()); }

// + and - move the setting by one, kept within 0 to kMaxDecimals.
void ValueLabelsDialog::Button12Click() { Edit3.Text = std::to_string(std::min(Decimals() + 1, kMaxDecimals)); }

void ValueLabelsDialog::Button3Click() { Edit3.Text = std::to_string(std::max(Decimals() - 1, 0)); }

void ValueLabelsDialog::IntervalEditExit(ui::Edit& edit) {
    std::string text = CleanNumberText(edit.Text, program_.Frame.DecimalSep);
    // DecimalsOf exceeding Decimals() implies at least one decimal, so the separator is found
    // here. With 1 decimal allowed, "2.345" becomes "2.3"; with 0 allowed the separator goes too,
    // leaving "2".
    if (DecimalsOf(text) > Decimals()) {
        program_.Message(
            "Number of decimals is greater than the above specified value.\r\n"
            "The additional decimals are omitted.",
            "A tizedesek száma nagyobb, mint a fentebbi beállított érték.\r\n"
            "A felesleges tizedeseket elhagyjuk.");
        const std::size_t point = text.find_first_of(".,");
        text.resize(point + (Decimals() == 0 ? 0 : 1 + static_cast<std::size_t>(Decimals())));
        // The focus is asked back to the edit that was cut, so the shortened value is in view.
        FocusRequest = &edit;
    }
    edit.SetText(text);
}

void ValueLabelsDialog::Edit12Change() {
    // With name=auto down, the group name follows the limits: "1" and "5" give "1-5".
    if (SpeedButton5.Down) Edit11.Text = Edit12.Text + "-" + Edit5.Text;
}

void ValueLabelsDialog::Edit12Enter() { PendingIntervalEntry = true; }

void ValueLabelsDialog::ClearIntervalEdits() {
    Edit12.Text.clear();
    Edit5.Text.clear();
    Edit11.Text.clear();
}

std::optional<std::pair<double, double>> ValueLabelsDialog::ReadInterval(bool adding) {
    // Both limits are cleaned and cut to the decimals setting first. The keys later built from
    // Edit12 and Edit5 therefore use this same text.
    IntervalEditExit(Edit12);
    IntervalEditExit(Edit5);
    const struct {
        const ui::Edit& Field;
        const char* English[2];
        const char* Hungarian[2];
    } required[] = {
        {Edit12,
         {"Error: Lower limit is missing!", "The left edge of the interval is missing."},
         {"A csoportdefinícióból hiányzik az alsó határérték!", "Az intervallum bal széle hiányzik!"}},
        {Edit5,
         {"Error: Upper limit is missing!", "The right edge of the interval is missing."},
         {"A csoportdefinícióból hiányzik a felső határérték!", "Az intervallum jobb széle hiányzik!"}},
        {Edit11,
         {"Error: Group name is missing!", "The group name is missing."},
         {"A csoportdefinícióból hiányzik a csoportnév!", "A csoportnév hiányzik!"}},
    };
    // Add and Change show different wording. The first empty field, in the order lower limit,
    // upper limit, name, is the one reported.
    const int kind = adding ? 0 : 1;
    for (const auto& field : required) {
        if (field.Field.Text.empty()) {
            program_.Message(field.English[kind], field.Hungarian[kind]);
            return std::nullopt;
        }
    }
    if (!LabelIsStorable(Edit11.Text)) return std::nullopt;
    const std::optional<double> lower = ParseDecimalNumber(Edit12.Text, program_.Frame.DecimalSep);
    const std::optional<double> upper = ParseDecimalNumber(Edit5.Text, program_.Frame.DecimalSep);
    if (!lower || !upper) {
        program_.Message("Wrong value.", "Hibás érték az adatmezők egyikében!");
        return std::nullopt;
    }
    // Limits are compared at four decimals: 1.23456 becomes 1.2346. A lower limit of 0.00001 and
    // an upper limit of 0.00002 both round to 0, so that interval is refused.
    const double from = std::round(*lower * 1e4) / 1e4;
    const double to = std::round(*upper * 1e4) / 1e4;
    if (!(from < to)) {
        program_.Message(adding ? "Right side of ntervall must be greater then the left side."
                                : "Right side of ntervall must be greater then left side.",
                         "Az intervallum végértékének nagyobbnak kell lennie, mint a kezdőérték!");
        if (adding) program_.Host().ShowMessage(Edit12.Text + " - " + Edit5.Text);
        return std::nullopt;
    }
    return std::make_pair(from, to);
}

bool ValueLabelsDialog::FindOverlappingInterval(double lower, double upper) {
    // Each listed interval is widened by half a step on both sides. With 1 decimal, entry "1_5"
    // covers (0.95, 5.05): a new lower limit of 5 is caught, while 5.1 is not. Only the two new
    // limits are tested against each entry, and an entry whose limits cannot be read counts as an
    // overlap.
    const double half = Step() / 2;
    for (int i = 0; i < ListBox4.Count(); ++i) {
        const std::string& entry = ListBox4.Items[static_cast<std::size_t>(i)];
        const std::optional<double> lo = ReadDialogNumber(program_, IntervalLowerText(entry));
        if (!lo) return true;
        const std::optional<double> hi = ReadDialogNumber(program_, IntervalUpperText(entry));
        if (!hi) return true;
        const auto inside = [&](double x) { return *lo - half < x && x < *hi + half; };
        if (!inside(lower) && !inside(upper)) continue;
        // Reaching the selected entry, the one that Change replaces, ends the scan as no overlap.
        if (i == ListBox4.ItemIndex) return false;
        program_.Message("Overlapped with next interval: " + GetValuePart(entry),
                         "Átfedésben a következő intervallummal: " + GetValuePart(entry));
        return true;
    }
    return false;
}

void ValueLabelsDialog::Button8Click() {
    // Add uses up the pending entry, so OK no longer asks about it even when the add is refused.
    PendingIntervalEntry = false;
    const std::optional<std::pair<double, double>> limits = ReadInterval(true);
    if (!limits) return;
    // The same text pair already on the list is refused before the numeric overlap test, with its
    // 1-based position.
    const std::string key = Edit12.Text + "_" + Edit5.Text;
    for (int k = 0; k < ListBox4.Count(); ++k) {
        if (GetKeyPart(ListBox4.Items[static_cast<std::size_t>(k)]) == key) {
            const std::string item = std::to_string(k + 1);
            program_.Message("Duplicated intervall on the list (item " + item + ")",
                             "Ez az intervallum már szerepel a listán! (" + item + ". elem)");
            return;
        }
    }
    if (FindOverlappingInterval(limits->first, limits->second)) return;
    ListBox4.Add(key + "=" + Edit11.Text + ";");
    ClearIntervalEdits();
    // The next interval is proposed one step above the new upper limit, reaching to the type's
    // maximum. An upper limit of 5 with 1 decimal proposes 5.1 up to the maximum. When 5.1 already
    // reaches the maximum, the edits stay empty.
    const double next = limits->second + Step();
    const double typeMax = program_.Frame.CurrentTypeMax;
    if (next < typeMax) {
        Edit12.SetText(FourDecimalText(next, program_.Frame.DecimalSep));
        Edit5.SetText(FourDecimalText(typeMax, program_.Frame.DecimalSep));
    }
    Button7Click();
}

void ValueLabelsDialog::Button10Click() {
    const std::optional<std::pair<double, double>> limits = ReadInterval(false);
    // Change runs the same checks as Add except the duplicate-key test. With no selection nothing
    // is written, yet the edits are still cleared.
    if (!limits || FindOverlappingInterval(limits->first, limits->second)) return;
    const int selected = ListBox4.ItemIndex;
    if (selected >= 0 && selected < ListBox4.Count()) {
        ListBox4.Items[static_cast<std::size_t>(selected)] = Edit12.Text + "_" + Edit5.Text + "=" + Edit11.Text + ";";
    }
    ClearIntervalEdits();
    Button7Click();
}

void ValueLabelsDialog::Button9Click() {
    // Delete skips Sort and check: removing an entry cannot create a duplicate or an overlap.
    if (ListBox4.ItemIndex >= 0 && ListBox4.ItemIndex < ListBox4.Count()) ListBox4.Delete(ListBox4.ItemIndex);
    ListBox4.ItemIndex = -1;
    ClearIntervalEdits();
}

void ValueLabelsDialog::LoadInterval(int index) {
    // Selects an entry and loads it into the edits, so that a check can show the entry it reports.
    ListBox4.ItemIndex = index;
    ListBox4Click();
}

void ValueLabelsDialog::ListBox4Click() {
    if (ListBox4.ItemIndex < 0 || ListBox4.ItemIndex >= ListBox4.Count()) return;
    const std::string& entry = ListBox4.Items[static_cast<std::size_t>(ListBox4.ItemIndex)];
    Edit12.Text = IntervalLowPart(entry);
    Edit5.Text = IntervalHighPart(entry);
    Edit11.Text = GetValuePart(entry);
    // The decimals setting becomes the larger decimal count of the two limits, so leaving the
    // edits does not cut either one: "1.25" and "3.5" give 2.
    Edit3.Text = std::to_string(std::max(DecimalsOf(Edit12.Text), DecimalsOf(Edit5.Text)));
}

void ValueLabelsDialog::Button7Click() {
    std::vector<std::string>& entries = ListBox4.Items;
    if (!SortByNumber(program_, entries, LowerKey)) return;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // After sorting by lower limit, equal lower texts are neighbours. The later of the two is
        // loaded into the edits.
        if (IntervalLowerText(entries[i]) == IntervalLowerText(entries[i - 1])) {
            program_.Message("Intervalls with same beginning value.", "Intervallumok azonos kezdőértékkel!");
            LoadInterval(static_cast<int>(i));
            return;
        }
    }
    std::vector<std::pair<double, double>> limits;
    for (const std::string& entry : entries) {
        const std::optional<double> lo = ReadDialogNumber(program_, IntervalLowerText(entry));
        if (!lo) return;
        const std::optional<double> hi = ReadDialogNumber(program_, IntervalUpperText(entry));
        if (!hi) return;
        limits.emplace_back(*lo, *hi);
    }
    for (std::size_t i = 0; i < limits.size(); ++i) {
        // The selection moves to the faulty entry, but, unlike the other checks, its limits are
        // not loaded into the edits.
        if (!(limits[i].first < limits[i].second)) {
            ListBox4.ItemIndex = static_cast<int>(i);
            program_.Message("Right side of ntervall must be greater then left side.",
                             "Az intervallum végértékének nagyobbnak kell lennie, mint a kezdőérték!");
            return;
        }
    }
    for (std::size_t i = 1; i < limits.size(); ++i) {
        // Neighbours must leave a gap. After "1_5", a next lower limit of 5 is reported as an
        // overlap, while 5.1 passes.
        if (!(limits[i].first > limits[i - 1].second)) {
            program_.Message("Intervalls overlapped.", "Átlapolt intervallumok!");
            LoadInterval(static_cast<int>(i));
            return;
        }
    }
}

// The whole dialog.

void ValueLabelsDialog::FormKeyDown(char key) {
    // Enter adds the entry of the visible part and asks for the focus on that part's first edit,
    // ready for the next entry.
    if (key != '\r') return;
    if (CodePartShown()) {
        Button4Click();
        FocusRequest = &Edit1;
    } else {
        Button8Click();
        FocusRequest = &Edit12;
    }
}

void ValueLabelsDialog::FormActivate() {
    // The edits are cleared on every activation, while the lists keep what Open loaded.
    for (ui::Edit* edit : {&Edit1, &Edit2, &Edit12, &Edit5, &Edit11}) edit->Text.clear();
}

std::string ValueLabelsDialog::BuildText() const {
    const ui::ListBox& list = CodePartShown() ? ListBox1 : ListBox4;
    std::string text;
    // Every entry gets a trailing "/": "1=a;" and "2=b;" give "1=a;/2=b;/", the form Open splits
    // again. An empty list gives an empty string.
    for (const std::string& entry : list.Items) text += entry + "/";
    return text;
}

void ValueLabelsDialog::Button1Click() {
    const std::string text = BuildText();
    // An entry counts as pending when all fields of the visible part are filled. For intervals it
    // also needs an interval edit to have taken the focus since the last Add.
    const bool pending =
        CodePartShown() ? !Edit1.Text.empty() && !Edit2.Text.empty()
                        : !Edit12.Text.empty() && !Edit5.Text.empty() && !Edit11.Text.empty() && PendingIntervalEntry;
    if (pending && program_.Host().AskYesNo(program_.Text(
                       "Any pending Add or Change operations will be lost.\r\nDo you want to exit however?",
                       "Ha így lép ki, minden függőben lévő művelet törlődik. Mégis kilép?")) != ui::Answer::Yes) {
        return;
    }
    frame::FrameState& frame = program_.Frame;
    // In DEFAULT mode the text goes to the default-variable dialog's edit; otherwise it goes to
    // the variables grid.
    if (frame.VarDialogMode == "DEFAULT") {
        program_.DefaultVariableDialog().Edit1.Text = text;
    } else {
        frame::MainWindow& main = program_.MainWindow();
        ui::StringGrid& vars = main.StringGrid2;
        const std::string kind =
            GroupKindWord(CodePartShown() ? GroupKind::Codes : GroupKind::Intervals, frame.UiEnglish);
        const ui::GridRect block = ui::OrderedRect(vars.Selection);
        // The rows of the selection get the text and the kind word. The range starts no higher
        // than row 1 and ends no lower than the grid's last row, so a selection touching the
        // heading row or beyond changes only variable rows.
        for (int row = std::max(block.Top, 1); row <= std::min(block.Bottom, vars.RowCount() - 1); ++row) {
            vars.SetCell(VarLabels, row, text);
            vars.SetCell(VarGroupKind, row, kind);
        }
        main.StringGrid2Click();
    }
    EndModal(ui::ModalResult::Ok);
}

void ValueLabelsDialog::Button2Click() {
    const bool filled = CodePartShown() ? !Edit1.Text.empty() || !Edit2.Text.empty()
                                        : !Edit12.Text.empty() || !Edit5.Text.empty() || !Edit11.Text.empty();
    // Cancel asks only when an edit holds text or the list's text differs from LabelsAtOpen.
    // Otherwise it closes at once.
    if ((filled || BuildText() != program_.Frame.LabelsAtOpen) &&
        program_.Host().AskYesNo(
            program_.Text("Any pending Add or Change operations will be lost.\r\nDo you want to exit however?",
                          "Ha így lép ki, minden függőben lévő művelet törlődik. Mégis kilép?")) != ui::Answer::Yes) {
        return;
    }
    EndModal(ui::ModalResult::Cancel);
}

}  // namespace tesmora::table
