// The main window's command surface: the menu tree with the handler of every item, the toolbar
// and its drop-down menus, and the commands that only store a selector and show a dialog.

#include <iterator>
#include <string>
#include <tuple>
#include <utility>

#include "app/BrowserWindow.hpp"
#include "app/Language.hpp"
#include "app/MainWindow.hpp"
#include "run/AnalysisRegistry.hpp"

#include "app/AboutBox.hpp"
#include "app/CellCheckWindow.hpp"
#include "app/ClipboardAnalyser.hpp"
#include "app/HelpFileEditor.hpp"
#include "app/MissingValueTestWindow.hpp"
#include "app/Notepad.hpp"
#include "app/OutputFormatWindow.hpp"
#include "app/ReportViewer.hpp"
#include "app/VariableHelpWindow.hpp"
#include "app/tablewindows/ColumnWidths.hpp"
#include "app/tablewindows/CurrentCaseWindow.hpp"
#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/DeleteCasesDialog.hpp"
#include "app/tablewindows/DeleteVariablesDialog.hpp"
#include "app/tablewindows/FindWindow.hpp"
#include "app/tablewindows/InsertCasesDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "app/tablewindows/RecentFiles.hpp"
#include "datamgmt/ArrivedDataDialog.hpp"
#include "datamgmt/PuzzleMergeDialog.hpp"
#include "datamgmt/QuestionnaireDialog.hpp"
#include "datamgmt/SortDialog.hpp"
#include "datamgmt/SplitDialog.hpp"
#include "io/FileLookup.hpp"
#include "rbridge/RInstallWindow.hpp"
#include "rbridge/RRunWindow.hpp"
#include "run/ErrorListWindow.hpp"
#include "run/HintEditor.hpp"
#include "run/PleaseWaitWindows.hpp"

