#pragma once
// The insert-cases dialog: empty cases before or after the current case, at the top or at the
// bottom of the table.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class InsertCasesDialog : public ui::Form {
public:
    explicit InsertCasesDialog(frame::Program& program);

    ui::Label Label1{*this, "Label1", 340};                    // "Insert"
    ui::Edit Edit1{*this, "Edit1", 340};                       // how many cases
    ui::Label Label2{*this, "Label2", 342};                    // "case(s) . . ."
    ui::RadioButton RadioButton1{*this, "RadioButton1", 344};  // before the current case
    ui::RadioButton RadioButton2{*this, "RadioButton2", 345};  // after the current case
    ui::RadioButton RadioButton3{*this, "RadioButton3", 346};  // at the top
    ui::RadioButton RadioButton4{*this, "RadioButton4", 347};  // at the bottom
    ui::BitBtn BitBtn1{*this, "BitBtn1", 1504};                // OK
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1502};                // Cancel
    ui::BitBtn BitBtn5{*this, "BitBtn5", 1501};                // Help
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    // The count brought into 1 .. 100000 (1 when it holds no number).
    void Edit1Exit();
    void BitBtn1Click();
    void BitBtn5Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::table
