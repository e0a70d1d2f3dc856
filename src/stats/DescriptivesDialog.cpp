#include "stats/DescriptivesDialog.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "frame/HelpTopic.hpp"
#include "frame/HintEditor.hpp"
#include "frame/MainWindow.hpp"
#include "frame/Program.hpp"
#include "frame/UserCopies.hpp"
#include "frame/TextHelpers.hpp"
#include "io/FileIo.hpp"
#include "io/FileLookup.hpp"
#include "stats/Descriptives.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKindDialog.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/VariableInfo.hpp"
#include "table/VariableNames.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::stats {

namespace {

constexpr const char* kScaleEnglish[] = {"continuous", "discrete", "group.def."};
constexpr const char* kScaleHungarian[] = {"folytonos", "diszkrét", "csop.def."};

int ScaleOf(const std::string& text) {
    for (int s = 0; s < 3; ++s) {
        if (text == kScaleEnglish[s] || text == kScaleHungarian[s]) return s;
    }
    return 0;
}

std::string HypvalMemValue(const ui::ListBox& memory, const std::string& name) {
    for (const std::string& entry : memory.Items) {
        if (table::GetKeyPart(entry) == name) return table::GetValuePart(entry);
    }
    return {};
}

}  // namespace

DescriptivesDialog::DescriptivesDialog(frame::Program& program) : ui::Form("TKijelolForm"), program_(program) {
    Tag = 607;
    Caption = "Descriptive statistics";
    OnActivate = [this] { FormActivate(); };
    AngolBox.Items = {"Basic descriptive statistics", "Detailed statistics", "Frequency, histogram",
                      "Tests on the mean/median", "Test of normality"};
    MagyarBox.Items = {"Alapvető leíró statisztikák", "Részletes statisztikák", "Gyakoriság, hisztogram",
                       "Próbák az átlagra/mediánra", "Normalitásvizsgálat"};
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&AngolBox, &MagyarBox, &InfLista, &Sortolo,
                                                                    &Sortolo_b, &HypvalMem, &Panel8}) {
        hidden->Visible = false;
    }
    Sortolo_b.Sorted = true;
    for (ui::ListBox* list : {&ListBox1, &ListBox2, &DiszkFolyt, &HypvalList}) list->MultiSelect = true;
    ComboBox1.Items = AngolBox.Items;
    ComboBox1.SetItemIndex(0);
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    Memo1.ReadOnly = false;
    Memo1.OnChange = [this] { Memo1Change(); };
    Button7.Caption = "Save";
    Button7.OnClick = [this] { Button7Click(); };
    Edit1.Text = "95";
    Edit1.ReadOnly = true;
    Edit2.Text = "0";
    Edit3.Text = "1";
    ConfPlus.Caption = TrimPlus.Caption = MultPlus.Caption = "+";
    ConfMinus.Caption = TrimMinus.Caption = MultMinus.Caption = "-";
    ConfPlus.OnClick = [this] { ConfPlusClick(); };
    ConfMinus.OnClick = [this] { ConfMinusClick(); };
    TrimPlus.OnClick = [this] { TrimPlusClick(); };
    TrimMinus.OnClick = [this] { TrimMinusClick(); };
    MultPlus.OnClick = [this] { ChangeMultiplier(0.1); };
    MultMinus.OnClick = [this] { ChangeMultiplier(-0.1); };
    Panel2.Caption = "Confidence (%)";
    Panel6.Caption = "Trimming (%)";
    GroupBox1.Caption = "Class-number multiplier";
    CheckBox1.Caption = "Test of equal theoretical frequencies";
    CheckBox2.Caption = "Binarized variables";
    CheckBox3.Caption = "Percentile variables";
    StaticText3.Caption = " No ";
    StaticText3.ControlColor = SaveSwitchOffColor;
    StaticText3.OnClick = [this] { StaticText3Click(); };
    RadioButton1.Caption = "Ordinary...";
    RadioButton2.Caption = "T-scale...";
    RadioButton1.Checked = true;
    ListBox1.OnClick = [this] { ListBox1Click(); };
    ListBox1.OnItemRightClick = [this](int item) { ListBox1MouseDown(item); };
    ListBox2.OnClick = [this] { ListBox2Click(); };
    ListBox3.OnClick = [this] { ListBox3Click(); };
    HypvalList.OnDblClick = [this] { HypvalListDblClick(); };
    DiszkFolyt.ContextMenu = &PopupMenu2;
    const std::pair<ui::MenuItem*, int> scaleItems[] = {{&Continuous1, 0}, {&Discrete1, 1}, {&GroupDef1, 2}};
    for (auto [item, scale] : scaleItems) item->OnClick = [this, scale] { SetScaleType(scale, false); };
    const std::pair<ui::MenuItem*, int> allItems[] = {{&AllContinuous1, 0}, {&AllDiscrete1, 1}, {&AllGroupDef1, 2}};
    for (auto [item, scale] : allItems) item->OnClick = [this, scale] { SetScaleType(scale, true); };
    WhatIsThis1.OnClick = [this] { WhatIsThis1Click(); };
    HypvalList.ContextMenu = &PopupMenu1;
    HypotheticalValue1.OnClick = [this] { HypvalListDblClick(); };
    SetLanguageTexts();
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    SpeedButton7.OnClick = [this] { SpeedButton7Click(); };
    Button1.Caption = "Run";
    Button1.Default = true;
    Button1.OnClick = [this] { Button1Click(); };
    Button2.Caption = "r&eset";
    Button2.OnClick = [this] { Button2Click(); };
    BitBtn3.Caption = "Help";
    SpeedButton2.Caption = "Hint edit";
    BitBtn3.OnClick = [this] { BitBtn3Click(); };
    ComboBox1Change();
}

