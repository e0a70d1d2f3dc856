#pragma once
// The entry-check window: a value typed into the data grid lies outside its numeric variable's
// limits; the user moves the value to a limit or widens the limits.

#include <optional>

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class EntryCheckWindow : public ui::Form {
public:
    explicit EntryCheckWindow(run::Program& program);

    ui::Label shortNameLabel{*this, "Label4", 3221};
    ui::Edit shortName{*this, "Edit2"};  // read-only
    ui::Label enteredValueCaption{*this, "EnteredValueCaption", 3042};
    ui::Edit enteredValue{*this, "Edit1"};
    ui::GroupBox typeBox{*this, "GroupBox1", 3222};
    ui::RadioButton numericType{typeBox, "RadioButton1", 3197};
    ui::RadioButton dateType{typeBox, "RadioButton2", 3190};
    ui::RadioButton textType{typeBox, "RadioButton3", 3198};
    ui::Panel limitsPanel{*this, "Panel4"};
    ui::Label minimumCaption{limitsPanel, "MinimumCaption", 3011};
    ui::Edit minimumField{limitsPanel, "Edit8"};
    ui::Label maximumCaption{limitsPanel, "MaximumCaption", 3012};
    ui::Edit maximumField{limitsPanel, "Edit9"};
    ui::Button modifyLimitsButton{*this, "Button1", 3223};
    ui::GroupBox modifyValueBox{*this, "GroupBox2", 3224};
    ui::Button toMinimumButton{modifyValueBox, "Button2", 3225};
    ui::Label toMinimumFrame{modifyValueBox, "Shape2"};  // shown when the value lies below the minimum
    ui::Button toMaximumButton{modifyValueBox, "Button3", 3226};
    ui::Label toMaximumFrame{modifyValueBox, "Shape3"};  // shown when the value lies above the maximum
    ui::BitBtn okButton{*this, "BitBtn1"};
    ui::BitBtn helpButton{*this, "BitBtn2", 3148};

    void FormActivate();
    // Widens the limit the value lies beyond.
    void WidenLimits();
    // The value becomes the minimum, or the maximum.
    void ValueToMinimum();
    void ValueToMaximum();
    // Writes the value and, for a numeric variable, the limits as they stand.
    void WriteValue();
    void ShowHelp();

private:
    struct Reading {
        double Value;
        double Min;
        double Max;
    };
    // The three fields as fixed-point numbers; nothing (after the message) when one does not read.
    std::optional<Reading> ReadFields();

    run::Program& program_;
};

// Shows the window for the cell in EntryCheckCol, EntryCheckRow.
void ShowEntryCheckWindow(run::Program& program);

}  // namespace tesmora::tablewindows
