// RESIDUE (code 53) with k = 5 on a table of `cases` x `variables` normal values made here, every
// case complete: the table is put in the grids and written as a TAB-separated file for R (neither
// timed), then the pattern dialog's Run as the user starts it, on raw values with equal weights
// and threshold 0, so that every case is listed with its five nearest neighbours. Prints a result
// record for bench/vs_r.R: seconds, peak memory, the cases and, for each neighbour slot s, the
// sum of the neighbours' rows (n.s) and the mean of the distances as the report shows them (mean.s).
//   residue_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"
#include "pattern/residue/Residue.hpp"

namespace {

using namespace tesmora;

// The residual cases' lines: row, then five pairs of distance and neighbour row.
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    long long rowSums[5] = {};
    double distanceSums[5] = {};
    int cases = 0;
    bool listed = false;
    for (const std::string& line : lines) {
        if (line.starts_with("index\tDistance\tCase")) {
            listed = true;
            continue;
        }
        const std::vector<std::string> cells = bench::TabCells(line);
        if (!listed || cells.size() != 11) continue;
        ++cases;
        for (std::size_t s = 0; s < 5; ++s) {
            distanceSums[s] += std::atof(cells[1 + 2 * s].c_str());
            rowSums[s] += std::atoll(cells[2 + 2 * s].c_str());
        }
    }
    std::printf("cases %d\n", cases);
    for (int s = 0; s < 5; ++s) {
        std::printf("n.%d %lld\n", s + 1, rowSums[s]);
        std::printf("mean.%d %.17g\n", s + 1, cases > 0 ? distanceSums[s] / cases : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "residue_bench", 20000, 200);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    bench::FillStandardNormalTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::ResidueCode);
    dialog.twinCount.Text = "5";
    dialog.residueThreshold.Text = "0";
    ui::Fire(dialog.residueStandardize.OnClick);  // raw values: the page starts standardized
    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
