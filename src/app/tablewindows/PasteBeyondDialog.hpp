#pragma once
// A pasted block that reaches beyond the data grid: the user decides whether the table grows,
// the cells outside are dropped, or the paste ends.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class PasteBeyondDialog : public ui::Form {
public:
    explicit PasteBeyondDialog(run::Program& program);

    ui::Label problemLabel{*this, "Label1", 481};
    // The picture of the situation or of the choice; a missing file shows nothing and stops nothing.
    ui::Image picture{*this, "Image1"};
    // The picture files of the situation, of enlarging and of cutting.
    ui::Label situationPicture{*this, "Label2"};
    ui::Label enlargingPicture{*this, "Label3"};
    ui::Label cuttingPicture{*this, "Label4"};
    ui::GroupBox choiceBox{*this, "GroupBox1", 482};
    ui::RadioButton dontInsert{choiceBox, "RadioButton3", 483};
    ui::RadioButton enlargeTable{choiceBox, "RadioButton1", 484};
    ui::RadioButton cutCells{choiceBox, "RadioButton2", 485};
    ui::BitBtn okButton{*this, "BitBtn1", 1504};
    ui::BitBtn helpButton{*this, "BitBtn5", 1501};

    void FormActivate();
    void ShowSituation();
    void ShowEnlarging();
    void ShowCutting();
    void ShowHelp();

private:
    void ShowPicture(const ui::Label& pathLabel);

    run::Program& program_;
};

// The block of width columns and height rows goes to the data grid at (left, top). True when the
// paste goes on, into a table that may have grown; false when it ends.
bool PasteBeyondTable(run::Program& program, int left, int top, int width, int height);

}  // namespace tesmora::tablewindows
