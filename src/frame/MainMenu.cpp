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
#include "io/FileLookup.hpp"
#include "pattern/PatternDialog.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "stats/DescriptivesDialog.hpp"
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

void Define(ui::MenuItem& item, std::string caption, ui::Event onClick = {}, std::string shortCut = {}) {
    item.Caption = std::move(caption);
    item.OnClick = std::move(onClick);
    item.ShortCut = std::move(shortCut);
}

void Separators(std::initializer_list<ui::MenuItem*> items) {
    for (ui::MenuItem* item : items) item->Caption = "-";
}

void Hide(std::initializer_list<ui::MenuItem*> items) {
    for (ui::MenuItem* item : items) item->Visible = false;
}

struct AnalysisItem {
    ui::MenuItem* Item;
    const char* Caption;
    int Code;
};

// The R analyses menu and its hidden twin in the statistics menu hold the same entries; an entry
// with code 0 does nothing.
struct RAnalysis {
    const char* Caption;
    int Code;
};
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

void MainWindow::SetUpMainMenu() {
    SetUpFileMenu();
    SetUpEditingMenus();
    SetUpTransformationsMenu();
    SetUpAnalysisMenus();
    SetUpSettingsAndHelpMenus();
    SetUpToolbar();

    HotKeys1.Visible = false;
    Define(SwitchLanguage1, "", [this] { program_.Frame.UiEnglish ? SpeedButton3Click() : SpeedButton1Click(); },
           "Ctrl+L");
    Define(ToggleInternet1, "", [this] { Internet1.Visible = !Internet1.Visible; }, "Ctrl+Shift+I");
    Define(ToggleInternet2, "", [this] { Internet1.Visible = !Internet1.Visible; }, "Ctrl+Shift+F7");
    Define(ToggleRAnalyses1, "", [this] { RAnalyses1.Visible = !RAnalyses1.Visible; }, "Ctrl+Shift+F11");
    Define(ToggleHintEdit1, "", [this] { ToggleHintEditButtons(program_); }, "Ctrl+Shift+F9");
    Define(ShowNotepad1, "", [this] { program_.Host().ShowModal(program_.Notepad()); }, "Ctrl+F1");
}

void MainWindow::SetUpFileMenu() {
    Program& program = program_;
    Define(File1, "File");
    Define(MenuItem2, "New", [this] { MenuItem2Click(); }, "Ctrl+N");
    Define(MenuItem3, "Open", [this] { MenuItem3Click(); }, "Ctrl+O");
    Define(Save1, "Save", [this] { Save1Click(); }, "Ctrl+S");
    Define(MenuItem6, "Save As", [this] { MenuItem6Click(); });
    Define(ExporttoSPSSprogram1, "Export to SPSS program", [this] { ExporttoSPSSprogram1Click(); });
    Define(ExportwithTabDelimitedformat1, "Export with Tab-delimited format",
           [this] { ExportwithTabDelimitedformat1Click(); });
    Define(Additionalinformations1, "Additional informations for the current file",
           [this] { Additionalinformations1Click(); });
    Define(Lasteditedfiles1, "Last edited files", [&program] { program.Host().ShowModal(program.RecentFilesWindow()); });
    Define(Print1, "Print", {}, "Ctrl+P");
    Define(Distribute1, "Distribute");
    Define(Collect1, "Collect");
    Define(Exit1, "Exit", [this] { Close(); });
    Separators({&N1, &N2, &N3});
    Hide({&Print1, &Distribute1, &Collect1});
}

