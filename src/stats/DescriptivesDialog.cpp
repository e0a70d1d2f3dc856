/*
 * A dialog for choosing one of the five descriptive analyses, moving variables between the offered
 * list and the analysed and conditional lists, and starting the run. analysedVariables, scaleTypes
 * and hypotheticalValues are parallel lists, kept aligned by index when entries are added or
 * removed. The hidden list hypotheticalMemory keeps "name=value;" entries, so a variable that is
 * removed and added again gets back its earlier value; HypotheticalValuesDialog edits both the
 * selected values and that memory. RunAnalysis writes roles, scale types and hypothetical values
 * into the variable grid and fills the table arrays from it, then calls DescriptivesMain. Each
 * analysis description is one line of a user copy of a help file, which the dialog reads on
 * activation and writes back on save.
 */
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
#include "table/ResetDialogs.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/VariableInfo.hpp"
#include "table/VariableNames.hpp"
#include "table/VariablePicker.hpp"

namespace tesmora::stats {

namespace {

// Indexed by scale code: 0 continuous, 1 discrete, 2 group-defined. Both languages are kept so
// that text in either one maps back to its code.
constexpr const char* kScaleEnglish[] = {"continuous", "discrete", "group.def."};
constexpr const char* kScaleHungarian[] = {"folytonos", "diszkrét", "csop.def."};

// Text that matches neither language, the empty string included, counts as continuous.
int ScaleOf(const std::string& text) {
    for (int s = 0; s < 3; ++s) {
        if (text == kScaleEnglish[s] || text == kScaleHungarian[s]) return s;
    }
    return 0;
}

// Returns the value part of the first entry keyed by name, or an empty string when there is none.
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
    englishAnalyses.Items = {"Basic descriptive statistics", "Detailed statistics", "Frequency, histogram",
                             "Tests on the mean/median", "Test of normality"};
    hungarianAnalyses.Items = {"Alapvető leíró statisztikák", "Részletes statisztikák", "Gyakoriság, hisztogram",
                               "Próbák az átlagra/mediánra", "Normalitásvizsgálat"};
    // These lists and the panel are hidden; the lists serve as data stores for names, description
    // lines, grid order and remembered values.
    for (ui::Control* hidden :
         std::initializer_list<ui::Control*>{&englishAnalyses, &hungarianAnalyses, &descriptionLines, &gridOrderKeys,
                                             &sortedGridOrderKeys, &hypotheticalMemory, &standardizedKindPanel}) {
        hidden->Visible = false;
    }
    // Keeps the rebuilt grid-order entries ordered by their text, which RestoreGridOrder relies
    // on.
    sortedGridOrderKeys.Sorted = true;
    for (ui::ListBox* list : {&offeredVariables, &analysedVariables, &scaleTypes, &hypotheticalValues})
        list->MultiSelect = true;
    analysis.Items = englishAnalyses.Items;
    analysis.SetItemIndex(0);
    analysis.OnChange = [this] { AnalysisChanged(); };
    description.ReadOnly = false;
    description.OnChange = [this] { DescriptionChanged(); };
    saveDescriptionButton.Caption = "Save";
    saveDescriptionButton.OnClick = [this] { SaveDescription(); };
    confidenceLevel.Text = "95";
    confidenceLevel.ReadOnly = true;
    trimPercent.Text = "0";
    classMultiplier.Text = "1";
    confidencePlus.Caption = trimPlus.Caption = multiplierPlus.Caption = "+";
    confidenceMinus.Caption = trimMinus.Caption = multiplierMinus.Caption = "-";
    confidencePlus.OnClick = [this] { RaiseConfidence(); };
    confidenceMinus.OnClick = [this] { LowerConfidence(); };
    trimPlus.OnClick = [this] { RaiseTrim(); };
    trimMinus.OnClick = [this] { LowerTrim(); };
    // Left clicks step the multiplier by 0.1 and right clicks by 1.
    multiplierPlus.OnClick = [this] { ChangeMultiplier(0.1); };
    multiplierMinus.OnClick = [this] { ChangeMultiplier(-0.1); };
    multiplierPlus.OnRightClick = [this] { ChangeMultiplier(1); };
    multiplierMinus.OnRightClick = [this] { ChangeMultiplier(-1); };
    confidencePanel.Caption = "Confidence (%)";
    trimPanel.Caption = "Trimming (%)";
    multiplierBox.Caption = "Class-number multiplier";
    equalFrequencyTest.Caption = "Test of equal theoretical frequencies";
    binarizedVariables.Caption = "Binarized variables";
    percentileVariables.Caption = "Percentile variables";
    saveStandardizedSwitch.Caption = " No ";
    saveStandardizedSwitch.ControlColor = SaveSwitchOffColor;
    saveStandardizedSwitch.OnClick = [this] { ToggleSaveStandardized(); };
    ordinaryScores.Caption = "Ordinary...";
    tScaleScores.Caption = "T-scale...";
    ordinaryScores.Checked = true;
    offeredVariables.OnClick = [this] { OfferedVariablesClicked(); };
    // Right-clicking an offered variable opens its group definition rather than moving it.
    offeredVariables.OnItemRightClick = [this](int item) { OpenGroupDefinition(item); };
    for (ui::ListBox* list : {&offeredVariables, &analysedVariables, &conditionVariable}) {
        // Each list's hover text looks up the variable named by the hovered item of that same
        // list.
        list->ItemHint = [this, list](int item) {
            return table::VariableHoverText(program_, list->Items[static_cast<std::size_t>(item)]);
        };
    }
    analysedVariables.OnClick = [this] { AnalysedVariablesClicked(); };
    conditionVariable.OnClick = [this] { ConditionVariableClicked(); };
    hypotheticalValues.OnDblClick = [this] { EditHypotheticalValues(); };
    scaleTypes.ContextMenu = &scaleTypeMenu;
    const std::pair<ui::MenuItem*, int> scaleItems[] = {
        {&continuousItem, 0}, {&discreteItem, 1}, {&groupDefinedItem, 2}};
    // The scale code is captured by value, so each menu item keeps its own code. Each plain item
    // changes only the selected rows, and each "all" item changes every row.
    for (auto [item, scale] : scaleItems) item->OnClick = [this, scale] { SetScaleType(scale, false); };
    const std::pair<ui::MenuItem*, int> allItems[] = {
        {&allContinuousItem, 0}, {&allDiscreteItem, 1}, {&allGroupDefinedItem, 2}};
    for (auto [item, scale] : allItems) item->OnClick = [this, scale] { SetScaleType(scale, true); };
    whatIsThisItem.OnClick = [this] { ExplainScaleTypes(); };
    hypotheticalValues.ContextMenu = &hypotheticalValueMenu;
    hypotheticalValueItem.OnClick = [this] { EditHypotheticalValues(); };
    SetLanguageTexts();
    analysedArrow.OnClick = [this] { MoveAnalysedVariables(); };
    conditionArrow.OnClick = [this] { MoveConditionVariable(); };
    // Both arrows start out pointing towards the selected-variable lists.
    PointArrow(analysedArrow, analysedArrowDirection, ArrowTowardsSelected);
    PointArrow(conditionArrow, conditionArrowDirection, ArrowTowardsSelected);
    runButton.Caption = "Run";
    runButton.Default = true;
    runButton.OnClick = [this] { RunAnalysis(); };
    resetButton.Caption = "r&eset";
    resetButton.OnClick = [this] { ResetLists(); };
    helpButton.Caption = "Help";
    hintEditSwitch.Caption = "Hint edit";
    helpButton.OnClick = [this] { ShowHelp(); };
    // Sets panel visibility and the program's analysis code for the first analysis before the
    // window is first shown.
    AnalysisChanged();

