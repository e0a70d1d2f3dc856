/*
 * Runs the dialog of the R analyses: one page per module, chosen by the module buttons or the page
 * control. The variables are assigned to the input, dependent and conditional roles, and the scale
 * type and block index lists run parallel to the input list. Each analysis code keeps its own
 * variable choice in choices_, which is saved and restored when the code changes. FormActivate is
 * the central refresh, called on activation and on each page change. Run fills the selection
 * tables and the R bridge's block indexes and conditional groups, then starts the current
 * analysis.
 */
#include "rbridge/RAnalysisDialog.hpp"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "run/AnalysisDescriptions.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "run/ShellPort.hpp"
#include "table/Coding.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/Strings.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::rbridge {

namespace {

// CodeOfPage gives the last of these pages no analysis code.
constexpr int PageCount = 13;
// The highest number of input variables with which the plots of two input variables are offered.
constexpr int MaxInputsForPairPlots = 3;

// A block or factor index as Run reads it: its absolute value to four decimals, 0 for no number.
double BlockIndexOf(std::string text) {
    // A comma is accepted as the decimal mark: "-2,5" reads as 2.5. Text without a leading number
    // gives 0, and 1.23456 rounds to 1.2346.
    for (char& c : text) {
        if (c == ',') c = '.';
    }
    const double value = std::strtod(text.c_str(), nullptr);
    return std::round(std::fabs(value) * 10000.0) / 10000.0;
}

}  // namespace

RAnalysisDialog::RAnalysisDialog(run::Program& program)
    : ui::Form("TR_rutForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 4006;
    Caption = "Multivariate analyses with R";
    // Every activation reloads the description, the lists and the panels for the current code.
    OnActivate = [this] { FormActivate(); };
    SetUpLists();
    SetUpPages();
    SetUpModuleButtons();
    moduleButtonFrame.PenColor = ui::clRed;
    moduleButtonFrame.PenWidth = 2;

    description.OnChange = [this] { run::RefuseLineBreak(program_, description); };
    separatorButton.Caption = "head_";
    chooseSeparatorButton.Caption = "...";
    chooseSeparatorButton.OnClick = [this] { ChooseSeparator(); };
    runButton.Caption = "Run";
    runButton.Default = true;
    runButton.OnClick = [this] { RunAnalysis(); };
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    cancelButton.Caption = "Cancel";
    cancelButton.Cancel = true;
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    rRunningText.Caption = "R is running . . .";
    cancelRRunButton.Caption = "Cancel";
    rRunningPanel.Visible = false;
    descriptionCaption.Caption = "Description:";
    offeredCaption.Caption = "Variables";
    conditionCaption.Caption = "Conditional grouping variable";
    scaleTypesCaption.Caption = "Scale type";
    // The panels are set for hierarchical regression before the first activation.
    ShowPanelsFor(HierarchicalRegressionCode);

    Layout = ui::Column{
        ui::Labelled{descriptionCaption, ui::Lines{2, description}},
        ui::Wrap{hierarchicalButton, polynomialButton, logisticButton, componentsButton, exploratoryButton,
                 confirmatoryButton, agglomerativeButton, divisiveButton, kCentresButton, modelButton},
        ui::Wrap{
            ui::Picker{
                ui::Column{ui::Labelled{offeredCaption, offeredVariables}, textVariables.hint},
                {{inputArrow,
                  ui::Row{ui::Group{inputPanel, ui::Labelled{inputCaption, inputVariables}},
                          ui::Group{scaleTypesPanel, ui::Labelled{scaleTypesCaption, scaleTypes}},
                          ui::Group{blockIndexesPanel, ui::Labelled{blockIndexesCaption, blockIndexes}}}},
                 {dependentArrow,
                  ui::Group{dependentPanel, ui::Labelled{dependentCaption, ui::Lines{2, dependentVariables}}}},
                 {conditionArrow,
                  ui::Group{conditionPanel, ui::Labelled{conditionCaption, ui::Lines{1, conditionVariable}}}}}},
            PagesLayout()},
        ui::Group{secondOrderPanel, ui::Row{saveFactorScales, secondOrder, bifactor}},
        ui::Buttons{separatorButton, chooseSeparatorButton, runButton, resetButton, helpButton, cancelButton},
        ui::Group{rRunningPanel, ui::Row{rRunningText, cancelRRunButton}},
        statusBar};
}

