#pragma once
// Items side by side as far as the width goes, the others on the lines below: a row that wraps
// where the window is narrower than the row, as at a large font size. The items of a line share
// its spare width, and the last line takes the spare height.

#include <QLayout>
#include <QList>

namespace tesmora::qt {

class WrapLayout : public QLayout {
    Q_OBJECT
public:
    WrapLayout() = default;
    ~WrapLayout() override;
    WrapLayout(const WrapLayout&) = delete;
    WrapLayout& operator=(const WrapLayout&) = delete;

    void addItem(QLayoutItem* item) override { items_.append(item); }
    void AddLayout(QLayout* layout) {
        addChildLayout(layout);
        addItem(layout);
    }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    // All items on one line.
    QSize sizeHint() const override;
    // As narrow as the widest item's minimum, each item on a line of its own; the height its lines
    // take at a width is heightForWidth's.
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places the items inside `rect` when `apply`; the height the lines take.
    int Arrange(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
};

}  // namespace tesmora::qt
