#include "qt/GridView.hpp"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>
#include <climits>

namespace tesmora::qt {

namespace {

bool SameRect(const ui::GridRect& a, const ui::GridRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

}  // namespace

GridView::GridView(ui::StringGrid& grid, EventRunner runEvent, QWidget* parent)
    : QTableView(parent), grid_(grid), runEvent_(std::move(runEvent)) {
    model_ = new GridTableModel(grid_, runEvent_, this);
    setModel(model_);
    setSelectionBehavior(SelectItems);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowHeightToFont();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        appliedWidths_.clear();
        appliedSelection_ = {-1, -1, -1, -1};
    });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!syncing_) WriteSelectionToGrid();
    });
    connect(this, &QAbstractItemView::clicked, this, [this] { runEvent_([this] { ui::Fire(grid_.OnClick); }); });
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { MoveSection(Qt::Horizontal, from, to); });
    connect(verticalHeader(), &QHeaderView::sectionMoved, this,
            [this](int, int from, int to) { MoveSection(Qt::Vertical, from, to); });
    SyncFromGrid();
}

bool GridView::PassKeyPress(const QKeyEvent& event) {
    const QString text = event.text();
    if (!grid_.OnKeyPress || text.size() != 1 || text[0].unicode() >= 0x80) return true;
    char key = static_cast<char>(text[0].unicode());
    grid_.OnKeyPress(key);
    return key != 0;
}

void GridView::keyPressEvent(QKeyEvent* event) {
    // A key the cell editor left unused comes up to the view; the grid has had it already.
    const QWidget* focus = QApplication::focusWidget();
    const bool fromEditor = focus != nullptr && focus != this && isAncestorOf(focus);
    runEvent_([&] {
        if (fromEditor || PassKeyPress(*event)) QTableView::keyPressEvent(event);
    });
}

// Keys typed into the cell editor reach the grid's key handler too.
bool GridView::eventFilter(QObject* watched, QEvent* event) {
    const bool isEditor = watched->isWidgetType() && static_cast<QWidget*>(watched)->parentWidget() == viewport();
    if (event->type() == QEvent::KeyPress && isEditor) {
        // Enter writes the typed text to its own cell and closes the editor before the grid's key handler,
        // which may move on to another cell, sees it.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter) {
            auto* editor = static_cast<QWidget*>(watched);
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        bool passOn = true;
        runEvent_([&] { passOn = PassKeyPress(*key); });
        if (!passOn || enter) return true;
    }
    // A release on a header cell: column 0 of a row, row 0 of a column.
    if (event->type() == QEvent::MouseButtonRelease) {
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == horizontalHeader()->viewport()) {
            const int section = horizontalHeader()->logicalIndexAt(point);
            if (section >= 0) FireMouseUp(model_->GridColumn(section), 0);
        } else if (watched == verticalHeader()->viewport()) {
            const int section = verticalHeader()->logicalIndexAt(point);
            if (section >= 0) FireMouseUp(0, model_->GridRow(section));
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!QTableView::edit(index, trigger, event)) return false;
    if (QWidget* editor = indexWidget(index)) editor->installEventFilter(this);
    const auto [col, row] = GridCell(index);
    if (grid_.OnGetEditText) runEvent_([&] { grid_.OnGetEditText(col, row); });
    return true;
}

void GridView::mousePressEvent(QMouseEvent* event) {
    runEvent_([&] {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (grid_.OnMouseDown) {
            const auto [col, row] = GridCell(index);
            grid_.OnMouseDown(col, row);
        }
        if (index.isValid() && index != currentIndex() && !AskToSelect(index)) return;
        QTableView::mousePressEvent(event);
    });
}

void GridView::FitRowHeightToFont() { verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6); }

// Copy, cut and paste are the window's commands, which work on blocks, not the view's own.
bool GridView::event(QEvent* event) {
    if (event->type() == QEvent::FontChange) FitRowHeightToFont();
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste)) {
            event->ignore();
            return true;
        }
    }
    return QTableView::event(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const auto [col, row] = GridCell(indexAt(event->position().toPoint()));
    FireMouseUp(col, row);
}

void GridView::FireMouseUp(int col, int row) {
    if (grid_.OnMouseUp) runEvent_([&] { grid_.OnMouseUp(col, row); });
}

std::pair<int, int> GridView::GridCell(const QModelIndex& index) const {
    if (!index.isValid()) return {-1, -1};
    return {model_->GridColumn(index.column()), model_->GridRow(index.row())};
}

void GridView::keyReleaseEvent(QKeyEvent* event) {
    QTableView::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Delete && grid_.OnKeyUp) runEvent_([this] { grid_.OnKeyUp(ui::KeyDelete); });
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    runEvent_([&] {
        ui::Fire(grid_.OnDblClick);
        QTableView::mouseDoubleClickEvent(event);
    });
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Tab moves on, from the view or from a cell editor whose text has just been written.
    if (action == MoveNext && grid_.OnKeyDown) runEvent_([this] { grid_.OnKeyDown(ui::KeyTab); });
    const QModelIndex target = QTableView::moveCursor(action, modifiers);
    if (syncing_ || !target.isValid() || target == currentIndex()) return target;
    return AskToSelect(target) ? target : currentIndex();
}

bool GridView::AskToSelect(const QModelIndex& index) {
    return grid_.SelectCell(model_->GridColumn(index.column()), model_->GridRow(index.row()));
}

