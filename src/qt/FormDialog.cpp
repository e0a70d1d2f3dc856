#include "qt/FormDialog.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QSpacerItem>
#include <algorithm>
#include <optional>
#include <utility>

#include "qt/WrapLayout.hpp"

namespace tesmora::qt {

namespace {

// Enter (either key) and Escape pressed alone are the form's keys.
std::optional<ui::Key> FormKey(const QKeyEvent& event) {
    if (event.modifiers() != Qt::NoModifier && event.modifiers() != Qt::KeypadModifier) return std::nullopt;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return ui::Key::Enter;
        case Qt::Key_Escape:
            return ui::Key::Escape;
        default:
            return std::nullopt;
    }
}

// Room for the window's icon and its minimise, maximise and close buttons, as wide as desktops
// draw them.
constexpr int kTitleBarButtonsWidth = 180;
// Desktops draw titles in a bold font of their own, commonly of this size, which does not shrink
// with the program's font.
constexpr int kTitleFontPoints = 11;
// A title bar as high as desktops commonly draw one.
constexpr int kTitleBarHeight = 32;

// The most room a window takes of its own accord: the room inside its frame, and where no desktop
// has drawn a frame yet, that room less a title bar, so that the window stands whole on a desktop
// that draws one later. The window takes more only where its controls need it.
QSize RoomAsked(const ScreenRoom& room) {
    QSize asked = room.Inside.size();
    if (room.Frame.isNull()) asked.rheight() -= kTitleBarHeight;
    return asked;
}

// The main window, when one is shown.
const QWidget* ShownMainWindow() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<const QMainWindow*>(widget) != nullptr && widget->isVisible()) return widget;
    }
    return nullptr;
}

// The frame the desktop draws around a window, as it drew it around a window shown already.
QMargins FrameMargins(const QWidget* shown) {
    if (shown == nullptr) return {};
    const QRect frame = shown->frameGeometry();
    const QRect inner = shown->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// The frame of the window once the desktop has drawn it; until then the frame of the window it
// opens from, which the desktop draws alike.
QMargins FrameMargins(const QWidget& window, const QWidget* opener) {
    const QMargins own = FrameMargins(&window);
    return own.isNull() ? FrameMargins(opener) : own;
}

// The window the window opens from: its parent's window, or the main window.
const QWidget* OpenerOf(const QWidget& window) {
    return window.parentWidget() != nullptr ? window.parentWidget()->window() : ShownMainWindow();
}

// The nearest start of a span of `length` inside [low, high] to `start`.
int KeptInside(int start, int length, int low, int high) {
    return std::max(low, std::min(start, high - length + 1));
}

// The nearest start of a span of `length` inside [low, high]: centred on `centre` where it fits.
int PlacedStart(int centre, int length, int low, int high) {
    return KeptInside(centre - length / 2, length, low, high);
}

// The dialog whose form is being opened: its OnShow and OnActivate run.
FormDialog* openingDialog = nullptr;

// Marks a dialog as being opened while it lives.
class OpeningScope {
public:
    explicit OpeningScope(FormDialog& dialog) : outer_(std::exchange(openingDialog, &dialog)) {}
    ~OpeningScope() { openingDialog = outer_; }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;

private:
    FormDialog* outer_;
};

}  // namespace

ScreenRoom RoomOnScreen(const QWidget& window) {
    const QWidget* opener = OpenerOf(window);
    const QRect available = (opener != nullptr ? opener->screen() : window.screen())->availableGeometry();
    const QMargins frame = FrameMargins(window, opener);
    return {available, frame, available.marginsRemoved(frame)};
}

QPoint InsideCornerNear(const ScreenRoom& room, QSize size, QPoint frameCorner) {
    const QSize framed = size.grownBy(room.Frame);
    const QRect& area = room.Available;
    return {KeptInside(frameCorner.x(), framed.width(), area.left(), area.right()) + room.Frame.left(),
            KeptInside(frameCorner.y(), framed.height(), area.top(), area.bottom()) + room.Frame.top()};
}

QRect PlacedFrame(QSize frame, const QRect& around, const QRect& available, bool atTop) {
    const QPoint centre = around.center();
    const int left = PlacedStart(centre.x(), frame.width(), available.left(), available.right());
    const int top = atTop ? available.top() : PlacedStart(centre.y(), frame.height(), available.top(), available.bottom());
    return {QPoint(left, top), frame};
}

QString DesktopTitle(const QString& title) {
    const QString program = QApplication::applicationDisplayName();
    if (program.isEmpty() || title.endsWith(program)) return title;
    return title.isEmpty() ? program : title + QStringLiteral(" \u2014 ") + program;
}

int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setPointSize(std::max(font.pointSize(), kTitleFontPoints));
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(DesktopTitle(title)) + kTitleBarButtonsWidth;
}