namespace tesmora::app {

namespace {

// Sets all three fields at once, so an omitted handler or shortcut becomes empty. Calling Define
// again on an item clears whatever it had before; for example, Define(fileMenu, "File") leaves
// fileMenu with no OnClick.
void Define(ui::MenuItem& item, std::string caption, ui::Event onClick = {}, std::string shortCut = {}) {
    item.Caption = std::move(caption);
    item.OnClick = std::move(onClick);
    item.ShortCut = std::move(shortCut);
}

// Only the caption changes to "-". Any handler or visibility set earlier on the item stays as it
// was.
void Separators(std::initializer_list<ui::MenuItem*> items) {
    for (ui::MenuItem* item : items) item->Caption = "-";
}

// Only Visible is cleared. The item keeps its caption and handler, so its command is still defined
// and a later step can show it again.
void Hide(std::initializer_list<ui::MenuItem*> items) {
    for (ui::MenuItem* item : items) item->Visible = false;
}

// The command that shows a window modally. The windows are made after the main window, so the
// command finds its window when it runs.
template <typename Window>
ui::Event ShowWindow(run::Program& program) {
    // The lambda holds the Program by reference, so the Program must outlive every item that
    // carries this event. The window is looked up anew on each click.
    return [&program] { program.Host().ShowModal(program.Window<Window>()); };
}

// The command that shows a window beside the others.
template <typename Window>
ui::Event ShowBeside(run::Program& program) {
    // Uses Show instead of ShowModal, so the main window stays usable while this window is open.
    return [&program] { program.Host().Show(program.Window<Window>()); };
}

}  // namespace

// Define replaces caption, handler and shortcut. BindAnalysisCommands therefore runs after the
// menus are built, so any item an analysis declaration names ends with that declaration's caption
// and command.
void MainWindow::SetUpMainMenu() {
    SetUpFileMenu();
    SetUpEditingMenus();
    SetUpTransformationsMenu();
    SetUpAnalysisMenus();
    BindAnalysisCommands();
    SetUpSettingsAndHelpMenus();
    SetUpToolbar();

    // The hot-key items below have empty captions inside this hidden menu; each one exists for its
    // shortcut and handler.
    hotKeysMenu.Visible = false;
    // UiEnglish is read at the moment of the key press, so Ctrl+L goes from English to Hungarian
    // and back again.
    Define(switchLanguageKey, "", [this] { program_.Frame.UiEnglish ? SwitchToHungarian() : SwitchToEnglish(); },
           "Ctrl+L");
    // Two shortcuts flip the same Internet menu, which SetUpEditingMenus starts hidden; pressing
    // either one twice restores the previous state.
    Define(toggleInternetKey, "", [this] { internetMenu.Visible = !internetMenu.Visible; }, "Ctrl+Shift+I");
    Define(toggleInternetSecondKey, "", [this] { internetMenu.Visible = !internetMenu.Visible; }, "Ctrl+Shift+F7");
    Define(toggleRAnalysesKey, "", [this] { rAnalysesMenu.Visible = !rAnalysesMenu.Visible; }, "Ctrl+Shift+F11");
    // ToggleHintEditButtons is also called once on the first activation in FormActivate.
    Define(toggleHintEditKey, "", [this] { ToggleHintEditButtons(program_); }, "Ctrl+Shift+F9");
    // Opens the same notepad window as the notepadItem menu entry, beside the main window.
    Define(showNotepadKey, "", ShowBeside<app::Notepad>(program_), "Ctrl+F1");
}

void MainWindow::SetUpFileMenu() {
    // This local reference is used only to build the ShowWindow event.
    run::Program& program = program_;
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
    Define(recentFilesItem, "Last edited files", ShowWindow<tablewindows::RecentFilesWindow>(program));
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
    // One event is shared by every item it is given to; each such item only calls NotAvailableYet.
    // deleteVariables is shared in the same way by the Variables menu item and the toolbar
    // drop-down item.
    const ui::Event later = [this] { program_.NotAvailableYet(); };
    const ui::Event deleteVariables = [this] { tablewindows::DeleteVariablesCommand(program_); };
    Define(showMenu, "Show");
    Define(dataToSendItem, "Datas I want to send to Dervik", later);
    Define(missingValueTestItem, "Hiányzó értékek tesztelése", ShowWindow<app::MissingValueTestWindow>(program_));
    Define(languageSessionItem, "Language session", ShowWindow<run::HintEditor>(program_));
    Define(helpFileEditorItem, "Edit helpfiles", ShowWindow<app::HelpFileEditor>(program_));
    Define(notepadItem, "NoteszForm", ShowBeside<app::Notepad>(program_));
    Define(loadingWaitWindowItem, "TürelemForm", ShowWindow<run::LoadingWaitWindow>(program_));
    Define(runWaitWindowItem, "WaitForm", ShowWindow<run::RunWaitWindow>(program_));
    Define(outputFormatWindowItem, "OutputForm", ShowWindow<app::OutputFormatWindow>(program_));
    Define(clipboardAnalyserItem, "Vágólap analizátor", ShowWindow<app::ClipboardAnalyser>(program_));
    // This item has no handler.
    Define(chartsItem, "Grafikonok");
    Separators({&showSeparator1});

    Define(viewMenu, "View");
    // The report viewer is looked up when the item is clicked, and it is asked for its complete
    // output.
    Define(currentOutputFileItem, "Current output file",
           [this] { program_.Window<app::ReportViewer>().ShowCompleteOutput(); });
    Define(columnWidthsFromHeadersItem, "Oszlopszélesség = fejléc",
           [this] { tablewindows::FitColumnsToNames(program_); });
    // Switches to page 0 first, which PageChanged treats as the data grid page. It then passes the
    // error list window's own entries back to ShowErrorList with false. The item is hidden right
    // after.
    Define(errorListItem, "Hibalista", [this] {
        gridPages.ActivePageIndex = 0;
        run::ShowErrorList(program_, program_.Window<run::ErrorListWindow>().entries.Items, false);
    });
    Hide({&errorListItem});

    Define(editMenu, "Edit");
    Define(undoItem, "Visszaállít / &Undo", [this] { UndoCellEdit(); }, "Ctrl+Z");
    Define(redoItem, "Újra megtesz / &Redo", [this] { RedoCellEdit(); }, "Ctrl+Y");
    Define(cutItem, "Cut", [this] { CutBlock(); }, "Ctrl+X");
    Define(copyItem, "Copy", [this] { CopyBlock(); }, "Ctrl+C");
    Define(pasteItem, "Paste", [this] { PasteBlock(); }, "Ctrl+V");
    Define(deleteItem, "Delete", [this] { DeleteBlock(); });
    Define(findAndReplaceItem, "Find and replace   ", ShowWindow<tablewindows::FindWindow>(program_), "Ctrl+F");
    Define(typeCheckOnItem, "Típusellenőrzés bekapcsolva");
    typeCheckOnItem.Checked = true;
    Define(typeCheckOffItem, "Típusellenőrzés kikapcsolva");
    Separators({&editSeparator1, &editSeparator2, &editSeparator3});
    Hide({&redoItem, &editSeparator1, &editSeparator2, &typeCheckOnItem, &typeCheckOffItem});

    Define(internetMenu, "Internet");
    internetMenu.Visible = false;
    // Each questionnaire gets four items: a blank page (false passed to OpenQuestionnairePage), a
    // filled page (true), scale computation, and a download of arrived data.
    Define(fullTestBlankFormItem, "Teljes teszt üres (kitöltendő) html", [this] { datamgmt::OpenQuestionnairePage(program_, datamgmt::Questionnaire::FullTest, false); });
    Define(fullTestFilledFormItem, "Teljes teszt (kitöltött) html", [this] { datamgmt::OpenQuestionnairePage(program_, datamgmt::Questionnaire::FullTest, true); });
    Define(fullTestScalesItem, "Teljes teszt skálák kiszámítása", [this] { ComputeFullTestScales(); });
    Define(fullTestDownloadItem, "Teljes teszt beérkezett adatok letöltése", [this] { datamgmt::ShowArrivedData(program_, datamgmt::Questionnaire::FullTest); });
    Define(wellBeingBlankFormItem, "Globális jóllét üres (kitöltendő) html", [this] { datamgmt::OpenQuestionnairePage(program_, datamgmt::Questionnaire::WellBeing, false); });
    Define(wellBeingFilledFormItem, "Globális jóllét (kitöltött) html", [this] { datamgmt::OpenQuestionnairePage(program_, datamgmt::Questionnaire::WellBeing, true); });
    Define(wellBeingScalesItem, "Globális jóllét skálák kiszámítása", [this] { ComputeWellBeingScales(); });
    Define(wellBeingDownloadItem, "Globális jóllét beérkezett adatok letöltése", [this] { datamgmt::ShowArrivedData(program_, datamgmt::Questionnaire::WellBeing); });
    Define(metBlankFormItem, "MET üres (kitöltendő) html", [this] { datamgmt::OpenQuestionnairePage(program_, datamgmt::Questionnaire::Met, false); });
    Define(metFilledFormItem, "MET (kitöltött) html", [this] { datamgmt::OpenQuestionnairePage(program_, datamgmt::Questionnaire::Met, true); });
    Define(metScalesItem, "MET skálák kiszámítása", [this] { ComputeMetScales(); });
    Define(metDownloadItem, "MET beérkezett adatok letöltése", [this] { datamgmt::ShowArrivedData(program_, datamgmt::Questionnaire::Met); });
    Define(internetDataCollectionItem, "Internetes adatgyűjtés", ShowWindow<datamgmt::QuestionnaireDialog>(program_));
    Define(puzzleMergeItem, "Puzzle merge (after Internet collecting)", ShowWindow<datamgmt::PuzzleMergeDialog>(program_));
    Separators({&internetSeparator1, &internetSeparator2, &internetSeparator3});

    Define(dataMenu, "Data");
    Define(insertCasesItem, "Insert cases", ShowWindow<tablewindows::InsertCasesDialog>(program_));
    Define(deleteCasesItem, "Delete cases", ShowWindow<tablewindows::DeleteCasesDialog>(program_));
    Define(goToCaseItem, "Go to case", [this] { GoToCase(); });
    Define(sortCasesItem, "Sort cases", ShowWindow<datamgmt::SortDialog>(program_));
    Define(mergeFilesMenu, "Merge files   ");
    Define(addCasesItem, "Add cases", [this] { AddCasesFromFile(); });
    Define(addVariablesItem, "Add variables", [this] { AddVariablesFromFile(); });
    Define(splitFileItem, "Split file", ShowWindow<datamgmt::SplitDialog>(program_));
    // Runs VerifyDataTable directly, without a dialog.
    Define(dataVerificationItem, "Data verification", [this] { VerifyDataTable(); });
    Separators({&dataSeparator1, &dataSeparator2, &dataSeparator3});
    // The merge submenu, split item and the second separator stay defined but hidden.
    Hide({&dataSeparator2, &mergeFilesMenu, &splitFileItem});

    Define(variablesMenu, "Variables");
    Define(insertVariablesItem, "Insert variables", ShowWindow<tablewindows::InsertVariablesDialog>(program_));
    Define(deleteVariablesItem, "Delete variables", deleteVariables);
    Define(goToVariableItem, "Go to variable", [this] { GoToVariable(); });
    Define(defaultVariablePropertiesItem, "Properties of the default variable",
           ShowWindow<tablewindows::DefaultVariableDialog>(program_));
    Separators({&variablesSeparator1, &variablesSeparator2});

    // The toolbar's drop-down menus repeat items of the Data and Variables menus.
    Define(casesDropDownInsertItem, "Insert case", ShowWindow<tablewindows::InsertCasesDialog>(program_));
    Define(casesDropDownDeleteItem, "Delete case", ShowWindow<tablewindows::DeleteCasesDialog>(program_));
    Define(casesDropDownGoToItem, "Go to case", [this] { GoToCase(); });
    Define(casesDropDownSortItem, "Sort cases", ShowWindow<datamgmt::SortDialog>(program_));
    Define(variablesDropDownInsertItem, "Insert variable", ShowWindow<tablewindows::InsertVariablesDialog>(program_));
    Define(variablesDropDownDeleteItem, "Delete variable", deleteVariables);
    Define(variablesDropDownGoToItem, "Go to variable", [this] { GoToVariable(); });
    Define(variablesDropDownDefaultPropertiesItem, "Properties of the default variable",
           ShowWindow<tablewindows::DefaultVariableDialog>(program_));
    Separators({&casesDropDownSeparator1, &variablesDropDownSeparator1, &variablesDropDownSeparator2});
}

void MainWindow::SetUpTransformationsMenu() {
    // program is captured by reference in underDevelopment; it refers to the same Program as
    // program_.
    run::Program& program = program_;
    Define(transformationsMenu, "Transformations");
    Define(univariateFunctionMenu, "Univariate function");
    Define(bivariateFunctionMenu, "Bivariate function");
    const ui::Event underDevelopment = [&program] { program.Message("Under development", "Fejlesztés alatt"); };
    Define(weightedSumItem, "Weighted sum", underDevelopment);
    Define(bivariateOperationItem, "Bivariate operation", underDevelopment);
    Hide({&weightedSumItem, &bivariateOperationItem});
    // These submenus get only a caption here.
    Define(statisticalFunctionMenu, "Statistical function");
    Define(randomVariableMenu, "New random variable");
    Define(recodingMenu, "Recoding");
}

void MainWindow::SetUpAnalysisMenus() {
    Define(statisticalAnalysesMenu, "Statistical analyses");
    // Starts hidden; FormCreate sets it visible again.
    statisticalAnalysesMenu.Visible = false;
    Define(basicsMenu, "Basics (single sample analyses)");
    Define(comparingGroupsMenu, "Comparing groups or variables");
    Define(relationshipsMenu, "Relationship of variables");
    Separators({&relationshipsSeparator1});
    Define(patternAnalysesMenu, "Pattern-oriented analyses               ");
    Separators({&patternSeparator1, &patternSeparator2, &patternSeparator3});

    // Two menus share this caption. statisticsRAnalysesMenu is flipped by Ctrl+right click on the
    // toolbar, and rAnalysesMenu by Ctrl+Shift+F11.
    const std::string rMenuCaption = "Többváltozós elemzések R segítségével";
    Define(statisticsRAnalysesMenu, rMenuCaption);
    Define(rAnalysesMenu, rMenuCaption);
    Separators({&statisticsRAnalysesSeparator1, &statisticsRAnalysesSeparator2, &statisticsRAnalysesSeparator3,
                &rAnalysesSeparator1, &rAnalysesSeparator2, &rAnalysesSeparator3});
    // These would start other analyses than their names say, so they only answer that they are
    // not available.
    const ui::Event later = [this] { program_.NotAvailableYet(); };
    // Each tuple pairs an item with its twin. Both get the same caption and the not-available
    // handler, so the two entries can never differ.
    for (auto [item, twin, caption] :
         {std::tuple{&anovaItem, &statisticsAnovaItem, "Független mintás VA"},
          std::tuple{&discriminantItem, &statisticsDiscriminantItem, "Diszkriminancia-analízis (DA)"},
          std::tuple{&logLinearItem, &statisticsLogLinearItem, "Log-lineáris analízis (LLA)"}}) {
        Define(*item, caption, later);
        Define(*twin, caption, later);
    }
    statisticsRAnalysesMenu.Visible = false;
    Hide({&anovaItem, &discriminantItem, &logLinearItem});
    Separators({&statisticsSeparator1});
    // Opens the R install window modally.
    Define(runRRoutineItem, "Run \"R\" routine", ShowWindow<rbridge::RInstallWindow>(program_));
}

// The items of the analyses and transformations: each chooses its declaration's command.
void MainWindow::BindAnalysisCommands() {
    // Menu[i].Item is a pointer to a MainWindow member, so each declared entry names the item it
    // fills in.
    for (const run::AnalysisDeclaration& analysis : program_.Analyses()) {
        for (std::size_t item = 0; item < analysis.Menu.size(); ++item) {
            const run::AnalysisMenuItem& menu = analysis.Menu[item];
            // An entry with an empty caption takes the declaration's EnglishTitle instead.
            const std::string_view caption = menu.Caption.empty() ? analysis.EnglishTitle : menu.Caption;
            // The lambda keeps a reference to the declaration, so the declarations from Analyses()
            // must stay at fixed addresses while the window lives. The index is captured by value;
            // for example, the second entry of a declaration calls StartAnalysisCommand(analysis,
            // 1).
            Define(this->*menu.Item, std::string(caption),
                   [this, &analysis, item] { StartAnalysisCommand(analysis, static_cast<int>(item)); });
        }
    }
}

void MainWindow::SetUpSettingsAndHelpMenus() {
    // Settings items that have no command yet get either no handler or are hidden.
    const ui::Event later = [this] { program_.NotAvailableYet(); };
    Define(settingsMenu, "Settings");
    Define(fontSizeItem, "Font", [this] { ChangeFontSize(); });
    Define(editLanguageFilesItem, "Nyelvi fájlok editálása", ShowWindow<run::HintEditor>(program_));
    Define(languageItem, "Language");
    Define(cellControlItem, "Cell control", ShowWindow<app::CellCheckWindow>(program_));
    Define(rPathItem, "R-path", [this] { ChooseRProgram(); });
    Define(decimalSeparatorItem, "Decimal separator");
    Separators({&settingsSeparator1});
    // Language and Decimal separator keep their captions but are hidden.
    Hide({&languageItem, &decimalSeparatorItem});

    Define(helpMenu, "Help");
    Define(editHelpFilesItem, "Edit help files", ShowWindow<app::HelpFileEditor>(program_));
    // An empty anchor opens the manual at its top. The How-to items pass an anchor to jump to a
    // section.
    Define(htmlManualItem, "Manual with HTML format", [this] { ShowManual(""); });
    Define(statisticalCommandsGuideItem, "Working with statistical commands",
           [this] { OpenStatisticalCommandsGuide(); });
    Define(howToMenu, "How to...");
    Define(howToCreateProjectItem, "...create a new QEV project", [this] { ShowManual("#newproj"); });
    Define(howToDefineVariablesItem, "...define new variable(s)", [this] { ShowManual("#newvar"); });
    Define(howToModifyVariablesItem, "...modifie properties of variable(s)", [this] { ShowManual("#varprop"); });
    Define(newVersionInformationItem, "new version information");
    Define(aboutItem, "About", ShowWindow<app::AboutBox>(program_));
    Separators({&helpSeparator1});
    Hide({&editHelpFilesItem, &newVersionInformationItem});
}

void MainWindow::SetUpToolbar() {
    selectModeButton.Caption = "&Select";
    editModeButton.Caption = "&Edit";
    // Both mode buttons share GroupIndex 1. Edit starts down, which matches the EnterEditMode call
    // in FormCreate.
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
    // The drop-down items are defined in SetUpEditingMenus.
    casesButton.DropDownMenu = &casesDropDown;
    variablesButton.Caption = "Variables";
    variablesButton.DropDownMenu = &variablesDropDown;
    separateInputButton.Caption = "Sep. input";
    // The separate-input and variable-help buttons open their windows modally, through the same
    // lookup-on-click event as the menu items.
    separateInputButton.OnClick = ShowWindow<tablewindows::CurrentCaseWindow>(program_);
    variableHelpButton.Caption = "Var. help";
    variableHelpButton.OnClick = ShowWindow<app::VariableHelpWindow>(program_);
    // The flag buttons show their language by word; the active one is shown pressed.
    hungarianButton.Caption = "Magyar";
    hungarianButton.OnClick = [this] { SwitchToHungarian(); };
    englishButton.Caption = "English";
    englishButton.OnClick = [this] { SwitchToEnglish(); };
    // Which language button is pressed is not set here.
    hungarianButton.GroupIndex = englishButton.GroupIndex = 2;
    // Every button on the toolbar at this moment gets the same mouse-down handler, replacing any
    // earlier one. A Ctrl+right click on any of them flips the statistics R menu.
    for (ui::Control* button : toolbar.Children()) {
        button->OnMouseDown = [this](ui::MouseButton pressed, ui::ShiftState shift) {
            ToggleStatisticsRAnalyses(pressed, shift);
        };
    }
}

void MainWindow::ToggleStatisticsRAnalyses(ui::MouseButton button, ui::ShiftState shift) {
    // Every other button, and a right click without Ctrl, leaves the menu unchanged and makes no
    // sound.
    if (button != ui::MouseButton::Right || !shift.Ctrl) return;
    statisticsRAnalysesMenu.Visible = !statisticsRAnalysesMenu.Visible;
    // The beep sounds both when the menu is shown and when it is hidden.
    program_.Host().Beep();
}

void MainWindow::PageChanged() {
    // Page 0 holds the data grid, and the Cases drop-down works only there. The "DataTabl" and
    // "VarTabl" names must match the ones FormActivate writes.
    casesButton.Enabled = gridPages.ActivePageIndex == 0;
    program_.Frame.CurrentTable = gridPages.ActivePageIndex == 0 ? "DataTabl" : "VarTabl";
}

// A command whose run is not built yet says so and changes nothing.
void MainWindow::StartAnalysisCommand(const run::AnalysisDeclaration& analysis, int item) {
    // Checks run in order: not built, then R missing, then the analysis is started. The first
    // check that fails ends the command before any frame state changes.
    if (!analysis.Built()) {
        run::TellNotAvailable(program_);
        return;
    }
    // The R program is looked up on every run, so a path chosen in ChooseRProgram takes effect for
    // the next command.
    if (analysis.RunsInR && !rbridge::FindRProgram(program_.Frame.RProgPath)) {
        program_.Host().ShowModal(program_.Window<rbridge::RInstallWindow>());
        return;
    }
    // A code of 0 leaves the previous AnalysisCode in place; for example, after an analysis with
    // code 5, a declaration with code 0 still runs with 5.
    if (analysis.Code != 0) program_.Frame.AnalysisCode = analysis.Code;
    // Select is optional. It receives the menu index so that one declaration can serve several
    // items before its dialog is shown modally.
    if (analysis.Select != nullptr) analysis.Select(program_, item);
    program_.Host().ShowModal(program_.Window(analysis.Dialog));
}

void MainWindow::ClearRMenuChecks() {
    // Clears the checks on all ten R items listed in CheckRMenuItem.
    for (ui::MenuItem* item : {&hierarchicalRegressionItem, &polynomialRegressionItem, &logisticRegressionItem,
                               &principalComponentsItem, &exploratoryFactorItem, &confirmatoryFactorItem,
                               &agglomerativeClusteringItem, &divisiveClusteringItem, &kCentresClusteringItem,
                               &modelClusteringItem}) {
        item->Checked = false;
    }
}

void MainWindow::ShowRAvailability() {
    static constexpr run::BilingualWord kMissing{" \u2013 R not found", " \u2013 az R nem található"};
    // The R program is looked up once, and the result is used for every R declaration's items.
    const bool found = rbridge::FindRProgram(program_.Frame.RProgPath).has_value();
    for (const run::AnalysisDeclaration& analysis : program_.Analyses()) {
        if (!analysis.RunsInR) continue;
        for (const run::AnalysisMenuItem& menu : analysis.Menu) {
            std::string& caption = (this->*menu.Item).Caption;
            // The suffix is removed in either language before it is appended again. Repeated calls
            // and language switches therefore never stack it; once R is found, "X – R not found"
            // goes back to "X".
            for (std::string_view suffix : {kMissing.English, kMissing.Hungarian}) {
                if (caption.ends_with(suffix)) caption.resize(caption.size() - suffix.size());
            }
            // Only the suffix in the current UI language is added.
            if (!found) caption += program_.Text(kMissing.English, kMissing.Hungarian);
        }
    }
}

void MainWindow::CheckRMenuItem(int kind) {
    // The array order defines the numbering: kind 1 is hierarchicalRegressionItem and kind 10 is
    // modelClusteringItem.
    ui::MenuItem* const items[] = {&hierarchicalRegressionItem,  &polynomialRegressionItem, &logisticRegressionItem,
                                   &principalComponentsItem,     &exploratoryFactorItem,    &confirmatoryFactorItem,
                                   &agglomerativeClusteringItem, &divisiveClusteringItem,   &kCentresClusteringItem,
                                   &modelClusteringItem};
    // A kind outside 1..10 returns before clearing, so the existing checks stay as they were.
    if (kind < 1 || kind > static_cast<int>(std::size(items))) return;
    ClearRMenuChecks();
    items[kind - 1]->Checked = true;
}

// Each wrapper scores its own questionnaire; the Internet menu's scale items call these three.
void MainWindow::ComputeFullTestScales() {
    datamgmt::ComputeQuestionnaireScales(program_, datamgmt::Questionnaire::FullTest);
}
void MainWindow::ComputeWellBeingScales() {
    datamgmt::ComputeQuestionnaireScales(program_, datamgmt::Questionnaire::WellBeing);
}
void MainWindow::ComputeMetScales() { datamgmt::ComputeQuestionnaireScales(program_, datamgmt::Questionnaire::Met); }

// Only the Hungarian manual exists.
void MainWindow::ShowManual(const std::string& anchor) {
    // With an English UI only a message appears, and no file is looked up.
    if (program_.Frame.UiEnglish) {
        program_.Host().ShowMessage("Sorry, under construction.");
        return;
    }
    const std::optional<std::filesystem::path> manual =
        HelpDocument("manual.html", {"The manual is not found: ", "A kézikönyv nem található: "});
    // A missing manual has already been reported by HelpDocument, so nothing more is done here.
    if (manual) ShowWebPage(program_, *manual, anchor);
}

void MainWindow::OpenStatisticalCommandsGuide() {
    // The guide document is chosen by the current UI language.
    const char* name = program_.Frame.UiEnglish ? "qev_eng_stat.doc" : "qev_hun_stat.doc";
    const std::optional<std::filesystem::path> document =
        HelpDocument(name, {"The document is not found: ", "A dokumentum nem található: "});
    if (document) OpenWithDefaultProgram(*document);
}

std::optional<std::filesystem::path> MainWindow::HelpDocument(std::string_view name, run::BilingualWord missing) {
    // Looks in LangDir/help and matches the name case-insensitively.
    const std::filesystem::path folder = program_.Frame.LangDir / "help";
    std::optional<std::filesystem::path> document = io::FindFileIgnoringCase(folder, name);
    // The warning shows the path as requested, in both languages. With LangDir "/q/lang" and name
    // "manual.html" it reads "The manual is not found: /q/lang/help/manual.html". The caller gets
    // nullopt and skips opening.
    if (!document) {
        const std::string path = (folder / name).string();
        program_.Message(std::string(missing.English) + path, std::string(missing.Hungarian) + path,
                         ui::MessageKind::Warning);
    }
    return document;
}

void MainWindow::OpenWithDefaultProgram(const std::filesystem::path& document) {
    // When OpenDocument returns false, only a generic error message is shown.
    if (!program_.Host().OpenDocument(document)) program_.Host().ShowMessage("Hiba történt", ui::MessageKind::Error);
}

}  // namespace tesmora::app
