/*
 * Shows the grid cells beyond its fixed rows and columns as Qt table cells, and reads the fixed
 * row 0 and column 0 as header text. A model index becomes a grid cell by adding the fixed counts.
 * Row and column counts come from a cached shape, so the view sees a new size only when Sync
 * resets the model. Sync also compares the grid's revision to repaint just the visible cells.
 */
#include "qt/GridTableModel.hpp"

#include <algorithm>

#include "qt/QtConvert.hpp"

namespace tesmora::qt {

namespace {
QString CellText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
}  // namespace

// Taking the shape and revision now means the first Sync does nothing unless the grid has changed
// since.
GridTableModel::GridTableModel(ui::StringGrid& grid, EventRunner runEvent, QObject* parent)
    : QAbstractTableModel(parent),
      grid_(grid),
      runEvent_(std::move(runEvent)),
      shape_(CurrentShape()),
      revision_(grid.Revision()) {}

GridTableModel::Shape GridTableModel::CurrentShape() const {
    return {grid_.ColCount(), grid_.RowCount(), grid_.FixedCols, grid_.FixedRows};
}

int GridTableModel::rowCount(const QModelIndex& parent) const {
    // With 10 grid rows and 1 fixed row, the result is 9; the clamp keeps the count at 0 if the
    // fixed rows outnumber the rows.
    return parent.isValid() ? 0 : std::max(shape_.Rows - shape_.FixedRows, 0);
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(shape_.Cols - shape_.FixedCols, 0);
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return CellText(grid_.CellView(GridColumn(index.column()), GridRow(index.row())));
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        // Without a fixed row there is no header text. Otherwise section 0 reads grid cell
        // (FixedCols, 0).
        if (shape_.FixedRows == 0) return {};
        return CellText(grid_.CellView(GridColumn(section), 0));
    }
    if (shape_.FixedCols == 0) return {};
    return CellText(grid_.CellView(0, GridRow(section)));
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && grid_.Editing) flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !grid_.Editing) return false;
    const int col = GridColumn(index.column());
    const int row = GridRow(index.row());
    // The text is converted before the event runs because the lambda captures it by reference.
    const std::string text = ToUtf8(value.toString());
    runEvent_([&] { grid_.EditCell(col, row, text); });
    return true;
}

void GridTableModel::Sync(const CellRange& visible) {
    if (CurrentShape() != shape_) {
        beginResetModel();
        shape_ = CurrentShape();
        // The revision is taken here too, so the cells of the reset model are not also reported as
        // changed.
        revision_ = grid_.Revision();
        endResetModel();
        return;
    }
    if (grid_.Revision() == revision_) return;
    revision_ = grid_.Revision();
    // A default CellRange (last -1, first 0) emits nothing, but the revision above is still
    // recorded.
    if (visible.LastRow >= visible.FirstRow && visible.LastColumn >= visible.FirstColumn) {
        emit dataChanged(index(visible.FirstRow, visible.FirstColumn), index(visible.LastRow, visible.LastColumn),
                         {Qt::DisplayRole, Qt::EditRole});
        emit headerDataChanged(Qt::Vertical, visible.FirstRow, visible.LastRow);
        emit headerDataChanged(Qt::Horizontal, visible.FirstColumn, visible.LastColumn);
    }
}

}  // namespace tesmora::qt
