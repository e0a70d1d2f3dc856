/*
 * Both functions only call the program's NotAvailableYet and ignore the entries and the mode.
 */
#include "table/ErrorList.hpp"

#include "frame/Program.hpp"

namespace tesmora::table {

void ShowErrorList(frame::Program& program, const std::vector<std::string>& /*entries*/, bool /*modal*/) {
    program.NotAvailableYet();
}

void ShowEntryCheckWindow(frame::Program& program) { program.NotAvailableYet(); }

}  // namespace tesmora::table
