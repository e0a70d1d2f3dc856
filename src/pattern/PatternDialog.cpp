/*
 * Sets up and runs the dialog where a pattern-oriented module is picked, variables are sorted into
 * its role lists and its options are set. The constructor and SetUpOptions fill the controls,
 * attach their handlers and declare the layout, and FormCreate fires the option fields' exit
 * handlers once to clean their starting texts. Picking a module by button or page tab stores its
 * code in program_.Frame.AnalysisCode and reruns FormActivate, which refreshes Table.Mx and the
 * description line and, through LayOutForCode and LayoutOf, the role lists shown. Buttons, pages,
 * layouts and description lines are all indexed by code - FirstPatternCode, so they must keep one
 * order.
 */
#include "pattern/PatternDialog.hpp"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

#include "io/FileLookup.hpp"
#include "run/AnalysisDescriptions.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/DataFiles.hpp"
#include "run/DuplicateNamesWindow.hpp"
#include "run/HelpTopic.hpp"
#include "run/Program.hpp"
#include "run/SwitchWords.hpp"
#include "run/UserCopies.hpp"
#include "table/NumberTexts.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::pattern {

namespace {

// A switch is lime while on and yellow while off; ToggleSwitch picks the colour from the state it
// has just written into the caption.
constexpr ui::Color kSwitchOnColor = ui::clLime;
// A new-variable name's marker turns this colour only when the name is neither empty nor already a
// variable; red marks a name that can't be used.
constexpr ui::Color kFreeNameColor = ui::clLime;

// The role captions of one module: the analysed variables' list, and the other lists shown.
struct RoleCaption {
    // Pointers to members rather than to controls, so one constant table serves the dialog;
    // LayOutForCode applies them to this dialog with ->*.
    ui::Panel PatternDialog::*Panel;
    ui::Label PatternDialog::*Caption;
    // The role's caption in each language; program_.Text chooses between them each time the module
    // is laid out.
    const char* English;
    const char* Hungarian;
};

// The analysed list as most modules name it; a module that calls it something else writes its own
// entry for analysedPanel instead.
constexpr RoleCaption kAnalysed = {&PatternDialog::analysedPanel, &PatternDialog::analysedCaption, "X variables",
                                   "X változók"};
// Used by every layout but one: time fusion names conditionPanel again, with a time point caption
// in place of this one.
constexpr RoleCaption kCondition = {&PatternDialog::conditionPanel, &PatternDialog::conditionCaption,
                                    "Conditional grouping variable", "Feltételes csop. változó"};

// The role lists one module shows; a panel named by no role stays hidden, because LayOutForCode
// hides them all before showing these.
struct ModuleLayout {
    std::vector<RoleCaption> Roles;
};

// Which role lists each module shows, with their captions, by code.
const ModuleLayout& LayoutOf(int code) {
    // Built once, on the first call. Entry i belongs to code FirstPatternCode + i, in the order of
    // the module buttons: entry 1 (Imputation) shows the starting list captioned as the dependent
    // variable, entry 6 (ExaCon) uses the analysed and selected lists for row and column
    // variables.
    static const ModuleLayout layouts[PatternModuleCount] = {
        {{kAnalysed, kCondition}},
        {{kAnalysed,
          {&PatternDialog::startingPanel, &PatternDialog::startingCaption, "Dependent variable", "Függő változó"},
          kCondition}},
        {{kAnalysed, kCondition}},
        {{kAnalysed, kCondition}},
        {{kAnalysed,
          {&PatternDialog::startingPanel, &PatternDialog::startingCaption, "Starting clustering variable",
           "Kezdeti klaszterek változója"},
          kCondition}},
        {{{&PatternDialog::analysedPanel, &PatternDialog::analysedCaption, "Discrete variables", "Diszkrét változók"},
          kCondition}},
        {{{&PatternDialog::analysedPanel, &PatternDialog::analysedCaption, "Row variables", "Sorváltozók"},
          {&PatternDialog::selectedPanel, &PatternDialog::selectedCaption, "Column variables", "Oszlopváltozók"},
          kCondition}},
        {{kAnalysed,
          {&PatternDialog::selectedPanel, &PatternDialog::selectedCaption, "Clustering variables", "Klaszterváltozók"},
          {&PatternDialog::groupingPanel, &PatternDialog::groupingCaption, "Grouping variable",
           "Csoportosító változó"},
          kCondition}},
        {{kAnalysed, kCondition,
          {&PatternDialog::controlPanel, &PatternDialog::controlCaption, "Control clustering variable",
           "Kontroll klaszterváltozó"}}},
        {{{&PatternDialog::caseCodePanel, &PatternDialog::caseCodeCaption, "Case code variable", "Esetkód-változó"},
          kCondition}},
        {{kAnalysed,
          {&PatternDialog::caseCodePanel, &PatternDialog::caseCodeCaption, "Case code variable", "Esetkód-változó"},
          {&PatternDialog::conditionPanel, &PatternDialog::conditionCaption, "Time point variable",
           "Időpont-változó"}}},
        {{kAnalysed,
          {&PatternDialog::startingPanel, &PatternDialog::startingCaption, "Clustering variable to validate",
           "Validálandó klaszterváltozó"},
          kCondition}},
    };
    // The code must lie from FirstPatternCode to FirstPatternCode + PatternModuleCount - 1;
    // FormActivate checks this before LayOutForCode asks for a layout.
    return layouts[code - FirstPatternCode];
}

// The caption itself holds the switch's state: a toggle whose caption reads Off turns On and lime,
// one that reads On turns Off and yellow.
void ToggleSwitch(ui::StaticText& toggle, bool english) {
    const bool on = !run::SwitchIsOn(toggle.Caption);
    // The caption is written in the language passed now, so a click after the language has changed
    // rewrites it in the new one.
    toggle.Caption = run::SwitchCaption(on ? run::SwitchState::On : run::SwitchState::Off, english);
    toggle.ControlColor = on ? kSwitchOnColor : ui::clYellow;
}

}  // namespace

