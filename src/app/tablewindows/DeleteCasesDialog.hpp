#pragma once
// The delete-cases dialog: asks about the data grid's selected cases and removes them.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class DeleteCasesDialog : public ui::Form {
public:
    explicit DeleteCasesDialog(run::Program& program);

    ui::Label questionLabel{*this, "Label1", 441};
    ui::Label casesLabel{*this, "Label2"};           // names the cases
    ui::BitBtn deleteButton{*this, "BitBtn1", 444};  // "Yes, delete"
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};
    ui::BitBtn helpButton{*this, "BitBtn5", 1501};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    // Names the selected cases.
    void FormActivate();
    // Deletes them; every case selected leaves one empty case.
    void DeleteSelectedCases();
    void ShowHelp();

private:
    run::Program& program_;
};

}  // namespace tesmora::tablewindows
