#pragma once
// A pasted block that reaches beyond the data grid: the user decides whether the table grows,
// the cells outside are dropped, or the paste ends.

#include <filesystem>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class PasteBeyondDialog : public ui::Form {
public:
    explicit PasteBeyondDialog(frame::Program& program);

    ui::Label Label1{*this, "Label1", 481};
    // The picture files of the situation, of enlarging and of cutting.
    ui::Label Label2{*this, "Label2"};
    ui::Label Label3{*this, "Label3"};
    ui::Label Label4{*this, "Label4"};
    ui::GroupBox GroupBox1{*this, "GroupBox1", 482};
    ui::RadioButton RadioButton3{GroupBox1, "RadioButton3", 483};  // don't insert
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1", 484};  // enlarge
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2", 485};  // cut
    ui::BitBtn BitBtn1{*this, "BitBtn1", 1504};
    ui::BitBtn BitBtn5{*this, "BitBtn5", 1501};

    // The picture shown in place of Image1; empty when its file is missing, which leaves the
    // window without a picture but does not stop the paste.
    std::filesystem::path Picture;

    void FormActivate();
    void RadioButton3Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void BitBtn5Click();

private:
    void ShowPicture(const ui::Label& pathLabel);

    frame::Program& program_;
};

// The block of width columns and height rows goes to the data grid at (left, top). True when the
// paste goes on, into a table that may have grown; false when it ends.
bool PasteBeyondTable(frame::Program& program, int left, int top, int width, int height);

}  // namespace tesmora::table
