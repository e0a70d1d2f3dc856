#include "table/VariableDialogs.hpp"

#include "frame/Program.hpp"

namespace tesmora::table {

void ShowTypeDialog(frame::Program& program, int /*row*/) { program.NotAvailableYet(); }

void ShowLabelDialog(frame::Program& program, int /*row*/) { program.NotAvailableYet(); }

}  // namespace tesmora::table
