#include "table/TextImport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

namespace {

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

bool AllStars(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c == '*'; });
}

// Splits a line into at most maxFields fields and hands each, trimmed, to the sink. A quoted
// field runs to its closing quote; what follows the quote up to the separator belongs to it.
template <typename Sink>
void SplitFields(std::string_view line, char separator, int maxFields, std::string& scratch, Sink&& sink) {
    std::size_t pos = 0;
    for (int field = 0; field < maxFields && pos <= line.size(); ++field) {
        std::size_t start = pos;
        while (start < line.size() && line[start] == ' ') ++start;
        std::string_view text;
        if (start < line.size() && line[start] == '"') {
            scratch.clear();
            std::size_t at = start + 1;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        scratch += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                scratch += line[at++];
            }
            std::size_t end = line.find(separator, at);
            if (end == std::string_view::npos) end = line.size();
            scratch.append(line.substr(at, end - at));
            text = scratch;
            pos = end + 1;
        } else {
            std::size_t end = line.find(separator, pos);
            if (end == std::string_view::npos) end = line.size();
            text = line.substr(pos, end - pos);
            pos = end + 1;
        }
        text = TrimBlanks(text);
        if (AllStars(text)) text = {};
        sink(field, text);
    }
}

std::optional<double> ImportedNumber(std::string_view text, char decimalSep) {
    if (std::optional<double> value = ParseDecimalNumber(text, decimalSep)) return value;
    return ParseDecimalNumber(text, decimalSep == '.' ? ',' : '.');
}

std::string WholeNumberText(double value) {
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    std::string text = buffer;
    return text == "-0" ? "0" : text;
}

// The type string of one column, and the errors of its cells.
std::string ColumnType(ui::GridStore& data, int col, const ImportOptions& options, std::vector<std::string>& errors) {
    const std::size_t rows = data.RowCount();
    std::size_t failures = 0;
    std::size_t longest = 0;
    bool any = false;
    double lo = 0.0;
    double hi = 0.0;
    for (std::size_t row = 1; row < rows; ++row) {
        const ui::CellText cell = data.Get(static_cast<std::size_t>(col), row);
        if (cell.empty()) continue;
        longest = std::max(longest, Utf8Length(cell));
        std::optional<double> value = ImportedNumber(cell, options.DecimalSep);
        if (!value) {
            ++failures;
            errors.push_back(std::to_string(col) + "=" + std::to_string(row) + ";");
            continue;
        }
        double fixed = std::round(*value * 10000.0) / 10000.0;
        if (!any) {
            lo = hi = fixed;
            any = true;
        }
        lo = std::min(lo, fixed);
        hi = std::max(hi, fixed);
    }
    const std::size_t dataRows = rows > 0 ? rows - 1 : 0;
    const bool numeric = dataRows == 0 || static_cast<double>(options.TextPercent) * static_cast<double>(dataRows) >
                                              static_cast<double>(failures) * 100.0;
    if (!numeric) return "string=" + std::to_string(longest) + ";";
    return "num=" + WholeNumberText(std::floor(lo)) + "_" + WholeNumberText(std::ceil(hi)) + ";";
}

}  // namespace

char GuessSeparator(std::string_view firstLine, char current) {
    const int t = CountChar(firstLine, '\t');
    const int s = CountChar(firstLine, ';');
    const int c = CountChar(firstLine, ',');
    if (t > s && t > c) return '\t';
    if (s > t && s > c) return ';';
    if (c > t && c > s) return ',';
    return current;
}

bool IsEmptyImportRow(std::string_view line) {
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == ' '; });
}

int CountEmptyRowsAfterFirst(const std::vector<std::string>& lines) {
    if (lines.empty()) return 0;
    return static_cast<int>(
        std::count_if(lines.begin() + 1, lines.end(), [](const std::string& line) { return IsEmptyImportRow(line); }));
}

void DeleteEmptyRows(std::vector<std::string>& lines) {
    std::erase_if(lines, [](const std::string& line) { return IsEmptyImportRow(line); });
}

int CountSeparators(std::string_view line, char separator) {
    int count = 0;
    bool quoted = false;
    bool fieldStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"')
                    ++i;
                else
                    quoted = false;
            }
            continue;
        }
        if (c == separator) {
            if (i + 1 < line.size()) ++count;
            fieldStart = true;
        } else if (c == '"' && fieldStart) {
            quoted = true;
        } else if (c != ' ') {
            fieldStart = false;
        }
    }
    return count;
}

ImportedTable BuildImportedMatrix(const std::vector<std::string>& lines, const ImportOptions& options,
                                  const ImportProgress& progress) {
    const int mode = options.DataInFirstRow ? 1 : 0;
    std::size_t used = lines.size();
    while (used > 0 && lines[used - 1].empty()) --used;
    int separators = 0;
    for (std::size_t i = 0; i < used; ++i)
        separators = std::max(separators, CountSeparators(lines[i], options.Separator));
    const int variables = separators + 1;

    ImportedTable result;
    ui::GridStore& data = result.Model.Data;
    ui::GridStore& vars = result.Model.Vars;
    data.SetSize(static_cast<std::size_t>(variables) + 1, used + static_cast<std::size_t>(mode));
    vars.SetSize(VarColumnCount, static_cast<std::size_t>(variables) + 1);
    for (int i = 1; i <= variables; ++i) vars.Set(VarNumber, static_cast<std::size_t>(i), std::to_string(i) + ".");
    if (mode == 1) {
        for (int i = 1; i <= variables; ++i) {
            const std::string name = "var" + std::to_string(i);
            vars.Set(VarShortName, static_cast<std::size_t>(i), name);
            data.Set(static_cast<std::size_t>(i), 0, name);
        }
    }

    std::string scratch;
    for (std::size_t p = 0; p < used; ++p) {
        if (progress && p % 50 == 0) progress(static_cast<int>(p));
        const std::size_t row = p + static_cast<std::size_t>(mode);
        if (row > 0) data.Set(0, row, std::to_string(row));
        SplitFields(lines[p], options.Separator, variables, scratch, [&](int field, std::string_view text) {
            data.Set(static_cast<std::size_t>(field) + 1, row, text);
        });
    }
    if (mode == 0) {
        // Names missing from the header line take the first free var_<k>.
        for (int i = 1; i <= variables; ++i) {
            const std::size_t col = static_cast<std::size_t>(i);
            if (data.Get(col, 0).empty()) {
                for (int k = 1; k <= 10000; ++k) {
                    const std::string name = "var_" + std::to_string(k);
                    bool taken = false;
                    for (std::size_t other = 1; other < col && !taken; ++other) taken = data.Get(other, 0) == name;
                    if (!taken) {
                        data.Set(col, 0, name);
                        break;
                    }
                }
            }
            vars.Set(VarShortName, col, data.Get(col, 0));
        }
    }

    for (int i = 1; i <= variables; ++i) {
        const std::size_t col = static_cast<std::size_t>(i);
        std::string type = ColumnType(data, i, options, result.EntryErrors);
        vars.Set(VarType, col, type);
        vars.Set(VarGroupKind, col, "none");
        if (!IsNumericType(type)) continue;
        std::string text;
        for (std::size_t row = 1; row < data.RowCount(); ++row) {
            const ui::CellText cell = data.Get(col, row);
            if (cell.empty()) continue;
            text.assign(cell);
            NormalizeNumberText(text, options.DecimalSep);
            if (text != cell) data.Set(col, row, text);
        }
    }
    return result;
}

}  // namespace tesmora::table
