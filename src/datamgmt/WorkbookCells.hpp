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

// The sheet's cells, kept by row, and their text.
class SheetCells {
public:
    explicit SheetCells(const WorkbookLimits& limits) : limits_(limits) {}

    // Row and column count from 1. Nothing is kept of an empty text; TAB, CR, LF and NUL, which the
    // text import would take for the ends of cells or for UTF-16, become blanks.
    std::optional<Refusal> Set(std::uint64_t row, std::uint64_t col, std::string text);

    // The used range: from the first row and column that hold a value to the last ones.
    std::string Text() const;

private:
    const WorkbookLimits& limits_;
    std::vector<std::vector<std::string>> rows_;
    std::size_t firstRow_ = SIZE_MAX;
    std::size_t firstCol_ = SIZE_MAX;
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
