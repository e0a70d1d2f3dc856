#include "qt/FormDialog.hpp"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QSpacerItem>

namespace tesmora::qt {

namespace {

// Escape presses the form's Cancel button, as the toolkit the forms are written for does.
ui::Button* FindCancelButton(ui::Control& control) {
    for (ui::Control* child : control.Children()) {
        const bool isButton = child->Kind() == ui::ControlKind::Button || child->Kind() == ui::ControlKind::BitBtn;
        if (isButton && static_cast<ui::Button*>(child)->Cancel) return static_cast<ui::Button*>(child);
        if (ui::Button* found = FindCancelButton(*child)) return found;
    }
    return nullptr;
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
        if (form_.Result != ui::ModalResult::None && isVisible()) done(0);
    });
    KeepTitleWhole();
    // As large as the content asks, on the screen.
    // Sizes measured while the controls were being made do not know which of them are hidden.
    for (QLayout* inner : findChildren<QLayout*>()) inner->invalidate();
    layout()->activate();
    const QSize wanted = form.Width > 0 && form.Height > 0 ? QSize(form.Width, form.Height) : sizeHint();
    resize(wanted.boundedTo(screen()->availableGeometry().size()).expandedTo(minimumSizeHint()));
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
    if (form_.Result == ui::ModalResult::None) exec();
    form_.Visible = false;
    return form_.Result;
}

void FormDialog::reject() {
    renderer_.RunEvent([this] { form_.Close(); });
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    ui::Button* cancel = FindCancelButton(form_);
    if (cancel != nullptr && cancel->Visible && cancel->Enabled) renderer_.RunEvent([cancel] { cancel->Click(); });
}

}  // namespace tesmora::qt
