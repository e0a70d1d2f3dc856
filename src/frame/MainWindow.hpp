#pragma once
// The main window: the data grid and the variable-definition grid, which are the table, the
// main menu and the toolbar that start every command, and the program's start-up, first
// activation and closing.

#include <cstdint>
#include <functional>

#include "frame/CellUndoList.hpp"
#include "frame/Program.hpp"
#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::frame {

class MainWindow : public ui::Form {
public:
    explicit MainWindow(Program& program);

    ui::MainMenu MainMenu1{*this, "MainMenu1"};

    ui::MenuItem File1{MainMenu1, "File1", 129};
    ui::MenuItem MenuItem2{File1, "MenuItem2", 130};  // New
    ui::MenuItem MenuItem3{File1, "MenuItem3", 3};    // Open
    ui::MenuItem N1{File1, "N1"};
    ui::MenuItem Save1{File1, "Save1", 4};
    ui::MenuItem MenuItem6{File1, "MenuItem6", 5};  // Save As
    ui::MenuItem ExporttoSPSSprogram1{File1, "ExporttoSPSSprogram1", 188};
    ui::MenuItem ExportwithTabDelimitedformat1{File1, "ExportwithTabDelimitedformat1", 189};
    ui::MenuItem N2{File1, "N2"};
    ui::MenuItem Additionalinformations1{File1, "Additionalinformations1", 173};
    ui::MenuItem Lasteditedfiles1{File1, "Lasteditedfiles1", 166};
    ui::MenuItem N3{File1, "N3"};
    ui::MenuItem Print1{File1, "Print1", 6};
    ui::MenuItem Distribute1{File1, "Distribute1", 7};
    ui::MenuItem Collect1{File1, "Collect1", 8};
    ui::MenuItem Exit1{File1, "Exit1", 12};

    ui::MenuItem Show1{MainMenu1, "Show1", 13};
    ui::MenuItem Dervik1{Show1, "Dervik1", 14};
    ui::MenuItem MissProba1{Show1, "MissProba1"};
    ui::MenuItem N4{Show1, "N4"};
    ui::MenuItem Languagesession1{Show1, "Languagesession1", 16};
    ui::MenuItem Edithelpfiles2{Show1, "Edithelpfiles2"};
    ui::MenuItem NoteszForm1{Show1, "NoteszForm1"};
    ui::MenuItem TurelemForm1{Show1, "TurelemForm1"};
    ui::MenuItem WaitForm1{Show1, "WaitForm1"};
    ui::MenuItem OutputForm1{Show1, "OutputForm1"};
    ui::MenuItem Vagolapanalizator1{Show1, "Vagolapanalizator1"};
    ui::MenuItem Grafikonok1{Show1, "Grafikonok1"};

    ui::MenuItem View1{MainMenu1, "View1", 105};
    ui::MenuItem Currentoutputfile1{View1, "Currentoutputfile1", 131};
    ui::MenuItem Oszlopszelesseg1{View1, "Oszlopszelesseg1", 115};
    ui::MenuItem Hibalista1{View1, "Hibalista1", 107};

    ui::MenuItem EditMenu1{MainMenu1, "EditMenu1", 17};
    ui::MenuItem VisszalltUndo1{EditMenu1, "VisszalltUndo1", 18};
    ui::MenuItem jramegteszRedo1{EditMenu1, "jramegteszRedo1", 19};
    ui::MenuItem N5{EditMenu1, "N5"};
    ui::MenuItem ElmentvetrlCut1{EditMenu1, "ElmentvetrlCut1", 20};
    ui::MenuItem ZsebbemsolCopy1{EditMenu1, "ZsebbemsolCopy1", 21};
    ui::MenuItem BeillesztPaste1{EditMenu1, "BeillesztPaste1", 22};
    ui::MenuItem TrlDelete1{EditMenu1, "TrlDelete1", 23};
    ui::MenuItem N6{EditMenu1, "N6"};
    ui::MenuItem Findandreplace1{EditMenu1, "Findandreplace1", 24};
    ui::MenuItem N7{EditMenu1, "N7"};
    ui::MenuItem Tipusellenorzesbe1{EditMenu1, "Tipusellenorzesbe1"};
    ui::MenuItem Tipusellenorzeski1{EditMenu1, "Tipusellenorzeski1"};