// Show, View, Edit, Internet, Data and Variables: windows and grid commands that the program does
// not have yet answer that they are not available.
void MainWindow::SetUpEditingMenus() {
    const ui::Event later = [this] { program_.NotAvailableYet(); };
    // The dialogs are made after the main window, so each command finds its dialog when it runs.
    const auto showModal = [this](auto dialog) -> ui::Event {
        return [this, dialog] { program_.Host().ShowModal((program_.*dialog)()); };
    };
    const ui::Event deleteVariables = [this] { table::DeleteVariablesCommand(program_); };
    Define(Show1, "Show");
    Define(Dervik1, "Datas I want to send to Dervik", later);
    Define(MissProba1, "Hiányzó értékek tesztelése", [this] { program_.Host().ShowModal(program_.MissingValueTestWindow()); });
    Define(Languagesession1, "Language session", [this] { program_.Host().ShowModal(program_.HintEditor()); });
    Define(Edithelpfiles2, "Edit helpfiles", [this] { program_.Host().ShowModal(program_.HelpFileEditor()); });
    Define(NoteszForm1, "NoteszForm", [this] { program_.Host().ShowModal(program_.Notepad()); });
    Define(TurelemForm1, "TürelemForm", [this] { program_.Host().ShowModal(program_.LoadingWaitWindow()); });
    Define(WaitForm1, "WaitForm", [this] { program_.Host().ShowModal(program_.RunWaitWindow()); });
    Define(OutputForm1, "OutputForm", [this] { program_.Host().ShowModal(program_.OutputFormatWindow()); });
    Define(Vagolapanalizator1, "Vágólap analizátor", [this] { program_.Host().ShowModal(program_.ClipboardAnalyser()); });
    Define(Grafikonok1, "Grafikonok");
    Separators({&N4});

    Define(View1, "View");
    Define(Currentoutputfile1, "Current output file", [this] { program_.ReportViewer().ShowCompleteOutput(); });
    Define(Oszlopszelesseg1, "Oszlopszélesség = fejléc", later);
    Define(Hibalista1, "Hibalista", [this] {
        PageControl1.ActivePageIndex = 0;
        table::ShowErrorList(program_, program_.ErrorListWindow().entries.Items, false);
    });
    Hide({&Hibalista1});

    Define(EditMenu1, "Edit");
    Define(VisszalltUndo1, "Visszaállít / &Undo", [this] { VisszalltUndo1Click(); }, "Ctrl+Z");
    Define(jramegteszRedo1, "Újra megtesz / &Redo", [this] { jramegteszRedo1Click(); }, "Ctrl+Y");
    Define(ElmentvetrlCut1, "Cut", [this] { ElmentvetrlCut1Click(); }, "Ctrl+X");
    Define(ZsebbemsolCopy1, "Copy", [this] { ZsebbemsolCopy1Click(); }, "Ctrl+C");
    Define(BeillesztPaste1, "Paste", [this] { BeillesztPaste1Click(); }, "Ctrl+V");
    Define(TrlDelete1, "Delete", [this] { TrlDelete1Click(); });
    Define(Findandreplace1, "Find and replace   ", [this] { program_.Host().ShowModal(program_.FindWindow()); },
           "Ctrl+F");
    Define(Tipusellenorzesbe1, "Típusellenőrzés bekapcsolva");
    Tipusellenorzesbe1.Checked = true;
    Define(Tipusellenorzeski1, "Típusellenőrzés kikapcsolva");
    Separators({&N5, &N6, &N7});
    Hide({&jramegteszRedo1, &N5, &N6, &Tipusellenorzesbe1, &Tipusellenorzeski1});

    Define(Internet1, "Internet");
    Internet1.Visible = false;
    Define(Teljestesztures1, "Teljes teszt üres (kitöltendő) html", later);
    Define(Teljestesztkitoltott1, "Teljes teszt (kitöltött) html", later);
    Define(Teljestesztsklkkiszmtsa1, "Teljes teszt skálák kiszámítása", [this] { Teljestesztsklkkiszmtsa1Click(); });
    Define(Teljestesztletoltes1, "Teljes teszt beérkezett adatok letöltése", later);
    Define(Globalisjolletures1, "Globális jóllét üres (kitöltendő) html", later);
    Define(Globalisjolletkitoltott1, "Globális jóllét (kitöltött) html", later);
    Define(Globlisjlltsklkkiszmtsa1, "Globális jóllét skálák kiszámítása", [this] { Globlisjlltsklkkiszmtsa1Click(); });
    Define(Globalisjolletletoltes1, "Globális jóllét beérkezett adatok letöltése", later);
    Define(METures1, "MET üres (kitöltendő) html", later);
    Define(METkitoltott1, "MET (kitöltött) html", later);
    Define(METadatokkiszmolsa1, "MET skálák kiszámítása", [this] { METadatokkiszmolsa1Click(); });
    Define(METletoltes1, "MET beérkezett adatok letöltése", later);
    Define(Internetesadatgyujtes1, "Internetes adatgyűjtés", later);
    Define(Puzzlemerge1, "Puzzle merge (after Internet collecting)", later);
    Separators({&N8, &N9, &N10});

    Define(Data1, "Data");
    Define(Insertcases1, "Insert cases", showModal(&Program::InsertCasesDialog));
    Define(Deletecases1, "Delete cases", showModal(&Program::DeleteCasesDialog));
    Define(Gotocase1, "Go to case", [this] { Gotocase1Click(); });
    Define(Sortcases1, "Sort cases", later);
    Define(Mergefiles1, "Merge files   ");
    Define(Addcases1, "Add cases", [this] { Addcases1Click(); });
    Define(Addvariables1, "Add variables", [this] { Addvariables1Click(); });
    Define(Splitfile1, "Split file", later);
    Define(Dataverification1, "Data verification", [this] { Dataverification1Click(); });
    Separators({&N11, &N12, &N13});
    Hide({&N12, &Mergefiles1, &Splitfile1});

    Define(Variables1, "Variables");
    Define(Insertvariables1, "Insert variables", showModal(&Program::InsertVariablesDialog));
    Define(Deletevariables1, "Delete variables", deleteVariables);
    Define(Gotovariable1, "Go to variable", [this] { Gotovariable1Click(); });
    Define(Propertiesofthedefaultvariable1, "Properties of the default variable", showModal(&Program::DefaultVariableDialog));
    Separators({&N14, &N15});

    // The toolbar's drop-down menus repeat items of the Data and Variables menus.
    Define(Insertcase1, "Insert case", showModal(&Program::InsertCasesDialog));
    Define(Deletecase1, "Delete case", showModal(&Program::DeleteCasesDialog));
    Define(Gotocase2, "Go to case", [this] { Gotocase1Click(); });
    Define(Sortcases2, "Sort cases", later);
    Define(Insertvariable1, "Insert variable", showModal(&Program::InsertVariablesDialog));
    Define(Deletevariable1, "Delete variable", deleteVariables);
    Define(Gotovariable2, "Go to variable", [this] { Gotovariable1Click(); });
    Define(Propertiesofthedefaultvariable2, "Properties of the default variable", showModal(&Program::DefaultVariableDialog));
    Separators({&N29, &N30, &N31});
}

