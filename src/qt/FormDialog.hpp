#pragma once
// A form of the widget model shown as a dialog window, modally or beside the others: the form
// renderer fills it, Enter and Escape are the form's keys, and a result given by a handler ends the
// showing.

#include <QDialog>
#include <QMargins>
#include <QRect>
#include <QString>

#include "qt/FormRenderer.hpp"

class QScrollArea;
class QSpacerItem;

namespace tesmora::qt {

// A window's title as the desktop shows it: the program's name follows the window's own title.
QString DesktopTitle(const QString& title);
// The width a window needs to show its whole title in its title bar, with the window buttons.
int TitleBarWidth(const QString& title);
// Keeps the window at least as wide as its title needs; `space` is an item of its layout.
void KeepTitleWhole(QWidget& window, QSpacerItem& space);

// The screen's available area where a window opens, the frame the desktop draws around the window
// (until it has drawn it, the frame of the window it opens from, which the desktop draws alike) and
// the part of the area inside that frame. A window opens from its parent's window, or else from the
// main window.
struct ScreenRoom {
    QRect Available;
    QMargins Frame;
    QRect Inside;
};
ScreenRoom RoomOnScreen(const QWidget& window);

// The top left corner of the inside of a window `size` large whose frame is wanted with its top
// left corner at `frameCorner`, or moved the least way from there into the room's available area.
// A window is placed by its inside: a window just shown has no frame yet on some desktops, and a
// place given with the frame would put the title bar where the inside should go.
QPoint InsideCornerNear(const ScreenRoom& room, QSize size, QPoint frameCorner);

// Where a window with a frame of `frame` size opens: centred on `around` where it fits there,
// else moved the least way into `available`; a window at the top of the screen stands at its top
// edge. A frame larger than `available` keeps its top left corner inside it.
QRect PlacedFrame(QSize frame, const QRect& around, const QRect& available, bool atTop);

class FormDialog : public QDialog {
public:
    FormDialog(ui::Form& form, QWidget* parent);

    // Shows the form modally until a handler gives it a result or the user closes it and the
    // form's close query agrees.
    ui::ModalResult Run();
    // Shows the form beside the other windows and returns at once; a form shown already comes to
    // the front and is activated again.
    void ShowModeless();
    // The modal dialog whose form is being opened and is not shown yet (its OnShow and OnActivate
    // run before it shows), if any. A window its form opens meanwhile stands over it, so it is
    // shown at once (ShowAtOnce), with what the form holds so far.
    static FormDialog* BeingOpened();
    void ShowAtOnce();

    FormRenderer& Renderer() { return renderer_; }

    // The window's close button, which leaves the form as its Cancel button does (ui::Dismiss); a
    // form without a close box stays.
    void reject() override;
    // A window about to show is placed on the screen first.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    // The form's key preview sees Enter and Escape pressed anywhere in the window first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window is never narrower than its title needs.
    void KeepTitleWhole();
    // The layout measured anew, with the controls shown as they are now.
    void SettleLayout();
    // The sizes the layouts keep of their controls forgotten, for the next measuring to take them
    // anew. A layout keeps the size a control had when it last measured it, and a control on a
    // hidden page, or in a window not shown yet, does not tell it when its texts or its shown
    // controls change: those sizes belong to an earlier state of the form, or to its last opening.
    void ForgetMeasuredSizes();
    ScreenRoom Room() const { return RoomOnScreen(*this); }
    // The window it was opened from, or the main window.
    const QWidget* Opener() const;
    // The window wholly on the screen, frame and title bar included, wherever it stands and however
    // it grows: at most as large as the room inside the frame, not smaller than its content needs; a
    // form whose controls need more room than that scrolls inside the window.
    //
    // At its showing: centred on the window it was opened from where it fits; a maximised form fills
    // the area.
    void PlaceOnScreen();
    // Later, grown: moved the least way back inside the screen.
    void KeepOnScreen();
    // The size the window opens at: its form's own, as wide as the content asks, or the size the
    // content asks, measured once the layout is settled.
    QSize OpeningSize() const;
    // The height the controls need in a window `width` wide, where rows of them wrap onto lines.
    int NeededHeight(int width) const;
    // The controls scrolled when they need more room than there is inside the frame, in a window
    // as wide as `width` where the room allows.
    void ScrollWhereTooLarge(const ScreenRoom& room, int width);
    // The window `wanted` large where the room allows, never smaller than what it needs.
    void FitInside(const ScreenRoom& room, QSize wanted);
    // The window with the top left corner of its frame at `corner`, or moved the least way from
    // there into the screen.
    void PlaceFrameNear(const ScreenRoom& room, QPoint corner);
    // The form's controls in a scrolled area of the window from now on.
    void ScrollContent();
    // A maximised form closed at a size of the user's opens at that size next time.
    void KeepUsersSize();

    ui::Form& form_;
    // What the renderer fills: the whole window, or a scrolled area of it; and below it the
    // window's closing part (its button row), which never scrolls.
    QWidget* content_;
    QWidget* closing_;
    QScrollArea* scroll_ = nullptr;
    FormRenderer renderer_;
    QSpacerItem* titleSpace_;
    // Shown by Run or ShowModeless, which end when the model hides the form.
    bool showing_ = false;
    bool shownBefore_ = false;
    // The window is being placed: its own resizing waits.
    bool placing_ = false;
    // The frame the window was last placed with; until the desktop has drawn the window's own frame,
    // that of the window it opened from.
    QMargins placedWithFrame_;
};

}  // namespace tesmora::qt
