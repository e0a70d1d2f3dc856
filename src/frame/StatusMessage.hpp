#pragma once
// Progress texts in the status bar of a window.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

// The bar's colour alternates between the info colour and lime so that successive texts are
// seen; an empty text always takes the info colour. The text is painted at once unless the last
// paint was less than a tenth of a second ago.
void ShowStatusMessage(Program& program, ui::StatusBar& bar, const std::string& text);

}  // namespace tesmora::frame
