#pragma once
// What the readers of both workbook formats share (defined beside the .xlsx reader, in
// ExcelWorkbook.cpp): the sheet's cells and their text, the one rule that turns a number, a date,
// a time, a boolean or an error cell into text, and the refusals.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datamgmt/ExcelWorkbook.hpp"

namespace tesmora::datamgmt {

// Why a workbook cannot be read, in both languages.
struct Refusal {
    std::string English;
    std::string Hungarian;
};

// "The workbook cannot be read: " and the reason.
Refusal Damaged(const std::string& what, const std::string& mi);
SheetText Refused(const Refusal& refusal);

// The cells a warning names by the names the user knows them by: the first few of them, and how
// many there are in all.
class NamedCells {
public:
    void Add(std::size_t row, std::size_t col);  // counted from 0
    bool Empty() const { return count_ == 0; }
    // "A1, AB3", or "A1, ..., A10, ... (12 in all)" when there are more.
    std::string English() const;
    std::string Hungarian() const;

private:
    static constexpr std::size_t kNamed = 10;
    std::vector<std::string> names_;
    std::size_t count_ = 0;
};

// Excel keeps at most 32,767 characters (UTF-16 code units) in a cell.
constexpr std::size_t kMaxCellChars = 32767;

// The sheet's cells and their text. Only the cells that hold a text take room, however far apart
// they lie: the TABs and line ends between them are written into the text alone, row by row.
class SheetCells {
public:
    explicit SheetCells(const WorkbookLimits& limits) : limits_(limits) {}

    // Row and column count from 1; the cells may come in any order. Nothing is kept of an empty
    // text; a cell given again takes the later text. TAB, CR, LF and NUL, which the text import
    // would take for the ends of cells or for UTF-16, become blanks. A text longer than a cell
    // holds keeps its first kMaxCellChars characters; what the cells keep may not grow past the
    // sheet's text limit.
    std::optional<Refusal> Set(std::uint64_t row, std::uint64_t col, std::string_view text);

    // The sheet of that name with the text of its used range (from the first row and column that
    // hold a value to the last row, a line per row that ends with the row's last cell) and the
    // reader's warnings, followed by one that names the cells whose texts were cut; refused when
    // the text would be larger than the limit.
    SheetText Sheet(std::string name, std::vector<WorkbookWarning> warnings);

private:
    // Cells given one after another in one row, each right of the one before, as a sheet usually
    // gives the cells of a row.
    struct Run {
        std::uint32_t Row;  // from 0
        std::uint32_t Cells;
        std::uint64_t At;  // where its first cell lies in cells_
    };

    // Lays the cells out, row by row, into `out`: a std::string, or anything else with its two
    // appends.
    template <class Out>
    void Write(Out& out) const;
    std::uint32_t ColumnAt(std::uint64_t at) const;
    std::string_view TextAt(std::uint64_t at) const;

    const WorkbookLimits& limits_;
    std::vector<Run> runs_;  // in the order given until Text() sorts them by row
    // The cells one after another in the order given, each as its column (from 0, in the four bytes
    // of a std::uint32_t) and its text ended by a NUL, which no text holds.
    std::string cells_;
    std::uint32_t lastCol_ = 0;  // of the cell given last
    // The texts kept and the least that lies between them: at least what the sheet's text takes.
    std::uint64_t keptBytes_ = 0;
    NamedCells cutCells_;  // the cells whose texts were cut
};

// What a number format shows: a date (a day, month or year, perhaps with a time), a time of day or
// a duration only, or no date at all.
enum class DateKind { None, Date, Time };
// The kind of a format code such as "yyyy-mm-dd hh:mm".
DateKind FormatDateKind(std::string_view code);
// The kind of a built-in number format, by its number.
DateKind BuiltInDateKind(int id);

// The text of a number cell shown in a format of the kind: a serial date (of the 1900 or the 1904
// system) as an ISO date, with " hh:mm:ss" when it has a time of day; a time as hh:mm:ss; any other
// number (and a date beyond 9999) as the shortest text that reads back as the same double. A value
// that is no finite number has no text.
std::string NumberCellText(double value, DateKind kind, bool date1904);
// TRUE or FALSE.
std::string BooleanCellText(bool value);

// The place of the active sheet among the workbook's sheets (at least one): that of its active tab,
// or 0, the first sheet's, with a warning, when the tab lies past them.
std::size_t ActiveSheetIndex(std::size_t activeTab, std::size_t sheetCount, const std::string& firstSheetName,
                             std::vector<WorkbookWarning>& warnings);

}  // namespace tesmora::datamgmt