void DescriptivesDialog::FormActivate() {
    if (!table::CheckVariableNames(program_)) return;
    for (std::string& text : DiszkFolyt.Items) text = ScaleText(ScaleOf(text));
    SetLanguageTexts();
    if (std::optional<std::vector<std::string>> lines = frame::ReadUserCopy(program_.Frame, DescriptionsFile())) {
        InfLista.Items = std::move(*lines);
    }
    const int index = program_.Frame.AnalysisCode - FirstDescriptiveCode;
    if (index >= 0 && index < ComboBox1.Count()) ComboBox1.SetItemIndex(index);
    ComboBox1Change();
}

void DescriptivesDialog::ComboBox1Change() {
    const int index = ComboBox1.ItemIndex;
    Memo1.Lines.clear();
    if (index >= 0 && index < InfLista.Count()) Memo1.Lines.push_back(InfLista.Items[static_cast<std::size_t>(index)]);
    InfLista.ItemIndex = index;
    for (ui::Control* control : std::initializer_list<ui::Control*>{&CheckBox1, &CheckBox2, &CheckBox3, &Panel7}) {
        control->Visible = false;
    }
    if (index < 0) return;
    const int code = FirstDescriptiveCode + index;
    program_.Frame.AnalysisCode = code;
    Panel2.Visible = code == 12;
    Panel6.Visible = code == 12 || code == 14;
    Panel4.Visible = GroupBox1.Visible = CheckBox1.Visible = CheckBox2.Visible = CheckBox3.Visible = code == 13;
    Panel3.Visible = code == 14;
    Panel7.Visible = code == 15;
}

std::string DescriptivesDialog::ScaleText(int scale) const {
    return program_.Frame.UiEnglish ? kScaleEnglish[scale] : kScaleHungarian[scale];
}

