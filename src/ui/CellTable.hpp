#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/GridStore.hpp"

namespace tesmora::ui {

// A table of cells addressed (column, row) from 0 over a GridStore, with the revisions that
// caches and views compare. A grid shows one; the data table is two of them.
class CellTable {
public:
    explicit CellTable(int cols = 5, int rows = 5);
    CellTable(const CellTable&) = delete;
    CellTable& operator=(const CellTable&) = delete;

    int ColCount() const { return static_cast<int>(cells_.ColCount()); }
    int RowCount() const { return static_cast<int>(cells_.RowCount()); }
    void SetColCount(int cols);
    void SetRowCount(int rows);
    void SetSize(int cols, int rows);

    std::string Cell(int col, int row) const;
    // The text without a copy; see CellText for how long it may be kept.
    CellText CellView(int col, int row) const;
    // The number of a cell held as a number (GridStore::StoredNumber).
    std::optional<double> StoredNumber(int col, int row) const;
    void StoredNumbers(int col, int first, int count, double* numbers) const;
    // The rows among first .. first + count - 1 of the column's cells held as text, not empty
    // (GridStore::TextRows).
    std::vector<std::size_t> TextRows(int col, int first, int count) const;
    void SetCell(int col, int row, std::string_view text);
    // Rows first.. of column col hold their row numbers (GridStore::NumberRows).
    void NumberRows(int col, int first);
    // The cells of a block of one column, made on any thread, into column col from row first on.
    void SetColumnRows(int col, int first, RowBlock&& block);

    // One pass over the storage whatever the count.
    void InsertRows(int at, int count);
    void DeleteRows(int at, int count);
    void InsertCols(int at, int count);
    void DeleteCols(int at, int count);
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    // Row first + i becomes the row that was row sources[i] (GridStore::ReorderRows).
    void ReorderRows(int first, std::span<const std::size_t> sources);

    const GridStore& Store() const { return cells_; }
    // Takes over a whole store filled elsewhere (a table read apart from the program) in one step.
    void ReplaceStore(GridStore&& store);
    // Moves forward with every change to a cell or to the shape, also across ReplaceStore.
    std::uint64_t Revision() const { return revisionBase_ + cells_.Revision(); }
    // Moves forward with every change to the column's cells and differs from that of every
    // other column, also across ReplaceStore: a column whose revision is as it was holds the
    // same cells.
    std::uint64_t ColumnRevision(int col) const;
    // Moves forward whenever cells may have changed their address: a new size, inserted, deleted
    // or moved rows and columns, a replaced store.
    std::uint64_t ShapeRevision() const { return shapeRevision_; }

    // A view that keeps its current cell within the table hears of every change of shape;
    // the owner tag removes it again.
    void WatchShape(const void* owner, std::function<void()> changed);
    void UnwatchShape(const void* owner);

private:
    void ShapeChanged();

    GridStore cells_;
    std::uint64_t revisionBase_ = 0;
    std::uint64_t shapeRevision_ = 0;
    std::vector<std::pair<const void*, std::function<void()>>> shapeWatchers_;
};

}  // namespace tesmora::ui