    // Questionnaire data collection; hidden until a hot key shows it.
    ui::MenuItem Internet1{MainMenu1, "Internet1"};
    ui::MenuItem Teljestesztures1{Internet1, "Teljestesztures1"};
    ui::MenuItem Teljestesztkitoltott1{Internet1, "Teljestesztkitoltott1"};
    ui::MenuItem Teljestesztsklkkiszmtsa1{Internet1, "Teljestesztsklkkiszmtsa1"};
    ui::MenuItem Teljestesztletoltes1{Internet1, "Teljestesztletoltes1"};
    ui::MenuItem N8{Internet1, "N8"};
    ui::MenuItem Globalisjolletures1{Internet1, "Globalisjolletures1"};
    ui::MenuItem Globalisjolletkitoltott1{Internet1, "Globalisjolletkitoltott1"};
    ui::MenuItem Globlisjlltsklkkiszmtsa1{Internet1, "Globlisjlltsklkkiszmtsa1"};
    ui::MenuItem Globalisjolletletoltes1{Internet1, "Globalisjolletletoltes1"};
    ui::MenuItem N9{Internet1, "N9"};
    ui::MenuItem METures1{Internet1, "METures1"};
    ui::MenuItem METkitoltott1{Internet1, "METkitoltott1"};
    ui::MenuItem METadatokkiszmolsa1{Internet1, "METadatokkiszmolsa1"};
    ui::MenuItem METletoltes1{Internet1, "METletoltes1"};
    ui::MenuItem N10{Internet1, "N10"};
    ui::MenuItem Internetesadatgyujtes1{Internet1, "Internetesadatgyujtes1", 109};
    ui::MenuItem Puzzlemerge1{Internet1, "Puzzlemerge1", 114};

    ui::MenuItem Data1{MainMenu1, "Data1", 25};
    ui::MenuItem Insertcases1{Data1, "Insertcases1", 26};
    ui::MenuItem Deletecases1{Data1, "Deletecases1", 27};
    ui::MenuItem N11{Data1, "N11"};
    ui::MenuItem Gotocase1{Data1, "Gotocase1", 28};
    ui::MenuItem Sortcases1{Data1, "Sortcases1", 29};
    ui::MenuItem N12{Data1, "N12"};
    ui::MenuItem Mergefiles1{Data1, "Mergefiles1", 30};
    ui::MenuItem Addcases1{Mergefiles1, "Addcases1"};
    ui::MenuItem Addvariables1{Mergefiles1, "Addvariables1"};
    ui::MenuItem Splitfile1{Data1, "Splitfile1", 31};
    ui::MenuItem N13{Data1, "N13"};
    ui::MenuItem Dataverification1{Data1, "Dataverification1", 116};

    ui::MenuItem Variables1{MainMenu1, "Variables1", 32};
    ui::MenuItem Insertvariables1{Variables1, "Insertvariables1", 33};
    ui::MenuItem Deletevariables1{Variables1, "Deletevariables1", 34};
    ui::MenuItem N14{Variables1, "N14"};
    ui::MenuItem Gotovariable1{Variables1, "Gotovariable1", 35};
    ui::MenuItem N15{Variables1, "N15"};
    ui::MenuItem Propertiesofthedefaultvariable1{Variables1, "Propertiesofthedefaultvariable1", 134};

