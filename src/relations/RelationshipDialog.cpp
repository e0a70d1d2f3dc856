/*
 * The relationship dialog offers five analyses in one form and shows only the option panels of the
 * chosen one, while the user places variables into the X, Y, conditional-group and partialled role
 * lists. The index in the analysis list picks a code from AnalysisCodeOfListEntry. ShowPanelsFor
 * turns that code into panel visibility and caption texts, and FormActivate reloads the stored
 * descriptions and reapplies the panels. Each toggle is a static text whose caption is its only
 * state: SetToggle writes the caption and colours, and IsOn and SwitchStateOf read the caption
 * back. RunAnalysis copies the options into Globals and makes the save names unique, then marks
 * roles and fills the selection tables before starting the run.
 */
#include "relations/RelationshipDialog.hpp"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "run/AnalysisDescriptions.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/DialogValues.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/SwitchWords.hpp"
#include "table/NumberTexts.hpp"
#include "table/ShortNames.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::relations {

namespace {

// A toggle is red when off, lime when on and yellow in the "if significant" state; the off state
// draws white text, and the other two draw black.
constexpr ui::Color ToggleNoColor = ui::clRed;
constexpr ui::Color ToggleYesColor = ui::clLime;
constexpr ui::Color ToggleIfSignificantColor = ui::clYellow;
constexpr ui::Color ToggleNoTextColor = ui::RgbColor(255, 255, 255);

// The state is read from the caption text, so a caption set other than through SetToggle changes
// what this returns.
bool IsOn(const ui::StaticText& toggle) { return run::SwitchIsOn(toggle.Caption); }

// Moves the current item of a role list one place up (step -1) or down (step 1); it stays current
// and selected. Up from the first item makes the first current.
void MoveCurrentItem(ui::ListBox& list, int step) {
    const int from = list.ItemIndex;
    // With no current item (ItemIndex -1) an up step also lands here, and it only makes the first
    // item current when the list is not empty.
    if (from <= 0 && step < 0) {
        if (list.Count() > 0) list.ItemIndex = 0;
        return;
    }
    const int to = from + step;
    // A down step from the last item does nothing, and so does any step with no current item; e.g.
    // with three items and item 2 current, a down step gives to = 3, which is not below Count(),
    // so it returns.
    if (from < 0 || to >= list.Count()) return;
    std::swap(list.Items[static_cast<std::size_t>(from)], list.Items[static_cast<std::size_t>(to)]);
    // Every other selection is cleared, so only the moved item stays selected in the multi-select
    // list.
    for (int i = 0; i < list.Count(); ++i) list.SetSelected(i, i == to);
    list.ItemIndex = to;
}

}  // namespace

// Caption and colours are set together from one state, and the caption follows the interface
// language; the caption is what IsOn and SwitchStateOf later read.
void SetToggle(ui::StaticText& toggle, run::SwitchState state, bool english) {
    toggle.Caption = run::SwitchCaption(state, english);
    if (state == run::SwitchState::On) {
        toggle.ControlColor = ToggleYesColor;
        toggle.FontColor = ui::clBlack;
    } else if (state == run::SwitchState::IfSignificant) {
        toggle.ControlColor = ToggleIfSignificantColor;
        toggle.FontColor = ui::clBlack;
    } else {
        toggle.ControlColor = ToggleNoColor;
        toggle.FontColor = ToggleNoTextColor;
    }
}

// Each listed name is looked up as a table row, and names with no row (a result of 0 or less) are
// dropped. The result keeps list order and can be shorter than the list.
std::vector<int> ListedVariables(run::Program& program, const ui::ListBox& list) {
    std::vector<int> variables;
    for (const std::string& name : list.Items) {
        const int variable = table::FindVariableRow(program, name);
        if (variable > 0) variables.push_back(variable);
    }
    return variables;
}

