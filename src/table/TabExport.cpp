#include "table/TabExport.hpp"

#include "frame/Program.hpp"

namespace tesmora::table {

bool ExportTabDelimited(frame::Program& program, const std::filesystem::path&) {
    program.NotAvailableYet();
    return false;
}

}  // namespace tesmora::table
