/*
 * Answers dialogs' requests by finding the program's main window and passing each request on to
 * it.
 */
#include "frame/MainWindowRequests.hpp"

#include "frame/MainWindow.hpp"

namespace tesmora::frame {

// Firing the grid's click event runs the same handler that a user's click on the grid runs.
void TakeCurrentDataCell(Program& program) { ui::Fire(program.Window<frame::MainWindow>().dataGrid.OnClick); }

void CheckRMenuItem(Program& program, int kind) { program.Window<frame::MainWindow>().CheckRMenuItem(kind); }

}  // namespace tesmora::frame