void KeepTitleWhole(QWidget& window, QSpacerItem& space) {
    const int width = TitleBarWidth(window.windowTitle());
    if (width == space.sizeHint().width() || window.layout() == nullptr) return;
    space.changeSize(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    window.layout()->invalidate();
}

FormDialog::FormDialog(ui::Form& form, QWidget* parent)
    : QDialog(parent),
      form_(form),
      content_(new QWidget(this)),
      closing_(new QWidget(this)),
      renderer_(form, *content_, {}, closing_),
      titleSpace_(new QSpacerItem(0, 0)) {
    // The controls keep the margins of a window around them; the closing part those at the sides
    // and the bottom.
    const QStyle& style = *this->style();
    const int left = style.pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    const int right = style.pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, this);
    const int bottom = style.pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this);
    content_->layout()->setContentsMargins(left, style.pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, this), right,
                                           bottom);
    if (closing_->layout()->count() == 0)
        closing_->hide();
    else
        closing_->layout()->setContentsMargins(left, 0, right, bottom);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(content_, 1);
    window->addWidget(closing_);
    window->addItem(titleSpace_);
    renderer_.SetAfterEvent([this] {
        renderer_.Refresh();
        KeepTitleWhole();
        // A window the model hid is closed too.
        const bool hidden = showing_ && !form_.Visible;
        if ((form_.Result != ui::ModalResult::None || hidden) && isVisible()) done(0);
    });
    connect(this, &QDialog::finished, this, [this] {
        KeepUsersSize();
        showing_ = false;
        form_.Visible = false;
    });
    if (!form_.CloseBox) {
        setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                       ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    }
    if (form_.OnKeyPreview) qApp->installEventFilter(this);
    KeepTitleWhole();
    // As large as the content asks, on the screen.
    SettleLayout();
    const QSize wanted = form.Width > 0 && form.Height > 0 ? QSize(form.Width, form.Height) : sizeHint();
    const QRect available = screen()->availableGeometry();
    resize(wanted.boundedTo(available.size()).expandedTo(minimumSizeHint()));
}

void FormDialog::setVisible(bool visible) {
    const bool appearing = visible && !isVisible();
    if (appearing) {
        PlaceOnScreen();
        shownBefore_ = true;
    }
    QDialog::setVisible(visible);
    // Texts that wrap take their height only once the window is shown.
    if (appearing) PlaceOnScreen();
}

void FormDialog::ForgetMeasuredSizes() {
    for (QWidget* inner : findChildren<QWidget*>()) inner->updateGeometry();
}

void FormDialog::SettleLayout() {
    // Sizes measured while the controls were being made do not know which of them are hidden.
    for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
    layout()->activate();
}

const QWidget* FormDialog::Opener() const { return OpenerOf(*this); }

QSize FormDialog::OpeningSize() const {
    const QSize asked = sizeHint();
    if (form_.Width > 0 && form_.Height > 0) return QSize(std::max(form_.Width, asked.width()), form_.Height);
    return asked;
}

int FormDialog::NeededHeight(int width) const {
    const int needed = minimumSizeHint().height();
    const bool wraps = !content_->findChildren<WrapLayout*>().isEmpty();
    return wraps ? std::max(needed, layout()->totalHeightForWidth(width)) : needed;
}

void FormDialog::ScrollWhereTooLarge(const ScreenRoom& room, int width) {
    const QSize needed = minimumSizeHint();
    const int shownWidth = std::clamp(width, needed.width(), std::max(needed.width(), room.Inside.width()));
    if (needed.width() > room.Inside.width() || NeededHeight(shownWidth) > room.Inside.height()) ScrollContent();
}

void FormDialog::FitInside(const ScreenRoom& room, QSize wanted) {
    ScrollWhereTooLarge(room, wanted.width());
    // Scrolled controls are as wide as they need beside the scroll bar, where the screen has room.
    if (scroll_ != nullptr) {
        const int scrollBar = scroll_->verticalScrollBar()->sizeHint().width();
        wanted = wanted.expandedTo(content_->minimumSizeHint() + QSize(scrollBar, 0));
    }
    QSize fitting = wanted.boundedTo(RoomAsked(room)).expandedTo(minimumSizeHint());
    // Rows that wrap take the height of their lines at the window's width.
    if (scroll_ == nullptr) fitting.setHeight(std::max(fitting.height(), NeededHeight(fitting.width())));
    if (fitting != size()) resize(fitting);
}

void FormDialog::PlaceFrameNear(const ScreenRoom& room, QPoint corner) {
    const QPoint inside = InsideCornerNear(room, size(), corner);
    if (inside != geometry().topLeft()) setGeometry(QRect(inside, size()));
    placedWithFrame_ = room.Frame;
}