void RAnalysisDialog::SetUpLists() {
    // These lists hold state and are never shown.
    for (ui::ListBox* hidden : {&descriptionLines, &gridOrderKeys, &blockIndexMemory, &startingClusteringVariable,
                                &groupingVariable, &caseCodeVariable, &controlClusteringVariable}) {
        hidden->Visible = false;
    }
    for (ui::ListBox* list : {&offeredVariables, &inputVariables, &scaleTypes, &blockIndexes, &dependentVariables})
        list->MultiSelect = true;
    // The scale type and block index lists are tied to the input list as parallel lists.
    run::RoleList& inputs = selection.Role(inputVariables, inputArrow, 'X')
                                  .Parallel(scaleTypes, ScaleTypeWords)
                                  .Parallel(blockIndexes, blockIndexMemory, "1");
    // Moving variables in or out of the input list rechecks whether the pair-plot box is offered.
    inputs.AfterMove = [this](bool) { ShowFewInputsBox(); };
    inputs.AfterClick = [this] { SelectParallelLike(inputVariables); };
    selection.Role(dependentVariables, dependentArrow, 'Y');
    // The conditional role takes a single variable.
    selection.Role(conditionVariable, conditionArrow, 'N').Single();
    selection.ExplainTextVariables(textVariables);

    int digit = 1;
    for (ui::MenuItem* item : {&index1Item, &index2Item, &index3Item, &index4Item, &index5Item, &index6Item,
                               &index7Item, &index8Item, &index9Item}) {
        item->Caption = std::to_string(digit);
        // digit is captured by value, so each item sets its own number; a capture by reference
        // would see the final value 10 in every item.
        item->OnClick = [this, digit] { selection.SetRemembered(blockIndexes, std::to_string(digit)); };
        ++digit;
    }
    // Word 0 is continuous and word 1 categorical; true goes with the "All" items.
    continuousItem.OnClick = [this] { selection.SetWord(scaleTypes, 0, false); };
    categoricalItem.OnClick = [this] { selection.SetWord(scaleTypes, 1, false); };
    allContinuousItem.OnClick = [this] { selection.SetWord(scaleTypes, 0, true); };
    allCategoricalItem.OnClick = [this] { selection.SetWord(scaleTypes, 1, true); };
    MenuOnClick(blockIndexes, blockIndexMenu);
    MenuOnClick(scaleTypes, scaleTypeMenu);
    blockIndexes.OnClick = [this] { SelectParallelLike(blockIndexes); };
    scaleTypes.OnClick = [this] { SelectParallelLike(scaleTypes); };
}

std::vector<std::pair<ui::SpeedButton*, int>> RAnalysisDialog::ModuleButtons() {
    return {{&hierarchicalButton, HierarchicalRegressionCode}, {&polynomialButton, PolynomialRegressionCode},
            {&logisticButton, LogisticRegressionCode},         {&componentsButton, PrincipalComponentsCode},
            {&exploratoryButton, ExploratoryFactorCode},       {&confirmatoryButton, ConfirmatoryFactorCode},
            {&agglomerativeButton, AgglomerativeClusteringCode}, {&divisiveButton, DivisiveClusteringCode},
            {&kCentresButton, KCentresClusteringCode},         {&modelButton, ModelClusteringCode}};
}

void RAnalysisDialog::SetUpModuleButtons() {
    const char* captions[] = {"HierReg",   "PolReg",    "BinLogReg",  "PCA",        "EFA",
                              "CFA",       "AggHierCA", "DivHierCA",  "k-centreCA", "ModelCA"};
    int i = 0;
    // The captions follow the order of ModuleButtons; both have ten entries.
    for (auto [button, code] : ModuleButtons()) {
        button->Caption = captions[i++];
        button->GroupIndex = 1;
        button->OnClick = [this, button, code] {
            FrameModuleButton(*button, 2);
            // The page index is code - FirstRCode, so the pages follow the codes' order.
            pages.SelectPage(code - FirstRCode);
            // The page shown already: its analysis again.
            if (program_.Frame.AnalysisCode != code) PageChanged();
        };
    }
}

