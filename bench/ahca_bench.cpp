// The agglomerative cluster module's own cost beside R's: AHCA (Ward, statistics for k = 2..9,
// saving k = 2..4) on 10,000 complete cases (unless told) x 10 variables made here, started as the R dialog's
// Run starts it, each round followed by the same AHCA.r run alone in R. Prints the median of the
// module's own part (the data file, reading the result per k, the statistics, the saved
// variables: the run's time less R's) as a share of R's time alone, with its range.
// Goal: under 10%.
//   ahca_bench build-dir [rounds [cases]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "BenchSupport.hpp"
#include "PatternBench.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RRunner.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"

namespace {

using namespace tesmora;
using Clock = std::chrono::steady_clock;

// The script the module left in the work folder, run by R as the module runs it; R's seconds.
double RunScriptAlone(run::Program& program) {
    ui::ProcessRequest request;
    request.Program = "R";
    request.Arguments = {"CMD", "BATCH", "--no-restore", "--no-save", "--no-init-file", "AHCA.r", "AHCA.r.Rout"};
    request.WorkingDir = program.Frame.RWorkFolder;
    request.Environment = {"LANGUAGE=en", "LC_ALL=C.UTF-8"};
    request.Timeout = rbridge::kRTimeLimit;
    const Clock::time_point started = Clock::now();
    const ui::ProcessResult result = program.Host().RunProcess(request);
    if (result.Outcome != ui::ProcessOutcome::Finished || result.ExitCode != 0) {
        std::fprintf(stderr, "AHCA.r did not run alone\n");
        std::exit(1);
    }
    return bench::Seconds(started);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ahca_bench build-dir [rounds [cases]]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int cases = argc > 3 ? std::max(20, std::atoi(argv[3])) : 10'000;
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    bench::FillStandardNormalTable(program, cases, 10, (session.Dir() / "table.tab").c_str());
    for (int v = 1; v <= 10; ++v) program.Window<app::MainWindow>().variableGrid.SetCell(table::VarRole, v, "X");
    rbridge::RAnalysisDialog& page = program.Window<rbridge::RAnalysisDialog>();
    page.agglomerativeDendrogram.Checked = false;
    page.agglomerativeDetailFrom.Text = "2";
    page.agglomerativeDetailTo.Text = "9";
    page.agglomerativeSave.Checked = true;
    page.agglomerativeSaveFrom.Text = "2";
    page.agglomerativeSaveTo.Text = "4";
    auto process = std::make_shared<bench::TimedRProcess>();
    program.RBridge.Process = process;

    std::vector<double> shares;
    for (int round = 0; round < rounds; ++round) {
        page.selection.FillSelectionTables(rbridge::ScaleTypeWords);
        run::SetRunReportPaths(program);
        program.Frame.AnalysisCode = rbridge::AgglomerativeClusteringCode;
        process->Seconds = 0;
        const Clock::time_point started = Clock::now();
        run::RunCurrentAnalysis(program);
        const double own = bench::Seconds(started) - process->Seconds;
        const double alone = RunScriptAlone(program);
        shares.push_back(100.0 * own / alone);
        std::printf("round %d: module's own part %.3f s, AHCA.r alone in R %.3f s, %.2f%%\n", round + 1, own, alone,
                    shares.back());
    }
    std::sort(shares.begin(), shares.end());
    std::printf("module's own part / R's time: median %.2f%% (range %.2f%% - %.2f%%) over %d rounds\n",
                shares[shares.size() / 2], shares.front(), shares.back(), rounds);
    return 0;
}
