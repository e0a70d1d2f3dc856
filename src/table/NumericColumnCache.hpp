#pragma once
// The numbers of the data grid's cells as the case readers see them.
//
// A cell whose text is exactly a number's text is held by the grid as that number, and reads
// without parsing. The few other cells that read as numbers ("+5", "1e3", "007") are parsed
// once per column and kept here, with the column's revision and the decimal separator they were
// read with: they stay until that column changes, across runs, so a run over an unchanged table
// parses nothing. A column is parsed whole once it has been read directly often enough since it
// last changed to pay for it (a quarter of its rows) or when a run announces that it will read
// it whole; until then each read parses its one cell, so a module that writes cells between its
// reads never pays a whole column per read. Whole columns are parsed by blocks of rows on the
// worker threads, each column's cells kept in the order of their rows.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tesmora::ui {
class CellTable;
}

namespace tesmora::table {

// A cell's number: the text read with the decimal separator in force, else with the other one
// (SwapDecimalSeparator); nothing for an empty text or one that is not a number.
std::optional<double> ReadCellNumber(std::string_view text, char decimalSep);
// A code, interval limit or missing value: read as a cell is, rounded to four decimals; nothing
// beyond the fixed-point range of about 9.2e14 these numbers have always had.
std::optional<double> ReadFourDecimalNumber(std::string_view text, char decimalSep);
// The same rounding of a number already read.
std::optional<double> RoundToFourDecimals(double value);

class NumericColumnCache {
public:
    // The number in cell (col, row) of the data grid, as ReadCellNumber gives it.
    std::optional<double> Read(const ui::CellTable& data, int col, int row, char decimalSep);
    // Parses the text cells of these columns at once, for a run that is about to read every one
    // of their cells. Until the grid changes, Read of these columns only reads, and several
    // threads may read them at once.
    void Prefetch(const ui::CellTable& data, const std::vector<int>& cols, char decimalSep);

private:
    struct Column {
        std::uint64_t Revision = 0;  // the column's revision the entry stands for
        char DecimalSep = 0;
        bool Parsed = false;  // the rows and numbers below are those of every text cell
        std::size_t DirectReads = 0;
        // The rows (ascending) of the column's cells held as text that read as numbers, and
        // their numbers.
        std::vector<std::uint32_t> Rows;
        std::vector<double> Numbers;
    };

    // Makes the entry of a column current for the column's revision and the separator in force.
    Column& Entry(const ui::CellTable& data, int col, char decimalSep);
    // Parses the text cells of these distinct columns, whose entries are current for decimalSep.
    void ParseTextCells(const ui::CellTable& data, const std::vector<int>& cols, char decimalSep);

    std::vector<Column> columns_;
};

}  // namespace tesmora::table
