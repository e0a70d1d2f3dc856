// Basic (code 11) or detailed (code 12) descriptive statistics of every variable of a data
// file, run as the user runs them: File > Open first (not timed), then the dialog with every
// variable moved to the analysed list, and its Run twice: the first run after the open and a
// second one over the unchanged table. Prints a result record for bench/vs_r.R: the seconds of
// both runs, peak memory, then the cases and the figures of the report's table as it prints
// them.
//   descriptives_bench file build-dir code
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.hpp"
#include "descriptives/Descriptives.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "io/FileIo.hpp"

namespace {

using namespace tesmora;

// The cases read, and the cells of the report's table rows ("  1. " + TAB-separated cells) that
// R computes too, by the row's index: cases, mean and SD of code 11; cases, mean and standard
// error of code 12 (after the median).
void RecordReportFigures(const std::filesystem::path& report, int code) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const std::vector<std::pair<const char*, std::size_t>> figures =
        code == descriptives::BasicStatisticsCode
            ? std::vector<std::pair<const char*, std::size_t>>{{"n", 2}, {"mean", 3}, {"sd", 4}}
            : std::vector<std::pair<const char*, std::size_t>>{{"n", 2}, {"mean", 4}, {"se", 5}};
    for (const std::string& line : lines) {
        for (const std::string casesRead : {"Number of cases read:", "A beolvasott összes eset száma:"}) {
            if (line.starts_with(casesRead)) std::printf("cases %d\n", std::atoi(line.c_str() + casesRead.size()));
        }
        const std::vector<std::string> cells = bench::TabCells(line);
        const int index = cells.size() > 5 ? std::atoi(cells[0].c_str()) : 0;
        if (index <= 0) continue;
        for (const auto& [key, position] : figures) {
            std::string text = cells[position];
            text.erase(0, text.find_first_not_of(' '));
            std::printf("%s.%d %s\n", key, index, text.c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: descriptives_bench file build-dir code\n");
        return 2;
    }
    const int code = std::atoi(argv[3]);
    bench::HeadlessSession session(argv[2]);
    run::Program& program = session.Open(argv[1]);
    descriptives::DescriptivesDialog& dialog = program.Window<descriptives::DescriptivesDialog>();
    program.Frame.AnalysisCode = code;
    dialog.FormActivate();
    dialog.resetButton.Click();
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, true);
    dialog.analysedArrow.Click();

    const char* keys[] = {"seconds", "seconds2"};
    const char* cpuKeys[] = {"cpu_seconds", "cpu_seconds2"};
    for (int run = 0; run < 2; ++run) {
        const double cpuBefore = bench::CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        dialog.RunAnalysis();
        bench::Record(keys[run], bench::Seconds(start));
        bench::Record(cpuKeys[run], bench::CpuSeconds() - cpuBefore);
    }
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    RecordReportFigures(program.Frame.ReportPath, code);
    return 0;
}
