#pragma once
// The relationship dialog: correlation and regression, correlation matrices, crosstabs, item
// analysis and multiple regression. It takes the X and Y variables, the variables to be
// partialled out and the conditional grouping variable, holds the options the runs read and
// starts the run of the chosen analysis.

#include <filesystem>
#include <string>
#include <vector>

#include "run/SwitchWords.hpp"
#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

// The analysis code of each entry of the dialog's analysis list.
inline constexpr int AnalysisCodeOfListEntry[] = {31, 32, 34, 35, 33};
inline constexpr int CorrelationRegressionCode = 31;
inline constexpr int CorrelationMatrixCode = 32;
inline constexpr int MultipleRegressionCode = 33;
inline constexpr int CrosstabCode = 34;
inline constexpr int ItemAnalysisCode = 35;

// Limits of the value boxes.
inline constexpr int MinLocalRangeChange = -3;
inline constexpr int MaxLocalRangeChange = 9;
inline constexpr int DefaultSortedListLength = 100;
inline constexpr int MinSortedListLength = 3;
inline constexpr int MaxSortedListLength = 2000;

// What Run hands to the runs besides the role letters and the selection tables.
struct RelationshipRunValues {
    int LocalRangeChange = 0;  // of the local correlations
    bool SortedListOn = false;
    int SortedListLength = DefaultSortedListLength;
    bool SortedDescending = true;
    bool SortedBySign = false;  // sorted by the signed value, not by the absolute one
};

class RelationshipDialog : public ui::Form {
public:
    explicit RelationshipDialog(run::Program& program);