void GridView::WriteSelectionToGrid() {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) return;
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (const QItemSelectionRange& range : selection) {
        left = std::min(left, range.left());
        top = std::min(top, range.top());
        right = std::max(right, range.right());
        bottom = std::max(bottom, range.bottom());
    }
    grid_.Selection = {model_->GridColumn(left), model_->GridRow(top), model_->GridColumn(right),
                       model_->GridRow(bottom)};
    appliedSelection_ = grid_.Selection;
}

// The header shows the move at once; it is undone there and made in the grid, which the view then shows.
void GridView::MoveSection(Qt::Orientation orientation, int fromVisual, int toVisual) {
    QHeaderView* header = orientation == Qt::Horizontal ? horizontalHeader() : verticalHeader();
    {
        const QSignalBlocker blocker(header);
        header->moveSection(toVisual, fromVisual);
    }
    runEvent_([&] {
        if (orientation == Qt::Horizontal)
            grid_.MoveColumn(model_->GridColumn(fromVisual), model_->GridColumn(toVisual));
        else
            grid_.MoveRow(model_->GridRow(fromVisual), model_->GridRow(toVisual));
    });
}

CellRange GridView::VisibleRange() const {
    const int rows = model_->rowCount();
    const int cols = model_->columnCount();
    if (rows == 0 || cols == 0) return {};
    auto firstOr = [](int value, int fallback) { return value < 0 ? fallback : value; };
    return {firstOr(rowAt(0), 0), firstOr(rowAt(viewport()->height() - 1), rows - 1), firstOr(columnAt(0), 0),
            firstOr(columnAt(viewport()->width() - 1), cols - 1)};
}

void GridView::SyncFromGrid() {
    const QScopedValueRollback guard(syncing_, true);
    model_->Sync(VisibleRange());
    ApplyOptions();
    ApplyColumnWidths();
    ApplyCurrentCell();
    ApplySelection();
}

void GridView::ApplyOptions() {
    // Typing opens the editor on the current cell, so an always-shown editor needs nothing more; opening
    // it whenever the current cell moves would take the focus from whatever control the user is in.
    // A click on the current cell opens no editor: the view would open it a double click's time later
    // and meanwhile drop the keys typed, which are to start the editor themselves.
    const EditTriggers triggers = grid_.Editing ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers;
    if (editTriggers() != triggers) setEditTriggers(triggers);
    const SelectionMode mode = grid_.RangeSelect ? ContiguousSelection : SingleSelection;
    if (selectionMode() != mode) setSelectionMode(mode);
    horizontalHeader()->setVisible(grid_.FixedRows > 0);
    verticalHeader()->setVisible(grid_.FixedCols > 0);
    horizontalHeader()->setSectionsMovable(grid_.ColMoving);
    verticalHeader()->setSectionsMovable(grid_.RowMoving);
}

// A grid's widths leave 4 pixels beside a cell's text; a cell here also draws the style's margin on both
// sides and a grid line, which get their own room so that a fitted text is never cut.
int GridView::CellChromeWidth() const {
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return 2 * margin + (showGrid() ? 1 : 0) - 4;
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    ApplyWidthCap();
}

void GridView::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    shown_ = true;
    ApplyWidthCap();
}

// A column the user has resized keeps its width unless the cap cuts it.
void GridView::ApplyWidthCap() {
    const int cap = WidestColumn();
    if (cap == appliedCap_) return;
    const int chrome = std::max(0, CellChromeWidth());
    const int bound = std::min(cap, appliedCap_);
    appliedCap_ = cap;
    for (std::size_t col = 0; col < appliedWidths_.size(); ++col) {
        const int width = appliedWidths_[col];
        if (width > 0 && width + chrome > bound) setColumnWidth(static_cast<int>(col), std::min(width + chrome, cap));
    }
}

void GridView::ApplyColumnWidths() {
    ApplyWidthCap();
    const int chrome = std::max(0, CellChromeWidth());
    const int cols = model_->columnCount();
    appliedWidths_.resize(static_cast<std::size_t>(cols), INT_MIN);
    for (int col = 0; col < cols; ++col) {
        const int width = grid_.ColWidth(model_->GridColumn(col));
        int& applied = appliedWidths_[static_cast<std::size_t>(col)];
        if (applied == width) continue;
        applied = width;
        setColumnHidden(col, width <= 0);
        if (width > 0) setColumnWidth(col, std::min(width + chrome, appliedCap_));
    }
}

void GridView::ApplyCurrentCell() {
    const QModelIndex wanted = model_->index(model_->ModelRow(grid_.Row), model_->ModelColumn(grid_.Col));
    if (wanted.isValid() && wanted != currentIndex()) {
        selectionModel()->setCurrentIndex(wanted, QItemSelectionModel::NoUpdate);
    }
}

void GridView::ApplySelection() {
    if (SameRect(grid_.Selection, appliedSelection_)) return;
    appliedSelection_ = grid_.Selection;
    const QModelIndex topLeft =
        model_->index(model_->ModelRow(grid_.Selection.Top), model_->ModelColumn(grid_.Selection.Left));
    const QModelIndex bottomRight =
        model_->index(model_->ModelRow(grid_.Selection.Bottom), model_->ModelColumn(grid_.Selection.Right));
    if (topLeft.isValid() && bottomRight.isValid()) {
        selectionModel()->select(QItemSelection(topLeft, bottomRight), QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
    }
}

}  // namespace tesmora::qt
