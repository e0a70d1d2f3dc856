#pragma once
// The program's main window over its main form: the form's MainMenu becomes the menu bar, the
// speed buttons of a panel lying directly on the form become a toolbar, its StatusBar the status
// bar, and everything else (the page control with the grids) is rendered in the middle.

#include <QMainWindow>
#include <memory>
#include <utility>
#include <vector>

#include "qt/FormRenderer.hpp"

class QToolBar;

namespace tesmora::qt {

class MainWindowView : public QMainWindow {
    Q_OBJECT
public:
    // The window starts maximised: show() shows it so.
    explicit MainWindowView(ui::Form& form, QWidget* parent = nullptr);
    ~MainWindowView() override;

    FormRenderer& Renderer() const { return *renderer_; }
    // Brings the whole window up to date with the form; runs after every event.
    void RefreshFromModel();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The form's close query decides whether the window (and so the program) closes; a command that
    // closes the form closes the window too.
    void closeEvent(QCloseEvent* event) override;

private:
    void AddToolBar(ui::Panel& panel);
    void Activate();
    void AddShortcutsOf(ui::Control& menu);

    ui::Form& form_;
    std::unique_ptr<FormRenderer> renderer_;
    bool activated_ = false;
    std::vector<std::pair<const ui::Panel*, QToolBar*>> toolBars_;
};

}  // namespace tesmora::qt
