/*
 * Ends every paste beyond the grid: NotAvailableYet, then false.
 */
#include "table/PasteBeyond.hpp"

#include "frame/Program.hpp"

namespace tesmora::table {

bool PasteBeyondTable(frame::Program& program) {
    program.NotAvailableYet();
    return false;
}

}  // namespace tesmora::table