void MainWindow::SetUpTransformationsMenu() {
    Program& program = program_;
    Define(Transformations1, "Transformations");

    Define(Univariatefunction1, "Univariate function");
    const std::pair<ui::MenuItem*, const char*> univariate[] = {
        {&SignX1, "Sign(X)"}, {&AbsX1, "Abs(X)"},     {&SquareX1, "Square(X)"},
        {&SquarerootX1, "Square_root(X)"}, {&LnXc1, "Ln(X+c)"}, {&Xc1, "X + c"},
        {&cX1, "cX"},         {&Xc2, "X/c"},          {&Roundtocdecimals1, "Round to c decimals"},
    };
    for (int index = 0; index < static_cast<int>(std::size(univariate)); ++index) {
        Define(*univariate[index].first, univariate[index].second, [&program, index] {
            program.UnivariateFunctionDialog().usedFunction.SetItemIndex(index);
            program.Host().ShowModal(program.UnivariateFunctionDialog());
        });
    }

    Define(Bivariatefunction1, "Bivariate function");
    const std::pair<ui::MenuItem*, const char*> bivariate[] = {
        {&XplusY1, "X + Y"}, {&XminusY1, "X - Y"}, {&XtimesY1, "X * Y"}, {&XdividedbyY1, "X / Y"}};
    for (int index = 0; index < static_cast<int>(std::size(bivariate)); ++index) {
        Define(*bivariate[index].first, bivariate[index].second, [&program, index] {
            program.BivariateFunctionDialog().usedFunction.SetItemIndex(index);
            program.Host().ShowModal(program.BivariateFunctionDialog());
        });
    }

    const ui::Event underDevelopment = [&program] { program.Message("Under development", "Fejlesztés alatt"); };
    Define(Weightedsum1, "Weighted sum", underDevelopment);
    Define(Bivariateoperation1, "Bivariate operation", underDevelopment);
    Hide({&Weightedsum1, &Bivariateoperation1});

    Define(Statisticalfunction1, "Statistical function");
    struct StatisticalFunction {
        ui::MenuItem* Item;
        const char* Caption;
        int Kind;
        int ListIndex;
    };
    const StatisticalFunction statistics[] = {
        {&Mean1, "Mean", 1, 0},    {&Median1, "Median", 6, 1},  {&SD1, "SD", 2, 2},
        {&Variance1, "Variance", 3, 3}, {&Minimum1, "Minimum", 4, 4}, {&Maximum1, "Maximum", 5, 5},
        {&Missingvalues1, "Missing values", 8, 6}, {&Usablevalues1, "Usable values", 7, 7},
    };
    for (const StatisticalFunction& statistic : statistics) {
        Define(*statistic.Item, statistic.Caption, [&program, statistic] {
            program.Frame.StatFuncKind = statistic.Kind;
            program.StatisticalFunctionDialog().statistic.SetItemIndex(statistic.ListIndex);
            program.Host().ShowModal(program.StatisticalFunctionDialog());
        });
    }

    Define(Newrandomvariable1, "New random variable");
    const AnalysisItem distributions[] = {
        {&Univariatenormal1, "Univariate normal", 451}, {&Bivariatenormal1, "Bivariate normal", 452},
        {&Uniformdiscrete1, "Uniform (discrete)", 453}, {&Uniformcontinuous1, "Uniform (continuous)", 454},
        {&Binomial1, "Binomial", 455},                  {&Poisson1, "Poisson", 456},
        {&Studentt1, "Student t", 458},                 {&FisherF1, "Fisher F", 459},
        {&Chisquare1, "Chi-square", 460},               {&randZr1, "r and Z(r)", 461},
        {&Mixednormal1, "Mixed normal", 462},
    };
    for (const AnalysisItem& distribution : distributions) {
        Define(*distribution.Item, distribution.Caption,
               [this, code = distribution.Code] { RunFamilyDialog(code, program_.RandomVariableDialog()); });
    }

    Define(Count1, "Count                               ", [this] { Count1Click(); });
    Define(Recoding1, "Recoding");
    Define(intosamevariables1, "into same variable...", [this] { intosamevariables1Click(); });
    Define(intodifferentvariables1, "into different variable...", [this] { intodifferentvariables1Click(); });
}

