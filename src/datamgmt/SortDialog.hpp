#pragma once
// The sort dialog: the cases are sorted by the variables of the key list, in its order, each
// descending when its box is ticked.

#include "run/VariableSelection.hpp"
#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

class SortDialog : public ui::Form {
public:
    explicit SortDialog(run::Program& program);

    ui::Label offeredCaption{*this, "OfferedCaption", 3943};
    ui::ListBox offeredVariables{*this, "ListBox1"};
    ui::SpeedButton keyArrow{*this, "SpeedButton1"};
    ui::Label keysCaption{*this, "KeysCaption", 3901};       // "Sorting by..."
    ui::ListBox sortKeys{*this, "ListBox2"};                 // a ticked box: descending
    ui::ListBox gridOrderKeys{*this, "Sortolo"};             // hidden: of the offered variables
    ui::Label descendingNote{*this, "DescendingNote", 3902};
    ui::Label progressCaption{*this, "ProgressCaption", 3947};  // "Sorting process"
    ui::ProgressBar progressBar{*this, "ProgressBar1"};
    ui::BitBtn runButton{*this, "BitBtn1", 3903};
    ui::BitBtn resetButton{*this, "BitBtn5", 3946};
    ui::BitBtn cancelButton{*this, "BitBtn2", 3941};
    ui::BitBtn helpButton{*this, "BitBtn3", 3940};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23", 3945};

    run::VariableSelection selection;

    // The key list empty and the progress bar at its start.
    void FormActivate();
    // Offers every variable again and empties the key list.
    void ResetLists();
    void SortTheCases();
    void ShowHelp();

private:
    run::Program& program_;
};

}  // namespace tesmora::datamgmt
