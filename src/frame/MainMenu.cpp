// The main window's command surface: the menu tree with the handler of every item, the toolbar
// and its drop-down menus, and the commands that only store a selector and show a dialog.

#include <iterator>
#include <string>
#include <utility>

#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "datamgmt/BivariateFunctionDialog.hpp"
#include "frame/BrowserWindow.hpp"
#include "frame/Language.hpp"
#include "frame/MainWindow.hpp"

#include "frame/AboutBox.hpp"
#include "frame/CellCheckWindow.hpp"
#include "frame/HelpFileEditor.hpp"
#include "frame/HintEditor.hpp"
#include "frame/MissingValueTestWindow.hpp"
#include "frame/Notepad.hpp"
#include "frame/OutputFormatWindow.hpp"
#include "frame/ClipboardAnalyser.hpp"
#include "frame/PleaseWaitWindows.hpp"
#include "frame/ReportViewer.hpp"
#include "frame/VariableHelpWindow.hpp"
#include "io/FileLookup.hpp"
#include "pattern/PatternDialog.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "stats/DescriptivesDialog.hpp"
#include "table/ColumnWidths.hpp"
#include "table/CurrentCaseWindow.hpp"
#include "table/InsertCasesDialog.hpp"
#include "table/InsertVariablesDialog.hpp"
#include "table/DefaultVariableDialog.hpp"
#include "table/ErrorListWindow.hpp"
#include "table/DeleteCasesDialog.hpp"
#include "table/FindWindow.hpp"
#include "table/RecentFiles.hpp"
#include "table/DeleteVariablesDialog.hpp"

