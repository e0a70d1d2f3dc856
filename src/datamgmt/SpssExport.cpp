#include "datamgmt/SpssExport.hpp"

#include "frame/Program.hpp"

namespace tesmora::datamgmt {

bool ExportToSpss(frame::Program& program, const std::filesystem::path&, const std::filesystem::path&) {
    program.NotAvailableYet();
    return false;
}

}  // namespace tesmora::datamgmt
