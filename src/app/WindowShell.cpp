/*
 * Implements the shell port by forwarding each call to the program's windows, mostly the main
 * window. The nested busy line keeps state between Show and Hide: whether the please-wait window
 * is up, and the status text it replaced.
 */
#include "app/WindowShell.hpp"

#include "app/Language.hpp"
#include "app/MainWindow.hpp"
#include "app/ReportViewer.hpp"
#include "run/PleaseWaitWindows.hpp"
#include "run/Program.hpp"

namespace tesmora::app {

ui::StatusBar& WindowShell::MainStatusBar() { return program_.Window<MainWindow>().statusBar; }

void WindowShell::ShowTextReport() { program_.Host().ShowModal(program_.Window<ReportViewer>()); }

void WindowShell::ApplyLanguage() { app::ApplyLanguage(program_); }

void WindowShell::ShowSelectedVariable() { program_.Window<MainWindow>().ShowSelectedVariable(); }

void WindowShell::OpenGroupKindChoice(int row, bool open) { program_.Window<MainWindow>().OpenGroupKindChoice(row, open); }

void WindowShell::CheckRMenuItem(int kind) { program_.Window<MainWindow>().CheckRMenuItem(kind); }

std::string WindowShell::MainWindowBusyLine::RestingText() const {
    return program_.Text("R is running . . .", "Az R fut . . .");
}

// Only the first Show saves the status bar's text and shows the wait window with its Cancel
// button. Later calls while shown just replace the text, so statusBefore_ still holds the text
// from before the first call.
void WindowShell::MainWindowBusyLine::Show(const std::string& text) {
    ui::StatusBar& bar = program_.Window<MainWindow>().statusBar;
    if (shown_) {
        bar.SimpleText = text;
        return;
    }
    statusBefore_ = bar.SimpleText;
    bar.SimpleText = text;
    run::RunWaitWindow& wait = program_.Window<run::RunWaitWindow>();
    wait.cancelButton.Visible = true;
    program_.Host().ShowWaitWindow(wait);
    shown_ = true;
}

void WindowShell::MainWindowBusyLine::Hide() {
    // A Hide without a prior Show does nothing, so the saved text is restored at most once per
    // Show.
    if (!shown_) return;
    run::RunWaitWindow& wait = program_.Window<run::RunWaitWindow>();
    program_.Host().HideWaitWindow(wait);
    wait.cancelButton.Visible = false;
    program_.Window<MainWindow>().statusBar.SimpleText = statusBefore_;
    shown_ = false;
}

ui::Button& WindowShell::MainWindowBusyLine::CancelButton() { return program_.Window<run::RunWaitWindow>().cancelButton; }

}  // namespace tesmora::app
