// The exploratory factor analysis module's own cost beside R's: EFA (ML, Promax, 4 factors,
// scores saved) on 100,000 complete cases (unless told) x 20 variables made here, started as the R dialog's Run
// starts it, each round followed by the same R scripts (the dependence check, the diagnostics,
// the model) run alone in R. Prints the median of the module's own part (the passes over the
// cases, the data file, reading the results, the report and the saved scores: the run's time
// less R's) as a share of R's time alone, with its range. Goal: under 10%.
//   efa_bench build-dir [rounds [cases]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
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
namespace fs = std::filesystem;

// R timed as the run starts it; a copy of each script is kept, since the module deletes the
// dependence check's script after its run.
class KeptScriptsRProcess : public bench::TimedRProcess {
public:
    std::vector<std::string> Scripts;
    std::vector<ui::ProcessResult> RunTogether(ui::Host& host, std::span<const ui::ProcessRequest> requests) override {
        for (const ui::ProcessRequest& request : requests) {
            const std::string& script = request.Arguments.at(request.Arguments.size() - 2);
            const std::string kept = "kept_" + fs::path(script).filename().string();
            fs::copy_file(request.WorkingDir / fs::path(script).filename(), request.WorkingDir / kept,
                          fs::copy_options::overwrite_existing);
            if (std::find(Scripts.begin(), Scripts.end(), kept) == Scripts.end()) Scripts.push_back(kept);
        }
        return TimedRProcess::RunTogether(host, requests);
    }
};

// The kept scripts run by R one after another as the module runs them; R's seconds.
double RunScriptsAlone(run::Program& program, const std::vector<std::string>& scripts) {
    const Clock::time_point started = Clock::now();
    for (const std::string& script : scripts) {
        ui::ProcessRequest request;
        request.Program = "R";
        request.Arguments = {"CMD", "BATCH", "--no-restore", "--no-save", "--no-init-file", script, script + ".Rout"};
        request.WorkingDir = program.Frame.RWorkFolder;
        request.Environment = {"LANGUAGE=en", "LC_ALL=C.UTF-8"};
        request.Timeout = rbridge::kRTimeLimit;
        const ui::ProcessResult result = program.Host().RunProcess(request);
        if (result.Outcome != ui::ProcessOutcome::Finished || result.ExitCode != 0) {
            std::fprintf(stderr, "%s did not run alone\n", script.c_str());
            std::exit(1);
        }
    }
    return bench::Seconds(started);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: efa_bench build-dir [rounds [cases]]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int cases = argc > 3 ? std::max(100, std::atoi(argv[3])) : 100'000;
    bench::HeadlessSession session(argv[1]);
    run::Program& program = *session.program;
    constexpr int kVariables = 20;
    bench::FillStandardNormalTable(program, cases, kVariables, (session.Dir() / "table.tab").c_str());
    for (int v = 1; v <= kVariables; ++v) program.Window<app::MainWindow>().variableGrid.SetCell(table::VarRole, v, "X");
    rbridge::RAnalysisDialog& page = program.Window<rbridge::RAnalysisDialog>();
    page.maximumLikelihood.Click();
    page.factorPromax.Click();
    page.factorsByNumber.Click();
    page.factorNumber.Text = "4";
    page.saveFactors.Checked = true;
    auto process = std::make_shared<KeptScriptsRProcess>();
    program.RBridge.Process = process;

    std::vector<double> shares;
    for (int round = 0; round < rounds; ++round) {
        page.selection.FillSelectionTables(rbridge::ScaleTypeWords);
        run::SetRunReportPaths(program);
        program.Frame.AnalysisCode = rbridge::ExploratoryFactorCode;
        process->Seconds = 0;
        const Clock::time_point started = Clock::now();
        run::RunCurrentAnalysis(program);
        const double own = bench::Seconds(started) - process->Seconds;
        const double alone = RunScriptsAlone(program, process->Scripts);
        shares.push_back(100.0 * own / alone);
        std::printf("round %d: module's own part %.3f s, the scripts alone in R %.3f s, %.2f%%\n", round + 1, own,
                    alone, shares.back());
    }
    std::sort(shares.begin(), shares.end());
    std::printf("module's own part / R's time: median %.2f%% (range %.2f%% - %.2f%%) over %d rounds\n",
                shares[shares.size() / 2], shares.front(), shares.back(), rounds);
    return 0;
}
