#pragma once
// What the benchmarks of the pattern-oriented analyses share: their arguments, every variable of
// a generated table moved into the pattern dialog's analysed list, and Run clicked and timed.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "BenchSupport.hpp"
#include "pattern/PatternDialog.hpp"
#include "table/ResetDialogs.hpp"

namespace tesmora::bench {

// build-dir tab-file [cases variables]
struct PatternBenchArgs {
    const char* BuildDir;
    const char* TabFile;
    int Cases;
    int Variables;
};

// The arguments, with the benchmark's own table size when none is given; a wrong count prints
// the usage line and gives nothing.
inline std::optional<PatternBenchArgs> ReadPatternBenchArgs(int argc, char** argv, const char* name, int cases,
                                                            int variables) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: %s build-dir tab-file [cases variables]\n", name);
        return std::nullopt;
    }
    if (argc == 5) {
        cases = std::atoi(argv[3]);
        variables = std::atoi(argv[4]);
    }
    return PatternBenchArgs{argv[1], argv[2], cases, variables};
}

// The pattern dialog opened for analysis `code` with every variable of the table analysed. The
// report is written in English, the language the record readers look for.
inline pattern::PatternDialog& AnalyseEveryVariable(frame::Program& program, int code) {
    program.MainWindow().englishButton.Click();
    pattern::PatternDialog& dialog = program.Window<pattern::PatternDialog>();
    table::ResetAnalysisDialogs(program);
    program.Frame.AnalysisCode = code;
    ui::Fire(dialog.OnActivate);
    for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, true);
    dialog.offeredVariables.ItemIndex = 0;
    ui::Fire(dialog.offeredVariables.OnClick);
    dialog.analysedArrow.Click();
    return dialog;
}

// Clicks Run and records its seconds, its CPU seconds and the process's peak memory.
inline void RecordTimedRun(pattern::PatternDialog& dialog) {
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    dialog.runButton.Click();
    Record("seconds", Seconds(start));
    Record("cpu_seconds", CpuSeconds() - cpuBefore);
    Record("peak_mb", ProcessMemoryMb("VmHWM:"));
}

}  // namespace tesmora::bench