    ui::MenuItem Transformations1{MainMenu1, "Transformations1", 36};
    ui::MenuItem Univariatefunction1{Transformations1, "Univariatefunction1", 37};
    ui::MenuItem SignX1{Univariatefunction1, "SignX1", 38};
    ui::MenuItem AbsX1{Univariatefunction1, "AbsX1", 39};
    ui::MenuItem SquareX1{Univariatefunction1, "SquareX1", 40};
    ui::MenuItem SquarerootX1{Univariatefunction1, "SquarerootX1", 41};
    ui::MenuItem LnXc1{Univariatefunction1, "LnXc1", 42};
    ui::MenuItem Xc1{Univariatefunction1, "Xc1", 43};
    ui::MenuItem cX1{Univariatefunction1, "cX1", 44};
    ui::MenuItem Xc2{Univariatefunction1, "Xc2", 45};
    ui::MenuItem Roundtocdecimals1{Univariatefunction1, "Roundtocdecimals1", 138};
    ui::MenuItem Bivariatefunction1{Transformations1, "Bivariatefunction1", 104};
    ui::MenuItem XplusY1{Bivariatefunction1, "XplusY1"};
    ui::MenuItem XminusY1{Bivariatefunction1, "XminusY1"};
    ui::MenuItem XtimesY1{Bivariatefunction1, "XtimesY1"};
    ui::MenuItem XdividedbyY1{Bivariatefunction1, "XdividedbyY1"};
    ui::MenuItem Weightedsum1{Transformations1, "Weightedsum1", 46};
    ui::MenuItem Bivariateoperation1{Transformations1, "Bivariateoperation1", 47};
    ui::MenuItem Statisticalfunction1{Transformations1, "Statisticalfunction1", 48};
    ui::MenuItem Mean1{Statisticalfunction1, "Mean1", 49};
    ui::MenuItem Median1{Statisticalfunction1, "Median1", 50};
    ui::MenuItem SD1{Statisticalfunction1, "SD1", 51};
    ui::MenuItem Variance1{Statisticalfunction1, "Variance1", 52};
    ui::MenuItem Minimum1{Statisticalfunction1, "Minimum1", 53};
    ui::MenuItem Maximum1{Statisticalfunction1, "Maximum1", 54};
    ui::MenuItem Missingvalues1{Statisticalfunction1, "Missingvalues1", 55};
    ui::MenuItem Usablevalues1{Statisticalfunction1, "Usablevalues1", 56};
    ui::MenuItem Newrandomvariable1{Transformations1, "Newrandomvariable1", 57};
    ui::MenuItem Univariatenormal1{Newrandomvariable1, "Univariatenormal1", 58};
    ui::MenuItem Bivariatenormal1{Newrandomvariable1, "Bivariatenormal1", 59};
    ui::MenuItem Uniformdiscrete1{Newrandomvariable1, "Uniformdiscrete1", 60};
    ui::MenuItem Uniformcontinuous1{Newrandomvariable1, "Uniformcontinuous1", 61};
    ui::MenuItem Binomial1{Newrandomvariable1, "Binomial1", 62};
    ui::MenuItem Poisson1{Newrandomvariable1, "Poisson1", 63};
    ui::MenuItem Studentt1{Newrandomvariable1, "Studentt1", 65};
    ui::MenuItem FisherF1{Newrandomvariable1, "FisherF1", 66};
    ui::MenuItem Chisquare1{Newrandomvariable1, "Chisquare1", 67};
    ui::MenuItem randZr1{Newrandomvariable1, "randZr1", 68};
    ui::MenuItem Mixednormal1{Newrandomvariable1, "Mixednormal1", 69};
    ui::MenuItem Count1{Transformations1, "Count1", 70};
    ui::MenuItem Recoding1{Transformations1, "Recoding1", 71};
    ui::MenuItem intosamevariables1{Recoding1, "intosamevariables1", 72};
    ui::MenuItem intodifferentvariables1{Recoding1, "intodifferentvariables1", 73};

