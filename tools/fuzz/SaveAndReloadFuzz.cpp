// Reads arbitrary bytes as a data file and, when the reader accepts them, saves the table and
// reads the saved file again: the second table must be the first. Group kinds are compared by
// kind, as the writer stores every one of them by its English word.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ScratchFile.hpp"
#include "io/FileIo.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/KvdFile.hpp"

using namespace tesmora;
using namespace tesmora::table;

namespace {

bool SameCells(const ui::GridStore& a, const ui::GridStore& b, bool groupKindsByKind) {
    if (a.ColCount() != b.ColCount() || a.RowCount() != b.RowCount()) return false;
    for (std::size_t col = 0; col < a.ColCount(); ++col) {
        for (std::size_t row = 0; row < a.RowCount(); ++row) {
            bool same = groupKindsByKind && col == VarGroupKind
                            ? GroupTypeOf(a.Get(col, row)) == GroupTypeOf(b.Get(col, row))
                            : a.Get(col, row) == b.Get(col, row);
            if (!same) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::filesystem::path& file = ScratchFile();
    for (char separator : {'.', ','}) {
        ReadResult first = ParseDataFile(bytes, separator);
        if (first.Outcome != ReadOutcome::Ok) continue;
        if (!WriteDataFile(file, first.Model.Data, first.Model.Vars)) __builtin_trap();
        std::optional<std::string> saved = io::ReadFileBytes(file);
        std::filesystem::remove(file);
        if (!saved) __builtin_trap();
        ReadResult second = ParseDataFile(*saved, separator);
        if (second.Outcome != ReadOutcome::Ok) __builtin_trap();
        if (!SameCells(first.Model.Data, second.Model.Data, false) ||
            !SameCells(first.Model.Vars, second.Model.Vars, true)) {
            __builtin_trap();
        }
    }
    return 0;
}
