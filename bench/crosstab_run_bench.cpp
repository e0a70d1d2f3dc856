// The crosstab analysis (code 34) of every pair of `variables` discrete variables (one list) of
// `cases` cases made here, values 0..4 that depend on a common factor, filter off: the table is put
// in the grids and written as a TAB-separated file for R (neither timed), then the relationship
// dialog's Run as the user starts it. Prints a result record for bench/vs_r.R: seconds, peak
// memory, the cases and the chi-square of every pair in the report's order (X_i with X_j, j > i).
//   crosstab_run_bench build-dir tab-file [cases variables]
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"
#include "relations/RelationshipDialog.hpp"

namespace {

using namespace tesmora;

void FillTable(frame::Program& program, int cases, int variables, const char* tabFile) {
    std::uniform_int_distribution<int> value(0, 4);
    std::uniform_real_distribution<double> uniform;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const int factor = value(random);
        // Each variable follows the factor in a share of the cases that grows with it.
        for (std::size_t v = 1; v <= cells.size(); ++v)
            cells[v - 1] = std::to_string(uniform(random) < 0.02 * static_cast<double>(v % 9) ? factor : value(random));
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

void RecordChiSquares(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const std::string start = "Pearson's chi-square (df = ";
    const std::string key = ") = ";
    int pair = 0;
    for (const std::string& line : lines) {
        if (line.starts_with("Total number of cases read:") && pair == 0)
            std::printf("cases %d\n", std::atoi(line.c_str() + std::string("Total number of cases read:").size()));
        if (!line.starts_with(start)) continue;
        std::size_t at = line.find(key) + key.size();
        at = line.find_first_not_of(' ', at);
        std::printf("chi.%d %s\n", ++pair, line.substr(at, line.find(' ', at) - at).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "crosstab_run_bench", 100000, 50);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    frame::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    program.Frame.UiEnglish = true;  // the report lines read below
    table::ResetAnalysisDialogs(program);
    relations::RelationshipDialog& dialog = program.Window<relations::RelationshipDialog>();
    program.Frame.AnalysisCode = relations::CrosstabCode;
    dialog.analysis.SetItemIndex(2);
    dialog.FormActivate();
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, true);
    ui::Fire(dialog.offeredVariables.OnClick);
    dialog.xArrow.Click();
    const double cpuBefore = bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    dialog.RunAnalysis();
    bench::Record("seconds", bench::Seconds(start));
    bench::Record("cpu_seconds", bench::CpuSeconds() - cpuBefore);
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    RecordChiSquares(program.Frame.ReportPath);
    return 0;
}