    ui::MenuItem Statisticalanalyses1{MainMenu1, "Statisticalanalyses1", 74};
    ui::MenuItem Basics1{Statisticalanalyses1, "Basics1", 75};
    ui::MenuItem Basicdescriptivestatistics1{Basics1, "Basicdescriptivestatistics1", 76};
    ui::MenuItem Detailedstatistics1{Basics1, "Detailedstatistics1", 77};
    ui::MenuItem Frequencyhistogram1{Basics1, "Frequencyhistogram1", 78};
    ui::MenuItem Testsonthemeanmedian1{Basics1, "Testsonthemeanmedian1", 79};
    ui::MenuItem Testofnormality1{Basics1, "Testofnormality1", 80};
    ui::MenuItem Comparinggroups1{Statisticalanalyses1, "Comparinggroups1", 81};
    ui::MenuItem Onewayindependent1{Comparinggroups1, "Onewayindependent1", 82};
    ui::MenuItem Onewayrepeated1{Comparinggroups1, "Onewayrepeated1", 83};
    ui::MenuItem Twowayindependent1{Comparinggroups1, "Twowayindependent1", 84};
    ui::MenuItem Twowaymixed1{Comparinggroups1, "Twowaymixed1", 85};
    ui::MenuItem Twowayrank1{Comparinggroups1, "Twowayrank1", 86};
    ui::MenuItem Interrater1{Comparinggroups1, "Interrater1", 108};
    ui::MenuItem Relationshipofvariables1{Statisticalanalyses1, "Relationshipofvariables1", 87};
    ui::MenuItem Correlationregression1{Relationshipofvariables1, "Correlationregression1", 88};
    ui::MenuItem Correlationpartial1{Relationshipofvariables1, "Correlationpartial1", 89};
    ui::MenuItem Crosstab1{Relationshipofvariables1, "Crosstab1", 90};
    ui::MenuItem Itemanalysis1{Relationshipofvariables1, "Itemanalysis1", 91};
    ui::MenuItem N16{Relationshipofvariables1, "N16"};
    ui::MenuItem Multiplelinearregression1{Relationshipofvariables1, "Multiplelinearregression1", 137};
    ui::MenuItem Patternoriented1{Statisticalanalyses1, "Patternoriented1", 92};
    ui::MenuItem Description1{Patternoriented1, "Description1", 93};
    ui::MenuItem Imputation1{Patternoriented1, "Imputation1", 94};
    ui::MenuItem Residue1{Patternoriented1, "Residue1", 95};
    ui::MenuItem N17{Patternoriented1, "N17"};
    ui::MenuItem Hierarchical1{Patternoriented1, "Hierarchical1", 96};
    ui::MenuItem Kmeans1{Patternoriented1, "Kmeans1", 97};
    ui::MenuItem DensePoint1{Patternoriented1, "DensePoint1", 98};
    ui::MenuItem N18{Patternoriented1, "N18"};
    ui::MenuItem Validation1{Patternoriented1, "Validation1", 119};
    ui::MenuItem CFA1{Patternoriented1, "CFA1", 99};
    ui::MenuItem ExaCon1{Patternoriented1, "ExaCon1", 100};
    ui::MenuItem Centroid1{Patternoriented1, "Centroid1", 120};
    ui::MenuItem N19{Patternoriented1, "N19"};
    ui::MenuItem Timeseparation1{Patternoriented1, "Timeseparation1", 121};
    ui::MenuItem Timefusion1{Patternoriented1, "Timefusion1", 122};
    // The R analyses again, hidden; a Ctrl+right-click on a toolbar button shows or hides them.
    ui::MenuItem StatRAnalyses1{Statisticalanalyses1, "StatRAnalyses1", 111};
    ui::MenuItem StatHierR1{StatRAnalyses1, "StatHierR1", 152};
    ui::MenuItem StatPolR1{StatRAnalyses1, "StatPolR1", 153};
    ui::MenuItem StatBLR1{StatRAnalyses1, "StatBLR1", 154};
    ui::MenuItem N20{StatRAnalyses1, "N20"};
    ui::MenuItem StatFKA1{StatRAnalyses1, "StatFKA1", 151};
    ui::MenuItem StatEFA1{StatRAnalyses1, "StatEFA1", 155};
    ui::MenuItem StatCFA1{StatRAnalyses1, "StatCFA1", 156};
    ui::MenuItem N21{StatRAnalyses1, "N21"};
    ui::MenuItem StatAHKA1{StatRAnalyses1, "StatAHKA1", 157};
    ui::MenuItem StatOHKA1{StatRAnalyses1, "StatOHKA1", 158};
    ui::MenuItem StatKKA1{StatRAnalyses1, "StatKKA1", 216};
    ui::MenuItem StatMKA1{StatRAnalyses1, "StatMKA1", 159};
    ui::MenuItem N22{StatRAnalyses1, "N22"};
    ui::MenuItem StatVA1{StatRAnalyses1, "StatVA1", 167};
    ui::MenuItem StatDA1{StatRAnalyses1, "StatDA1", 168};
    ui::MenuItem StatLLA1{StatRAnalyses1, "StatLLA1", 169};
    ui::MenuItem N23{Statisticalanalyses1, "N23"};
    ui::MenuItem RunRroutine1{Statisticalanalyses1, "RunRroutine1", 111};

