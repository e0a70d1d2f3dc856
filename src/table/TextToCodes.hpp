#pragma once
// A text variable retyped as numeric: cells that are numbers keep their value, and a column
// of mostly texts becomes codes with the texts as value labels.

#include <string>
#include <vector>

namespace tesmora::table {

class TableOwner;

inline constexpr int MaxTextCodes = 100;

struct ColumnConversion {
    int Numbers = 0;
    // One error-list entry per cell that is not a number: "<column>=<row>;".
    std::vector<std::string> ErrorEntries;
};

// Reads every non-blank cell of the data column as a number, as written and, failing that,
// with its decimal separator swapped; a cell that converts keeps the text that converted,
// without its blanks. Cells that do not convert keep their text and are listed.
ColumnConversion CollectColumnValues(TableOwner& owner, int column);

// Codes the column's texts 1, 2, ... in the order they are met, texts equal without regard to
// case sharing a code; empty cells stay empty. The variable's definition becomes
// "num=1_<count>;" with the texts as its labels. At most MaxTextCodes texts are coded; the cells
// of further texts keep them, and the user is told how many. Texts longer than the headings of
// report tables show (ShortLabelWidth) are named in a warning, with what the headings keep of them.
void MakeCodesFromStrings(TableOwner& owner, int column);

}  // namespace tesmora::table
