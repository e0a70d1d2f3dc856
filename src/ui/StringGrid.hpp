#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/Control.hpp"
#include "ui/GridStore.hpp"

namespace tesmora::ui {

// Key codes of the keys the grids' handlers look at.
inline constexpr int KeyTab = 9;
inline constexpr int KeyDelete = 46;

struct GridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The block with Left <= Right and Top <= Bottom, however it was dragged.
inline GridRect OrderedRect(const GridRect& rect) {
    return {std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
            std::max(rect.Top, rect.Bottom)};
}

// A string grid: cells addressed (column, row) from 0, fixed header rows and columns, a current
// cell, a selected block and the editing options of the main window's grids.
class StringGrid : public Control {
public:
    StringGrid(Control& parent, std::string name, int tag = 0);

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
    // Takes over a whole store filled elsewhere (a table read apart from the window) in one step.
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

    int FixedCols = 1;
    int FixedRows = 1;
    int Col = 1;
    int Row = 1;
    GridRect Selection{1, 1, 1, 1};
    int DefaultColWidth = 64;
    std::vector<int> ColWidths;  // per column; a missing entry means DefaultColWidth

    // Editing options.
    bool Editing = false;
    bool AlwaysShowEditor = false;
    bool RangeSelect = true;
    bool ColMoving = false;
    bool RowMoving = false;

    // Moves the current cell, asking OnSelectCell first as the toolkit does.
    bool SelectCell(int col, int row);
    // The in-place editor opening on a cell: fires OnGetEditText.
    void BeginEdit(int col, int row);
    // Writes a typed text into a cell and fires OnSetEditText, as the in-place editor does.
    void EditCell(int col, int row, const std::string& text);
    int ColWidth(int col) const;

    std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
    std::function<void(int col, int row, const std::string& text)> OnSetEditText;
    std::function<void(char& key)> OnKeyPress;
    // A key pressed (before the grid moves on) and released: KeyTab, KeyDelete, ...
    std::function<void(int key)> OnKeyDown;
    std::function<void(int key)> OnKeyUp;
    std::function<void(int col, int row)> OnGetEditText;
    std::function<void(int from, int to)> OnColumnMoved;
    std::function<void(int from, int to)> OnRowMoved;
    Event OnClick;
    Event OnDblClick;
    // A mouse button pressed and released over cell (col, row); -1, -1 outside the cells.
    std::function<void(int col, int row)> OnMouseDown;
    std::function<void(int col, int row)> OnMouseUp;

private:
    GridStore cells_;
    std::uint64_t revisionBase_ = 0;
    std::uint64_t shapeRevision_ = 0;
};

}  // namespace tesmora::ui
