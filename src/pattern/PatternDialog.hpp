/*
 * Declares the pattern dialog, a form whose controls are all data members, and a smaller form for
 * variable weights. Each control is constructed with its parent, so the member order also forms
 * the window tree: panels and tab sheets come before the controls they hold. The module codes tie
 * the twelve module buttons to the twelve tab sheets of modulePages, in the same order. Public
 * members such as RunAnalysis and PutIntoTimeBox name the actions the dialog offers. Private
 * helpers check and clean option fields, store weights and time-point variables, and lay out the
 * page for a code. Both forms keep a reference to one run::Program that they do not own.
 */
#pragma once
// The dialog of the pattern-oriented analyses: one page of options per module, the variable
// lists of the roles, the time-point boxes of the time separation, and Run.

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "run/VariableSelection.hpp"
#include "table/TableState.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
// Only declared here. The classes below hold it by reference, so its full definition is needed
// only where its members are used.
class Program;
}

namespace tesmora::pattern {

// The analysis codes of the modules, in the order of the dialog's pages and module buttons.
inline constexpr int FirstPatternCode = 51;
// The codes run from FirstPatternCode to FirstPatternCode + PatternModuleCount - 1, that is 51 to
// 62, so ValidationCode is the last one. A code minus 51 gives its zero-based place:
// TimeSeparationCode 60 gives 9, which is the tenth button, timeSeparationButton, and the tenth
// page, timeSeparationPage.
inline constexpr int PatternModuleCount = 12;
// Equal to FirstPatternCode, so the description module heads both the button row and the pages.
inline constexpr int DescribeCode = 51;
inline constexpr int ClusterCode = 54;
inline constexpr int CfaCode = 56;
inline constexpr int ExaconCode = 57;
inline constexpr int CentroidCode = 58;
inline constexpr int TimeSeparationCode = 60;
inline constexpr int ValidationCode = 62;
// Taken from the table state rather than written out, so the number of time-point boxes always
// matches the number of time points the table state declares.
inline constexpr int TimePointBoxCount = table::TableState::TimePointCount;
// The item of the beta-flexible fusion method in the method list.
inline constexpr int BetaFlexibleIndex = 6;

// The whole number a field holds (blanks around it and a leading "+" allowed), or nothing.
std::optional<int> WholeNumberOf(const std::string& text);

// The controls are members, so they live and die with the dialog. C++ destroys members in reverse
// declaration order, so children go before the panels and pages that hold them.
class PatternDialog : public ui::Form {
public:
    // The program must outlive the dialog, because only the reference program_ is kept.
    explicit PatternDialog(run::Program& program);

    // The module bar: one button per module, in code order.
    ui::Panel moduleBar{*this, "Panel7"};
    // Declared after moduleBar because each button is built inside it. They follow the module
    // codes, so their order must stay matched to the tab sheets of modulePages.
    ui::SpeedButton describeButton{moduleBar, "SpeedButton3", 3300};
    ui::SpeedButton imputeButton{moduleBar, "SpeedButton4", 3301};
    ui::SpeedButton residueButton{moduleBar, "SpeedButton5", 3302};
    ui::SpeedButton clusterButton{moduleBar, "SpeedButton6", 3303};
    ui::SpeedButton relocateButton{moduleBar, "SpeedButton8", 3304};
    ui::SpeedButton cfaButton{moduleBar, "SpeedButton11", 3305};
    ui::SpeedButton exaconButton{moduleBar, "SpeedButton12", 3306};
    ui::SpeedButton centroidButton{moduleBar, "SpeedButton13", 3307};
    ui::SpeedButton densePointButton{moduleBar, "SpeedButton10", 3308};
    ui::SpeedButton timeSeparationButton{moduleBar, "SpeedButton15", 3309};
    ui::SpeedButton timeFusionButton{moduleBar, "SpeedButton16", 3310};
    ui::SpeedButton validationButton{moduleBar, "SpeedButton24", 3311};

    // The module's one-line description, kept per module in pattern.inf.
    ui::Label descriptionCaption{*this, "DescriptionCaption", 3312};
    ui::Memo description{*this, "Memo1"};
    ui::Button saveDescriptionButton{*this, "Button1", 3313};
    // With one line per module, it holds PatternModuleCount lines, twelve in all.
    ui::ListBox descriptionLines{*this, "InfLista"};  // hidden: one per module

