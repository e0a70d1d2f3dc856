#pragma once
// The find window: searches the active page's grid (data or variable definitions) for a text,
// lists every matching cell, jumps to one and replaces the text in one or all of them.

#include <string>
#include <string_view>

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

class FindWindow : public ui::Form {
public:
    explicit FindWindow(run::Program& program);

    ui::Label searchCaption{*this, "SearchCaption", 3029};
    ui::Edit searchField{*this, "Edit1"};
    ui::GroupBox scopeBox{*this, "GroupBox1"};
    ui::RadioButton inCurrentColumn{scopeBox, "RadioButton1", 2141};
    ui::RadioButton inCurrentRow{scopeBox, "RadioButton2", 2142};
    ui::RadioButton inEntireTable{scopeBox, "RadioButton3", 2143};
    ui::CheckBox matchCase{*this, "CheckBox1", 2144};  // "Case sensitive"
    ui::CheckBox wholeContentOnly{*this, "CheckBox2", 2145};
    ui::Button findButton{*this, "Button1", 2146};  // "Find and list all occurrences"
    ui::Label resultsCaption{*this, "ResultsCaption", 3030};
    ui::ListBox results{*this, "ListBox1"};
    ui::Label matchCountLabel{*this, "Label1"};
    ui::Panel replacePanel{*this, "Panel1"};
    ui::Label replacementLabel{replacePanel, "Label2", 2147};  // "Replace with..."
    ui::Edit replacementField{replacePanel, "Edit2"};
    ui::Button replaceThisButton{replacePanel, "Button2", 2148};
    ui::Button replaceAllButton{replacePanel, "Button3", 2149};
    ui::BitBtn helpButton{*this, "BitBtn1", 1501};
    ui::BitBtn exitButton{*this, "BitBtn2", 2150};

    // The text of the last search, folded to lower case when the search ignores case.
    std::string SearchText;

    void FormActivate();
    void FindAll();
    void GoToResult();
    void ReplaceThisMatch();
    void ReplaceAllMatches();
    void ClearResults();
    void ShowHelp();

private:
    ui::StringGrid& SearchedGrid();
    bool Matches(std::string_view cell) const;
    void AddResult(int col, int row);
    // Writes the cell and, for a short name, the data grid's header of that variable.
    void ReplaceInCell(int col, int row, bool everyOccurrence);
    void RemoveResult(int index);

    run::Program& program_;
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

}  // namespace tesmora::tablewindows