    // "Többvált": the R installation notice, shown when R is not found.
    ui::MenuItem Tobbvalt1{MainMenu1, "Tobbvalt1", 1801};
    // "Többváltozós elemzések R segítségével": the R analyses, shown when R is found.
    ui::MenuItem RAnalyses1{MainMenu1, "RAnalyses1", 111};
    ui::MenuItem HierR1{RAnalyses1, "HierR1", 152};
    ui::MenuItem PolR1{RAnalyses1, "PolR1", 153};
    ui::MenuItem BLR1{RAnalyses1, "BLR1", 154};
    ui::MenuItem N24{RAnalyses1, "N24"};
    ui::MenuItem FKA1{RAnalyses1, "FKA1", 151};
    ui::MenuItem EFA1{RAnalyses1, "EFA1", 155};
    ui::MenuItem CFA2{RAnalyses1, "CFA2", 156};
    ui::MenuItem N25{RAnalyses1, "N25"};
    ui::MenuItem AHKA1{RAnalyses1, "AHKA1", 157};
    ui::MenuItem OHKA1{RAnalyses1, "OHKA1", 158};
    ui::MenuItem KKA1{RAnalyses1, "KKA1", 216};
    ui::MenuItem MKA1{RAnalyses1, "MKA1", 159};
    ui::MenuItem N26{RAnalyses1, "N26"};
    ui::MenuItem VA1{RAnalyses1, "VA1", 167};
    ui::MenuItem DA1{RAnalyses1, "DA1", 168};
    ui::MenuItem LLA1{RAnalyses1, "LLA1", 169};

    ui::MenuItem Settings1{MainMenu1, "Settings1", 123};
    ui::MenuItem Kimenetiformtum1{Settings1, "Kimenetiformtum1", 124};
    ui::MenuItem Nyelvifajlokeditalasa1{Settings1, "Nyelvifajlokeditalasa1"};
    ui::MenuItem Language1{Settings1, "Language1", 125};
    ui::MenuItem N27{Settings1, "N27"};
    ui::MenuItem Cellcontrol1{Settings1, "Cellcontrol1", 144};
    ui::MenuItem Rpath1{Settings1, "Rpath1"};
    ui::MenuItem Decimalseparator1{Settings1, "Decimalseparator1"};

