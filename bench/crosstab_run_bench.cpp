// The crosstab analysis (code 34) of every pair of `variables` discrete variables (one list) of
// `cases` cases made here, values 0..4 that depend on a common factor, filter off: the table is put
// in the grids and written as a TAB-separated file for R (neither timed), then the relationship
// dialog's Run as the user starts it. Prints a result record for bench/vs_r.R: seconds, peak
// memory, the cases and the chi-square of every pair in the report's order (X_i with X_j, j > i).
//   crosstab_run_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "RelationshipBench.hpp"
#include "io/FileIo.hpp"

namespace {

using namespace tesmora;

void RecordChiSquares(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    const std::string start = "Pearson's chi-square (df = ";
    const std::string key = ") = ";
    int pair = 0;
    for (const std::string& line : lines) {
        if (pair == 0) bench::RecordCasesRead(line);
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
    run::Program& program = *session.program;
    bench::FillDiscreteFactorTable(program, args->Cases, args->Variables, args->TabFile);
    relations::RelationshipDialog& dialog = bench::OpenRelationshipDialog(program, relations::CrosstabCode);
    bench::MoveVariables(dialog, 1, args->Variables, dialog.xArrow);
    bench::RecordTimedRun(dialog);
    RecordChiSquares(program.Frame.ReportPath);
    return 0;
}
