#pragma once
// The group-kind dialog: a variable without a group definition gets one by codes or by
// intervals, and the group-definition dialog opens for it.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class GroupKindDialog : public ui::Form {
public:
    explicit GroupKindDialog(run::Program& program);

    ui::RadioButton withCodes{*this, "RadioButton1", 3216};
    ui::RadioButton withIntervals{*this, "RadioButton2", 3217};
    ui::RadioButton withoutGroups{*this, "RadioButton3", 5767};
    ui::Label variableName{*this, "Label2"};  // the variable's short name
    ui::Button continueButton{*this, "Button1", 3206};
    ui::Button cancelButton{*this, "Button2", 3194};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    void ApplyKind();

private:
    run::Program& program_;
};

}  // namespace tesmora::tablewindows
