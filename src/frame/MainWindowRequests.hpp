#pragma once
// What a dialog outside the frame may ask of the main window without knowing it.

#include "frame/Program.hpp"

namespace tesmora::frame {

// The data grid's current cell becomes the program's current cell again, as a click on the grid
// makes it; a command that changed the table under the grid calls this when it is done.
void TakeCurrentDataCell(Program& program);

// Marks the R menu's item of an analysis, in the menu's order (1 to 10), and clears the others.
void CheckRMenuItem(Program& program, int kind);

}  // namespace tesmora::frame