PatternDialog::PatternDialog(run::Program& program)
    : ui::Form("TTyrnaDesForm"), selection(program, offeredVariables, gridOrderKeys), program_(program) {
    Tag = 3390;
    Caption = "Pattern-oriented analyses";
    // Each activation reruns FormActivate, which refreshes the table size, the description and the
    // role lists for the current code.
    OnActivate = [this] { FormActivate(); };
    // These run before anything else is set here, and DeclareLayout runs last, so every control
    // has its items, texts and handlers by the time the layout is declared.
    SetUpLists();
    SetUpOptions();
    SetUpTimeBoxes();

    // Button i stands for code FirstPatternCode + i; this order must match the pages of
    // modulePages, pageCaptions and the entries of LayoutOf, as each of them is indexed by code -
    // FirstPatternCode.
    const std::pair<ui::SpeedButton*, const char*> modules[PatternModuleCount] = {
        {&describeButton, "Description"}, {&imputeButton, "Imputation"},   {&residueButton, "Residue"},
        {&clusterButton, "Hierarchical"}, {&relocateButton, "K-means"},    {&cfaButton, "CFA"},
        {&exaconButton, "ExaCon"},        {&centroidButton, "Centroid"},   {&densePointButton, "DensePoint"},
        {&timeSeparationButton, "Time separation"}, {&timeFusionButton, "Time fusion"},
        {&validationButton, "Validation"}};
    for (int i = 0; i < PatternModuleCount; ++i) {
        auto [button, caption] = modules[i];
        button->Caption = caption;
        button->GroupIndex = 1;
        // i is captured by value, so each handler keeps its own code: the fourth button (i = 3,
        // Hierarchical) calls ModuleButtonClicked with FirstPatternCode + 3.
        button->OnClick = [this, i] { ModuleButtonClicked(FirstPatternCode + i); };
    }
    const char* pageCaptions[PatternModuleCount] = {"Descr",    "Imput", "Resid", "Hierar", "K-means", "CFA",
                                                    "Exacon",   "Centroid", "DPA", "Separ", "Fusion", "Validation"};
    // modulePages must already hold a page for each module, counted from 0 in the same order as
    // the buttons.
    for (int i = 0; i < PatternModuleCount; ++i) modulePages.Pages()[static_cast<std::size_t>(i)]->Caption = pageCaptions[i];
    // Picking a page by its tab takes the same way as a button click: PageChanged stores the code
    // and reruns FormActivate.
    modulePages.OnChange = [this] { PageChanged(); };

    descriptionCaption.Caption = "Description of the module:";
    // Descriptions are read and saved by line number, one module to a line of the description
    // file, and run::RefuseLineBreak is handed the box on every change.
    description.OnChange = [this] { run::RefuseLineBreak(program_, description); };
    // A hidden list holding the lines of the description file; FormActivate loads it and
    // SaveDescription writes it back.
    descriptionLines.Visible = false;
    saveDescriptionButton.Caption = "Save";
    saveDescriptionButton.OnClick = [this] { SaveDescription(); };

    hintEditSwitch.Caption = "Hint edit";
    hintEditSwitch.AllowAllUp = true;
    // The module buttons share group 1; this switch alone has group 2, and AllowAllUp lets it be
    // raised again.
    hintEditSwitch.GroupIndex = 2;
    runButton.Caption = "Run";
    runButton.Default = true;
    runButton.OnClick = [this] { RunAnalysis(); };
    resetButton.Caption = "&Reset";
    resetButton.OnClick = [this] { ResetLists(); };
    helpButton.Caption = "Help";
    helpButton.OnClick = [this] { ShowHelp(); };
    DeclareLayout();
}

