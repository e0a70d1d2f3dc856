#pragma once
// The dialog of univariate functions.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class UnivariateFunctionDialog : public ui::Form {
public:
    explicit UnivariateFunctionDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // the function
    ui::ListBox AngolBox{*this, "AngolBox"};     // hidden: the functions in English
    ui::ListBox MagyarBox{*this, "MagyarBox"};   // hidden: the functions in Hungarian
    ui::ListBox ListBox1{*this, "ListBox1"};  // the variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // the chosen variables and their targets
    ui::ListBox ListBox3{*this, "ListBox3"};  // hidden names of the new variables
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::Edit Edit1{*this, "Edit1"};           // new short name
    ui::Edit Edit2{*this, "Edit2"};           // new long name
    ui::BitBtn BitBtn5{*this, "BitBtn5"};     // "&Reset"

    void BitBtn5Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
