#include "table/NumericColumnCache.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "table/TextParts.hpp"
#include "table/TextRules.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::table {

std::optional<double> ReadCellNumber(std::string_view text, char decimalSep) {
    if (text.empty()) return std::nullopt;
    // A plain number with a point or none reads the same under either separator; it skips the
    // trimming and swapping below, which every analysed cell of a run would otherwise pay.
    double plain = 0;
    const char* end = text.data() + text.size();
    if (auto [stop, error] = std::from_chars(text.data(), end, plain);
        error == std::errc() && stop == end && std::isfinite(plain)) {
        return plain;
    }
    if (std::optional<double> value = ParseDecimalNumber(text, decimalSep)) return value;
    return ParseDecimalNumber(table::SwapDecimalSeparator(text), decimalSep);
}

std::optional<double> ReadFourDecimalNumber(std::string_view text, char decimalSep) {
    std::optional<double> value = ReadCellNumber(text, decimalSep);
    return value ? RoundToFourDecimals(*value) : std::nullopt;
}

std::optional<double> RoundToFourDecimals(double value) {
    if (std::fabs(value) >= 922337203685477.0) return std::nullopt;
    return std::round(value * 10000.0) / 10000.0;
}

NumericColumnCache::Column& NumericColumnCache::Entry(const ui::CellTable& data, int col, char decimalSep) {
    if (static_cast<std::size_t>(col) >= columns_.size()) columns_.resize(static_cast<std::size_t>(data.ColCount()));
    Column& column = columns_[static_cast<std::size_t>(col)];
    if (column.Revision != data.ColumnRevision(col) || column.DecimalSep != decimalSep) {
        column = Column{};
        column.Revision = data.ColumnRevision(col);
        column.DecimalSep = decimalSep;
    }
    return column;
}

void NumericColumnCache::ParseTextCells(const ui::CellTable& data, int col, Column& column) {
    for (const std::size_t row : data.TextRows(col)) {
        if (std::optional<double> value = ReadCellNumber(data.CellView(col, static_cast<int>(row)), column.DecimalSep)) {
            column.Rows.push_back(static_cast<std::uint32_t>(row));
            column.Numbers.push_back(*value);
        }
    }
    column.Parsed = true;
}

std::optional<double> NumericColumnCache::Read(const ui::CellTable& data, int col, int row, char decimalSep) {
    if (col < 0 || col >= data.ColCount() || row < 0 || row >= data.RowCount()) return std::nullopt;
    if (std::optional<double> stored = data.StoredNumber(col, row)) return stored;
    const ui::CellText text = data.CellView(col, row);
    if (text.empty()) return std::nullopt;
    Column& column = Entry(data, col, decimalSep);
    if (!column.Parsed) {
        if (++column.DirectReads * 4 < static_cast<std::size_t>(data.RowCount())) return ReadCellNumber(text, decimalSep);
        ParseTextCells(data, col, column);
    }
    const auto found = std::lower_bound(column.Rows.begin(), column.Rows.end(), static_cast<std::uint32_t>(row));
    if (found == column.Rows.end() || *found != static_cast<std::uint32_t>(row)) return std::nullopt;
    return column.Numbers[static_cast<std::size_t>(found - column.Rows.begin())];
}

void NumericColumnCache::Prefetch(const ui::CellTable& data, const std::vector<int>& cols, char decimalSep) {
    for (int col : cols) {
        if (col < 0 || col >= data.ColCount()) continue;
        Column& column = Entry(data, col, decimalSep);
        if (!column.Parsed) ParseTextCells(data, col, column);
    }
}

}  // namespace tesmora::table
