/*
 * Drives the group-comparison dialog. The constructor wires each control to its handler, fills the
 * analysis list, hides the helper lists and lays everything out. FormActivate resynchronises the
 * dialog with the analysis code held in the program's frame: it sets the list entry, the
 * description, the language texts, the visible panels and the grouping and covariate roles.
 * Choosing another entry passes through run::ChooseAnalysis and then FormActivate again. A run
 * checks the selection, marks the roles, fills the selection tables and records its code and
 * trimming text, which ClearTrimOfAnotherAnalysis compares against later.
 */
#include "comparisons/ComparisonDialog.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "run/AnalysisDescriptions.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/SwitchWords.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::comparisons {

namespace {

// How many grouping variables an analysis takes.
int GroupingCapacity(int code) { return code == TwoWayIndependentCode || code == TwoWayRankCode ? 2 : 1; }

// The text of a stepped edit box moved by `step` within min..max, after a text that holds no
// whole number is made one.
std::string Stepped(const std::string& text, int fallback, int min, int max, int step) {
    // std::stoi relies on ParseIntInRange returning the text of a whole number. The stepped value
    // is clamped again, so a step past a bound stays at that bound: trim "25" plus 1 gives 26,
    // clamped to "25", and cut points "3" minus 1 gives 2, clamped to "3".
    const int value = std::stoi(table::ParseIntInRange(text, fallback, min, max));
    return std::to_string(std::clamp(value + step, min, max));
}

}  // namespace

