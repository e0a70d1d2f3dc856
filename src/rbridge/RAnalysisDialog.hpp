#pragma once
// The dialog of the analyses computed through R (and of two computed by the program that it also
// starts): the variable lists with the scale type and block or factor index of every input
// variable, one option page per analysis, and Run, which writes the role marks and the selection
// tables and starts the chosen analysis. The R modules read their options from the pages' controls.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"
#include "ui/Layout.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {

// The analysis codes of the dialog; each page selects one, the page ANOVA none.
inline constexpr int HierarchicalRegressionCode = 71;
inline constexpr int PolynomialRegressionCode = 72;
inline constexpr int LogisticRegressionCode = 73;
inline constexpr int StepwiseRegressionCode = 74;
inline constexpr int PrincipalComponentsCode = 75;
inline constexpr int ExploratoryFactorCode = 76;
inline constexpr int ConfirmatoryFactorCode = 77;
inline constexpr int AgglomerativeClusteringCode = 78;
inline constexpr int DivisiveClusteringCode = 79;
inline constexpr int KCentresClusteringCode = 80;
inline constexpr int ModelClusteringCode = 81;
inline constexpr int OneWayComparisonCode = 82;
inline constexpr int FirstRCode = HierarchicalRegressionCode;
inline constexpr int LastRCode = OneWayComparisonCode;

// The scale types of the input variables, in the order of their VarIsCategorical value.
inline constexpr run::BilingualWord ScaleTypeWords[] = {{"Cont.", "Folyt."}, {"Categ", "Kateg"}};

class RAnalysisDialog : public ui::Form {
public:
    explicit RAnalysisDialog(run::Program& program);

    ui::Label descriptionCaption{*this, "DescriptionCaption", 4001};
    ui::Memo description{*this, "Memo1"};             // of the current analysis
    ui::ListBox descriptionLines{*this, "InfLista"};  // hidden: one per analysis code

    // One button per analysis of the menu: each shows its page and stays pressed with it.
    ui::SpeedButton hierarchicalButton{*this, "SpeedButton3", 4200};
    ui::SpeedButton polynomialButton{*this, "SpeedButton4", 4201};
    ui::SpeedButton logisticButton{*this, "SpeedButton5", 4202};
    ui::SpeedButton componentsButton{*this, "SpeedButton8", 4007};
    ui::SpeedButton exploratoryButton{*this, "SpeedButton6", 4008};
    ui::SpeedButton confirmatoryButton{*this, "SpeedButton10", 4009};
    ui::SpeedButton agglomerativeButton{*this, "SpeedButton11", 4010};
    ui::SpeedButton divisiveButton{*this, "SpeedButton12", 4011};
    ui::SpeedButton kCentresButton{*this, "SpeedButton13", 4012};
    ui::SpeedButton modelButton{*this, "SpeedButton20", 4013};
    // The frame around the current analysis's button.
    ui::Shape moduleButtonFrame{*this, "Shape4"};