void RAnalysisDialog::MenuOnClick(ui::ListBox& list, ui::PopupMenu& menu) {
    list.OnMouseUp = [this, &list, &menu](ui::MouseButton button, ui::ShiftState shift) {
        // The menu opens on a click with Ctrl alone, whatever the button, or on a right click
        // without modifiers.
        const bool ctrlAlone = shift.Ctrl && !shift.Shift && !shift.Alt;
        const bool plainRight = button == ui::MouseButton::Right && !shift.Ctrl && !shift.Shift && !shift.Alt;
        if (!ctrlAlone && !plainRight) return;
        // The row clicked takes the choice, also when the Ctrl+click has just deselected it.
        if (list.ItemIndex >= 0 && list.ItemIndex < list.Count()) list.SetSelected(list.ItemIndex, true);
        SelectParallelLike(list);
        // The menu is requested only after the parallel lists share the selection.
        PopupRequest = &menu;
    };
}

void RAnalysisDialog::SelectParallelLike(const ui::ListBox& clicked) {
    for (ui::ListBox* list : {&inputVariables, &scaleTypes, &blockIndexes}) {
        if (list == &clicked) continue;
        // Copies the clicked list's selection and current row to the other two, so a row picked in
        // one is picked in all.
        for (int i = 0; i < list->Count(); ++i) list->SetSelected(i, clicked.Selected(i));
        list->ItemIndex = clicked.ItemIndex;
    }
}

int RAnalysisDialog::CodeOfPage(int page) const {
    // Pages 0..PageCount-2 give FirstRCode + page; the last page and any out-of-range index give
    // 0.
    return page >= 0 && page < PageCount - 1 ? FirstRCode + page : 0;
}

void RAnalysisDialog::FormActivate() {
    // When the variable-name check fails, nothing is refreshed.
    if (!run::CheckVariableNames(program_)) return;
    const int code = program_.Frame.AnalysisCode;
    run::LoadAnalysisDescriptions(program_, DescriptionsFile(), descriptionLines);
    // A description file shorter than the codes shows no description.
    const int line = code - FirstRCode;
    if (line >= 0 && line < descriptionLines.Count()) {
        run::ShowAnalysisDescription(descriptionLines, line, description);
    } else {
        description.SetLines({});
    }
    // The choice of the page listed before is saved before this code's choice is restored, ahead
    // of the panel changes.
    ShowChoiceOf(code);
    selection.TranslateWords();
    SetLanguageTexts();
    ShowPanelsFor(code);
    // These two codes show a message and stop before the menu and the page are updated.
    if (code == StepwiseRegressionCode || code == OneWayComparisonCode) {
        program_.Message("Under construction", "Under construction");
        return;
    }
    if (code < FirstRCode || code > LastRCode) return;
    // The R menu marks its items in order: 71 to 73, then 75 to 81.
    program_.Shell().CheckRMenuItem(code <= LogisticRegressionCode ? code - 70 : code - 71);
    // The page shown follows the code, as do the pressed button and its frame.
    pages.ActivePageIndex = code - FirstRCode;
    for (auto [button, buttonCode] : ModuleButtons()) {
        button->Down = buttonCode == code;
        // The exploratory factor button is framed with margin 2, every other button with 3.
        if (button->Down) FrameModuleButton(*button, code == ExploratoryFactorCode ? 2 : 3);
    }
}

void RAnalysisDialog::ShowChoiceOf(int code) {
    // The pages without variable lists run with the lists of the page shown before.
    if (code < FirstRCode || code > LastRCode || code == StepwiseRegressionCode || code == OneWayComparisonCode)
        return;
    // Lists filled before the first showing belong to the page shown first.
    if (listedCode_ == 0) listedCode_ = code;
    // Saves the lists as they are under the code listed last, then lists this code.
    choices_[listedCode_] = selection.CurrentChoice();
    listedCode_ = code;
    const auto kept = choices_.find(code);
    // A code shown for the first time starts with an empty choice.
    selection.Restore(kept != choices_.end() ? kept->second : run::VariableSelection::Choice{},
                      table::PickerTypes::NotString);
    ShowFewInputsBox();
}

void RAnalysisDialog::ShowFewInputsBox() {
    // The box is offered for 1 to 3 input variables.
    fewInputsBox.Visible = inputVariables.Count() >= 1 && inputVariables.Count() <= MaxInputsForPairPlots;
}

void RAnalysisDialog::FrameModuleButton(ui::SpeedButton& button, int margin) {
    moduleButtonFrame.Around = &button;
    moduleButtonFrame.Margin = margin;
}

