#pragma once
// The rename dialog: new short and long names for the selected variables of the
// variable-definition grid, a prefix with a running number or lines of a string list.

#include <string>
#include <vector>

#include "ui/Controls.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// prefix + start, prefix + (start + 1), ... count names; the start number has digits only.
std::vector<std::string> NumberedNames(const std::string& prefix, const std::string& startDigits, int count);

class RenameDialog : public ui::Form {
public:
    explicit RenameDialog(frame::Program& program);

    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    ui::Edit Edit1{GroupBox1, "Edit1"};  // short-name prefix
    ui::Edit Edit2{GroupBox1, "Edit2"};  // its start number
    ui::Button Button1{GroupBox1, "Button1"};
    ui::ListBox ListBox1{GroupBox1, "ListBox1"};
    ui::GroupBox GroupBox2{*this, "GroupBox2"};
    ui::Edit Edit3{GroupBox2, "Edit3"};  // long-name prefix
    ui::Edit Edit4{GroupBox2, "Edit4"};
    ui::Button Button2{GroupBox2, "Button2"};
    ui::ListBox ListBox2{GroupBox2, "ListBox2"};
    ui::BitBtn BitBtn3{*this, "BitBtn3"};
    ui::BitBtn BitBtn4{*this, "BitBtn4"};
    ui::BitBtn BitBtn5{*this, "BitBtn5"};

    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Button1Click();
    void Button2Click();
    // Writes the names of the lists that are not empty; a list of the wrong length or a short
    // name that is too long or taken keeps the dialog open and changes nothing.
    void BitBtn3Click();
    void BitBtn5Click();

private:
    void FillList(const ui::Edit& prefix, ui::Edit& start, ui::ListBox& list);
    void ImportList(const std::string& target, const std::string& english, const std::string& hungarian);
    bool NamesAcceptable(int top, int bottom);

    frame::Program& program_;
};

// Opens the dialog for the selected rows of the variable-definition grid.
void ShowRenameDialog(frame::Program& program);

}  // namespace tesmora::table
