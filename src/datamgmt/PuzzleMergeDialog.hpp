#pragma once
// The puzzle-merge dialog: a primary key variable and a list of secondary key variables; the
// merge joins each respondent's questionnaire parts into the row that has the primary key. Its
// texts are the same in both interface languages.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class PuzzleMergeDialog : public ui::Form {
public:
    explicit PuzzleMergeDialog(run::Program& program);

    ui::Label allVariablesCaption{*this, "AllCaption", 5401};
    ui::ListBox allVariables{*this, "ListBox1"};
    ui::Label findCaption{*this, "FindCaption", 5402};
    ui::Edit findText{*this, "Edit2"};
    ui::Button findNextButton{*this, "Button4", 5403};
    ui::Label primaryCaption{*this, "PrimaryCaption", 5404};
    ui::Button primaryArrow{*this, "Button1", 5405};
    ui::Edit primaryKey{*this, "Edit3"};
    ui::Label secondaryCaption{*this, "SecondaryCaption", 5406};
    ui::Button secondaryArrow{*this, "Button5", 5405};
    ui::ListBox secondaryKeys{*this, "ListBox2"};
    ui::Button deleteSecondaryButton{*this, "Button3", 5407};
    ui::BitBtn mergeButton{*this, "Button2", 5408};

    // The primary key variable's row; 0 before one is chosen.
    int PrimaryKeyColumn = 0;

    void FormActivate();
    void ChoosePrimaryKey();
    void AddSecondaryKey();
    void DeleteSecondaryKey();
    // Selects the next variable after the selected one (the first when none is) whose name holds
    // the text, letter case counting; the search does not wrap around.
    void FindNext();
    void MergeParts();

private:
    run::Program& program_;
};

}  // namespace tesmora::datamgmt