    analysisCaption.Caption = "Analysis:";
    descriptionCaption.Caption = "Description:";
    offeredCaption.Caption = "Variables";
    analysedCaption.Caption = "Analysed variables";
    conditionCaption.Caption = "Conditional grouping variable";
    scaleTypesCaption.Caption = "Scale type";
    hypotheticalValuesCaption.Caption = "Hypothetical value";
    saveStandardizedCaption.Caption = "Save standardized values:";
    Layout = ui::Column{
        ui::Labelled{analysisCaption, analysis},
        ui::Labelled{descriptionCaption, ui::Row{ui::Lines{2, description}, saveDescriptionButton}},
        ui::Picker{ui::Labelled{offeredCaption, offeredVariables},
                   {{analysedArrow,
                     ui::Row{ui::Labelled{analysedCaption, analysedVariables},
                             ui::Group{scaleTypePanel, ui::Labelled{scaleTypesCaption, scaleTypes}},
                             ui::Group{hypotheticalValuePanel,
                                       ui::Labelled{hypotheticalValuesCaption, hypotheticalValues}}}},
                    {conditionArrow, ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}}},
        ui::Row{ui::Group{confidencePanel, ui::Row{ui::Chars{3, confidenceLevel}, confidenceMinus, confidencePlus}},
                ui::Group{trimPanel, ui::Row{ui::Chars{3, trimPercent}, trimMinus, trimPlus}},
                ui::Group{multiplierBox, ui::Row{ui::Chars{6, classMultiplier}, multiplierMinus, multiplierPlus}}},
        equalFrequencyTest,
        binarizedVariables,
        percentileVariables,
        ui::Group{saveStandardizedPanel,
                  ui::Row{saveStandardizedCaption, saveStandardizedSwitch,
                          ui::Group{standardizedKindPanel, ui::Row{ordinaryScores, tScaleScores}}}},
        ui::Buttons{hintEditSwitch, runButton, resetButton, helpButton},
        statusBar};
}

void DescriptivesDialog::FormActivate() {
    // A failed name check leaves the lists and texts untouched.
    if (!table::CheckVariableNames(program_)) return;
    // Rewrites each scale text in the current language. ScaleOf accepts either language, so a
    // language switch carries the chosen scales over.
    for (std::string& text : scaleTypes.Items) text = ScaleText(ScaleOf(text));
    SetLanguageTexts();
    // When the user copy cannot be read, the description lines loaded earlier stay.
    if (std::optional<std::vector<std::string>> lines = frame::ReadUserCopy(program_.Frame, DescriptionsFile())) {
        descriptionLines.Items = std::move(*lines);
    }
    // Selects the analysis that matches the program's current code. A code outside the five keeps
    // the current selection.
    const int index = program_.Frame.AnalysisCode - FirstDescriptiveCode;
    if (index >= 0 && index < analysis.Count()) analysis.SetItemIndex(index);
    AnalysisChanged();
}

void DescriptivesDialog::AnalysisChanged() {
    const int index = analysis.ItemIndex;
    // The description box shows the one stored line for the chosen analysis;
    // descriptionLines.ItemIndex records which line SaveDescription replaces.
    description.Lines.clear();
    if (index >= 0 && index < descriptionLines.Count())
        description.Lines.push_back(descriptionLines.Items[static_cast<std::size_t>(index)]);
    descriptionLines.ItemIndex = index;
    for (ui::Control* control : std::initializer_list<ui::Control*>{&equalFrequencyTest, &binarizedVariables,
                                                                    &percentileVariables, &saveStandardizedPanel}) {
        control->Visible = false;
    }
    // With no selection the four controls stay hidden, while the other panels and the program's
    // analysis code keep their previous state.
    if (index < 0) return;
    const int code = FirstDescriptiveCode + index;
    program_.Frame.AnalysisCode = code;
    // Codes 12 to 15 each reveal their own options; code 11 shows none of them.
    confidencePanel.Visible = code == 12;
    trimPanel.Visible = code == 12 || code == 14;
    scaleTypePanel.Visible = multiplierBox.Visible = equalFrequencyTest.Visible = binarizedVariables.Visible =
        percentileVariables.Visible = code == 13;
    hypotheticalValuePanel.Visible = code == 14;
    saveStandardizedPanel.Visible = code == 15;
}

std::string DescriptivesDialog::ScaleText(int scale) const {
    // scale must be 0, 1 or 2.
    return program_.Frame.UiEnglish ? kScaleEnglish[scale] : kScaleHungarian[scale];
}

void DescriptivesDialog::SetLanguageTexts() {
    continuousItem.Caption = ScaleText(0);
    discreteItem.Caption = ScaleText(1);
    groupDefinedItem.Caption = ScaleText(2);
    allContinuousItem.Caption = program_.Text("all continuous", "mind folytonos");
    allDiscreteItem.Caption = program_.Text("all discrete", "mind diszkrét");
    allGroupDefinedItem.Caption = program_.Text("all group.def.", "mind csop.def.");
    whatIsThisItem.Caption = program_.Text("What is this?", "Mi ez?");
    hypotheticalValueItem.Caption = program_.Text("Hypothetical value", "Hipotetikus érték");
    scaleTypes.Hint = program_.Text(
        "Scale types|How the frequency tables treat each analysed variable: continuous values are put into "
        "classes, discrete values are counted one by one, group-defined variables by their defined groups. "
        "Right click to change the selected ones or all of them.",
        "Skálatípusok|Hogyan kezelik a gyakorisági táblák az elemzett változókat: a folytonos értékek "
        "osztályokba kerülnek, a diszkrét értékeket egyenként számolják, a csoportdefiniált változókat a "
        "megadott csoportjaik szerint. Jobb kattintással a kijelöltek vagy mind módosíthatók.");
}

void DescriptivesDialog::ResetLists() {
    // The remembered hypothetical values are not cleared, so they survive a reset.
    for (ui::ListBox* list :
         {&offeredVariables, &gridOrderKeys, &scaleTypes, &hypotheticalValues, &analysedVariables, &conditionVariable})
        list->Clear();
    table::FillVariablePicker(program_.MainWindow().variableGrid, table::PickerTypes::NotString, offeredVariables,
                              gridOrderKeys);
    OfferedVariablesClicked();
}

void DescriptivesDialog::OpenGroupDefinition(int item) {
    // Makes the right-clicked item the only selection before looking the variable up; a name with
    // no grid row stops here.
    if (item < 0 || item >= offeredVariables.Count()) return;
    for (int i = 0; i < offeredVariables.Count(); ++i) offeredVariables.SetSelected(i, i == item);
    offeredVariables.ItemIndex = item;
    OfferedVariablesClicked();
    const std::string name = offeredVariables.Items[static_cast<std::size_t>(item)];
    const int row = table::FindVariableRow(program_, name);
    if (row < 1) return;
    table::GroupKindDialog& kinds = program_.GroupKindDialog();
    kinds.variableName.Caption = name;
    program_.MainWindow().variableGrid.SelectCell(table::VarLabels, row);
    table::ShowVariableInfo(program_, row);
    const ui::CellText word = program_.MainWindow().variableGrid.CellView(table::VarGroupKind, row);
    // Preselects the group kind from the variable's group-kind cell before showing the group-kind
    // dialog modally.
    switch (table::GroupTypeOf(word)) {
        case table::GroupKind::Codes:
            kinds.withCodes.SetChecked(true);
            break;
        case table::GroupKind::Intervals:
            kinds.withIntervals.SetChecked(true);
            break;
        case table::GroupKind::None:
            // Only the word "none" itself; any other text opens nothing.
            if (word != table::GroupKindWord(table::GroupKind::None, true) &&
                word != table::GroupKindWord(table::GroupKind::None, false)) {
                return;
            }
            kinds.withoutGroups.SetChecked(true);
            break;
    }
    program_.Host().ShowModal(kinds);
}

void DescriptivesDialog::OfferedVariablesClicked() {
    PointArrow(analysedArrow, analysedArrowDirection, ArrowTowardsSelected);
    analysedArrow.Enabled = true;
    PointArrow(conditionArrow, conditionArrowDirection, ArrowTowardsSelected);
    // Only one conditional variable is allowed, so that arrow is disabled while one is set.
    conditionArrow.Enabled = conditionVariable.Count() == 0;
}

void DescriptivesDialog::AnalysedVariablesClicked() {
    PointArrow(analysedArrow, analysedArrowDirection, ArrowBack);
    analysedArrow.Enabled = true;
    scaleTypes.ItemIndex = analysedVariables.ItemIndex;
}

void DescriptivesDialog::ConditionVariableClicked() {
    PointArrow(conditionArrow, conditionArrowDirection, ArrowBack);
    conditionArrow.Enabled = true;
}

void DescriptivesDialog::PointArrow(ui::SpeedButton& arrow, int& direction, int towards) {
    direction = towards;
    arrow.Caption = towards == ArrowTowardsSelected ? "→" : "←";
}

void DescriptivesDialog::RestoreGridOrder(const std::vector<std::string>& select) {
    // Rebuilds the offered list in grid order. It keeps only the grid-order entries whose value
    // part is currently offered and lets the sorted list order them. It then reselects the names
    // passed in that are now offered.
    sortedGridOrderKeys.Clear();
    for (const std::string& entry : gridOrderKeys.Items) {
        if (offeredVariables.IndexOf(table::GetValuePart(entry)) >= 0) sortedGridOrderKeys.Add(entry);
    }
    offeredVariables.Clear();
    for (const std::string& entry : sortedGridOrderKeys.Items) offeredVariables.Add(table::GetValuePart(entry));
    for (const std::string& name : select) {
        const int index = offeredVariables.IndexOf(name);
        if (index >= 0) offeredVariables.SetSelected(index, true);
    }
    OfferedVariablesClicked();
}

void DescriptivesDialog::MoveAnalysedVariables() {
    // The arrow's direction decides the move: towards the analysed list or back to the offered
    // list.
    if (analysedArrowDirection == ArrowTowardsSelected) {
        for (int i = 0; i < analysedVariables.Count(); ++i) analysedVariables.SetSelected(i, false);
        const std::vector<std::string> moved = offeredVariables.SelectedItems();
        for (const std::string& name : moved) {
            analysedVariables.Add(name);
            // A variable seen before gets its remembered hypothetical value. A new one gets "1",
            // which is remembered at once. Every added variable starts as continuous.
            std::string value = HypvalMemValue(hypotheticalMemory, name);
            if (value.empty()) {
                value = "1";
                hypotheticalMemory.Add(name + "=1;");
            }
            hypotheticalValues.Add(value);
            scaleTypes.Add(ScaleText(0));
        }
        // Deletes from the end so the indices still to be checked keep their place.
        for (int i = offeredVariables.Count() - 1; i >= 0; --i) {
            if (offeredVariables.Selected(i)) offeredVariables.Delete(i);
        }
        // Selects exactly the newly appended names and makes the last one current. With nothing
        // moved, no row is selected.
        for (int i = analysedVariables.Count() - static_cast<int>(moved.size()); i < analysedVariables.Count(); ++i) {
            analysedVariables.SetSelected(i, true);
        }
        analysedVariables.ItemIndex = analysedVariables.Count() - 1;
        AnalysedVariablesClicked();
    } else {
        const std::vector<std::string> moved = analysedVariables.SelectedItems();
        for (const std::string& name : moved) offeredVariables.Add(name);
        // Removes row i from all three parallel lists together, from the end, so their indices
        // stay aligned.
        for (int i = analysedVariables.Count() - 1; i >= 0; --i) {
            if (!analysedVariables.Selected(i)) continue;
            analysedVariables.Delete(i);
            if (i < scaleTypes.Count()) scaleTypes.Delete(i);
            if (i < hypotheticalValues.Count()) hypotheticalValues.Delete(i);
        }
        RestoreGridOrder(moved);
    }
    program_.Frame.DialogsUntouched = false;
}

void DescriptivesDialog::MoveConditionVariable() {
    if (conditionArrowDirection == ArrowTowardsSelected) {
        const std::vector<std::string> selected = offeredVariables.SelectedItems();
        // Only the first selected name moves, and nothing moves while a conditional variable is
        // already set.
        if (selected.empty() || conditionVariable.Count() > 0) return;
        conditionVariable.Add(selected.front());
        offeredVariables.Delete(offeredVariables.IndexOf(selected.front()));
        conditionVariable.ItemIndex = 0;
        ConditionVariableClicked();
    } else {
        const std::string name = conditionVariable.CurrentText();
        if (name.empty()) return;
        conditionVariable.Clear();
        offeredVariables.Add(name);
        RestoreGridOrder({name});
    }
    program_.Frame.DialogsUntouched = false;
}

// Steps through 90, 95 and 99. Raising anything other than "90" gives "99", and lowering anything
// other than "99" gives "90".
void DescriptivesDialog::RaiseConfidence() { confidenceLevel.Text = confidenceLevel.Text == "90" ? "95" : "99"; }
void DescriptivesDialog::LowerConfidence() { confidenceLevel.Text = confidenceLevel.Text == "99" ? "95" : "90"; }

void DescriptivesDialog::RaiseTrim() {
    // Moves by one within 0 to 25.
    trimPercent.Text = std::to_string(std::min(25, frame::EditToInt(trimPercent.Text, 0, 0, 25) + 1));
}
void DescriptivesDialog::LowerTrim() {
    trimPercent.Text = std::to_string(std::max(0, frame::EditToInt(trimPercent.Text, 0, 0, 25) - 1));
}

void DescriptivesDialog::ChangeMultiplier(double step) {
    const double current = frame::EditToFloat(classMultiplier.Text, 1.0, 1.0, 6.0);
    // Rounding to four decimals stops repeated 0.1 steps from piling up binary error before the
    // clamp to 1 to 6. For example, 5.95 + 0.1 gives 6.05, which is clamped to 6.
    const double next = std::clamp(std::round((current + step) * 10000.0) / 10000.0, 1.0, 6.0);
    classMultiplier.Text = table::FourDecimalText(next, program_.Frame.DecimalSep);
}

void DescriptivesDialog::ToggleSaveStandardized() {
    // The caption itself holds the switch state; the standardized-kind panel is shown only while
    // it reads " Yes ".
    const bool on = saveStandardizedSwitch.Caption != " Yes ";
    saveStandardizedSwitch.Caption = on ? " Yes " : " No ";
    saveStandardizedSwitch.ControlColor = on ? SaveSwitchOnColor : SaveSwitchOffColor;
    standardizedKindPanel.Visible = on;
}

void DescriptivesDialog::SetScaleType(int scale, bool all) {
    for (int i = 0; i < scaleTypes.Count(); ++i) {
        if (all || scaleTypes.Selected(i)) scaleTypes.Items[static_cast<std::size_t>(i)] = ScaleText(scale);
    }
}

void DescriptivesDialog::ExplainScaleTypes() {
    const std::string hint = frame::LongHintOf(scaleTypes.Hint);
    // Shows the long part of the scale-type hint, if it has one.
    if (!hint.empty()) program_.Host().ShowMessage(hint);
}

void DescriptivesDialog::EditHypotheticalValues() {
    HypotheticalValuesDialog window(*this, program_.Frame.DecimalSep, program_.Frame.UiEnglish);
    std::vector<int> selected;
    for (int i = 0; i < hypotheticalValues.Count(); ++i) {
        if (hypotheticalValues.Selected(i)) selected.push_back(i);
    }
    // With one selected row the caption names its variable, and with none it names no variable.
    // Two or more rows get a common-value caption.
    if (selected.size() < 2) {
        window.Caption = program_.Text("Hypothetical value of variable ", "A hipotetikus érték, változó: ") +
                         (selected.empty() ? "" : analysedVariables.Items[static_cast<std::size_t>(selected.front())]);
    } else {
        window.Caption = program_.Text("Common hypothetical value", "Közös hipotetikus érték");
    }
    window.FormActivate();
    program_.Host().ShowModal(window);
}

void DescriptivesDialog::RunAnalysis() {
    frame::FrameState& frame = program_.Frame;
    // Both output paths are set before any check, so they are set even when the run stops for lack
    // of variables.
    frame.LastOutputPath = frame.OutputDir / "vemi_akt.txt";
    frame.TotalOutputPath = frame.OutputDir / "vemi_tot.txt";
    if (analysedVariables.Count() == 0) {
        program_.Message("At least one variable has to be selected.", "Legalább egy változót ki kell választania!");
        return;
    }
    ui::StringGrid& vars = program_.MainWindow().variableGrid;
    // Role, option and hypothetical cells are cleared in every grid row first, so no marks remain
    // from an earlier run.
    for (int row = 1; row < vars.RowCount(); ++row) {
        for (int column : {table::VarRole, table::VarOption, table::VarHypothetical}) {
            if (!vars.CellView(column, row).empty()) vars.SetCell(column, row, "");
        }
    }
    const int code = frame.AnalysisCode;
    // Variables are matched by short name, and every grid row with that name gets role X. The
    // scale text is written only for code 13 and the hypothetical value only for code 14.
    for (int k = 0; k < analysedVariables.Count(); ++k) {
        const std::string& name = analysedVariables.Items[static_cast<std::size_t>(k)];
        for (int row = 1; row < vars.RowCount(); ++row) {
            if (vars.CellView(table::VarShortName, row) != name) continue;
            vars.SetCell(table::VarRole, row, "X");
            if (code == 13 && k < scaleTypes.Count())
                vars.SetCell(table::VarOption, row, scaleTypes.Items[static_cast<std::size_t>(k)]);
            if (code == 14 && k < hypotheticalValues.Count())
                vars.SetCell(table::VarHypothetical, row, hypotheticalValues.Items[static_cast<std::size_t>(k)]);
        }
    }
    if (conditionVariable.Count() > 0) {
        // The conditional variable gets role N; Descriptives reads the last N as the grouping
        // variable.
        for (int row = 1; row < vars.RowCount(); ++row) {
            if (vars.CellView(table::VarShortName, row) == conditionVariable.Items.front())
                vars.SetCell(table::VarRole, row, "N");
        }
    }
    table::TableState& table = program_.Table;
    const ui::StringGrid& data = program_.MainWindow().dataGrid;
    // The data grid's first row and column are not counted. Each table array gets NI + 1 slots
    // with slot 0 unused, so it is indexed by 1-based position.
    table.Mx = data.RowCount() - 1;
    table.NI = data.ColCount() - 1;
    table.Nv = analysedVariables.Count();
    const auto size = static_cast<std::size_t>(std::max(table.NI, 0)) + 1;
    table.VariableRoleTable.assign(size, ' ');
    table.ScaleCode.assign(size, 0);
    table.vnam.assign(size, "");
    table.vnamlong.assign(size, "");
    for (int p = 1; p <= table.NI && p < vars.RowCount(); ++p) {
        const auto slot = static_cast<std::size_t>(p);
        const std::string role = vars.Cell(table::VarRole, p);
        table.VariableRoleTable[slot] = role.empty() ? ' ' : role.front();
        // The option cell's text becomes the scale code through ScaleOf, so empty or unknown text
        // gives continuous.
        table.ScaleCode[slot] = static_cast<std::uint8_t>(ScaleOf(vars.Cell(table::VarOption, p)));
        table.vnam[slot] = table::Utf8Prefix(vars.CellView(table::VarShortName, p), table::ShortNameLength);
        table.vnamlong[slot] = vars.Cell(table::VarLongName, p);
    }
    DescriptivesMain(program_);
    // Both result-variable requests are cleared after the run and have to be checked again for the
    // next run.
    binarizedVariables.Checked = false;
    percentileVariables.Checked = false;
}

std::filesystem::path DescriptivesDialog::DescriptionsFile() const {
    const std::filesystem::path folder = program_.Frame.LangDir / "help";
    // Looks for the file in the help folder with any letter case, and uses the plain name there
    // when none is found.
    return io::FindFileIgnoringCase(folder, "alaps.inf").value_or(folder / "alaps.inf");
}

void DescriptivesDialog::DescriptionChanged() {
    // A second line means Enter was pressed. The lines are joined back into one and the cursor is
    // placed at its end.
    if (description.Lines.size() < 2) return;
    program_.Message("You cannot use the ENTER key in this window!",
                     "Ebben az ablakban nem használhatsz \"ENTER\" billentyűt!");
    std::string line;
    for (const std::string& part : description.Lines) line += part;
    description.SetLines({line});
    description.Select(line.size(), 0);
}

void DescriptivesDialog::SaveDescription() {
    const int index = descriptionLines.ItemIndex;
    if (index < 0) return;
    std::string line;
    // Carriage returns and line feeds are dropped, so each description stays one line of the file.
    for (char c : description.Text()) {
        if (c != '\r' && c != '\n') line += c;
    }
    std::vector<std::string> lines = descriptionLines.Items;
    // Pads the list with empty lines when the index is past its end.
    if (static_cast<std::size_t>(index) >= lines.size()) lines.resize(static_cast<std::size_t>(index) + 1);
    lines[static_cast<std::size_t>(index)] = line;
    // The file is written from a copy, and the in-memory lines change only when the write
    // succeeds.
    const io::WriteResult written = frame::WriteUserCopy(program_.Frame, DescriptionsFile(), lines);
    if (!written) {
        program_.Message("The description could not be saved:\n" + written.Error,
                         "A leírás mentése nem sikerült:\n" + written.Error, ui::MessageKind::Error);
        return;
    }
    descriptionLines.Items = std::move(lines);
    descriptionLines.ItemIndex = index;
}

void DescriptivesDialog::ShowHelp() { frame::ShowHelpTopic(program_, "alapstat.hlp"); }

HypotheticalValuesDialog::HypotheticalValuesDialog(DescriptivesDialog& dialog, char decimalSep, bool english)
    : ui::Form("THypValForm"), dialog_(dialog), decimalSep_(decimalSep) {
    OnActivate = [this] { FormActivate(); };
    rememberedValues.OnChange = [this] { RememberedValueChosen(); };
    okButton.Caption = "OK";
    okButton.ModalResultValue = ui::ModalResult::Ok;
    okButton.OnClick = [this] { ApplyValue(); };
    cancelButton.Caption = english ? "Cancel" : "Mégse";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    rememberedValuesCaption.Caption = english ? "Remembered values:" : "Megjegyzett értékek:";
    hypotheticalValueCaption.Caption = english ? "Hypothetical value:" : "Hipotetikus érték:";
    Layout = ui::Column{ui::Labelled{rememberedValuesCaption, rememberedValues},
                        ui::Labelled{hypotheticalValueCaption, hypotheticalValue},
                        ui::Buttons{okButton, cancelButton}};
}

void HypotheticalValuesDialog::FormActivate() {
    // Each activation starts from empty and lists the remembered entries of the variables selected
    // in the analysed list.
    rememberedValues.Items.clear();
    rememberedValues.ItemIndex = -1;
    hypotheticalValue.Text.clear();
    const std::vector<std::string> names = dialog_.analysedVariables.SelectedItems();
    for (const std::string& entry : dialog_.hypotheticalMemory.Items) {
        if (std::find(names.begin(), names.end(), table::GetKeyPart(entry)) != names.end())
            rememberedValues.Items.push_back(entry);
    }
    // Prefills the value only when a single variable is selected and it has a remembered entry.
    if (names.size() == 1 && !rememberedValues.Items.empty())
        hypotheticalValue.Text = table::GetValuePart(rememberedValues.Items.front());
}

void HypotheticalValuesDialog::RememberedValueChosen() {
    hypotheticalValue.Text = table::GetValuePart(rememberedValues.CurrentText());
}

void HypotheticalValuesDialog::ApplyValue() {
    // An empty value changes nothing.
    if (hypotheticalValue.Text.empty()) return;
    const std::string value = table::NormalizeDecimalSeparator(hypotheticalValue.Text, decimalSep_);
    for (int i = 0; i < dialog_.hypotheticalValues.Count(); ++i) {
        // Applies the value to each selected hypothetical row that has an analysed variable at the
        // same index. It updates every memory entry with that name, or adds one when none exists.
        if (!dialog_.hypotheticalValues.Selected(i) || i >= dialog_.analysedVariables.Count()) continue;
        dialog_.hypotheticalValues.Items[static_cast<std::size_t>(i)] = value;
        const std::string& name = dialog_.analysedVariables.Items[static_cast<std::size_t>(i)];
        bool found = false;
        for (std::string& entry : dialog_.hypotheticalMemory.Items) {
            if (table::GetKeyPart(entry) == name) {
                entry = name + "=" + value + ";";
                found = true;
            }
        }
        if (!found) dialog_.hypotheticalMemory.Add(name + "=" + value + ";");
    }
}

}  // namespace tesmora::stats