    ui::Label offeredCaption{*this, "Label54", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    run::TextVariableHelp textVariables{*this};
    ui::SpeedButton inputArrow{*this, "SpeedButton1"};
    ui::Panel inputPanel{*this, "Panel17"};
    ui::Label inputCaption{inputPanel, "Label1", 3080};
    ui::ListBox inputVariables{inputPanel, "ListBox2"};  // independent (regression) or input variables
    ui::Panel scaleTypesPanel{*this, "Panel6"};
    ui::Label scaleTypesCaption{scaleTypesPanel, "Label9", 4000};
    ui::ListBox scaleTypes{scaleTypesPanel, "Sktip"};  // one word per input variable
    ui::Panel blockIndexesPanel{*this, "Panel10"};
    ui::Label blockIndexesCaption{blockIndexesPanel, "Label3", 3081};
    ui::ListBox blockIndexes{blockIndexesPanel, "WeightList"};  // block or factor index per input variable
    ui::ListBox blockIndexMemory{*this, "WeightMem"};           // hidden: "name=index;" remembered
    ui::SpeedButton dependentArrow{*this, "SpeedButton2"};
    ui::Panel dependentPanel{*this, "Panel11"};
    ui::Label dependentCaption{dependentPanel, "Label26", 3060};
    ui::ListBox dependentVariables{dependentPanel, "ListBox5"};
    ui::SpeedButton conditionArrow{*this, "SpeedButton7"};
    ui::Panel conditionPanel{*this, "Panel16"};
    ui::Label conditionCaption{conditionPanel, "Label27", 3004};
    ui::ListBox conditionVariable{conditionPanel, "ListBox3"};
    // Slots of roles no R analysis uses; never shown, always empty.
    ui::ListBox startingClusteringVariable{*this, "ListBox4"};
    ui::ListBox groupingVariable{*this, "ListBox6"};
    ui::ListBox caseCodeVariable{*this, "ListBox7"};
    ui::ListBox controlClusteringVariable{*this, "ListBox8"};

    // The block or factor index of the selected input variables (Ctrl and a click on the list).
    ui::PopupMenu blockIndexMenu{*this, "PopupMenu1"};
    ui::MenuItem index1Item{blockIndexMenu, "N1"};
    ui::MenuItem index2Item{blockIndexMenu, "N2"};
    ui::MenuItem index3Item{blockIndexMenu, "N3"};
    ui::MenuItem index4Item{blockIndexMenu, "N4"};
    ui::MenuItem index5Item{blockIndexMenu, "N5"};
    ui::MenuItem index6Item{blockIndexMenu, "N6"};
    ui::MenuItem index7Item{blockIndexMenu, "N7"};
    ui::MenuItem index8Item{blockIndexMenu, "N8"};
    ui::MenuItem index9Item{blockIndexMenu, "N9"};
    // The scale type of the selected input variables, or of all (Ctrl and a click on the list).
    ui::PopupMenu scaleTypeMenu{*this, "PopupMenu2"};
    ui::MenuItem continuousItem{scaleTypeMenu, "folyt"};
    ui::MenuItem categoricalItem{scaleTypeMenu, "kateg"};
    ui::MenuItem allContinuousItem{scaleTypeMenu, "mindfolyt"};
    ui::MenuItem allCategoricalItem{scaleTypeMenu, "mindkateg"};

    // Shown for confirmatory factor analysis, below the lists.
    ui::Panel secondOrderPanel{*this, "Panel24"};
    ui::CheckBox saveFactorScales{secondOrderPanel, "CheckBox47", 4049};
    ui::CheckBox secondOrder{secondOrderPanel, "CheckBox52", 4050};
    ui::CheckBox bifactor{secondOrderPanel, "CheckBox54", 4051};  // shown while secondOrder is checked

    ui::PageControl pages{*this, "PageControl1"};

    // Hierarchical regression.
    ui::TabSheet hierarchicalPage{pages, "HierR", 4200};
    ui::GroupBox hierarchicalLevelBox{hierarchicalPage, "GroupBox6", 4014};
    ui::RadioButton hierarchicalLevel10{hierarchicalLevelBox, "RadioButton16"};
    ui::RadioButton hierarchicalLevel5{hierarchicalLevelBox, "RadioButton17"};
    ui::RadioButton hierarchicalLevel1{hierarchicalLevelBox, "RadioButton18"};
    ui::CheckBox influentialCases{hierarchicalPage, "CheckBox50", 4015};
    ui::CheckBox saveInfluence{hierarchicalPage, "CheckBox48", 4016};  // shown with influentialCases
    ui::GroupBox cookMultiplierBox{hierarchicalPage, "GroupBox26", 4017};
    ui::Label cookMultiplierFrom{cookMultiplierBox, "CookMultiplierFrom"};
    ui::Edit cookMultiplier{cookMultiplierBox, "Edit30"};
    ui::Label cookMultiplierTo{cookMultiplierBox, "CookMultiplierTo"};

    // Polynomial regression.
    ui::TabSheet polynomialPage{pages, "PolR", 4201};
    ui::Label highestPowerCaption{polynomialPage, "Label2", 4018};
    ui::Edit highestPower{polynomialPage, "Edit11"};
    ui::GroupBox polynomialLevelBox{polynomialPage, "GroupBox7", 4014};
    ui::RadioButton polynomialLevel10{polynomialLevelBox, "RadioButton19"};
    ui::RadioButton polynomialLevel5{polynomialLevelBox, "RadioButton20"};
    ui::RadioButton polynomialLevel1{polynomialLevelBox, "RadioButton21"};

    // Binary logistic regression.
    ui::TabSheet logisticPage{pages, "BLR", 4202};
    ui::Label cutOffCaption{logisticPage, "Label4", 4019};
    ui::Label cutOffFrom{logisticPage, "CutOffFrom"};
    ui::Edit cutOff{logisticPage, "Edit1"};
    ui::Label cutOffTo{logisticPage, "CutOffTo"};
    ui::GroupBox logisticLevelBox{logisticPage, "GroupBox8", 4014};
    ui::RadioButton logisticLevel10{logisticLevelBox, "RadioButton22"};
    ui::RadioButton logisticLevel5{logisticLevelBox, "RadioButton23"};
    ui::RadioButton logisticLevel1{logisticLevelBox, "RadioButton24"};

    ui::TabSheet stepwisePage{pages, "DA", 4203};

    // Principal component analysis.
    ui::TabSheet componentsPage{pages, "FKA"};
    ui::GroupBox componentCountBox{componentsPage, "GroupBox2", 4020};
    ui::RadioButton componentsByEigenvalue{componentCountBox, "RadioButton4", 4021};
    ui::Label componentEigenvalueCaption{componentCountBox, "ComponentEigenvalueCaption", 4052};
    ui::Edit componentEigenvalue{componentCountBox, "Edit12"};
    ui::RadioButton componentsByNumber{componentCountBox, "RadioButton5", 4022};
    ui::Label componentNumberCaption{componentCountBox, "ComponentNumberCaption", 4093};
    ui::Edit componentNumber{componentCountBox, "Edit8"};
    ui::GroupBox componentRotationBox{componentsPage, "GroupBox3", 4023};
    ui::RadioButton componentNoRotation{componentRotationBox, "RadioButton6", 4024};
    ui::RadioButton componentVarimax{componentRotationBox, "RadioButton7", 4025};
    ui::RadioButton componentPromax{componentRotationBox, "RadioButton8", 4026};
    ui::RadioButton componentOblimin{componentRotationBox, "RadioButton56", 4027};
    ui::CheckBox saveComponents{componentsPage, "CheckBox11", 4028};
    ui::CheckBox reliability{componentsPage, "CheckBox15", 4029};
    ui::CheckBox extremeCases{componentsPage, "CheckBox51", 4030};
    ui::CheckBox saveExtremity{componentsPage, "CheckBox49", 4031};  // shown with extremeCases
    ui::GroupBox extremityMultiplierBox{componentsPage, "GroupBox25", 4032};
    ui::Label extremityMultiplierFrom{extremityMultiplierBox, "ExtremityMultiplierFrom"};
    ui::Edit extremityMultiplier{extremityMultiplierBox, "Edit32"};
    ui::Label extremityMultiplierTo{extremityMultiplierBox, "ExtremityMultiplierTo"};

    // Exploratory factor analysis.
    ui::TabSheet exploratoryPage{pages, "EFA"};
    ui::GroupBox factorCountBox{exploratoryPage, "GroupBox1", 4020};
    ui::RadioButton factorsByParallel{factorCountBox, "RadioButton58", 4033};
    ui::RadioButton factorsByComponentEigenvalue{factorCountBox, "RadioButton3", 4034};
    ui::Label componentEigenvalueLimitCaption{factorCountBox, "ComponentEigenvalueLimitCaption", 4052};
    ui::Edit componentEigenvalueLimit{factorCountBox, "Edit16"};
    ui::RadioButton factorsByFactorEigenvalue{factorCountBox, "RadioButton59", 4035};
    ui::Label factorEigenvalueLimitCaption{factorCountBox, "FactorEigenvalueLimitCaption", 4052};
    ui::Edit factorEigenvalueLimit{factorCountBox, "Edit33"};
    ui::RadioButton factorsByNumber{factorCountBox, "RadioButton9", 4036};
    ui::Label factorNumberCaption{factorCountBox, "FactorNumberCaption", 4094};
    ui::Edit factorNumber{factorCountBox, "Edit9"};
    ui::GroupBox factorRotationBox{exploratoryPage, "GroupBox4", 4023};
    ui::RadioButton factorNoRotation{factorRotationBox, "RadioButton10", 4024};
    ui::RadioButton factorVarimax{factorRotationBox, "RadioButton11", 4025};
    ui::RadioButton factorPromax{factorRotationBox, "RadioButton12", 4026};
    ui::RadioButton factorOblimin{factorRotationBox, "RadioButton57", 4027};
    ui::GroupBox extractionBox{exploratoryPage, "GroupBox5", 4037};
    ui::RadioButton maximumLikelihood{extractionBox, "RadioButton13", 4038};
    ui::RadioButton principalAxis{extractionBox, "RadioButton14", 4039};
    ui::RadioButton minimumResidual{extractionBox, "RadioButton15", 4040};
    ui::CheckBox saveFactors{exploratoryPage, "CheckBox10", 4028};

    // Confirmatory factor analysis.
    ui::TabSheet confirmatoryPage{pages, "CFA"};
    ui::GroupBox estimatorBox{confirmatoryPage, "GroupBox9", 4041};
    ui::RadioButton estimatorMlmv{estimatorBox, "RadioButton25", 4214};
    ui::RadioButton estimatorMlr{estimatorBox, "RadioButton26", 4215};
    ui::RadioButton estimatorUlsmv{estimatorBox, "RadioButton27", 4216};
    ui::RadioButton estimatorWlsm{estimatorBox, "RadioButton28", 4217};
    ui::RadioButton estimatorWlsmv{estimatorBox, "RadioButton29", 4218};
    ui::GroupBox pathDirectionBox{confirmatoryPage, "GroupBox10", 4042};
    ui::RadioButton horizontalPaths{pathDirectionBox, "RadioButton30", 4043};
    ui::RadioButton verticalPaths{pathDirectionBox, "RadioButton31", 4044};
    ui::GroupBox modificationBox{confirmatoryPage, "GroupBox24", 4045};
    ui::Label withinFactorsCaption{modificationBox, "WithinFactorsCaption", 4046};
    ui::Edit withinFactorsThreshold{modificationBox, "Edit2"};
    ui::Label betweenFactorsCaption{modificationBox, "BetweenFactorsCaption", 4047};
    ui::Edit betweenFactorsThreshold{modificationBox, "Edit29"};
    ui::Label modelCovarianceCaption{modificationBox, "ModelCovarianceCaption", 4048};
    ui::Edit modelCovarianceThreshold{modificationBox, "Edit31"};

    // Agglomerative hierarchical clustering.
    ui::TabSheet agglomerativePage{pages, "HCA"};
    ui::Label agglomerativeDistanceCaption{agglomerativePage, "Label18", 3077};
    ui::ComboBox agglomerativeDistance{agglomerativePage, "ComboBox1"};
    ui::Panel agglomerativeExponentPanel{agglomerativePage, "Panel3"};  // shown for Minkowski
    ui::Label agglomerativeExponentCaption{agglomerativeExponentPanel, "AgglomerativeExponentCaption", 4208};
    ui::Edit agglomerativeExponent{agglomerativeExponentPanel, "Edit3"};
    ui::Label linkageMethodCaption{agglomerativePage, "Label19", 3078};
    ui::ComboBox linkageMethod{agglomerativePage, "ComboBox2"};
    ui::Panel betaPanel{agglomerativePage, "Panel8"};  // shown for the flexible beta method
    ui::Label betaCaption{betaPanel, "BetaCaption", 4207};
    ui::Edit beta{betaPanel, "Edit4"};
    ui::Label betaTo{betaPanel, "BetaTo"};
    ui::CheckBox agglomerativeStandardise{agglomerativePage, "CheckBox1", 4053};
    ui::CheckBox agglomerativeDendrogram{agglomerativePage, "CheckBox2", 4206};
    ui::CheckBox agglomerativeBanner{agglomerativePage, "CheckBox3", 4054};
    ui::CheckBox agglomerativeTotalError{agglomerativePage, "CheckBox4", 4055};
    ui::CheckBox agglomerativeSilhouette{agglomerativePage, "CheckBox5", 4056};
    ui::GroupBox agglomerativeDetailBox{agglomerativePage, "GroupBox13", 4057};
    ui::Label agglomerativeDetailFromCaption{agglomerativeDetailBox, "AgglomerativeDetailFromCaption", 4058};
    ui::Edit agglomerativeDetailFrom{agglomerativeDetailBox, "Edit5"};
    ui::Label agglomerativeDetailToCaption{agglomerativeDetailBox, "AgglomerativeDetailToCaption", 4059};
    ui::Edit agglomerativeDetailTo{agglomerativeDetailBox, "Edit6"};
    ui::CheckBox agglomerativeSave{agglomerativePage, "CheckBox6", 4060};
    ui::Panel agglomerativeSavePanel{agglomerativePage, "Panel13"};  // shown with agglomerativeSave
    ui::Label agglomerativeSaveFromCaption{agglomerativeSavePanel, "AgglomerativeSaveFromCaption", 4058};
    ui::Edit agglomerativeSaveFrom{agglomerativeSavePanel, "Edit7"};
    ui::Label agglomerativeSaveToCaption{agglomerativeSavePanel, "AgglomerativeSaveToCaption", 4059};
    ui::Edit agglomerativeSaveTo{agglomerativeSavePanel, "Edit13"};

    // Divisive hierarchical clustering.
    ui::TabSheet divisivePage{pages, "KCA"};
    ui::Label divisiveDistanceCaption{divisivePage, "Label29", 3077};
    ui::ComboBox divisiveDistance{divisivePage, "ComboBox3"};
    ui::Panel divisiveExponentPanel{divisivePage, "Panel18"};  // shown for Minkowski
    ui::Label divisiveExponentCaption{divisiveExponentPanel, "DivisiveExponentCaption", 4208};
    ui::Edit divisiveExponent{divisiveExponentPanel, "Edit17"};
    ui::CheckBox divisiveStandardise{divisivePage, "CheckBox8", 4053};
    ui::CheckBox divisiveDendrogram{divisivePage, "CheckBox9", 4206};
    ui::CheckBox divisiveBanner{divisivePage, "CheckBox12", 4054};
    ui::CheckBox divisiveTotalError{divisivePage, "CheckBox13", 4055};
    ui::CheckBox divisiveSilhouette{divisivePage, "CheckBox14", 4056};
    ui::GroupBox divisiveDetailBox{divisivePage, "GroupBox14", 4057};
    ui::Label divisiveDetailFromCaption{divisiveDetailBox, "DivisiveDetailFromCaption", 4058};
    ui::Edit divisiveDetailFrom{divisiveDetailBox, "Edit18"};
    ui::Label divisiveDetailToCaption{divisiveDetailBox, "DivisiveDetailToCaption", 4059};
    ui::Edit divisiveDetailTo{divisiveDetailBox, "Edit19"};
    ui::CheckBox divisiveSave{divisivePage, "CheckBox7", 4060};
    ui::Panel divisiveSavePanel{divisivePage, "Panel19"};  // shown with divisiveSave
    ui::Label divisiveSaveFromCaption{divisiveSavePanel, "DivisiveSaveFromCaption", 4058};
    ui::Edit divisiveSaveFrom{divisiveSavePanel, "Edit24"};
    ui::Label divisiveSaveToCaption{divisiveSavePanel, "DivisiveSaveToCaption", 4059};
    ui::Edit divisiveSaveTo{divisiveSavePanel, "Edit25"};

    // k-centre clustering.
    ui::TabSheet kCentresPage{pages, "MBCA"};
    ui::GroupBox kCentresMethodBox{kCentresPage, "GroupBox15", 3078};
    ui::RadioButton kMeans{kCentresMethodBox, "RadioButton46", 4061};
    ui::RadioButton kMedoids{kCentresMethodBox, "RadioButton47", 4062};
    ui::RadioButton kMedians{kCentresMethodBox, "RadioButton48", 4063};
    ui::GroupBox kMeansAlgorithmBox{kCentresPage, "GroupBox23", 4064};  // shown for k-means
    ui::RadioButton hartiganWong{kMeansAlgorithmBox, "RadioButton53", 4209};
    ui::RadioButton macQueen{kMeansAlgorithmBox, "RadioButton54", 4210};
    ui::RadioButton lloydForgy{kMeansAlgorithmBox, "RadioButton55", 4211};
    ui::Panel clusterCountPanel{kCentresPage, "Panel20"};
    ui::Label clusterCountCaption{clusterCountPanel, "Label37", 4065};
    ui::Edit clusterCount{clusterCountPanel, "Edit20"};
    ui::Label iterationsCaption{kCentresPage, "Label40", 4066};
    ui::Edit iterations{kCentresPage, "Edit26"};
    ui::Label iterationsRange{kCentresPage, "IterationsRange"};
    ui::CheckBox saveFinalClusters{kCentresPage, "CheckBox16", 4067};
    ui::CheckBox plotFinalClusters{kCentresPage, "CheckBox17", 4068};
    ui::CheckBox kCentresStandardise{kCentresPage, "CheckBox46", 4053};
    ui::CheckBox optimalCountPlot{kCentresPage, "CheckBox45", 4069};
    ui::Panel optimalCountPanel{kCentresPage, "Panel22"};  // shown with optimalCountPlot
    ui::Label largestCountCaption{optimalCountPanel, "Label43", 4070};
    ui::Edit largestCount{optimalCountPanel, "Edit28"};
    ui::Label largestCountRange{optimalCountPanel, "LargestCountRange"};
    ui::GroupBox countCriterionBox{optimalCountPanel, "GroupBox16", 4071};
    ui::RadioButton silhouetteCriterion{countCriterionBox, "RadioButton49", 4212};
    ui::RadioButton explainedErrorCriterion{countCriterionBox, "RadioButton50", 4213};
    ui::RadioButton heterogeneityCriterion{countCriterionBox, "RadioButton51", 4072};
    ui::RadioButton distortionCriterion{countCriterionBox, "RadioButton52", 4073};

    // Model-based clustering.
    ui::TabSheet modelPage{pages, "CSE"};
    ui::CheckBox modelStandardise{modelPage, "CheckBox18", 4053};
    ui::GroupBox clusterLimitsBox{modelPage, "GroupBox22", 4074};
    ui::Label fewestClustersCaption{clusterLimitsBox, "FewestClustersCaption", 4058};
    ui::Edit fewestClusters{clusterLimitsBox, "Edit21"};
    ui::Label mostClustersCaption{clusterLimitsBox, "MostClustersCaption", 4059};
    ui::Edit mostClusters{clusterLimitsBox, "Edit27"};
    ui::Label clusterLimitsRange{clusterLimitsBox, "ClusterLimitsRange"};
    ui::GroupBox modelTypesBox{modelPage, "GroupBox17", 4075};
    ui::CheckBox allModelTypes{modelTypesBox, "CheckBox19", 4076};
    ui::CheckBox modelTypeEII{modelTypesBox, "CheckBox20", 4219};
    ui::CheckBox modelTypeVII{modelTypesBox, "CheckBox21", 4220};
    ui::CheckBox modelTypeEEI{modelTypesBox, "CheckBox22", 4221};
    ui::CheckBox modelTypeVEI{modelTypesBox, "CheckBox23", 4222};
    ui::CheckBox modelTypeEVI{modelTypesBox, "CheckBox24", 4223};
    ui::CheckBox modelTypeVVI{modelTypesBox, "CheckBox25", 4224};
    ui::CheckBox modelTypeEEE{modelTypesBox, "CheckBox26", 4225};
    ui::CheckBox modelTypeVEE{modelTypesBox, "CheckBox27", 4226};
    ui::CheckBox modelTypeEVE{modelTypesBox, "CheckBox28", 4227};
    ui::CheckBox modelTypeVVE{modelTypesBox, "CheckBox29", 4228};
    ui::CheckBox modelTypeEEV{modelTypesBox, "CheckBox30", 4229};
    ui::CheckBox modelTypeVEV{modelTypesBox, "CheckBox31", 4230};
    ui::CheckBox modelTypeEVV{modelTypesBox, "CheckBox32", 4231};
    ui::CheckBox modelTypeVVV{modelTypesBox, "CheckBox33", 4232};
    ui::CheckBox noModelType{modelTypesBox, "CheckBox53", 4077};
    ui::GroupBox tablesBox{modelPage, "GroupBox18", 4078};
    ui::CheckBox bicTable{tablesBox, "CheckBox34", 4079};
    ui::CheckBox iclTable{tablesBox, "CheckBox35", 4080};
    ui::CheckBox classificationPTable{tablesBox, "CheckBox36", 4081};
    ui::GroupBox plotFilesBox{modelPage, "GroupBox19", 4082};
    ui::CheckBox bicPlot{plotFilesBox, "CheckBox37", 4083};
    ui::CheckBox iclPlot{plotFilesBox, "CheckBox38", 4084};
    ui::CheckBox bestStructurePlot{plotFilesBox, "CheckBox39", 4085};
    ui::GroupBox fewInputsBox{modelPage, "GroupBox20", 4086};  // shown with one to three input variables
    ui::CheckBox classificationPlot{fewInputsBox, "CheckBox40", 4087};
    ui::CheckBox uncertaintyPlot{fewInputsBox, "CheckBox41", 4088};
    ui::CheckBox densityPlot{fewInputsBox, "CheckBox42", 4089};
    ui::GroupBox attachBox{modelPage, "GroupBox21", 4090};
    ui::CheckBox saveClusterCodes{attachBox, "CheckBox43", 4091};
    ui::CheckBox saveUncertainties{attachBox, "CheckBox44", 4092};

    ui::TabSheet oneWayPage{pages, "LLA", 4204};
    ui::TabSheet emptyPage{pages, "ANOVA", 4205};

    // Hidden: the distance types and the linkage methods in English and in Hungarian.
    ui::ListBox englishDistanceTypes{*this, "TavTip_angol"};
    ui::ListBox hungarianDistanceTypes{*this, "TavTip_magyar"};
    ui::ListBox englishLinkageMethods{*this, "Modsz_angol"};
    ui::ListBox hungarianLinkageMethods{*this, "Modsz_magyar"};

    ui::SpeedButton separatorButton{*this, "SpeedButton9"};  // "head" and the separator character
    ui::Button chooseSeparatorButton{*this, "Button9"};
    ui::BitBtn runButton{*this, "BitBtn6", 4002};
    ui::BitBtn resetButton{*this, "BitBtn5", 4005};
    ui::BitBtn helpButton{*this, "BitBtn3", 4003};
    ui::BitBtn cancelButton{*this, "BitBtn2", 4004};
    // Shown while R runs; its Cancel stops R.
    ui::Panel rRunningPanel{*this, "Panel23"};
    ui::Label rRunningText{rRunningPanel, "RRunningText", 3400};
    ui::Button cancelRRunButton{rRunningPanel, "CancelRRunButton", 3401};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    run::VariableSelection selection;

    // Lays the dialog out for the current analysis code and marks it in the R menu.
    void FormActivate();
    void ResetLists();
    // The page chosen sets the analysis code (the page ANOVA none), then the dialog is laid out.
    void PageChanged();
    void RunAnalysis();
    // The help topic of the page shown.
    void ShowHelp();
    void ChooseSeparator();

    // The analysis code of a page; 0 for the page ANOVA.
    int CodeOfPage(int page) const;

private:
    void SetUpLists();
    void SetUpModuleButtons();
    // The module buttons with the code of each.
    std::vector<std::pair<ui::SpeedButton*, int>> ModuleButtons();
    void SetUpPages();
    void SetLanguageTexts();
    ui::Layout PagesLayout();
    void ShowPanelsFor(int code);
    // A right click, or a click with Ctrl alone, on the list opens the menu at the mouse for the
    // selected rows and the row clicked; a plain click opens none.
    void MenuOnClick(ui::ListBox& list, ui::PopupMenu& menu);
    // Each analysis keeps the variables chosen on its page: the lists of the analysis shown before
    // are kept, and those of `code` shown, beside every other variable offered.
    void ShowChoiceOf(int code);
    // The plots of two input variables are offered while one to three are chosen.
    void ShowFewInputsBox();
    // Moves the frame around a module button, `margin` pixels outside it.
    void FrameModuleButton(ui::SpeedButton& button, int margin);
    // A click in a list parallel to the input variables selects the same places in the others.
    void SelectParallelLike(const ui::ListBox& clicked);
    // The selection tables of the R modules: VarBlockIndex and the conditional grouping variable.
    void FillRSelectionTables();
    std::filesystem::path DescriptionsFile() const;

    // Exit checks of the edits.
    void CheckToEdit(ui::Edit& to, const ui::Edit& from, int max);
    void CheckClusterLimits();

    run::Program& program_;
    // The variables chosen on each analysis's page, by analysis code; and the code whose choice
    // the lists show (0 before the first showing).
    std::map<int, run::VariableSelection::Choice> choices_;
    int listedCode_ = 0;
};

}  // namespace tesmora::rbridge
