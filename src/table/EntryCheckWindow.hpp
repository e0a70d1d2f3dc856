#pragma once
// The entry-check window: a value typed into the data grid lies outside its numeric variable's
// limits; the user moves the value to a limit or widens the limits.

#include <optional>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class EntryCheckWindow : public ui::Form {
public:
    explicit EntryCheckWindow(frame::Program& program);

    ui::Label Label4{*this, "Label4"};
    ui::Edit Edit2{*this, "Edit2"};  // short name, read-only
    ui::Edit Edit1{*this, "Edit1"};  // the value entered
    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1"};
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2"};
    ui::RadioButton RadioButton3{GroupBox1, "RadioButton3"};
    ui::Panel Panel4{*this, "Panel4"};
    ui::Edit Edit8{Panel4, "Edit8"};  // minimum
    ui::Edit Edit9{Panel4, "Edit9"};  // maximum
    ui::Button Button1{*this, "Button1"};
    ui::GroupBox GroupBox2{*this, "GroupBox2"};
    ui::Button Button2{GroupBox2, "Button2"};
    ui::Label Shape2{GroupBox2, "Shape2"};
    ui::Button Button3{GroupBox2, "Button3"};
    ui::Label Shape3{GroupBox2, "Shape3"};
    ui::BitBtn BitBtn1{*this, "BitBtn1"};
    ui::BitBtn BitBtn2{*this, "BitBtn2"};

    void FormActivate();
    // Widens the limit the value lies beyond.
    void Button1Click();
    // The value becomes the minimum, or the maximum.
    void Button2Click();
    void Button3Click();
    // Writes the value and, for a numeric variable, the limits as they stand.
    void BitBtn1Click();
    void BitBtn2Click();

private:
    struct Reading {
        double Value;
        double Min;
        double Max;
    };
    // The three fields as fixed-point numbers; nothing (after the message) when one does not read.
    std::optional<Reading> ReadFields();

    frame::Program& program_;
};

// Shows the window for the cell in EntryCheckCol, EntryCheckRow.
void ShowEntryCheckWindow(frame::Program& program);

}  // namespace tesmora::table
