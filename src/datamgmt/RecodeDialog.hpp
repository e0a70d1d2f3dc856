#pragma once
// The recoding dialog (into the same or into different variables).

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::datamgmt {

class RecodeDialog : public ui::Form {
public:
    explicit RecodeDialog(frame::Program& program);

    ui::ListBox ListBox1{*this, "ListBox1"};  // the variables offered
    ui::ListBox ListBox2{*this, "ListBox2"};  // the chosen variables
    ui::ListBox Sortolo{*this, "Sortolo"};    // hidden order keys of ListBox1
    ui::Edit Edit1{*this, "Edit1"};           // "Short name:" of the output variable
    ui::BitBtn BitBtn5{*this, "BitBtn5"};     // "&Reset"
    ui::BitBtn BitBtn4{*this, "BitBtn4"};     // "Exit"

    void BitBtn5Click();
    // The caption names the recoding that RecodeMode sets, in the interface language; another
    // mode leaves it as it is.
    void ShowModeCaption();

private:
    frame::Program& program_;
};

}  // namespace tesmora::datamgmt
