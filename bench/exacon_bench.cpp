// EXACON (code 57) over every pair of `variables` discrete variables of `cases` cases made here,
// values 0..4 that depend on a common factor: the table is put in the grids and written as a
// TAB-separated file for R (neither timed), then the pattern dialog's Run as the user starts it.
// Prints a result record for bench/vs_r.R: seconds, peak memory, the cases and the chi-square of
// every pair in the report's order.
//   exacon_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"

namespace {

using namespace tesmora;

void RecordChiSquares(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const std::string key = "Chi2 = ";
    int pair = 0;
    for (const std::string& line : lines) {
        if (pair == 0) bench::RecordCasesRead(line);
        if (!line.starts_with("Pearson's chi-square statistic")) continue;
        const std::size_t at = line.find(key) + key.size();
        std::printf("chi.%d %s\n", ++pair, line.substr(at, line.find(' ', at) - at).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "exacon_bench", 1000000, 20);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    bench::FillDiscreteFactorTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::ExaconCode);
    bench::RecordTimedRun(dialog);
    RecordChiSquares(program.Frame.ReportPath);
    return 0;
}
