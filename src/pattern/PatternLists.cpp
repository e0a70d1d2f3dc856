// The variable lists of the pattern dialog: the roles, Reset, the name-selection switches, the
// time-point boxes of the time separation and the weights window.

#include <algorithm>
#include <optional>

#include "pattern/PatternDialog.hpp"
#include "run/HintEditor.hpp"
#include "run/Program.hpp"
#include "table/CellTexts.hpp"
#include "table/NumberTexts.hpp"
#include "table/ShortNames.hpp"

namespace tesmora::pattern {

namespace {

// Colour of the two grouping buttons while the offered selection exactly fills the shown time
// boxes; MarkDistributionReady turns them back to the button face colour otherwise.
constexpr ui::Color kReadyColor = ui::clYellow;

// Adds every item the predicate accepts to the selection and never clears one, so items already
// selected, the clicked one among them, stay selected.
void SelectWhere(ui::ListBox& list, const std::function<bool(const std::string&)>& matches) {
    for (int i = 0; i < list.Count(); ++i) {
        if (matches(list.Items[static_cast<std::size_t>(i)])) list.SetSelected(i, true);
    }
}

}  // namespace

void PatternDialog::SetUpLists() {
    for (ui::ListBox* list : {&analysedVariables, &selectedVariables, &variableWeights}) list->MultiSelect = true;
    for (ui::Control* hidden : std::initializer_list<ui::Control*>{&weightsPanel, &weightMemory, &gridOrderKeys}) {
        hidden->Visible = false;
    }
    // The weights list and the weight memory are tied to the X list with "1"; StoreVariableWeights
    // pairs the k-th X variable with the k-th weight, so the two lists must keep the same order
    // and length.
    selection.Role(analysedVariables, analysedArrow, 'X').Parallel(variableWeights, weightMemory, "1");
    selection.Role(selectedVariables, selectedArrow, 'Y');
    selection.Role(controlClusteringVariable, controlArrow, 'C').Single();
    // Starting and grouping variables both carry the mark 'G'; the centroid run takes only the
    // first variable with that mark as its grouping variable.
    selection.Role(startingClusteringVariable, startingArrow, 'G').Single();
    selection.Role(groupingVariable, groupingArrow, 'G').Single();
    // The reference group panel is shown only while a condition variable is chosen; the bool
    // passed to the callback is not used.
    selection.Role(conditionVariable, conditionArrow, 'N').Single().AfterMove = [this](bool) {
        referenceGroupPanel.Visible = conditionVariable.Count() > 0;
    };
    selection.Role(caseCodeVariable, caseCodeArrow, run::VariableSelection::NoMark).Single();
    selection.ShowsGroupDefinition = false;
    selection.ExplainTextVariables(textVariables);

    analysedCaption.Caption = "Clustering variables";
    selectedCaption.Caption = "Selected variables";
    controlCaption.Caption = "Control clustering variable";
    startingCaption.Caption = "Starting clustering variable";
    groupingCaption.Caption = "Grouping variable";
    conditionCaption.Caption = "Conditional grouping variable";
    caseCodeCaption.Caption = "Case code variable";
    offeredCaption.Caption = "Variables";

    for (ui::ListBox* list : {&analysedVariables, &selectedVariables, &variableWeights}) list->ContextMenu = &weightsMenu;
    variableWeightItem.Caption = "Variable(s) weight";
    variableWeightItem.OnClick = [this] { OpenWeightsWindow(); };
    whatIsThisItem.Caption = "What is this?";
    whatIsThisItem.OnClick = [this] { ExplainSelectedVariables(); };

    // The captions show the separator next to "head" and "num"; ChooseSeparator rebuilds them from
    // the chosen character.
    sameHeadSwitch.Caption = "head_";
    sameNumberSwitch.Caption = "_num";
    // Each switch has its own group index and may be all up, so the two toggle on their own and
    // either, both or neither can be down.
    sameHeadSwitch.GroupIndex = 3;
    sameNumberSwitch.GroupIndex = 4;
    sameHeadSwitch.AllowAllUp = sameNumberSwitch.AllowAllUp = true;
    separatorButton.Caption = "...";
    separatorButton.OnClick = [this] { ChooseSeparator(); };
    // The handler already set is kept and chained: the name-kin selection runs first, then the
    // former handler, and the ready mark last, because the number of selected names may have
    // changed.
    const ui::Event offeredClicked = offeredVariables.OnClick;
    offeredVariables.OnClick = [this, offeredClicked] {
        SelectNameKin();
        ui::Fire(offeredClicked);
        MarkDistributionReady();
    };
}

// The role lists are reset over the non-string variables and every time box is emptied. The
// reference panel is hidden because no condition variable remains, and fresh unique short names
// are proposed for the three variables the run may save.
void PatternDialog::ResetLists() {
    selection.Reset(table::PickerTypes::NotString);
    for (ui::ListBox& box : timeBoxes) box.Clear();
    referenceGroupPanel.Visible = false;
    clusterVariableName.SetText(table::UniqueShortName(program_, "Clus"));
    clusteringVariableName.SetText(table::UniqueShortName(program_, "KClus"));
    weightedSumName.SetText(table::UniqueShortName(program_, "Wsum"));
}

// Extends the selection from the clicked name. With the head switch down, every offered name with
// the same text before the separator is selected. With the num switch down, every name with the
// same text after it is selected, and with both down, the union of the two.
void PatternDialog::SelectNameKin() {
    const int clicked = offeredVariables.ItemIndex;
    if (clicked < 0 || clicked >= offeredVariables.Count()) return;
    const std::string& name = offeredVariables.Items[static_cast<std::size_t>(clicked)];
    const char separator = separator_;
    if (sameHeadSwitch.Down) {
        const std::string head = table::TextBeforeSeparator(name, separator);
        SelectWhere(offeredVariables,
                    [&](const std::string& item) { return table::TextBeforeSeparator(item, separator) == head; });
    }
    if (sameNumberSwitch.Down) {
        const std::string number = table::TextAfterSeparator(name, separator);
        SelectWhere(offeredVariables,
                    [&](const std::string& item) { return table::TextAfterSeparator(item, separator) == number; });
    }
}

// Asks for a new separator with the current one as default. A cancelled or empty answer keeps the
// old one, and only the first character is used: typing "-x" sets '-' and the captions "head-" and
// "-num".
void PatternDialog::ChooseSeparator() {
    const std::optional<std::string> typed =
        program_.Host().InputBox(program_.Text("Separator in your variables", "A változók szeparátora"),
                                 program_.Text("Enter your new separator character", "Az új szeparátor karakter"),
                                 std::string(1, separator_));
    if (!typed || typed->empty()) return;
    separator_ = typed->front();
    sameHeadSwitch.Caption = "head" + std::string(1, separator_);
    sameNumberSwitch.Caption = std::string(1, separator_) + "num";
}

// Builds TimePointBoxCount boxes on the time box panel, each with a number label counting from 1;
// clicking a box makes it the one the Put and Back buttons act on.
void PatternDialog::SetUpTimeBoxes() {
    for (int i = 0; i < TimePointBoxCount; ++i) {
        ui::Label& marker = timeBoxMarkers.emplace_back(timeBoxPanel, "TimeBoxMarker" + std::to_string(i + 1));
        marker.Caption = std::to_string(i + 1);
        ui::ListBox& box = timeBoxes.emplace_back(timeBoxPanel, "Lista_" + std::to_string(i + 1));
        box.MultiSelect = true;
        box.OnClick = [this, i] { MakeCurrentTimeBox(i); };
    }
    timeBoxes.front().ControlColor = ui::clYellow;
    timePointCount.OnChange = variablesPerTimePoint.OnChange = [this] { LayOutTimeBoxes(); };
    timePointCount.OnExit = [this] { CheckTimePointCount(); };
    putIntoTimeBoxButton.Caption = "Put into one time box";
    backFromTimeBoxButton.Caption = "Back";
    groupByVariablesButton.Caption = "Grouping by variables";
    groupByTimeButton.Caption = "Grouping by time";
    putIntoTimeBoxButton.OnClick = [this] { PutIntoTimeBox(); };
    backFromTimeBoxButton.OnClick = [this] { BackFromTimeBox(); };
    groupByVariablesButton.OnClick = [this] { DistributeByVariables(); };
    groupByTimeButton.OnClick = [this] { DistributeByTime(); };
}

// Shows one box per time point when both counts are filled and the time point count is not 1.
// Otherwise it zeroes both counts and hides boxes, markers and buttons, which keeps
// MarkDistributionReady from reporting ready. Example: 3 time points of 4 variables shows boxes 1
// to 3.
void PatternDialog::LayOutTimeBoxes() {
    const bool bothGiven = !timePointCount.Text.empty() && !variablesPerTimePoint.Text.empty();
    if (bothGiven) {
        // Both texts pass through table::ParseIntInRange, with 1 and TimePointBoxCount or 1 and 50
        // as the range, before std::stoi reads them below.
        timePointCount.Text = table::ParseIntInRange(timePointCount.Text, 0, 1, TimePointBoxCount);
        variablesPerTimePoint.Text = table::ParseIntInRange(variablesPerTimePoint.Text, 0, 1, 50);
    }
    if (!bothGiven || timePointCount.Text == "1") {
        timePoints_ = perTimePoint_ = 0;
        for (ui::ListBox& box : timeBoxes) box.Visible = false;
        for (ui::Label& marker : timeBoxMarkers) marker.Visible = false;
        timeBoxButtons.Visible = false;
        return;
    }
    timePoints_ = std::stoi(timePointCount.Text);
    perTimePoint_ = std::stoi(variablesPerTimePoint.Text);
    for (int i = 0; i < TimePointBoxCount; ++i) {
        const bool shown = i < timePoints_;
        // Boxes past the time point count are disabled as well as hidden.
        timeBoxes[static_cast<std::size_t>(i)].Visible = timeBoxes[static_cast<std::size_t>(i)].Enabled = shown;
        timeBoxMarkers[static_cast<std::size_t>(i)].Visible = shown;
    }
    timeBoxButtons.Visible = timePoints_ > 0 && perTimePoint_ > 0;
}

// Checked on leaving the count. A text that is not a whole number gets the field error, and a
// count below 2 gets a message, since LayOutTimeBoxes treats a single time point as no time
// separation; focus returns to the edit in both cases.
void PatternDialog::CheckTimePointCount() {
    if (!WholeNumberIn(timePointCount, timePointCountCaption)) return;
    if (std::stoi(timePointCount.Text) < 2) {
        program_.Message("Time point must be greater than 1. Increase the quantity.",
                         "Az időpontok száma nem lehet 1. Növelje meg az értéket!");
        FocusRequest = &timePointCount;
    }
}

// Records the box that Put and Back act on, paints only that box yellow, then rechecks the ready
// mark.
void PatternDialog::MakeCurrentTimeBox(int box) {
    currentTimeBox_ = box;
    for (int i = 0; i < TimePointBoxCount; ++i)
        timeBoxes[static_cast<std::size_t>(i)].ControlColor = i == box ? ui::clYellow : ui::clWindow;
    MarkDistributionReady();
}

// Returns the selected offered names and removes them from the list. Deletion runs from the last
// index down, so removing an item does not shift the indices still to be visited; the lists are
// then flagged as changed.
std::vector<std::string> PatternDialog::TakeSelectedOffered() {
    std::vector<std::string> taken = offeredVariables.SelectedItems();
    for (int i = offeredVariables.Count() - 1; i >= 0; --i) {
        if (offeredVariables.Selected(i)) offeredVariables.Delete(i);
    }
    program_.Frame.ListsUntouched = false;
    return taken;
}

// The whole move is refused when it would overfill the current box: with 4 variables per time
// point, a box holding 3 and 2 names selected gives 5 > 4, and nothing moves.
void PatternDialog::PutIntoTimeBox() {
    if (currentTimeBox_ < 0) {
        program_.Message("Nothing to move!", "Nincs mit mozgatni!");
        return;
    }
    ui::ListBox& box = timeBoxes[static_cast<std::size_t>(currentTimeBox_)];
    if (box.Count() + offeredVariables.SelCount() > perTimePoint_) {
        const std::string k = std::to_string(perTimePoint_);
        program_.Message("Too many variables are specified.\r\nOnly " + k + " are allowed.",
                         "Túl sok változót jelölt ki.\r\nLegfeljebb " + k + " választható ki.");
        return;
    }
    for (const std::string& name : TakeSelectedOffered()) box.Add(name);
    MarkDistributionReady();
}

// Removes the selected names of the current box, from the last index down, and hands them to
// selection.GiveBack.
void PatternDialog::BackFromTimeBox() {
    if (currentTimeBox_ < 0) {
        program_.Message("Nothing to move!", "Nincs mit mozgatni!");
        return;
    }
    ui::ListBox& box = timeBoxes[static_cast<std::size_t>(currentTimeBox_)];
    const std::vector<std::string> names = box.SelectedItems();
    for (int i = box.Count() - 1; i >= 0; --i) {
        if (box.Selected(i)) box.Delete(i);
    }
    selection.GiveBack(names);
    MarkDistributionReady();
}

// Ready means the selected count equals time points times variables per time point, so 3 time
// points of 4 need exactly 12 selected names. When ready, the markers of the shown boxes turn red
// and both grouping buttons take kReadyColor.
void PatternDialog::MarkDistributionReady() {
    // With no time box shown there is nowhere to deal the variables to.
    distributionReady_ = timePoints_ > 0 && offeredVariables.SelCount() == timePoints_ * perTimePoint_;
    for (int i = 0; i < TimePointBoxCount; ++i) {
        timeBoxMarkers[static_cast<std::size_t>(i)].FontColor =
            distributionReady_ && i < timePoints_ ? ui::clRed : ui::clBlack;
    }
    for (ui::SpeedButton* button : {&groupByVariablesButton, &groupByTimeButton})
        button->ControlColor = distributionReady_ ? kReadyColor : ui::clBtnFace;
}

// Both grouping buttons refuse to run until the ready mark is set, so Distribute works on a
// selection the ready mark has accepted.
void PatternDialog::DistributeByVariables() {
    if (!distributionReady_) {
        program_.Message("Nothing to distribute!", "Nincs mit szétosztani!");
        return;
    }
    Distribute(true);
}

void PatternDialog::DistributeByTime() {
    if (!distributionReady_) {
        program_.Message("How to distribute?", "Hogy kell szétosztani!");
        return;
    }
    Distribute(false);
}

// By variables the selection is measure 1 at every time point, then measure 2, ...; by time it
// is every measure of time point 1, then of time point 2, ...
void PatternDialog::Distribute(bool byVariables) {
    // Example with 3 time points of 2 variables and names a1 to a6 in the order they are taken: by
    // variables, j % 3 puts them in boxes 1,2,3,1,2,3; by time, j / 2 puts them in 1,1,2,2,3,3.
    const std::vector<std::string> names = TakeSelectedOffered();
    for (std::size_t j = 0; j < names.size(); ++j) {
        const std::size_t box = byVariables ? j % static_cast<std::size_t>(timePoints_)
                                            : j / static_cast<std::size_t>(perTimePoint_);
        timeBoxes[box].Add(names[j]);
    }
    MarkDistributionReady();
}

// The caption names the one selected X variable in quotes, leaving the quotes empty when none is
// selected, or gives the count for two or more; the window then shows modally.
void PatternDialog::OpenWeightsWindow() {
    const std::vector<std::string> chosen = analysedVariables.SelectedItems();
    WeightsWindow& window = program_.Window<WeightsWindow>();
    if (chosen.size() < 2) {
        const std::string name = "\"" + (chosen.empty() ? std::string() : chosen.front()) + "\"";
        window.Caption = program_.Text("Weight of variable " + name, name + " változó súlya");
    } else {
        const std::string n = std::to_string(chosen.size());
        window.Caption = program_.Text("Weight of " + n + " variables", n + " változó súlya");
    }
    program_.Host().ShowModal(window);
}

// The long hint of the Y list is shown only when it is not empty.
void PatternDialog::ExplainSelectedVariables() {
    const std::string hint = run::LongHintOf(selectedVariables.Hint);
    if (!hint.empty()) program_.Host().ShowMessage(hint);
}

// The hint edit switch toggles on its own group; OK applies the weight and carries the Ok result,
// while Cancel only carries Cancel.
WeightsWindow::WeightsWindow(run::Program& program) : ui::Form("TWeightForm"), program_(program) {
    Tag = 3391;
    Caption = "Weight of . . .";
    OnActivate = [this] { FormActivate(); };
    rememberedWeights.OnChange = [this] { RememberedWeightChosen(); };
    okButton.Caption = "OK";
    okButton.ModalResultValue = ui::ModalResult::Ok;
    okButton.OnClick = [this] { ApplyWeight(); };
    cancelButton.Caption = "Cancel";
    cancelButton.ModalResultValue = ui::ModalResult::Cancel;
    hintEditSwitch.Caption = "Hint edit";
    hintEditSwitch.GroupIndex = 1;
    hintEditSwitch.AllowAllUp = true;
    rememberedWeightsCaption.Caption = "Remembered weights:";
    weightCaption.Caption = "Weight:";
    Layout = ui::Column{ui::Labelled{rememberedWeightsCaption, rememberedWeights},
                        ui::Labelled{weightCaption, ui::Chars{10, weight}},
                        ui::Buttons{hintEditSwitch, okButton, cancelButton}};
}

// On each activation the remembered entries are read again from the dialog's weights list, and the
// choice and weight are cleared. With exactly one X variable selected, the first entry's value
// part is proposed as the weight.
void WeightsWindow::FormActivate() {
    const PatternDialog& dialog = program_.Window<PatternDialog>();
    rememberedWeights.Items = dialog.selection.RememberedEntries(dialog.variableWeights);
    rememberedWeights.ItemIndex = -1;
    rememberedWeights.Text.clear();
    weight.Text.clear();
    if (dialog.analysedVariables.SelCount() == 1 && !rememberedWeights.Items.empty())
        weight.Text = table::GetValuePart(rememberedWeights.Items.front());
    FocusRequest = &weight;
}

void WeightsWindow::RememberedWeightChosen() { weight.Text = table::GetValuePart(rememberedWeights.CurrentText()); }

// The weight is first rewritten with the program's decimal separator. An empty weight stores
// nothing; otherwise it is set as remembered on the dialog's weights list.
void WeightsWindow::ApplyWeight() {
    weight.Text = table::NormalizeDecimalSeparator(weight.Text, program_.Frame.DecimalSep);
    if (weight.Text.empty()) return;
    PatternDialog& dialog = program_.Window<PatternDialog>();
    dialog.selection.SetRemembered(dialog.variableWeights, weight.Text);
}

}  // namespace tesmora::pattern