// Both language lists of each kind are hidden and only serve as sources of items; the combo boxes
// start with the English ones.
void PatternDialog::SetUpOptions() {
    englishImputationMethods.Items = {"Mean", "Twin  (nearest neighbor)", "Multiple regression"};
    hungarianImputationMethods.Items = {"Átlag", "Iker  (legközelebbi szomszéd)", "Többszörös lineáris regresszió"};
    englishDistanceTypes.Items = {"Average Squared Euclidian", "Pearson correlation"};
    hungarianDistanceTypes.Items = {"Átlagos négyzetes Euklideszi", "Pearson korreláció"};
    englishFusionMethods.Items = {"Average Linkage between Groups",
                                  "Single Linkage (Nearest neighbor)",
                                  "Complete Linkage (Furthest neighbor)",
                                  "Centroid",
                                  "Median",
                                  "Ward's method",
                                  "Beta-flexible"};
    hungarianFusionMethods.Items = {"Átlagos távolság",
                                    "Minimális távolság (Legközelebbi szomszéd)",
                                    "Maximális távolság (Legtávolabbi szomszéd)",
                                    "Centroid",
                                    "Medián",
                                    "Ward",
                                    "Béta-flexibilis"};
    for (ui::ListBox* source : {&englishImputationMethods, &hungarianImputationMethods, &englishDistanceTypes,
                                &hungarianDistanceTypes, &englishFusionMethods, &hungarianFusionMethods}) {
        source->Visible = false;
    }
    imputationMethod.Items = englishImputationMethods.Items;
    imputationMethod.SetItemIndex(0);
    // Index 1 is the Twin (nearest neighbour) method, the one that uses the fields on twinPanel.
    imputationMethod.OnChange = [this] { twinPanel.Visible = imputationMethod.ItemIndex == 1; };
    for (ui::ComboBox* distance : {&imputationDistance, &residueDistance, &clusterDistance, &densePointDistance}) {
        distance->Items = englishDistanceTypes.Items;
        distance->SetItemIndex(0);
    }
    fusionMethod.Items = englishFusionMethods.Items;
    // Index 5 of the seven fusion methods is Ward's method, the starting choice; FormCreate sets
    // the same index again, and betaPanel shows only while BetaFlexibleIndex is chosen.
    fusionMethod.SetItemIndex(5);
    fusionMethod.OnChange = [this] { betaPanel.Visible = fusionMethod.ItemIndex == BetaFlexibleIndex; };

    // The form's texts; FormCreate cleans most of them once the decimal separator is known.
    const std::pair<ui::Edit*, const char*> texts[] = {
        {&usablePerVariable, "80"},   {&usablePerCase, "75"},       {&imputationThreshold, "0,7"},
        {&twinCount, "1"},            {&residueThreshold, "0,7"},   {&betaValue, "-0,20"},
        {&smallestReportedSize, "1"}, {&largestReportedSize, "2"},  {&clusterIterations, "25"},
        {&clusterTolerance, "0,0001"}, {&relocateIterations, "25"}, {&relocateTolerance, "0,0001"},
        {&clusterCount, "3"},         {&savingThreshold, "0,7"},    {&neighbourThreshold, "0,25"},
        {&identicalThreshold, "0,05"}, {&densePointCount, "15"},    {&referenceGroup, "0"},
        {&dissimilarityLimit, "0,50"}, {&similarityLimit, "0,05"},  {&validationIterations, "25"},
        {&validationTolerance, "0,0001"}, {&repetitions, "10"}};
    for (auto [edit, text] : texts) edit->Text = text;
    validationTolerance.Visible = false;

    // Leaving a field cleans its text: whole numbers, then real numbers, each with the default
    // for an unreadable text and its range.
    CleanOptionOnExit(usablePerVariable, 80, 50, 100);
    CleanOptionOnExit(usablePerCase, 80, 50, 100);
    CleanOptionOnExit(twinCount, 1, 1, 5);
    // Iteration counts allow 0 to 200; relocateIterations and validationIterations fall back to 10
    // although they start at 25.
    CleanOptionOnExit(clusterIterations, 25, 0, 200);
    CleanOptionOnExit(relocateIterations, 10, 0, 200);
    CleanOptionOnExit(validationIterations, 10, 0, 200);
    CleanOptionOnExit(clusterCount, 3, 1, 100);
    CleanOptionOnExit(densePointCount, 15, 1, 200999);
    CleanOptionOnExit(referenceGroup, 0, 0, 100);
    CleanOptionOnExit(repetitions, 10, 1, 100);
    CleanOptionOnExit(fusedTimePointCount, 2, 0, 12);
    // The upper bound is read from program_.Table.Mx each time the field is left, not when the
    // handler is made, so it follows the current table: with Mx = 150 the range is 2 to 150, with
    // Mx of 0 or 1 only 2 is left.
    largestReportedSize.OnExit = [this] {
        largestReportedSize.Text = table::ParseIntInRange(largestReportedSize.Text, 2, 2, std::max(2, program_.Table.Mx));
    };
    // Each real field is parsed and rewritten with program_.Frame.DecimalSep, so the comma
    // starting texts take the current separator. imputationThreshold falls back to 0.01 although
    // it starts at 0,7.
    CleanOptionOnExit(imputationThreshold, 0.01, 0.0001, 999.0);
    CleanOptionOnExit(residueThreshold, 0.7, 0.0001, 999.0);
    CleanOptionOnExit(savingThreshold, 0.7, 0.0001, 999.0);
    // The range -1 to 1 is the one betaCaption and betaEndCaption print around the field; an
    // unreadable text becomes 0.
    CleanOptionOnExit(betaValue, 0.0, -1.0, 1.0);
    CleanOptionOnExit(clusterTolerance, 0.0001, 0.0001, 0.01);
    CleanOptionOnExit(relocateTolerance, 0.0001, 0.0001, 0.1);
    CleanOptionOnExit(validationTolerance, 0.0001, 0.0001, 0.1);
    CleanOptionOnExit(neighbourThreshold, 0.5, 0.01, 100.0);
    CleanOptionOnExit(identicalThreshold, 0.05, 0.001, 100.0);
    CleanOptionOnExit(dissimilarityLimit, 0.3, 0.0001, 0.9);
    CleanOptionOnExit(similarityLimit, 0.01, 0.0001, 0.1);

    twinCountMinus.Caption = "-";
    twinCountPlus.Caption = "+";
    // Steps only from an exact text of 1 to 4, so the count stays inside the 1 to 5 its cleaner
    // allows and std::stoi never gets a text it can't read; at 5 a further click does nothing.
    twinCountPlus.OnClick = [this] {
        const std::string& t = twinCount.Text;
        if (t == "1" || t == "2" || t == "3" || t == "4") twinCount.Text = std::to_string(std::stoi(t) + 1);
    };
    // The mirror of the plus button: only 2 to 5 step down, so 1 is the floor.
    twinCountMinus.OnClick = [this] {
        const std::string& t = twinCount.Text;
        if (t == "2" || t == "3" || t == "4" || t == "5") twinCount.Text = std::to_string(std::stoi(t) - 1);
    };
    // Each switch first gets an Off caption and is then toggled, so it starts On in lime;
    // reliabilityCheck is toggled once more below and so starts Off.
    for (ui::StaticText* toggle : {&imputationStandardize, &residueStandardize, &clusterStandardize,
                                   &relocateStandardize, &centroidStandardize, &densePointStandardize,
                                   &validationStandardize, &reliabilityCheck}) {
        toggle->Caption = run::SwitchCaption(run::SwitchState::Off, program_.Frame.UiEnglish);
        ToggleSwitch(*toggle, program_.Frame.UiEnglish);
        // UiEnglish is read at each click, and the captured pointer is to a member of the dialog,
        // which lives as long as the handler.
        toggle->OnClick = [this, toggle] { ToggleSwitch(*toggle, program_.Frame.UiEnglish); };
    }
    ToggleSwitch(reliabilityCheck, program_.Frame.UiEnglish);

    const std::pair<ui::CheckBox*, ui::Panel*> shownWhileChecked[] = {{&saveImputedFile, &imputedFilePanel},
                                                                      {&saveClusterVariable, &clusterVariablePanel},
                                                                      {&relocateAfterHierarchy, &relocationPanel},
                                                                      {&saveClusteringVariable, &clusteringVariablePanel},
                                                                      {&saveWeightedSum, &weightedSumPanel}};
    // Each panel starts hidden and then follows its box on every click, so a file name or new-name
    // field shows only while its saving option is checked.
    for (auto [box, panel] : shownWhileChecked) {
        panel->Visible = false;
        box->OnClick = [box, panel] { panel->Visible = box->Checked; };
    }
    // Shown later only by their own handlers: twinPanel by the imputation method, betaPanel by the
    // fusion method.
    twinPanel.Visible = false;
    betaPanel.Visible = false;
    referenceGroupPanel.Visible = false;
    chooseImputedFileButton.Caption = "...";
    chooseImputedFileButton.OnClick = [this] { ChooseImputedFile(); };
    // Each new-variable name gets a marker beside it that stays red until a change finds the name
    // free.
    WatchNewVariableName(weightedSumName, weightedSumNameState);
    WatchNewVariableName(clusterVariableName, clusterVariableNameState);
    WatchNewVariableName(clusteringVariableName, clusteringVariableNameState);

    timePointsTogether.Checked = true;
    permutedControls.Checked = true;
    const std::pair<ui::RadioButton*, int> kinds[] = {
        {&permutedControls, 1}, {&uniformControls, 2}, {&normalControls, 3}, {&correlatedNormalControls, 3}};
    // A click stores the control kind's number in SimulationKind; the radio checked at start is
    // the one whose click sets kind 1.
    for (auto [radio, kind] : kinds) radio->OnClick = [this, kind] { SimulationKind = kind; };

    correlationMatrix.Caption = "Compute correlation matrix";
    compareGroupCorrelations.Caption = "Compare the correlations of the conditional groups";
    saveWeightedSum.Caption = "Save weighted sum of selected variables";
    weightedSumNameCaption.Caption = clusterVariableNameCaption.Caption = clusteringVariableNameCaption.Caption =
        "Short name:";
    imputationMethodCaption.Caption = "Method of imputation:";
    usablePerVariableCaption.Caption = "Minimal % of usable data per variable";
    usablePerCaseCaption.Caption = "Minimal % of usable data for the selected variables per case";
    imputationDistanceCaption.Caption = clusterDistanceCaption.Caption = "Distance type:";
    imputationThresholdCaption.Caption = residueThresholdCaption.Caption = "Threshold:";
    for (ui::Label* caption : {&imputationStandardizeCaption, &residueStandardizeCaption, &clusterStandardizeCaption,
                               &relocateStandardizeCaption, &centroidStandardizeCaption,
                               &densePointStandardizeCaption, &validationStandardizeCaption}) {
        caption->Caption = "Standardize variables: ";
    }
    saveImputedFile.Caption = "Save data after imputation in a new file";
    imputedDataFileCaption.Caption = "File name:";
    twinCountCaption.Caption = "Number of twins required:";
    residueDistanceCaption.Caption = densePointDistanceCaption.Caption = "Distance measure:";
    saveResidualIndicator.Caption = "Save residual indicator as new variable";
    saveDensityVariables.Caption = "Create and save density variables";
    saveTenBandZones.Caption = "Create ten-band zones of the input variables";
    fusionMethodCaption.Caption = "Method:";
    betaCaption.Caption = "Beta value:   -1  <";
    betaEndCaption.Caption = "< 1";
    reportedSizesBox.Caption = " Report results for clusters of size ";
    smallestReportedCaption.Caption = "from";
    largestReportedCaption.Caption = "to";
    relocateAfterHierarchy.Caption = "Perform relocation after hierarchical clustering";
    clusterIterationsCaption.Caption = relocateIterationsCaption.Caption = validationIterationsCaption.Caption =
        "Maximal number of iterations:";
    clusterToleranceCaption.Caption = relocateToleranceCaption.Caption = "Tolerance:";
    saveClusterVariable.Caption = "Save final cluster variable";
    clusterCountCaption.Caption = "Number of clusters:";
    saveClusteringVariable.Caption = "Save final clustering variable";
    savingThresholdCaption.Caption = "Saving threshold:";
    saveConfigurationCode.Caption = "Save configuration code variable";
    dissimilarityLimitCaption.Caption = "Lower limit of dissimilarity:";
    similarityLimitCaption.Caption = "Upper limit of similarity:";
    neighbourThresholdCaption.Caption = "Threshold of being a neighbor:";
    identicalThresholdCaption.Caption = "Threshold of being identical dense point:";
    densePointCountCaption.Caption = "Maximal number of dense points:";
    saveDensePointIndicator.Caption = "Save dense point indicator variable";
    referenceGroupCaption.Caption = "Reference conditional group index:";
    timePointCountCaption.Caption = fusedTimePointCountCaption.Caption = "Number of time points:";
    variablesPerTimePointCaption.Caption = "Number of variables at each time point:";
    timePointsSeparated.Caption = "Time points separated";
    timePointsTogether.Caption = "Time points together";
    reliabilityCheckCaption.Caption = "Reliability check of cluster results via simulation: ";
    repetitionsCaption.Caption = "Number of independent repetitions:";
    permutedControls.Caption = "random permutation of variable values";
    uniformControls.Caption = "Independent random uniform controls";
    normalControls.Caption = "Independent random normal controls";
    correlatedNormalControls.Caption = "correlated random normal controls";
    saveCentreDistance.Caption = "Save the distance from the own cluster centre";
}