// selection is built from offeredVariables and gridOrderKeys, which the header declares before it,
// so both exist when selection is constructed; reordering those member declarations would break
// this.
ComparisonDialog::ComparisonDialog(run::Program& program)
    : ui::Form("TK20Form"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 3700;
    Caption = "Comparing groups or variables";
    OnActivate = [this] { FormActivate(); };
    englishAnalyses.Items = {
        "One-way comparison of independent samples", "One-way comparison of repeated measures",
        "Two-way independent samples ANOVA",         "Two-way mixed ANOVA",
        "Two-way independent samples rank ANOVA",    "Inter-rater reliability with quantitative scales"};
    hungarianAnalyses.Items = {"Független minták (csoportok) egyszempontos összehasonlítása",
                               "Összetartozó minták (változók) egyszempontos összehasonlítása",
                               "Kétszempontos független mintás varianciaanalízis",
                               "Kétszempontos vegyes varianciaanalízis",
                               "Kétszempontos független mintás rang-varianciaanalízis",
                               "Inter-rater reliabilitás kvantitatív skálákkal"};
    // These controls stay hidden until needed. ShowFilterLevels shows filterLevelBox while the
    // filter is checked, ToggleDistributions shows cutPointPanel while the switch is on, and
    // ShowPanelsFor shows trialFactorPanel for the mixed design.
    for (ui::Control* hidden :
         std::initializer_list<ui::Control*>{&englishAnalyses, &hungarianAnalyses, &descriptionLines, &gridOrderKeys,
                                             &trialFactorPanel, &cutPointPanel, &filterLevelBox}) {
        hidden->Visible = false;
    }
    analysis.Items = englishAnalyses.Items;
    // Entry 0 maps to FirstAnalysisCode, the one-way independent comparison, until FormActivate
    // picks the entry for the frame's code.
    analysis.SetItemIndex(0);
    analysis.OnChange = [this] { AnalysisChanged(); };

    for (ui::ListBox* list : {&dependentVariables, &measurementLevels, &groupingVariables}) list->MultiSelect = true;
    // Each dependent variable gets a level word in the parallel measurementLevels list, taken from
    // LevelWords in the order interval, ordinal, nominal.
    selection.Role(dependentVariables, dependentArrow, 'X').Parallel(measurementLevels, LevelWords);
    // The role pointers are kept so FormActivate can change the grouping capacity and return
    // variables from both roles. Capacity starts at 1 and rises to 2 only for the two-way
    // independent and two-way rank codes.
    grouping_ = &selection.Role(groupingVariables, groupingArrow, 'G').Capacity(1);
    covariateRole_ = &selection.Role(covariate, covariateArrow, 'C').Single();
    selection.Role(conditionVariable, conditionArrow, 'N').Single();
    selection.ExplainTextVariables(textVariables);
    measurementLevels.OnClick = [this] { LevelClicked(); };
    measurementLevels.ContextMenu = &levelMenu;
    const std::pair<ui::MenuItem*, int> levelItems[] = {
        {&intervalItem, IntervalLevel}, {&ordinalItem, OrdinalLevel}, {&nominalItem, NominalLevel}};
    // The plain items set the level of the selected rows only (false); the "all" items below pass
    // true to set every row.
    for (auto [item, level] : levelItems)
        item->OnClick = [this, level] { selection.SetWord(measurementLevels, level, false); };
    const std::pair<ui::MenuItem*, int> allItems[] = {
        {&allIntervalItem, IntervalLevel}, {&allOrdinalItem, OrdinalLevel}, {&allNominalItem, NominalLevel}};
    for (auto [item, level] : allItems)
        item->OnClick = [this, level] { selection.SetWord(measurementLevels, level, true); };

    // The memo is editable so that SaveDescription can store the user's edits to the description.
    description.ReadOnly = false;
    saveDescriptionButton.Caption = "Save";
    saveDescriptionButton.OnClick = [this] { SaveDescription(); };
    trimPercent.Text = "0";
    trimPercent.OnExit = [this] { NormalizeTrim(); };
    trimPlus.Caption = cutPointsPlus.Caption = "+";
    trimMinus.Caption = cutPointsMinus.Caption = "-";
    trimPlus.OnClick = [this] { RaiseTrim(); };
    trimMinus.OnClick = [this] { LowerTrim(); };
    cutPoints.Text = std::to_string(DefaultCutPoints);
    // The cut-point box is read-only, so only the plus and minus buttons change it, always through
    // Stepped within MinCutPoints..MaxCutPoints.
    cutPoints.ReadOnly = true;
    cutPointsPlus.OnClick = [this] { RaiseCutPoints(); };
    cutPointsMinus.OnClick = [this] { LowerCutPoints(); };
    // The switch's state is held only in its caption text: DistributionsDetailed reads it back
    // through run::SwitchIsOn, so the caption and its colour must change together.
    distributionSwitch.Caption = run::SwitchCaption(run::SwitchState::Off, program_.Frame.UiEnglish);
    distributionSwitch.ControlColor = SwitchOffColor;
    distributionSwitch.OnClick = [this] { ToggleDistributions(); };
    significanceFilter.OnClick = [this] { ShowFilterLevels(); };
    filterLevel10.Caption = "10%";
    filterLevel5.Caption = "5%";
    filterLevel1.Caption = "1%";
    // With 5% checked by default, FilterLevel returns 1 until the user picks another level.
    filterLevel5.Checked = true;
    intervalScale.Checked = true;

    runButton.Caption = "&Run";
    runButton.Default = true;
    runButton.OnClick = [this] { RunAnalysis(); };
    resetButton.Caption = "Reset";
    resetButton.OnClick = [this] { selection.Reset(table::PickerTypes::NotString); };
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    hintEditSwitch.Caption = "Hint edit";

    analysisCaption.Caption = "Analysis:";
    descriptionCaption.Caption = "Description:";
    offeredCaption.Caption = "Variables";
    dependentCaption.Caption = "Dependent variables";
    levelsCaption.Caption = "Measurement level";
    groupingCaption.Caption = "Grouping variable    ";
    covariateCaption.Caption = "Covariate";
    conditionCaption.Caption = "Conditional grouping variable";
    trimPanel.Caption = "Trimming percentage";
    commonScaleBox.Caption = "Common scale type";
    intervalScale.Caption = "Interval";
    ordinalScale.Caption = "Ordinal";
    nominalScale.Caption = "Nominal";
    trialFactorCaption.Caption = "Name of trial factor:";
    distributionCaption.Caption = "Detailed comparison of distributions for ordinal scales:";
    cutPointsCaption.Caption = "Maximum number of cut points:";
    significanceFilter.Caption = "List results only for variables significantly discriminating groups";
    filterLevelBox.Caption = "Level of significance";
    SetLanguageTexts();
    // The panels start in the one-way independent layout; FormActivate lays them out again for the
    // frame's actual code.
    ShowPanelsFor(OneWayIndependentCode);
    Layout = ui::Column{
        ui::Labelled{analysisCaption, analysis},
        ui::Labelled{descriptionCaption, ui::Row{ui::Lines{2, description}, saveDescriptionButton}},
        ui::Picker{
            ui::Column{ui::Labelled{offeredCaption, offeredVariables}, textVariables.hint},
            {{dependentArrow, ui::Row{ui::Labelled{dependentCaption, dependentVariables},
                                      ui::Group{levelsPanel, ui::Labelled{levelsCaption, measurementLevels}}}},
             {groupingArrow, ui::Group{groupingPanel, ui::Labelled{groupingCaption, ui::Lines{2, groupingVariables}}}},
             {covariateArrow, ui::Group{covariatePanel, ui::Labelled{covariateCaption, ui::Lines{1, covariate}}}},
             {conditionArrow, ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}}},
        ui::Row{ui::Group{trimPanel, ui::Row{ui::Chars{3, trimPercent}, trimMinus, trimPlus}},
                ui::Group{commonScaleBox, ui::Row{intervalScale, ordinalScale, nominalScale}},
                ui::Group{trialFactorPanel, ui::Labelled{trialFactorCaption, ui::Chars{20, trialFactorName}}}},
        ui::Group{distributionPanel,
                  ui::Column{ui::Row{distributionCaption, distributionSwitch},
                             ui::Group{cutPointPanel,
                                       ui::Labelled{cutPointsCaption,
                                                    ui::Row{ui::Chars{3, cutPoints}, cutPointsMinus, cutPointsPlus}}}}},
        ui::Group{filterPanel,
                  ui::Column{significanceFilter,
                             ui::Group{filterLevelBox, ui::Row{filterLevel10, filterLevel5, filterLevel1}}}},
        ui::Buttons{hintEditSwitch, runButton, resetButton, helpButton, cancelButton},
        statusBar};
}

