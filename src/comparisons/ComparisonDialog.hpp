#pragma once
// The comparison dialog: one-way comparison of independent samples or of repeated measures,
// two-way designs and inter-rater reliability. It takes the dependent variables with their
// measurement levels, the grouping (or case code) variable, the covariate and the conditional
// grouping variable, holds the options the runs read, and starts the run of the chosen analysis.

#include <filesystem>
#include <string>

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// The analysis code of the first entry of the dialog's analysis list; entry i is code + i.
inline constexpr int FirstAnalysisCode = 21;
inline constexpr int OneWayIndependentCode = 21;
inline constexpr int OneWayRepeatedCode = 22;
inline constexpr int TwoWayIndependentCode = 23;
inline constexpr int TwoWayMixedCode = 24;
inline constexpr int TwoWayRankCode = 25;
inline constexpr int InterRaterCode = 26;

// The measurement levels of the dependent variables, in the order of their ScaleCode.
inline constexpr int IntervalLevel = 0;
inline constexpr int OrdinalLevel = 1;
inline constexpr int NominalLevel = 2;
inline constexpr run::BilingualWord LevelWords[] = {
    {"interval", "intervallum"}, {"ordinal", "ordinális"}, {"nominal", "nominális"}};

// The colours of the switch of the detailed comparison of distributions.
inline constexpr ui::Color SwitchOffColor = 33023;
inline constexpr ui::Color SwitchOnColor = 65280;

// Limits of the trimming percentage and of the number of cut points.
inline constexpr int MaxTrimPercent = 25;
inline constexpr int MinCutPoints = 3;
inline constexpr int MaxCutPoints = 25;
inline constexpr int DefaultCutPoints = 10;

class ComparisonDialog : public ui::Form {
public:
    explicit ComparisonDialog(run::Program& program);

