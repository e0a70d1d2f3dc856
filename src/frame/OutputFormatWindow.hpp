#pragma once
// The output-format window: whether the next runs write text or HTML reports. The choice lasts
// until the program ends; every start begins with text reports.

#include "frame/Program.hpp"
#include "ui/Controls.hpp"

namespace tesmora::frame {

class OutputFormatWindow : public ui::Form {
public:
    explicit OutputFormatWindow(Program& program);

    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1"};
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2"};
    ui::BitBtn BitBtn1{*this, "BitBtn1"};
    ui::BitBtn BitBtn2{*this, "BitBtn2"};
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    // Runs at the window's creation.
    void FormCreate();
    void FormActivate();
    // OK: the format checked becomes the reports' format.
    void BitBtn1Click();
    // Help on the topic "OutPut".
    void BitBtn2Click();

private:
    Program& program_;
};

}  // namespace tesmora::frame