void MainWindow::SetUpAnalysisMenus() {
    Define(Statisticalanalyses1, "Statistical analyses");
    Statisticalanalyses1.Visible = false;

    // The dialogs are made after the main window, so each command finds its dialog when it runs.
    using DialogOf = std::function<ui::Form&()>;
    auto family = [this](std::initializer_list<AnalysisItem> items, const DialogOf& dialog) {
        for (const AnalysisItem& analysis : items) {
            Define(*analysis.Item, analysis.Caption,
                   [this, code = analysis.Code, dialog] { RunFamilyDialog(code, dialog()); });
        }
    };
    Define(Basics1, "Basics (single sample analyses)");
    family({{&Basicdescriptivestatistics1, "Basic descriptive statistics", 11},
            {&Detailedstatistics1, "Detailed statistics", 12},
            {&Frequencyhistogram1, "Frequency, histogram", 13},
            {&Testsonthemeanmedian1, "&Tests on the mean/median", 14},
            {&Testofnormality1, "Test of normality", 15}},
           [this]() -> ui::Form& { return program_.DescriptivesDialog(); });

    Define(Comparinggroups1, "Comparing groups or variables");
    family({{&Onewayindependent1, "One-way comparison of independent samples", 21},
            {&Onewayrepeated1, "One-way comparison of repeated measures", 22},
            {&Twowayindependent1, "Two-way independent samples ANOVA", 23},
            {&Twowaymixed1, "Two-way mixed ANOVA", 24},
            {&Twowayrank1, "Two-way independent samples rank ANOVA", 25},
            {&Interrater1, "Inter-rater reliability with quantitative scales", 26}},
           [this]() -> ui::Form& { return program_.ComparisonDialog(); });

    Define(Relationshipofvariables1, "Relationship of variables");
    const std::pair<ui::MenuItem*, const char*> relationships[] = {
        {&Correlationregression1, "Correlation, regression"},
        {&Correlationpartial1, "Correlation, partial correlation matrix"},
        {&Crosstab1, "Relationship of discrete variables (Crosstab)"},
        {&Itemanalysis1, "Item analysis"},
        {&Multiplelinearregression1, "Multiple linear regression"},
    };
    for (int index = 0; index < static_cast<int>(std::size(relationships)); ++index) {
        Define(*relationships[index].first, relationships[index].second,
               [this, index] { RunRelationshipDialog(index); });
    }
    Separators({&N16});

    Define(Patternoriented1, "Pattern-oriented analyses               ");
    family({{&Description1, "Description", 51},
            {&Imputation1, "Imputation", 52},
            {&Residue1, "Residue", 53},
            {&Hierarchical1, "Hierarchical", 54},
            {&Kmeans1, "K-means", 55},
            {&DensePoint1, "DensePoint", 59},
            {&Validation1, "Validation", 62},
            {&CFA1, "CFA", 56},
            {&ExaCon1, "ExaCon", 57},
            {&Centroid1, "Centroid", 58},
            {&Timeseparation1, "Time separation", 60},
            {&Timefusion1, "Time fusion", 61}},
           [this]() -> ui::Form& { return program_.PatternDialog(); });
    Separators({&N17, &N18, &N19});

    const std::string rMenuCaption = "Többváltozós elemzések R segítségével";
    for (ui::MenuItem* menu : {&StatRAnalyses1, &RAnalyses1}) {
        Define(*menu, rMenuCaption);
        std::vector<ui::MenuItem*> items = menu->Items();
        for (std::size_t i = 0; i < items.size() && i < std::size(kRAnalyses); ++i) {
            const RAnalysis& analysis = kRAnalyses[i];
            ui::Event run;
            if (analysis.Code != 0) run = [this, code = analysis.Code] { RunFamilyDialog(code, program_.RAnalysisDialog()); };
            Define(*items[i], analysis.Caption, std::move(run));
        }
    }
    StatRAnalyses1.Visible = false;
    Hide({&VA1, &DA1, &LLA1});
    Separators({&N23});
    const ui::Event rInstallNotice = [this] { program_.NotAvailableYet(); };
    Define(RunRroutine1, "Run \"R\" routine", rInstallNotice);
    Define(Tobbvalt1, "Többvált", rInstallNotice);
}

