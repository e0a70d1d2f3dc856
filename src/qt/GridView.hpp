#pragma once
// The view of a string grid: the grid decides the current cell (it may refuse a move), receives the
// selected block, typed keys, clicks and header drags, and the view follows the grid after every event.

#include <QTableView>
#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "qt/GridTableModel.hpp"

namespace tesmora::qt {

class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(ui::StringGrid& grid, EventRunner runEvent, QWidget* parent = nullptr);

    GridTableModel& Model() const { return *model_; }
    // Brings shape, cells, current cell, selection, options and column widths up to date.
    void SyncFromGrid();
    using QTableView::edit;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Fires OnKeyPress for a typed one-byte character; false when the handler swallowed the key.
    bool PassKeyPress(const QKeyEvent& event);
    bool AskToSelect(const QModelIndex& index);
    // The grid's (column, row) of a model index; -1, -1 for none.
    std::pair<int, int> GridCell(const QModelIndex& index) const;
    void FireMouseUp(int col, int row);
    void WriteSelectionToGrid();
    void MoveSection(Qt::Orientation orientation, int fromVisual, int toVisual);
    CellRange VisibleRange() const;
    // Rows as high as a line of the grid's font.
    void FitRowHeightToFont();
    void ApplyOptions();
    int CellChromeWidth() const;
    // A column takes at most half the view's width, however long its text: the others stay in
    // view. A view never shown has no width of its own yet.
    int WidestColumn() const { return shown_ ? std::max(width() / 2, 1) : INT_MAX; }
    // The columns that the cap cuts, or cut before, follow a new width of the view.
    void ApplyWidthCap();
    void ApplyColumnWidths();
    void ApplyCurrentCell();
    void ApplySelection();

    ui::StringGrid& grid_;
    EventRunner runEvent_;
    GridTableModel* model_;
    bool syncing_ = false;
    std::vector<int> appliedWidths_;
    int appliedCap_ = 0;
    bool shown_ = false;
    ui::GridRect appliedSelection_{-1, -1, -1, -1};
};

}  // namespace tesmora::qt