// An ItemIndex of -1 (no entry chosen) counts as entry 0, so the result is never below
// FirstAnalysisCode.
int ComparisonDialog::ChosenCode() const { return FirstAnalysisCode + std::max(analysis.ItemIndex, 0); }

void ComparisonDialog::FormActivate() {
    // If the variable-name check fails, the whole relayout is skipped and the dialog keeps its
    // previous state.
    if (!run::CheckVariableNames(program_)) return;
    if (trialFactorName.Text.empty()) trialFactorName.Text = program_.Text("Trial", "Ismétlés");
    // For example, frame code 24 gives index 3, the mixed design. A code outside the list leaves
    // the current entry unchanged.
    const int index = program_.Frame.AnalysisCode - FirstAnalysisCode;
    if (index >= 0 && index < analysis.Count()) analysis.SetItemIndex(index);
    // A missing description file leaves the description as it is.
    run::LoadAnalysisDescriptions(program_, DescriptionsFile(), descriptionLines);
    run::ShowAnalysisDescription(descriptionLines, analysis.ItemIndex, description);
    selection.TranslateWords();
    SetLanguageTexts();
    const int code = ChosenCode();
    ShowPanelsFor(code);
    // This must run before any use of the trimming field, because the rank comparison reads the
    // hidden field itself.
    if (code == TwoWayRankCode) ClearTrimOfAnotherAnalysis();
    // Only the one-way independent comparison shows the covariate panel, so every other analysis
    // hands the covariate role to ReturnVariables.
    if (code != OneWayIndependentCode) selection.ReturnVariables(*covariateRole_);
    grouping_->Capacity(GroupingCapacity(code));
    // The count passed is the grouping capacity, or 0 when the grouping panel is hidden, which
    // happens for one-way repeated measures.
    selection.ReturnVariables(*grouping_, groupingPanel.Visible ? GroupingCapacity(code) : 0);
    if (program_.Frame.ListsUntouched) selection.Reset(table::PickerTypes::NotString);
}

