#pragma once
// The descriptive-statistics dialog.

#include <filesystem>
#include <string>
#include <vector>

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::descriptives {

// The analysis code of the first entry of the dialog's analysis list; entry i is code + i.
inline constexpr int FirstDescriptiveCode = 11;
// Colours of the "Save selected..." switch.
inline constexpr ui::Color SaveSwitchOffColor = 33023;
inline constexpr ui::Color SaveSwitchOnColor = 65280;
// The scale types of the analysed variables, in the order of their ScaleCode.
inline constexpr run::BilingualWord ScaleWords[] = {
    {"continuous", "folytonos"}, {"discrete", "diszkrét"}, {"group.def.", "csop.def."}};

class DescriptivesDialog : public ui::Form {
public:
    explicit DescriptivesDialog(run::Program& program);

    ui::Label analysisCaption{*this, "AnalysisCaption", 3000};
    ui::ComboBox analysis{*this, "ComboBox1"};
    ui::ListBox englishAnalyses{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianAnalyses{*this, "MagyarBox"};  // hidden
    ui::Label descriptionCaption{*this, "DescriptionCaption", 3001};
    ui::Memo description{*this, "Memo1"};               // of the chosen analysis
    ui::ListBox descriptionLines{*this, "InfLista"};    // hidden: one per analysis
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::SpeedButton analysedArrow{*this, "SpeedButton1"};
    ui::Label analysedCaption{*this, "AnalysedCaption", 3003};
    ui::ListBox analysedVariables{*this, "ListBox2"};
    ui::SpeedButton conditionArrow{*this, "SpeedButton7"};
    ui::Label conditionCaption{*this, "ConditionCaption", 3004};
    ui::ListBox conditionVariable{*this, "ListBox3"};    // the conditional grouping variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};         // hidden: of the offered variables
    run::TextVariableHelp textVariables{*this};
    ui::ListBox hypotheticalMemory{*this, "HypvalMem"};  // hidden: name=value; of every variable ever chosen

    ui::Panel scaleTypePanel{*this, "Panel4"};
    ui::Label scaleTypesCaption{scaleTypePanel, "ScaleTypesCaption", 3005};
    ui::ListBox scaleTypes{scaleTypePanel, "DiszkFolyt"};
    ui::Panel hypotheticalValuePanel{*this, "Panel3"};
    ui::Label hypotheticalValuesCaption{hypotheticalValuePanel, "HypotheticalValuesCaption", 3006};
    ui::ListBox hypotheticalValues{hypotheticalValuePanel, "HypvalList"};
    ui::Panel confidencePanel{*this, "Panel2", 610};
    ui::Edit confidenceLevel{confidencePanel, "Edit1"};
    ui::Button confidencePlus{confidencePanel, "ConfPlus"};
    ui::Button confidenceMinus{confidencePanel, "ConfMinus"};
    ui::Panel trimPanel{*this, "Panel6", 611};
    ui::Edit trimPercent{trimPanel, "Edit2"};
    ui::Button trimPlus{trimPanel, "TrimPlus"};
    ui::Button trimMinus{trimPanel, "TrimMinus"};
    ui::GroupBox multiplierBox{*this, "GroupBox1", 612};
    ui::Edit classMultiplier{multiplierBox, "Edit3"};
    ui::Button multiplierPlus{multiplierBox, "MultPlus"};
    ui::Button multiplierMinus{multiplierBox, "MultMinus"};
    ui::CheckBox equalFrequencyTest{*this, "CheckBox1", 602};
    ui::CheckBox binarizedVariables{*this, "CheckBox2", 603};
    ui::CheckBox percentileVariables{*this, "CheckBox3", 604};
    ui::Panel saveStandardizedPanel{*this, "Panel7"};
    ui::Label saveStandardizedCaption{saveStandardizedPanel, "SaveStandardizedCaption", 3007};
    ui::StaticText saveStandardizedSwitch{saveStandardizedPanel, "StaticText3"};  // the "Save selected..." switch
    ui::Panel standardizedKindPanel{saveStandardizedPanel, "Panel8"};
    ui::RadioButton ordinaryScores{standardizedKindPanel, "RadioButton1", 605};
    ui::RadioButton tScaleScores{standardizedKindPanel, "RadioButton2", 606};

    // Scale types of the analysed variables.
    ui::PopupMenu scaleTypeMenu{*this, "PopupMenu2"};
    ui::MenuItem continuousItem{scaleTypeMenu, "Continuous1", 3131};
    ui::MenuItem discreteItem{scaleTypeMenu, "Discrete1", 3132};
    ui::MenuItem groupDefinedItem{scaleTypeMenu, "GroupDef1", 3133};
    ui::MenuItem allContinuousItem{scaleTypeMenu, "AllContinuous1", 3134};
    ui::MenuItem allDiscreteItem{scaleTypeMenu, "AllDiscrete1", 3135};
    ui::MenuItem allGroupDefinedItem{scaleTypeMenu, "AllGroupDef1", 3136};
    ui::MenuItem whatIsThisItem{scaleTypeMenu, "WhatIsThis1", 3137};
    ui::PopupMenu hypotheticalValueMenu{*this, "PopupMenu1"};
    ui::MenuItem hypotheticalValueItem{hypotheticalValueMenu, "HypotheticalValue1", 3138};

    ui::Button runButton{*this, "Button1", 600};
    ui::Button resetButton{*this, "Button2", 601};
    ui::BitBtn helpButton{*this, "BitBtn3", 613};
    ui::Button saveDescriptionButton{*this, "Button7", 614};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton2"};  // switches right clicks to the hint editor
    ui::StatusBar statusBar{*this, "StatusBar1"};

    // The analysed variables with their scale types and hypothetical values, and the conditional
    // grouping variable.
    run::VariableSelection selection;

    void FormActivate();
    void AnalysisChanged();
    void RunAnalysis();
    void ShowHelp();
    // The description line is one line: a line break typed into it is refused.
    void DescriptionChanged();
    void SaveDescription();
    // Confidence: 90, 95, 99.
    void RaiseConfidence();
    void LowerConfidence();
    // Trimming percentage 0..25.
    void RaiseTrim();
    void LowerTrim();
    // Class-number multiplier 1..6, by `step` (0.1 for a left click, 1 for a right one).
    void ChangeMultiplier(double step);
    // Toggles the "Save selected..." switch.
    void ToggleSaveStandardized();
    // Double-click on the hypothetical values.
    void EditHypotheticalValues();
    // "What is this?" of the scale types: the long hint of the list.
    void ExplainScaleTypes();

private:
    // The pop-up menus' captions and the scale list's hint in the current language.
    void SetLanguageTexts();
    std::filesystem::path DescriptionsFile() const;

    run::Program& program_;
};

// The window that edits the hypothetical values of the variables selected in the descriptive dialog.
class HypotheticalValuesDialog : public ui::Form {
public:
    explicit HypotheticalValuesDialog(run::Program& program);

    ui::Label rememberedValuesCaption{*this, "RememberedValuesCaption", 3260};
    ui::ComboBox rememberedValues{*this, "ComboBox1"};  // of the selected variables
    ui::Label hypotheticalValueCaption{*this, "HypotheticalValueCaption", 3261};
    ui::Edit hypotheticalValue{*this, "Edit1"};
    ui::BitBtn okButton{*this, "BitBtn1", 1504};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};

    void FormActivate();
    void RememberedValueChosen();
    void ApplyValue();

private:
    DescriptivesDialog& Dialog() const;

    run::Program& program_;
};

}  // namespace tesmora::descriptives
