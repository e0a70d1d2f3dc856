#pragma once
// Progress texts in the status bar of a named window.

#include <string>
#include <string_view>

namespace tesmora::frame {

class Program;

// windowName is "MainForm", "KijelolForm", "K20Form", "K31Form", "TyrnaDesForm" or
// "R_rutForm". The bar's colour alternates between the info colour and lime so that
// successive texts are seen; an empty text always takes the info colour.
void ShowStatusMessage(Program& program, const std::string& text, std::string_view windowName);

}  // namespace tesmora::frame
