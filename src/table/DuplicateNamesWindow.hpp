#pragma once
// The duplicate-names window: every variable whose short name repeats an earlier one's, listed
// as "<number>=<name>;", renamed here and applied to the table at once.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// An entry of the list: "7=age;".
std::string DuplicateEntry(int row, const std::string& name);

class DuplicateNamesWindow : public ui::Form {
public:
    explicit DuplicateNamesWindow(frame::Program& program);

    ui::ListBox ListBox1{*this, "ListBox1"};
    ui::Label Label1{*this, "Label1"};  // "New short name:"
    ui::Edit Edit1{*this, "Edit1"};
    ui::Button Button2{*this, "Button2"};                   // "Change name"
    ui::Button Button1{*this, "Button1"};                   // "Apply"
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};  // "Hint edit"

    // The first entry is chosen when none is.
    void FormActivate();
    // The chosen entry's name goes into Edit1.
    void ListBox1Click();
    // The chosen entry takes the name in Edit1.
    void Button2Click();
    // Takes Edit1's name, then renames every listed variable unless a new name is taken or two
    // new names are equal; the statistical dialogs are reset and the window closes.
    void Button1Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::table