RelationshipDialog::RelationshipDialog(run::Program& program)
    : ui::Form("TK31Form"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 5757;
    Caption = "Relationship of variables";
    OnActivate = [this] { FormActivate(); };
    englishAnalyses.Items = {"Correlation, regression", "Correlation, partial correlation matrix",
                             "Relationship of discrete variables - Crosstab", "Item analysis",
                             "Multiple linear regression"};
    hungarianAnalyses.Items = {
        "Korreláció, egyszerű regresszió", "Korrelációs és parciális korrelációs táblázatok készítése",
        "Diszkrét változók kapcsolatvizsgálata", "Itemanalízis", "Többszörös lineáris regresszióelemzés"};
    // These lists only hold data (the analysis names, the loaded descriptions and the grid order
    // keys passed to the selection), and the panels are shown later by ShowPanelsFor or by their
    // toggles, so all start hidden.
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{
             &englishAnalyses, &hungarianAnalyses, &descriptionLines, &gridOrderKeys, &localRangePanel,
             &sortedListOptions, &filterLevelBox, &itemRangeBox, &localCorrelationPanel, &sortedListPanel}) {
        hidden->Visible = false;
    }
    // The visible list takes the English names whatever the interface language; only its index
    // matters, since ChosenCode and AnalysisChanged map the index through AnalysisCodeOfListEntry.
    analysis.Items = englishAnalyses.Items;
    analysis.SetItemIndex(0);
    analysis.OnChange = [this] { AnalysisChanged(); };
    description.ReadOnly = false;
    // Every edit of the description is passed through RefuseLineBreak.
    description.OnChange = [this] { run::RefuseLineBreak(program_, description); };
    saveDescriptionButton.Caption = "Save";
    saveDescriptionButton.OnClick = [this] { SaveDescription(); };

    // The conditional-group list is not multi-select here; its role is made single by Single()
    // below.
    for (ui::ListBox* list : {&xVariables, &yVariables, &partialledVariables}) list->MultiSelect = true;
    run::RoleList& xRole = selection.Role(xVariables, xArrow, 'X');
    // A click in X makes the same row current in Y when Y has that many items and otherwise clears
    // Y's current item; e.g. with 4 X and 2 Y variables, clicking X row 3 sets Y's ItemIndex to
    // -1.
    xRole.AfterClick = [this] {
        yVariables.ItemIndex = xVariables.ItemIndex < yVariables.Count() ? xVariables.ItemIndex : -1;
    };
    xRole.AfterMove = [this](bool moved) { TellNothingMoved(moved); };
    run::RoleList& yRole = selection.Role(yVariables, yArrow, 'Y');
    yRole.AfterClick = [this] {
        xVariables.ItemIndex = yVariables.ItemIndex < xVariables.Count() ? yVariables.ItemIndex : -1;
    };
    // A move in Y also rechecks the item range box, which shows only while Y holds at least one
    // item under item analysis.
    yRole.AfterMove = [this](bool moved) {
        ShowItemRange();
        TellNothingMoved(moved);
    };
    // The conditional role takes a single variable and has its own message when nothing was chosen
    // to move.
    selection.Role(conditionVariable, conditionArrow, 'N').Single().AfterMove = [this](bool moved) {
        if (!moved) program_.Message("No specified variable to move", "Nincs mozgatásra kijelölt változó!");
    };
    selection.Role(partialledVariables, partialledArrow, 'C').AfterMove = [this](bool moved) {
        TellNothingMoved(moved);
    };
    selection.ExplainTextVariables(textVariables);
    xUp.OnClick = [this] { MoveCurrentItem(xVariables, -1); };
    xDown.OnClick = [this] { MoveCurrentItem(xVariables, 1); };
    yUp.OnClick = [this] { MoveCurrentItem(yVariables, -1); };
    yDown.OnClick = [this] { MoveCurrentItem(yVariables, 1); };
    // Chained assignment gives both buttons of each pair the same caption.
    xUp.Caption = yUp.Caption = "↑";
    xDown.Caption = yDown.Caption = "↓";

    crossLayout.Checked = true;

    // Choosing Pair is checked at once, and PairingCheck switches back to Cross when the X and Y
    // counts differ.
    pairLayout.OnClick = [this] { PairingCheck(); };

    // The confidence text is read-only and changes only through the minus and plus buttons, which
    // step among 90, 95 and 99.
    confidence.Text = "95";
    confidence.ReadOnly = true;
    confidenceMinus.Caption = localRangeMinus.Caption = "-";
    confidencePlus.Caption = localRangePlus.Caption = "+";
    confidenceMinus.OnClick = [this] { LowerConfidence(); };
    confidencePlus.OnClick = [this] { RaiseConfidence(); };
    localRange.Text = "0";
    localRange.ReadOnly = true;
    localRangeMinus.OnClick = [this] { StepLocalRange(-1); };
    localRangePlus.OnClick = [this] { StepLocalRange(1); };

    // Two-state toggles that start off; each lambda captures its own copy of the loop pointer, so
    // a click flips the right toggle.
    for (ui::StaticText* toggle : {&monotonicToggle, &briefOutputToggle, &localCorrelationToggle, &sortedListToggle,
                                   &saveEstimateToggle, &saveScaleToggle}) {
        SetToggle(*toggle, run::SwitchState::Off, program_.Frame.UiEnglish);
        toggle->OnClick = [this, toggle] { ToggleTwoState(*toggle); };
    }
    // Regression output and stepwise entry start on.
    for (ui::StaticText* toggle : {&regressionOutputToggle, &stepwiseToggle}) {
        SetToggle(*toggle, run::SwitchState::On, program_.Frame.UiEnglish);
        toggle->OnClick = [this, toggle] { ToggleTwoState(*toggle); };
    }
    // The crosstab toggles have three states and start off.
    for (ui::StaticText* toggle : {&compareColumnsToggle, &monotonicityToggle, &predictionToggle, &interraterToggle,
                                   &expectedToggle, &rowPercentsToggle, &columnPercentsToggle, &totalPercentsToggle,
                                   &jaccardToggle}) {
        SetToggle(*toggle, run::SwitchState::Off, program_.Frame.UiEnglish);
        toggle->OnClick = [this, toggle] { ToggleThreeState(*toggle); };
    }

    pearson.Checked = true;
    sortedListLength.Text = std::to_string(DefaultSortedListLength);
    // On leaving the field, the text is rewritten by ParseIntInRange with the default and the
    // Min..Max sort-list bounds.
    sortedListLength.OnExit = [this] {
        sortedListLength.Text = table::ParseIntInRange(sortedListLength.Text, DefaultSortedListLength,
                                                       MinSortedListLength, MaxSortedListLength);
    };
    sortByAbsoluteValue.Checked = true;
    descending.Checked = true;

    estimateName.Text = "RegVar";
    // Save names are limited to 8 characters; leaving the field with a name already in the table
    // asks for the focus back through CheckNameFree.
    estimateName.MaxLength = 8;
    estimateName.OnExit = [this] { CheckNameFree(estimateName); };
    listCoefficients.Checked = true;
    listPartialCorrelations.Checked = true;

    // "List only tables" and the significance filter exclude each other: checking one unchecks the
    // other.
    listOnlyTables.OnClick = [this] {
        if (listOnlyTables.Checked) significanceFilter.SetChecked(false);
    };
    // The level box follows the filter checkbox, and FilterLevel reads its three radio buttons.
    significanceFilter.OnClick = [this] {
        if (significanceFilter.Checked) listOnlyTables.SetChecked(false);
        filterLevelBox.Visible = significanceFilter.Checked;
    };
    filterLevel5.Checked = true;

    scaleName.Text = "Scale";
    scaleName.MaxLength = 8;
    scaleName.OnExit = [this] { CheckNameFree(scaleName); };
    itemMinimum.Text = "0";
    itemMaximum.Text = "1";
    // The item minimum falls back to 0 and the maximum to 1, both held within -9999999..999999999.
    itemMinimum.OnExit = [this] { itemMinimum.Text = table::ParseIntInRange(itemMinimum.Text, 0, -9999999, 999999999); };
    itemMaximum.OnExit = [this] { itemMaximum.Text = table::ParseIntInRange(itemMaximum.Text, 1, -9999999, 999999999); };

    hintEditSwitch.Caption = "Hint edit";
    runButton.Caption = "&Run";
    runButton.Default = true;
    runButton.OnClick = [this] { RunAnalysis(); };
    resetButton.Caption = "r&eset";
    resetButton.OnClick = [this] { ResetLists(); };
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;

    analysisCaption.Caption = "Analysis:";
    descriptionCaption.Caption = "Description:";
    offeredCaption.Caption = "Variables";
    xCaption.Caption = "X variables";
    yCaption.Caption = "Y variables";
    conditionCaption.Caption = "Conditional grouping variable";
    partialledCaption.Caption = "Variables to be partialled out";
    correspondenceBox.Caption = "X-Y correspondence";
    crossLayout.Caption = "Cross";
    pairLayout.Caption = "Pair";
    confidenceCaption.Caption = "Confidence %";
    monotonicCaption.Caption = "Calc. Monoton coef.:";
    regressionOutputCaption.Caption = "Regression output:";
    briefOutputCaption.Caption = "Brief corr. output:";
    localCorrelationCaption.Caption = "Compute local correlations:";
    localRangeCaption.Caption = "Local range (-3..+9):";
    measureBox.Caption = " Type of correlation measure";
    pearson.Caption = "Pearson r";
    spearman.Caption = "Spearman rho";
    kendall.Caption = "Kendall tau";
    listPValues.Caption = "List p-values";
    matrixBasicStatistics.Caption = basicStatistics.Caption = "List the basic statistics";
    compareConditionalGroups.Caption = "Compare the conditional groups";
    sortedListCaption.Caption = "List the correlations in sorted order:";
    sortedListLengthCaption.Caption = "List length (3..2000):";
    sortByAbsoluteValue.Caption = "by absolute value";
    ascending.Caption = "ascending";
    descending.Caption = "descending";
    saveEstimateCaption.Caption = "Save regression estimation:";
    estimateNameCaption.Caption = "Name of regression variable:";
    stepwiseCaption.Caption = "Stepwise regression:";
    listCoefficients.Caption = "List the regression coefficients";
    listPartialCorrelations.Caption = "List the partial correlations";
    listOnlyTables.Caption = "List only tables";
    significanceFilter.Caption = "List results only for variables significantly discriminating groups";
    filterLevelBox.Caption = "Level of significance";
    filterLevel10.Caption = "10%";
    filterLevel5.Caption = "5%";
    filterLevel1.Caption = "1%";
    compareColumnsCaption.Caption = "Compare columns:";
    monotonicityCaption.Caption = "Monotonicity measures:";
    predictionCaption.Caption = "Prediction measures:";
    interraterCaption.Caption = "Cohen interrater reliability:";
    expectedCaption.Caption = "Table of expected frequencies:";
    rowPercentsCaption.Caption = "Table of row percents:";
    columnPercentsCaption.Caption = "Table of column percents:";
    totalPercentsCaption.Caption = "Table of total percents:";
    jaccardCaption.Caption = "Matrix of Jaccard proximity measure for selected binary variables:";
    frequencyTableData.Caption = "The data matrix is a frequency table";
    saveScaleCaption.Caption = "Save scale:";
    scaleNameCaption.Caption = "Scale name:";
    itemRangeBox.Caption = " Common range of the items ";
    itemMinimumCaption.Caption = "item minimum:";
    itemMaximumCaption.Caption = "item maximum:";
    convertNegativeItems.Caption = "Convert the negative items in the data table";

    // The panels start out as for correlation and regression; FormActivate reapplies them for
    // ChosenCode() each time the form is activated.
    ShowPanelsFor(CorrelationRegressionCode);
    // Each arrow in the Picker is tied to the role list beside it, and the Group wrappers are the
    // panels that ShowPanelsFor hides and shows.
    Layout = ui::Column{
        ui::Labelled{analysisCaption, analysis},
        ui::Labelled{descriptionCaption, ui::Row{ui::Lines{2, description}, saveDescriptionButton}},
        ui::Row{
            ui::Picker{ui::Column{ui::Labelled{offeredCaption, offeredVariables}, textVariables.hint},
                       {{xArrow, ui::Row{ui::Labelled{xCaption, xVariables}, ui::Column{xUp, xDown}}},
                        {yArrow, ui::Row{ui::Labelled{yCaption, yVariables}, ui::Column{yUp, yDown}}},
                        {conditionArrow,
                         ui::Group{conditionPanel, ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}},
                        {partialledArrow, ui::Group{partialledPanel, ui::Labelled{partialledCaption,
                                                                                  ui::Lines{3, partialledVariables}}}}}},
            ui::Column{
                ui::Group{correspondenceBox, ui::Row{crossLayout, pairLayout}},
                ui::Group{confidencePanel, ui::Labelled{confidenceCaption,
                                                        ui::Row{ui::Chars{3, confidence}, confidenceMinus, confidencePlus}}},
                ui::Group{monotonicPanel, ui::Labelled{monotonicCaption, monotonicToggle}},
                ui::Group{regressionOutputPanel, ui::Labelled{regressionOutputCaption, regressionOutputToggle}},
                ui::Group{briefOutputPanel, ui::Labelled{briefOutputCaption, briefOutputToggle}},
                ui::Group{localCorrelationPanel, ui::Labelled{localCorrelationCaption, localCorrelationToggle}},
                ui::Group{localRangePanel,
                          ui::Labelled{localRangeCaption,
                                       ui::Row{ui::Chars{2, localRange}, localRangeMinus, localRangePlus}}},
                ui::Group{measureBox, ui::Row{pearson, spearman, kendall}},
                ui::Group{matrixOptionsPanel, ui::Column{listPValues, matrixBasicStatistics, compareConditionalGroups}},
                ui::Group{sortedListPanel, ui::Labelled{sortedListCaption, sortedListToggle}},
                ui::Group{sortedListOptions,
                          ui::Column{ui::Labelled{sortedListLengthCaption, ui::Chars{4, sortedListLength}},
                                     sortByAbsoluteValue, ui::Row{ascending, descending}}},
                ui::Group{saveEstimatePanel,
                          ui::Column{ui::Labelled{saveEstimateCaption, saveEstimateToggle},
                                     ui::Labelled{estimateNameCaption, ui::Chars{8, estimateName}}}},
                ui::Group{stepwisePanel, ui::Labelled{stepwiseCaption, stepwiseToggle}},
                ui::Group{regressionListsPanel, ui::Column{listCoefficients, listPartialCorrelations}},
                basicStatistics,
                ui::Group{listOnlyTablesPanel, listOnlyTables},
                ui::Group{filterPanel,
                          ui::Column{significanceFilter,
                                     ui::Group{filterLevelBox, ui::Row{filterLevel10, filterLevel5, filterLevel1}}}},
                ui::Group{crosstabOptionsPanel,
                          ui::Column{ui::Labelled{compareColumnsCaption, compareColumnsToggle},
                                     ui::Labelled{monotonicityCaption, monotonicityToggle},
                                     ui::Labelled{predictionCaption, predictionToggle},
                                     ui::Labelled{interraterCaption, interraterToggle},
                                     ui::Labelled{expectedCaption, expectedToggle},
                                     ui::Labelled{rowPercentsCaption, rowPercentsToggle},
                                     ui::Labelled{columnPercentsCaption, columnPercentsToggle},
                                     ui::Labelled{totalPercentsCaption, totalPercentsToggle},
                                     ui::Labelled{jaccardCaption, jaccardToggle}}},
                frequencyTableData,
                ui::Group{saveScalePanel, ui::Column{ui::Labelled{saveScaleCaption, saveScaleToggle},
                                                     ui::Labelled{scaleNameCaption, ui::Chars{8, scaleName}}}},
                ui::Group{itemRangeBox, ui::Row{ui::Labelled{itemMinimumCaption, ui::Chars{9, itemMinimum}},
                                                ui::Labelled{itemMaximumCaption, ui::Chars{9, itemMaximum}}}},
                convertNegativeItems}},
        ui::Buttons{hintEditSwitch, runButton, resetButton, helpButton, cancelButton},
        statusBar};
}