    ui::Label analysisCaption{*this, "AnalysisCaption", 3000};
    ui::ComboBox analysis{*this, "ComboBox1"};
    ui::ListBox englishAnalyses{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianAnalyses{*this, "MagyarBox"};  // hidden
    ui::Label descriptionCaption{*this, "DescriptionCaption", 3701};
    ui::Memo description{*this, "Memo1"};             // of the chosen analysis
    ui::ListBox descriptionLines{*this, "InfLista"};  // hidden: one per analysis
    ui::Button saveDescriptionButton{*this, "Button1", 3702};

    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    run::TextVariableHelp textVariables{*this};
    ui::SpeedButton dependentArrow{*this, "SpeedButton1"};
    ui::Label dependentCaption{*this, "DependentCaption", 3060};
    ui::ListBox dependentVariables{*this, "ListBox2"};
    ui::Panel levelsPanel{*this, "LevelsPanel"};
    ui::Label levelsCaption{levelsPanel, "LevelsCaption", 3703};
    ui::ListBox measurementLevels{levelsPanel, "Kieg"};  // one word per dependent variable
    ui::SpeedButton groupingArrow{*this, "SpeedButton7"};
    ui::Panel groupingPanel{*this, "GroupingPanel"};
    ui::Label groupingCaption{groupingPanel, "GroupingCaption", 3061};  // or the case code variable's
    ui::ListBox groupingVariables{groupingPanel, "ListBox3"};
    ui::SpeedButton covariateArrow{*this, "SpeedButton2"};
    ui::Panel covariatePanel{*this, "CovariatePanel"};
    ui::Label covariateCaption{covariatePanel, "CovariateCaption", 3062};
    ui::ListBox covariate{covariatePanel, "ListBox4"};
    ui::SpeedButton conditionArrow{*this, "SpeedButton3"};
    ui::Label conditionCaption{*this, "ConditionCaption", 3004};
    ui::ListBox conditionVariable{*this, "ListBox5"};

    ui::Panel trimPanel{*this, "TrimPanel", 3704};
    ui::Edit trimPercent{trimPanel, "Edit2"};
    ui::Button trimMinus{trimPanel, "Button4"};
    ui::Button trimPlus{trimPanel, "Button3"};
    ui::GroupBox commonScaleBox{*this, "CommonScaleBox", 3709};
    ui::RadioButton intervalScale{commonScaleBox, "RadioButton1", 3710};
    ui::RadioButton ordinalScale{commonScaleBox, "RadioButton2", 3711};
    ui::RadioButton nominalScale{commonScaleBox, "RadioButton3", 3712};
    ui::Panel trialFactorPanel{*this, "TrialFactorPanel"};
    ui::Label trialFactorCaption{trialFactorPanel, "TrialFactorCaption", 3713};
    ui::Edit trialFactorName{trialFactorPanel, "Edit1"};
    ui::Panel distributionPanel{*this, "DistributionPanel"};
    ui::Label distributionCaption{distributionPanel, "DistributionCaption", 3705};
    ui::StaticText distributionSwitch{distributionPanel, "StaticText5"};  // " Yes " / " No "
    ui::Panel cutPointPanel{distributionPanel, "CutPointPanel"};          // shown with " Yes "
    ui::Label cutPointsCaption{cutPointPanel, "CutPointsCaption", 3706};
    ui::Edit cutPoints{cutPointPanel, "Edit3"};
    ui::Button cutPointsMinus{cutPointPanel, "Conf_m"};
    ui::Button cutPointsPlus{cutPointPanel, "Conf_p"};
    ui::Panel filterPanel{*this, "FilterPanel"};
    ui::CheckBox significanceFilter{filterPanel, "CheckBox2", 3707};
    ui::GroupBox filterLevelBox{filterPanel, "GroupBox4", 3708};  // shown while the filter is on
    ui::RadioButton filterLevel10{filterLevelBox, "RadioButton6"};
    ui::RadioButton filterLevel5{filterLevelBox, "RadioButton7"};
    ui::RadioButton filterLevel1{filterLevelBox, "RadioButton8"};

    // Measurement levels of the selected dependent variables, or of all.
    ui::PopupMenu levelMenu{*this, "PopupMenu1"};
    ui::MenuItem intervalItem{levelMenu, "folytonos1"};
    ui::MenuItem ordinalItem{levelMenu, "diszkrt1"};
    ui::MenuItem nominalItem{levelMenu, "csopdef1"};
    ui::MenuItem allIntervalItem{levelMenu, "mindfolytonos1"};
    ui::MenuItem allOrdinalItem{levelMenu, "minddiszkrt1"};
    ui::MenuItem allNominalItem{levelMenu, "mindegyikcsopdef1"};

    ui::SpeedButton hintEditSwitch{*this, "SpeedButton4"};  // switches right clicks to the hint editor
    ui::BitBtn runButton{*this, "BitBtn1", 3714};
    ui::BitBtn resetButton{*this, "BitBtn4", 3716};
    ui::BitBtn helpButton{*this, "BitBtn3", 3717};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3715};
    ui::StatusBar statusBar{*this, "StatusBar1"};

    run::VariableSelection selection;
    // TrialFactorName: the trial factor's name as the last mixed analysis of variance used it, set
    // by its run from trialFactorName and kept until the next one.
    std::string TrialFactorName;

    // Lays the dialog out for the current analysis code.
    void FormActivate();
    void AnalysisChanged();
    void RunAnalysis();
    void ShowHelp();
    void SaveDescription();
    void NormalizeTrim();
    void RaiseTrim();
    void LowerTrim();
    void RaiseCutPoints();
    void LowerCutPoints();
    void ToggleDistributions();
    void ShowFilterLevels();
    // A click on a measurement level selects its dependent variable alone.
    void LevelClicked();

    // The analysis code the list shows.
    int ChosenCode() const;
    // Whether the switch of the detailed comparison of distributions is on.
    bool DistributionsDetailed() const;
    // 0, 1, 2 for the levels 10%, 5%, 1% of the significance filter.
    int FilterLevel() const;
    // 0, 1, 2 for the common scale type interval, ordinal, nominal.
    int CommonScale() const;

private:
    // Checks the selection of the analysis; false after its message.
    bool SelectionComplete();
    void ShowPanelsFor(int code);
    void SetLanguageTexts();
    // The two-way rank comparison hides the trimming field and reads 23 in it as its inter-rater
    // mode: a value the last run of another analysis used, unchanged since, goes back to 0.
    void ClearTrimOfAnotherAnalysis();
    std::filesystem::path DescriptionsFile() const;

    run::Program& program_;
    run::RoleList* grouping_ = nullptr;
    run::RoleList* covariateRole_ = nullptr;
    // The analysis code of the last run and the trimming field's text it read.
    int lastRunCode_ = 0;
    std::string lastRunTrim_;
};

}  // namespace tesmora::comparisons
