#pragma once
// The insert-variables dialog: one or more new variables named Var_<i> (the lowest free
// numbers), placed before or after a chosen variable or at either end, with the default
// variable's properties, an existing variable's, or those of a text, date or link variable.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class InsertVariablesDialog : public ui::Form {
public:
    explicit InsertVariablesDialog(frame::Program& program);

    ui::Label Label1{*this, "Label1"};
    ui::Edit Edit1{*this, "Edit1"};  // how many, 1 .. 1000
    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1"};  // before the chosen variable
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2"};  // after the chosen variable
    ui::RadioButton RadioButton3{GroupBox1, "RadioButton3"};  // before the first
    ui::RadioButton RadioButton4{GroupBox1, "RadioButton4"};  // after the last
    ui::ComboBox ComboBox1{GroupBox1, "ComboBox1"};
    ui::GroupBox GroupBox2{*this, "GroupBox2"};
    ui::RadioButton RadioButton8{GroupBox2, "RadioButton8"};    // Numeric
    ui::RadioButton RadioButton7{GroupBox2, "RadioButton7"};    // String
    ui::RadioButton RadioButton11{GroupBox2, "RadioButton11"};  // date
    ui::RadioButton RadioButton9{GroupBox2, "RadioButton9"};    // link
    ui::Panel Panel2{*this, "Panel2"};
    ui::RadioButton RadioButton5{Panel2, "RadioButton5"};  // the default variable's properties
    ui::BitBtn BitBtn4{Panel2, "BitBtn4"};                 // "..."
    ui::RadioButton RadioButton6{Panel2, "RadioButton6"};  // an existing variable's properties
    ui::ListBox ListBox1{Panel2, "ListBox1"};
    ui::BitBtn BitBtn1{*this, "BitBtn1"};  // OK
    ui::BitBtn BitBtn2{*this, "BitBtn2"};  // Cancel
    ui::BitBtn BitBtn5{*this, "BitBtn5"};  // Help
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    // Templates of definition columns 0..7; DefaultLista follows default.var.
    ui::ListBox DefaultLista{*this, "DefaultLista"};
    ui::ListBox StringLista{*this, "StringLista"};
    ui::ListBox DateLista{*this, "DateLista"};
    ui::ListBox LinkLista{*this, "LinkLista"};

    void FormActivate();
    void ComboBox1Change();
    void RadioButton8Click();
    void RadioButton5Click();
    void RadioButton6Click();
    void BitBtn4Click();
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn5Click();

private:
    // The definition the new variables start from: the template of the checked kind, or a copy
    // of the chosen variable's row; columns 0..6.
    std::vector<std::string> ChosenTemplate() const;
    // The definition row of the variable whose properties are copied; 0 when none is.
    int CopiedRow() const;

    frame::Program& program_;
};

}  // namespace tesmora::table