int RelationshipDialog::ChosenCode() const {
    // The index is clamped, so no selection (-1) gives the first entry's code and a too-large
    // index gives the last entry's code.
    const int index = std::clamp(analysis.ItemIndex, 0, static_cast<int>(std::size(AnalysisCodeOfListEntry)) - 1);
    return AnalysisCodeOfListEntry[index];
}

// A 10% level gives 0 and a 1% level gives 2; 5%, or no button checked, gives 1.
int RelationshipDialog::FilterLevel() const {
    if (filterLevel10.Checked) return 0;
    return filterLevel1.Checked ? 2 : 1;
}

// Descriptions are reloaded from the file on every activation and the one for the current index is
// shown. If the variable names fail CheckVariableNames, the panels and lists are left untouched.
void RelationshipDialog::FormActivate() {
    run::LoadAnalysisDescriptions(program_, DescriptionsFile(), descriptionLines);
    run::ShowAnalysisDescription(descriptionLines, analysis.ItemIndex, description);
    if (!run::CheckVariableNames(program_)) return;
    ShowPanelsFor(ChosenCode());
    // The role lists are reset with the NotString picker types only while the frame marks the
    // lists as untouched, so the user's placements survive later activations.
    if (program_.Frame.ListsUntouched) selection.Reset(table::PickerTypes::NotString);
}

