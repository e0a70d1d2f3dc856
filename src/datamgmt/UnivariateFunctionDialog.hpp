#pragma once
// The dialog of univariate functions: one function of each chosen variable and a constant c,
// written into the variable itself or into a new variable at a chosen place.

#include "datamgmt/FunctionTargets.hpp"
#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class UnivariateFunctionDialog : public ui::Form {
public:
    explicit UnivariateFunctionDialog(run::Program& program);

    ui::Label functionCaption{*this, "FunctionCaption", 3083};
    ui::ComboBox usedFunction{*this, "ComboBox1"};
    ui::ListBox englishFunctions{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianFunctions{*this, "MagyarBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::SpeedButton chosenArrow{*this, "SpeedButton1"};
    ui::Label chosenCaption{*this, "ChosenCaption", 3067};
    ui::ListBox chosenVariables{*this, "ListBox2"};  // and their targets
    ui::ListBox gridOrderKeys{*this, "Sortolo"};     // hidden: of the offered variables
    ui::Panel constantPanel{*this, "Panel1"};        // for the functions with a constant
    ui::Label constantCaption{constantPanel, "ConstantCaption", 4109};
    ui::Edit constant{constantPanel, "Edit3"};
    FunctionTargets targets;
    ui::BitBtn resetButton{*this, "BitBtn5", 3530};
    ui::BitBtn runButton{*this, "BitBtn1", 4104};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3715};
    ui::BitBtn helpButton{*this, "BitBtn3", 1501};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};

    run::VariableSelection selection;

    void FormActivate();
    void ResetLists();
    // The constant shows for Ln(X+c) .. Round and starts at 1 (Round: 0).
    void FunctionChosen();
    // Round takes a whole number of decimals.
    void ConstantLeft();

private:
    run::Program& program_;
};

}  // namespace tesmora::datamgmt