void FormDialog::PlaceOnScreen() {
    const QScopedValueRollback placing(placing_, true);
    // Shown the first time, the window measures what its form shows now.
    if (!shownBefore_) ForgetMeasuredSizes();
    SettleLayout();
    const ScreenRoom room = Room();
    if (form_.Maximized) {
        ScrollWhereTooLarge(room, room.Inside.width());
        // Also where no window manager maximises windows.
        setGeometry(room.Inside);
        placedWithFrame_ = room.Frame;
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    // Shown the first time, the window takes the size its content asks now, with the texts and
    // the controls that its form's OnShow and OnActivate have given it (a form of a size of its own
    // keeps it, as wide as its content asks), so that no list is squeezed where the screen has
    // room; never the size measured before, from what the form showed at its last opening. Later
    // it keeps the size it was given.
    FitInside(room, shownBefore_ ? size() : OpeningSize());
    const QWidget* opener = Opener();
    if (form_.OpensAt && opener != nullptr) {
        PlaceFrameNear(room, opener->frameGeometry().topLeft() + QPoint(form_.OpensAt->Right, form_.OpensAt->Down));
        return;
    }
    const QRect around = opener != nullptr ? opener->frameGeometry() : room.Available;
    PlaceFrameNear(room,
                   PlacedFrame(size().grownBy(room.Frame), around, room.Available, form_.AtTopOfScreen).topLeft());
}

void FormDialog::KeepOnScreen() {
    if (placing_ || !isVisible()) return;
    const QScopedValueRollback placing(placing_, true);
    const ScreenRoom room = Room();
    if (isMaximized()) {
        ScrollWhereTooLarge(room, room.Inside.width());
        placedWithFrame_ = room.Frame;
        return;
    }
    FitInside(room, size());
    PlaceFrameNear(room, geometry().topLeft() - QPoint(room.Frame.left(), room.Frame.top()));
}

bool FormDialog::event(QEvent* event) {
    const bool handled = QDialog::event(event);
    switch (event->type()) {
        // Laid out anew, the window may have grown with what it shows, as with a run's busy line.
        case QEvent::LayoutRequest:
            KeepOnScreen();
            break;
        // The desktop has drawn the window's frame, which differs from the one it was placed with:
        // the window is placed again once the event is over.
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
            if (isVisible() && Room().Frame != placedWithFrame_)
                QMetaObject::invokeMethod(
                    this, [this] { KeepOnScreen(); }, Qt::QueuedConnection);
            break;
        default:
            break;
    }
    return handled;
}

void FormDialog::ScrollContent() {
    if (scroll_ != nullptr) return;
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    delete layout()->replaceWidget(content_, scroll_);
    scroll_->setWidget(content_);
    // Also in a window shown already, where a new part would show only later.
    scroll_->show();
    SettleLayout();
}

void FormDialog::KeepUsersSize() {
    if (!form_.Maximized || isMaximized()) return;
    form_.Maximized = false;
    form_.Width = width();
    form_.Height = height();
}

void FormDialog::KeepTitleWhole() { qt::KeepTitleWhole(*this, *titleSpace_); }

FormDialog* FormDialog::BeingOpened() {
    return openingDialog != nullptr && !openingDialog->isVisible() ? openingDialog : nullptr;
}

void FormDialog::ShowAtOnce() {
    renderer_.Refresh();
    show();
}

ui::ModalResult FormDialog::Run() {
    form_.Result = ui::ModalResult::None;
    form_.Visible = true;
    // Modal to the window it was opened from: the windows shown beside the others stay usable.
    setWindowModality(parentWidget() != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    showing_ = true;
    {
        const OpeningScope opening(*this);
        renderer_.RunEvent([this] {
            ui::Fire(form_.OnShow);
            ui::Fire(form_.OnActivate);
        });
    }
    if (form_.Result == ui::ModalResult::None) exec();
    form_.Visible = false;
    return form_.Result;
}

void FormDialog::ShowModeless() {
    renderer_.SetModeless(true);
    setModal(false);
    const bool shown = isVisible();
    if (!shown) {
        form_.Result = ui::ModalResult::None;
        form_.Visible = true;
    }
    renderer_.RunEvent([this, shown] {
        if (!shown) ui::Fire(form_.OnShow);
        ui::Fire(form_.OnActivate);
    });
    if (!form_.Visible) return;
    showing_ = true;
    show();
    raise();
    activateWindow();
}

void FormDialog::reject() {
    // Without a close box only the window's buttons close it.
    if (!form_.CloseBox) return;
    renderer_.RunEvent([this] { ui::Dismiss(form_); });
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    const std::optional<ui::Key> key = FormKey(*event);
    bool answered = false;
    if (key) renderer_.RunEvent([&] { answered = ui::AnswerKey(form_, *key); });
    if (!answered) QDialog::keyPressEvent(event);
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isVisible()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget != this && !isAncestorOf(widget)) return false;
    const std::optional<ui::Key> key = FormKey(*static_cast<QKeyEvent*>(event));
    if (!key) return false;
    bool handled = false;
    renderer_.RunEvent([&] { handled = ui::PreviewKey(form_, *key); });
    return handled;
}

}  // namespace tesmora::qt
