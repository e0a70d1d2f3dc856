#pragma once
// Progress texts in the status bar of a window.

#include <string>

#include "ui/Controls.hpp"

namespace tesmora::frame {

class Program;

// The bar's colour alternates between the info colour and lime so that successive texts are
// seen; an empty text always takes the info colour.
void ShowStatusMessage(Program& program, ui::StatusBar& bar, const std::string& text);

}  // namespace tesmora::frame