// Fires each listed field's OnExit once, so its starting text goes through the same cleaning as a
// user's edit and real numbers take the current decimal separator. The combo boxes then go back to
// their starting choices, index 5 again being Ward's method.
void PatternDialog::FormCreate() {
    AtTopOfScreen = true;
    for (ui::Edit* edit : {&residueThreshold, &twinCount, &usablePerCase, &usablePerVariable, &imputationThreshold,
                           &betaValue, &largestReportedSize, &clusterIterations, &clusterTolerance,
                           &relocateIterations, &relocateTolerance, &clusterCount, &repetitions, &neighbourThreshold,
                           &identicalThreshold, &similarityLimit, &dissimilarityLimit}) {
        ui::Fire(edit->OnExit);
    }
    imputationMethod.SetItemIndex(0);
    imputationDistance.SetItemIndex(0);
    residueDistance.SetItemIndex(0);
    clusterDistance.SetItemIndex(0);
    densePointDistance.SetItemIndex(0);
    fusionMethod.SetItemIndex(5);
}

// The edit is captured by reference and must outlive the handler, as the dialog's own fields do;
// default and range are fixed when the handler is made.
void PatternDialog::CleanOptionOnExit(ui::Edit& edit, int defaultValue, int min, int max) {
    edit.OnExit = [&edit, defaultValue, min, max] {
        edit.Text = table::ParseIntInRange(edit.Text, defaultValue, min, max);
    };
}

