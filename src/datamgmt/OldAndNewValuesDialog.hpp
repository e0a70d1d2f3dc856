#pragma once
// The old-and-new-values rule list shared by recoding and counting; the menu command that opens
// its owner sets it up for RecodeMode.

#include "ui/Controls.hpp"

namespace tesmora::datamgmt {

class OldAndNewValuesDialog : public ui::Form {
public:
    OldAndNewValuesDialog();

    ui::GroupBox oldValueBox{*this, "GroupBox1", 3154};                  // " Old value "
    ui::RadioButton allOtherValues{oldValueBox, "RadioButton6", 3155};   // "All other values:"
    ui::Label allOtherValuesLetter{oldValueBox, "Label11", 3156};        // "(f)"
    ui::GroupBox newValueBox{*this, "GroupBox2", 3157};                  // " New value "
    ui::RadioButton givenNewValue{newValueBox, "RadioButton7", 3158};    // "value:"
    ui::RadioButton missingNewValue{newValueBox, "RadioButton8", 3159};  // "System or user missing"
    ui::RadioButton copyOldValue{newValueBox, "RadioButton9", 3160};
    ui::Label rulesLabel{*this, "Label5", 3161};
    ui::ListBox ruleList{*this, "ListBox1"};
};

}  // namespace tesmora::datamgmt
