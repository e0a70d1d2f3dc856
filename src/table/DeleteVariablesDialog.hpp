#pragma once
// The delete-variables command and its confirmation window: the data grid's selected columns,
// or the variable grid's selected rows, are removed from the table.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class DeleteVariablesDialog : public ui::Form {
public:
    explicit DeleteVariablesDialog(frame::Program& program);

    ui::Label Label1{*this, "Label1", 421};  // the question
    ui::Label Label2{*this, "Label2", 422};  // "Short name:"
    ui::Label Label3{*this, "Label3", 423};  // "Long name:"
    ui::Label Label4{*this, "Label4"};
    ui::Label Label5{*this, "Label5"};
    ui::BitBtn BitBtn1{*this, "BitBtn1", 444};  // "Yes, delete"
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1502};
    ui::BitBtn BitBtn5{*this, "BitBtn5", 1501};
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    // Names the variables to be deleted.
    void FormActivate();
    void BitBtn1Click();
    void BitBtn5Click();

private:
    frame::Program& program_;
};

// The main window's "Delete variables": refuses to delete every variable, else asks in the
// confirmation window.
void DeleteVariablesCommand(frame::Program& program);

}  // namespace tesmora::table