    ui::MenuItem Help1{MainMenu1, "Help1", 126};
    ui::MenuItem Edithelpfiles1{Help1, "Edithelpfiles1", 127};
    ui::MenuItem ManualwithHTMLformat1{Help1, "ManualwithHTMLformat1", 139};
    ui::MenuItem Workingwithstatisticalcommands1{Help1, "Workingwithstatisticalcommands1", 106};
    ui::MenuItem Howto1{Help1, "Howto1", 140};
    ui::MenuItem createanewQEVproject1{Howto1, "createanewQEVproject1", 141};
    ui::MenuItem definenewvariables1{Howto1, "definenewvariables1", 142};
    ui::MenuItem modifiepropertiesofvariables1{Howto1, "modifiepropertiesofvariables1", 143};
    ui::MenuItem N28{Help1, "N28"};
    ui::MenuItem newversioninformation1{Help1, "newversioninformation1", 149};
    ui::MenuItem About1{Help1, "About1", 128};

    // Keyboard shortcuts of the whole window; never shown as a menu.
    ui::MenuItem HotKeys1{MainMenu1, "HotKeys1"};
    ui::MenuItem SwitchLanguage1{HotKeys1, "SwitchLanguage1"};
    ui::MenuItem ToggleInternet1{HotKeys1, "ToggleInternet1"};
    ui::MenuItem ToggleInternet2{HotKeys1, "ToggleInternet2"};
    ui::MenuItem ToggleRAnalyses1{HotKeys1, "ToggleRAnalyses1"};
    ui::MenuItem ToggleHintEdit1{HotKeys1, "ToggleHintEdit1"};
    ui::MenuItem ShowNotepad1{HotKeys1, "ShowNotepad1"};

    // The drop-down menus of the toolbar's "Cases" and "Variables" buttons.
    ui::PopupMenu CasesMenu{*this, "CasesMenu"};
    ui::MenuItem Insertcase1{CasesMenu, "Insertcase1", 26};
    ui::MenuItem Deletecase1{CasesMenu, "Deletecase1", 27};
    ui::MenuItem N29{CasesMenu, "N29"};
    ui::MenuItem Gotocase2{CasesMenu, "Gotocase2", 28};
    ui::MenuItem Sortcases2{CasesMenu, "Sortcases2", 29};
    ui::PopupMenu VariablesMenu{*this, "VariablesMenu"};
    ui::MenuItem Insertvariable1{VariablesMenu, "Insertvariable1", 33};
    ui::MenuItem Deletevariable1{VariablesMenu, "Deletevariable1", 34};
    ui::MenuItem N30{VariablesMenu, "N30"};
    ui::MenuItem Gotovariable2{VariablesMenu, "Gotovariable2", 35};
    ui::MenuItem N31{VariablesMenu, "N31"};
    ui::MenuItem Propertiesofthedefaultvariable2{VariablesMenu, "Propertiesofthedefaultvariable2", 134};

    ui::Panel Panel1{*this, "Panel1"};  // the toolbar
    ui::SpeedButton SelectGomb{Panel1, "SelectGomb", 183};
    ui::SpeedButton EditGomb{Panel1, "EditGomb", 182};
    ui::SpeedButton LMDSpeedButton1{Panel1, "LMDSpeedButton1", 170};  // New file
    ui::SpeedButton LMDSpeedButton2{Panel1, "LMDSpeedButton2", 171};  // Open
    ui::SpeedButton LMDSpeedButton3{Panel1, "LMDSpeedButton3", 172};  // Save
    ui::SpeedButton LMDSpeedButton4{Panel1, "LMDSpeedButton4", 175};  // Cases
    ui::SpeedButton LMDSpeedButton5{Panel1, "LMDSpeedButton5", 174};  // Variables
    ui::SpeedButton LMDSpeedButton6{Panel1, "LMDSpeedButton6", 176};  // Sep. input
    ui::SpeedButton SpeedButton3{Panel1, "SpeedButton3"};            // Hungarian flag
    ui::SpeedButton SpeedButton1{Panel1, "SpeedButton1"};            // English flag

