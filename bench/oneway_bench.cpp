// The one-way comparison (code 21) of the 1,000,000 cases of kvd_bench's table: five interval
// dependent variables (v3, v4, v5, v19, v20) over the ten groups of v2 (0..120 in intervals of
// 12), no filter and no trimming. Times File > Open and the dialog's Run together, as R's side
// times its read and its computing. Prints a result record for bench/vs_r.R: the seconds, peak
// memory, the cases read, and per dependent j and group k the size, mean and SD (n.j_k, mean.j_k,
// sd.j_k) and Levene's F (levene.j) as the report prints them. With --full the run also trims 20%
// and takes v9 as its covariate, and the record adds per dependent the F of the analysis of
// variance (anova.j), Welch's W (welch.j), the trimmed-means F (ft.j) and the F of the analysis
// of covariance (ancova.j).
//   oneway_bench file build-dir [--full]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.hpp"
#include "app/MainWindow.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/OneWayComparison.hpp"
#include "io/FileIo.hpp"
#include "run/ReportFrame.hpp"
#include "table/DataTable.hpp"

namespace {

using namespace tesmora;

constexpr int kDependents[] = {3, 4, 5, 19, 20};
constexpr int kGrouping = 2;
constexpr int kCovariate = 9;

std::string GroupDefinition() {
    std::string labels;
    for (int k = 0; k < 10; ++k) {
        labels += std::to_string(12 * k) + "_" + std::to_string(12 * (k + 1)) + "=g" + std::to_string(k + 1) + ";/";
    }
    return labels;
}

// The statistic after ") = " of a test line.
std::string StatisticOf(const std::string& line) {
    const std::size_t equals = line.find(") = ");
    return bench::Trimmed(line.substr(equals + 4, line.find("  (", equals + 4) - equals - 4));
}

void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    int dependent = 0;
    const std::pair<const char*, const char*> tests[] = {{"    - ANOVA: F(", "anova"},
                                                         {"    - Robust Welch ANOVA: W(", "welch"},
                                                         {"    - Ft(", "ft"},
                                                         {"Testing the equality of adjusted group means: F(", "ancova"}};
    for (const std::string& line : lines) {
        if (line.starts_with("DEPENDENT VARIABLE:")) ++dependent;
        for (const auto& [start, key] : tests) {
            if (line.starts_with(start)) std::printf("%s.%d %s\n", key, dependent, StatisticOf(line).c_str());
        }
        if (line.starts_with("\tTOTAL:") && dependent == 1)
            std::printf("cases %s\n", bench::Trimmed(line.substr(line.rfind('\t') + 1)).c_str());
        if (line.starts_with("    - Levene")) {
            const std::size_t equals = line.find(") = ");
            std::printf("levene.%d %s\n", dependent,
                        line.substr(equals + 4, line.find(' ', equals + 4) - equals - 4).c_str());
        }
        const std::vector<std::string> cells = bench::TabCells(line);
        if (cells.size() < 7 || dependent == 0) continue;
        const int group = std::atoi(cells[0].c_str());
        if (group <= 0) continue;
        std::printf("n.%d_%d %s\n", dependent, group, bench::Trimmed(cells[2]).c_str());
        std::printf("mean.%d_%d %s\n", dependent, group, bench::Trimmed(cells[3]).c_str());
        std::printf("sd.%d_%d %s\n", dependent, group, bench::Trimmed(cells[4]).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool full = argc == 4 && std::string(argv[3]) == "--full";
    if (argc != 3 && !full) {
        std::fprintf(stderr, "usage: oneway_bench file build-dir [--full]\n");
        return 2;
    }
    bench::HeadlessSession session(argv[2]);
    run::Program& program = *session.program;
    const double cpuBefore = bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    session.Open(argv[1]);
    ui::CellTable& vars = program.Data.Dictionary;
    vars.SetCell(table::VarLabels, kGrouping, GroupDefinition());
    vars.SetCell(table::VarGroupKind, kGrouping, "intervals");
    for (int row = 1; row < vars.RowCount(); ++row) vars.SetCell(table::VarRole, row, "");
    vars.SetCell(table::VarRole, kGrouping, "G");
    for (int v : kDependents) vars.SetCell(table::VarRole, v, "X");
    if (full) vars.SetCell(table::VarRole, kCovariate, "C");
    program.Frame.UiEnglish = true;  // the report lines read below
    comparisons::ComparisonDialog& dialog = program.Window<comparisons::ComparisonDialog>();
    program.Frame.AnalysisCode = comparisons::OneWayIndependentCode;
    dialog.FormActivate();
    if (full) dialog.trimPercent.Text = "20";
    dialog.selection.FillSelectionTables(comparisons::LevelWords);
    run::SetRunReportPaths(program);
    comparisons::RunOneWayIndependentComparison(program);
    bench::Record("seconds", bench::Seconds(start));
    bench::Record("cpu_seconds", bench::CpuSeconds() - cpuBefore);
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