// Every panel's visibility is set from the analysis code alone, except the sub-option panels,
// which also need their toggle or checkbox.
void RelationshipDialog::ShowPanelsFor(int code) {
    const bool correlation = code == CorrelationRegressionCode;
    const bool matrix = code == CorrelationMatrixCode;
    const bool regression = code == MultipleRegressionCode;
    const bool crosstab = code == CrosstabCode;
    const bool items = code == ItemAnalysisCode;
    convertNegativeItems.Visible = items;
    partialledPanel.Visible = partialledArrow.Visible = matrix;
    for (ui::Control* panel : std::initializer_list<ui::Control*>{&confidencePanel, &monotonicPanel,
                                                                  &regressionOutputPanel, &briefOutputPanel,
                                                                  &localCorrelationPanel})
        panel->Visible = correlation;
    crosstabOptionsPanel.Visible = listOnlyTablesPanel.Visible = filterPanel.Visible = crosstab;
    measureBox.Visible = matrixOptionsPanel.Visible = sortedListPanel.Visible = matrix;
    saveEstimatePanel.Visible = stepwisePanel.Visible = regressionListsPanel.Visible = regression;
    saveScalePanel.Visible = items;
    frequencyTableData.Visible = crosstab;
    basicStatistics.Visible = regression || items;
    correspondenceBox.Visible = correlation || matrix || crosstab;
    localRangePanel.Visible = correlation && IsOn(localCorrelationToggle);
    sortedListOptions.Visible = matrix && IsOn(sortedListToggle);
    // This follows the checkbox in every analysis; outside crosstab it is still unseen because it
    // sits inside filterPanel.
    filterLevelBox.Visible = significanceFilter.Checked;

    const bool english = program_.Frame.UiEnglish;
    // The X and Y lists keep their roles, but their captions change: independent and dependent
    // variables for regression, positive and negative items for item analysis.
    if (regression) {
        xCaption.Caption = english ? "Independent variables" : "Független változók";
        yCaption.Caption = english ? "Dependent variable" : "Függő változók";
    } else if (items) {
        xCaption.Caption = english ? "Positive items" : "Pozitív itemek";
        yCaption.Caption = english ? "Negative items" : "Negatív itemek";
    } else {
        xCaption.Caption = english ? "X variables" : "X változók";
        yCaption.Caption = english ? "Y variables" : "Y változók";
    }
    xCaption.Hint.clear();
    yCaption.Hint.clear();
    // This runs last because the item range box depends on both the code and the Y list.
    ShowItemRange();
}

