/*
 * Wraps a GridStore so that callers can address cells with signed ints: negative addresses are
 * clamped or ignored. Every change of shape bumps the shape revision and calls the registered
 * watchers. Cell changes go straight to the store and leave the shape revision as it is. The
 * revision base carries the table's revision numbers forward when a new store replaces the old
 * one.
 */
#include "ui/CellTable.hpp"

#include <algorithm>
#include <utility>

namespace tesmora::ui {

namespace {
// Clamps a signed count or index to at least 0, e.g. -3 gives 0, so a negative size makes an empty
// dimension.
std::size_t CellCount(int value) { return static_cast<std::size_t>(std::max(value, 0)); }
}  // namespace

CellTable::CellTable(int cols, int rows) : cells_(CellCount(cols), CellCount(rows)) {}

void CellTable::SetColCount(int cols) { SetSize(cols, RowCount()); }
void CellTable::SetRowCount(int rows) { SetSize(ColCount(), rows); }

void CellTable::SetSize(int cols, int rows) {
    cells_.SetSize(CellCount(cols), CellCount(rows));
    ShapeChanged();
}

void CellTable::ReplaceStore(GridStore&& store) {
    // Every revision of the new store comes after every one of the old.
    const std::uint64_t base = Revision() + 1;
    cells_ = std::move(store);
    revisionBase_ = base;
    ShapeChanged();
}

std::string CellTable::Cell(int col, int row) const { return std::string(CellView(col, row)); }

CellText CellTable::CellView(int col, int row) const {
    if (col < 0 || row < 0) return {};
    return cells_.Get(CellCount(col), CellCount(row));
}

std::optional<double> CellTable::StoredNumber(int col, int row) const {
    if (col < 0 || row < 0) return std::nullopt;
    return cells_.StoredNumber(CellCount(col), CellCount(row));
}

void CellTable::StoredNumbers(int col, int first, int count, double* numbers) const {
    // A negative column is passed on as the store's column count, one past its last column.
    cells_.StoredNumbers(col < 0 ? cells_.ColCount() : CellCount(col), CellCount(first), CellCount(count), numbers);
}

std::vector<std::size_t> CellTable::TextRows(int col, int first, int count) const {
    return col < 0 ? std::vector<std::size_t>{} : cells_.TextRows(CellCount(col), CellCount(first), CellCount(count));
}

void CellTable::NumberRows(int col, int first) {
    if (col >= 0 && first >= 0) cells_.NumberRows(CellCount(col), CellCount(first));
}

void CellTable::SetColumnRows(int col, int first, RowBlock&& block) {
    if (col < 0 || first < 0) return;
    cells_.SetColumnRows(CellCount(col), CellCount(first), std::move(block));
}

std::uint64_t CellTable::ColumnRevision(int col) const {
    // Columns outside the table report 0. The base keeps a column's revision after ReplaceStore
    // above any it had before.
    return col < 0 || col >= ColCount() ? 0 : revisionBase_ + cells_.ColumnRevision(CellCount(col));
}

void CellTable::SetCell(int col, int row, std::string_view text) {
    if (col < 0 || row < 0) return;
    cells_.Set(CellCount(col), CellCount(row), text);
}

void CellTable::InsertRows(int at, int count) {
    // A zero or negative count changes nothing and notifies no watcher; a negative position is
    // clamped to 0.
    if (count <= 0) return;
    cells_.InsertRows(CellCount(at), CellCount(count));
    ShapeChanged();
}

void CellTable::DeleteRows(int at, int count) {
    if (count <= 0) return;
    cells_.DeleteRows(CellCount(at), CellCount(count));
    ShapeChanged();
}

void CellTable::InsertCols(int at, int count) {
    if (count <= 0) return;
    cells_.InsertCols(CellCount(at), CellCount(count));
    ShapeChanged();
}

void CellTable::DeleteCols(int at, int count) {
    if (count <= 0) return;
    cells_.DeleteCols(CellCount(at), CellCount(count));
    ShapeChanged();
}

void CellTable::MoveColumn(int from, int to) {
    if (from < 0 || to < 0) return;
    cells_.MoveCol(CellCount(from), CellCount(to));
    ShapeChanged();
}

void CellTable::MoveRow(int from, int to) {
    if (from < 0 || to < 0) return;
    cells_.MoveRow(CellCount(from), CellCount(to));
    ShapeChanged();
}

void CellTable::ReorderRows(int first, std::span<const std::size_t> sources) {
    if (first < 0) return;
    cells_.ReorderRows(CellCount(first), sources);
    ShapeChanged();
}

void CellTable::WatchShape(const void* owner, std::function<void()> changed) {
    shapeWatchers_.emplace_back(owner, std::move(changed));
}

void CellTable::UnwatchShape(const void* owner) {
    // Removes every watcher registered under the owner, however many it added.
    std::erase_if(shapeWatchers_, [owner](const auto& watcher) { return watcher.first == owner; });
}

void CellTable::ShapeChanged() {
    ++shapeRevision_;
    // The revision is raised before the watchers run, so they see the new value; they are called
    // in registration order.
    for (const auto& watcher : shapeWatchers_) watcher.second();
}

}  // namespace tesmora::ui
