#pragma once
// Text import: a tab-, semicolon- or comma-separated text turned into a table apart from the
// windows. Fields may be quoted ("a;b" is one field, "" stands for one quote, and a quoted
// field may hold line breaks), so CSV files as spreadsheets write them read as users expect;
// a text whose lines are cells already (a workbook's sheet) is split at its separators alone.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "io/TextLines.hpp"
#include "table/KvdFile.hpp"

namespace tesmora::table {

// The separator the first line suggests: the character that occurs there more often than both
// others; otherwise the current choice stays.
char GuessSeparator(std::string_view firstLine, char current);

// A line holding nothing but TAB, CR, LF and blanks.
bool IsEmptyImportRow(std::string_view line);
// Such lines after the first one.
int CountEmptyRowsAfterFirst(const io::TextLines& lines);
void DeleteEmptyRows(io::TextLines& lines);

// Separators outside quotes; one in the line's last position does not count.
int CountSeparators(std::string_view line, char separator);

enum class ImportOutcome { Ok, Empty, TooManyVariables, TooManyCases };

struct ImportedTable {
    ImportOutcome Outcome = ImportOutcome::Ok;
    // The table's size, known also when it is refused for its limits.
    int Variables = 0;
    std::size_t Cases = 0;
    TableModel Model;  // empty unless the outcome is Ok
    // "column=row;" for every cell that is not a number.
    std::vector<std::string> EntryErrors;
    // Cells "NA" of numeric columns, read as missing.
    std::size_t NotAvailableCells = 0;
};

struct ImportOptions {
    bool DataInFirstRow = false;  // else the first line holds the short names
    char Separator = '\t';
    int TextPercent = 1;  // a column is numeric while its share of non-numbers stays below this
    char DecimalSep = '.';
    bool Quoted = true;  // whether quotes group a field; false: every field stands as written
};

// Called with the line number every 50 lines.
using ImportProgress = std::function<void(int line)>;

// Builds the data grid and the definition grid. Numeric columns get "num=<floor of the
// smallest>_<ceiling of the largest>;" and their cells rewritten in the program's number form;
// the others "string=<longest length>;". Empty fields and fields of "*" only are missing; so is
// "NA" (the mark of a missing value that statistics programs write) in a column that is numeric
// without it. A quoted field may run over line ends; each becomes "|" in its cell. A text without lines, or
// with more variables or cases than the table holds, is refused before anything is allocated.
// The memory of the lines is given back as their cells are stored, so that a large text and its
// table are not held whole at once.
ImportedTable BuildImportedMatrix(io::TextLines lines, const ImportOptions& options, const ImportProgress& progress = {});

}  // namespace tesmora::table
