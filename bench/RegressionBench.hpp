#pragma once
// What the benchmarks of the modules computed by R share: the command line (--make
// and the run), the timed run of the R analyses dialog with the seconds of R's runs within it,
// and the figures of the report's fit tables.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BenchSupport.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"

namespace tesmora::bench {

// Selects the offered variables whose names start with one of `initials` and moves them by `arrow`.
inline void ChooseByInitials(rbridge::RAnalysisDialog& dialog, std::string_view initials, ui::SpeedButton& arrow) {
    ui::ListBox& offered = dialog.offeredVariables;
    for (int i = 0; i < offered.Count(); ++i)
        offered.SetSelected(i, initials.find(offered.Items[static_cast<std::size_t>(i)][0]) != std::string_view::npos);
    ui::Fire(offered.OnClick);
    arrow.Click();
}

// The cases read and, as r.1, r.2, ..., cell `column` of every row of the fit tables whose column
// titles start with `titles`.
inline void RecordFitFigures(const std::filesystem::path& report, std::string_view titles, std::size_t column) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    bool cases = false;
    int model = 0;
    for (std::size_t at = 0; at < lines.size(); ++at) {
        if (!cases) cases = RecordCasesRead(lines[at]);
        if (!lines[at].starts_with(titles)) continue;
        for (std::size_t row = at + 1; row < lines.size() && lines[row].starts_with("  "); ++row) {
            std::printf("r.%d %s\n", ++model, Trimmed(TabCells(lines[row])[column]).c_str());
        }
    }
}

struct RegressionBench {
    const char* Name;  // in the usage line
    std::size_t DefaultCases;
    std::function<table::TableModel(std::size_t cases)> Generate;
    int AnalysisCode;
    // The roles of the variables and the options on the dialog's page.
    std::function<void(rbridge::RAnalysisDialog&)> SetUp;
    std::string_view FitTitles;  // the start of the fit tables' column titles
    std::size_t FitColumn;       // the cell of each model's row recorded
    // The answers to the questions the run asks, queued on the session's host; none when empty.
    std::function<void(ui::HeadlessHost&)> Answers;
};

// The main of such a benchmark: `--make file.kvd file.txt [cases]` writes the generated table
// and the same values as TAB-delimited text; `file.kvd build-dir` opens the table (not timed),
// times the dialog's Run and records the seconds of R and of graphviz within it, how many times R
// was started and the fit tables' figures.
inline int RunRegressionBench(int argc, char** argv, const RegressionBench& bench) {
    if (const std::optional<std::size_t> cases = MakeCommandCases(argc, argv, bench.DefaultCases))
        return WriteTableFiles(bench.Generate(*cases), argv[2], argv[3]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s --make file.kvd file.txt [cases]\n       %s file.kvd build-dir\n", bench.Name,
                     bench.Name);
        return 2;
    }
    HeadlessSession session(argv[2]);
    run::Program& program = *session.program;
    auto rProcess = std::make_shared<TimedRProcess>();
    program.RBridge.Process = rProcess;
    const TimedProgram graphviz(argv[0], session.Dir() / "graphviz-runs.txt", "dot");
    program.RBridge.DotProgram = graphviz.Path();
    session.Open(argv[1]);
    program.Frame.UiEnglish = true;  // the report lines read below
    program.Frame.AnalysisCode = bench.AnalysisCode;
    rbridge::RAnalysisDialog& dialog = program.Window<rbridge::RAnalysisDialog>();
    dialog.FormActivate();
    bench.SetUp(dialog);
    if (bench.Answers) bench.Answers(session.host);
    RecordTimedRun(dialog);
    Record("r_seconds", rProcess->Seconds);
    Record("r_starts", rProcess->Starts);
    Record("graphviz_seconds", graphviz.Seconds());
    RecordFitFigures(program.Frame.ReportPath, bench.FitTitles, bench.FitColumn);
    return 0;
}

}  // namespace tesmora::bench
