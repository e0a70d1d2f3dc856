#pragma once
// The output-format window: whether the next runs write text or HTML reports. The choice lasts
// until the program ends; every start begins with text reports.

#include "run/Program.hpp"
#include "ui/Controls.hpp"

namespace tesmora::app {

class OutputFormatWindow : public ui::Form {
public:
    explicit OutputFormatWindow(run::Program& program);

    ui::GroupBox formatBox{*this, "GroupBox1", 3145};
    ui::RadioButton textFormat{formatBox, "RadioButton1", 3146};
    ui::RadioButton htmlFormat{formatBox, "RadioButton2", 3147};
    ui::BitBtn okButton{*this, "BitBtn1"};
    ui::BitBtn helpButton{*this, "BitBtn2", 3148};
    ui::SpeedButton hintEditSwitch{*this, "SpeedButton23"};

    // Runs at the window's creation.
    void FormCreate();
    void FormActivate();
    // OK: the format checked becomes the reports' format.
    void ApplyFormat();
    // Help on the topic "OutPut".
    void ShowHelp();

private:
    run::Program& program_;
};

}  // namespace tesmora::app
