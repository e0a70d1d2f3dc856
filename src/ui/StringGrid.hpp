#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/CellTable.hpp"
#include "ui/Control.hpp"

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

// A string grid: a view of a cell table, addressed (column, row) from 0, with fixed header rows
// and columns, a current cell, a selected block and the editing options of the main window's
// grids. A grid has a table of its own until it is given one to show; the cell operations below
// act on the table shown.
class StringGrid : public Control {
public:
    StringGrid(Control& parent, std::string name, int tag = 0);
    ~StringGrid() override;

    // From now on the grid shows and edits table, which must outlive it.
    void ShowTable(CellTable& table);
    CellTable& Table() { return *cells_; }
    const CellTable& Table() const { return *cells_; }

    int ColCount() const { return cells_->ColCount(); }
    int RowCount() const { return cells_->RowCount(); }
    void SetColCount(int cols) { cells_->SetColCount(cols); }
    void SetRowCount(int rows) { cells_->SetRowCount(rows); }
    void SetSize(int cols, int rows) { cells_->SetSize(cols, rows); }

    std::string Cell(int col, int row) const { return cells_->Cell(col, row); }
    CellText CellView(int col, int row) const { return cells_->CellView(col, row); }
    std::optional<double> StoredNumber(int col, int row) const { return cells_->StoredNumber(col, row); }
    void StoredNumbers(int col, int first, int count, double* numbers) const {
        cells_->StoredNumbers(col, first, count, numbers);
    }
    void SetCell(int col, int row, std::string_view text) { cells_->SetCell(col, row, text); }
    void NumberRows(int col, int first) { cells_->NumberRows(col, first); }
    void SetColumnRows(int col, int first, RowBlock&& block) { cells_->SetColumnRows(col, first, std::move(block)); }

    void InsertRows(int at, int count) { cells_->InsertRows(at, count); }
    void DeleteRows(int at, int count) { cells_->DeleteRows(at, count); }
    void InsertCols(int at, int count) { cells_->InsertCols(at, count); }
    void DeleteCols(int at, int count) { cells_->DeleteCols(at, count); }
    // A column or row moved in the grid: fires OnColumnMoved or OnRowMoved.
    void MoveColumn(int from, int to);
    void MoveRow(int from, int to);
    void ReorderRows(int first, std::span<const std::size_t> sources) { cells_->ReorderRows(first, sources); }

    const GridStore& Store() const { return cells_->Store(); }
    void ReplaceStore(GridStore&& store) { cells_->ReplaceStore(std::move(store)); }
    std::uint64_t Revision() const { return cells_->Revision(); }
    std::uint64_t ColumnRevision(int col) const { return cells_->ColumnRevision(col); }
    std::uint64_t ShapeRevision() const { return cells_->ShapeRevision(); }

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
    // Keeps the current cell within the table shown.
    void FitCurrentCell();

    CellTable ownCells_;
    CellTable* cells_ = &ownCells_;
};

}  // namespace tesmora::ui
