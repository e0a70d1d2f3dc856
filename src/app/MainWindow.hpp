#pragma once
// The main window: the data grid and the variable-definition grid, which are the table, the
// main menu and the toolbar that start every command, and the program's start-up, first
// activation and closing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "app/CellUndoList.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/BilingualWords.hpp"
#include "run/Program.hpp"
#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::app {

class MainWindow : public ui::Form {
public:
    explicit MainWindow(run::Program& program);
    ~MainWindow() override;

    ui::MainMenu mainMenu{*this, "MainMenu1"};

    ui::MenuItem fileMenu{mainMenu, "File1", 129};
    ui::MenuItem newFileItem{fileMenu, "MenuItem2", 130};
    ui::MenuItem openItem{fileMenu, "MenuItem3", 3};
    ui::MenuItem fileSeparator1{fileMenu, "N1"};
    ui::MenuItem saveItem{fileMenu, "Save1", 4};
    ui::MenuItem saveAsItem{fileMenu, "MenuItem6", 5};
    ui::MenuItem exportForSpssItem{fileMenu, "ExporttoSPSSprogram1", 188};
    ui::MenuItem exportTabDelimitedItem{fileMenu, "ExportwithTabDelimitedformat1", 189};
    ui::MenuItem fileSeparator2{fileMenu, "N2"};
    ui::MenuItem fileInformationItem{fileMenu, "Additionalinformations1", 173};
    ui::MenuItem recentFilesItem{fileMenu, "Lasteditedfiles1", 166};
    ui::MenuItem fileSeparator3{fileMenu, "N3"};
    ui::MenuItem printItem{fileMenu, "Print1", 6};
    ui::MenuItem distributeItem{fileMenu, "Distribute1", 7};
    ui::MenuItem collectItem{fileMenu, "Collect1", 8};
    ui::MenuItem exitItem{fileMenu, "Exit1", 12};

    ui::MenuItem showMenu{mainMenu, "Show1", 13};
    ui::MenuItem dataToSendItem{showMenu, "Dervik1", 14};
    ui::MenuItem missingValueTestItem{showMenu, "MissProba1", 3100};
    ui::MenuItem showSeparator1{showMenu, "N4"};
    ui::MenuItem languageSessionItem{showMenu, "Languagesession1", 16};
    ui::MenuItem helpFileEditorItem{showMenu, "Edithelpfiles2", 3101};
    ui::MenuItem notepadItem{showMenu, "NoteszForm1", 3102};
    ui::MenuItem loadingWaitWindowItem{showMenu, "TurelemForm1", 3103};
    ui::MenuItem runWaitWindowItem{showMenu, "WaitForm1", 3104};
    ui::MenuItem outputFormatWindowItem{showMenu, "OutputForm1", 3105};
    ui::MenuItem clipboardAnalyserItem{showMenu, "Vagolapanalizator1", 3106};
    ui::MenuItem chartsItem{showMenu, "Grafikonok1", 3107};

    ui::MenuItem viewMenu{mainMenu, "View1", 105};
    ui::MenuItem currentOutputFileItem{viewMenu, "Currentoutputfile1", 131};
    ui::MenuItem columnWidthsFromHeadersItem{viewMenu, "Oszlopszelesseg1", 115};
    ui::MenuItem errorListItem{viewMenu, "Hibalista1", 107};

    ui::MenuItem editMenu{mainMenu, "EditMenu1", 17};
    ui::MenuItem undoItem{editMenu, "VisszalltUndo1", 18};
    ui::MenuItem redoItem{editMenu, "jramegteszRedo1", 19};
    ui::MenuItem editSeparator1{editMenu, "N5"};
    ui::MenuItem cutItem{editMenu, "ElmentvetrlCut1", 20};
    ui::MenuItem copyItem{editMenu, "ZsebbemsolCopy1", 21};
    ui::MenuItem pasteItem{editMenu, "BeillesztPaste1", 22};
    ui::MenuItem deleteItem{editMenu, "TrlDelete1", 23};
    ui::MenuItem editSeparator2{editMenu, "N6"};
    ui::MenuItem findAndReplaceItem{editMenu, "Findandreplace1", 24};
    ui::MenuItem editSeparator3{editMenu, "N7"};
    ui::MenuItem typeCheckOnItem{editMenu, "Tipusellenorzesbe1"};
    ui::MenuItem typeCheckOffItem{editMenu, "Tipusellenorzeski1"};

