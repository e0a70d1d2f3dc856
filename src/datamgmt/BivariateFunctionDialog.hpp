#pragma once
// The dialog of bivariate functions.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class BivariateFunctionDialog : public ui::Form {
public:
    explicit BivariateFunctionDialog(frame::Program& program);

    ui::Label functionCaption{*this, "FunctionCaption", 3083};
    ui::ComboBox usedFunction{*this, "ComboBox1"};
    ui::ListBox englishFunctions{*this, "AngolBox"};  // hidden
    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::Label xCaption{*this, "XCaption", 3063};
    ui::ListBox xVariables{*this, "ListBox2"};        // and their targets
    ui::ListBox newVariableNames{*this, "ListBox3"};  // hidden
    ui::Label yCaption{*this, "YCaption", 3086};
    ui::ListBox yVariable{*this, "ListBox4"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};  // hidden: of the offered variables
    ui::Label newShortNameCaption{*this, "NewShortNameCaption", 3084};
    ui::Edit newShortName{*this, "Edit1"};
    ui::BitBtn resetButton{*this, "BitBtn5", 3149};

    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
