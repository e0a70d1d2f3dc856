#pragma once
// The dialog of bivariate functions: each X variable combined with the one Y variable, written
// into the X variable itself or into a new variable at a chosen place.

#include "datamgmt/FunctionTargets.hpp"
#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class BivariateFunctionDialog : public ui::Form {
public:
    explicit BivariateFunctionDialog(run::Program& program);

    ui::Label functionCaption{*this, "FunctionCaption", 3083};
    ui::ComboBox usedFunction{*this, "ComboBox1"};
    ui::ListBox englishFunctions{*this, "AngolBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::SpeedButton xArrow{*this, "SpeedButton1"};
    ui::Label xCaption{*this, "XCaption", 3063};
    ui::ListBox xVariables{*this, "ListBox2"};  // and their targets
    ui::SpeedButton yArrow{*this, "SpeedButton2"};
    ui::Label yCaption{*this, "YCaption", 3086};
    ui::ListBox yVariable{*this, "ListBox4"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    FunctionTargets targets;
    ui::BitBtn resetButton{*this, "BitBtn5", 3530};
    ui::BitBtn runButton{*this, "BitBtn1", 4104};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3715};
    ui::BitBtn helpButton{*this, "BitBtn3", 1501};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};

    run::VariableSelection selection;

    void FormActivate();
    void ResetLists();

private:
    run::Program& program_;
};

}  // namespace tesmora::datamgmt
