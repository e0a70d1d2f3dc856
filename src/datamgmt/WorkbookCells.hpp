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
#include "datamgmt/WarningTexts.hpp"

namespace tesmora::datamgmt {

// Why a workbook cannot be read, in both languages.
struct Refusal {
    std::string English;
    std::string Hungarian;
};

// "The workbook cannot be read: " and the reason.
Refusal Damaged(const std::string& what, const std::string& mi);
SheetText Refused(const Refusal& refusal);

// The cells a warning names by the names the user knows them by, as a NamedList names them.
class NamedCells {
public:
    void Add(std::size_t row, std::size_t col);  // counted from 0
    bool Empty() const { return names_.Empty(); }
    // "A1, AB3", or "A1, ..., A10, ... (12 in all)" when there are more.
    std::string English() const { return names_.English(); }
    std::string Hungarian() const { return names_.Hungarian(); }

private:
    NamedList names_;
};

// "<what> are left empty: A1, B2.", with `mi` the Hungarian of `what`.
WorkbookWarning CellsLeftEmpty(const NamedCells& cells, const std::string& what, const std::string& mi);
// The cells that name a shared text the workbook lacks, which are left empty.
WorkbookWarning MissingSharedTexts(const NamedCells& cells);

// What reading a sheet keeps in memory, each thing by the room it takes, against the limit of
// the workbook's limits.
class KeptBytes {
public:
    explicit KeptBytes(std::uint64_t limit) : limit_(limit) {}
    // Counts the room; false once all that is kept takes more than the limit.
    [[nodiscard]] bool Keep(std::uint64_t bytes) {
        kept_ += bytes;
        return kept_ <= limit_;
    }
    std::uint64_t Limit() const { return limit_; }

private:
    std::uint64_t limit_;
    std::uint64_t kept_ = 0;
};

// Reading the sheet would take more memory than the limit; the part that takes it past the limit
// is named where the workbook has parts.
Refusal SheetTooLarge(std::uint64_t limit, const std::string& part = {});

// The copies of a sheet's text that File > Open holds on its way into the table: the lines the text
// import reads back and the table's cells. Together they may take what reading a sheet keeps, so
// that the whole open stays within about what reading the sheet may take. While the import dialog
// shows the lines, before the cells are made, its text field holds them once more in UTF-16, up to
// twice their bytes: about three times the text then, half as much again as the bound.
constexpr std::uint64_t kTextCopiesInImport = 2;
// The sheet's text of `textBytes` bytes would make those copies take more than the limit.
Refusal SheetTextTooLarge(std::uint64_t textBytes, std::uint64_t limit);

// Excel keeps at most 32,767 characters (UTF-16 code units) in a cell.
constexpr std::size_t kMaxCellChars = 32767;

// The sheet's cells and their text. Only the cells that hold a text take room, however far apart
// they lie: the TABs and line ends between them are written into the text alone, row by row.
class SheetCells {
public:
    explicit SheetCells(const WorkbookLimits& limits) : limits_(limits), kept_(limits.MaxKeptBytes) {}

    // What reading the sheet keeps: the cells, and what the reader keeps of other parts for them.
    KeptBytes& Kept() { return kept_; }

    // Row and column count from 1; the cells may come in any order. A cell given again takes the
    // later text, and an empty one empties it; an empty text takes room only where a text may have
    // been given before it. TAB, CR, LF and NUL, which the text import would take for the ends of
    // cells or for UTF-16, become blanks. A text longer than a cell holds keeps its first
    // kMaxCellChars characters; what the cells keep may not pass the limit of what is kept.
    std::optional<Refusal> Set(std::uint64_t row, std::uint64_t col, std::string_view text);

