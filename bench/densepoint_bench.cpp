// DENSEPOINT (code 59) on a table of `cases` x `variables` normal values made here, every case
// complete: the table is put in the grids and written as a TAB-separated file for R (neither
// timed), then the pattern dialog's Run as the user starts it, on raw values with equal weights
// and a neighbour threshold of 1.2 (about two SDs below the average squared distance of two
// cases). Prints a result record for bench/vs_r.R: seconds, peak memory, the cases and, from the
// report's distribution of the neighbour counts, their sum, their sum of squares and the largest.
//   densepoint_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"
#include "pattern/densepoint/DensePoint.hpp"
#include "run/SwitchWords.hpp"

namespace {

using namespace tesmora;

// The rows of the distribution: neighbour count q, then (after an empty cell) its frequency.
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    long long cases = 0;
    long long sum = 0;
    long long squares = 0;
    long long most = 0;
    bool listed = false;
    for (const std::string& line : lines) {
        if (line.starts_with("neighbors\t\tFreq.")) {
            listed = true;
            continue;
        }
        if (!listed) continue;
        const std::vector<std::string> cells = bench::TabCells(line);
        if (cells.size() != 6) break;
        const long long q = std::atoll(cells[0].c_str());
        const long long h = std::atoll(cells[2].c_str());
        if (cases == 0) most = q;
        cases += h;
        sum += q * h;
        squares += q * q * h;
    }
    std::printf("cases %lld\n", cases);
    std::printf("n.neighbours %lld\n", sum);
    std::printf("n.squares %lld\n", squares);
    std::printf("n.max %lld\n", most);
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "densepoint_bench", 20000, 50);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    bench::FillStandardNormalTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::DensePointCode);
    dialog.neighbourThreshold.Text = "1.2";
    if (run::SwitchIsOn(dialog.densePointStandardize.Caption)) ui::Fire(dialog.densePointStandardize.OnClick);
    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
