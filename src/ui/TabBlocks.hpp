#pragma once
// Text laid out as a report: blocks of consecutive lines, where a run of lines that hold a TAB is
// a table whose TAB-separated fields are its cells, and a run of lines without one is text. The
// HTML reports and their copies write these blocks as preformatted text and tables; the report
// viewer shows each table's fields as aligned columns.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::ui {

// Calls `block` for each block of the lines in order, with whether it is a table.
void ForEachTabBlock(std::span<const std::string> lines,
                     const std::function<void(std::span<const std::string> block, bool table)>& block);

// The fields of a line between `separator`s; a line without one is one field.
std::vector<std::string_view> SeparatedFields(std::string_view line, char separator);
// The TAB-separated fields of a line; a line without a TAB is one field.
std::vector<std::string_view> TabFields(std::string_view line);

// Whether a field reads as a number (blanks around it, a sign, digits with one decimal point or
// comma, an exponent, significance stars after it): a number stands right-aligned in its column,
// any other field left-aligned.
bool IsNumberField(std::string_view field);

// A column of a table block, counted in characters from the start of the line.
struct TabColumn {
    int Start = 0;
    int Width = 0;
    bool operator==(const TabColumn&) const = default;
};

// How a table block is laid out: its columns, each as wide as its widest field and `gap`
// characters apart, and the headings over several columns, which widen none.
class TabLayout {
public:
    TabLayout(std::span<const std::string> table, int gap);
    const std::vector<TabColumn>& Columns() const { return columns_; }
    // Whether field `index` of a line of `fieldCount` fields is a heading over the columns from
    // its own to the last: the last field of a shorter line, no number, wider than its column.
    bool Spans(std::string_view field, std::size_t index, std::size_t fieldCount) const;

private:
    std::vector<TabColumn> columns_;
};

}  // namespace tesmora::ui