void RAnalysisDialog::ShowPanelsFor(int code) {
    // Everything is hidden first, so no panel stays on from the previous page.
    for (ui::Control* panel : std::initializer_list<ui::Control*>{
             &scaleTypesPanel, &blockIndexesPanel, &dependentPanel, &conditionPanel, &inputPanel, &secondOrderPanel,
             &dependentArrow, &conditionArrow, &inputArrow}) {
        panel->Visible = false;
    }
    if (code == StepwiseRegressionCode || code == OneWayComparisonCode || code < FirstRCode || code > LastRCode)
        return;
    inputPanel.Visible = inputArrow.Visible = true;
    conditionPanel.Visible = conditionArrow.Visible = true;
    // Every code up to LogisticRegressionCode counts as a regression and gets the dependent list.
    const bool regression = code <= LogisticRegressionCode;
    dependentPanel.Visible = dependentArrow.Visible = regression;
    scaleTypesPanel.Visible = code == LogisticRegressionCode;
    blockIndexesPanel.Visible = code == HierarchicalRegressionCode || code == LogisticRegressionCode ||
                                code == ConfirmatoryFactorCode;
    secondOrderPanel.Visible = code == ConfirmatoryFactorCode;

    if (regression) {
        // The polynomial regression takes one independent variable, hence the singular caption.
        inputCaption.Caption = code == PolynomialRegressionCode
                                   ? program_.Text("Independent variable:", "Független változó:")
                                   : program_.Text("Independent variables:", "Független változó:");
        dependentCaption.Caption = program_.Text("Dependent variable:", "Függő változó:");
        blockIndexesCaption.Caption = program_.Text("Block index:", "Blokkindex:");
    } else {
        inputCaption.Caption = code == KCentresClusteringCode ? program_.Text("input variables", "input változók ")
                                                              : program_.Text("input variables", "input változók");
        blockIndexesCaption.Caption = program_.Text("Factor index", "Faktorindex");
    }
}

void RAnalysisDialog::PageChanged() {
    // The last page gives 0: the analysis code and the menu stay as they were, but the refresh
    // still runs.
    const int code = CodeOfPage(pages.ActivePageIndex);
    if (code != 0) {
        program_.Frame.AnalysisCode = code;
        // Only regression codes mark the menu here; FormActivate marks it again for every R code.
        if (code <= LogisticRegressionCode) program_.Shell().CheckRMenuItem(code - 70);
    }
    FormActivate();
}

void RAnalysisDialog::ResetLists() {
    // With the saved choices dropped, switching pages restores no earlier lists.
    choices_.clear();
    selection.Reset(table::PickerTypes::NotString);
    for (ui::ListBox* unused : {&startingClusteringVariable, &groupingVariable, &caseCodeVariable,
                                &controlClusteringVariable}) {
        unused->Clear();
    }
    fewInputsBox.Visible = false;
}

void RAnalysisDialog::RunAnalysis() {
    // The order matters: the report paths come first, the run stops when no input variable is
    // chosen, then the roles and tables are filled before the analysis runs.
    run::SetRunReportPaths(program_);
    if (!selection.RequireVariables(inputVariables)) return;
    selection.MarkRoles({{scaleTypes, table::VarOption}});
    selection.FillSelectionTables(ScaleTypeWords);
    FillRSelectionTables();
    run::RunCurrentAnalysis(program_);
}