void RelationshipDialog::ShowItemRange() {
    // The Y list holds the negative items under item analysis, so the box appears only once at
    // least one negative item is listed.
    itemRangeBox.Visible = ChosenCode() == ItemAnalysisCode && yVariables.Count() > 0;
}

// An index outside the entry table is ignored. Otherwise the code is stored in the frame and
// FormActivate reloads the description and panels, which may also reset untouched lists.
void RelationshipDialog::AnalysisChanged() {
    const int index = analysis.ItemIndex;
    if (index < 0 || index >= static_cast<int>(std::size(AnalysisCodeOfListEntry))) return;
    program_.Frame.AnalysisCode = AnalysisCodeOfListEntry[index];
    FormActivate();
}

void RelationshipDialog::ResetLists() { selection.Reset(table::PickerTypes::NotString); }

void RelationshipDialog::TellNothingMoved(bool moved) {
    if (!moved) program_.Message("Nothing to move!", "Nincs mit mozgatni!");
}

// E.g. 3 X and 2 Y variables give the message and force Cross; equal counts keep Pair.
void RelationshipDialog::PairingCheck() {
    if (xVariables.Count() == yVariables.Count()) return;
    program_.Message("The number of X and Y variables must be equal.",
                     "Az X és az Y változók számának egyenlőnek kell lennie!");
    crossLayout.SetChecked(true);
}

