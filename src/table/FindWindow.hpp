#pragma once
// The find window: searches the active page's grid (data or variable definitions) for a text,
// lists every matching cell, jumps to one and replaces the text in one or all of them.

#include <string>
#include <string_view>

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

class FindWindow : public ui::Form {
public:
    explicit FindWindow(frame::Program& program);

    ui::Edit Edit1{*this, "Edit1"};
    ui::GroupBox GroupBox1{*this, "GroupBox1"};
    ui::RadioButton RadioButton1{GroupBox1, "RadioButton1", 2141};  // "in the current column"
    ui::RadioButton RadioButton2{GroupBox1, "RadioButton2", 2142};  // "in the current row"
    ui::RadioButton RadioButton3{GroupBox1, "RadioButton3", 2143};  // "in the entire table"
    ui::CheckBox CheckBox1{*this, "CheckBox1", 2144};               // "Case sensitive"
    ui::CheckBox CheckBox2{*this, "CheckBox2", 2145};               // "Whole content only"
    ui::Button Button1{*this, "Button1", 2146};                     // "Find and list all occurrences"
    ui::ListBox ListBox1{*this, "ListBox1"};
    ui::Label Label1{*this, "Label1"};                              // the count
    ui::Panel Panel1{*this, "Panel1"};                              // replacing
    ui::Label Label2{Panel1, "Label2", 2147};                       // "Replace with..."
    ui::Edit Edit2{Panel1, "Edit2"};
    ui::Button Button2{Panel1, "Button2", 2148};                    // "...this"
    ui::Button Button3{Panel1, "Button3", 2149};                    // "...all"
    ui::BitBtn BitBtn1{*this, "BitBtn1", 1501};                     // Help
    ui::BitBtn BitBtn2{*this, "BitBtn2", 2150};                     // Exit

    // The text of the last search, folded to lower case when the search ignores case.
    std::string SearchText;

    void FormActivate();
    void Button1Click();
    void ListBox1Click();
    void Button2Click();
    void Button3Click();
    void Edit1Change();
    void BitBtn1Click();

private:
    ui::StringGrid& SearchedGrid();
    bool Matches(std::string_view cell) const;
    void AddResult(int col, int row);
    // Writes the cell and, for a short name, the data grid's header of that variable.
    void ReplaceInCell(int col, int row, bool everyOccurrence);
    void RemoveResult(int index);

    frame::Program& program_;
    bool caseSensitive_ = false;
};

// The row and the column of a result entry; -1 for a part that cannot be read.
struct CellAddress {
    int Row = -1;
    int Col = -1;
};
CellAddress CellAddressParse(std::string_view entry);

// The text with the first (or every) occurrence of `search` replaced; occurrences are found in the
// text folded to lower case unless the search is case sensitive, and a replacement is never searched
// again. An empty search replaces the whole text.
std::string ReplaceOccurrences(std::string_view text, std::string_view search, std::string_view replacement,
                               bool caseSensitive, bool everyOccurrence);

}  // namespace tesmora::table
