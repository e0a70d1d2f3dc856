/*
 * Sets texts and progress values on status and progress bars, and each change is followed by a
 * repaint through the program; the main window's bar is reached through its shell.
 */
#include "frame/StatusMessage.hpp"

#include "frame/Program.hpp"
#include "frame/ShellPort.hpp"

namespace tesmora::frame {

void ShowStatusMessage(Program& program, ui::StatusBar& bar, const std::string& text) {
    // A nonempty text turns the bar lime only when the bar now shows the info colour, so each
    // nonempty text flips the colour.
    bool toLime = !text.empty() && bar.ControlColor == ui::clInfoBk;
    bar.ControlColor = toLime ? ui::clLime : ui::clInfoBk;
    bar.SimpleText = text;
    program.PaintProgress();
}

void ShowMainStatus(Program& program, const std::string& text) {
    ShowStatusMessage(program, program.Shell().MainStatusBar(), text);
}

void ShowBarProgress(Program& program, ui::ProgressBar& bar, int done, int steps) {
    bar.Max = steps;
    bar.Position = done;
    program.PaintProgress();
}

}  // namespace tesmora::frame