void MainWindow::SetUpSettingsAndHelpMenus() {
    const ui::Event later = [this] { program_.NotAvailableYet(); };
    Define(Settings1, "Settings");
    Define(Kimenetiformtum1, "Font", [this] { Kimenetiformtum1Click(); });
    Define(Nyelvifajlokeditalasa1, "Nyelvi fájlok editálása", [this] { program_.Host().ShowModal(program_.HintEditor()); });
    Define(Language1, "Language");
    Define(Cellcontrol1, "Cell control", [this] { program_.Host().ShowModal(program_.CellCheckWindow()); });
    Define(Rpath1, "R-path", [this] { Rpath1Click(); });
    Define(Decimalseparator1, "Decimal separator");
    Separators({&N27});
    Hide({&Language1, &Decimalseparator1});

    Define(Help1, "Help");
    Define(Edithelpfiles1, "Edit help files", [this] { program_.Host().ShowModal(program_.HelpFileEditor()); });
    Define(ManualwithHTMLformat1, "Manual with HTML format", [this] { ShowManual(""); });
    Define(Workingwithstatisticalcommands1, "Working with statistical commands",
           [this] { Workingwithstatisticalcommands1Click(); });
    Define(Howto1, "How to...");
    Define(createanewQEVproject1, "...create a new QEV project", [this] { ShowManual("#newproj"); });
    Define(definenewvariables1, "...define new variable(s)", [this] { ShowManual("#newvar"); });
    Define(modifiepropertiesofvariables1, "...modifie properties of variable(s)", [this] { ShowManual("#varprop"); });
    Define(newversioninformation1, "new version information");
    Define(About1, "About", [this] { program_.Host().ShowModal(program_.AboutBox()); });
    Separators({&N28});
    Hide({&Edithelpfiles1, &newversioninformation1});
}