    // Questionnaire data collection; hidden until a hot key shows it.
    ui::MenuItem internetMenu{mainMenu, "Internet1"};
    ui::MenuItem fullTestBlankFormItem{internetMenu, "Teljestesztures1", 3108};
    ui::MenuItem fullTestFilledFormItem{internetMenu, "Teljestesztkitoltott1", 3109};
    ui::MenuItem fullTestScalesItem{internetMenu, "Teljestesztsklkkiszmtsa1", 3110};
    ui::MenuItem fullTestDownloadItem{internetMenu, "Teljestesztletoltes1", 3111};
    ui::MenuItem internetSeparator1{internetMenu, "N8"};
    ui::MenuItem wellBeingBlankFormItem{internetMenu, "Globalisjolletures1", 3112};
    ui::MenuItem wellBeingFilledFormItem{internetMenu, "Globalisjolletkitoltott1", 3113};
    ui::MenuItem wellBeingScalesItem{internetMenu, "Globlisjlltsklkkiszmtsa1", 3114};
    ui::MenuItem wellBeingDownloadItem{internetMenu, "Globalisjolletletoltes1", 3115};
    ui::MenuItem internetSeparator2{internetMenu, "N9"};
    ui::MenuItem metBlankFormItem{internetMenu, "METures1", 3116};
    ui::MenuItem metFilledFormItem{internetMenu, "METkitoltott1", 3117};
    ui::MenuItem metScalesItem{internetMenu, "METadatokkiszmolsa1", 3118};
    ui::MenuItem metDownloadItem{internetMenu, "METletoltes1", 3119};
    ui::MenuItem internetSeparator3{internetMenu, "N10"};
    ui::MenuItem internetDataCollectionItem{internetMenu, "Internetesadatgyujtes1", 109};
    ui::MenuItem puzzleMergeItem{internetMenu, "Puzzlemerge1", 114};

    ui::MenuItem dataMenu{mainMenu, "Data1", 25};
    ui::MenuItem insertCasesItem{dataMenu, "Insertcases1", 26};
    ui::MenuItem deleteCasesItem{dataMenu, "Deletecases1", 27};
    ui::MenuItem dataSeparator1{dataMenu, "N11"};
    ui::MenuItem goToCaseItem{dataMenu, "Gotocase1", 28};
    ui::MenuItem sortCasesItem{dataMenu, "Sortcases1", 29};
    ui::MenuItem dataSeparator2{dataMenu, "N12"};
    ui::MenuItem mergeFilesMenu{dataMenu, "Mergefiles1", 30};
    ui::MenuItem addCasesItem{mergeFilesMenu, "Addcases1", 3120};
    ui::MenuItem addVariablesItem{mergeFilesMenu, "Addvariables1", 3121};
    ui::MenuItem splitFileItem{dataMenu, "Splitfile1", 31};
    ui::MenuItem dataSeparator3{dataMenu, "N13"};
    ui::MenuItem dataVerificationItem{dataMenu, "Dataverification1", 116};

    ui::MenuItem variablesMenu{mainMenu, "Variables1", 32};
    ui::MenuItem insertVariablesItem{variablesMenu, "Insertvariables1", 33};
    ui::MenuItem deleteVariablesItem{variablesMenu, "Deletevariables1", 34};
    ui::MenuItem variablesSeparator1{variablesMenu, "N14"};
    ui::MenuItem goToVariableItem{variablesMenu, "Gotovariable1", 35};
    ui::MenuItem variablesSeparator2{variablesMenu, "N15"};
    ui::MenuItem defaultVariablePropertiesItem{variablesMenu, "Propertiesofthedefaultvariable1", 134};

