#pragma once
// The numbers of the data grid's cells as the case readers see them, parsed once per column
// for the passes of a run instead of once per read.
//
// A column is parsed whole once it has been read directly often enough since the table last
// changed to pay for it (a quarter of its rows); until then each read parses its one cell. So
// the passes of a run over an unchanged table parse every cell about once, while a module that
// writes cells between its reads (any change of the grid makes every cached column stale)
// never pays a whole column per read.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tesmora::ui {
class StringGrid;
}

namespace tesmora::table {

// A cell's number: the text read with the decimal separator in force, else with the other one
// (SwapDecimalSeparator); nothing for an empty text or one that is not a number.
std::optional<double> ReadCellNumber(std::string_view text, char decimalSep);
// A code, interval limit or missing value: read as a cell is, rounded to four decimals; nothing
// beyond the fixed-point range of about 9.2e14 these numbers have always had.
std::optional<double> ReadFourDecimalNumber(std::string_view text, char decimalSep);

class NumericColumnCache {
public:
    // The number in cell (col, row) of the data grid, as ReadCellNumber gives it.
    std::optional<double> Read(const ui::StringGrid& data, int col, int row, char decimalSep);
    // Parses these columns whole at once, several at a time, for a run that is about to read
    // every one of their cells.
    void Prefetch(const ui::StringGrid& data, const std::vector<int>& cols, char decimalSep);
    // Frees every parsed column; the next reads start afresh.
    void Release();

private:
    struct Column {
        std::vector<double> Values;  // NaN: empty or not a number; empty until parsed whole
        std::size_t DirectReads = 0;
        std::uint64_t Revision = 0;  // the grid's revision the column stands for
    };

    // Makes the entry of a column current for the grid's revision and the separator in force.
    Column& Entry(const ui::StringGrid& data, int col, char decimalSep);
    static void ParseWhole(const ui::StringGrid& data, int col, char decimalSep, Column& column);

    std::vector<Column> columns_;
    char decimalSep_ = 0;
};

}  // namespace tesmora::table
