/*
 * Holds table rules for the main window's grid commands, working on a StringGrid or on plain text.
 * BlockText and ParseBlockText turn a block into TAB and CR LF text and back. TypedNumberText
 * normalises a typed number, and VerifyData applies it to every numeric cell while listing the bad
 * ones. FindVariables filters the data header through VariableNameMatches.
 */
#include "app/GridCommands.hpp"

#include <algorithm>

#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/HungarianText.hpp"
#include "table/NumberTexts.hpp"
#include "table/NumericColumnCache.hpp"
#include "table/Strings.hpp"

namespace tesmora::app {

std::string BlockText(const ui::StringGrid& grid, const ui::GridRect& block) {
    std::string text;
    // Bounds are inclusive: a 2 by 2 block holding a, b over c, d gives "a\tb\r\nc\td\r\n".
    for (int row = block.Top; row <= block.Bottom; ++row) {
        for (int col = block.Left; col <= block.Right; ++col) {
            text.append(grid.CellView(col, row));
            if (col < block.Right) text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

PastedBlock ParseBlockText(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Stepping over the two CR LF bytes means a text ending in CR LF adds no empty last line.
        // A lone "\r\n" still yields one empty line, and so one row with one empty cell; an empty
        // text gives Width 0 and no rows.
        start = end + 2;
    }
    PastedBlock block;
    if (lines.empty()) return block;
    auto tabs = [](std::string_view line) { return static_cast<int>(std::count(line.begin(), line.end(), '\t')); };
    block.Width = tabs(lines.front()) + 1;
    // For "a\tb\r\nc" the last line has no TAB against one in the first, so only the row a, b
    // remains.
    if (lines.size() > 1 && tabs(lines.back()) < tabs(lines.front())) lines.pop_back();
    for (std::string_view line : lines) {
        std::vector<std::string> cells(static_cast<std::size_t>(block.Width));
        std::size_t cell = 0;
        for (char c : line) {
            if (c == '\t' || c == '\n') {
                ++cell;
            } else if (cell < cells.size()) {
                cells[cell] += c;
            }
        }
        block.Rows.push_back(std::move(cells));
    }
    return block;
}

std::string TypedNumberText(std::string_view text, char decimalSep) {
    std::string number(text);
    table::NormalizeNumberText(number, decimalSep);
    std::size_t separator = number.find('.');
    if (separator == std::string::npos) separator = number.find(',');
    // Only the first separator is replaced: with decimalSep ',' a normalised "1.000.5" becomes
    // "1,000.5".
    if (separator != std::string::npos) number[separator] = decimalSep;
    return number;
}

std::string GroupKindWordForLabels(std::string_view labels, bool english) {
    // An underscore wins over any other content, so "1_5" counts as intervals.
    table::GroupKind kind = table::HasUnderscore(labels) ? table::GroupKind::Intervals
                            : labels.empty()             ? table::GroupKind::None
                                                         : table::GroupKind::Codes;
    return table::GroupKindWord(kind, english);
}

bool VariableNameMatches(std::string_view pattern, std::string_view name) {
    const std::string bare = table::RemoveStars(pattern);
    if (bare.empty()) return false;
    const auto stars = std::count(pattern.begin(), pattern.end(), '*');
    if (stars == 0) return name == pattern;
    const bool leading = pattern.front() == '*';
    const bool trailing = pattern.back() == '*';
    if (stars == 1 && trailing) return name.starts_with(bare);
    if (stars == 1 && leading) return name.ends_with(bare);
    if (stars == 2 && leading && trailing) return name.find(bare) != std::string_view::npos;
    // For example, "pop*" fits "population" and "*pop" fits "pop", while "po*p" and "*p*p*" fit
    // nothing.
    return false;
}

std::vector<std::string> FindVariables(const ui::StringGrid& data, std::string_view typed) {
    const std::string pattern = table::LowerCaseFrom(table::TrimSpaces(typed), 1);
    std::vector<std::string> hits;
    // Column 0 is skipped and row 0 holds the short names, so a hit in column 3 named age is
    // listed as "3=age;".
    for (int col = 1; col < data.ColCount(); ++col) {
        std::string name = table::LowerCaseFrom(data.CellView(col, 0), 1);
        if (VariableNameMatches(pattern, name)) hits.push_back(std::to_string(col) + "=" + name + ";");
    }
    return hits;
}

std::vector<std::string> VerifyData(ui::StringGrid& data, const ui::StringGrid& vars, char decimalSep,
                                    bool english) {
    const std::string colWord = english ? "Col=" : "Oszl=";
    const std::string rowWord = english ? "Row=" : "Sor=";
    const std::string nonNumeric = english ? "nonnumeric value" : "nem numerikus adat!";
    const std::string outOfRange = english ? "out of specified range" : "megadott határokon kívüli érték";
    std::vector<std::string> entries;
    // Data column k is declared by row k of the variables grid, so only columns that have both a
    // data column and a declaration row are checked.
    const int variables = std::min(data.ColCount() - 1, vars.RowCount() - 1);
    for (int col = 1; col <= variables; ++col) {
        const ui::CellText type = vars.CellView(table::VarType, col);
        if (!table::IsNumericType(type)) continue;
        const double low = table::ReadCellNumber(table::TypeMinPart(type), decimalSep).value_or(0.0);
        // An unreadable limit counts as 0; with both limits 0, the low < high test below turns the
        // range check off.
        const double high = table::ReadCellNumber(table::TypeMaxPart(type), decimalSep).value_or(0.0);
        for (int row = 1; row < data.RowCount(); ++row) {
            if (data.CellView(col, row).empty()) continue;
            const std::string text = TypedNumberText(data.CellView(col, row), decimalSep);
            // The cell is rewritten before it is judged, so a cell listed as nonnumeric may
            // already have changed.
            if (text != data.CellView(col, row)) data.SetCell(col, row, text);
            const std::string where = colWord + std::to_string(col) + ";  " + rowWord + std::to_string(row) + "; ";
            const std::optional<double> value = table::ReadCellNumber(text, decimalSep);
            if (!value) {
                entries.push_back(where + nonNumeric);
            } else if (low < high && (*value < low || *value > high)) {
                entries.push_back(where + outOfRange);
            }
        }
    }
    return entries;
}

}  // namespace tesmora::app