    ui::MenuItem transformationsMenu{mainMenu, "Transformations1", 36};
    ui::MenuItem univariateFunctionMenu{transformationsMenu, "Univariatefunction1", 37};
    ui::MenuItem signItem{univariateFunctionMenu, "SignX1", 38};
    ui::MenuItem absoluteValueItem{univariateFunctionMenu, "AbsX1", 39};
    ui::MenuItem squareItem{univariateFunctionMenu, "SquareX1", 40};
    ui::MenuItem squareRootItem{univariateFunctionMenu, "SquarerootX1", 41};
    ui::MenuItem logarithmItem{univariateFunctionMenu, "LnXc1", 42};
    ui::MenuItem addConstantItem{univariateFunctionMenu, "Xc1", 43};
    ui::MenuItem multiplyByConstantItem{univariateFunctionMenu, "cX1", 44};
    ui::MenuItem divideByConstantItem{univariateFunctionMenu, "Xc2", 45};
    ui::MenuItem roundItem{univariateFunctionMenu, "Roundtocdecimals1", 138};
    ui::MenuItem bivariateFunctionMenu{transformationsMenu, "Bivariatefunction1", 104};
    ui::MenuItem sumItem{bivariateFunctionMenu, "XplusY1", 3122};
    ui::MenuItem differenceItem{bivariateFunctionMenu, "XminusY1", 3123};
    ui::MenuItem productItem{bivariateFunctionMenu, "XtimesY1", 3124};
    ui::MenuItem quotientItem{bivariateFunctionMenu, "XdividedbyY1", 3125};
    ui::MenuItem weightedSumItem{transformationsMenu, "Weightedsum1", 46};
    ui::MenuItem bivariateOperationItem{transformationsMenu, "Bivariateoperation1", 47};
    ui::MenuItem statisticalFunctionMenu{transformationsMenu, "Statisticalfunction1", 48};
    ui::MenuItem meanItem{statisticalFunctionMenu, "Mean1", 49};
    ui::MenuItem medianItem{statisticalFunctionMenu, "Median1", 50};
    ui::MenuItem standardDeviationItem{statisticalFunctionMenu, "SD1", 51};
    ui::MenuItem varianceItem{statisticalFunctionMenu, "Variance1", 52};
    ui::MenuItem minimumItem{statisticalFunctionMenu, "Minimum1", 53};
    ui::MenuItem maximumItem{statisticalFunctionMenu, "Maximum1", 54};
    ui::MenuItem missingValuesItem{statisticalFunctionMenu, "Missingvalues1", 55};
    ui::MenuItem usableValuesItem{statisticalFunctionMenu, "Usablevalues1", 56};
    ui::MenuItem randomVariableMenu{transformationsMenu, "Newrandomvariable1", 57};
    ui::MenuItem univariateNormalItem{randomVariableMenu, "Univariatenormal1", 58};
    ui::MenuItem bivariateNormalItem{randomVariableMenu, "Bivariatenormal1", 59};
    ui::MenuItem uniformDiscreteItem{randomVariableMenu, "Uniformdiscrete1", 60};
    ui::MenuItem uniformContinuousItem{randomVariableMenu, "Uniformcontinuous1", 61};
    ui::MenuItem binomialItem{randomVariableMenu, "Binomial1", 62};
    ui::MenuItem poissonItem{randomVariableMenu, "Poisson1", 63};
    ui::MenuItem studentTItem{randomVariableMenu, "Studentt1", 65};
    ui::MenuItem fisherFItem{randomVariableMenu, "FisherF1", 66};
    ui::MenuItem chiSquareItem{randomVariableMenu, "Chisquare1", 67};
    ui::MenuItem correlationAndFisherZItem{randomVariableMenu, "randZr1", 68};
    ui::MenuItem mixedNormalItem{randomVariableMenu, "Mixednormal1", 69};
    ui::MenuItem countValuesItem{transformationsMenu, "Count1", 70};
    ui::MenuItem recodingMenu{transformationsMenu, "Recoding1", 71};
    ui::MenuItem recodeIntoSameItem{recodingMenu, "intosamevariables1", 72};
    ui::MenuItem recodeIntoDifferentItem{recodingMenu, "intodifferentvariables1", 73};