    ui::PageControl PageControl1{*this, "PageControl1"};
    ui::TabSheet TabSheet1{PageControl1, "TabSheet1"};      // the data page
    ui::StringGrid StringGrid1{TabSheet1, "StringGrid1"};   // the data grid
    ui::TabSheet TabSheet2{PageControl1, "TabSheet2"};      // the variables page
    ui::StringGrid StringGrid2{TabSheet2, "StringGrid2"};   // the variable-definition grid
    // The group-kind list laid over a cell of the variable grid's group-kind column, and the
    // "..." button beside a type, label, missing-code or role cell.
    ui::ComboBox ComboBox1{TabSheet2, "ComboBox1"};
    ui::BitBtn BitBtn4{TabSheet2, "BitBtn4"};
    // The pop-up menu of both grids.
    ui::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    ui::MenuItem Selectentirerows1{PopupMenu1, "Selectentirerows1", 160};
    ui::MenuItem Selectallcolumn1{PopupMenu1, "Selectallcolumn1", 161};
    ui::MenuItem Selectentiredatatable1{PopupMenu1, "Selectentiredatatable1", 162};
    ui::MenuItem N32{PopupMenu1, "N32"};
    ui::MenuItem Cut2{PopupMenu1, "Cut2", 163};
    ui::MenuItem Copy2{PopupMenu1, "Copy2", 164};
    ui::MenuItem Paste2{PopupMenu1, "Paste2", 165};
    // The template row of a new variable (definition columns 0..6); never shown.
    ui::StringGrid StringGrid3{*this, "StringGrid3"};
    // The current variable's properties, which the variable dialogs and the entry check read;
    // never shown.
    ui::Panel CurrentVariableFields{*this, "CurrentVariableFields"};
    ui::Edit RovNev{CurrentVariableFields, "RovNev"};
    ui::Edit HosszuNev{CurrentVariableFields, "HosszuNev"};
    ui::Edit tipus{CurrentVariableFields, "tipus"};
    ui::Edit Min{CurrentVariableFields, "Min"};
    ui::Edit Max{CurrentVariableFields, "Max"};
    ui::Edit Hossza{CurrentVariableFields, "Hossza"};
    ui::Edit CsopKij{CurrentVariableFields, "CsopKij"};
    ui::Edit MisVal{CurrentVariableFields, "MisVal"};
    ui::ListBox CimkeLista{CurrentVariableFields, "CimkeLista"};
    ui::Edit Sugo{CurrentVariableFields, "Sugo"};
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    ui::FileDialogRequest OpenDialog1;
    ui::FileDialogRequest SaveDialog1;
    // The export dialog and the merge commands' open dialog.
    ui::FileDialogRequest SaveDialog2;
    ui::FileDialogRequest OpenDialog3;

    // Run once by Program::Start, before any other window is used.
    void FormCreate();
    // Runs on every activation; the first one resets the dialogs, applies the language and
    // opens the command-line file.
    void FormActivate();
    void FormCloseQuery(bool& canClose);
    // Closing needs nothing beyond the close query.
    void FormClose() {}

    // File commands.
    void MenuItem2Click();  // New
    void MenuItem3Click();  // Open
    void Save1Click();
    void MenuItem6Click();  // Save As
    void ExporttoSPSSprogram1Click();
    void ExportwithTabDelimitedformat1Click();
    void Additionalinformations1Click();
    void Addcases1Click();
    void Addvariables1Click();
    // Transformations that set up the shared rule list before their dialog.
    void intosamevariables1Click();
    void intodifferentvariables1Click();
    void Count1Click();
    // The questionnaire scale commands of the Internet menu.
    void Teljestesztsklkkiszmtsa1Click();
    void Globlisjlltsklkkiszmtsa1Click();
    void METadatokkiszmolsa1Click();
    // Help commands that open the local manual (at an anchor such as "#newvar") and documents.
    void ShowManual(const std::string& anchor);
    void Workingwithstatisticalcommands1Click();

