// Sorting cases, and uniting two tables by a key and by cases, on generated tables; the tables
// are read from data files first (not timed). Prints a result record for bench/vs_r.R: the
// seconds of the step, peak memory, the cases of the result and means that R's side prints too.
//   sortmerge_bench write folder [cases]   writes the tables as .kvd and as TAB text for R
//   sortmerge_bench sort|keymerge|addcases folder
// sort: cases x 20 variables by a numeric key (about 1% empty) and a text key;
// keymerge: two thirds of cases and as many by a key that half of each file's cases share, so
//   that the united table holds cases, the most the program takes;
// addcases: cases / 2 added to cases / 2, 20 variables present in both.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchSupport.hpp"
#include "datamgmt/CaseSorting.hpp"
#include "datamgmt/FileMerging.hpp"
#include "stats/Moments.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"
#include "table/NumericColumnCache.hpp"

namespace {

using namespace tesmora;

std::uint64_t Next(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}

// A table of numbered cases: column names, and a cell maker for (case, column).
struct Generated {
    std::vector<std::string> Names;
    std::vector<std::string> Types;
    std::vector<std::vector<std::string>> Cells;  // by case
};

void Write(const Generated& table, const std::filesystem::path& kvd, const std::filesystem::path& tab) {
    const std::size_t cols = table.Names.size();
    const std::size_t rows = table.Cells.size();
    ui::GridStore data(cols + 1, rows + 1);
    ui::GridStore vars(table::VarColumnCount, cols + 1);
    std::ofstream out(tab);
    for (std::size_t c = 0; c < cols; ++c) {
        vars.Set(table::VarNumber, c + 1, std::to_string(c + 1));
        vars.Set(table::VarShortName, c + 1, table.Names[c]);
        vars.Set(table::VarType, c + 1, table.Types[c]);
        data.Set(c + 1, 0, table.Names[c]);
        out << (c ? "\t" : "") << table.Names[c];
    }
    out << "\n";
    for (std::size_t r = 0; r < rows; ++r) {
        data.Set(0, r + 1, std::to_string(r + 1));
        for (std::size_t c = 0; c < cols; ++c) {
            data.Set(c + 1, r + 1, table.Cells[r][c]);
            out << (c ? "\t" : "") << table.Cells[r][c];
        }
        out << "\n";
    }
    if (!table::WriteDataFile(kvd, data, vars)) std::exit(1);
}

Generated Numbers(std::size_t cases, std::size_t variables, std::uint64_t seed, const std::string& prefix) {
    Generated table;
    for (std::size_t c = 0; c < variables; ++c) {
        table.Names.push_back(prefix + std::to_string(c + 1));
        table.Types.push_back("num=0_0;");
    }
    table.Cells.resize(cases);
    for (auto& row : table.Cells) {
        for (std::size_t c = 0; c < variables; ++c) row.push_back(std::to_string(Next(seed) % 10000) + "." + std::to_string(Next(seed) % 10));
    }
    return table;
}

void WriteAll(const std::filesystem::path& folder, std::size_t cases) {
    std::uint64_t seed = 7;
    // Sorted: a (0..99, 1% empty), s (5 lowercase letters), then 18 numbers.
    Generated sorted = Numbers(cases, 18, 11, "x");
    sorted.Names.insert(sorted.Names.begin(), {"a", "s"});
    sorted.Types.insert(sorted.Types.begin(), {"num=0_0;", "string=5;"});
    for (auto& row : sorted.Cells) {
        std::string word;
        for (int k = 0; k < 5; ++k) word += static_cast<char>('a' + Next(seed) % 26);
        const std::uint64_t a = Next(seed) % 100;
        row.insert(row.begin(), {Next(seed) % 100 == 0 ? std::string() : std::to_string(a), word});
    }
    Write(sorted, folder / "sort.kvd", folder / "sort.txt");

    // Keys: working cases hold 1..k, added cases k/2+1 .. k/2+k, both shuffled, for k = two
    // thirds of cases: the united table has cases.
    const std::size_t keyedCases = cases / 3 * 2;
    for (int side = 0; side < 2; ++side) {
        Generated keyed = Numbers(keyedCases, 4, 21 + side, side == 0 ? "x" : "y");
        keyed.Names.insert(keyed.Names.begin(), "key");
        keyed.Types.insert(keyed.Types.begin(), "num=0_0;");
        std::vector<std::size_t> keys(keyedCases);
        for (std::size_t i = 0; i < keyedCases; ++i) keys[i] = i + 1 + (side == 0 ? 0 : keyedCases / 2);
        for (std::size_t i = keyedCases; i > 1; --i) std::swap(keys[i - 1], keys[Next(seed) % i]);
        for (std::size_t i = 0; i < keyedCases; ++i)
            keyed.Cells[i].insert(keyed.Cells[i].begin(), std::to_string(keys[i]));
        Write(keyed, folder / (side == 0 ? "work.kvd" : "added.kvd"), folder / (side == 0 ? "work.txt" : "added.txt"));
    }
    for (int side = 0; side < 2; ++side) {
        const std::string name = "cases" + std::to_string(side);
        Write(Numbers(cases / 2, 20, 31 + side, "v"), folder / (name + ".kvd"), folder / (name + ".txt"));
    }
}

table::TableModel Read(const std::filesystem::path& path) {
    table::ReadResult read = table::ReadDataFileAt(path, '.');
    if (read.Outcome != table::ReadOutcome::Ok) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return std::move(read.Model);
}

// The mean of a column's numbers over rows 1..last (all when last is 0).
void RecordMean(const char* key, const ui::GridStore& data, std::size_t col, std::size_t last = 0) {
    stats::MomentAccumulator moments;
    const std::size_t end = last > 0 ? last : data.RowCount() - 1;
    for (std::size_t row = 1; row <= end; ++row) {
        if (std::optional<double> value = table::ReadCellNumber(data.Get(col, row), '.')) moments.Add(*value);
    }
    std::printf("%s %.17g\n", key, moments.Mean());
}

void Finish(const bench::StepTimer& timer, const ui::GridStore& data) {
    timer.Record();
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    std::printf("cases %zu\n", data.RowCount() - 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sortmerge_bench write|sort|keymerge|addcases folder [cases]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::filesystem::path folder = argv[2];
    if (mode == "write") {
        WriteAll(folder, argc > 3 ? std::stoul(argv[3]) : 1'000'000);
        return 0;
    }
    if (mode == "sort") {
        table::TableModel model = Read(folder / "sort.kvd");
        ui::CellTable data;
        ui::CellTable vars;
        data.ReplaceStore(std::move(model.Data));
        vars.ReplaceStore(std::move(model.Vars));
        const bench::StepTimer timer;
        const auto failure = datamgmt::SortCases(
            data, vars, {{1, datamgmt::SortKind::Numeric, false}, {2, datamgmt::SortKind::Text, false}}, '.', true);
        Finish(timer, data.Store());
        if (failure) return 1;
        RecordMean("mean.1", data.Store(), 1, 1000);
        RecordMean("mean.2", data.Store(), 3, 1000);
        return 0;
    }
    if (mode == "keymerge" || mode == "addcases") {
        const bool byKey = mode == "keymerge";
        const table::TableModel working = Read(folder / (byKey ? "work.kvd" : "cases0.kvd"));
        const table::TableModel added = Read(folder / (byKey ? "added.kvd" : "cases1.kvd"));
        const datamgmt::MergeSources sources{working.Data, working.Vars, added.Data, added.Vars};
        std::vector<datamgmt::UnitedVariable> variables;
        const int first = byKey ? 2 : 1;
        for (int col = first; col < static_cast<int>(working.Data.ColCount()); ++col) {
            if (byKey) {
                variables.push_back({col, 0, "x" + std::to_string(col - 1)});
            } else {
                variables.push_back({col, col, "v" + std::to_string(col)});
            }
        }
        if (byKey) {
            for (int col = 2; col < static_cast<int>(added.Data.ColCount()); ++col)
                variables.push_back({0, col, "y" + std::to_string(col - 1)});
        }
        const bench::StepTimer timer;
        datamgmt::UnitedTable result = byKey ? datamgmt::UniteByKey(sources, {1, 1, "key"}, variables, {})
                                             : datamgmt::UniteCases(sources, variables, {});
        if (!result.Model) {
            std::fprintf(stderr, "the united table of %zu cases is beyond the program's limits\n", result.Cases);
            return 1;
        }
        const table::TableModel& united = *result.Model;
        Finish(timer, united.Data);
        RecordMean("mean.1", united.Data, 1);
        RecordMean("mean.2", united.Data, byKey ? 6 : 20);
        return 0;
    }
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
}