    ui::MenuItem statisticalAnalysesMenu{mainMenu, "Statisticalanalyses1", 74};
    ui::MenuItem basicsMenu{statisticalAnalysesMenu, "Basics1", 75};
    ui::MenuItem basicDescriptivesItem{basicsMenu, "Basicdescriptivestatistics1", 76};
    ui::MenuItem detailedStatisticsItem{basicsMenu, "Detailedstatistics1", 77};
    ui::MenuItem frequencyHistogramItem{basicsMenu, "Frequencyhistogram1", 78};
    ui::MenuItem meanMedianTestsItem{basicsMenu, "Testsonthemeanmedian1", 79};
    ui::MenuItem normalityTestItem{basicsMenu, "Testofnormality1", 80};
    ui::MenuItem comparingGroupsMenu{statisticalAnalysesMenu, "Comparinggroups1", 81};
    ui::MenuItem oneWayIndependentItem{comparingGroupsMenu, "Onewayindependent1", 82};
    ui::MenuItem oneWayRepeatedItem{comparingGroupsMenu, "Onewayrepeated1", 83};
    ui::MenuItem twoWayIndependentItem{comparingGroupsMenu, "Twowayindependent1", 84};
    ui::MenuItem twoWayMixedItem{comparingGroupsMenu, "Twowaymixed1", 85};
    ui::MenuItem twoWayRankItem{comparingGroupsMenu, "Twowayrank1", 86};
    ui::MenuItem interRaterItem{comparingGroupsMenu, "Interrater1", 108};
    ui::MenuItem relationshipsMenu{statisticalAnalysesMenu, "Relationshipofvariables1", 87};
    ui::MenuItem correlationRegressionItem{relationshipsMenu, "Correlationregression1", 88};
    ui::MenuItem partialCorrelationItem{relationshipsMenu, "Correlationpartial1", 89};
    ui::MenuItem crosstabItem{relationshipsMenu, "Crosstab1", 90};
    ui::MenuItem itemAnalysisItem{relationshipsMenu, "Itemanalysis1", 91};
    ui::MenuItem relationshipsSeparator1{relationshipsMenu, "N16"};
    ui::MenuItem multipleRegressionItem{relationshipsMenu, "Multiplelinearregression1", 137};
    ui::MenuItem patternAnalysesMenu{statisticalAnalysesMenu, "Patternoriented1", 92};
    ui::MenuItem patternDescriptionItem{patternAnalysesMenu, "Description1", 93};
    ui::MenuItem imputationItem{patternAnalysesMenu, "Imputation1", 94};
    ui::MenuItem residueItem{patternAnalysesMenu, "Residue1", 95};
    ui::MenuItem patternSeparator1{patternAnalysesMenu, "N17"};
    ui::MenuItem hierarchicalClusteringItem{patternAnalysesMenu, "Hierarchical1", 96};
    ui::MenuItem kMeansItem{patternAnalysesMenu, "Kmeans1", 97};
    ui::MenuItem densePointItem{patternAnalysesMenu, "DensePoint1", 98};
    ui::MenuItem patternSeparator2{patternAnalysesMenu, "N18"};
    ui::MenuItem clusterValidationItem{patternAnalysesMenu, "Validation1", 119};
    ui::MenuItem configuralFrequencyItem{patternAnalysesMenu, "CFA1", 99};
    ui::MenuItem exactCellwiseItem{patternAnalysesMenu, "ExaCon1", 100};
    ui::MenuItem centroidComparisonItem{patternAnalysesMenu, "Centroid1", 120};
    ui::MenuItem patternSeparator3{patternAnalysesMenu, "N19"};
    ui::MenuItem timeSeparationItem{patternAnalysesMenu, "Timeseparation1", 121};
    ui::MenuItem timeFusionItem{patternAnalysesMenu, "Timefusion1", 122};
    // The R analyses again, hidden; a Ctrl+right-click on a toolbar button shows or hides them.
    ui::MenuItem statisticsRAnalysesMenu{statisticalAnalysesMenu, "StatRAnalyses1", 111};
    ui::MenuItem statisticsHierarchicalRegressionItem{statisticsRAnalysesMenu, "StatHierR1", 152};
    ui::MenuItem statisticsPolynomialRegressionItem{statisticsRAnalysesMenu, "StatPolR1", 153};
    ui::MenuItem statisticsLogisticRegressionItem{statisticsRAnalysesMenu, "StatBLR1", 154};
    ui::MenuItem statisticsRAnalysesSeparator1{statisticsRAnalysesMenu, "N20"};
    ui::MenuItem statisticsPrincipalComponentsItem{statisticsRAnalysesMenu, "StatFKA1", 151};
    ui::MenuItem statisticsExploratoryFactorItem{statisticsRAnalysesMenu, "StatEFA1", 155};
    ui::MenuItem statisticsConfirmatoryFactorItem{statisticsRAnalysesMenu, "StatCFA1", 156};
    ui::MenuItem statisticsRAnalysesSeparator2{statisticsRAnalysesMenu, "N21"};
    ui::MenuItem statisticsAgglomerativeClusteringItem{statisticsRAnalysesMenu, "StatAHKA1", 157};
    ui::MenuItem statisticsDivisiveClusteringItem{statisticsRAnalysesMenu, "StatOHKA1", 158};
    ui::MenuItem statisticsKCentresClusteringItem{statisticsRAnalysesMenu, "StatKKA1", 216};
    ui::MenuItem statisticsModelClusteringItem{statisticsRAnalysesMenu, "StatMKA1", 159};
    ui::MenuItem statisticsRAnalysesSeparator3{statisticsRAnalysesMenu, "N22"};
    ui::MenuItem statisticsAnovaItem{statisticsRAnalysesMenu, "StatVA1", 167};
    ui::MenuItem statisticsDiscriminantItem{statisticsRAnalysesMenu, "StatDA1", 168};
    ui::MenuItem statisticsLogLinearItem{statisticsRAnalysesMenu, "StatLLA1", 169};
    ui::MenuItem statisticsSeparator1{statisticalAnalysesMenu, "N23"};
    ui::MenuItem runRRoutineItem{statisticalAnalysesMenu, "RunRroutine1", 111};