    // The variables and their roles.
    ui::Label offeredCaption{*this, "Label54", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::SpeedButton sameHeadSwitch{*this, "SpeedButton9", 3394};   // a click selects the names of the same head
    ui::SpeedButton sameNumberSwitch{*this, "SpeedButton20", 3395};  // ... of the same number
    ui::Button separatorButton{*this, "Button9"};
    // Each role has the same trio inside its panel: an arrow button, a caption and a list. The
    // seven roles are analysed, selected, control, starting, grouping, condition and case code.
    ui::Panel analysedPanel{*this, "Panel17"};
    ui::SpeedButton analysedArrow{analysedPanel, "SpeedButton1"};
    ui::Label analysedCaption{analysedPanel, "AnalysedCaption", 3314};
    ui::ListBox analysedVariables{analysedPanel, "ListBox2"};
    ui::Panel selectedPanel{*this, "Panel11"};
    ui::SpeedButton selectedArrow{selectedPanel, "SpeedButton2"};
    ui::Label selectedCaption{selectedPanel, "SelectedCaption", 3067};
    ui::ListBox selectedVariables{selectedPanel, "ListBox5"};
    ui::Panel controlPanel{*this, "Panel21"};
    ui::SpeedButton controlArrow{controlPanel, "SpeedButton22"};
    ui::Label controlCaption{controlPanel, "ControlCaption", 3317};
    ui::ListBox controlClusteringVariable{controlPanel, "ListBox8"};
    ui::Panel startingPanel{*this, "Panel9"};
    ui::SpeedButton startingArrow{startingPanel, "SpeedButton99"};
    ui::Label startingCaption{startingPanel, "StartingCaption", 3315};
    ui::ListBox startingClusteringVariable{startingPanel, "ListBox4"};
    ui::Panel groupingPanel{*this, "Panel14"};
    ui::SpeedButton groupingArrow{groupingPanel, "SpeedButton14"};
    ui::Label groupingCaption{groupingPanel, "GroupingCaption", 3316};
    ui::ListBox groupingVariable{groupingPanel, "ListBox6"};
    ui::Panel conditionPanel{*this, "Panel16"};
    ui::SpeedButton conditionArrow{conditionPanel, "SpeedButton7"};
    ui::Label conditionCaption{conditionPanel, "ConditionCaption", 3004};
    ui::ListBox conditionVariable{conditionPanel, "ListBox3"};
    ui::Panel caseCodePanel{*this, "Panel15"};
    ui::SpeedButton caseCodeArrow{caseCodePanel, "SpeedButton26"};
    ui::Label caseCodeCaption{caseCodePanel, "CaseCodeCaption", 3318};
    ui::ListBox caseCodeVariable{caseCodePanel, "ListBox7"};
    ui::Panel weightsPanel{*this, "Panel10"};                // never shown: see the weights window
    // Must keep one entry per item of analysedVariables, in the same order, or a weight would be
    // attached to the wrong variable.
    ui::ListBox variableWeights{weightsPanel, "WeightList"};  // one weight per analysed variable
    // Unlike variableWeights, it keeps name=weight; entries, so a weight is found by the
    // variable's name rather than by its position.
    ui::ListBox weightMemory{*this, "WeightMem"};             // hidden: name=weight; of every analysed variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};              // hidden: of the offered variables
    run::TextVariableHelp textVariables{*this};
    ui::PopupMenu weightsMenu{*this, "PopupMenu1"};
    ui::MenuItem variableWeightItem{weightsMenu, "Variablesweight1", 3388};
    ui::MenuItem whatIsThisItem{weightsMenu, "Whatisthis1", 3389};

    // The tab sheets are declared in module-code order, from describePage at 51 to validationPage
    // at 62. Adding a module means adding a page and a button together and raising
    // PatternModuleCount.
    ui::PageControl modulePages{*this, "PageControl1"};
    // Description.
    ui::TabSheet describePage{modulePages, "Describe", 3319};
    ui::CheckBox correlationMatrix{describePage, "CheckBox3", 3331};
    ui::CheckBox compareGroupCorrelations{describePage, "CheckBox10", 3332};
    ui::CheckBox saveWeightedSum{describePage, "CheckBox9", 3333};
    ui::Panel weightedSumPanel{describePage, "Panel25"};
    ui::Label weightedSumNameCaption{weightedSumPanel, "WeightedSumNameCaption", 3334};
    ui::Edit weightedSumName{weightedSumPanel, "Edit26"};
    // One of three Edit and StaticText pairs of the shape WatchNewVariableName takes. The others
    // are clusterVariableName with clusterVariableNameState and clusteringVariableName with
    // clusteringVariableNameState.
    ui::StaticText weightedSumNameState{weightedSumPanel, "Shape24"};
    // Imputation.
    ui::TabSheet imputePage{modulePages, "Impute", 3320};
    ui::Label imputationMethodCaption{imputePage, "ImputationMethodCaption", 3335};
    ui::ComboBox imputationMethod{imputePage, "ComboBox1"};
    ui::Label usablePerVariableCaption{imputePage, "UsablePerVariableCaption", 3336};
    ui::Edit usablePerVariable{imputePage, "Edit4"};
    ui::Panel twinPanel{imputePage, "Panel22"};
    ui::Label usablePerCaseCaption{twinPanel, "UsablePerCaseCaption", 3337};
    ui::Edit usablePerCase{twinPanel, "Edit5"};
    ui::Label imputationDistanceCaption{twinPanel, "ImputationDistanceCaption", 3338};
    ui::ComboBox imputationDistance{twinPanel, "ComboBox2"};
    ui::Label imputationThresholdCaption{twinPanel, "ImputationThresholdCaption", 3339};
    ui::Edit imputationThreshold{twinPanel, "Edit1"};
    ui::Label imputationStandardizeCaption{twinPanel, "ImputationStandardizeCaption", 3340};
    ui::StaticText imputationStandardize{twinPanel, "StaticText4"};
    ui::CheckBox saveImputedFile{imputePage, "CheckBox1", 3341};
    ui::Panel imputedFilePanel{imputePage, "Panel4"};
    ui::Label imputedDataFileCaption{imputedFilePanel, "ImputedDataFileCaption", 3342};
    ui::Edit imputedDataFile{imputedFilePanel, "Edit3"};
    ui::BitBtn chooseImputedFileButton{imputedFilePanel, "BitBtn4"};
    // Residue analysis.
    ui::TabSheet residuePage{modulePages, "Residue", 3321};
    ui::Label twinCountCaption{residuePage, "TwinCountCaption", 3343};
    ui::Edit twinCount{residuePage, "Edit2"};
    ui::Button twinCountMinus{residuePage, "Button3"};
    ui::Button twinCountPlus{residuePage, "Button4"};
    ui::Label residueDistanceCaption{residuePage, "ResidueDistanceCaption", 3344};
    ui::ComboBox residueDistance{residuePage, "ComboBox4"};
    ui::Label residueThresholdCaption{residuePage, "ResidueThresholdCaption", 3339};
    ui::Edit residueThreshold{residuePage, "Edit7"};
    ui::Label residueStandardizeCaption{residuePage, "ResidueStandardizeCaption", 3340};
    ui::StaticText residueStandardize{residuePage, "StaticText2"};
    ui::CheckBox saveResidualIndicator{residuePage, "CheckBox2", 3345};
    ui::CheckBox saveDensityVariables{residuePage, "CheckBox11", 3346};
    ui::CheckBox saveTenBandZones{residuePage, "CheckBox12", 3347};
    // Hierarchical clustering.
    ui::TabSheet clusterPage{modulePages, "Cluster", 3322};
    ui::Label fusionMethodCaption{clusterPage, "FusionMethodCaption", 3348};
    ui::ComboBox fusionMethod{clusterPage, "ComboBox3"};
    // Holds the beta of the beta-flexible method, the fusionMethod item at BetaFlexibleIndex.
    ui::Panel betaPanel{clusterPage, "Panel13"};
    ui::Label betaCaption{betaPanel, "BetaCaption", 3349};
    ui::Edit betaValue{betaPanel, "Edit16"};
    ui::Label betaEndCaption{betaPanel, "BetaEndCaption", 3350};
    ui::Label clusterDistanceCaption{clusterPage, "ClusterDistanceCaption", 3338};
    ui::ComboBox clusterDistance{clusterPage, "ComboBox5"};
    ui::Label clusterStandardizeCaption{clusterPage, "ClusterStandardizeCaption", 3340};
    ui::StaticText clusterStandardize{clusterPage, "StaticText1"};
    ui::GroupBox reportedSizesBox{clusterPage, "GroupBox3", 3351};
    ui::Label smallestReportedCaption{reportedSizesBox, "SmallestReportedCaption", 3352};
    ui::Edit smallestReportedSize{reportedSizesBox, "Edit9"};
    ui::Label largestReportedCaption{reportedSizesBox, "LargestReportedCaption", 3353};
    ui::Edit largestReportedSize{reportedSizesBox, "Edit10"};
    ui::CheckBox relocateAfterHierarchy{clusterPage, "CheckBox5", 3354};
    // The cluster page has its own iteration and tolerance edits (clusterIterations,
    // clusterTolerance), separate from relocateIterations and relocateTolerance on the relocate
    // page. The two pages therefore keep separate values.
    ui::Panel relocationPanel{clusterPage, "Panel8"};
    ui::Label clusterIterationsCaption{relocationPanel, "ClusterIterationsCaption", 3355};
    ui::Edit clusterIterations{relocationPanel, "Edit6"};
    ui::Label clusterToleranceCaption{relocationPanel, "ClusterToleranceCaption", 3356};
    ui::Edit clusterTolerance{relocationPanel, "Edit11"};
    ui::CheckBox saveClusterVariable{clusterPage, "CheckBox4", 3357};
    ui::Panel clusterVariablePanel{clusterPage, "Panel24"};
    ui::Label clusterVariableNameCaption{clusterVariablePanel, "ClusterVariableNameCaption", 3334};
    ui::Edit clusterVariableName{clusterVariablePanel, "Edit25"};
    ui::StaticText clusterVariableNameState{clusterVariablePanel, "Shape23"};
    // K-means relocation.
    ui::TabSheet relocatePage{modulePages, "Relocate", 3323};
    ui::Label relocateIterationsCaption{relocatePage, "RelocateIterationsCaption", 3355};
    ui::Edit relocateIterations{relocatePage, "Edit12"};
    ui::Label relocateToleranceCaption{relocatePage, "RelocateToleranceCaption", 3356};
    ui::Edit relocateTolerance{relocatePage, "Edit13"};
    ui::Label clusterCountCaption{relocatePage, "ClusterCountCaption", 3358};
    ui::Edit clusterCount{relocatePage, "Edit8"};
    ui::Label relocateStandardizeCaption{relocatePage, "RelocateStandardizeCaption", 3340};
    ui::StaticText relocateStandardize{relocatePage, "StaticText5"};
    ui::CheckBox saveClusteringVariable{relocatePage, "CheckBox6", 3359};
    ui::Panel clusteringVariablePanel{relocatePage, "Panel23"};
    ui::Label clusteringVariableNameCaption{clusteringVariablePanel, "ClusteringVariableNameCaption", 3334};
    ui::Edit clusteringVariableName{clusteringVariablePanel, "Edit24"};
    ui::StaticText clusteringVariableNameState{clusteringVariablePanel, "Shape22"};
    ui::Label savingThresholdCaption{clusteringVariablePanel, "SavingThresholdCaption", 3360};
    ui::Edit savingThreshold{clusteringVariablePanel, "Edit28"};
    // Configural frequency analysis.
    ui::TabSheet cfaPage{modulePages, "CFA", 3324};
    ui::CheckBox saveConfigurationCode{cfaPage, "CheckBox13", 3361};
    // Exact cellwise analysis: no options of its own.
    ui::TabSheet exaconPage{modulePages, "EXACON", 3325};
    // Centroid comparison.
    ui::TabSheet centroidPage{modulePages, "CENTROID", 3326};
    ui::Label dissimilarityLimitCaption{centroidPage, "DissimilarityLimitCaption", 3362};
    ui::Edit dissimilarityLimit{centroidPage, "Edit14"};
    ui::Label similarityLimitCaption{centroidPage, "SimilarityLimitCaption", 3363};
    ui::Edit similarityLimit{centroidPage, "Edit15"};
    ui::Label centroidStandardizeCaption{centroidPage, "CentroidStandardizeCaption", 3340};
    ui::StaticText centroidStandardize{centroidPage, "StaticText3"};
    // Dense-point search.
    ui::TabSheet densePointPage{modulePages, "DensePoint", 3327};
    ui::Label densePointStandardizeCaption{densePointPage, "DensePointStandardizeCaption", 3340};
    ui::StaticText densePointStandardize{densePointPage, "StaticText7"};
    ui::Label densePointDistanceCaption{densePointPage, "DensePointDistanceCaption", 3344};
    ui::ComboBox densePointDistance{densePointPage, "ComboBox6"};
    ui::Label neighbourThresholdCaption{densePointPage, "NeighbourThresholdCaption", 3364};
    ui::Edit neighbourThreshold{densePointPage, "Edit17"};
    ui::Label identicalThresholdCaption{densePointPage, "IdenticalThresholdCaption", 3365};
    ui::Edit identicalThreshold{densePointPage, "Edit19"};
    ui::Label densePointCountCaption{densePointPage, "DensePointCountCaption", 3366};
    ui::Edit densePointCount{densePointPage, "Edit18"};
    ui::CheckBox saveDensePointIndicator{densePointPage, "CheckBox7", 3367};
    ui::Panel referenceGroupPanel{densePointPage, "Panel19"};
    ui::Label referenceGroupCaption{referenceGroupPanel, "ReferenceGroupCaption", 3368};
    ui::Edit referenceGroup{referenceGroupPanel, "Edit27"};
    // Time separation: the time-point boxes.
    ui::TabSheet timeSeparationPage{modulePages, "ISOA", 3328};
    ui::Label timePointCountCaption{timeSeparationPage, "TimePointCountCaption", 3369};
    ui::Edit timePointCount{timeSeparationPage, "Edit20"};
    ui::Label variablesPerTimePointCaption{timeSeparationPage, "VariablesPerTimePointCaption", 3370};
    ui::Edit variablesPerTimePoint{timeSeparationPage, "Edit21"};
    ui::Panel timeBoxButtons{timeSeparationPage, "Panel18"};
    ui::SpeedButton putIntoTimeBoxButton{timeBoxButtons, "SpeedButton17", 3371};
    ui::SpeedButton backFromTimeBoxButton{timeBoxButtons, "SpeedButton19", 3372};
    ui::SpeedButton groupByVariablesButton{timeBoxButtons, "SpeedButton18", 3373};
    ui::SpeedButton groupByTimeButton{timeBoxButtons, "SpeedButton21", 3374};
    ui::Panel timeBoxPanel{timeSeparationPage, "Panel20"};
    // One number above each box, so it grows alongside timeBoxes.
    std::deque<ui::Label> timeBoxMarkers;  // the numbers above the boxes
    // Filled at run time rather than declared as named members. A deque is used because
    // emplace_back on a deque never invalidates references to boxes already built, and it needs no
    // move of its elements. A vector would need both when it grows.
    std::deque<ui::ListBox> timeBoxes;      // Lista_1 .. Lista_12
    // Time fusion.
    ui::TabSheet timeFusionPage{modulePages, "TYFO", 3329};
    ui::Label fusedTimePointCountCaption{timeFusionPage, "FusedTimePointCountCaption", 3369};
    ui::Edit fusedTimePointCount{timeFusionPage, "Edit22"};
    ui::RadioButton timePointsSeparated{timeFusionPage, "RadioButton1", 3375};
    ui::RadioButton timePointsTogether{timeFusionPage, "RadioButton2", 3376};
    // Validation of a clustering variable.
    ui::TabSheet validationPage{modulePages, "Validation", 3330};
    ui::Label validationIterationsCaption{validationPage, "ValidationIterationsCaption", 3355};
    ui::Edit validationIterations{validationPage, "Edit29"};
    ui::Edit validationTolerance{validationPage, "Edit30"};  // hidden
    ui::Label validationStandardizeCaption{validationPage, "ValidationStandardizeCaption", 3340};
    ui::StaticText validationStandardize{validationPage, "StaticText10"};
    ui::Label reliabilityCheckCaption{validationPage, "ReliabilityCheckCaption", 3377};
    ui::StaticText reliabilityCheck{validationPage, "StaticText9"};
    ui::Label repetitionsCaption{validationPage, "RepetitionsCaption", 3378};
    ui::Edit repetitions{validationPage, "Edit23"};
    ui::RadioButton permutedControls{validationPage, "RadioButton3", 3379};
    ui::RadioButton uniformControls{validationPage, "RadioButton4", 3380};
    ui::RadioButton normalControls{validationPage, "RadioButton5", 3381};
    ui::RadioButton correlatedNormalControls{validationPage, "RadioButton6", 3382};
    ui::CheckBox saveCentreDistance{validationPage, "CheckBox14", 3383};

    // Hidden: the option lists in English and in Hungarian.
    ui::ListBox englishImputationMethods{*this, "Combo_1_ang"};
    ui::ListBox hungarianImputationMethods{*this, "Combo_1_magy"};
    ui::ListBox englishDistanceTypes{*this, "Combo_2456_ang"};
    ui::ListBox hungarianDistanceTypes{*this, "Combo_2456_magy"};
    ui::ListBox englishFusionMethods{*this, "Combo_3_ang"};
    ui::ListBox hungarianFusionMethods{*this, "Combo_3_magy"};

    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};
    ui::BitBtn runButton{*this, "BitBtn1", 3384};
    ui::BitBtn resetButton{*this, "BitBtn5", 3385};
    ui::BitBtn helpButton{*this, "BitBtn3", 3386};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    run::VariableSelection selection;
    // The simulation kind of the validation: 1 permutation, 2 uniform, 3 normal controls.
    int SimulationKind = 1;

