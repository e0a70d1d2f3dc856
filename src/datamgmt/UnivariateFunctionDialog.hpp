#pragma once
// The dialog of univariate functions.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class UnivariateFunctionDialog : public ui::Form {
public:
    explicit UnivariateFunctionDialog(frame::Program& program);

    ui::Label functionCaption{*this, "FunctionCaption", 3083};
    ui::ComboBox usedFunction{*this, "ComboBox1"};
    ui::ListBox englishFunctions{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianFunctions{*this, "MagyarBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::Label chosenCaption{*this, "ChosenCaption", 3067};
    ui::ListBox chosenVariables{*this, "ListBox2"};   // and their targets
    ui::ListBox newVariableNames{*this, "ListBox3"};  // hidden
    ui::ListBox gridOrderKeys{*this, "Sortolo"};      // hidden: of the offered variables
    ui::Label newShortNameCaption{*this, "NewShortNameCaption", 3084};
    ui::Edit newShortName{*this, "Edit1"};
    ui::Label newLongNameCaption{*this, "NewLongNameCaption", 3085};
    ui::Edit newLongName{*this, "Edit2"};
    ui::BitBtn resetButton{*this, "BitBtn5", 3149};

    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