    // "Többváltozós elemzések R segítségével": the R analyses; without R each item says so and
    // shows how to set R up.
    ui::MenuItem rAnalysesMenu{mainMenu, "RAnalyses1", 111};
    ui::MenuItem hierarchicalRegressionItem{rAnalysesMenu, "HierR1", 152};
    ui::MenuItem polynomialRegressionItem{rAnalysesMenu, "PolR1", 153};
    ui::MenuItem logisticRegressionItem{rAnalysesMenu, "BLR1", 154};
    ui::MenuItem rAnalysesSeparator1{rAnalysesMenu, "N24"};
    ui::MenuItem principalComponentsItem{rAnalysesMenu, "FKA1", 151};
    ui::MenuItem exploratoryFactorItem{rAnalysesMenu, "EFA1", 155};
    ui::MenuItem confirmatoryFactorItem{rAnalysesMenu, "CFA2", 156};
    ui::MenuItem rAnalysesSeparator2{rAnalysesMenu, "N25"};
    ui::MenuItem agglomerativeClusteringItem{rAnalysesMenu, "AHKA1", 157};
    ui::MenuItem divisiveClusteringItem{rAnalysesMenu, "OHKA1", 158};
    ui::MenuItem kCentresClusteringItem{rAnalysesMenu, "KKA1", 216};
    ui::MenuItem modelClusteringItem{rAnalysesMenu, "MKA1", 159};
    ui::MenuItem rAnalysesSeparator3{rAnalysesMenu, "N26"};
    ui::MenuItem anovaItem{rAnalysesMenu, "VA1", 167};
    ui::MenuItem discriminantItem{rAnalysesMenu, "DA1", 168};
    ui::MenuItem logLinearItem{rAnalysesMenu, "LLA1", 169};

    ui::MenuItem settingsMenu{mainMenu, "Settings1", 123};
    ui::MenuItem fontSizeItem{settingsMenu, "Kimenetiformtum1", 124};
    ui::MenuItem editLanguageFilesItem{settingsMenu, "Nyelvifajlokeditalasa1", 3126};
    ui::MenuItem languageItem{settingsMenu, "Language1", 125};
    ui::MenuItem settingsSeparator1{settingsMenu, "N27"};
    ui::MenuItem cellControlItem{settingsMenu, "Cellcontrol1", 144};
    ui::MenuItem rPathItem{settingsMenu, "Rpath1", 3127};
    ui::MenuItem decimalSeparatorItem{settingsMenu, "Decimalseparator1"};

    ui::MenuItem helpMenu{mainMenu, "Help1", 126};
    ui::MenuItem editHelpFilesItem{helpMenu, "Edithelpfiles1", 127};
    ui::MenuItem htmlManualItem{helpMenu, "ManualwithHTMLformat1", 139};
    ui::MenuItem statisticalCommandsGuideItem{helpMenu, "Workingwithstatisticalcommands1", 106};
    ui::MenuItem howToMenu{helpMenu, "Howto1", 140};
    ui::MenuItem howToCreateProjectItem{howToMenu, "createanewQEVproject1", 141};
    ui::MenuItem howToDefineVariablesItem{howToMenu, "definenewvariables1", 142};
    ui::MenuItem howToModifyVariablesItem{howToMenu, "modifiepropertiesofvariables1", 143};
    ui::MenuItem helpSeparator1{helpMenu, "N28"};
    ui::MenuItem newVersionInformationItem{helpMenu, "newversioninformation1", 149};
    ui::MenuItem aboutItem{helpMenu, "About1", 128};

