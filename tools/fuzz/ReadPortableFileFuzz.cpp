// Feeds arbitrary bytes to the portable-file reader: it must refuse or read them without a crash,
// and a table it accepts must have the shape the rest of the program relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datamgmt/PortableFile.hpp"
#include "table/DataTable.hpp"

using namespace tesmora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (char separator : {'.', ','}) {
        datamgmt::PorImport result = datamgmt::ParsePorFile(bytes, {separator, separator == '.'});
        const table::TableModel& model = result.Model;
        if (result.FailedStep != datamgmt::PorRead) {
            if (model.Data.ColCount() != 0 || model.Vars.RowCount() != 0) __builtin_trap();
            continue;
        }
        std::size_t variables = model.Vars.RowCount() - 1;
        bool sound = model.Vars.RowCount() >= 2 && model.Vars.ColCount() == table::VarColumnCount &&
                     model.Data.ColCount() == variables + 1 && variables <= table::MaxVariables &&
                     result.TypeMarks.size() == variables + 1 && model.Data.RowCount() >= 1 &&
                     model.Data.RowCount() - 1 <= table::MaxCases;
        if (!sound) __builtin_trap();
    }
    return 0;
}
