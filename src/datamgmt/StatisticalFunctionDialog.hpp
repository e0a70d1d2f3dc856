#pragma once
// The dialog of statistical functions across variables.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class StatisticalFunctionDialog : public ui::Form {
public:
    explicit StatisticalFunctionDialog(frame::Program& program);

    ui::ComboBox ComboBox1{*this, "ComboBox1"};  // the statistic
    ui::ListBox AngolBox{*this, "AngolBox"};     // hidden: the statistics in English
    ui::ListBox MagyarBox{*this, "MagyarBox"};   // hidden: the statistics in Hungarian
    ui::ListBox ListBox1{*this, "ListBox1"};  // the numeric variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // the chosen variables
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::BitBtn BitBtn4{*this, "BitBtn4"};     // "r&eset"

    void BitBtn4Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
