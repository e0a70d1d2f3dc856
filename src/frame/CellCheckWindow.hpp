#pragma once
// The switch of the entry check of typed values (CellControlOn); it is not stored.

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

class CellCheckWindow : public ui::Form {
public:
    explicit CellCheckWindow(Program& program);

    ui::GroupBox switchBox{*this, "GroupBox1"};
    ui::RadioButton onButton{switchBox, "RadioButton1"};
    ui::RadioButton offButton{switchBox, "RadioButton2"};
    ui::BitBtn applyButton{*this, "BitBtn1"};

    void FormActivate();
    void ApplySwitch();

private:
    Program& program_;
};

}  // namespace tesmora::frame