    // Keyboard shortcuts of the whole window; never shown as a menu.
    ui::MenuItem hotKeysMenu{mainMenu, "HotKeys1"};
    ui::MenuItem switchLanguageKey{hotKeysMenu, "SwitchLanguage1"};
    ui::MenuItem toggleInternetKey{hotKeysMenu, "ToggleInternet1"};
    ui::MenuItem toggleInternetSecondKey{hotKeysMenu, "ToggleInternet2"};
    ui::MenuItem toggleRAnalysesKey{hotKeysMenu, "ToggleRAnalyses1"};
    ui::MenuItem toggleHintEditKey{hotKeysMenu, "ToggleHintEdit1"};
    ui::MenuItem showNotepadKey{hotKeysMenu, "ShowNotepad1"};

    // The drop-down menus of the toolbar's "Cases" and "Variables" buttons.
    ui::PopupMenu casesDropDown{*this, "CasesMenu"};
    ui::MenuItem casesDropDownInsertItem{casesDropDown, "Insertcase1", 26};
    ui::MenuItem casesDropDownDeleteItem{casesDropDown, "Deletecase1", 27};
    ui::MenuItem casesDropDownSeparator1{casesDropDown, "N29"};
    ui::MenuItem casesDropDownGoToItem{casesDropDown, "Gotocase2", 28};
    ui::MenuItem casesDropDownSortItem{casesDropDown, "Sortcases2", 29};
    ui::PopupMenu variablesDropDown{*this, "VariablesMenu"};
    ui::MenuItem variablesDropDownInsertItem{variablesDropDown, "Insertvariable1", 33};
    ui::MenuItem variablesDropDownDeleteItem{variablesDropDown, "Deletevariable1", 34};
    ui::MenuItem variablesDropDownSeparator1{variablesDropDown, "N30"};
    ui::MenuItem variablesDropDownGoToItem{variablesDropDown, "Gotovariable2", 35};
    ui::MenuItem variablesDropDownSeparator2{variablesDropDown, "N31"};
    ui::MenuItem variablesDropDownDefaultPropertiesItem{variablesDropDown, "Propertiesofthedefaultvariable2", 134};

    ui::Panel toolbar{*this, "Panel1"};
    ui::SpeedButton selectModeButton{toolbar, "SelectGomb", 183};
    ui::SpeedButton editModeButton{toolbar, "EditGomb", 182};
    ui::SpeedButton newFileButton{toolbar, "LMDSpeedButton1", 170};
    ui::SpeedButton openButton{toolbar, "LMDSpeedButton2", 171};
    ui::SpeedButton saveButton{toolbar, "LMDSpeedButton3", 172};
    ui::SpeedButton casesButton{toolbar, "LMDSpeedButton4", 175};
    ui::SpeedButton variablesButton{toolbar, "LMDSpeedButton5", 174};
    // Opens the current-case window, where one case is entered variable by variable.
    ui::SpeedButton separateInputButton{toolbar, "LMDSpeedButton6", 176};
    // Shows the help text of the current variable.
    ui::SpeedButton variableHelpButton{toolbar, "VarHelpButton", 3128};
    // The flag buttons.
    ui::SpeedButton hungarianButton{toolbar, "SpeedButton3", 3129};
    ui::SpeedButton englishButton{toolbar, "SpeedButton1", 3130};

