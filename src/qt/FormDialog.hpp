#pragma once
// A form of the widget model shown as a dialog window: the form renderer fills it, Escape presses
// the form's Cancel button, and a result given by a handler ends the showing.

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

    FormRenderer& Renderer() { return renderer_; }

    // The window's close button: the form's close query decides.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The window is never narrower than its title needs.
    void KeepTitleWhole();

    ui::Form& form_;
    FormRenderer renderer_;
    QSpacerItem* titleSpace_;
};

}  // namespace tesmora::qt
