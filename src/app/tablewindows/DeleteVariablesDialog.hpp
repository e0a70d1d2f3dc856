#pragma once
// The delete-variables command and its confirmation window: the data grid's selected columns,
// or the variable grid's selected rows, are removed from the table.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class DeleteVariablesDialog : public ui::Form {
public:
    explicit DeleteVariablesDialog(run::Program& program);

    ui::Label questionLabel{*this, "Label1", 421};
    ui::Label shortNameLabel{*this, "Label2", 422};
    ui::Label longNameLabel{*this, "Label3", 423};
    ui::Label shortNameValue{*this, "Label4"};       // or the first of several variables
    ui::Label longNameValue{*this, "Label5"};        // or the last of several variables
    ui::BitBtn deleteButton{*this, "BitBtn1", 444};  // "Yes, delete"
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};
    ui::BitBtn helpButton{*this, "BitBtn5", 1501};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    // Names the variables to be deleted.
    void FormActivate();
    void DeleteSelectedVariables();
    void ShowHelp();

private:
    run::Program& program_;
};

// The main window's "Delete variables": refuses to delete every variable, else asks in the
// confirmation window.
void DeleteVariablesCommand(run::Program& program);

}  // namespace tesmora::tablewindows
