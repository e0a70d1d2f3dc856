#pragma once
// The dialog that counts values across variables into a new variable.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class CountValuesDialog : public ui::Form {
public:
    explicit CountValuesDialog(frame::Program& program);

    ui::ListBox ListBox1{*this, "ListBox1"};  // the numeric variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // the chosen variables
    ui::ListBox ListBox3{*this, "ListBox3"};  // every variable: the place of the new one
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::Edit Edit1{*this, "Edit1"};           // "Name:"
    ui::Edit Edit2{*this, "Edit2"};           // "Long name:"
    ui::BitBtn BitBtn5{*this, "BitBtn5"};     // "&Reset"

    // Data-grid column of the new variable.
    int CountTargetColumn = 1;

    void BitBtn5Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
