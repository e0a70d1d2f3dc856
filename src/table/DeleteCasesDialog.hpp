#pragma once
// The delete-cases dialog: asks about the data grid's selected cases and removes them.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class DeleteCasesDialog : public ui::Form {
public:
    explicit DeleteCasesDialog(frame::Program& program);

    ui::Label Label1{*this, "Label1", 441};     // the question
    ui::Label Label2{*this, "Label2"};          // the cases named
    ui::BitBtn BitBtn1{*this, "BitBtn1", 444};  // "Yes, delete"
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1502};
    ui::BitBtn BitBtn5{*this, "BitBtn5", 1501};
    ui::SpeedButton SpeedButton23{*this, "SpeedButton23"};

    // Names the selected cases.
    void FormActivate();
    // Deletes them; every case selected leaves one empty case.
    void BitBtn1Click();
    void BitBtn5Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::table
