#pragma once
// The dialog that counts, case by case, how many of the chosen numeric variables hold a value of
// the rule list, into a new variable at a place chosen in the list of all variables.

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class CountValuesDialog : public ui::Form {
public:
    explicit CountValuesDialog(run::Program& program);

    ui::Label offeredCaption{*this, "OfferedCaption", 3002};
    ui::ListBox offeredVariables{*this, "ListBox1"};  // the numeric variables
    ui::SpeedButton countedArrow{*this, "SpeedButton1"};
    ui::Label countedCaption{*this, "CountedCaption", 3088};
    ui::ListBox countedVariables{*this, "ListBox2"};
    ui::ListBox gridOrderKeys{*this, "Sortolo"};    // hidden: of the offered variables
    ui::Button valuesButton{*this, "Button1", 3533};  // "Values to count"
    ui::GroupBox outputBox{*this, "GroupBox1", 3524};
    ui::Label newShortNameCaption{outputBox, "NewShortNameCaption", 3540};
    ui::Edit newShortName{outputBox, "Edit1"};
    ui::Label newLongNameCaption{outputBox, "NewLongNameCaption", 3541};
    ui::Edit newLongName{outputBox, "Edit2"};
    ui::GroupBox placeBox{*this, "GroupBox2", 3534};
    ui::Label newVariablePlaceCaption{placeBox, "NewVariablePlaceCaption", 3089};  // "Put the target variable..."
    ui::ListBox newVariablePlace{placeBox, "ListBox3"};  // every variable
    ui::Label placeChosen{placeBox, "Label4"};            // "... after the selected"
    ui::PopupMenu placeMenu{*this, "PopupMenu1"};
    ui::MenuItem beforeItem{placeMenu, "Beforethisvariable1", 3535};
    ui::MenuItem afterItem{placeMenu, "Afterthisvariable1", 3536};
    ui::BitBtn resetButton{*this, "BitBtn5", 3530};
    ui::BitBtn runButton{*this, "BitBtn1", 3538};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};
    ui::BitBtn helpButton{*this, "BitBtn3", 1501};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3387};

    run::VariableSelection selection;

    // The data-grid column the count variable takes (the variables from it on move one on).
    int CountTargetColumn = 1;

    // Offers the numeric variables again, lists every variable as a place and puts the count
    // variable after the last one; the rule list stays.
    void ResetLists();
    void OpenRules();
    // The place: before or after the variable selected in the list of places.
    void PlaceBeforeSelected();
    void PlaceAfterSelected();
    // Leaving the name field: a name taken already is reported and the field keeps the focus.
    void CheckNewName();
    void ShowHelp();

private:
    run::Program& program_;
};

}  // namespace tesmora::datamgmt