void PatternDialog::CleanOptionOnExit(ui::Edit& edit, double defaultValue, double min, double max) {
    // Captures this so that program_.Frame.DecimalSep is read at each exit; a changed separator is
    // used the next time the field is left.
    edit.OnExit = [this, &edit, defaultValue, min, max] {
        edit.Text = table::CleanRealInRange(edit.Text, defaultValue, min, max, program_.Frame.DecimalSep);
    };
}

// An empty name counts as taken. The marker starts red, so leaving the field before a change has
// found a free name brings up the message.
void PatternDialog::WatchNewVariableName(ui::Edit& name, ui::StaticText& state) {
    state.Caption = "  ";
    state.ControlColor = ui::clRed;
    name.OnChange = [this, &name, &state] {
        // Looked up against the current variables at every keystroke: typing a name the table
        // already has turns the marker red again.
        const bool taken = name.Text.empty() || table::VariableNameExists(program_, name.Text);
        state.ControlColor = taken ? ui::clRed : kFreeNameColor;
    };
    name.OnExit = [this, &state] {
        // The colour set by the change handler is the only record of the check, so the exit
        // handler reads it back instead of looking the name up again.
        if (state.ControlColor == ui::clRed) {
            program_.Message("You have a variable with this name. Enter a different name.",
                             "Már van ilyen nevű változója, adjon új nevet!");
        }
    };
}