    // Cleans the option fields' form texts once the decimal separator is known.
    void FormCreate();
    void FormActivate();
    void PageChanged();
    // Takes a module code like those declared above, from 51 to 62, not a zero-based button index.
    void ModuleButtonClicked(int code);
    void ResetLists();
    void RunAnalysis();
    void ShowHelp();
    void SaveDescription();
    void ChooseImputedFile();
    void OpenWeightsWindow();
    void ExplainSelectedVariables();
    // The name-selection switches: a click on a variable selects its name's kin as well.
    void SelectNameKin();
    void ChooseSeparator();
    // The time-point boxes.
    void LayOutTimeBoxes();
    void CheckTimePointCount();
    void MakeCurrentTimeBox(int box);
    void PutIntoTimeBox();
    void BackFromTimeBox();
    void DistributeByVariables();
    void DistributeByTime();
    // Highlights the distribution buttons while T x K variables are selected.
    void MarkDistributionReady();

private:
    void SetUpOptions();
    void SetUpLists();
    void SetUpTimeBoxes();
    void DeclareLayout();
    void LayOutForCode(int code);
    void ShowDescriptionLine();
    std::filesystem::path DescriptionsFile() const;
    // The int and double overloads are picked by argument types, so all three values must share
    // one type. A call such as (edit, 5, 1.0, 100) matches neither overload better and does not
    // compile.
    void CleanOptionOnExit(ui::Edit& edit, int defaultValue, int min, int max);
    void CleanOptionOnExit(ui::Edit& edit, double defaultValue, double min, double max);
    void WatchNewVariableName(ui::Edit& name, ui::StaticText& state);
    void MakeNewVariableNamesUnique();
    // The checks of Run before anything is written; false after the message.
    bool RunOptionsAcceptable();
    // Whether the whole-number field holds a whole number; else says so, naming the field.
    bool WholeNumberIn(ui::Edit& edit, ui::Label& caption);
    // The same for a number, read with the decimal separator in force.
    bool NumberIn(ui::Edit& edit, ui::Label& caption);
    void StoreVariableWeights();
    void StoreTimePointVariables();
    void Distribute(bool byVariables);
    // Returns the names by value, so the caller's copy stays valid whatever later happens to
    // offeredVariables.
    std::vector<std::string> TakeSelectedOffered();

