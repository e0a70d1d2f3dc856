// Every section of the two-way frequency-table engine on a 100 x 100 table of 100,000 cases:
// the count table, the four optional tables, the measures, the monotonicity and prediction
// sections, the test of independence, the pairwise comparisons of rows and of columns, kappa and
// the test of monotonicity. Cell (i, j) holds 10 + ((3i + 2j) mod 5) - 2 cases. For
// bench/crosstab_vs_r.sh: prints the seconds of all repetitions, peak memory, N, the chi-square
// (chi.square) and Cramér's V (chi.cramer).
//   crosstab_bench repetitions
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "BenchSupport.hpp"
#include "relations/AssociationMeasures.hpp"
#include "relations/FrequencyTable.hpp"
#include "run/FilteredReport.hpp"
#include "stats/CriticalTables.hpp"

int main(int argc, char** argv) {
    using namespace tesmora;
    if (argc != 2) {
        std::fprintf(stderr, "usage: crosstab_bench repetitions\n");
        return 2;
    }
    const int repetitions = std::atoi(argv[1]);
    constexpr int kSize = 100;
    stats::CriticalTables tables;
    const std::filesystem::path programDir = std::filesystem::absolute(argv[0]).parent_path().parent_path();
    if (!stats::LoadCtabwTable(tables, {programDir / "stattab", true}).Ok()) {
        std::fprintf(stderr, "the chi-square table was not found beside the program\n");
        return 1;
    }
    relations::CrosstabRequest request;
    relations::CrossTable& t = request.Table;
    t.RowName = "ROWS";
    t.ColumnName = "COLS";
    t.Rows = t.Columns = kSize;
    for (int i = 0; i < kSize; ++i) {
        t.RowLabels.push_back("row " + std::to_string(i + 1));
        t.ColumnLabels.push_back("col " + std::to_string(i + 1));
        for (int j = 0; j < kSize; ++j) t.Counts.push_back(10 + (3 * i + 2 * j) % 5 - 2);
    }
    using relations::Show;
    request.Expected = request.RowPercents = request.ColumnPercents = request.TotalPercents = Show::Always;
    request.CompareColumns = request.Monotonicity = request.Prediction = request.Interrater = Show::Always;

    std::size_t lines = 0;
    relations::CrosstabResult result;
    const bench::StepTimer timer;
    for (int r = 0; r < repetitions; ++r) {
        run::FilteredReport out(false, 1);
        out.Begin();
        result = relations::CrosstabAnalysis(out, tables, request);
        lines += out.Lines().size();
    }
    timer.Record();
    bench::Record("peak_mb", bench::ProcessMemoryMb("VmHWM:"));
    const relations::TwoWayCounts counts = relations::CountTwoWayTable(kSize, kSize, t.Counts);
    std::printf("cases %.0f\n", counts.N);
    std::printf("report_lines %zu\n", lines / static_cast<std::size_t>(repetitions > 0 ? repetitions : 1));
    std::printf("chi.square %.17g\n", result.ChiSquare);
    std::printf("chi.cramer %.17g\n", std::sqrt(result.ChiSquare / counts.N / (kSize - 1)));
    return 0;
}
