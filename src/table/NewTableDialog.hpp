#pragma once
// The new-table dialog: an empty table of a chosen size. Opened for information it shows the
// size of the current table; the native reader also shows the number of cases of each file in it.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class NewTableDialog : public ui::Form {
public:
    explicit NewTableDialog(frame::Program& program);

    ui::GroupBox GroupBox1{*this, "GroupBox1", 521};  // "Starting size of the data matrix"
    ui::Label Label3{GroupBox1, "Label3", 522};       // "Number of columns (variables):"
    ui::Edit Edit3{GroupBox1, "Edit3"};
    ui::Label Label4{GroupBox1, "Label4", 523};  // "Number of rows (cases):"
    ui::Edit Edit4{GroupBox1, "Edit4"};
    ui::BitBtn BitBtn1{*this, "BitBtn1", 1504};  // OK
    ui::BitBtn BitBtn3{*this, "BitBtn3", 1502};  // Cancel
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1501};  // Help

    // OK: with the edits enabled, replaces the table by an empty one of the size given; a size
    // out of 1..MaxVariables or 1..MaxCases is refused and the dialog stays open.
    void Button2Click();
    void BitBtn2Click();
    // Only digits may be typed into the counts.
    void Edit3Change();
    void Edit4Change();

private:
    void FilterDigits(ui::Edit& edit);
    bool BuildNewTable();

    frame::Program& program_;
};

}  // namespace tesmora::table
