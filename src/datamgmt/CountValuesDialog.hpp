#pragma once
// The dialog that counts values across variables into a new variable.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class CountValuesDialog : public ui::Form {
public:
    explicit CountValuesDialog(frame::Program& program);

    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};  // the numeric variables
    ui::Label countedCaption{*this, "CountedCaption", 3088};
    ui::ListBox countedVariables{*this, "ListBox2"};
    ui::Label newVariablePlaceCaption{*this, "NewVariablePlaceCaption", 3089};
    ui::ListBox newVariablePlace{*this, "ListBox3"};  // every variable
    ui::ListBox gridOrderKeys{*this, "Sortolo"};      // hidden: of the offered variables
    ui::Label newShortNameCaption{*this, "NewShortNameCaption", 3084};
    ui::Edit newShortName{*this, "Edit1"};            // "Name:"
    ui::Label newLongNameCaption{*this, "NewLongNameCaption", 3085};
    ui::Edit newLongName{*this, "Edit2"};             // "Long name:"
    ui::BitBtn resetButton{*this, "BitBtn5", 3149};

    // Data-grid column of the new variable.
    int CountTargetColumn = 1;

    void ResetLists();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
