// CFA (code 56) over a table of `cases` x `variables` ten-valued variables made here, so that
// there are 10^variables possible configurations: the table is put in the grids and written as a
// TAB-separated file for R (neither timed), then the pattern dialog's Run as the user starts it.
// Prints a result record for bench/vs_r.R: seconds, peak memory, the cases, the number of tested
// configurations (n.tested) and the expected frequency of each (cfg.<configuration>).
//   cfa_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"
#include "table/CaseReader.hpp"
#include "table/DataTable.hpp"

namespace {

using namespace tesmora;

// Values 1..10, skewed towards the small ones and tied to a common factor, so that some
// configurations are frequent enough to be types and many unobserved ones are worth testing.
void FillTable(frame::Program& program, int cases, int variables, const char* tabFile) {
    ui::StringGrid& data = program.MainWindow().dataGrid;
    ui::StringGrid& vars = program.MainWindow().variableGrid;
    data.SetSize(variables + 1, cases + 1);
    vars.SetSize(table::VarColumnCount, variables + 1);
    std::mt19937_64 random(20261212);
    std::geometric_distribution<int> value(0.45);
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
        const int common = std::min(value(random), 9);
        for (int v = 1; v <= variables; ++v) {
            const int x = 1 + (uniform(random) < 0.5 ? common : std::min(value(random), 9));
            data.SetCell(v, row, std::to_string(x));
            tab << x << (v < variables ? '\t' : '\n');
        }
    }
    table::LoadMissingSpecs(program);
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream row(line);
    for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
    return cells;
}

// The rows of the test table: configuration, O, E, ...; the tenth value shows as ":".
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    bool table = false;
    int tested = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("Number of cases without missing values") || line.starts_with("Total number of cases read:"))
            std::printf("cases %d\n", std::atoi(line.c_str() + line.find_first_of("0123456789")));
        if (line.starts_with("Config.")) {
            table = true;
            continue;
        }
        if (!table) continue;
        if (line.starts_with("Total")) break;
        const std::vector<std::string> cells = Cells(line);
        std::string config = cells[0];
        for (char& c : config) c = c == ':' ? 'A' : c;
        std::printf("cfg.%s %s\n", config.c_str(), cells[2].c_str());
        ++tested;
    }
    std::printf("n.tested %d\n", tested);
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "cfa_bench", 30000, 8);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    frame::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::CfaCode);
    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
