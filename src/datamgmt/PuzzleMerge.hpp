#pragma once
// Joining the parts of a questionnaire collected over the web: each row with a primary key
// takes over the non-empty cells of the rows whose secondary key equals it, and the rows
// without a primary key are dropped.

#include <vector>

namespace tesmora::ui {
class CellTable;
}

namespace tesmora::datamgmt {

// Rows are taken in order. For a row with primary key p, the secondary key columns are taken in
// list order and within each the other rows whose cell equals p (same text, letter case
// counts) in row order; an empty cell of the row takes the first non-empty cell found. A row
// is never filled from itself. Column 0 of both grids is numbered afresh; when no row
// is kept, one empty row remains.
void PuzzleMerge(ui::CellTable& data, ui::CellTable& vars, int primaryKeyColumn,
                 const std::vector<int>& secondaryKeyColumns);

}  // namespace tesmora::datamgmt
