/*
 * Reads the numbers of grid cells for the case readers. ReadCellNumber is the parser.
 * NumericColumnCache::Read answers from the grid's stored number, from a one-cell parse, or from a
 * column's parsed Rows and Numbers found by binary search. Entry is the one place an entry is
 * checked against the column's revision and separator, and any change throws the whole entry away.
 * Prefetch parses several columns through ParseTextCells so that later Reads of them change
 * nothing.
 */
#include "table/NumericColumnCache.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "io/OrderedBlocks.hpp"
#include "table/NumberTexts.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::table {

namespace {

// Rows of every parsed column per block of the parse on the workers.
constexpr int kParseBlockRows = 1 << 16;

}  // namespace

std::optional<double> ReadCellNumber(std::string_view text, char decimalSep) {
    if (text.empty()) return std::nullopt;
    // A plain number with a point or none reads the same under either separator; it skips the
    // trimming and swapping below, which every analysed cell of a run would otherwise pay.
    double plain = 0;
    const char* end = text.data() + text.size();
    // The fast path: from_chars reads "-3.5" but not "+5", "1,5" or surrounding blanks, and
    // isfinite keeps out the "inf" and "nan" it accepts; those texts go on to ParseDecimalNumber.
    if (auto [stop, error] = std::from_chars(text.data(), end, plain);
        error == std::errc() && stop == end && std::isfinite(plain)) {
        return plain;
    }
    if (std::optional<double> value = ParseDecimalNumber(text, decimalSep)) return value;
    // Example with "." in force: "1,5" is refused by ParseDecimalNumber and then read after
    // swapping as 1.5.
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
    // Grows the table of entries to the grid's column count; callers have already checked col
    // against it.
    if (static_cast<std::size_t>(col) >= columns_.size()) columns_.resize(static_cast<std::size_t>(data.ColCount()));
    Column& column = columns_[static_cast<std::size_t>(col)];
    if (column.Revision != data.ColumnRevision(col) || column.DecimalSep != decimalSep) {
        column = Column{};
        column.Revision = data.ColumnRevision(col);
        column.DecimalSep = decimalSep;
    }
    return column;
}

void NumericColumnCache::ParseTextCells(const ui::CellTable& data, const std::vector<int>& cols, char decimalSep) {
    // What a block found in each column, taken into the column's entry block after block.
    struct Found {
        std::vector<std::uint32_t> Rows;
        std::vector<double> Numbers;
    };
    const int rows = data.RowCount();
    // Example: 100000 rows give (100000 + 65535) / 65536 = 2 blocks; an empty grid gives none.
    const std::size_t blocks = static_cast<std::size_t>((rows + kParseBlockRows - 1) / kParseBlockRows);
    // Each block writes only its own slots, so the workers share nothing while parsing.
    std::vector<std::vector<Found>> found(blocks, std::vector<Found>(cols.size()));
    for (const int col : cols) {
        Column& column = columns_[static_cast<std::size_t>(col)];
        column.Rows.clear();
        column.Numbers.clear();
    }
    io::RunInOrder(
        blocks,
        [&](std::size_t block, std::size_t) {
            const int first = static_cast<int>(block) * kParseBlockRows;
            const int count = std::min(kParseBlockRows, rows - first);
            for (std::size_t c = 0; c < cols.size(); ++c) {
                Found& into = found[block][c];
                for (const std::size_t row : data.TextRows(cols[c], first, count)) {
                    const ui::CellText text = data.CellView(cols[c], static_cast<int>(row));
                    if (std::optional<double> value = ReadCellNumber(text, decimalSep)) {
                        into.Rows.push_back(static_cast<std::uint32_t>(row));
                        into.Numbers.push_back(*value);
                    }
                }
            }
        },
        [&](std::size_t block) {
            for (std::size_t c = 0; c < cols.size(); ++c) {
                Column& column = columns_[static_cast<std::size_t>(cols[c])];
                Found& part = found[block][c];
                // Appending block after block keeps Rows ascending, which the binary search in
                // Read relies on; the block's slots are then freed.
                column.Rows.insert(column.Rows.end(), part.Rows.begin(), part.Rows.end());
                column.Numbers.insert(column.Numbers.end(), part.Numbers.begin(), part.Numbers.end());
                part = Found{};
            }
        });
    for (const int col : cols) columns_[static_cast<std::size_t>(col)].Parsed = true;
}

std::optional<double> NumericColumnCache::Read(const ui::CellTable& data, int col, int row, char decimalSep) {
    if (col < 0 || col >= data.ColCount() || row < 0 || row >= data.RowCount()) return std::nullopt;
    if (std::optional<double> stored = data.StoredNumber(col, row)) return stored;
    const ui::CellText text = data.CellView(col, row);
    if (text.empty()) return std::nullopt;
    Column& column = Entry(data, col, decimalSep);
    if (!column.Parsed) {
        // Example with 1000 rows: reads 1 to 249 parse their one cell (249 x 4 = 996 < 1000); the
        // 250th parses the whole column.
        if (++column.DirectReads * 4 < static_cast<std::size_t>(data.RowCount())) return ReadCellNumber(text, decimalSep);
        ParseTextCells(data, {col}, decimalSep);
    }
    const auto found = std::lower_bound(column.Rows.begin(), column.Rows.end(), static_cast<std::uint32_t>(row));
    // A text cell that is not a number has no row here and gives nothing.
    if (found == column.Rows.end() || *found != static_cast<std::uint32_t>(row)) return std::nullopt;
    return column.Numbers[static_cast<std::size_t>(found - column.Rows.begin())];
}

void NumericColumnCache::Prefetch(const ui::CellTable& data, const std::vector<int>& cols, char decimalSep) {
    std::vector<int> unparsed;
    for (const int col : cols) {
        if (col < 0 || col >= data.ColCount()) continue;
        // Duplicates are dropped because ParseTextCells would otherwise append a column's cells
        // twice; columns outside the grid are skipped.
        if (!Entry(data, col, decimalSep).Parsed && std::find(unparsed.begin(), unparsed.end(), col) == unparsed.end())
            unparsed.push_back(col);
    }
    if (!unparsed.empty()) ParseTextCells(data, unparsed, decimalSep);
}

}  // namespace tesmora::table
