#pragma once
// The text import dialog: the lines of the file, where the names are, the column separator and
// the share of text cells that still leaves a column numeric.

#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class TextImportDialog : public ui::Form {
public:
    explicit TextImportDialog(frame::Program& program);

    ui::Memo LMDMemo1{*this, "LMDMemo1"};
    ui::RadioButton RadioButton2{*this, "RadioButton2", 501};  // the first row holds the names
    ui::RadioButton RadioButton1{*this, "RadioButton1", 502};  // data begin in the first row
    ui::Label Label1{*this, "Label1", 503};                    // "Text percent"
    ui::Edit Edit6{*this, "Edit6"};
    ui::GroupBox GroupBox1{*this, "GroupBox1", 504};
    ui::RadioButton RadioButton3{GroupBox1, "RadioButton3", 505};  // TAB
    ui::RadioButton RadioButton4{GroupBox1, "RadioButton4", 506};  // ";"
    ui::RadioButton RadioButton5{GroupBox1, "RadioButton5", 507};  // ","
    ui::Panel Panel7{*this, "Panel7"};
    ui::Button Button2{Panel7, "Button2", 508};  // "Delete empty rows"
    ui::BitBtn BitBtn3{*this, "BitBtn3", 509};   // "Continue"
    ui::BitBtn BitBtn2{*this, "BitBtn2", 1502};  // Cancel
    ui::BitBtn BitBtn5{*this, "BitBtn5", 1501};  // Help

    // Takes the lines of a file to import and selects the separator its first line suggests.
    void LoadText(std::vector<std::string> lines);
    // Offers to delete the empty rows when the text has any after its first line.
    void FormActivate();
    void Button2Click();
    void BitBtn5Click();

    // The chosen separator character, and the button of a character.
    char Separator() const;
    void SelectSeparator(char separator);
    // "Text percent" as a number from 0 to 100.
    int TextPercent() const;
    // Only the Cancel button stops the import; closing the window goes on like Continue.
    bool CancelPressed() const { return cancelPressed_; }

private:
    frame::Program& program_;
    bool cancelPressed_ = false;
};

}  // namespace tesmora::table
