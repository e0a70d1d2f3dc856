/*
 * A grid that shows a CellTable through cells_ and watches that table's shape, so the current cell
 * stays inside the table after rows or columns change. Moves and edits change the table first and
 * then fire the matching handlers.
 */
#include "ui/StringGrid.hpp"

#include <algorithm>
#include <utility>

namespace tesmora::ui {

StringGrid::StringGrid(Control& parent, std::string name, int tag)
    : Control(parent, ControlKind::StringGrid, std::move(name), tag) {
    ControlColor = clWindow;
    cells_->WatchShape(this, [this] { FitCurrentCell(); });
}

StringGrid::~StringGrid() { cells_->UnwatchShape(this); }

void StringGrid::ShowTable(CellTable& table) {
    // The old table is unwatched before the switch, so it keeps no callback into this grid.
    cells_->UnwatchShape(this);
    cells_ = &table;
    cells_->WatchShape(this, [this] { FitCurrentCell(); });
    FitCurrentCell();
}

void StringGrid::FitCurrentCell() {
    // With 5 columns, Col 7 becomes 4; an empty table gives max(-1, 0) = 0, so Col and Row stay 0.
    Col = std::clamp(Col, 0, std::max(ColCount() - 1, 0));
    Row = std::clamp(Row, 0, std::max(RowCount() - 1, 0));
}

void StringGrid::MoveColumn(int from, int to) {
    // Negative indices are ignored and fire no handler.
    if (from < 0 || to < 0) return;
    cells_->MoveColumn(from, to);
    Fire(OnColumnMoved, from, to);
}

void StringGrid::MoveRow(int from, int to) {
    if (from < 0 || to < 0) return;
    cells_->MoveRow(from, to);
    Fire(OnRowMoved, from, to);
}

bool StringGrid::SelectCell(int col, int row) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return false;
    bool canSelect = true;
    // A handler vetoes the selection by setting canSelect to false; Col, Row and Selection then
    // stay unchanged.
    Fire(OnSelectCell, col, row, canSelect);
    if (!canSelect) return false;
    Col = col;
    Row = row;
    Selection = {col, row, col, row};
    return true;
}

void StringGrid::BeginEdit(int col, int row) {
    Fire(OnGetEditText, col, row);
}

void StringGrid::EditCell(int col, int row, const std::string& text) {
    // The table takes the text before OnSetEditText fires, so the handler reads the new value.
    SetCell(col, row, text);
    Fire(OnSetEditText, col, row, text);
}

int StringGrid::ColWidth(int col) const {
    // A column beyond ColWidths gets DefaultColWidth: with three widths set, column 5 is that
    // default.
    return col >= 0 && static_cast<std::size_t>(col) < ColWidths.size() ? ColWidths[static_cast<std::size_t>(col)]
                                                                         : DefaultColWidth;
}

}  // namespace tesmora::ui