    ui::PageControl gridPages{*this, "PageControl1"};
    ui::TabSheet dataPage{gridPages, "TabSheet1"};
    // The views of the program's table: the cases and the variable definitions.
    ui::StringGrid dataGrid{dataPage, "StringGrid1"};
    ui::TabSheet variablesPage{gridPages, "TabSheet2"};
    // One definition row per variable.
    ui::StringGrid variableGrid{variablesPage, "StringGrid2"};
    // The group-kind list laid over a cell of the variable grid's group-kind column, and the
    // "..." button beside a type, label, missing-code or role cell.
    ui::ComboBox groupKindBox{variablesPage, "ComboBox1"};
    ui::BitBtn cellDialogButton{variablesPage, "BitBtn4"};
    // The pop-up menu of both grids.
    ui::PopupMenu gridPopupMenu{*this, "PopupMenu1"};
    ui::MenuItem selectRowsItem{gridPopupMenu, "Selectentirerows1", 160};
    ui::MenuItem selectColumnsItem{gridPopupMenu, "Selectallcolumn1", 161};
    ui::MenuItem selectTableItem{gridPopupMenu, "Selectentiredatatable1", 162};
    ui::MenuItem gridPopupSeparator1{gridPopupMenu, "N32"};
    ui::MenuItem popupCutItem{gridPopupMenu, "Cut2", 163};
    ui::MenuItem popupCopyItem{gridPopupMenu, "Copy2", 164};
    ui::MenuItem popupPasteItem{gridPopupMenu, "Paste2", 165};
    // The template row of a new variable (definition columns 0..6); never shown.
    ui::StringGrid defaultVariableRow{*this, "StringGrid3"};
    // The current variable's properties, which the variable dialogs and the entry check read;
    // never shown.
    ui::Panel currentVariableFields{*this, "CurrentVariableFields"};
    ui::Edit currentShortName{currentVariableFields, "RovNev"};
    ui::Edit currentLongName{currentVariableFields, "HosszuNev"};
    ui::Edit currentTypeWord{currentVariableFields, "tipus"};
    ui::Edit currentMinimum{currentVariableFields, "Min"};
    ui::Edit currentMaximum{currentVariableFields, "Max"};
    ui::Edit currentLength{currentVariableFields, "Hossza"};
    ui::Edit currentGroupKind{currentVariableFields, "CsopKij"};
    ui::Edit currentMissingValues{currentVariableFields, "MisVal"};
    ui::ListBox currentLabels{currentVariableFields, "CimkeLista"};
    ui::Edit currentHelpText{currentVariableFields, "Sugo"};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    ui::FileDialogRequest openDataFileDialog;
    ui::FileDialogRequest saveDataFileDialog;
    ui::FileDialogRequest exportFileDialog;
    ui::FileDialogRequest mergeFileDialog;

    // Run once by Program::Start, before any other window is used.
    void FormCreate();
    // Runs on every activation; the first one resets the dialogs, applies the language and
    // opens the command-line file.
    void FormActivate();
    void FormCloseQuery(bool& canClose);
    // Closing needs nothing beyond the close query.
    void FormClose() {}

    // File commands.
    void NewFile();
    void OpenFile();
    void SaveFile();
    void SaveFileAs();
    void ExportForSpss();
    void ExportAsTabDelimited();
    void ShowFileInformation();
    void AddCasesFromFile();
    void AddVariablesFromFile();
    // The shared rule list and the recode dialog set up for "same" or "different", and the rule
    // list set up for counting; done before the recode or count dialog shows.
    void PrepareRecoding(const char* mode);
    void PrepareCounting();
    // The questionnaire scale commands of the Internet menu.
    void ComputeFullTestScales();
    void ComputeWellBeingScales();
    void ComputeMetScales();
    // Help commands that open the local manual (at an anchor such as "#newvar") and documents.
    void ShowManual(const std::string& anchor);
    void OpenStatisticalCommandsGuide();
    // The help folder's document of that name, whatever the case of its letters; when this
    // installation has none, a warning of the missing text and the path it was looked for at.
    std::optional<std::filesystem::path> HelpDocument(std::string_view name, run::BilingualWord missing);

    // Check marks of the R analyses menu: kind 1..10 names HierR, PolR, BLR, FKA, EFA, CFA,
    // AHKA, OHKA, KKA, MKA; another kind does nothing.
    void ClearRMenuChecks();
    void CheckRMenuItem(int kind);
    // The R analyses' items as R is found or not: without R each says it is missing and shows the
    // R set-up window; with R each starts its analysis. Run after every change of language or R.
    void ShowRAvailability();

    // Every toolbar button: Ctrl+right-click shows or hides the R analyses of the statistics menu.
    void ToggleStatisticsRAnalyses(ui::MouseButton button, ui::ShiftState shift);
    void PageChanged();
    // A right click on the page tabs only shows a notice.
    void ShowRightClickNotice(ui::MouseButton button, ui::ShiftState shift);

    // Settings > Font and Settings > R-path.
    void ChangeFontSize();
    // The program's font size becomes the window's, whose grids fit their columns to it; the
    // program's other windows follow it.
    void ApplyFontSize();
    // Both grids' columns as wide as their texts need in the program's font: on every new font
    // and every new set or definition of the variables.
    void FitGridColumns();
    void ChooseRProgram();
    // The flag buttons: English and Hungarian.
    void SwitchToEnglish();
    void SwitchToHungarian();

