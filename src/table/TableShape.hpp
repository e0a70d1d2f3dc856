#pragma once
// Changes of the table's shape on both grids at once: cases and variables inserted or deleted in
// one pass over the storage, whatever their number, with the running numbers written again.

#include <cstddef>

#include "ui/Host.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::table {

class TableOwner;

// Empty cases in rows at .. at + count - 1; the cases from `at` on move down. An `at` beyond
// the last case appends them.
void InsertCases(ui::CellTable& data, ui::CellTable& vars, int at, int count);
// Removes cases first .. last. When that is every case, one empty case stays.
void DeleteCases(ui::CellTable& data, ui::CellTable& vars, int first, int last);
// Empty variables (data columns and definition rows) at at .. at + count - 1.
void InsertVariables(ui::CellTable& data, ui::CellTable& vars, int at, int count);
// Removes variables first .. first + count - 1 from both grids.
void DeleteVariables(ui::CellTable& data, ui::CellTable& vars, int first, int count);
// Whether the table takes `count` more variables; false after telling the user that it would
// then hold more than MaxVariables.
bool RoomForVariables(TableOwner& owner, int count);
// Tell the user that a change would leave the table with `total` variables or cases, more than
// it can hold.
void TellVariableLimit(TableOwner& owner, std::size_t total, ui::MessageKind kind = ui::MessageKind::Information);
void TellCaseLimit(TableOwner& owner, std::size_t total, ui::MessageKind kind = ui::MessageKind::Information);

}  // namespace tesmora::table
