#pragma once
// What the run services ask of the application shell above them, as ui::Host is what they ask of
// the desktop: the main window's status bar, a finished report shown, the busy line of a wait that
// no dialog shows, and the windows brought into the language of the language files. The shell
// installs it as the program is assembled.

#include <string>

namespace tesmora::ui {
class Button;
class StatusBar;
}  // namespace tesmora::ui

namespace tesmora::frame {

// A line that says what the program waits for, with the Cancel button that ends the wait.
class BusyLine {
public:
    virtual ~BusyLine() = default;
    // The line's own text, which a wait writes its progress after ("R is running . . .").
    virtual std::string RestingText() const = 0;
    // Shows the line with this text, or brings the text up to date.
    virtual void Show(const std::string& text) = 0;
    // Hides the line and gives it its own text back.
    virtual void Hide() = 0;
    virtual ui::Button& CancelButton() = 0;
};

class ShellPort {
public:
    virtual ~ShellPort() = default;

    // The status bar of the main window.
    virtual ui::StatusBar& MainStatusBar() = 0;
    // Shows the text report just written (FrameState::ReportPath) until the user closes it.
    virtual void ShowTextReport() = 0;
    // The busy line of a wait for another program that no open dialog shows: on the main window.
    virtual BusyLine& MainBusyLine() = 0;
    // Brings every window into the interface language from the language files.
    virtual void ApplyLanguage() = 0;
};

}  // namespace tesmora::frame