    ui::Label analysisCaption{*this, "AnalysisCaption", 3000};
    ui::ComboBox analysis{*this, "ComboBox1"};
    ui::ListBox englishAnalyses{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianAnalyses{*this, "MagyarBox"};  // hidden
    ui::Label descriptionCaption{*this, "DescriptionCaption", 5700};
    ui::Memo description{*this, "Memo1"};             // of the chosen analysis
    ui::ListBox descriptionLines{*this, "InfLista"};  // hidden: one per analysis
    ui::Button saveDescriptionButton{*this, "Button7", 5701};

    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    run::TextVariableHelp textVariables{*this};
    ui::SpeedButton xArrow{*this, "SpeedButton1"};
    ui::Label xCaption{*this, "Label1", 3063};
    ui::ListBox xVariables{*this, "ListBox2"};
    ui::SpeedButton xUp{*this, "SpeedButton3"};
    ui::SpeedButton xDown{*this, "SpeedButton4"};
    ui::SpeedButton yArrow{*this, "SpeedButton2"};
    ui::Label yCaption{*this, "Label5", 3064};
    ui::ListBox yVariables{*this, "ListBox5"};
    ui::SpeedButton yUp{*this, "SpeedButton5"};
    ui::SpeedButton yDown{*this, "SpeedButton6"};
    ui::SpeedButton conditionArrow{*this, "SpeedButton7"};
    ui::Panel conditionPanel{*this, "Panel3"};
    ui::Label conditionCaption{conditionPanel, "Label7", 3004};
    ui::ListBox conditionVariable{conditionPanel, "ListBox3"};
    ui::SpeedButton partialledArrow{*this, "SpeedButton9"};
    ui::Panel partialledPanel{*this, "Panel5"};
    ui::Label partialledCaption{partialledPanel, "Label10", 3065};
    ui::ListBox partialledVariables{partialledPanel, "ListBox4"};

    // X-Y correspondence (31, 32, 34).
    ui::GroupBox correspondenceBox{*this, "GroupBox1", 5717};
    ui::RadioButton crossLayout{correspondenceBox, "RadioButton1", 5718};
    ui::RadioButton pairLayout{correspondenceBox, "RadioButton2", 5719};

    // Correlation and regression (31).
    ui::Panel confidencePanel{*this, "Panel4"};
    ui::Label confidenceCaption{confidencePanel, "Label3", 5720};
    ui::Edit confidence{confidencePanel, "Edit1"};
    ui::Button confidenceMinus{confidencePanel, "Conf_m"};
    ui::Button confidencePlus{confidencePanel, "Conf_p"};
    ui::Panel monotonicPanel{*this, "Panel6"};
    ui::Label monotonicCaption{monotonicPanel, "Label2", 5721};
    ui::StaticText monotonicToggle{monotonicPanel, "StaticText1"};
    ui::Panel regressionOutputPanel{*this, "Panel7"};
    ui::Label regressionOutputCaption{regressionOutputPanel, "Label8", 5722};
    ui::StaticText regressionOutputToggle{regressionOutputPanel, "StaticText5"};
    ui::Panel briefOutputPanel{*this, "Panel8"};
    ui::Label briefOutputCaption{briefOutputPanel, "Label9", 5723};
    ui::StaticText briefOutputToggle{briefOutputPanel, "StaticText2"};
    ui::Panel localCorrelationPanel{*this, "Panel19"};
    ui::Label localCorrelationCaption{localCorrelationPanel, "Label26", 5702};
    ui::StaticText localCorrelationToggle{localCorrelationPanel, "StaticText18"};
    ui::Panel localRangePanel{*this, "Panel20"};  // shown with local correlations
    ui::Label localRangeCaption{localRangePanel, "Label27", 5703};
    ui::Edit localRange{localRangePanel, "Edit7"};
    ui::Button localRangeMinus{localRangePanel, "Button12"};
    ui::Button localRangePlus{localRangePanel, "Button2"};

    // Correlation matrices (32).
    ui::GroupBox measureBox{*this, "GroupBox2", 5724};
    ui::RadioButton pearson{measureBox, "RadioButton3", 5725};
    ui::RadioButton spearman{measureBox, "RadioButton4", 5726};
    ui::RadioButton kendall{measureBox, "RadioButton5", 5727};
    ui::Panel matrixOptionsPanel{*this, "Panel18"};
    ui::CheckBox listPValues{matrixOptionsPanel, "CheckBox3", 5728};
    ui::CheckBox matrixBasicStatistics{matrixOptionsPanel, "CheckBox5", 5729};
    ui::CheckBox compareConditionalGroups{matrixOptionsPanel, "CheckBox6", 5730};
    ui::Panel sortedListPanel{*this, "Panel21"};
    ui::Label sortedListCaption{sortedListPanel, "Label30", 5704};
    ui::StaticText sortedListToggle{sortedListPanel, "StaticText19"};
    ui::Panel sortedListOptions{*this, "Panel22"};  // shown with the sorted list
    ui::Label sortedListLengthCaption{sortedListOptions, "Label31", 5705};
    ui::Edit sortedListLength{sortedListOptions, "Edit8"};
    ui::CheckBox sortByAbsoluteValue{sortedListOptions, "CheckBox8", 5731};
    ui::RadioButton ascending{sortedListOptions, "RadioButton9", 5732};
    ui::RadioButton descending{sortedListOptions, "RadioButton10", 5733};

    // Multiple regression (33).
    ui::Panel saveEstimatePanel{*this, "Panel10"};
    ui::Label saveEstimateCaption{saveEstimatePanel, "Label19", 5706};
    ui::StaticText saveEstimateToggle{saveEstimatePanel, "StaticText15"};
    ui::Label estimateNameCaption{saveEstimatePanel, "Label22", 5734};
    ui::Edit estimateName{saveEstimatePanel, "Edit5"};
    ui::Panel stepwisePanel{*this, "Panel14"};
    ui::Label stepwiseCaption{stepwisePanel, "Label23", 5735};
    ui::StaticText stepwiseToggle{stepwisePanel, "StaticText16"};
    ui::Panel regressionListsPanel{*this, "Panel23"};
    ui::CheckBox listCoefficients{regressionListsPanel, "CheckBox9", 5736};
    ui::CheckBox listPartialCorrelations{regressionListsPanel, "CheckBox10", 5737};
    ui::CheckBox basicStatistics{*this, "CheckBox7", 5729};  // 33 and 35

    // Crosstabs (34).
    ui::Panel listOnlyTablesPanel{*this, "Panel12"};
    ui::CheckBox listOnlyTables{listOnlyTablesPanel, "CheckBox1", 5739};
    ui::Panel filterPanel{*this, "Panel13"};
    ui::CheckBox significanceFilter{filterPanel, "CheckBox2", 5740};
    ui::GroupBox filterLevelBox{filterPanel, "GroupBox4", 5741};  // shown while the filter is on
    ui::RadioButton filterLevel10{filterLevelBox, "RadioButton6", 5742};
    ui::RadioButton filterLevel5{filterLevelBox, "RadioButton7", 5743};
    ui::RadioButton filterLevel1{filterLevelBox, "RadioButton8", 5744};
    ui::Panel crosstabOptionsPanel{*this, "Panel9"};
    ui::Label compareColumnsCaption{crosstabOptionsPanel, "CompareColumnsCaption", 5745};
    ui::StaticText compareColumnsToggle{crosstabOptionsPanel, "StaticText4"};
    ui::Label monotonicityCaption{crosstabOptionsPanel, "MonotonicityCaption", 5746};
    ui::StaticText monotonicityToggle{crosstabOptionsPanel, "StaticText7"};
    ui::Label predictionCaption{crosstabOptionsPanel, "PredictionCaption", 5747};
    ui::StaticText predictionToggle{crosstabOptionsPanel, "StaticText9"};
    ui::Label interraterCaption{crosstabOptionsPanel, "InterraterCaption", 5748};
    ui::StaticText interraterToggle{crosstabOptionsPanel, "StaticText10"};
    ui::Label expectedCaption{crosstabOptionsPanel, "ExpectedCaption", 5749};
    ui::StaticText expectedToggle{crosstabOptionsPanel, "StaticText11"};
    ui::Label rowPercentsCaption{crosstabOptionsPanel, "RowPercentsCaption", 5750};
    ui::StaticText rowPercentsToggle{crosstabOptionsPanel, "StaticText12"};
    ui::Label columnPercentsCaption{crosstabOptionsPanel, "ColumnPercentsCaption", 5751};
    ui::StaticText columnPercentsToggle{crosstabOptionsPanel, "StaticText13"};
    ui::Label totalPercentsCaption{crosstabOptionsPanel, "TotalPercentsCaption", 5752};
    ui::StaticText totalPercentsToggle{crosstabOptionsPanel, "StaticText14"};
    ui::Label jaccardCaption{crosstabOptionsPanel, "JaccardCaption", 5707};
    ui::StaticText jaccardToggle{crosstabOptionsPanel, "StaticText20"};
    // Read by 32, 34 and 35; shown for 34 only.
    ui::CheckBox frequencyTableData{*this, "CheckBox4", 5753};

    // Item analysis (35).
    ui::Panel saveScalePanel{*this, "Panel15"};
    ui::Label saveScaleCaption{saveScalePanel, "Label24", 5708};
    ui::StaticText saveScaleToggle{saveScalePanel, "StaticText17"};
    ui::Label scaleNameCaption{saveScalePanel, "Label25", 5709};
    ui::Edit scaleName{saveScalePanel, "Edit6"};
    ui::GroupBox itemRangeBox{*this, "GroupBox3", 5710};  // with at least one negative item
    ui::Label itemMinimumCaption{itemRangeBox, "Label20", 5754};
    ui::Edit itemMinimum{itemRangeBox, "Edit3"};
    ui::Label itemMaximumCaption{itemRangeBox, "Label21", 5755};
    ui::Edit itemMaximum{itemRangeBox, "Edit4"};
    ui::CheckBox convertNegativeItems{*this, "CheckBox11", 5756};

    ui::SpeedButton hintEditSwitch{*this, "SpeedButton8"};  // switches right clicks to the hint editor
    ui::BitBtn runButton{*this, "BitBtn1", 5711};
    ui::BitBtn resetButton{*this, "BitBtn4", 3176};
    ui::BitBtn helpButton{*this, "BitBtn3", 5712};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3715};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    run::VariableSelection selection;
    RelationshipRunValues Globals;

    // Lays the dialog out for the current analysis code.
    void FormActivate();
    void AnalysisChanged();
    void ResetLists();
    void RunAnalysis();
    void ShowHelp();
    void SaveDescription();

    // The analysis code the list shows.
    int ChosenCode() const;
    // 0, 1, 2 for the levels 10%, 5%, 1% of the significance filter.
    int FilterLevel() const;

private:
    void ShowPanelsFor(int code);
    void ShowItemRange();
    void PairingCheck();
    // An arrow pressed with nothing selected.
    void TellNothingMoved(bool moved);
    void ToggleTwoState(ui::StaticText& toggle);
    void ToggleThreeState(ui::StaticText& toggle);
    void LowerConfidence();
    void RaiseConfidence();
    void StepLocalRange(int step);
    void CheckNameFree(ui::Edit& name);
    std::filesystem::path DescriptionsFile() const;

    run::Program& program_;
};

// The state of a two- or three-state toggle: its caption and its colour (red, green, yellow).
void SetToggle(ui::StaticText& toggle, run::SwitchState state, bool english);

// The variables of one of the dialog's lists, in list order; names the table no longer has are
// left out.
std::vector<int> ListedVariables(run::Program& program, const ui::ListBox& list);

}  // namespace tesmora::relations