void DescriptivesDialog::SetLanguageTexts() {
    Continuous1.Caption = ScaleText(0);
    Discrete1.Caption = ScaleText(1);
    GroupDef1.Caption = ScaleText(2);
    AllContinuous1.Caption = program_.Text("all continuous", "mind folytonos");
    AllDiscrete1.Caption = program_.Text("all discrete", "mind diszkrét");
    AllGroupDef1.Caption = program_.Text("all group.def.", "mind csop.def.");
    WhatIsThis1.Caption = program_.Text("What is this?", "Mi ez?");
    HypotheticalValue1.Caption = program_.Text("Hypothetical value", "Hipotetikus érték");
    DiszkFolyt.Hint = program_.Text(
        "Scale types|How the frequency tables treat each analysed variable: continuous values are put into "
        "classes, discrete values are counted one by one, group-defined variables by their defined groups. "
        "Right click to change the selected ones or all of them.",
        "Skálatípusok|Hogyan kezelik a gyakorisági táblák az elemzett változókat: a folytonos értékek "
        "osztályokba kerülnek, a diszkrét értékeket egyenként számolják, a csoportdefiniált változókat a "
        "megadott csoportjaik szerint. Jobb kattintással a kijelöltek vagy mind módosíthatók.");
}

void DescriptivesDialog::Button2Click() {
    for (ui::ListBox* list : {&ListBox1, &Sortolo, &DiszkFolyt, &HypvalList, &ListBox2, &ListBox3}) list->Clear();
    table::FillVariablePicker(program_.MainWindow().StringGrid2, table::PickerTypes::NotString, ListBox1, Sortolo);
    ListBox1Click();
}

void DescriptivesDialog::ListBox1MouseDown(int item) {
    if (item < 0 || item >= ListBox1.Count()) return;
    for (int i = 0; i < ListBox1.Count(); ++i) ListBox1.SetSelected(i, i == item);
    ListBox1.ItemIndex = item;
    ListBox1Click();
    const std::string name = ListBox1.Items[static_cast<std::size_t>(item)];
    const int row = table::FindVariableRow(program_, name);
    if (row < 1) return;
    table::GroupKindDialog& kinds = program_.GroupKindDialog();
    kinds.Label2.Caption = name;
    program_.MainWindow().StringGrid2.SelectCell(table::VarLabels, row);
    table::ShowVariableInfo(program_, row);
    const ui::CellText word = program_.MainWindow().StringGrid2.CellView(table::VarGroupKind, row);
    switch (table::GroupTypeOf(word)) {
        case table::GroupKind::Codes:
            kinds.RadioButton1.SetChecked(true);
            break;
        case table::GroupKind::Intervals:
            kinds.RadioButton2.SetChecked(true);
            break;
        case table::GroupKind::None:
            // Only the word "none" itself; any other text opens nothing.
            if (word != table::GroupKindWord(table::GroupKind::None, true) &&
                word != table::GroupKindWord(table::GroupKind::None, false)) {
                return;
            }
            kinds.RadioButton3.SetChecked(true);
            break;
    }
    program_.Host().ShowModal(kinds);
}

void DescriptivesDialog::ListBox1Click() {
    SpeedButton1Direction = ArrowTowardsSelected;
    SpeedButton1.Enabled = true;
    SpeedButton7Direction = ArrowTowardsSelected;
    SpeedButton7.Enabled = ListBox3.Count() == 0;
}

void DescriptivesDialog::ListBox2Click() {
    SpeedButton1Direction = ArrowBack;
    SpeedButton1.Enabled = true;
    DiszkFolyt.ItemIndex = ListBox2.ItemIndex;
}

void DescriptivesDialog::ListBox3Click() {
    SpeedButton7Direction = ArrowBack;
    SpeedButton7.Enabled = true;
}

void DescriptivesDialog::RestoreGridOrder(const std::vector<std::string>& select) {
    Sortolo_b.Clear();
    for (const std::string& entry : Sortolo.Items) {
        if (ListBox1.IndexOf(table::GetValuePart(entry)) >= 0) Sortolo_b.Add(entry);
    }
    ListBox1.Clear();
    for (const std::string& entry : Sortolo_b.Items) ListBox1.Add(table::GetValuePart(entry));
    for (const std::string& name : select) {
        const int index = ListBox1.IndexOf(name);
        if (index >= 0) ListBox1.SetSelected(index, true);
    }
    ListBox1Click();
}

