#pragma once
// The switch of the entry check of typed values (CellControlOn); it is not stored.

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

class CellCheckWindow : public ui::Form {
public:
    explicit CellCheckWindow(Program& program);

    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1"};  // "ON"
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2"};  // "OFF"
    ui::BitBtn BitBtn1{*this, "BitBtn1"};                     // "Apply"

    void FormActivate();
    void BitBtn1Click();

private:
    Program& program_;
};

}  // namespace tesmora::frame
