// EXACON (code 57) over every pair of `variables` discrete variables of `cases` cases made here,
// values 0..4 that depend on a common factor: the table is put in the grids and written as a
// TAB-separated file for R (neither timed), then the pattern dialog's Run as the user starts it.
// Prints a result record for bench/vs_r.R: seconds, peak memory, the cases and the chi-square of
// every pair in the report's order.
//   exacon_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace {

using namespace tesmora;

void FillTable(frame::Program& program, int cases, int variables, const char* tabFile) {
    ui::StringGrid& data = program.MainWindow().dataGrid;
    ui::StringGrid& vars = program.MainWindow().variableGrid;
    data.SetSize(variables + 1, cases + 1);
    vars.SetSize(table::VarColumnCount, variables + 1);
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<int> value(0, 4);
    std::uniform_real_distribution<double> uniform;
    std::ofstream tab(tabFile);
    for (int v = 1; v <= variables; ++v) {
        const std::string name = "v" + std::to_string(v);
        data.SetCell(v, 0, name);
        vars.SetCell(table::VarNumber, v, std::to_string(v));
        vars.SetCell(table::VarShortName, v, name);
        vars.SetCell(table::VarType, v, "num=0_0;");
        vars.SetCell(table::VarGroupKind, v, "none");
        tab << name << (v < variables ? '\t' : '\n');
    }
    for (int row = 1; row <= cases; ++row) {
        data.SetCell(0, row, std::to_string(row));
        const int factor = value(random);
        for (int v = 1; v <= variables; ++v) {
            // Each variable follows the factor in a share of the cases that grows with it.
            const int x = uniform(random) < 0.02 * (v % 9) ? factor : value(random);
            const std::string cell = std::to_string(x);
            data.SetCell(v, row, cell);
            tab << cell << (v < variables ? '\t' : '\n');
        }
    }
    table::LoadMissingSpecs(program);
}

void RecordChiSquares(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const std::string key = "Chi2 = ";
    int pair = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("Total number of cases read:") && pair == 0)
            std::printf("cases %d\n", std::atoi(line.c_str() + std::string("Total number of cases read:").size()));
        if (!line.starts_with("Pearson's chi-square statistic")) continue;
        const std::size_t at = line.find(key) + key.size();
        std::printf("chi.%d %s\n", ++pair, line.substr(at, line.find(' ', at) - at).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "exacon_bench", 1000000, 20);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    frame::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::ExaconCode);
    bench::RecordTimedRun(dialog);
    RecordChiSquares(program.Frame.ReportPath);
    return 0;
}
