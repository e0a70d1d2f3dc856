#pragma once
// Excel workbooks read without a spreadsheet program: the active sheet of an .xlsx workbook (a zip
// of XML parts) or of an Excel 5.0-2003 .xls workbook (the records of a compound file, read in
// XlsWorkbook.cpp), as TAB-separated text for the text import.
//
// The text holds the raw values of the sheet's used range, one line per row, TAB between cells:
// numbers as the shortest text that reads back as the same double, cells of a date format as ISO
// dates (YYYY-MM-DD, with " hh:mm:ss" when the value has a time of day), of a time format as
// hh:mm:ss (from one day on as the date with the time) and of a duration format ([h]:mm) as
// hh:mm:ss with the hours going on past 24, formulas as their last computed value, booleans as
// TRUE and FALSE, error cells as their text, the same for both formats; the ISO 8601 date cells of
// Strict .xlsx workbooks read as the numbers they stand for, and the _xHHHH_ escapes of .xlsx texts
// become their characters. TAB, CR, LF and NUL inside a cell become blanks, and a text longer than
// a cell holds is cut to what it holds, with a warning. Nothing in a workbook is trusted: the
// parts' and streams' sizes, the length of one XML tag, what the reader keeps of a workbook and
// the size of the sheet's text are capped, cells beyond the table's limits refuse the workbook, XML
// with a document type (and so with entities of its own) is refused, and so is a record whose
// lengths or offsets do not fit. Damage where the sheet's cells do not lie (a broken part of
// relationships or styles, the end of a part past what the reader needs) is read past as long as
// the sheet can still be found, and named in a warning.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/DataTable.hpp"

namespace tesmora::datamgmt {

struct WorkbookLimits {
    std::uint64_t MaxPartBytes = std::uint64_t{1} << 30;  // uncompressed size of one XML part or stream
    // One tag of an XML part with its attributes (or one comment), far longer than any cell's.
    std::uint64_t MaxTagBytes = std::uint64_t{1} << 24;
    // What reading one sheet keeps in memory, each thing by the room it takes: the cells with their
    // places and, of an .xlsx workbook, the sheet list, the shared texts and the number formats.
    // As much as one part may hold, which a sheet's own cells stay within; more comes only from
    // long texts that many cells name. Apart from that, the sheet's text: File > Open holds it
    // twice more on its way into the table, and those copies together stay within this bound too.
    std::uint64_t MaxKeptBytes = std::uint64_t{1} << 30;
    std::uint32_t MaxRows = table::MaxCases + 1;          // the table's cases and the name row
    std::uint32_t MaxColumns = table::MaxVariables;       // the table's variables
};

// What the reader could not take as the workbook has it, and what it did instead.
struct WorkbookWarning {
    std::string English;
    std::string Hungarian;
};

struct SheetText {
    std::optional<std::string> Text;  // nothing when the workbook cannot be read
    std::string English;              // why not
    std::string Hungarian;
    std::string SheetName;            // the sheet read: the active one
    std::vector<WorkbookWarning> Warnings;
};

// The active sheet of an .xlsx workbook held in memory.
SheetText ReadXlsxSheet(std::string_view bytes, const WorkbookLimits& limits = {});

// The active sheet of an .xls workbook (a compound file) held in memory: the records of its
// "Workbook" stream (Excel 97-2003) or, without one, of its "Book" stream (Excel 5.0 and 95); the
// compound file's names are compared without regard to case.
SheetText ReadXlsSheet(std::string_view bytes, const WorkbookLimits& limits = {});
// The active sheet of the records of such a stream.
SheetText ReadBiffWorkbook(std::string_view stream, const WorkbookLimits& limits = {});

// The workbooks read, as a file dialog's patterns: .xls, .xlsx and .xlsm, a workbook with macros,
// whose cells are read and whose macros are never run.
inline constexpr std::string_view kWorkbookPatterns = "*.xls;*.xlsx;*.xlsm";
// Whether the file's extension, in either case, is one of theirs.
bool IsWorkbookFile(const std::filesystem::path& file);

// The sheet of the workbook file, .xlsx or .xls by its first bytes.
SheetText ReadWorkbookSheet(const std::filesystem::path& workbook, const WorkbookLimits& limits = {});

struct ExcelConversion {
    bool Ok = false;
    std::string English;  // why not, naming the workbook
    std::string Hungarian;
    std::string SheetName;  // as SheetText tells
    std::vector<WorkbookWarning> Warnings;
};

// `ExcelToTabText`: writes the sheet's text (UTF-8) to the text file, atomically; a sheet the limits
// refuse writes nothing.
ExcelConversion ExcelToTabText(const std::filesystem::path& workbook, const std::filesystem::path& textFile,
                               const WorkbookLimits& limits = {});

}  // namespace tesmora::datamgmt
