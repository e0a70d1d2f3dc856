// DESCRIBE with correlations (code 51) over a table of `cases` x `variables` made here, about 5 %
// of its cells empty: the table is put in the grids and written as a TAB-separated file for R
// (neither timed), then the pattern dialog's Run as the user starts it. Prints a result record
// for bench/vs_r.R: seconds, peak memory, then the cases and the report's figures: pairwise
// counts, means and SDs of each variable and the correlations of the first variable.
//   describe_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "PatternBench.hpp"
#include "io/FileIo.hpp"

namespace {

using namespace tesmora;

// Correlated columns: a common factor, a share of it that grows with the column, noise.
void FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        const double factor = normal(random);
        char text[32];
        for (std::size_t v = 1; v <= cells.size(); ++v) {
            cells[v - 1].clear();
            if (uniform(random) >= 0.05) {
                const double share = 0.3 * factor * static_cast<double>(v % 7);
                std::snprintf(text, sizeof text, "%.3f", 50 + 10 * (share + normal(random)));
                cells[v - 1] = text;
            }
        }
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
}

// The statistics rows ("  j" + TAB ...) and the first correlation row ("v1" padded + TAB ...).
void RecordReportFigures(const std::filesystem::path& report) {
    const std::vector<std::string> lines = io::ReadTextFile(report).value_or(std::vector<std::string>{});
    bool correlations = false;
    for (const std::string& line : lines) {
        bench::RecordCasesRead(line);
        if (line == "PEARSON CORRELATIONS") correlations = true;
        const std::vector<std::string> cells = bench::TabCells(line);
        if (!correlations && cells.size() == 9 && std::atoi(cells[0].c_str()) > 0) {
            const int j = std::atoi(cells[0].c_str());
            std::printf("n.%d %s\nmean.%d %s\nsd.%d %s\n", j, cells[2].c_str(), j, cells[3].c_str(), j, cells[4].c_str());
        }
        if (correlations && line.starts_with("v1 ")) {
            for (std::size_t c = 2; c < cells.size(); ++c) {
                std::string r = cells[c];
                while (!r.empty() && (r.back() == '*' || r.back() == '+')) r.pop_back();
                std::printf("r.%zu %s\n", c, r.c_str());
            }
            correlations = false;  // the first block's row is enough
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "describe_bench", 16000, 200);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    FillTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::DescribeCode);
    dialog.correlationMatrix.SetChecked(true);
    bench::RecordTimedRun(dialog);
    RecordReportFigures(program.Frame.ReportPath);
    return 0;
}
