#pragma once
// Text laid out as a report: blocks of consecutive lines, where a run of lines that hold a TAB is
// a table whose TAB-separated fields are its cells, and a run of lines without one is text. The
// HTML reports and their copies write these blocks as preformatted text and tables; the report
// viewer shows each table's fields as aligned columns.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::ui {

// Calls `block` for each block of the lines in order, with whether it is a table.
void ForEachTabBlock(std::span<const std::string> lines,
                     const std::function<void(std::span<const std::string> block, bool table)>& block);

// The TAB-separated fields of a line; a line without a TAB is one field.
std::vector<std::string_view> TabFields(std::string_view line);

// Where each field of a table block's lines begins, counted in characters from the start of the
// line: every column is as wide as its widest field in the block, and `gap` characters apart.
std::vector<int> TabColumnStarts(std::span<const std::string> table, int gap);

}  // namespace tesmora::ui
