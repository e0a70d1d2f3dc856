/*
 * The cell editor's entry point, which only reports that it is not available yet.
 */
#include "frame/ServiceWindows.hpp"

#include "frame/Program.hpp"

namespace tesmora::frame {

void ShowCellEditor(Program& program, const std::string& /*text*/) { program.NotAvailableYet(); }

}  // namespace tesmora::frame
