#pragma once
// A developer window: tests a value against a variable's missing-value codes.

#include "ui/Controls.hpp"

namespace tesmora::run {
class Program;
}  // namespace tesmora::run

namespace tesmora::app {

class MissingValueTestWindow : public ui::Form {
public:
    explicit MissingValueTestWindow(run::Program& program);

    ui::Label variableNumberLabel{*this, "Label1", 3247};  // "Változó sorszáma:"
    ui::Edit variableNumber{*this, "Edit1"};
    ui::Label testedValueLabel{*this, "Label2", 3248};  // "Változó értéke:"
    ui::Edit testedValue{*this, "Edit2"};
    ui::Button checkButton{*this, "Button1", 3249};

    void FormActivate();
    void CheckValue();

private:
    run::Program& program_;
};

}  // namespace tesmora::app
