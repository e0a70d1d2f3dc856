#include "qt/FormDialog.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QSpacerItem>
#include <optional>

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

// Room for the window's icon and its minimise, maximise and close buttons.
constexpr int kTitleBarButtonsWidth = 140;

}  // namespace

int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarButtonsWidth;
}

FormDialog::FormDialog(ui::Form& form, QWidget* parent)
    : QDialog(parent), form_(form), renderer_(form, *this), titleSpace_(new QSpacerItem(0, 0)) {
    layout()->addItem(titleSpace_);
    renderer_.SetAfterEvent([this] {
        renderer_.Refresh();
        KeepTitleWhole();
        // A window the model hid is closed too.
        const bool hidden = showing_ && !form_.Visible;
        if ((form_.Result != ui::ModalResult::None || hidden) && isVisible()) done(0);
    });
    connect(this, &QDialog::finished, this, [this] {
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
    // Sizes measured while the controls were being made do not know which of them are hidden.
    for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
    layout()->activate();
    const QSize wanted = form.Width > 0 && form.Height > 0 ? QSize(form.Width, form.Height) : sizeHint();
    const QRect available = screen()->availableGeometry();
    resize(wanted.boundedTo(available.size()).expandedTo(minimumSizeHint()));
    if (form.AtTopOfScreen) move(available.left() + (available.width() - width()) / 2, available.top());
}

void FormDialog::KeepTitleWhole() {
    const int width = TitleBarWidth(windowTitle());
    if (width == titleSpace_->sizeHint().width()) return;
    titleSpace_->changeSize(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
}

ui::ModalResult FormDialog::Run() {
    form_.Result = ui::ModalResult::None;
    form_.Visible = true;
    renderer_.RunEvent([this] {
        ui::Fire(form_.OnShow);
        ui::Fire(form_.OnActivate);
    });
    if (form_.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    // Modal to the window it was opened from: the windows shown beside the others stay usable.
    if (parentWidget() != nullptr) setWindowModality(Qt::WindowModal);
    showing_ = true;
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
    renderer_.RunEvent([this] { form_.Close(); });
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
