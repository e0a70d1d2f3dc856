#include "ui/StringGrid.hpp"

#include <algorithm>
#include <utility>

namespace tesmora::ui {

namespace {
std::size_t Count(int value) { return static_cast<std::size_t>(std::max(value, 0)); }
}  // namespace

StringGrid::StringGrid(Control& parent, std::string name, int tag)
    : Control(parent, ControlKind::StringGrid, std::move(name), tag), cells_(5, 5) {
    ControlColor = clWindow;
}

void StringGrid::SetColCount(int cols) { SetSize(cols, RowCount()); }
void StringGrid::SetRowCount(int rows) { SetSize(ColCount(), rows); }

void StringGrid::SetSize(int cols, int rows) {
    ++shapeRevision_;
    cells_.SetSize(Count(cols), Count(rows));
    Col = std::clamp(Col, 0, std::max(ColCount() - 1, 0));
    Row = std::clamp(Row, 0, std::max(RowCount() - 1, 0));
}

void StringGrid::ReplaceStore(GridStore&& store) {
    // Every revision of the new store comes after every one of the old.
    const std::uint64_t base = Revision() + 1;
    ++shapeRevision_;
    cells_ = std::move(store);
    revisionBase_ = base;
    Col = std::clamp(Col, 0, std::max(ColCount() - 1, 0));
    Row = std::clamp(Row, 0, std::max(RowCount() - 1, 0));
}

std::string StringGrid::Cell(int col, int row) const { return std::string(CellView(col, row)); }

CellText StringGrid::CellView(int col, int row) const {
    if (col < 0 || row < 0) return {};
    return cells_.Get(Count(col), Count(row));
}

std::optional<double> StringGrid::StoredNumber(int col, int row) const {
    if (col < 0 || row < 0) return std::nullopt;
    return cells_.StoredNumber(Count(col), Count(row));
}

void StringGrid::StoredNumbers(int col, int first, int count, double* numbers) const {
    cells_.StoredNumbers(col < 0 ? cells_.ColCount() : Count(col), Count(first), Count(count), numbers);
}

void StringGrid::NumberRows(int col, int first) {
    if (col >= 0 && first >= 0) cells_.NumberRows(Count(col), Count(first));
}

void StringGrid::SetColumnRows(int col, int first, RowBlock&& block) {
    if (col < 0 || first < 0) return;
    cells_.SetColumnRows(Count(col), Count(first), std::move(block));
}

std::uint64_t StringGrid::ColumnRevision(int col) const {
    return col < 0 || col >= ColCount() ? 0 : revisionBase_ + cells_.ColumnRevision(Count(col));
}

void StringGrid::SetCell(int col, int row, std::string_view text) {
    if (col < 0 || row < 0) return;
    cells_.Set(Count(col), Count(row), text);
}

void StringGrid::InsertRows(int at, int count) {
    if (count <= 0) return;
    ++shapeRevision_;
    cells_.InsertRows(Count(at), Count(count));
}

void StringGrid::DeleteRows(int at, int count) {
    if (count <= 0) return;
    ++shapeRevision_;
    cells_.DeleteRows(Count(at), Count(count));
    Row = std::clamp(Row, 0, std::max(RowCount() - 1, 0));
}

void StringGrid::InsertCols(int at, int count) {
    if (count <= 0) return;
    ++shapeRevision_;
    cells_.InsertCols(Count(at), Count(count));
}

void StringGrid::DeleteCols(int at, int count) {
    if (count <= 0) return;
    ++shapeRevision_;
    cells_.DeleteCols(Count(at), Count(count));
    Col = std::clamp(Col, 0, std::max(ColCount() - 1, 0));
}

void StringGrid::MoveColumn(int from, int to) {
    if (from < 0 || to < 0) return;
    ++shapeRevision_;
    cells_.MoveCol(Count(from), Count(to));
    if (OnColumnMoved) OnColumnMoved(from, to);
}

void StringGrid::MoveRow(int from, int to) {
    if (from < 0 || to < 0) return;
    ++shapeRevision_;
    cells_.MoveRow(Count(from), Count(to));
    if (OnRowMoved) OnRowMoved(from, to);
}

void StringGrid::ReorderRows(int first, std::span<const std::size_t> sources) {
    if (first < 0) return;
    ++shapeRevision_;
    cells_.ReorderRows(Count(first), sources);
}

bool StringGrid::SelectCell(int col, int row) {
    if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return false;
    bool canSelect = true;
    if (OnSelectCell) OnSelectCell(col, row, canSelect);
    if (!canSelect) return false;
    Col = col;
    Row = row;
    Selection = {col, row, col, row};
    return true;
}

void StringGrid::BeginEdit(int col, int row) {
    if (OnGetEditText) OnGetEditText(col, row);
}

void StringGrid::EditCell(int col, int row, const std::string& text) {
    SetCell(col, row, text);
    if (OnSetEditText) OnSetEditText(col, row, text);
}

int StringGrid::ColWidth(int col) const {
    return col >= 0 && static_cast<std::size_t>(col) < ColWidths.size() ? ColWidths[static_cast<std::size_t>(col)]
                                                                         : DefaultColWidth;
}

}  // namespace tesmora::ui
