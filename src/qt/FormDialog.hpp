#pragma once
// A form of the widget model shown as a dialog window, modally or beside the others: the form
// renderer fills it, Enter and Escape are the form's keys, and a result given by a handler ends the
// showing.

#include <QDialog>
#include <QString>

#include "qt/FormRenderer.hpp"

class QSpacerItem;

namespace tesmora::qt {

// The width a window needs to show its whole title in its title bar, with the window buttons.
int TitleBarWidth(const QString& title);

class FormDialog : public QDialog {
public:
    FormDialog(ui::Form& form, QWidget* parent);

    // Shows the form modally until a handler gives it a result or the user closes it and the
    // form's close query agrees.
    ui::ModalResult Run();
    // Shows the form beside the other windows and returns at once; a form shown already comes to
    // the front and is activated again.
    void ShowModeless();

    FormRenderer& Renderer() { return renderer_; }

    // The window's close button: the form's close query decides; a form without a close box stays.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The form's key preview sees Enter and Escape pressed anywhere in the window first.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window is never narrower than its title needs.
    void KeepTitleWhole();

    ui::Form& form_;
    FormRenderer renderer_;
    QSpacerItem* titleSpace_;
    // Shown by Run or ShowModeless, which end when the model hides the form.
    bool showing_ = false;
};

}  // namespace tesmora::qt