// Declares the whole form as one tree; the pages inside ui::Pages must follow module code order,
// as modulePages is indexed by code - FirstPatternCode.
void PatternDialog::DeclareLayout() {
    // A role list with a positive line count is held to that many lines; the analysed list, given
    // 0, is used as it is. The arrow paired in each Target is the one LayOutForCode shows and
    // hides with its panel.
    auto role = [](ui::Panel& panel, ui::SpeedButton& arrow, ui::Label& caption, ui::ListBox& list, int lines) {
        ui::Layout field = lines > 0 ? ui::Layout(ui::Lines{lines, list}) : ui::Layout(list);
        return ui::Picker::Target{arrow, ui::Group{panel, ui::Labelled{caption, field}}};
    };
    auto standardize = [](ui::Label& caption, ui::StaticText& toggle) { return ui::Row{caption, toggle}; };
    // A new-name field is eight characters wide, followed by its state marker.
    auto newName = [](ui::Label& caption, ui::Edit& name, ui::StaticText& state) {
        return ui::Row{ui::Labelled{caption, ui::Chars{8, name}}, state};
    };
    ui::Layout boxes = ui::Row{};
    // One labelled list per time box, six lines tall, all in one row placed inside timeBoxPanel.
    for (int i = 0; i < TimePointBoxCount; ++i) {
        boxes.Items.push_back(ui::Labelled{timeBoxMarkers[static_cast<std::size_t>(i)],
                                          ui::Lines{6, timeBoxes[static_cast<std::size_t>(i)]}});
    }
    Layout = ui::Column{
        ui::Group{moduleBar,
                  ui::Row{describeButton, imputeButton, residueButton, clusterButton, relocateButton, cfaButton,
                          exaconButton, centroidButton, densePointButton, timeSeparationButton, timeFusionButton,
                          validationButton}},
        ui::Labelled{descriptionCaption, ui::Row{ui::Lines{2, description}, saveDescriptionButton}},
        ui::Row{
            ui::Picker{ui::Column{ui::Labelled{offeredCaption, offeredVariables}, textVariables.hint,
                                  ui::Row{sameHeadSwitch, sameNumberSwitch, separatorButton}},
                       {role(analysedPanel, analysedArrow, analysedCaption, analysedVariables, 0),
                        role(selectedPanel, selectedArrow, selectedCaption, selectedVariables, 4),
                        role(startingPanel, startingArrow, startingCaption, startingClusteringVariable, 1),
                        role(groupingPanel, groupingArrow, groupingCaption, groupingVariable, 1),
                        role(controlPanel, controlArrow, controlCaption, controlClusteringVariable, 1),
                        role(caseCodePanel, caseCodeArrow, caseCodeCaption, caseCodeVariable, 1),
                        role(conditionPanel, conditionArrow, conditionCaption, conditionVariable, 1)}},
            ui::Pages{
                modulePages,
                {ui::Group{describePage,
                           ui::Column{correlationMatrix, compareGroupCorrelations, saveWeightedSum,
                                      ui::Group{weightedSumPanel,
                                                newName(weightedSumNameCaption, weightedSumName,
                                                        weightedSumNameState)}}},
                 ui::Group{imputePage,
                           ui::Column{ui::Labelled{imputationMethodCaption, imputationMethod},
                                      ui::Labelled{usablePerVariableCaption, ui::Chars{4, usablePerVariable}},
                                      ui::Group{twinPanel,
                                                ui::Column{ui::Labelled{usablePerCaseCaption, ui::Chars{4, usablePerCase}},
                                                           ui::Labelled{imputationDistanceCaption, imputationDistance},
                                                           ui::Labelled{imputationThresholdCaption,
                                                                        ui::Chars{8, imputationThreshold}},
                                                           standardize(imputationStandardizeCaption,
                                                                       imputationStandardize)}},
                                      saveImputedFile,
                                      ui::Group{imputedFilePanel,
                                                ui::Labelled{imputedDataFileCaption,
                                                             ui::Row{imputedDataFile, chooseImputedFileButton}}}}},
                 ui::Group{residuePage,
                           ui::Column{ui::Labelled{twinCountCaption,
                                                   ui::Row{ui::Chars{3, twinCount}, twinCountMinus, twinCountPlus}},
                                      ui::Labelled{residueDistanceCaption, ui::Chars{32, residueDistance}},
                                      ui::Labelled{residueThresholdCaption, ui::Chars{8, residueThreshold}},
                                      standardize(residueStandardizeCaption, residueStandardize),
                                      saveResidualIndicator, saveDensityVariables, saveTenBandZones}},
                 ui::Group{clusterPage,
                           ui::Column{ui::Labelled{fusionMethodCaption, fusionMethod},
                                      ui::Group{betaPanel, ui::Labelled{betaCaption, ui::Row{ui::Chars{6, betaValue}, betaEndCaption}}},
                                      ui::Labelled{clusterDistanceCaption, clusterDistance},
                                      standardize(clusterStandardizeCaption, clusterStandardize),
                                      ui::Group{reportedSizesBox,
                                                ui::Row{ui::Labelled{smallestReportedCaption,
                                                                     ui::Chars{5, smallestReportedSize}},
                                                        ui::Labelled{largestReportedCaption,
                                                                     ui::Chars{5, largestReportedSize}}}},
                                      relocateAfterHierarchy,
                                      ui::Group{relocationPanel,
                                                ui::Row{ui::Labelled{clusterIterationsCaption,
                                                                     ui::Chars{4, clusterIterations}},
                                                        ui::Labelled{clusterToleranceCaption,
                                                                     ui::Chars{7, clusterTolerance}}}},
                                      saveClusterVariable,
                                      ui::Group{clusterVariablePanel,
                                                newName(clusterVariableNameCaption, clusterVariableName,
                                                        clusterVariableNameState)}}},
                 ui::Group{relocatePage,
                           ui::Column{ui::Labelled{relocateIterationsCaption, ui::Chars{4, relocateIterations}},
                                      ui::Labelled{relocateToleranceCaption, ui::Chars{7, relocateTolerance}},
                                      ui::Labelled{clusterCountCaption, ui::Chars{4, clusterCount}},
                                      standardize(relocateStandardizeCaption, relocateStandardize),
                                      saveClusteringVariable,
                                      ui::Group{clusteringVariablePanel,
                                                ui::Column{newName(clusteringVariableNameCaption,
                                                                   clusteringVariableName,
                                                                   clusteringVariableNameState),
                                                           ui::Labelled{savingThresholdCaption,
                                                                        ui::Chars{8, savingThreshold}}}}}},
                 ui::Group{cfaPage, ui::Column{saveConfigurationCode}},
                 ui::Group{exaconPage, ui::Column{}},
                 ui::Group{centroidPage,
                           ui::Column{ui::Labelled{dissimilarityLimitCaption, ui::Chars{8, dissimilarityLimit}},
                                      ui::Labelled{similarityLimitCaption, ui::Chars{8, similarityLimit}},
                                      standardize(centroidStandardizeCaption, centroidStandardize)}},
                 ui::Group{densePointPage,
                           ui::Column{standardize(densePointStandardizeCaption, densePointStandardize),
                                      ui::Labelled{densePointDistanceCaption, densePointDistance},
                                      ui::Labelled{neighbourThresholdCaption, ui::Chars{8, neighbourThreshold}},
                                      ui::Labelled{identicalThresholdCaption, ui::Chars{8, identicalThreshold}},
                                      ui::Labelled{densePointCountCaption, ui::Chars{7, densePointCount}},
                                      saveDensePointIndicator,
                                      ui::Group{referenceGroupPanel,
                                                ui::Labelled{referenceGroupCaption, ui::Chars{4, referenceGroup}}}}},
                 ui::Group{timeSeparationPage,
                           ui::Column{ui::Labelled{timePointCountCaption, ui::Chars{3, timePointCount}},
                                      ui::Labelled{variablesPerTimePointCaption, ui::Chars{3, variablesPerTimePoint}},
                                      ui::Group{timeBoxButtons,
                                                ui::Row{putIntoTimeBoxButton, backFromTimeBoxButton,
                                                        groupByVariablesButton, groupByTimeButton}},
                                      ui::Group{timeBoxPanel, boxes}}},
                 ui::Group{timeFusionPage,
                           ui::Column{ui::Labelled{fusedTimePointCountCaption, ui::Chars{3, fusedTimePointCount}},
                                      timePointsSeparated, timePointsTogether}},
                 ui::Group{validationPage,
                           ui::Column{ui::Labelled{validationIterationsCaption, ui::Chars{4, validationIterations}},
                                      standardize(validationStandardizeCaption, validationStandardize),
                                      standardize(reliabilityCheckCaption, reliabilityCheck),
                                      ui::Labelled{repetitionsCaption, ui::Chars{4, repetitions}},
                                      permutedControls, uniformControls, normalControls, correlatedNormalControls,
                                      saveCentreDistance}}}}},
        ui::Buttons{hintEditSwitch, runButton, resetButton, helpButton},
        statusBar};
}