    // The sheet of that name with the text of its used range (from the first row and column that
    // hold a value to the last row, a line per row that ends with the row's last cell) and the
    // reader's warnings, followed by one that names the cells whose texts were cut; refused, before
    // it is laid out, when its kTextCopiesInImport copies would take more than the limit of what is
    // kept.
    SheetText Sheet(std::string name, std::vector<WorkbookWarning> warnings);

private:
    // Cells given one after another in one row, each right of the one before, as a sheet usually
    // gives the cells of a row.
    struct Run {
        std::uint32_t Row;  // from 0
        std::uint32_t Cells;
        std::uint64_t At;  // where its first cell lies in cells_
    };

    struct Cell {
        std::uint32_t Col;
        std::uint64_t At;  // in cells_
    };
    // Where the text begins: the first row and column that hold one.
    struct Corner {
        std::uint32_t Row = 0;
        std::uint32_t Col = 0;
    };

    // Whether a text may have been given at the place (from 0) before; false where none can have
    // been, as in a row that has had no cell, or right of the last cell of a row given in order.
    bool MayHoldText(std::uint32_t row, std::uint32_t col) const;
    // The cells of the row whose runs begin at runs_[first] that hold a text, by column, each with
    // the text given last; returns where the next row's runs begin.
    std::size_t RowCells(std::size_t first, std::vector<Cell>& cells) const;
    // Nothing when no cell holds a text.
    std::optional<Corner> TextCorner() const;
    // Lays the cells out, row by row from the corner, into `out`: a std::string, or anything else
    // with its two appends.
    template <class Out>
    void Write(Out& out, Corner corner) const;
    std::uint32_t ColumnAt(std::uint64_t at) const;
    std::string_view TextAt(std::uint64_t at) const;

    const WorkbookLimits& limits_;
    std::vector<Run> runs_;  // in the order given until Text() sorts them by row
    // The cells one after another in the order given, each as its column (from 0, in the four bytes
    // of a std::uint32_t) and its text ended by a NUL, which no text holds.
    std::string cells_;
    std::uint32_t lastCol_ = 0;  // of the cell given last
    std::uint32_t rowsWithCells_ = 0;  // one past the last row (from 0) that has a cell
    bool lastRunStartedRow_ = false;  // the last run is its row's first
    KeptBytes kept_;
    NamedCells cutCells_;  // the cells whose texts were cut
};

// What a number format shows: a date (a day, month or year, perhaps with a time), a time of day, a
// duration (elapsed time, as [h]:mm shows it), or no date at all.
enum class DateKind : std::uint8_t { None, Date, Time, Duration };
// The kind of a format code such as "yyyy-mm-dd hh:mm".
DateKind FormatDateKind(std::string_view code);
// The kind of a built-in number format, by its number.
DateKind BuiltInDateKind(int id);

// The text of a number cell shown in a format of the kind: a serial date (of the 1900 or the 1904
// system) as an ISO date, with " hh:mm:ss" when it has a time of day; a time under one day as
// hh:mm:ss, and from one day on as the date with the time, so that no day is lost; a duration as
// hh:mm:ss, its hours going on past 24, with a minus before a negative one; any other number (and a
// date past 9999-12-31, also one that rounding to the second would carry past it) as the shortest
// text that reads back as the same double. A value that is no finite number has no text.
std::string NumberCellText(double value, DateKind kind, bool date1904);
// The text of a date cell of a Strict workbook, whose value is an ISO 8601 text (2017-01-01T00:00:00,
// PT24H0M0.000S): as a number cell of the same value in a format of the kind, or, in a format of no
// date, as the date, time or duration it is; a negative duration as one in any format. A text
// that is no such value, or that no date of the kind shows (as a date past 9999-12-31), stays as
// it is.
std::string IsoCellText(std::string_view text, DateKind kind, bool date1904);
// TRUE or FALSE.
std::string BooleanCellText(bool value);

// The place of the active sheet among the workbook's sheets (at least one): that of its active tab,
// or 0, the first sheet's, with a warning, when the tab lies past them.
std::size_t ActiveSheetIndex(std::size_t activeTab, std::size_t sheetCount, const std::string& firstSheetName,
                             std::vector<WorkbookWarning>& warnings);

}  // namespace tesmora::datamgmt
