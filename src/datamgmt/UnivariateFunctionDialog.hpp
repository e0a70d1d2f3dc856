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

    ui::ComboBox usedFunction{*this, "ComboBox1"};
    ui::ListBox englishFunctions{*this, "AngolBox"};     // hidden
    ui::ListBox hungarianFunctions{*this, "MagyarBox"};  // hidden
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::ListBox chosenVariables{*this, "ListBox2"};   // and their targets
    ui::ListBox newVariableNames{*this, "ListBox3"};  // hidden
    ui::ListBox gridOrderKeys{*this, "Sortolo"};      // hidden: of the offered variables
    ui::Edit newShortName{*this, "Edit1"};
    ui::Edit newLongName{*this, "Edit2"};
    ui::BitBtn resetButton{*this, "BitBtn5"};

    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
