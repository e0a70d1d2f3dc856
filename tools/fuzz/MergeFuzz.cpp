// Reads arbitrary bytes as two data files, the working table before the first NUL byte and the
// added file after the byte that follows it, and unites them as the merge window does: by cases
// (variables of one name paired, the others single) or by the first variable both files name
// alike, with or without the source indicator, as the bits of the byte after the NUL tell. A
// united table, saved, must open again with all its variables and cases; a merge is refused
// only beyond the table's limits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScratchFile.hpp"
#include "datamgmt/FileMerging.hpp"
#include "io/FileIo.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"

using namespace tesmora;
using namespace tesmora::table;

namespace {

std::string NameOf(const ui::GridStore& vars, std::size_t row) { return std::string(vars.Get(VarShortName, row)); }

// The data column of the added variable named so; 0 for none.
int AddedColumnOf(const TableModel& added, const std::string& name) {
    for (std::size_t row = 1; row < added.Vars.RowCount(); ++row)
        if (NameOf(added.Vars, row) == name) return static_cast<int>(row);
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = bytes.find('\0');
    if (split == std::string_view::npos || split + 1 >= bytes.size()) return 0;
    const auto choice = static_cast<unsigned char>(bytes[split + 1]);
    ReadResult working = ParseDataFile(bytes.substr(0, split), '.');
    ReadResult added = ParseDataFile(bytes.substr(split + 2), '.');
    if (working.Outcome != ReadOutcome::Ok || added.Outcome != ReadOutcome::Ok) return 0;

    const datamgmt::MergeSources sources{working.Model.Data, working.Model.Vars, added.Model.Data, added.Model.Vars};
    const bool byKey = (choice & 1) != 0;
    const datamgmt::SourceIndicator indicator{(choice & 2) != 0 ? "source01" : "", true};
    std::optional<datamgmt::UnitedVariable> key;
    std::vector<datamgmt::UnitedVariable> variables;
    std::vector<bool> addedUsed(added.Model.Vars.RowCount(), false);
    for (std::size_t row = 1; row < working.Model.Vars.RowCount(); ++row) {
        const std::string name = NameOf(working.Model.Vars, row);
        const int other = AddedColumnOf(added.Model, name);
        const bool pair = other > 0 && !addedUsed[static_cast<std::size_t>(other)];
        if (pair) addedUsed[static_cast<std::size_t>(other)] = true;
        if (byKey && pair && !key) {
            key = datamgmt::UnitedVariable{static_cast<int>(row), other, name};
        } else if (!byKey && pair) {
            variables.push_back({static_cast<int>(row), other, name});
        } else {
            variables.push_back({static_cast<int>(row), 0, name});
        }
    }
    for (std::size_t row = 1; row < added.Model.Vars.RowCount(); ++row)
        if (!addedUsed[row]) variables.push_back({0, static_cast<int>(row), NameOf(added.Model.Vars, row)});
    if (byKey && !key) return 0;

    const datamgmt::UnitedTable united = byKey ? datamgmt::UniteByKey(sources, *key, variables, indicator)
                                               : datamgmt::UniteCases(sources, variables, indicator);
    if (!united.Model) {
        if (united.Variables <= static_cast<std::size_t>(MaxVariables) && united.Cases <= static_cast<std::size_t>(MaxCases))
            __builtin_trap();
        return 0;
    }
    const std::filesystem::path& file = ScratchFile();
    if (!WriteDataFile(file, united.Model->Data, united.Model->Vars)) __builtin_trap();
    std::optional<std::string> saved = io::ReadFileBytes(file);
    std::filesystem::remove(file);
    if (!saved) __builtin_trap();
    const ReadResult again = ParseDataFile(*saved, '.');
    if (again.Outcome != ReadOutcome::Ok) __builtin_trap();
    const ui::GridStore& before = united.Model->Data;
    const ui::GridStore& after = again.Model.Data;
    if (before.ColCount() != after.ColCount() || before.RowCount() != after.RowCount()) __builtin_trap();
    return 0;
}
