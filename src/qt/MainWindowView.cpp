#include "qt/MainWindowView.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTimer>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include "qt/QtConvert.hpp"
#include "qt/QtHost.hpp"

namespace tesmora::qt {

namespace {

using ui::ControlKind;

bool OnForm(const ui::Control& control) {
    return control.Parent() != nullptr && control.Parent()->Kind() == ControlKind::Form;
}

bool IsToolBarPanel(const ui::Control& control) {
    if (control.Kind() != ControlKind::Panel || !OnForm(control)) return false;
    for (const ui::Control* child : control.Children()) {
        if (child->Kind() == ControlKind::SpeedButton) return true;
    }
    return false;
}

bool IsToolBarButton(const ui::Control& control) {
    return control.Kind() == ControlKind::SpeedButton && IsToolBarPanel(*control.Parent());
}

// What the window's own bars show is not rendered again in the middle; neither is a panel that
// holds nothing but toolbar buttons.
bool ShownByWindowBars(const ui::Control& control) {
    if (OnForm(control) && (control.Kind() == ControlKind::MainMenu || control.Kind() == ControlKind::StatusBar)) {
        return true;
    }
    if (IsToolBarButton(control)) return true;
    if (!IsToolBarPanel(control)) return false;
    for (const ui::Control* child : control.Children()) {
        if (!IsToolBarButton(*child)) return false;
    }
    return true;
}

// The window's place when it is not maximised: centred in the screen's free area, an eighth of it in
// from each side, which leaves room for any frame.
QRect RestoredPlace(const QRect& available) {
    const int across = available.width() / 8;
    const int down = available.height() / 8;
    return available.adjusted(across, down, -across, -down);
}

}  // namespace

MainWindowView::MainWindowView(ui::Form& form, QWidget* parent) : QMainWindow(parent), form_(form) {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    renderer_ = std::make_unique<FormRenderer>(form_, *central, ShownByWindowBars);
    for (ui::Control* child : form_.Children()) {
        if (!OnForm(*child)) continue;
        if (child->Kind() == ControlKind::MainMenu) {
            setMenuBar(static_cast<QMenuBar*>(renderer_->RenderSeparately(*child, *this)));
            AddShortcutsOf(*child);
        } else if (child->Kind() == ControlKind::StatusBar) {
            setStatusBar(static_cast<QStatusBar*>(renderer_->RenderSeparately(*child, *this)));
        } else if (IsToolBarPanel(*child)) {
            AddToolBar(static_cast<ui::Panel&>(*child));
        }
    }
    renderer_->SetAfterEvent([this] { RefreshFromModel(); });
    // Maximised; restored, the window takes the place given before, where the desktop draws its frame
    // and title bar on the screen too.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(RestoredPlace(screen->availableGeometry()));
    setWindowState(Qt::WindowMaximized);
    RefreshFromModel();
}

MainWindowView::~MainWindowView() = default;

void MainWindowView::AddToolBar(ui::Panel& panel) {
    QToolBar* bar = addToolBar(ToQString(panel.Name()));
    bar->setObjectName(ToQString(panel.Name()));
    bar->setMovable(false);
    // Each button is an item of the toolbar, which folds the buttons that find no room in the window
    // (at a large font) behind its extension button. They stand apart as in a row of buttons.
    bar->layout()->setSpacing(style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, bar));
    for (ui::Control* child : panel.Children()) {
        if (!IsToolBarButton(*child)) continue;
        QWidget* button = renderer_->RenderSeparately(*child, *bar);
        bar->addWidget(button);
        // Raised as the program's buttons are, which the toolbar would draw flat.
        if (auto* toolButton = qobject_cast<QToolButton*>(button)) toolButton->setAutoRaise(false);
    }
    toolBars_.emplace_back(&panel, bar);
}

void MainWindowView::AddShortcutsOf(ui::Control& menu) {
    // Qt ignores the shortcut of an item in a hidden sub-menu; the window itself carries them all,
    // so the program's hot keys work wherever their items sit.
    for (ui::Control* child : menu.Children()) {
        if (child->Kind() != ControlKind::MenuItem) continue;
        auto& item = static_cast<ui::MenuItem&>(*child);
        if (!item.ShortCut.empty()) {
            if (QAction* action = renderer_->ActionOf(item)) addAction(action);
        }
        AddShortcutsOf(item);
    }
}

void MainWindowView::RefreshFromModel() {
    // The main window's font is the program's: every window, grid and cell editor takes it.
    if (form_.FontSize > 0 && QApplication::font().pointSize() != form_.FontSize) SetProgramFontSize(form_.FontSize);
    renderer_->Refresh();
    for (const auto& [panel, bar] : toolBars_) {
        if (bar->isHidden() == panel->Visible) bar->setVisible(panel->Visible);
    }
    // A command closed the form (File > Exit): the window closes as by its close box.
    if (!form_.Visible && isVisible()) close();
}

bool MainWindowView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && renderer_) Activate();
    return QMainWindow::event(event);
}

void MainWindowView::Activate() {
    activated_ = true;
    renderer_->RunEvent([this] { ui::Fire(form_.OnActivate); });
}

void MainWindowView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous()) return;
    form_.Visible = true;
    renderer_->RunEvent([this] { ui::Fire(form_.OnShow); });
    // Without a window manager no activation event may ever come, yet the form's first activation
    // (which opens the command-line file) must run.
    QTimer::singleShot(0, this, [this] {
        if (!activated_) Activate();
    });
}

void MainWindowView::closeEvent(QCloseEvent* event) {
    // A form that a command closed has agreed already.
    bool canClose = !form_.Visible;
    if (!canClose) renderer_->RunEvent([&] { canClose = form_.Close(); });
    if (canClose)
        event->accept();
    else
        event->ignore();
}

}  // namespace tesmora::qt
