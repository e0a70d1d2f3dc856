#pragma once
// Progress shown in a window: texts in its status bar, the position of a progress bar.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::run {

class Program;

// The bar's colour alternates between the info colour and lime so that successive texts are
// seen; an empty text always takes the info colour. The text is painted at once unless the last
// paint was less than a tenth of a second ago.
void ShowStatusMessage(Program& program, ui::StatusBar& bar, const std::string& text);
// The same in the main window's status bar.
void ShowMainStatus(Program& program, const std::string& text);

// Moves the bar to `done` of `steps`, painted as the status texts are.
void ShowBarProgress(Program& program, ui::ProgressBar& bar, int done, int steps);

}  // namespace tesmora::run
