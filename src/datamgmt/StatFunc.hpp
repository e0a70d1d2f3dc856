#pragma once
// The dialog of statistical functions across variables.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class TStatFuncForm : public ui::Form {
public:
    explicit TStatFuncForm(frame::Program& program);

    ui::ListBox ListBox1{*this, "ListBox1"};  // the numeric variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // the chosen variables
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::BitBtn BitBtn4{*this, "BitBtn4"};     // "r&eset"

    void BitBtn4Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
