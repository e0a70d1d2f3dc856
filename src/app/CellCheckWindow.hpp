#pragma once
// The switch of the entry check of typed values (CellControlOn); it is not stored.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class CellCheckWindow : public ui::Form {
public:
    explicit CellCheckWindow(run::Program& program);

    ui::GroupBox switchBox{*this, "GroupBox1", 3252};
    ui::RadioButton onButton{switchBox, "RadioButton1", 3253};
    ui::RadioButton offButton{switchBox, "RadioButton2", 3254};
    ui::BitBtn applyButton{*this, "BitBtn1", 3181};

    void FormActivate();
    void ApplySwitch();

private:
    run::Program& program_;
};

}  // namespace tesmora::app
