#pragma once
// The group-kind dialog: a variable without a group definition gets one by codes or by
// intervals, and the group-definition dialog opens for it.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class GroupKindDialog : public ui::Form {
public:
    explicit GroupKindDialog(frame::Program& program);

    ui::RadioButton RadioButton1{*this, "RadioButton1"};  // with codes
    ui::RadioButton RadioButton2{*this, "RadioButton2"};  // with intervals
    ui::RadioButton RadioButton3{*this, "RadioButton3"};  // none
    ui::Label Label2{*this, "Label2"};                    // the variable's short name
    ui::Button Button1{*this, "Button1"};                 // Continue
    ui::Button Button2{*this, "Button2"};                 // Cancel
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    void Button1Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::table
