#pragma once
// The insert-cases dialog: empty cases before or after the current case, at the top or at the
// bottom of the table.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class InsertCasesDialog : public ui::Form {
public:
    explicit InsertCasesDialog(run::Program& program);

    ui::Label insertLabel{*this, "Label1", 340};  // "Insert"
    ui::Edit caseCount{*this, "Edit1", 340};
    ui::Label casesLabel{*this, "Label2", 342};  // "case(s) . . ."
    ui::RadioButton beforeCurrentCase{*this, "RadioButton1", 344};
    ui::RadioButton afterCurrentCase{*this, "RadioButton2", 345};
    ui::RadioButton atTop{*this, "RadioButton3", 346};
    ui::RadioButton atBottom{*this, "RadioButton4", 347};
    ui::BitBtn okButton{*this, "BitBtn1", 1504};
    ui::BitBtn cancelButton{*this, "BitBtn2", 1502};
    ui::BitBtn helpButton{*this, "BitBtn5", 1501};
    ui::SpeedButton hintEditButton{*this, "SpeedButton23"};

    // The count brought into 1 .. 100000 (1 when it holds no number).
    void CleanCaseCount();
    void InsertRequestedCases();
    void ShowHelp();

private:
    run::Program& program_;
};

}  // namespace tesmora::tablewindows
