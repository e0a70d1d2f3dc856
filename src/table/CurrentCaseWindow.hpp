#pragma once
// The current-case window: one case of the data table shown vertically, one row per variable,
// typed with the variable's labels, help and long name at hand and written back to the data grid.

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// Key code of the Insert key, which opens the data grid's cell action from the window.
inline constexpr int KeyInsert = 45;

class CurrentCaseWindow : public ui::Form {
public:
    explicit CurrentCaseWindow(frame::Program& program);

    ui::StringGrid StringGrid1{*this, "StringGrid1"};
    ui::SpeedButton SpeedButton1{*this, "SpeedButton1"};  // labels in the local menu
    ui::ListBox ListBox1{*this, "ListBox1"};
    ui::Memo Memo1{*this, "Memo1"};  // help of the variable
    ui::Memo Memo2{*this, "Memo2"};  // the current cell, its bars as line breaks
    ui::StatusBar StatusBar1{*this, "StatusBar1"};
    ui::BitBtn BitBtn1{*this, "BitBtn1"};
    ui::BitBtn BitBtn2{*this, "BitBtn2"};
    ui::BitBtn BitBtn5{*this, "BitBtn5"};

    void FormActivate();
    void FormClose();
    // Shows the variable of the current row.
    void StringGrid1Click();
    void StringGrid1SetEditText(const std::string& text);
    // Enter moves to the next variable; on the last one it writes the case and goes to the next.
    void StringGrid1KeyPress(char& key);
    void StringGrid1KeyDown(int key);
    void BitBtn1Click();
    void BitBtn5Click();

private:
    void WriteCaseBack();

    frame::Program& program_;
};

}  // namespace tesmora::table