void ComparisonDialog::ShowPanelsFor(int code) {
    const bool oneWay = code == OneWayIndependentCode;
    covariatePanel.Visible = covariateArrow.Visible = oneWay;
    groupingPanel.Visible = groupingArrow.Visible = code != OneWayRepeatedCode;
    // This relies on the codes' order: only codes 21 to 23 show the trimming field.
    trimPanel.Visible = code <= TwoWayIndependentCode;
    levelsPanel.Visible = distributionPanel.Visible = oneWay;
    commonScaleBox.Visible = code == OneWayRepeatedCode;
    trialFactorPanel.Visible = code == TwoWayMixedCode;
    filterPanel.Visible = oneWay || code == TwoWayIndependentCode || code == TwoWayRankCode;
    // For inter-rater reliability the grouping list holds the case code variable, so its caption
    // changes. Both captions are padded with trailing blanks.
    groupingCaption.Caption = code == InterRaterCode ? program_.Text("Case code variable   ", "Esetazonosító változó")
                                                     : program_.Text("Grouping variable    ", "Csoportosító változó ");
}

void ComparisonDialog::ClearTrimOfAnotherAnalysis() {
    // lastRunCode_ 0 means no run has happened yet. For example, after a one-way run with trim
    // "5", switching to the rank design with the field still "5" resets it to "0". A value the
    // user has edited since that run is kept.
    if (lastRunCode_ != 0 && lastRunCode_ != TwoWayRankCode && trimPercent.Text == lastRunTrim_) trimPercent.Text = "0";
}

void ComparisonDialog::SetLanguageTexts() {
    const bool english = program_.Frame.UiEnglish;
    intervalItem.Caption = program_.Text("Interval", "Intervallum");
    ordinalItem.Caption = program_.Text("Ordinal", "Ordinális");
    nominalItem.Caption = program_.Text("Nominal", "Nominális");
    allIntervalItem.Caption = program_.Text("all Interval", "mind Intervallum");
    allOrdinalItem.Caption = program_.Text("all Ordinal", "mind Ordinális");
    allNominalItem.Caption = program_.Text("all Nominal", "mind Nominális");
    measurementLevels.Hint =
        english ? "Measurement level|How the comparison treats each dependent variable. Right click to change the "
                  "selected ones or all of them."
                : "Mérési szint|Hogyan kezeli az összehasonlítás az egyes függő változókat. Jobb kattintással a "
                  "kijelöltek vagy mind módosíthatók.";
}

void ComparisonDialog::AnalysisChanged() {
    const int index = analysis.ItemIndex;
    if (index < 0) return;
    // An analysis not declared is refused and the list shows the current one again.
    if (!run::ChooseAnalysis(program_, FirstAnalysisCode + index)) {
        analysis.SetItemIndex(program_.Frame.AnalysisCode - FirstAnalysisCode);
        return;
    }
    // On success, the whole layout is rebuilt through FormActivate for the newly chosen code.
    FormActivate();
}

void ComparisonDialog::LevelClicked() {
    const int row = measurementLevels.ItemIndex;
    // Only the dependent variable at the clicked level's row stays selected. A row of -1 deselects
    // every one.
    for (int i = 0; i < dependentVariables.Count(); ++i) dependentVariables.SetSelected(i, i == row);
    dependentVariables.ItemIndex = row;
}

void ComparisonDialog::NormalizeTrim() {
    // Leaving the field replaces any text that is not a whole number with 0 and keeps the value
    // within 0..MaxTrimPercent.
    trimPercent.Text = table::ParseIntInRange(trimPercent.Text, 0, 0, MaxTrimPercent);
}
void ComparisonDialog::RaiseTrim() { trimPercent.Text = Stepped(trimPercent.Text, 0, 0, MaxTrimPercent, 1); }
void ComparisonDialog::LowerTrim() { trimPercent.Text = Stepped(trimPercent.Text, 0, 0, MaxTrimPercent, -1); }
void ComparisonDialog::RaiseCutPoints() {
    cutPoints.Text = Stepped(cutPoints.Text, DefaultCutPoints, MinCutPoints, MaxCutPoints, 1);
}
void ComparisonDialog::LowerCutPoints() {
    cutPoints.Text = Stepped(cutPoints.Text, DefaultCutPoints, MinCutPoints, MaxCutPoints, -1);
}