// Flips on and off. Turning any two-state toggle on, not only the scale toggle, also refreshes
// scaleName to a unique short name.
void RelationshipDialog::ToggleTwoState(ui::StaticText& toggle) {
    const bool english = program_.Frame.UiEnglish;
    if (!IsOn(toggle)) {
        SetToggle(toggle, run::SwitchState::On, english);
        scaleName.Text = table::UniqueShortName(program_, scaleName.Text);
    } else {
        SetToggle(toggle, run::SwitchState::Off, english);
    }
    // The sub-option panels need both their parent panel visible and their toggle on, so they stay
    // hidden in other analyses.
    localRangePanel.Visible = localCorrelationPanel.Visible && IsOn(localCorrelationToggle);
    sortedListOptions.Visible = sortedListPanel.Visible && IsOn(sortedListToggle);
}

void RelationshipDialog::ToggleThreeState(ui::StaticText& toggle) {
    // Off, then "if significant", then on, then off again.
    constexpr run::SwitchState next[] = {run::SwitchState::IfSignificant, run::SwitchState::On,
                                           run::SwitchState::Off};
    // The table is indexed by the current state's integer value, so it works only with Off,
    // IfSignificant and On as 0, 1 and 2; e.g. IfSignificant (1) moves to On.
    SetToggle(toggle, next[static_cast<int>(run::SwitchStateOf(toggle.Caption))], program_.Frame.UiEnglish);
}

