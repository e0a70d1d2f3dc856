// Feeds arbitrary bytes to the native data-file reader: it must refuse or read them without a
// crash, and a table it accepts must have the shape the rest of the program relies on.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"

using namespace tesmora::table;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (char separator : {'.', ','}) {
        ReadResult result = ParseDataFile(bytes, separator);
        if (result.Outcome != ReadOutcome::Ok) continue;
        const TableModel& model = result.Model;
        std::size_t variables = model.Vars.RowCount() - 1;
        bool sound = model.Vars.RowCount() >= 1 && model.Vars.ColCount() == VarColumnCount &&
                     model.Data.ColCount() == variables + 1 && variables <= MaxVariables &&
                     model.Data.RowCount() >= 1 && model.Data.RowCount() - 1 <= MaxCases;
        if (!sound) __builtin_trap();
    }
    return 0;
}