// Refreshes the dialog for program_.Frame.AnalysisCode; it runs on each activation and again after
// every module change through PageChanged.
void PatternDialog::FormActivate() {
    // Unchecked each time, so saving the distance from the own cluster centre never carries over
    // from an earlier activation.
    saveCentreDistance.Checked = false;
    // Table.Mx is one less than the row count of the case grid; the largestReportedSize cleaner
    // and the percentage hints below read it.
    program_.Table.Mx = program_.Data.Cases.RowCount() - 1;
    // When the variable names fail the check, nothing below runs: description, lists and layout
    // keep their earlier state.
    if (!run::CheckVariableNames(program_)) return;
    run::LoadAnalysisDescriptions(program_, DescriptionsFile(), descriptionLines);
    ShowDescriptionLine();
    LayOutTimeBoxes();
    // The lists are reset only while nothing is offered, so variables already sorted into roles
    // stay between activations.
    if (offeredVariables.Count() == 0) ResetLists();
    const int code = program_.Frame.AnalysisCode;
    // A code outside the pattern modules leaves the layout as it was.
    if (code >= FirstPatternCode && code < FirstPatternCode + PatternModuleCount) LayOutForCode(code);
    // The useful range of the two percentages: at least one case less than all of them.
    if (const int cases = program_.Table.Mx; cases > 0) {
        // 99.5 - 100/cases is the percentage that leaves one case out, less a half, so rounding
        // takes it down: 40 cases give 99.5 - 2.5 = 97 and the hint "50 - 97"; 3 cases give 66.17,
        // rounded to 66.
        const std::string hint = "50 - " + std::to_string(static_cast<int>(std::nearbyint(99.5 - 100.0 / cases)));
        usablePerVariable.Hint = usablePerCase.Hint = hint;
    }
}

