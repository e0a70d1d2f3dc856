#pragma once
// The old-and-new-values rule list shared by recoding and counting; the menu command that opens
// its owner sets it up for RecodeMode.

#include "ui/Controls.hpp"

namespace tesmora::datamgmt {

class OldAndNewValuesDialog : public ui::Form {
public:
    OldAndNewValuesDialog();

    ui::GroupBox oldValueBox{*this, "GroupBox1"};                  // " Old value "
    ui::RadioButton allOtherValues{oldValueBox, "RadioButton6"};   // "All other values:"
    ui::Label allOtherValuesLetter{oldValueBox, "Label11"};        // "(f)"
    ui::GroupBox newValueBox{*this, "GroupBox2"};                  // " New value "
    ui::RadioButton givenNewValue{newValueBox, "RadioButton7"};    // "value:"
    ui::RadioButton missingNewValue{newValueBox, "RadioButton8"};  // "System or user missing"
    ui::RadioButton copyOldValue{newValueBox, "RadioButton9"};
    ui::Label rulesLabel{*this, "Label5"};
    ui::ListBox ruleList{*this, "ListBox1"};
};

}  // namespace tesmora::datamgmt
