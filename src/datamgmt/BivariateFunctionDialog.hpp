#pragma once
// The dialog of bivariate functions.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class BivariateFunctionDialog : public ui::Form {
public:
    explicit BivariateFunctionDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // the function
    ui::ListBox AngolBox{*this, "AngolBox"};     // hidden: the functions in English
    ui::ListBox ListBox1{*this, "ListBox1"};  // the variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // the X variables and their targets
    ui::ListBox ListBox3{*this, "ListBox3"};  // hidden names of the new variables
    ui::ListBox ListBox4{*this, "ListBox4"};  // the Y variable
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::Edit Edit1{*this, "Edit1"};           // new short name
    ui::BitBtn BitBtn5{*this, "BitBtn5"};     // "&Reset"

    void BitBtn5Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