void MainWindow::SetUpToolbar() {
    SelectGomb.Caption = "&Select";
    EditGomb.Caption = "&Edit";
    SelectGomb.GroupIndex = EditGomb.GroupIndex = 1;
    EditGomb.Down = true;
    SelectGomb.OnClick = [this] { SelectGombClick(); };
    EditGomb.OnClick = [this] { EditGombClick(); };
    LMDSpeedButton1.Caption = "New file";
    LMDSpeedButton1.OnClick = [this] { MenuItem2Click(); };
    LMDSpeedButton2.Caption = "Open";
    LMDSpeedButton2.OnClick = [this] { MenuItem3Click(); };
    LMDSpeedButton3.Caption = "Save";
    LMDSpeedButton3.OnClick = [this] { Save1Click(); };
    LMDSpeedButton4.Caption = "Cases";
    LMDSpeedButton4.DropDownMenu = &CasesMenu;
    LMDSpeedButton5.Caption = "Variables";
    LMDSpeedButton5.DropDownMenu = &VariablesMenu;
    LMDSpeedButton6.Caption = "Sep. input";
    LMDSpeedButton6.OnClick = [this] { program_.Host().ShowModal(program_.CurrentCaseWindow()); };
    // The flag buttons show their language by word; the active one is shown pressed.
    SpeedButton3.Caption = "Magyar";
    SpeedButton3.OnClick = [this] { SpeedButton3Click(); };
    SpeedButton1.Caption = "English";
    SpeedButton1.OnClick = [this] { SpeedButton1Click(); };
    SpeedButton3.GroupIndex = SpeedButton1.GroupIndex = 2;
    for (ui::Control* button : Panel1.Children()) {
        button->OnMouseDown = [this](ui::MouseButton pressed, ui::ShiftState shift) {
            LMDSpeedButton1MouseDown(pressed, shift);
        };
    }
}

void MainWindow::LMDSpeedButton1MouseDown(ui::MouseButton button, ui::ShiftState shift) {
    if (button != ui::MouseButton::Right || !shift.Ctrl) return;
    StatRAnalyses1.Visible = !StatRAnalyses1.Visible;
    program_.Host().Beep();
}

void MainWindow::PageControl1Change() {
    LMDSpeedButton4.Enabled = PageControl1.ActivePageIndex == 0;
    program_.Frame.CurrentTable = PageControl1.ActivePageIndex == 0 ? "DataTabl" : "VarTabl";
}

void MainWindow::RunFamilyDialog(int analysisCode, ui::Form& dialog) {
    program_.Frame.AnalysisCode = analysisCode;
    program_.Host().ShowModal(dialog);
}

void MainWindow::RunRelationshipDialog(int listIndex) {
    relations::RelationshipDialog& dialog = program_.RelationshipDialog();
    dialog.analysis.SetItemIndex(listIndex);
    RunFamilyDialog(relations::AnalysisCodeOfListEntry[listIndex], dialog);
}

void MainWindow::ClearRMenuChecks() {
    for (ui::MenuItem* item : {&HierR1, &PolR1, &BLR1, &FKA1, &EFA1, &CFA2, &AHKA1, &OHKA1, &KKA1, &MKA1}) {
        item->Checked = false;
    }
}

void MainWindow::CheckRMenuItem(int kind) {
    ui::MenuItem* const items[] = {&HierR1, &PolR1, &BLR1, &FKA1, &EFA1, &CFA2, &AHKA1, &OHKA1, &KKA1, &MKA1};
    if (kind < 1 || kind > static_cast<int>(std::size(items))) return;
    ClearRMenuChecks();
    items[kind - 1]->Checked = true;
}

void MainWindow::Teljestesztsklkkiszmtsa1Click() { program_.NotAvailableYet(); }
void MainWindow::Globlisjlltsklkkiszmtsa1Click() { program_.NotAvailableYet(); }
void MainWindow::METadatokkiszmolsa1Click() { program_.NotAvailableYet(); }

// Only the Hungarian manual exists.
void MainWindow::ShowManual(const std::string& anchor) {
    if (program_.Frame.UiEnglish) {
        program_.Host().ShowMessage("Sorry, under construction.");
        return;
    }
    std::optional<std::filesystem::path> manual =
        io::FindFileIgnoringCase(program_.Frame.LangDir / "help", "manual.html");
    if (!manual) {
        const std::string path = (program_.Frame.LangDir / "help" / "manual.html").string();
        program_.Message("The manual is not found: " + path, "A kézikönyv nem található: " + path,
                         ui::MessageKind::Warning);
        return;
    }
    ShowWebPage(program_, *manual, anchor);
}

void MainWindow::Workingwithstatisticalcommands1Click() {
    const char* name = program_.Frame.UiEnglish ? "qev_eng_stat.doc" : "qev_hun_stat.doc";
    std::optional<std::filesystem::path> document = io::FindFileIgnoringCase(program_.Frame.LangDir / "help", name);
    if (document) OpenWithDefaultProgram(*document);
}

void MainWindow::OpenWithDefaultProgram(const std::filesystem::path& document) {
    if (!program_.Host().OpenDocument(document)) program_.Host().ShowMessage("Hiba történt", ui::MessageKind::Error);
}

}  // namespace tesmora::frame