void DescriptivesDialog::SpeedButton1Click() {
    if (SpeedButton1Direction == ArrowTowardsSelected) {
        for (int i = 0; i < ListBox2.Count(); ++i) ListBox2.SetSelected(i, false);
        const std::vector<std::string> moved = ListBox1.SelectedItems();
        for (const std::string& name : moved) {
            ListBox2.Add(name);
            std::string value = HypvalMemValue(HypvalMem, name);
            if (value.empty()) {
                value = "1";
                HypvalMem.Add(name + "=1;");
            }
            HypvalList.Add(value);
            DiszkFolyt.Add(ScaleText(0));
        }
        for (int i = ListBox1.Count() - 1; i >= 0; --i) {
            if (ListBox1.Selected(i)) ListBox1.Delete(i);
        }
        for (int i = ListBox2.Count() - static_cast<int>(moved.size()); i < ListBox2.Count(); ++i) {
            ListBox2.SetSelected(i, true);
        }
        ListBox2.ItemIndex = ListBox2.Count() - 1;
        ListBox2Click();
    } else {
        const std::vector<std::string> moved = ListBox2.SelectedItems();
        for (const std::string& name : moved) ListBox1.Add(name);
        for (int i = ListBox2.Count() - 1; i >= 0; --i) {
            if (!ListBox2.Selected(i)) continue;
            ListBox2.Delete(i);
            if (i < DiszkFolyt.Count()) DiszkFolyt.Delete(i);
            if (i < HypvalList.Count()) HypvalList.Delete(i);
        }
        RestoreGridOrder(moved);
    }
    program_.Frame.DialogsUntouched = false;
}

void DescriptivesDialog::SpeedButton7Click() {
    if (SpeedButton7Direction == ArrowTowardsSelected) {
        const std::vector<std::string> selected = ListBox1.SelectedItems();
        if (selected.empty() || ListBox3.Count() > 0) return;
        ListBox3.Add(selected.front());
        ListBox1.Delete(ListBox1.IndexOf(selected.front()));
        ListBox3.ItemIndex = 0;
        ListBox3Click();
    } else {
        const std::string name = ListBox3.CurrentText();
        if (name.empty()) return;
        ListBox3.Clear();
        ListBox1.Add(name);
        RestoreGridOrder({name});
    }
    program_.Frame.DialogsUntouched = false;
}

void DescriptivesDialog::ConfPlusClick() { Edit1.Text = Edit1.Text == "90" ? "95" : "99"; }
void DescriptivesDialog::ConfMinusClick() { Edit1.Text = Edit1.Text == "99" ? "95" : "90"; }

void DescriptivesDialog::TrimPlusClick() { Edit2.Text = std::to_string(std::min(25, frame::EditToInt(Edit2.Text, 0, 0, 25) + 1)); }
void DescriptivesDialog::TrimMinusClick() { Edit2.Text = std::to_string(std::max(0, frame::EditToInt(Edit2.Text, 0, 0, 25) - 1)); }

void DescriptivesDialog::ChangeMultiplier(double step) {
    const double current = frame::EditToFloat(Edit3.Text, 1.0, 1.0, 6.0);
    const double next = std::clamp(std::round((current + step) * 10000.0) / 10000.0, 1.0, 6.0);
    Edit3.Text = table::FourDecimalText(next, program_.Frame.DecimalSep);
}

void DescriptivesDialog::StaticText3Click() {
    const bool on = StaticText3.Caption != " Yes ";
    StaticText3.Caption = on ? " Yes " : " No ";
    StaticText3.ControlColor = on ? SaveSwitchOnColor : SaveSwitchOffColor;
    Panel8.Visible = on;
}

void DescriptivesDialog::SetScaleType(int scale, bool all) {
    for (int i = 0; i < DiszkFolyt.Count(); ++i) {
        if (all || DiszkFolyt.Selected(i)) DiszkFolyt.Items[static_cast<std::size_t>(i)] = ScaleText(scale);
    }
}

