#pragma once
// The old-and-new-values rule list shared by recoding and counting; the menu command that opens
// its owner sets it up for RecodeMode.

#include "ui/Controls.hpp"

namespace tesmora::datamgmt {

class OldAndNewValuesDialog : public ui::Form {
public:
    OldAndNewValuesDialog();

    ui::GroupBox GroupBox1{*this, "GroupBox1"};             // " Old value "
    ui::RadioButton RadioButton6{GroupBox1, "RadioButton6"};  // "All other values:"
    ui::Label Label11{GroupBox1, "Label11"};                // "(f)"
    ui::GroupBox GroupBox2{*this, "GroupBox2"};             // " New value "
    ui::RadioButton RadioButton7{GroupBox2, "RadioButton7"};  // "value:"
    ui::RadioButton RadioButton8{GroupBox2, "RadioButton8"};  // "System or user missing"
    ui::RadioButton RadioButton9{GroupBox2, "RadioButton9"};  // "Copy old value"
    ui::Label Label5{*this, "Label5"};                      // the label of the rule list
    ui::ListBox ListBox1{*this, "ListBox1"};                // the rules
};

}  // namespace tesmora::datamgmt
