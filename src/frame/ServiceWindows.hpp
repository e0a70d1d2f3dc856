#pragma once
// Small service windows of the main window.

#include <string>

namespace tesmora::frame {

class Program;

// The cell editor: a memo with the text of a cell, one line per "|".
void ShowCellEditor(Program& program, const std::string& text);

}  // namespace tesmora::frame