    // Not owned. Being a reference, it cannot be reseated, and the dialog cannot be copy-assigned.
    run::Program& program_;
    // -1 lies outside every index of timeBoxes, so any code that reads it must test for -1 before
    // indexing.
    int currentTimeBox_ = -1;  // none
    int timePoints_ = 0;       // T and K of the boxes shown
    int perTimePoint_ = 0;
    // A worked example of the T x K rule: 3 time points with 4 variables each call for 12 selected
    // variables. Both counts start at 0, so before any boxes are laid out the product is 0.
    bool distributionReady_ = false;
    // Held as a single char, so the separator can only ever be one character. It starts as an
    // underscore.
    char separator_ = '_';
};

// The window that sets the weights of the selected analysed variables of the pattern dialog.
class WeightsWindow : public ui::Form {
public:
    // As with the pattern dialog, the program must outlive this window, because only the reference
    // program_ is kept.
    explicit WeightsWindow(run::Program& program);

    ui::Label rememberedWeightsCaption{*this, "RememberedWeightsCaption", 3392};
    // Offers only the weights of the variables selected in the pattern dialog, not those of every
    // analysed variable.
    ui::ComboBox rememberedWeights{*this, "ComboBox1"};  // of the selected variables
    ui::Label weightCaption{*this, "WeightCaption", 3393};
    ui::Edit weight{*this, "Edit1"};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};
    ui::BitBtn okButton{*this, "BitBtn1", 1504};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};

    void FormActivate();
    void RememberedWeightChosen();
    void ApplyWeight();

private:
    run::Program& program_;
};

}  // namespace tesmora::pattern
