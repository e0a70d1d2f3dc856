#pragma once
// A developer window: tests a value against a variable's missing-value codes.

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

class MissingValueTestWindow : public ui::Form {
public:
    explicit MissingValueTestWindow(Program& program);

    ui::Label Label1{*this, "Label1"};  // "Változó sorszáma:"
    ui::Edit Edit1{*this, "Edit1"};
    ui::Label Label2{*this, "Label2"};  // "Változó értéke:"
    ui::Edit Edit2{*this, "Edit2"};
    ui::Button Button1{*this, "Button1"};  // "Check it"

    void FormActivate();
    void Button1Click();

private:
    Program& program_;
};

}  // namespace tesmora::frame