    // Check marks of the R analyses menu: kind 1..10 names HierR, PolR, BLR, FKA, EFA, CFA,
    // AHKA, OHKA, KKA, MKA; another kind does nothing.
    void ClearRMenuChecks();
    void CheckRMenuItem(int kind);

    // Every toolbar button: Ctrl+right-click shows or hides the R analyses of the statistics menu.
    void LMDSpeedButton1MouseDown(ui::MouseButton button, ui::ShiftState shift);
    void PageControl1Change();

    // Settings > Font and Settings > R-path.
    void Kimenetiformtum1Click();
    void Rpath1Click();
    // The flag buttons: English and Hungarian.
    void SpeedButton1Click();
    void SpeedButton3Click();

    // The grids: modes, events of the data grid and of the variable grid, in-place controls.
    void EditGombClick();
    void SelectGombClick();
    void StringGrid1Click();
    void StringGrid1MouseDown(int col, int row);
    void StringGrid1MouseUp(int col, int row);
    void StringGrid1KeyPress(char& key);
    void StringGrid1KeyDown(int key);
    void StringGrid1SelectCell(int col, int row, bool& canSelect);
    void StringGrid1DblClick();
    void StringGrid1ColumnMoved(int from, int to);
    void StringGrid1RowMoved(int from, int to);
    void StringGrid1GetEditText(int col, int row);
    void StringGrid1SetEditText(int col, int row, const std::string& text);
    void StringGrid2Click();
    void StringGrid2MouseDown(int col, int row);
    void StringGrid2KeyDown(int key);
    void StringGrid2KeyUp(int key);
    void StringGrid2SelectCell(int col, int row, bool& canSelect);
    void StringGrid2DblClick();
    void StringGrid2GetEditText(int col, int row);
    void StringGrid2SetEditText(int col, int row, const std::string& text);
    void BitBtn4Click();
    void ComboBox1Change();
    void PageControl1MouseDown(ui::MouseButton button, ui::ShiftState shift);

    // Block, selection, undo, go-to and verification commands.
    void VisszalltUndo1Click();
    void jramegteszRedo1Click();
    void ZsebbemsolCopy1Click(bool cut = false);
    void ElmentvetrlCut1Click();
    void BeillesztPaste1Click();
    void TrlDelete1Click();
    void Selectentirerows1Click();
    void Selectallcolumn1Click();
    void Selectentiredatatable1Click();
    void Gotocase1Click();
    void Gotovariable1Click();
    void Dataverification1Click();

    // The cell undo lists of the data grid and of the variable grid.
    CellUndoList UndoList_1;
    CellUndoList UndoList_2;

    // The table counts as unchanged from its last load, save or creation until a cell or the
    // shape of either grid changes.
    bool DataUnchanged() const;
    void MarkDataUnchanged();
    // Runs a change of presentation (titles, language words) that is not a change of the data.
    void PreservingDataUnchanged(const std::function<void()>& change);

private:
    std::uint64_t TableRevision() const;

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
    // Stores an analysis code and shows its family's dialog.
    void RunFamilyDialog(int analysisCode, ui::Form& dialog);
    void RunRelationshipDialog(int listIndex);
    // The main window's document starter: the desktop's default program, without waiting.
    void OpenWithDefaultProgram(const std::filesystem::path& document);
    // Sets up the shared rule list and the recode dialog for "same" or "different".
    void PrepareRecoding(const char* mode);
    // The merge commands' file, or nothing when the dialog was cancelled.
    std::optional<std::filesystem::path> AskMergeFile(const char* title);
    // The export commands' file name, or nothing (with the message) when cancelled.
    std::optional<std::filesystem::path> AskExportFile(const char* filter, const char* extension,
                                                       const char* englishTitle, const char* hungarianTitle);

    Program& program_;
    std::uint64_t unchangedRevision_ = 0;
};

}  // namespace tesmora::frame