void ComparisonDialog::ToggleDistributions() {
    // The new state is the opposite of the one read from the caption. The cut-point panel is shown
    // only while the switch is on.
    const bool on = !DistributionsDetailed();
    distributionSwitch.Caption =
        run::SwitchCaption(on ? run::SwitchState::On : run::SwitchState::Off, program_.Frame.UiEnglish);
    distributionSwitch.ControlColor = on ? SwitchOnColor : SwitchOffColor;
    cutPointPanel.Visible = on;
}

bool ComparisonDialog::DistributionsDetailed() const { return run::SwitchIsOn(distributionSwitch.Caption); }

void ComparisonDialog::ShowFilterLevels() { filterLevelBox.Visible = significanceFilter.Checked; }

int ComparisonDialog::FilterLevel() const {
    // If neither 10% nor 1% is checked, the result is 1, the same as for 5%.
    if (filterLevel10.Checked) return 0;
    return filterLevel1.Checked ? 2 : 1;
}

int ComparisonDialog::CommonScale() const {
    // If neither ordinal nor nominal is checked, the scale falls back to interval.
    if (ordinalScale.Checked) return OrdinalLevel;
    return nominalScale.Checked ? NominalLevel : IntervalLevel;
}

bool ComparisonDialog::SelectionComplete() {
    // Only four codes are checked here. The mixed design and the two-way rank comparison reach the
    // default case and always pass.
    switch (ChosenCode()) {
        case OneWayIndependentCode:
            if (groupingVariables.Count() > 0) return true;
            program_.Message("You must select one grouping variable.",
                             "Ki kell választania egy csoportosító változót!");
            return false;
        case OneWayRepeatedCode:
            if (dependentVariables.Count() >= 2) return true;
            program_.Message("At least two dependent variables have to be selected.",
                             "Legalább két független változót ki kell választania!");
            return false;
        case TwoWayIndependentCode:
            // The two-way independent design needs two grouping variables, the capacity
            // FormActivate gives it.
            if (groupingVariables.Count() >= 2) return true;
            program_.Message("You must select two grouping variables.",
                             "Ki kell választania két csoportosító változót!");
            return false;
        case InterRaterCode:
            if (groupingVariables.Count() > 0) return true;
            program_.Message("You must select a case code variable.",
                             "Ki kell választania egy esetazonosító változót!");
            return false;
        default:
            return true;
    }
}

void ComparisonDialog::RunAnalysis() {
    // The report paths are set before the selection check, so a refused run has still set them.
    run::SetRunReportPaths(program_);
    if (!SelectionComplete()) return;
    // Roles are marked before the selection tables are filled, and the run's code and trimming
    // text are stored before it starts. Those stored values are what ClearTrimOfAnotherAnalysis
    // compares against.
    selection.MarkRoles({{measurementLevels, table::VarOption}});
    selection.FillSelectionTables(LevelWords);
    lastRunCode_ = ChosenCode();
    lastRunTrim_ = trimPercent.Text;
    run::RunCurrentAnalysis(program_);
}

void ComparisonDialog::ShowHelp() {
    // The help topic follows the analysis shown in the list, not the last one run.
    run::ShowHelpTopic(program_, std::string(run::HelpTopicOf(program_, ChosenCode())));
}

std::filesystem::path ComparisonDialog::DescriptionsFile() const {
    return run::AnalysisDescriptionsFile(program_, "k20.inf");
}

void ComparisonDialog::SaveDescription() {
    // The memo's text is saved under the list's current index, the same index FormActivate uses to
    // show a description.
    run::SaveAnalysisDescription(program_, DescriptionsFile(), descriptionLines, analysis.ItemIndex, description);
}

}  // namespace tesmora::comparisons
