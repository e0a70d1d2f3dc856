#pragma once
// Sorting the cases of the data grid by several keys. Key 1 orders all rows; each further key
// orders the rows within the runs whose cells of the earlier keys are textually identical, so
// "1" and "1.0" form separate runs. Every sort is stable: equal keys keep their order.
//
// - Numeric keys compare as numbers rounded to four decimals; an empty cell counts as 1e33, after
//   every number ascending and before them descending.
// - Date keys compare as points in time; an empty cell counts like an empty numeric one.
// - Text keys compare in the collation order of the interface language, letter case aside; equal
//   texts are ordered by their row's number as text ("10" before "9"), that order reversed when
//   descending.
// - Any other type ("link") leaves the rows as they are.
//
// Every key cell is read before any row moves: a cell that is not a number or a date stops the
// sort with the table unchanged. Rows move by their position; column 0 is numbered afresh after.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datamgmt/StepProgress.hpp"

namespace tesmora::ui {
class CellTable;
}

namespace tesmora::datamgmt {

enum class SortKind { Numeric, Date, Text, Unordered };

// The kind from a type string's key part: "num", "date", "string"; any other is unordered.
SortKind SortKindOf(std::string_view typeString);

struct SortKey {
    int Column = 0;  // of the data grid
    SortKind Kind = SortKind::Unordered;
    bool Descending = false;
};

// A key cell that could not be read, and as what.
struct SortFailure {
    std::string Text;
    SortKind Kind = SortKind::Numeric;
};
// "'abc' is not a valid floating point value" or "'x' is not a valid date and time".
std::string SortFailureMessage(const SortFailure& failure);

// The moment a date cell names, in seconds: "2024.03.15.", "2024-03-15", "15.03.2024" or
// "15/03/2024", each with an optional time "14:30" or "14:30:05" after a blank. A four-digit first
// field is the year; otherwise the day comes first.
std::optional<double> ReadDateKey(std::string_view text);

// Sorts rows 1..N of the data grid by the keys, in the collation of the language, and numbers
// column 0 of both grids afresh. Nothing when the rows were sorted; the failure otherwise, with
// both grids unchanged. The steps told are the reading of each key's cells, the ordering by each
// key and the moving of the rows.
std::optional<SortFailure> SortCases(ui::CellTable& data, ui::CellTable& vars, const std::vector<SortKey>& keys,
                                     char decimalSep, bool english, const StepProgress& progress = {});

}  // namespace tesmora::datamgmt
