// IMPUTE by the twin method with the average squared Euclidean distance (code 52, method 21,
// standardized, threshold 999 so that every twin is taken) over a table of `cases` x
// `variables` made here, in which one case in ten misses one to three values: the table is put
// in the grids and written as a TAB-separated file for R (neither timed), then the pattern
// dialog's Run as the user starts it. Prints a result record for bench/vs_r.R: seconds, peak
// memory, the cases, and every imputed cell as imp.<row>.<column>.
//   impute_bench build-dir tab-file [cases variables]
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PatternBench.hpp"
#include "pattern/impute/Impute.hpp"
#include "run/SwitchWords.hpp"

namespace {

using namespace tesmora;

// Correlated columns around a common factor; every tenth case misses 1 to 3 of them.
std::vector<std::pair<int, int>> FillTable(run::Program& program, int cases, int variables, const char* tabFile) {
    std::normal_distribution<double> normal;
    std::uniform_int_distribution<int> missing(1, 3);
    std::vector<std::pair<int, int>> holes;
    int row = 0;
    const auto makeCase = [&](std::mt19937_64& random, std::vector<std::string>& cells) {
        ++row;
        const double factor = normal(random);
        char text[32];
        for (std::size_t v = 1; v <= cells.size(); ++v) {
            std::snprintf(text, sizeof text, "%.3f", 50 + 10 * (0.2 * factor * static_cast<double>(v % 5) + normal(random)));
            cells[v - 1] = text;
        }
        if (row % 10 != 0) return;
        std::uniform_int_distribution<int> column(1, static_cast<int>(cells.size()));
        for (int k = missing(random); k > 0; --k) {
            const int v = column(random);
            if (cells[static_cast<std::size_t>(v - 1)].empty()) continue;
            cells[static_cast<std::size_t>(v - 1)].clear();
            holes.emplace_back(row, v);
        }
    };
    bench::FillGeneratedTable(program, cases, variables, tabFile, makeCase);
    return holes;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = bench::ReadPatternBenchArgs(argc, argv, "impute_bench", 20000, 100);
    if (!args) return 2;
    bench::HeadlessSession session(args->BuildDir);
    run::Program& program = *session.program;
    const std::vector<std::pair<int, int>> holes = FillTable(program, args->Cases, args->Variables, args->TabFile);
    pattern::PatternDialog& dialog = bench::AnalyseEveryVariable(program, pattern::ImputeCode);
    dialog.imputationMethod.SetItemIndex(1);
    dialog.imputationDistance.SetItemIndex(0);
    dialog.imputationStandardize.Caption = run::SwitchCaption(run::SwitchState::On, true);
    dialog.imputationThreshold.Text = "999";
    bench::RecordTimedRun(dialog);
    std::printf("cases %d\n", args->Cases);
    const ui::CellTable& data = program.Data.Cases;
    for (const auto& [row, column] : holes) {
        const std::string cell = data.Cell(column, row);
        if (!cell.empty()) std::printf("imp.%d.%d %s\n", row, column, cell.c_str());
    }
    return 0;
}