void DescriptivesDialog::WhatIsThis1Click() {
    const std::string hint = frame::LongHintOf(DiszkFolyt.Hint);
    if (!hint.empty()) program_.Host().ShowMessage(hint);
}

void DescriptivesDialog::HypvalListDblClick() {
    HypotheticalValuesDialog window(*this, program_.Frame.DecimalSep);
    std::vector<int> selected;
    for (int i = 0; i < HypvalList.Count(); ++i) {
        if (HypvalList.Selected(i)) selected.push_back(i);
    }
    if (selected.size() < 2) {
        window.Caption = program_.Text("Hypothetical value of variable ", "A hipotetikus érték, változó: ") +
                         (selected.empty() ? "" : ListBox2.Items[static_cast<std::size_t>(selected.front())]);
    } else {
        window.Caption = program_.Text("Common hypothetical value", "Közös hipotetikus érték");
    }
    window.FormActivate();
    program_.Host().ShowModal(window);
}

void DescriptivesDialog::Button1Click() {
    frame::FrameState& frame = program_.Frame;
    frame.LastOutputPath = frame.OutputDir / "vemi_akt.txt";
    frame.TotalOutputPath = frame.OutputDir / "vemi_tot.txt";
    if (ListBox2.Count() == 0) {
        program_.Message("At least one variable has to be selected.", "Legalább egy változót ki kell választania!");
        return;
    }
    ui::StringGrid& vars = program_.MainWindow().StringGrid2;
    for (int row = 1; row < vars.RowCount(); ++row) {
        for (int column : {table::VarRole, table::VarOption, table::VarHypothetical}) {
            if (!vars.CellView(column, row).empty()) vars.SetCell(column, row, "");
        }
    }
    const int code = frame.AnalysisCode;
    for (int k = 0; k < ListBox2.Count(); ++k) {
        const std::string& name = ListBox2.Items[static_cast<std::size_t>(k)];
        for (int row = 1; row < vars.RowCount(); ++row) {
            if (vars.CellView(table::VarShortName, row) != name) continue;
            vars.SetCell(table::VarRole, row, "X");
            if (code == 13 && k < DiszkFolyt.Count()) vars.SetCell(table::VarOption, row, DiszkFolyt.Items[static_cast<std::size_t>(k)]);
            if (code == 14 && k < HypvalList.Count()) vars.SetCell(table::VarHypothetical, row, HypvalList.Items[static_cast<std::size_t>(k)]);
        }
    }
    if (ListBox3.Count() > 0) {
        for (int row = 1; row < vars.RowCount(); ++row) {
            if (vars.CellView(table::VarShortName, row) == ListBox3.Items.front()) vars.SetCell(table::VarRole, row, "N");
        }
    }
    table::TableState& table = program_.Table;
    const ui::StringGrid& data = program_.MainWindow().StringGrid1;
    table.Mx = data.RowCount() - 1;
    table.NI = data.ColCount() - 1;
    table.Nv = ListBox2.Count();
    const auto size = static_cast<std::size_t>(std::max(table.NI, 0)) + 1;
    table.VariableRoleTable.assign(size, ' ');
    table.ScaleCode.assign(size, 0);
    table.vnam.assign(size, "");
    table.vnamlong.assign(size, "");
    for (int p = 1; p <= table.NI && p < vars.RowCount(); ++p) {
        const auto slot = static_cast<std::size_t>(p);
        const std::string role = vars.Cell(table::VarRole, p);
        table.VariableRoleTable[slot] = role.empty() ? ' ' : role.front();
        table.ScaleCode[slot] = static_cast<std::uint8_t>(ScaleOf(vars.Cell(table::VarOption, p)));
        table.vnam[slot] = vars.Cell(table::VarShortName, p).substr(0, table::ShortNameLength);
        table.vnamlong[slot] = vars.Cell(table::VarLongName, p);
    }
    DescriptivesMain(program_);
    CheckBox2.Checked = false;
    CheckBox3.Checked = false;
}

