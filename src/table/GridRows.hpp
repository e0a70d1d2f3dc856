#pragma once
// Whole rows of the two grids: the row numbers of column 0 and an emptied definition row.

#include "ui/CellTable.hpp"

namespace tesmora::table {

// Column 0 of both grids numbered 1, 2, ... again.
void RenumberRows(ui::CellTable& data, ui::CellTable& vars);
// Empties every cell of a definition row.
void ClearVariableRow(ui::CellTable& vars, int row);

}  // namespace tesmora::table
