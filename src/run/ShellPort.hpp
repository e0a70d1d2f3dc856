#pragma once
// What the run services and the dialogs ask of the application shell above them, as ui::Host is
// what they ask of the desktop: the main window's status bar, a finished report shown, the busy
// line of a wait that no dialog shows, the windows brought into the language of the language
// files, and the main window's views of the current variable and the R menu. The shell
// installs it as the program is assembled.

#include <string>

namespace tesmora::ui {
class Button;
class StatusBar;
}  // namespace tesmora::ui

namespace tesmora::run {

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
    // The variable grid's current variable becomes the program's current variable again, and its
    // properties are shown, as a click on the grid shows them.
    virtual void ShowSelectedVariable() = 0;
    // The group-kind dialog for the variable of a definition row: the row becomes the current
    // variable, the dialog's choice is preset to its kind, and the dialog opens when open is
    // true. A kind word that is neither kind nor "none" opens nothing.
    virtual void OpenGroupKindChoice(int row, bool open) = 0;
    // Marks the R menu's item of an analysis, in the menu's order (1 to 10), and clears the others.
    virtual void CheckRMenuItem(int kind) = 0;
};

}  // namespace tesmora::run