// 95 goes to 90 and 99 goes to 95; 90, or any other text, is left as it is.
void RelationshipDialog::LowerConfidence() {
    if (confidence.Text == "95")
        confidence.Text = "90";
    else if (confidence.Text == "99")
        confidence.Text = "95";
}

// 90 goes to 95 and 95 goes to 99; at 99 the text stays.
void RelationshipDialog::RaiseConfidence() {
    if (confidence.Text == "90")
        confidence.Text = "95";
    else if (confidence.Text == "95")
        confidence.Text = "99";
}

// Unparseable text counts as 0, and the result is clamped; e.g. a step up at MaxLocalRangeChange
// keeps the maximum.
void RelationshipDialog::StepLocalRange(int step) {
    const int value = run::EditToInt(localRange.Text, 0, MinLocalRangeChange, MaxLocalRangeChange);
    localRange.Text = std::to_string(std::clamp(value + step, MinLocalRangeChange, MaxLocalRangeChange));
}

// This only requests the focus back and leaves the text as it is; RunAnalysis later replaces a
// taken name with a unique one when saving is on.
void RelationshipDialog::CheckNameFree(ui::Edit& name) {
    if (table::VariableNameTaken(program_, name.Text)) FocusRequest = &name;
}

// The options go into Globals first and the save names are made unique. Report paths, role marks
// and selection tables are then set up in that order before the current analysis is run.
void RelationshipDialog::RunAnalysis() {
    Globals.LocalRangeChange = run::EditToInt(localRange.Text, 0, MinLocalRangeChange, MaxLocalRangeChange);
    Globals.SortedListOn = IsOn(sortedListToggle);
    Globals.SortedListLength =
        run::EditToInt(sortedListLength.Text, DefaultSortedListLength, MinSortedListLength, MaxSortedListLength);
    Globals.SortedDescending = descending.Checked;
    Globals.SortedBySign = !sortByAbsoluteValue.Checked;
    if (IsOn(saveEstimateToggle)) estimateName.Text = table::UniqueShortName(program_, estimateName.Text);
    if (IsOn(saveScaleToggle)) scaleName.Text = table::UniqueShortName(program_, scaleName.Text);
    run::SetRunReportPaths(program_);
    selection.MarkRoles();
    selection.FillSelectionTables();
    run::RunCurrentAnalysis(program_);
    // Converting negative items is cleared after each run, so it must be checked again for the
    // next run.
    convertNegativeItems.SetChecked(false);
}

void RelationshipDialog::ShowHelp() {
    // The topic comes from the chosen analysis code and is copied into a std::string for
    // ShowHelpTopic.
    run::ShowHelpTopic(program_, std::string(run::HelpTopicOf(program_, ChosenCode())));
}

std::filesystem::path RelationshipDialog::DescriptionsFile() const {
    // The descriptions of all five analyses share the one "relsh.inf" file, located through
    // AnalysisDescriptionsFile.
    return run::AnalysisDescriptionsFile(program_, "relsh.inf");
}

void RelationshipDialog::SaveDescription() {
    // The current description is saved under the current index, and the entry count is passed as
    // the number of descriptions the file holds.
    run::SaveAnalysisDescription(program_, DescriptionsFile(), descriptionLines, analysis.ItemIndex, description,
                                   std::size(AnalysisCodeOfListEntry));
}

}  // namespace tesmora::relations
