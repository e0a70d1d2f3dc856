/*
 * Builds the descriptive-statistics dialog and the small window for hypothetical values. The
 * constructor wires every control to a handler and lets the selection helper keep the scale-type
 * and hypothetical-value lists parallel to the analysed variables. Choosing an analysis maps the
 * list index to FirstDescriptiveCode plus that index and shows only the panels that code uses. Run
 * marks each code's per-variable roles, fills the selection tables and starts the current
 * analysis. HypotheticalValuesDialog reaches the main dialog through program.Window and writes
 * both the visible values and remembered "name=value;" entries kept in a hidden list.
 */
#include "descriptives/DescriptivesDialog.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "descriptives/Descriptives.hpp"
#include "run/AnalysisDescriptions.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/DialogValues.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/HelpTopic.hpp"
#include "run/HintEditor.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/SwitchWords.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::descriptives {

DescriptivesDialog::DescriptivesDialog(run::Program& program)
    : ui::Form("TKijelolForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 607;
    Caption = "Descriptive statistics";
    OnActivate = [this] { FormActivate(); };
    englishAnalyses.Items = {"Basic descriptive statistics", "Detailed statistics", "Frequency, histogram",
                             "Tests on the mean/median", "Test of normality"};
    hungarianAnalyses.Items = {"Alapvető leíró statisztikák", "Részletes statisztikák", "Gyakoriság, hisztogram",
                               "Próbák az átlagra/mediánra", "Normalitásvizsgálat"};
    // These hidden controls only hold data: both languages' analysis names, the description lines,
    // the grid order keys and the remembered hypothetical values.
    for (ui::Control* hidden :
         std::initializer_list<ui::Control*>{&englishAnalyses, &hungarianAnalyses, &descriptionLines, &gridOrderKeys,
                                             &hypotheticalMemory, &standardizedKindPanel}) {
        hidden->Visible = false;
    }
    for (ui::ListBox* list : {&analysedVariables, &scaleTypes, &hypotheticalValues}) list->MultiSelect = true;
    // The parallel lists keep one entry per analysed variable; a newly added variable's
    // hypothetical value starts as "1".
    selection.Role(analysedVariables, analysedArrow, 'X')
        .Parallel(scaleTypes, ScaleWords)
        .Parallel(hypotheticalValues, hypotheticalMemory, "1");
    // The conditional grouping variable takes a single variable.
    selection.Role(conditionVariable, conditionArrow, 'N').Single();
    selection.ExplainTextVariables(textVariables);
    analysis.Items = englishAnalyses.Items;
    analysis.SetItemIndex(0);
    analysis.OnChange = [this] { AnalysisChanged(); };
    // The description is editable; SaveDescription writes it back to the descriptions file.
    description.ReadOnly = false;
    description.OnChange = [this] { DescriptionChanged(); };
    saveDescriptionButton.Caption = "Save";
    saveDescriptionButton.OnClick = [this] { SaveDescription(); };
    confidenceLevel.Text = "95";
    // The confidence level can be changed only through its plus and minus buttons.
    confidenceLevel.ReadOnly = true;
    trimPercent.Text = "0";
    classMultiplier.Text = "1";
    confidencePlus.Caption = trimPlus.Caption = multiplierPlus.Caption = "+";
    confidenceMinus.Caption = trimMinus.Caption = multiplierMinus.Caption = "-";
    confidencePlus.OnClick = [this] { RaiseConfidence(); };
    confidenceMinus.OnClick = [this] { LowerConfidence(); };
    trimPlus.OnClick = [this] { RaiseTrim(); };
    trimMinus.OnClick = [this] { LowerTrim(); };
    // A left click steps the multiplier by 0.1, a right click by 1.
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
    saveStandardizedSwitch.Caption = run::SwitchCaption(run::SwitchState::Off, program_.Frame.UiEnglish);
    saveStandardizedSwitch.ControlColor = SaveSwitchOffColor;
    saveStandardizedSwitch.OnClick = [this] { ToggleSaveStandardized(); };
    ordinaryScores.Caption = "Ordinary...";
    tScaleScores.Caption = "T-scale...";
    ordinaryScores.Checked = true;
    hypotheticalValues.OnDblClick = [this] { EditHypotheticalValues(); };
    scaleTypes.ContextMenu = &scaleTypeMenu;
    const std::pair<ui::MenuItem*, int> scaleItems[] = {
        {&continuousItem, 0}, {&discreteItem, 1}, {&groupDefinedItem, 2}};
    // These items set the word of the selected rows; the "all" items below pass true to set every
    // row.
    for (auto [item, scale] : scaleItems)
        item->OnClick = [this, scale] { selection.SetWord(scaleTypes, scale, false); };
    const std::pair<ui::MenuItem*, int> allItems[] = {
        {&allContinuousItem, 0}, {&allDiscreteItem, 1}, {&allGroupDefinedItem, 2}};
    for (auto [item, scale] : allItems) item->OnClick = [this, scale] { selection.SetWord(scaleTypes, scale, true); };
    whatIsThisItem.OnClick = [this] { ExplainScaleTypes(); };
    hypotheticalValues.ContextMenu = &hypotheticalValueMenu;
    hypotheticalValueItem.OnClick = [this] { EditHypotheticalValues(); };
    SetLanguageTexts();
    runButton.Caption = "Run";
    runButton.Default = true;
    runButton.OnClick = [this] { RunAnalysis(); };
    resetButton.Caption = "r&eset";
    resetButton.OnClick = [this] { selection.Reset(table::PickerTypes::NotString); };
    helpButton.Caption = "Help";
    hintEditSwitch.Caption = "Hint edit";
    helpButton.OnClick = [this] { ShowHelp(); };
    // Sets panel visibility for the first item before the dialog is first shown.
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
        ui::Picker{ui::Column{ui::Labelled{offeredCaption, offeredVariables}, textVariables.hint},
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
    // When the variable-name check fails nothing else is refreshed.
    if (!run::CheckVariableNames(program_)) return;
    selection.TranslateWords();
    SetLanguageTexts();
    run::LoadAnalysisDescriptions(program_, DescriptionsFile(), descriptionLines);
    // The list index follows the current analysis code; a code outside the list leaves the
    // selection as it is.
    const int index = program_.Frame.AnalysisCode - FirstDescriptiveCode;
    if (index >= 0 && index < analysis.Count()) analysis.SetItemIndex(index);
    AnalysisChanged();
}

void DescriptivesDialog::AnalysisChanged() {
    const int index = analysis.ItemIndex;
    // An analysis not built yet is refused and the list shows the current one again.
    if (index >= 0 && !run::ChooseAnalysis(program_, FirstDescriptiveCode + index)) {
        analysis.SetItemIndex(program_.Frame.AnalysisCode - FirstDescriptiveCode);
        return;
    }
    description.Lines.clear();
    run::ShowAnalysisDescription(descriptionLines, index, description);
    descriptionLines.ItemIndex = index;
    // These four are hidden first so that an empty selection leaves them hidden; the per-code
    // lines below show them again where they apply.
    for (ui::Control* control : std::initializer_list<ui::Control*>{&equalFrequencyTest, &binarizedVariables,
                                                                    &percentileVariables, &saveStandardizedPanel}) {
        control->Visible = false;
    }
    if (index < 0) return;
    const int code = FirstDescriptiveCode + index;
    // Code 12 shows confidence and trimming, 13 scale types, multiplier and the three checkboxes,
    // 14 trimming and hypothetical values, 15 the save switch.
    confidencePanel.Visible = code == 12;
    trimPanel.Visible = code == 12 || code == 14;
    scaleTypePanel.Visible = multiplierBox.Visible = equalFrequencyTest.Visible = binarizedVariables.Visible =
        percentileVariables.Visible = code == 13;
    hypotheticalValuePanel.Visible = code == 14;
    saveStandardizedPanel.Visible = code == 15;
}

void DescriptivesDialog::SetLanguageTexts() {
    const bool english = program_.Frame.UiEnglish;
    continuousItem.Caption = run::WordOf(ScaleWords, ContinuousScale, english);
    discreteItem.Caption = run::WordOf(ScaleWords, DiscreteScale, english);
    groupDefinedItem.Caption = run::WordOf(ScaleWords, GroupDefinedScale, english);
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

// Raising from 90 gives 95 and from any other text 99; lowering from 99 gives 95 and from any
// other text 90.
void DescriptivesDialog::RaiseConfidence() { confidenceLevel.Text = confidenceLevel.Text == "90" ? "95" : "99"; }
void DescriptivesDialog::LowerConfidence() { confidenceLevel.Text = confidenceLevel.Text == "99" ? "95" : "90"; }

void DescriptivesDialog::RaiseTrim() {
    // The text is parsed and clamped to 0..25 first, so 25 plus one stays 25 and unreadable text
    // counts as 0.
    trimPercent.Text = std::to_string(std::min(25, run::EditToInt(trimPercent.Text, 0, 0, 25) + 1));
}
void DescriptivesDialog::LowerTrim() {
    trimPercent.Text = std::to_string(std::max(0, run::EditToInt(trimPercent.Text, 0, 0, 25) - 1));
}

void DescriptivesDialog::ChangeMultiplier(double step) {
    const double current = run::EditToFloat(classMultiplier.Text, 1.0, 1.0, 6.0);
    // Rounding to four decimals keeps repeated 0.1 steps from drifting; for example 5.5 plus 1
    // gives 6.5, clamped to 6.
    const double next = std::clamp(std::round((current + step) * 10000.0) / 10000.0, 1.0, 6.0);
    classMultiplier.Text = table::FourDecimalText(next, program_.Frame.DecimalSep);
}

void DescriptivesDialog::ToggleSaveStandardized() {
    // The current state is read back from the switch caption, so the caption text is the only
    // record of it.
    const bool on = !run::SwitchIsOn(saveStandardizedSwitch.Caption);
    saveStandardizedSwitch.Caption = run::SwitchCaption(on ? run::SwitchState::On : run::SwitchState::Off, program_.Frame.UiEnglish);
    saveStandardizedSwitch.ControlColor = on ? SaveSwitchOnColor : SaveSwitchOffColor;
    standardizedKindPanel.Visible = on;
}

void DescriptivesDialog::ExplainScaleTypes() {
    const std::string hint = run::LongHintOf(scaleTypes.Hint);
    // Only the long part of the hint is shown, and nothing when it is empty.
    if (!hint.empty()) program_.Host().ShowMessage(hint);
}

void DescriptivesDialog::EditHypotheticalValues() {
    HypotheticalValuesDialog& window = program_.Window<HypotheticalValuesDialog>();
    std::vector<int> selected;
    for (int i = 0; i < hypotheticalValues.Count(); ++i) {
        if (hypotheticalValues.Selected(i)) selected.push_back(i);
    }
    // One selected row names that variable, taken at the same index from the analysed list; no
    // selection leaves only the prefix; two or more share one common value.
    if (selected.size() < 2) {
        window.Caption = program_.Text("Hypothetical value of variable ", "A hipotetikus érték, változó: ") +
                         (selected.empty() ? "" : analysedVariables.Items[static_cast<std::size_t>(selected.front())]);
    } else {
        window.Caption = program_.Text("Common hypothetical value", "Közös hipotetikus érték");
    }
    program_.Host().ShowModal(window);
}

void DescriptivesDialog::RunAnalysis() {
    // The report paths are set before the variable check, so they are set even when the run is
    // refused.
    run::SetRunReportPaths(program_);
    if (!selection.RequireVariables(analysedVariables)) return;
    // Code 13 stores the scale types and code 14 the hypothetical values with the variables; other
    // codes mark only the basic roles.
    switch (program_.Frame.AnalysisCode) {
        case FrequenciesCode:
            selection.MarkRoles({{scaleTypes, table::VarOption}});
            break;
        case MeanMedianTestsCode:
            selection.MarkRoles({{hypotheticalValues, table::VarHypothetical}});
            break;
        default:
            selection.MarkRoles();
    }
    selection.FillSelectionTables(ScaleWords);
    run::RunCurrentAnalysis(program_);
    // The two checkboxes are cleared after every run, so each run must request them again.
    binarizedVariables.Checked = false;
    percentileVariables.Checked = false;
}

std::filesystem::path DescriptivesDialog::DescriptionsFile() const {
    return run::AnalysisDescriptionsFile(program_, "alaps.inf");
}

void DescriptivesDialog::DescriptionChanged() { run::RefuseLineBreak(program_, description); }

void DescriptivesDialog::SaveDescription() {
    const int index = descriptionLines.ItemIndex;
    run::SaveAnalysisDescription(program_, DescriptionsFile(), descriptionLines, index, description);
    // The same description line stays selected after saving.
    descriptionLines.ItemIndex = index;
}

void DescriptivesDialog::ShowHelp() {
    // With nothing chosen the help falls back to the first descriptive analysis.
    const int code = FirstDescriptiveCode + std::max(analysis.ItemIndex, 0);
    run::ShowHelpTopic(program_, std::string(run::HelpTopicOf(program_, code)));
}

HypotheticalValuesDialog::HypotheticalValuesDialog(run::Program& program)
    : ui::Form("THypValForm"), program_(program) {
    OnActivate = [this] { FormActivate(); };
    rememberedValues.OnChange = [this] { RememberedValueChosen(); };
    okButton.Caption = "OK";
    // OK and Cancel close the window with their modal results; OK also applies the value.
    okButton.ModalResultValue = ui::ModalResult::Ok;
    okButton.OnClick = [this] { ApplyValue(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    rememberedValuesCaption.Caption = "Remembered values:";
    hypotheticalValueCaption.Caption = "Hypothetical value:";
    Layout = ui::Column{ui::Labelled{rememberedValuesCaption, rememberedValues},
                        ui::Labelled{hypotheticalValueCaption, hypotheticalValue},
                        ui::Buttons{okButton, cancelButton}};
}

DescriptivesDialog& HypotheticalValuesDialog::Dialog() const { return program_.Window<DescriptivesDialog>(); }

void HypotheticalValuesDialog::FormActivate() {
    const DescriptivesDialog& dialog = Dialog();
    // Each activation starts empty and lists only remembered entries whose key matches a selected
    // analysed variable.
    rememberedValues.Items.clear();
    rememberedValues.ItemIndex = -1;
    hypotheticalValue.Text.clear();
    const std::vector<std::string> names = dialog.analysedVariables.SelectedItems();
    for (const std::string& entry : dialog.hypotheticalMemory.Items) {
        if (std::find(names.begin(), names.end(), table::GetKeyPart(entry)) != names.end())
            rememberedValues.Items.push_back(entry);
    }
    // A single selected variable with a remembered entry gets its first value prefilled.
    if (names.size() == 1 && !rememberedValues.Items.empty())
        hypotheticalValue.Text = table::GetValuePart(rememberedValues.Items.front());
}

void HypotheticalValuesDialog::RememberedValueChosen() {
    hypotheticalValue.Text = table::GetValuePart(rememberedValues.CurrentText());
}

void HypotheticalValuesDialog::ApplyValue() {
    // Empty text changes nothing; otherwise the value is stored with the program's decimal
    // separator.
    if (hypotheticalValue.Text.empty()) return;
    DescriptivesDialog& dialog = Dialog();
    const std::string value = table::NormalizeDecimalSeparator(hypotheticalValue.Text, program_.Frame.DecimalSep);
    for (int i = 0; i < dialog.hypotheticalValues.Count(); ++i) {
        // Rows without a matching analysed variable are skipped; for example, rows 0 and 2
        // selected with "3.5" set both rows to "3.5".
        if (!dialog.hypotheticalValues.Selected(i) || i >= dialog.analysedVariables.Count()) continue;
        dialog.hypotheticalValues.Items[static_cast<std::size_t>(i)] = value;
        const std::string& name = dialog.analysedVariables.Items[static_cast<std::size_t>(i)];
        bool found = false;
        for (std::string& entry : dialog.hypotheticalMemory.Items) {
            if (table::GetKeyPart(entry) == name) {
                // Every remembered entry with this key is rewritten; only a name with none gets a
                // new entry.
                entry = name + "=" + value + ";";
                found = true;
            }
        }
        if (!found) dialog.hypotheticalMemory.Add(name + "=" + value + ";");
    }
}

}  // namespace tesmora::descriptives
