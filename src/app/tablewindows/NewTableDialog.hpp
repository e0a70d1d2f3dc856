#pragma once
// The new-table dialog: an empty table of a chosen size. Opened for information it shows the
// size of the current table; the native reader also shows the number of cases of each file in it.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class NewTableDialog : public ui::Form {
public:
    explicit NewTableDialog(run::Program& program);

    ui::GroupBox sizeBox{*this, "GroupBox1", 521};  // "Starting size of the data matrix"
    ui::Label variableCountLabel{sizeBox, "Label3", 522};
    ui::Edit variableCount{sizeBox, "Edit3"};
    ui::Label caseCountLabel{sizeBox, "Label4", 523};
    ui::Edit caseCount{sizeBox, "Edit4"};
    ui::BitBtn okButton{*this, "BitBtn1", 1504};
    ui::BitBtn cancelButton{*this, "BitBtn3", 1502};
    ui::BitBtn helpButton{*this, "BitBtn2", 1501};

    // With the edits enabled, replaces the table by an empty one of the size given; a size
    // out of 1..MaxVariables or 1..MaxCases is refused and the dialog stays open.
    void Accept();
    void ShowHelp();
    // Only digits may be typed into the counts.
    void FilterVariableCount();
    void FilterCaseCount();

private:
    void FilterDigits(ui::Edit& edit);
    bool BuildNewTable();

    run::Program& program_;
};

}  // namespace tesmora::tablewindows
