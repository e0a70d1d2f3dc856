#pragma once
// The descriptive-statistics dialog.

#include <filesystem>
#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::stats {

// The analysis code of the first entry of the dialog's analysis list; entry i is code + i.
inline constexpr int FirstDescriptiveCode = 11;
// Colours of the "Save selected..." switch.
inline constexpr ui::Color SaveSwitchOffColor = 33023;
inline constexpr ui::Color SaveSwitchOnColor = 65280;
// Directions of the arrow buttons.
inline constexpr int ArrowTowardsSelected = 1;
inline constexpr int ArrowBack = 2;

class DescriptivesDialog : public ui::Form {
public:
    explicit DescriptivesDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // the analysis
    ui::ListBox AngolBox{*this, "AngolBox"};     // hidden: the analyses in English
    ui::ListBox MagyarBox{*this, "MagyarBox"};   // hidden: the analyses in Hungarian
    ui::Memo Memo1{*this, "Memo1"};              // description of the analysis
    ui::ListBox InfLista{*this, "InfLista"};     // hidden: the descriptions
    ui::ListBox ListBox1{*this, "ListBox1"};     // variables offered
    ui::SpeedButton SpeedButton1{*this, "SpeedButton1"};
    // Where each arrow moves: towards the chosen lists or back (its tag names its caption line).
    int SpeedButton1Direction = ArrowTowardsSelected;
    int SpeedButton7Direction = ArrowTowardsSelected;
    ui::ListBox ListBox2{*this, "ListBox2"};     // variables analysed
    ui::SpeedButton SpeedButton7{*this, "SpeedButton7"};
    ui::ListBox ListBox3{*this, "ListBox3"};     // the conditional grouping variable
    ui::ListBox Sortolo{*this, "Sortolo"};       // hidden: grid-order keys of ListBox1
    ui::ListBox Sortolo_b{*this, "Sortolo_b"};   // hidden, sorted: work list
    ui::ListBox HypvalMem{*this, "HypvalMem"};   // hidden: name=value; of every variable ever chosen

    ui::Panel Panel4{*this, "Panel4"};  // scale types
    ui::ListBox DiszkFolyt{Panel4, "DiszkFolyt"};
    ui::Panel Panel3{*this, "Panel3"};  // hypothetical values
    ui::ListBox HypvalList{Panel3, "HypvalList"};
    ui::Panel Panel2{*this, "Panel2", 610};  // confidence
    ui::Edit Edit1{Panel2, "Edit1"};
    ui::Button ConfPlus{Panel2, "ConfPlus"};
    ui::Button ConfMinus{Panel2, "ConfMinus"};
    ui::Panel Panel6{*this, "Panel6", 611};  // trimming
    ui::Edit Edit2{Panel6, "Edit2"};
    ui::Button TrimPlus{Panel6, "TrimPlus"};
    ui::Button TrimMinus{Panel6, "TrimMinus"};
    ui::GroupBox GroupBox1{*this, "GroupBox1", 612};  // class-number multiplier
    ui::Edit Edit3{GroupBox1, "Edit3"};
    ui::Button MultPlus{GroupBox1, "MultPlus"};
    ui::Button MultMinus{GroupBox1, "MultMinus"};
    ui::CheckBox CheckBox1{*this, "CheckBox1", 602};
    ui::CheckBox CheckBox2{*this, "CheckBox2", 603};
    ui::CheckBox CheckBox3{*this, "CheckBox3", 604};
    ui::Panel Panel7{*this, "Panel7"};
    ui::StaticText StaticText3{Panel7, "StaticText3"};  // the "Save selected..." switch
    ui::Panel Panel8{Panel7, "Panel8"};
    ui::RadioButton RadioButton1{Panel8, "RadioButton1", 605};
    ui::RadioButton RadioButton2{Panel8, "RadioButton2", 606};

    // Scale types of the analysed variables.
    ui::PopupMenu PopupMenu2{*this, "PopupMenu2"};
    ui::MenuItem Continuous1{PopupMenu2, "Continuous1"};
    ui::MenuItem Discrete1{PopupMenu2, "Discrete1"};
    ui::MenuItem GroupDef1{PopupMenu2, "GroupDef1"};
    ui::MenuItem AllContinuous1{PopupMenu2, "AllContinuous1"};
    ui::MenuItem AllDiscrete1{PopupMenu2, "AllDiscrete1"};
    ui::MenuItem AllGroupDef1{PopupMenu2, "AllGroupDef1"};
    ui::MenuItem WhatIsThis1{PopupMenu2, "WhatIsThis1"};
    // Hypothetical values.
    ui::PopupMenu PopupMenu1{*this, "PopupMenu1"};
    ui::MenuItem HypotheticalValue1{PopupMenu1, "HypotheticalValue1"};

    ui::Button Button1{*this, "Button1", 600};  // Run
    ui::Button Button2{*this, "Button2", 601};  // Reset
    ui::BitBtn BitBtn3{*this, "BitBtn3", 613};  // Help
    ui::Button Button7{*this, "Button7", 614};  // saves the description line
    ui::SpeedButton SpeedButton2{*this, "SpeedButton2"};  // switches right clicks to the hint editor
    ui::StatusBar StatusBar1{*this, "StatusBar1"};

    void FormActivate();
    void ComboBox1Change();
    void Button2Click();
    void Button1Click();
    void BitBtn3Click();
    // The description line is one line: a line break typed into it is refused.
    void Memo1Change();
    void Button7Click();
    void ListBox1Click();
    // A right click on an offered variable opens its group definition.
    void ListBox1MouseDown(int item);
    void ListBox2Click();
    void ListBox3Click();
    void SpeedButton1Click();
    void SpeedButton7Click();
    // Confidence: 90, 95, 99.
    void ConfPlusClick();
    void ConfMinusClick();
    // Trimming percentage 0..25.
    void TrimPlusClick();
    void TrimMinusClick();
    // Class-number multiplier 1..6, by `step` (0.1 for a left click, 1 for a right one).
    void ChangeMultiplier(double step);
    // Toggles the "Save selected..." switch.
    void StaticText3Click();
    // Sets the scale type of the selected (or of all) analysed variables: 0 continuous,
    // 1 discrete, 2 group-defined.
    void SetScaleType(int scale, bool all);
    // Double-click on the hypothetical values.
    void HypvalListDblClick();
    // "What is this?" of the scale types: the long hint of the list.
    void WhatIsThis1Click();

private:
    void RestoreGridOrder(const std::vector<std::string>& select);
    std::string ScaleText(int scale) const;
    // The pop-up menus' captions and the scale list's hint in the current language.
    void SetLanguageTexts();
    std::filesystem::path DescriptionsFile() const;

    frame::Program& program_;
};

// The window that edits the hypothetical values of the variables selected in the dialog.
class HypotheticalValuesDialog : public ui::Form {
public:
    explicit HypotheticalValuesDialog(DescriptivesDialog& dialog, char decimalSep);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // remembered values of the selected variables
    ui::Edit Edit1{*this, "Edit1"};
    ui::BitBtn BitBtn1{*this, "BitBtn1", 1504};  // OK
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1502};  // Cancel

    void FormActivate();
    void ComboBox1Change();
    void BitBtn1Click();

private:
    DescriptivesDialog& dialog_;
    char decimalSep_;
};

}  // namespace tesmora::stats
