#pragma once
// The string-list dialog: lines pasted or read from a file, accepted only when there are as many
// as the rename dialog needs.

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class StringListDialog : public ui::Form {
public:
    explicit StringListDialog(frame::Program& program);

    ui::Memo Memo1{*this, "Memo1"};
    ui::Label Label1{*this, "Label1"};
    ui::Edit Edit1{*this, "Edit1"};  // lines in the memo
    ui::Label Label2{*this, "Label2"};
    ui::Label Label3{*this, "Label3"};
    ui::Edit Edit2{*this, "Edit2"};  // lines required
    ui::Label Label4{*this, "Label4"};
    ui::Button Button1{*this, "Button1"};
    ui::BitBtn BitBtn3{*this, "BitBtn3"};
    ui::BitBtn BitBtn4{*this, "BitBtn4"};
    ui::BitBtn BitBtn6{*this, "BitBtn6"};

    void FormActivate();
    void Memo1Change();
    void Button1Click();
    // Hands the lines to the rename dialog's list that StringListTarget names.
    void BitBtn3Click();
    void BitBtn6Click();

private:
    frame::Program& program_;
};

}  // namespace tesmora::table