    // The data grid's modes.
    void EnterEditMode();
    void EnterSelectMode();
    // The data grid's events.
    void RememberDataCell();
    void MakeDataGridCurrent(int col, int row);
    // In select mode a click on a case number or a variable name selects the whole case or variable.
    void SelectClickedCaseOrVariable(int col, int row);
    // Enter moves down to the next case; from the last column to the next case's first empty cell.
    void MoveToNextCaseOnEnter(char& key);
    void TidyTypedNumberOnTab(int key);
    // Checks the current cell of a numeric variable against the limits of its type.
    void CheckDataCell(int col, int row, bool& canSelect);
    void OpenDataCell();
    void MoveVariableDefinition(int from, int to);
    void RenumberCasesAfterMove(int from, int to);
    void RecordDataCellBeforeEdit(int col, int row);
    void RecordDataCellEdit(int col, int row, const std::string& text);
    // The variable grid's events and its in-place controls.
    void ShowSelectedVariable();
    void OpenGroupKindChoice(int row, bool open);
    void ShowVariableCellControls(int col, int row);
    void HideVariableCellControls(int key);
    void ClearGroupKindOnLabelDelete(int key);
    void EditOnlyNameCells(int col, int row, bool& canSelect);
    void OpenLongNameEditor();
    void RecordVariableCellBeforeEdit(int col, int row);
    void VariableCellEdited(int col, int row, const std::string& text);
    void OpenVariableCellDialog();
    void ChangeGroupKind();

    // Block, selection, undo, go-to and verification commands.
    void UndoCellEdit();
    void RedoCellEdit();
    void CopyBlock(bool cut = false);
    void CutBlock();
    void PasteBlock();
    void DeleteBlock();
    void SelectWholeRows();
    void SelectWholeColumns();
    void SelectWholeTable();
    // A label chosen from the label menu ("code=label;"): its code goes into the current cell of the
    // current-case window while it is open, else of the data grid.
    void EnterLabelCode(const std::string& entry);
    void GoToCase();
    void GoToVariable();
    void VerifyDataTable();

    CellUndoList dataGridUndo;
    CellUndoList variableGridUndo;

    // The caption with a leading "*" while the table holds unsaved changes.
    std::string Title() const override;

private:
    // The menu tree's captions, shortcuts, visibility and handlers as the window is designed.
    void SetUpMainMenu();
    void SetUpFileMenu();
    void SetUpEditingMenus();
    void SetUpTransformationsMenu();
    void SetUpAnalysisMenus();
    void SetUpSettingsAndHelpMenus();
    void SetUpToolbar();
    void SetUpGrids();
    // The grid that copy, paste and the selection commands act on, and the one of the active page.
    ui::StringGrid& CurrentGrid();
    ui::StringGrid& ActivePageGrid();
    void EmptyCells(ui::StringGrid& grid, const ui::GridRect& block);
    void SetGroupKindsFromLabels(int firstRow, int lastRow);
    // Removes the variables whose definition rows are empty, after the user agrees.
    void DeleteEmptyVariables();
    void ApplyUndoEntry(ui::StringGrid& grid, const std::optional<CellUndoList::Entry>& entry);
    void OpenLinkCell(const std::string& cell);
    void BindAnalysisCommands();
    // Stores the analysis code and the selectors of an analysis or transformation command and
    // shows its dialog; a command not built yet says so instead.
    void StartAnalysisCommand(const run::AnalysisDeclaration& analysis, int item);
    // The main window's document starter: the desktop's default program, without waiting.
    void OpenWithDefaultProgram(const std::filesystem::path& document);
    // The merge commands' file, or nothing when the dialog was cancelled.
    std::optional<std::filesystem::path> AskMergeFile(const char* title);
    // The export commands' file name, or nothing (with the message) when cancelled.
    std::optional<std::filesystem::path> AskExportFile(const char* filter, const char* extension,
                                                       const char* englishTitle, const char* hungarianTitle);

    // Refreshes the views and dialogs that show what the change touched.
    void ShowTableChange(const table::TableChange& change);

    run::Program& program_;
    table::DataTable::Subscription tableNotices_;
};

// The open dialog's file types in the language, in the "Name|patterns|..." form.
std::string OpenFileFilter(bool english);

}  // namespace tesmora::app