namespace tesmora::frame {

namespace {

// Overwrites caption, click handler and shortcut together, so calling it with only a caption
// leaves OnClick as an empty ui::Event and ShortCut as an empty string, and a second call on the
// same item drops any handler set before.
void Define(ui::MenuItem& item, std::string caption, ui::Event onClick = {}, std::string shortCut = {}) {
    item.Caption = std::move(caption);
    item.OnClick = std::move(onClick);
    item.ShortCut = std::move(shortCut);
}

// Gives each listed item the caption "-", the same caption the R analyses table uses for its
// dividers.
void Separators(std::initializer_list<ui::MenuItem*> items) {
    for (ui::MenuItem* item : items) item->Caption = "-";
}

// Only clears Visible; caption and handler stay set, so a later toggle of Visible brings a working
// item back.
void Hide(std::initializer_list<ui::MenuItem*> items) {
    for (ui::MenuItem* item : items) item->Visible = false;
}

// One table row for a family of analyses: the item to define, its caption, and the code that
// RunFamilyDialog stores before showing the dialog.
struct AnalysisItem {
    ui::MenuItem* Item;
    const char* Caption;
    int Code;
};

// The R analyses menu and its hidden twin in the statistics menu hold the same entries; an entry
// with code 0 does nothing.
struct RAnalysis {
    // Used as the caption of the menu child at the same position.
    const char* Caption;
    // Passed to RunFamilyDialog with the R analysis dialog; 0 leaves the item with no handler.
    int Code;
};
// Sixteen rows, paired by position with the children of both R menus, so a row inserted or removed
// here shifts every item after it in both menus.
constexpr RAnalysis kRAnalyses[] = {
    {"Hierarchikus regresszió (HierR)", 71},
    {"Polinomiális regresszió (PolR)", 72},
    {"Bináris logisztikus regresszió (BLR)", 73},
    {"-", 0},
    {"Főkomponens-analízis (FKA)", 75},
    {"Feltáró faktoranalízis (EFA)", 76},
    {"Konfirmatív faktoranalízis (CFA)", 77},
    {"-", 0},
    {"Agglomeratív/összevonó hierarchikus klaszteranalízis (AHKA)", 78},
    {"Osztódó hierarchikus klaszteranalízis (OHKA)", 79},
    {"k-centrumú klaszteranalízis (KKA)", 80},
    {"Modell-alapú klaszteranalízis (MKA)", 81},
    {"-", 0},
    // These two would start other analyses than their names say, so they do nothing.
    {"Független mintás VA", 0},
    {"Diszkriminancia-analízis (DA)", 0},
    {"Log-lineáris analízis (LLA)", 0},
};

}  // namespace

// Builds every menu and the toolbar, then the hidden hot-key entries whose handlers are reached
// through their shortcuts.
void MainWindow::SetUpMainMenu() {
    SetUpFileMenu();
    SetUpEditingMenus();
    SetUpTransformationsMenu();
    SetUpAnalysisMenus();
    SetUpSettingsAndHelpMenus();
    SetUpToolbar();

    // The hot-key menu is hidden and its items have empty captions; only the shortcuts give them a
    // use.
    hotKeysMenu.Visible = false;
    // Ctrl+L reads UiEnglish to pick the direction, so repeated presses alternate between the two
    // languages.
    Define(switchLanguageKey, "", [this] { program_.Frame.UiEnglish ? SwitchToHungarian() : SwitchToEnglish(); },
           "Ctrl+L");
    Define(toggleInternetKey, "", [this] { internetMenu.Visible = !internetMenu.Visible; }, "Ctrl+Shift+I");
    Define(toggleInternetSecondKey, "", [this] { internetMenu.Visible = !internetMenu.Visible; }, "Ctrl+Shift+F7");
    // Flips only the stand-alone R menu; its twin inside the statistics menu is flipped from the
    // toolbar by Ctrl and a right click.
    Define(toggleRAnalysesKey, "", [this] { rAnalysesMenu.Visible = !rAnalysesMenu.Visible; }, "Ctrl+Shift+F11");
    Define(toggleHintEditKey, "", [this] { ToggleHintEditButtons(program_); }, "Ctrl+Shift+F9");
    Define(showNotepadKey, "", [this] { program_.Host().Show(program_.Notepad()); }, "Ctrl+F1");
}

void MainWindow::SetUpFileMenu() {
    // Local alias so a lambda can capture the program by reference instead of capturing this.
    Program& program = program_;
    Define(fileMenu, "File");
    Define(newFileItem, "New", [this] { NewFile(); }, "Ctrl+N");
    Define(openItem, "Open", [this] { OpenFile(); }, "Ctrl+O");
    Define(saveItem, "Save", [this] { SaveFile(); }, "Ctrl+S");
    Define(saveAsItem, "Save As", [this] { SaveFileAs(); });
    Define(exportForSpssItem, "Export to SPSS program", [this] { ExportForSpss(); });
    Define(exportTabDelimitedItem, "Export with Tab-delimited format",
           [this] { ExportAsTabDelimited(); });
    Define(fileInformationItem, "Additional informations for the current file",
           [this] { ShowFileInformation(); });
    // The recent-files window is looked up through the program at click time, not when the menu is
    // built.
    Define(recentFilesItem, "Last edited files", [&program] { program.Host().ShowModal(program.RecentFilesWindow()); });
    // Has a shortcut but no handler, and is hidden below together with Distribute and Collect.
    Define(printItem, "Print", {}, "Ctrl+P");
    Define(distributeItem, "Distribute");
    Define(collectItem, "Collect");
    Define(exitItem, "Exit", [this] { Close(); });
    Separators({&fileSeparator1, &fileSeparator2, &fileSeparator3});
    Hide({&printItem, &distributeItem, &collectItem});
}

// Show, View, Edit, Internet, Data and Variables: windows and grid commands that the program does
// not have yet answer that they are not available.
void MainWindow::SetUpEditingMenus() {
    // One notice event copied into every command that only answers that it is not available yet.
    const ui::Event later = [this] { program_.NotAvailableYet(); };
    // The dialogs are made after the main window, so each command finds its dialog when it runs.
    const auto showModal = [this](auto dialog) -> ui::Event {
        // The member-function pointer is captured by value and called only on click, so the dialog
        // returned is whatever the program holds at that moment.
        return [this, dialog] { program_.Host().ShowModal((program_.*dialog)()); };
    };
    // Shared by the Variables menu item and the variables drop-down, so both start the same delete
    // command.
    const ui::Event deleteVariables = [this] { table::DeleteVariablesCommand(program_); };
    Define(showMenu, "Show");
    Define(dataToSendItem, "Datas I want to send to Dervik", later);
    Define(missingValueTestItem, "Hiányzó értékek tesztelése",
           [this] { program_.Host().ShowModal(program_.MissingValueTestWindow()); });
    Define(languageSessionItem, "Language session", [this] { program_.Host().ShowModal(program_.HintEditor()); });
    Define(helpFileEditorItem, "Edit helpfiles", [this] { program_.Host().ShowModal(program_.HelpFileEditor()); });
    Define(notepadItem, "NoteszForm", [this] { program_.Host().Show(program_.Notepad()); });
    Define(loadingWaitWindowItem, "TürelemForm", [this] { program_.Host().ShowModal(program_.LoadingWaitWindow()); });
    Define(runWaitWindowItem, "WaitForm", [this] { program_.Host().ShowModal(program_.RunWaitWindow()); });
    Define(outputFormatWindowItem, "OutputForm", [this] { program_.Host().ShowModal(program_.OutputFormatWindow()); });
    Define(clipboardAnalyserItem, "Vágólap analizátor",
           [this] { program_.Host().ShowModal(program_.ClipboardAnalyser()); });
    Define(chartsItem, "Grafikonok");
    Separators({&showSeparator1});

    Define(viewMenu, "View");
    Define(currentOutputFileItem, "Current output file", [this] { program_.ReportViewer().ShowCompleteOutput(); });
    Define(columnWidthsFromHeadersItem, "Oszlopszélesség = fejléc", [this] { table::FitColumnsToNames(program_); });
    // Switches the grid to the first page before listing the errors held by the error-list window;
    // the item is hidden right after.
    Define(errorListItem, "Hibalista", [this] {
        gridPages.ActivePageIndex = 0;
        table::ShowErrorList(program_, program_.ErrorListWindow().entries.Items, false);
    });
    Hide({&errorListItem});

    Define(editMenu, "Edit");
    Define(undoItem, "Visszaállít / &Undo", [this] { UndoCellEdit(); }, "Ctrl+Z");
    Define(redoItem, "Újra megtesz / &Redo", [this] { RedoCellEdit(); }, "Ctrl+Y");
    Define(cutItem, "Cut", [this] { CutBlock(); }, "Ctrl+X");
    Define(copyItem, "Copy", [this] { CopyBlock(); }, "Ctrl+C");
    Define(pasteItem, "Paste", [this] { PasteBlock(); }, "Ctrl+V");
    Define(deleteItem, "Delete", [this] { DeleteBlock(); });
    Define(findAndReplaceItem, "Find and replace   ", [this] { program_.Host().ShowModal(program_.FindWindow()); },
           "Ctrl+F");
    // The checked On item and the unchecked Off item are both hidden below, so the checks are
    // never seen in the menu.
    Define(typeCheckOnItem, "Típusellenőrzés bekapcsolva");
    typeCheckOnItem.Checked = true;
    Define(typeCheckOffItem, "Típusellenőrzés kikapcsolva");
    Separators({&editSeparator1, &editSeparator2, &editSeparator3});
    Hide({&redoItem, &editSeparator1, &editSeparator2, &typeCheckOnItem, &typeCheckOffItem});

    Define(internetMenu, "Internet");
    internetMenu.Visible = false;
    Define(fullTestBlankFormItem, "Teljes teszt üres (kitöltendő) html", later);
    Define(fullTestFilledFormItem, "Teljes teszt (kitöltött) html", later);
    // The three scale items call members that themselves only show the not-available notice.
    Define(fullTestScalesItem, "Teljes teszt skálák kiszámítása", [this] { ComputeFullTestScales(); });
    Define(fullTestDownloadItem, "Teljes teszt beérkezett adatok letöltése", later);
    Define(wellBeingBlankFormItem, "Globális jóllét üres (kitöltendő) html", later);
    Define(wellBeingFilledFormItem, "Globális jóllét (kitöltött) html", later);
    Define(wellBeingScalesItem, "Globális jóllét skálák kiszámítása", [this] { ComputeWellBeingScales(); });
    Define(wellBeingDownloadItem, "Globális jóllét beérkezett adatok letöltése", later);
    Define(metBlankFormItem, "MET üres (kitöltendő) html", later);
    Define(metFilledFormItem, "MET (kitöltött) html", later);
    Define(metScalesItem, "MET skálák kiszámítása", [this] { ComputeMetScales(); });
    Define(metDownloadItem, "MET beérkezett adatok letöltése", later);
    Define(internetDataCollectionItem, "Internetes adatgyűjtés", later);
    Define(puzzleMergeItem, "Puzzle merge (after Internet collecting)", later);
    Separators({&internetSeparator1, &internetSeparator2, &internetSeparator3});

    Define(dataMenu, "Data");
    Define(insertCasesItem, "Insert cases", showModal(&Program::InsertCasesDialog));
    Define(deleteCasesItem, "Delete cases", showModal(&Program::DeleteCasesDialog));
    Define(goToCaseItem, "Go to case", [this] { GoToCase(); });
    Define(sortCasesItem, "Sort cases", later);
    Define(mergeFilesMenu, "Merge files   ");
    Define(addCasesItem, "Add cases", [this] { AddCasesFromFile(); });
    Define(addVariablesItem, "Add variables", [this] { AddVariablesFromFile(); });
    Define(splitFileItem, "Split file", later);
    Define(dataVerificationItem, "Data verification", [this] { VerifyDataTable(); });
    Separators({&dataSeparator1, &dataSeparator2, &dataSeparator3});
    // Splitting and merging are hidden along with the separator between them.
    Hide({&dataSeparator2, &mergeFilesMenu, &splitFileItem});

    Define(variablesMenu, "Variables");
    Define(insertVariablesItem, "Insert variables", showModal(&Program::InsertVariablesDialog));
    Define(deleteVariablesItem, "Delete variables", deleteVariables);
    Define(goToVariableItem, "Go to variable", [this] { GoToVariable(); });
    Define(defaultVariablePropertiesItem, "Properties of the default variable",
           showModal(&Program::DefaultVariableDialog));
    Separators({&variablesSeparator1, &variablesSeparator2});

    // The toolbar's drop-down menus repeat items of the Data and Variables menus.
    Define(casesDropDownInsertItem, "Insert case", showModal(&Program::InsertCasesDialog));
    Define(casesDropDownDeleteItem, "Delete case", showModal(&Program::DeleteCasesDialog));
    Define(casesDropDownGoToItem, "Go to case", [this] { GoToCase(); });
    Define(casesDropDownSortItem, "Sort cases", later);
    Define(variablesDropDownInsertItem, "Insert variable", showModal(&Program::InsertVariablesDialog));
    Define(variablesDropDownDeleteItem, "Delete variable", deleteVariables);
    Define(variablesDropDownGoToItem, "Go to variable", [this] { GoToVariable(); });
    Define(variablesDropDownDefaultPropertiesItem, "Properties of the default variable",
           showModal(&Program::DefaultVariableDialog));
    Separators({&casesDropDownSeparator1, &variablesDropDownSeparator1, &variablesDropDownSeparator2});
}

void MainWindow::SetUpTransformationsMenu() {
    // Captured by reference in the loops below so each lambda stores only the program and its own
    // index.
    Program& program = program_;
    Define(transformationsMenu, "Transformations");

    Define(univariateFunctionMenu, "Univariate function");
    const std::pair<ui::MenuItem*, const char*> univariate[] = {
        {&signItem, "Sign(X)"},
        {&absoluteValueItem, "Abs(X)"},
        {&squareItem, "Square(X)"},
        {&squareRootItem, "Square_root(X)"},
        {&logarithmItem, "Ln(X+c)"},
        {&addConstantItem, "X + c"},
        {&multiplyByConstantItem, "cX"},
        {&divideByConstantItem, "X/c"},
        {&roundItem, "Round to c decimals"},
    };
    // The row position is the list index the dialog selects; for example "Ln(X+c)" is row 4, so
    // clicking it calls SetItemIndex(4) before the dialog opens.
    for (int index = 0; index < static_cast<int>(std::size(univariate)); ++index) {
        // index is captured by value, so each item keeps its own row number after the loop ends.
        Define(*univariate[index].first, univariate[index].second, [&program, index] {
            program.UnivariateFunctionDialog().usedFunction.SetItemIndex(index);
            program.Host().ShowModal(program.UnivariateFunctionDialog());
        });
    }

    Define(bivariateFunctionMenu, "Bivariate function");
    const std::pair<ui::MenuItem*, const char*> bivariate[] = {
        {&sumItem, "X + Y"}, {&differenceItem, "X - Y"}, {&productItem, "X * Y"}, {&quotientItem, "X / Y"}};
    // Same scheme as the univariate loop: "X / Y" is row 3 and selects entry 3 of the bivariate
    // dialog.
    for (int index = 0; index < static_cast<int>(std::size(bivariate)); ++index) {
        Define(*bivariate[index].first, bivariate[index].second, [&program, index] {
            program.BivariateFunctionDialog().usedFunction.SetItemIndex(index);
            program.Host().ShowModal(program.BivariateFunctionDialog());
        });
    }

    // Both items get this message, and both are hidden.
    const ui::Event underDevelopment = [&program] { program.Message("Under development", "Fejlesztés alatt"); };
    Define(weightedSumItem, "Weighted sum", underDevelopment);
    Define(bivariateOperationItem, "Bivariate operation", underDevelopment);
    Hide({&weightedSumItem, &bivariateOperationItem});

    Define(statisticalFunctionMenu, "Statistical function");
    // Kind goes to Frame.StatFuncKind while ListIndex picks the dialog's list entry; the two
    // numbering schemes differ.
    struct StatisticalFunction {
        ui::MenuItem* Item;
        const char* Caption;
        int Kind;
        int ListIndex;
    };
    // For example Median stores kind 6 but selects list entry 1, and Missing values stores kind 8
    // but selects entry 6.
    const StatisticalFunction statistics[] = {
        {&meanItem, "Mean", 1, 0},    {&medianItem, "Median", 6, 1},  {&standardDeviationItem, "SD", 2, 2},
        {&varianceItem, "Variance", 3, 3}, {&minimumItem, "Minimum", 4, 4}, {&maximumItem, "Maximum", 5, 5},
        {&missingValuesItem, "Missing values", 8, 6}, {&usableValuesItem, "Usable values", 7, 7},
    };
    // The whole row is copied into the lambda, so the table may go out of scope after setup.
    for (const StatisticalFunction& statistic : statistics) {
        Define(*statistic.Item, statistic.Caption, [&program, statistic] {
            program.Frame.StatFuncKind = statistic.Kind;
            program.StatisticalFunctionDialog().statistic.SetItemIndex(statistic.ListIndex);
            program.Host().ShowModal(program.StatisticalFunctionDialog());
        });
    }

    Define(randomVariableMenu, "New random variable");
    // Codes run from 451 to 462 with 457 unused; each is stored as the analysis code before the
    // random-variable dialog opens.
    const AnalysisItem distributions[] = {
        {&univariateNormalItem, "Univariate normal", 451}, {&bivariateNormalItem, "Bivariate normal", 452},
        {&uniformDiscreteItem, "Uniform (discrete)", 453}, {&uniformContinuousItem, "Uniform (continuous)", 454},
        {&binomialItem, "Binomial", 455},                  {&poissonItem, "Poisson", 456},
        {&studentTItem, "Student t", 458},                 {&fisherFItem, "Fisher F", 459},
        {&chiSquareItem, "Chi-square", 460},               {&correlationAndFisherZItem, "r and Z(r)", 461},
        {&mixedNormalItem, "Mixed normal", 462},
    };
    for (const AnalysisItem& distribution : distributions) {
        Define(*distribution.Item, distribution.Caption,
               [this, code = distribution.Code] { RunFamilyDialog(code, program_.RandomVariableDialog()); });
    }

    Define(countValuesItem, "Count                               ", [this] { CountValues(); });
    Define(recodingMenu, "Recoding");
    Define(recodeIntoSameItem, "into same variable...", [this] { RecodeIntoSameVariables(); });
    Define(recodeIntoDifferentItem, "into different variable...", [this] { RecodeIntoDifferentVariables(); });
}

void MainWindow::SetUpAnalysisMenus() {
    Define(statisticalAnalysesMenu, "Statistical analyses");
    statisticalAnalysesMenu.Visible = false;

    // The dialogs are made after the main window, so each command finds its dialog when it runs.
    using DialogOf = std::function<ui::Form&()>;
    // Defines every row with a handler that copies the dialog getter and calls it only on click,
    // then passes the row's code and that dialog to RunFamilyDialog.
    auto family = [this](std::initializer_list<AnalysisItem> items, const DialogOf& dialog) {
        for (const AnalysisItem& analysis : items) {
            Define(*analysis.Item, analysis.Caption,
                   [this, code = analysis.Code, dialog] { RunFamilyDialog(code, dialog()); });
        }
    };
    Define(basicsMenu, "Basics (single sample analyses)");
    // Codes 11 to 15, in menu order.
    family({{&basicDescriptivesItem, "Basic descriptive statistics", 11},
            {&detailedStatisticsItem, "Detailed statistics", 12},
            {&frequencyHistogramItem, "Frequency, histogram", 13},
            {&meanMedianTestsItem, "&Tests on the mean/median", 14},
            {&normalityTestItem, "Test of normality", 15}},
           [this]() -> ui::Form& { return program_.DescriptivesDialog(); });

    Define(comparingGroupsMenu, "Comparing groups or variables");
    // Codes 21 to 26, in menu order.
    family({{&oneWayIndependentItem, "One-way comparison of independent samples", 21},
            {&oneWayRepeatedItem, "One-way comparison of repeated measures", 22},
            {&twoWayIndependentItem, "Two-way independent samples ANOVA", 23},
            {&twoWayMixedItem, "Two-way mixed ANOVA", 24},
            {&twoWayRankItem, "Two-way independent samples rank ANOVA", 25},
            {&interRaterItem, "Inter-rater reliability with quantitative scales", 26}},
           [this]() -> ui::Form& { return program_.ComparisonDialog(); });

    Define(relationshipsMenu, "Relationship of variables");
    // The row position is both the relationship dialog's list index and the key into
    // relations::AnalysisCodeOfListEntry.
    const std::pair<ui::MenuItem*, const char*> relationships[] = {
        {&correlationRegressionItem, "Correlation, regression"},
        {&partialCorrelationItem, "Correlation, partial correlation matrix"},
        {&crosstabItem, "Relationship of discrete variables (Crosstab)"},
        {&itemAnalysisItem, "Item analysis"},
        {&multipleRegressionItem, "Multiple linear regression"},
    };
    // Indexes 0 to 4 are the only ones RunRelationshipDialog gets, since it does no range check
    // itself.
    for (int index = 0; index < static_cast<int>(std::size(relationships)); ++index) {
        Define(*relationships[index].first, relationships[index].second,
               [this, index] { RunRelationshipDialog(index); });
    }
    Separators({&relationshipsSeparator1});

    Define(patternAnalysesMenu, "Pattern-oriented analyses               ");
    // The codes follow their own table rather than menu order: DensePoint (59) comes right after
    // K-means (55), and Validation (62) before CFA (56).
    family({{&patternDescriptionItem, "Description", 51},
            {&imputationItem, "Imputation", 52},
            {&residueItem, "Residue", 53},
            {&hierarchicalClusteringItem, "Hierarchical", 54},
            {&kMeansItem, "K-means", 55},
            {&densePointItem, "DensePoint", 59},
            {&clusterValidationItem, "Validation", 62},
            {&configuralFrequencyItem, "CFA", 56},
            {&exactCellwiseItem, "ExaCon", 57},
            {&centroidComparisonItem, "Centroid", 58},
            {&timeSeparationItem, "Time separation", 60},
            {&timeFusionItem, "Time fusion", 61}},
           [this]() -> ui::Form& { return program_.PatternDialog(); });
    Separators({&patternSeparator1, &patternSeparator2, &patternSeparator3});

    const std::string rMenuCaption = "Többváltozós elemzések R segítségével";
    // Both R menus are filled from the same table, so the hidden twin in the statistics menu
    // offers the same entries as the stand-alone menu.
    for (ui::MenuItem* menu : {&statisticsRAnalysesMenu, &rAnalysesMenu}) {
        Define(*menu, rMenuCaption);
        // Children are paired with table rows by position; the loop stops at the shorter of the
        // two, so extra children keep their settings and extra rows are skipped.
        std::vector<ui::MenuItem*> items = menu->Items();
        for (std::size_t i = 0; i < items.size() && i < std::size(kRAnalyses); ++i) {
            const RAnalysis& analysis = kRAnalyses[i];
            ui::Event run;
            // Rows with code 0, the dividers and the last three entries, leave run empty, so those
            // items get no handler.
            if (analysis.Code != 0) run = [this, code = analysis.Code] { RunFamilyDialog(code, program_.RAnalysisDialog()); };
            Define(*items[i], analysis.Caption, std::move(run));
        }
    }
    // Starts hidden; Ctrl and a right click on any toolbar button shows it (see
    // ToggleStatisticsRAnalyses).
    statisticsRAnalysesMenu.Visible = false;
    Hide({&anovaItem, &discriminantItem, &logLinearItem});
    Separators({&statisticsSeparator1});
    // Both items only show the not-available notice.
    const ui::Event rInstallNotice = [this] { program_.NotAvailableYet(); };
    Define(runRRoutineItem, "Run \"R\" routine", rInstallNotice);
    Define(rInstallNoticeItem, "Többvált", rInstallNotice);
}

void MainWindow::SetUpSettingsAndHelpMenus() {
    const ui::Event later = [this] { program_.NotAvailableYet(); };
    Define(settingsMenu, "Settings");
    Define(fontSizeItem, "Font", [this] { ChangeFontSize(); });
    Define(editLanguageFilesItem, "Nyelvi fájlok editálása",
           [this] { program_.Host().ShowModal(program_.HintEditor()); });
    Define(languageItem, "Language");
    Define(cellControlItem, "Cell control", [this] { program_.Host().ShowModal(program_.CellCheckWindow()); });
    Define(rPathItem, "R-path", [this] { ChooseRProgram(); });
    Define(decimalSeparatorItem, "Decimal separator");
    Separators({&settingsSeparator1});
    // Language and decimal separator have captions but no handlers, and are hidden.
    Hide({&languageItem, &decimalSeparatorItem});

    Define(helpMenu, "Help");
    Define(editHelpFilesItem, "Edit help files", [this] { program_.Host().ShowModal(program_.HelpFileEditor()); });
    // An empty anchor opens the manual at its start; the How-to items below jump to anchors such
    // as "#newvar".
    Define(htmlManualItem, "Manual with HTML format", [this] { ShowManual(""); });
    Define(statisticalCommandsGuideItem, "Working with statistical commands",
           [this] { OpenStatisticalCommandsGuide(); });
    Define(howToMenu, "How to...");
    Define(howToCreateProjectItem, "...create a new QEV project", [this] { ShowManual("#newproj"); });
    Define(howToDefineVariablesItem, "...define new variable(s)", [this] { ShowManual("#newvar"); });
    Define(howToModifyVariablesItem, "...modifie properties of variable(s)", [this] { ShowManual("#varprop"); });
    // Has no handler and is hidden below along with Edit help files.
    Define(newVersionInformationItem, "new version information");
    Define(aboutItem, "About", [this] { program_.Host().ShowModal(program_.AboutBox()); });
    Separators({&helpSeparator1});
    Hide({&editHelpFilesItem, &newVersionInformationItem});
}

void MainWindow::SetUpToolbar() {
    selectModeButton.Caption = "&Select";
    editModeButton.Caption = "&Edit";
    // Select and Edit share group 1, apart from the language pair's group 2; Edit starts pressed,
    // matching the edit mode the grid opens in.
    selectModeButton.GroupIndex = editModeButton.GroupIndex = 1;
    editModeButton.Down = true;
    selectModeButton.OnClick = [this] { EnterSelectMode(); };
    editModeButton.OnClick = [this] { EnterEditMode(); };
    newFileButton.Caption = "New file";
    newFileButton.OnClick = [this] { NewFile(); };
    openButton.Caption = "Open";
    openButton.OnClick = [this] { OpenFile(); };
    saveButton.Caption = "Save";
    saveButton.OnClick = [this] { SaveFile(); };
    casesButton.Caption = "Cases";
    // Cases and Variables open the drop-down menus built in SetUpEditingMenus instead of running a
    // command.
    casesButton.DropDownMenu = &casesDropDown;
    variablesButton.Caption = "Variables";
    variablesButton.DropDownMenu = &variablesDropDown;
    separateInputButton.Caption = "Sep. input";
    separateInputButton.OnClick = [this] { program_.Host().ShowModal(program_.CurrentCaseWindow()); };
    variableHelpButton.Caption = "Var. help";
    variableHelpButton.OnClick = [this] { program_.Host().ShowModal(program_.VariableHelpWindow()); };
    // The flag buttons show their language by word; the active one is shown pressed.
    hungarianButton.Caption = "Magyar";
    hungarianButton.OnClick = [this] { SwitchToHungarian(); };
    englishButton.Caption = "English";
    englishButton.OnClick = [this] { SwitchToEnglish(); };
    hungarianButton.GroupIndex = englishButton.GroupIndex = 2;
    // Every child of the toolbar gets the same mouse-down handler, so a Ctrl and right click on
    // any button flips the hidden R menu.
    for (ui::Control* button : toolbar.Children()) {
        button->OnMouseDown = [this](ui::MouseButton pressed, ui::ShiftState shift) {
            ToggleStatisticsRAnalyses(pressed, shift);
        };
    }
}

void MainWindow::ToggleStatisticsRAnalyses(ui::MouseButton button, ui::ShiftState shift) {
    // Any other button, or a right click without Ctrl, returns without changing anything.
    if (button != ui::MouseButton::Right || !shift.Ctrl) return;
    statisticsRAnalysesMenu.Visible = !statisticsRAnalysesMenu.Visible;
    // The beep is the only sign that the hidden menu changed, since the menu itself is not opened.
    program_.Host().Beep();
}

void MainWindow::PageChanged() {
    // Page 0 is the data grid: only there is the Cases button enabled, and the current table name
    // is set for it; every other page gets the variable table's name.
    casesButton.Enabled = gridPages.ActivePageIndex == 0;
    program_.Frame.CurrentTable = gridPages.ActivePageIndex == 0 ? "DataTabl" : "VarTabl";
}

void MainWindow::RunFamilyDialog(int analysisCode, ui::Form& dialog) {
    // The code must be stored before ShowModal, because the dialog runs while ShowModal is active
    // and reads the current analysis code then.
    program_.Frame.AnalysisCode = analysisCode;
    program_.Host().ShowModal(dialog);
}

void MainWindow::RunRelationshipDialog(int listIndex) {
    // Selects the list entry first, then stores the mapped code; for example index 2 (Crosstab)
    // stores AnalysisCodeOfListEntry[2].
    relations::RelationshipDialog& dialog = program_.RelationshipDialog();
    dialog.analysis.SetItemIndex(listIndex);
    RunFamilyDialog(relations::AnalysisCodeOfListEntry[listIndex], dialog);
}

void MainWindow::ClearRMenuChecks() {
    // The same ten items, in the same order, as the array in CheckRMenuItem.
    for (ui::MenuItem* item : {&hierarchicalRegressionItem, &polynomialRegressionItem, &logisticRegressionItem,
                               &principalComponentsItem, &exploratoryFactorItem, &confirmatoryFactorItem,
                               &agglomerativeClusteringItem, &divisiveClusteringItem, &kCentresClusteringItem,
                               &modelClusteringItem}) {
        item->Checked = false;
    }
}

// Kind is 1-based: kind 1 checks hierarchicalRegressionItem and kind 10 checks
// modelClusteringItem, after clearing every check.
void MainWindow::CheckRMenuItem(int kind) {
    ui::MenuItem* const items[] = {&hierarchicalRegressionItem,  &polynomialRegressionItem, &logisticRegressionItem,
                                   &principalComponentsItem,     &exploratoryFactorItem,    &confirmatoryFactorItem,
                                   &agglomerativeClusteringItem, &divisiveClusteringItem,   &kCentresClusteringItem,
                                   &modelClusteringItem};
    // Kinds 0, negative or above 10 return before ClearRMenuChecks, so the existing check stays in
    // place.
    if (kind < 1 || kind > static_cast<int>(std::size(items))) return;
    ClearRMenuChecks();
    items[kind - 1]->Checked = true;
}

// The three scale commands on the internet menu all end in the not-available notice.
void MainWindow::ComputeFullTestScales() { program_.NotAvailableYet(); }
void MainWindow::ComputeWellBeingScales() { program_.NotAvailableYet(); }
void MainWindow::ComputeMetScales() { program_.NotAvailableYet(); }

// Only the Hungarian manual exists.
void MainWindow::ShowManual(const std::string& anchor) {
    // With the English interface nothing is searched; the message is shown and the method returns.
    if (program_.Frame.UiEnglish) {
        program_.Host().ShowMessage("Sorry, under construction.");
        return;
    }
    // The file name is matched ignoring case inside the help folder of the language directory.
    std::optional<std::filesystem::path> manual =
        io::FindFileIgnoringCase(program_.Frame.LangDir / "help", "manual.html");
    if (!manual) {
        // The warning shows the path built with the exact spelling "manual.html", in both
        // languages.
        const std::string path = (program_.Frame.LangDir / "help" / "manual.html").string();
        program_.Message("The manual is not found: " + path, "A kézikönyv nem található: " + path,
                         ui::MessageKind::Warning);
        return;
    }
    // The anchor is passed on unchanged, so "#newproj" opens the manual at that section.
    ShowWebPage(program_, *manual, anchor);
}

void MainWindow::OpenStatisticalCommandsGuide() {
    // The interface language picks which guide is searched for.
    const char* name = program_.Frame.UiEnglish ? "qev_eng_stat.doc" : "qev_hun_stat.doc";
    std::optional<std::filesystem::path> document = io::FindFileIgnoringCase(program_.Frame.LangDir / "help", name);
    // A missing guide is skipped without any message.
    if (document) OpenWithDefaultProgram(*document);
}

void MainWindow::OpenWithDefaultProgram(const std::filesystem::path& document) {
    // Only a failed OpenDocument call shows an error; a successful open shows nothing.
    if (!program_.Host().OpenDocument(document)) program_.Host().ShowMessage("Hiba történt", ui::MessageKind::Error);
}

}  // namespace tesmora::frame
