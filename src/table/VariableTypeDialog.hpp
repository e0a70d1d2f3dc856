#pragma once
// The variable-type dialog: numeric (with limits and missing-value codes), text (with a length),
// date, link or separator, written into the selected rows of the variable grid or into the
// default variable. A text variable retyped as numeric has its column converted.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class VariableTypeDialog : public ui::Form {
public:
    explicit VariableTypeDialog(frame::Program& program);

    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1"};  // numeric
    ui::RadioButton RadioButton3{GroupBox1, "RadioButton3"};  // text
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2"};  // date
    ui::RadioButton RadioButton4{GroupBox1, "RadioButton4"};  // link
    ui::RadioButton RadioButton5{GroupBox1, "RadioButton5"};  // separator
    ui::Panel Panel1{*this, "Panel1"};
    ui::Edit Edit1{Panel1, "Edit1"};              // minimum
    ui::Edit Edit2{Panel1, "Edit2"};              // maximum
    ui::CheckBox CheckBox1{Panel1, "CheckBox1"};  // no limit
    ui::Edit Edit4{Panel1, "Edit4"};              // the missing-value text
    ui::Button Button5{Panel1, "Button5"};        // "..."
    ui::Panel Panel2{*this, "Panel2"};
    ui::Edit Edit3{Panel2, "Edit3"};              // number of characters
    ui::CheckBox CheckBox2{Panel2, "CheckBox2"};  // no limit
    ui::ListBox ListBox1{*this, "ListBox1"};
    ui::Button Button4{*this, "Button4"};  // help text of the variable
    ui::Button Button1{*this, "Button1"};  // OK
    ui::Button Button2{*this, "Button2"};  // Cancel
    ui::Button Button3{*this, "Button3"};  // Help
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    void RadioButton1Click();
    void RadioButton3Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void CheckBox2Click();
    void Edit1Change();
    void Edit3Change();
    void Edit1Exit();
    void Edit2Exit();
    void Button5Click();
    void FormActivate();
    void Button1Click();
    void Button3Click();
    void Button4Click();

    // Lays the dialog out for a variable: the choice of its type word with its limits or its
    // length, and its missing-value text.
    void Preset(const std::string& typeString, const std::string& missingSpec);

private:
    // Puts the missing-value text into the missing-value dialog; shows it unless it is open.
    void OpenMissingDialog(bool show);
    void WriteToSelectedRows(const std::string& typeString);

    frame::Program& program_;
};

}  // namespace tesmora::table
