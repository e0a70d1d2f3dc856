#pragma once
// The table-level rules behind the main window's grid commands: the clipboard text of a block,
// number texts typed into numeric cells, the group kind that fits a label cell, the variable
// search with "*" and the data verification list.

#include <string>
#include <string_view>
#include <vector>

#include "ui/StringGrid.hpp"

namespace tesmora::app {

// One line per row of the block, cells joined by TAB, each line ended by CR LF; cells as they stand.
std::string BlockText(const ui::StringGrid& grid, const ui::GridRect& block);

struct PastedBlock {
    int Width = 0;  // columns: one more than the TABs of the first line
    std::vector<std::vector<std::string>> Rows;
};
// Lines end at CR LF (a break at the very end adds none); a last line with fewer TABs than the
// first is dropped; cells end at TAB and at LF; cells beyond the block's width are dropped.
PastedBlock ParseBlockText(std::string_view text);

// A text typed into a numeric cell as it is kept: NormalizeNumberText, then its first "." (or,
// without one, its first ",") becomes the decimal separator.
std::string TypedNumberText(std::string_view text, char decimalSep);

// The group-kind word (interface language) that the labels of a label cell fit: intervals when
// they hold "_", codes when there are any, none otherwise.
std::string GroupKindWordForLabels(std::string_view labels, bool english);

// Whether a lower-cased short name fits a trimmed, lower-cased search text: "pop" the name
// itself, "pop*" its start, "*pop" its end, "*pop*" anywhere. Other uses of "*" and a text
// without anything but stars fit nothing.
bool VariableNameMatches(std::string_view pattern, std::string_view name);
// "column=name;" for every short name of the data grid's header that fits the typed text.
std::vector<std::string> FindVariables(const ui::StringGrid& data, std::string_view typed);

// Checks every non-empty cell of the numeric variables: rewrites it as TypedNumberText and
// lists "Col=k;  Row=r; nonnumeric value" or "... out of specified range" (when the type has
// limits, lower below upper). Cells and limits are read with either decimal separator.
std::vector<std::string> VerifyData(ui::StringGrid& data, const ui::StringGrid& vars, char decimalSep,
                                    bool english);

}  // namespace tesmora::app
