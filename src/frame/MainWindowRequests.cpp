#include "frame/MainWindowRequests.hpp"

#include "frame/MainWindow.hpp"

namespace tesmora::frame {

void TakeCurrentDataCell(Program& program) { ui::Fire(program.MainWindow().dataGrid.OnClick); }

void CheckRMenuItem(Program& program, int kind) { program.MainWindow().CheckRMenuItem(kind); }

}  // namespace tesmora::frame