void RAnalysisDialog::FillRSelectionTables() {
    RBridgeState& r = program_.RBridge;
    // Indexed by variable row 1..NI, with row 0 unused; every variable that is not an input keeps
    // 0.
    r.VarBlockIndex.assign(static_cast<std::size_t>(program_.Table.NI) + 1, 0.0);
    for (int i = 0; i < inputVariables.Count(); ++i) {
        const int row = table::FindVariableRow(program_, inputVariables.Items[static_cast<std::size_t>(i)]);
        // Unknown names, rows out of range and inputs without a block index entry are skipped.
        if (row <= 0 || row >= static_cast<int>(r.VarBlockIndex.size()) || i >= blockIndexes.Count()) continue;
        r.VarBlockIndex[static_cast<std::size_t>(row)] = BlockIndexOf(blockIndexes.Items[static_cast<std::size_t>(i)]);
    }
    // Cleared first, so a run without a conditional variable carries no groups from an earlier
    // run.
    r.CondVarName.clear();
    r.CondGroupLabel.clear();
    r.CondGroupLow.clear();
    r.CondGroupHigh.clear();
    if (conditionVariable.Count() == 0) return;
    const std::string& name = conditionVariable.Items.front();
    // The name is trimmed of blanks and NULs and cut to a UTF-8 prefix of 8.
    r.CondVarName = table::Utf8Prefix(table::TrimBlanksNuls(name), 8);
    const int row = table::FindVariableRow(program_, name);
    if (row <= 0) return;
    const table::GroupKind kind =
        table::GroupTypeOf(program_.Data.Dictionary.Cell(table::VarGroupKind, row));
    // A conditional variable without a group kind gets a name but no groups.
    if (kind == table::GroupKind::None) return;
    // The Codes kind reads value labels; every other kind reads interval labels.
    const table::LabelParse labels = kind == table::GroupKind::Codes ? table::LoadValueLabels(program_, row)
                                                                      : table::LoadIntervalLabels(program_, row);
    for (const table::LabelEntry& entry : labels.Entries) {
        r.CondGroupLabel.push_back(table::Utf8Prefix(entry.Name, table::ShortLabelWidth));
        r.CondGroupLow.push_back(entry.Low);
        r.CondGroupHigh.push_back(entry.High);
    }
}

void RAnalysisDialog::ShowHelp() {
    const int code = CodeOfPage(pages.ActivePageIndex);
    if (code == 0) return;
    // The help file is numbered from the page: code FirstRCode + 2 opens "r3.hlp".
    run::ShowHelpTopic(program_, "r" + std::to_string(code - FirstRCode + 1) + ".hlp");
}

void RAnalysisDialog::ChooseSeparator() {
    const std::optional<std::string> answer =
        program_.Host().InputBox(program_.Text("Separator in your variables", "A változók szeparátora"),
                                 program_.Text("Enter your new separator character", "Az új szeparátor karakter"),
                                 std::string(1, program_.RBridge.NameSeparator));
    // Cancel, an empty answer or a control character keeps the separator.
    if (!answer || answer->empty() || static_cast<unsigned char>(answer->front()) < 0x20 || answer->front() == 0x7f)
        return;
    // Only the first character is kept: the answer "-x" gives '-' and the caption "head-".
    program_.RBridge.NameSeparator = answer->front();
    separatorButton.Caption = std::string("head") + program_.RBridge.NameSeparator;
}

std::filesystem::path RAnalysisDialog::DescriptionsFile() const {
    return run::AnalysisDescriptionsFile(program_, "r_rut.inf");
}

void RAnalysisDialog::SetLanguageTexts() {
    const bool english = program_.Frame.UiEnglish;
    continuousItem.Caption = program_.Text("Cont.", "Folyt.");
    categoricalItem.Caption = program_.Text("Categ", "Kateg");
    allContinuousItem.Caption = program_.Text("All cont.", "Mind folyt.");
    allCategoricalItem.Caption = program_.Text("All categ", "Mind kateg");
    const std::string listHint = english ? "Left button: select\nRight button: adjust"
                                         : "Bal gomb: kiválasztás\njobb gomb: módosítás";
    // Both adjustable lists show the same hint.
    scaleTypes.Hint = blockIndexes.Hint = listHint;
    // The decimal numbers of the option edits in the user's decimal notation.
    for (ui::Edit* real : {&cookMultiplier, &cutOff, &componentEigenvalue, &extremityMultiplier,
                           &componentEigenvalueLimit, &factorEigenvalueLimit, &beta}) {
        for (char& c : real->Text) {
            // Every dot or comma becomes the current separator, so the edits follow the user's
            // notation on each activation.
            if (c == '.' || c == ',') c = program_.Frame.DecimalSep;
        }
    }
    // The method lists in the interface language, each keeping its choice.
    const auto showWords = [](ui::ComboBox& combo, const ui::ListBox& words) {
        // The chosen position is saved before the items are replaced and then set again, so the
        // same position stays chosen in the other language's list.
        const int chosen = combo.ItemIndex;
        combo.Items = words.Items;
        combo.SetItemIndex(chosen);
    };
    for (ui::ComboBox* distance : {&agglomerativeDistance, &divisiveDistance})
        showWords(*distance, english ? englishDistanceTypes : hungarianDistanceTypes);
    showWords(linkageMethod, english ? englishLinkageMethods : hungarianLinkageMethods);
}

}  // namespace tesmora::rbridge