// Shows the module's button and page and just the role lists LayoutOf names for the code; the code
// must be a pattern code, as FormActivate makes sure.
void PatternDialog::LayOutForCode(int code) {
    const int page = code - FirstPatternCode;
    std::vector<ui::SpeedButton*> buttons;
    // static_cast takes each child of moduleBar to be a SpeedButton in code order, so child i is
    // the button for code FirstPatternCode + i; only that one is left down.
    for (ui::Control* child : moduleBar.Children()) buttons.push_back(static_cast<ui::SpeedButton*>(child));
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->Down = static_cast<int>(i) == page;
    modulePages.ActivePageIndex = page;
    // All role panels are hidden first, so a list used by the previous module disappears unless
    // this one names it too; timeBoxButtons and weightsPanel are in no layout and stay hidden.
    for (ui::Panel* panel : {&analysedPanel, &controlPanel, &startingPanel, &groupingPanel, &caseCodePanel,
                             &conditionPanel, &timeBoxButtons, &selectedPanel, &weightsPanel}) {
        panel->Visible = false;
    }
    // Each role's member pointers pick this dialog's panel and caption, and program_.Text picks
    // the caption in the current language.
    for (const RoleCaption& role : LayoutOf(code).Roles) {
        (this->*role.Panel).Visible = true;
        (this->*role.Caption).Caption = program_.Text(role.English, role.Hungarian);
    }
    // An arrow shows with the list it fills.
    const std::pair<ui::SpeedButton*, const ui::Panel*> arrows[] = {
        {&analysedArrow, &analysedPanel}, {&selectedArrow, &selectedPanel}, {&controlArrow, &controlPanel},
        {&startingArrow, &startingPanel}, {&groupingArrow, &groupingPanel}, {&conditionArrow, &conditionPanel},
        {&caseCodeArrow, &caseCodePanel}};
    // Must follow the role loop, since each arrow copies the visibility its panel has just been
    // given.
    for (auto [arrow, panel] : arrows) arrow->Visible = panel->Visible;
    selectedVariables.Hint = program_.Text(
        "Selected variables|The second set of variables: the column variables of the exact cellwise analysis, the "
        "clustering variables of the centroid comparison.",
        "Kiválasztott változók|A változók második csoportja: az egzakt cellánkénti elemzés oszlopváltozói, a "
        "centroidok összehasonlításának klaszterváltozói.");
    if (code == TimeSeparationCode) LayOutTimeBoxes();
    // saveClusteringVariable sits on the K-means page; it is unchecked whenever ClusterCode is
    // laid out.
    if (code == ClusterCode) saveClusteringVariable.SetChecked(false);
    if (code == CfaCode) {
        saveConfigurationCode.Caption =
            program_.Text("Save configuration code variable", "Konfigurációs kódváltozó elmentése");
    }
}

// The page index decides the code: page 7 stands for FirstPatternCode + 7, which FormActivate then
// lays out.
void PatternDialog::PageChanged() {
    program_.Frame.AnalysisCode = FirstPatternCode + modulePages.ActivePageIndex;
    FormActivate();
}

// The page is moved first so that PageChanged reads the clicked module's index from modulePages.
void PatternDialog::ModuleButtonClicked(int code) {
    modulePages.ActivePageIndex = code - FirstPatternCode;
    PageChanged();
}

std::filesystem::path PatternDialog::DescriptionsFile() const {
    return run::AnalysisDescriptionsFile(program_, "pattern.inf");
}

void PatternDialog::ShowDescriptionLine() {
    const int line = program_.Frame.AnalysisCode - FirstPatternCode;
    // A description file without the module's line leaves the text as it is.
    run::ShowAnalysisDescription(descriptionLines, line, description);
}

void PatternDialog::SaveDescription() {
    const int line = program_.Frame.AnalysisCode - FirstPatternCode;
    // A code from outside the pattern modules writes nothing to the description file.
    if (line < 0 || line >= PatternModuleCount) return;
    run::SaveAnalysisDescription(program_, DescriptionsFile(), descriptionLines, line, description,
                                   PatternModuleCount);
}

void PatternDialog::ShowHelp() {
    // The help topic follows the page shown rather than program_.Frame.AnalysisCode; the two agree
    // after every PageChanged.
    const int code = FirstPatternCode + modulePages.ActivePageIndex;
    run::ShowHelpTopic(program_, std::string(run::HelpTopicOf(program_, code)));
}

void PatternDialog::ChooseImputedFile() {
    ui::FileDialogRequest request;
    request.Title = program_.Text("Save imputed data file to . . .", "Az imputált adatfájl mentése ide . . .");
    request.Filter = run::DataFileFilter(program_);
    request.DefaultExt = "kvd";
    // The current file name is offered as the starting choice; when the host's dialog returns no
    // path, the name stays as it was.
    request.FileName = imputedDataFile.Text;
    if (std::optional<std::filesystem::path> file = program_.Host().SaveFileDialog(request)) {
        imputedDataFile.Text = file->string();
    }
}

}  // namespace tesmora::pattern
