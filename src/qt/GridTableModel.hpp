#pragma once
// A table model over a string grid: the grid's fixed row 0 is the horizontal header and its fixed
// column 0 the vertical one. Cells are read from the grid when the view asks, never copied, so a
// grid of a million rows costs the view nothing more than the rows it shows.

#include <QAbstractTableModel>
#include <cstdint>
#include <functional>

#include "ui/StringGrid.hpp"

namespace tesmora::qt {

// Runs a model event and then brings the rendered window up to date.
using EventRunner = std::function<void(const std::function<void()>&)>;

struct CellRange {
    int FirstRow = 0;
    int LastRow = -1;
    int FirstColumn = 0;
    int LastColumn = -1;
};

class GridTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridTableModel(ui::StringGrid& grid, EventRunner runEvent, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Typing into a cell goes through the grid's editor path, so its OnSetEditText runs.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Catches up with changes the program made to the grid: a new shape resets the model, new
    // cell texts repaint the part the view shows.
    void Sync(const CellRange& visible);

    ui::StringGrid& Grid() const { return grid_; }
    int GridColumn(int modelColumn) const { return modelColumn + grid_.FixedCols; }
    int GridRow(int modelRow) const { return modelRow + grid_.FixedRows; }
    int ModelColumn(int gridColumn) const { return gridColumn - grid_.FixedCols; }
    int ModelRow(int gridRow) const { return gridRow - grid_.FixedRows; }

private:
    struct Shape {
        int Cols = 0;
        int Rows = 0;
        int FixedCols = 0;
        int FixedRows = 0;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;

    ui::StringGrid& grid_;
    EventRunner runEvent_;
    Shape shape_;
    std::uint64_t revision_;
};

}  // namespace tesmora::qt
