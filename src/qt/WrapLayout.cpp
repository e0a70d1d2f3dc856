/*
 * Lays items out in lines that wrap. Arrange breaks the visible items into lines by their
 * preferred widths, shares each line's spare width among the items that expand sideways, and sets
 * geometries only when asked. heightForWidth runs the same pass without placing anything, so the
 * height it reports matches what setGeometry lays out. The layout owns its items: the destructor
 * deletes every item still held. Empty items are skipped everywhere.
 */
#include "qt/WrapLayout.hpp"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace tesmora::qt {

namespace {

// With height-for-width, the item's height at its assigned width, never below its minimum height;
// otherwise its size-hint height.
int ItemHeight(const QLayoutItem& item, int width) {
    return item.hasHeightForWidth() ? std::max(item.heightForWidth(width), item.minimumSize().height())
                                    : item.sizeHint().height();
}

// The width an item takes on its line before the spare width is shared out.
int ItemWidth(const QLayoutItem& item) { return std::max(item.sizeHint().width(), item.minimumSize().width()); }

// An empty item, such as a hidden widget, takes neither space nor a gap.
bool Visible(const QLayoutItem& item) { return !item.isEmpty(); }

}  // namespace

// takeAt(0) returns null once the list is empty, which ends the loop.
WrapLayout::~WrapLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

QLayoutItem* WrapLayout::takeAt(int index) {
    // An out-of-range index gives nullptr, as QLayout expects; the item taken out is not deleted.
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations WrapLayout::expandingDirections() const {
    Qt::Orientations directions;
    // The union over all items, so the layout expands in a direction if any item does.
    for (const QLayoutItem* item : items_) directions |= item->expandingDirections();
    return directions;
}

// For example, visible hints 50, 60 and 70 wide with spacing 6 give 180 + 2·6 = 192, plus the
// margins.
QSize WrapLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : items_) {
        if (!Visible(*item)) continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    const QMargins margins = contentsMargins();
    // The max with 0 keeps an empty layout from subtracting one spacing.
    return QSize(width + std::max(shown - 1, 0) * spacing(), height).grownBy(margins);
}

QSize WrapLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        // expandedTo keeps the larger value of each dimension, so the result is the widest minimum
        // width and the tallest minimum height.
        if (Visible(*item)) size = size.expandedTo(item->minimumSize());
    }
    return size.grownBy(contentsMargins());
}

void WrapLayout::setGeometry(const QRect& rect) {
    // The base call stores the rectangle so that geometry() returns it.
    QLayout::setGeometry(rect);
    Arrange(rect, true);
}

int WrapLayout::Arrange(const QRect& rect, bool apply) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    // A negative spacing counts as no gap.
    const int gap = std::max(spacing(), 0);
    // The lines, each the items that go on it.
    std::vector<std::vector<QLayoutItem*>> lines(1);
    int used = 0;
    for (QLayoutItem* item : items_) {
        if (!Visible(*item)) continue;
        const int width = ItemWidth(*item);
        // A new line starts only after the current one holds an item, so an item wider than the
        // area sits alone on its line. Area 200, gap 10, widths 80, 80, 50: 80, then 170, then
        // 170+10+50 = 230 > 200 starts line two.
        if (!lines.back().empty() && used + gap + width > area.width()) {
            lines.emplace_back();
            used = 0;
        }
        // The first item of a line has no gap before it.
        used += (lines.back().empty() ? 0 : gap) + width;
        lines.back().push_back(item);
    }
    int top = area.top();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::vector<QLayoutItem*>& line = lines[index];
        // Only the first line can be empty, and only when no item is visible.
        if (line.empty()) continue;
        // The spare width goes to the items that take it, in equal parts.
        std::vector<int> widths;
        int total = 0;
        int growing = 0;
        for (const QLayoutItem* item : line) {
            // An over-wide item is narrowed to the area width.
            widths.push_back(std::min(ItemWidth(*item), area.width()));
            total += widths.back();
            if (item->expandingDirections() & Qt::Horizontal) ++growing;
        }
        // Area 200, widths 80 and 80, gap 10: spare 30, and two growing items get 15 each. The
        // remainder of the integer division stays unused.
        const int spare = std::max(area.width() - total - gap * static_cast<int>(line.size() - 1), 0);
        int height = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (growing > 0 && (line[i]->expandingDirections() & Qt::Horizontal)) widths[i] += spare / growing;
            height = std::max(height, ItemHeight(*line[i], widths[i]));
        }
        const bool last = index + 1 == lines.size();
        // Only while placing does the last line stretch to the area's bottom, so heightForWidth
        // still reports the natural height.
        if (apply && last) height = std::max(height, area.bottom() + 1 - top);
        if (apply) {
            int left = area.left();
            for (std::size_t i = 0; i < line.size(); ++i) {
                QLayoutItem& item = *line[i];
                // An item that does not grow tall keeps its own height, at the top of its line.
                const int own = item.expandingDirections() & Qt::Vertical ? height : ItemHeight(item, widths[i]);
                // std::min keeps each item within its line's height.
                item.setGeometry(QRect(left, top, widths[i], std::min(own, height)));
                left += widths[i] + gap;
            }
        }
        // A gap follows every line, the last one included.
        top += height + gap;
    }
    // Takes back the gap after the last line; with no visible item, top - gap - area.top() is
    // -gap, and the max gives 0. The vertical margins removed from the area are added back.
    return std::max(top - gap - area.top(), 0) + contentsMargins().top() + contentsMargins().bottom();
}

}  // namespace tesmora::qt