std::filesystem::path DescriptivesDialog::DescriptionsFile() const {
    const std::filesystem::path folder = program_.Frame.LangDir / "help";
    return io::FindFileIgnoringCase(folder, "alaps.inf").value_or(folder / "alaps.inf");
}

void DescriptivesDialog::Memo1Change() {
    if (Memo1.Lines.size() < 2) return;
    program_.Message("You cannot use the ENTER key in this window!",
                     "Ebben az ablakban nem használhatsz \"ENTER\" billentyűt!");
    std::string line;
    for (const std::string& part : Memo1.Lines) line += part;
    Memo1.SetLines({line});
    Memo1.Select(line.size(), 0);
}

void DescriptivesDialog::Button7Click() {
    const int index = InfLista.ItemIndex;
    if (index < 0) return;
    std::string line;
    for (char c : Memo1.Text()) {
        if (c != '\r' && c != '\n') line += c;
    }
    std::vector<std::string> lines = InfLista.Items;
    if (static_cast<std::size_t>(index) >= lines.size()) lines.resize(static_cast<std::size_t>(index) + 1);
    lines[static_cast<std::size_t>(index)] = line;
    const io::WriteResult written = frame::WriteUserCopy(program_.Frame, DescriptionsFile(), lines);
    if (!written) {
        program_.Message("The description could not be saved:\n" + written.Error,
                         "A leírás mentése nem sikerült:\n" + written.Error, ui::MessageKind::Error);
        return;
    }
    InfLista.Items = std::move(lines);
    InfLista.ItemIndex = index;
}

void DescriptivesDialog::BitBtn3Click() { frame::ShowHelpTopic(program_, "alapstat.hlp"); }

HypotheticalValuesDialog::HypotheticalValuesDialog(DescriptivesDialog& dialog, char decimalSep)
    : ui::Form("THypValForm"), dialog_(dialog), decimalSep_(decimalSep) {
    OnActivate = [this] { FormActivate(); };
    ComboBox1.OnChange = [this] { ComboBox1Change(); };
    BitBtn1.Caption = "OK";
    BitBtn1.ModalResultValue = ui::ModalResult::Ok;
    BitBtn1.OnClick = [this] { BitBtn1Click(); };
    BitBtn2.Caption = "Cancel";
    BitBtn2.ModalResultValue = ui::ModalResult::Cancel;
}

void HypotheticalValuesDialog::FormActivate() {
    ComboBox1.Items.clear();
    ComboBox1.ItemIndex = -1;
    Edit1.Text.clear();
    const std::vector<std::string> names = dialog_.ListBox2.SelectedItems();
    for (const std::string& entry : dialog_.HypvalMem.Items) {
        if (std::find(names.begin(), names.end(), table::GetKeyPart(entry)) != names.end()) ComboBox1.Items.push_back(entry);
    }
    if (names.size() == 1 && !ComboBox1.Items.empty()) Edit1.Text = table::GetValuePart(ComboBox1.Items.front());
}

void HypotheticalValuesDialog::ComboBox1Change() { Edit1.Text = table::GetValuePart(ComboBox1.CurrentText()); }

void HypotheticalValuesDialog::BitBtn1Click() {
    if (Edit1.Text.empty()) return;
    const std::string value = table::NormalizeDecimalSeparator(Edit1.Text, decimalSep_);
    for (int i = 0; i < dialog_.HypvalList.Count(); ++i) {
        if (!dialog_.HypvalList.Selected(i) || i >= dialog_.ListBox2.Count()) continue;
        dialog_.HypvalList.Items[static_cast<std::size_t>(i)] = value;
        const std::string& name = dialog_.ListBox2.Items[static_cast<std::size_t>(i)];
        bool found = false;
        for (std::string& entry : dialog_.HypvalMem.Items) {
            if (table::GetKeyPart(entry) == name) {
                entry = name + "=" + value + ";";
                found = true;
            }
        }
        if (!found) dialog_.HypvalMem.Add(name + "=" + value + ";");
    }
}

}  // namespace tesmora::stats
