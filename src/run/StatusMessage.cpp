/*
 * Writes progress into status bars and progress bars and repaints after each change.
 */
#include "run/StatusMessage.hpp"

#include "run/Program.hpp"
#include "run/ShellPort.hpp"

namespace tesmora::run {

void ShowStatusMessage(Program& program, ui::StatusBar& bar, const std::string& text) {
    // A non-empty text on an info-coloured bar turns it lime; any other text, including a
    // non-empty one on a lime bar, turns it back.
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

}  // namespace tesmora::run
