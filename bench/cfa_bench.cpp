// CFA (code 56) over a table of `cases` x `variables` ten-valued variables made here, so that
// there are 10^variables possible configurations: the table is put in the grids and written as a
// TAB-separated file for R (neither timed), then the pattern dialog's Run as the user starts it.
// Prints a result record for bench/vs_r.R: seconds, peak memory, the cases, the number of tested
// configurations (n.tested) and the expected frequency of each (cfg.<configuration>).
//   cfa_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"

namespace {

using namespace tesmora;

// Values 1..10, skewed towards the small ones and tied to a common factor, so that some
// configurations are frequent enough to be types and many unobserved ones are worth testing.
void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::geometric_distribution<int> value(0.45);
    std::uniform_real_distribution<double> uniform;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const int common = std::min(value(random), 9);
        for (std::string& cell : cells)
            cell = std::to_string(1 + (uniform(random) < 0.5 ? common : std::min(value(random), 9)));
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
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
        const std::vector<std::string> cells = bench::TabCells(line);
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
    run::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::CfaCode);
    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
