/*
 * Runs Levene's test over the analysed cells of a two-way design. For each cell it finds the mean
 * and SD of the absolute deviations from the cell mean. These summaries, with the cell sizes, go
 * to stats::RobustMeansStats, and its F is turned into a p-value with FProb. WriteLeveneTests
 * writes the test line and, when allowed, a small table of the cells.
 */
#include "comparisons/TwoWayLevene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/TwoWayTables.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/RobustMeans.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// Cell limits: above 5000 no test is made, and above 20 the cells are not listed.
constexpr std::size_t kMostCells = 5000;
constexpr std::size_t kMostCellsListed = 20;
// An F below this is written as 0.
constexpr double kLeveneTiny = 1e-8;
// The share of the smallest SD of deviations given to a cell whose deviations do not vary.
constexpr double kSubstituteShare = 0.33;

}  // namespace

std::optional<TwoWayLeveneTest> ComputeTwoWayLeveneTest(const TwoWayCellValues& values,
                                                        const TwoWayCellStatistics& cells, int codedColumns) {
    const std::size_t k = cells.Cells.size();
    // max(codedColumns, 1) makes zero coded columns count as one in the product limit.
    if (k > kMostCells || k * static_cast<std::size_t>(std::max(codedColumns, 1)) > kMostCells) return std::nullopt;
    std::vector<double> means, sds;
    std::vector<std::int32_t> sizes;
    // Cells are visited row outer, column inner, the layout of cells.Cells, so index g matches in
    // all three vectors.
    for (std::size_t r = 0; r < cells.Rows.size(); ++r) {
        for (std::size_t c = 0; c < cells.Columns.size(); ++c) {
            const TwoWayCell& cell = cells.Cells[r * cells.Columns.size() + c];
            sizes.push_back(cell.N);
            // Every cell gets an entry, even one of fewer than two cases or without spread, with
            // mean and SD left at 0.
            means.push_back(0.0);
            sds.push_back(0.0);
            if (cell.N < 2) continue;
            // The absolute deviations from the cell's mean; none in a cell without spread.
            if (!cell.Varies) continue;
            const std::span<const double> cellValues = values.Cell(cells.Rows[r], cells.Columns[c]);
            long double sum = 0.0L;
            // Mean absolute deviation: the sum of |x - cell mean| divided by N.
            for (const double x : cellValues) sum += std::fabs(x - cell.Mean);
            const long double mean = sum / cell.N;
            long double ss = 0.0L;
            for (const double x : cellValues) {
                const long double e = std::fabs(x - cell.Mean) - mean;
                ss += e * e;
            }
            means.back() = static_cast<double>(mean);
            // Deviations judged to have no spread get SD 0 and receive the substitute below.
            const bool spread = !stats::WithoutSpread(static_cast<double>(ss), means.back(), cell.N);
            sds.back() = spread ? static_cast<double>(std::sqrt(ss / (cell.N - 1))) : 0.0;
        }
    }
    // Fewer than two cells of two cases or more leave nothing to compare.
    if (std::count_if(sizes.begin(), sizes.end(), [](std::int32_t n) { return n >= 2; }) < 2) return std::nullopt;
    double smallest = 0.0;
    // smallest is the least positive SD among cells of two cases or more; it stays 0 when none is
    // positive.
    for (std::size_t g = 0; g < k; ++g) {
        if (sizes[g] >= 2 && sds[g] > 0.0 && (smallest == 0.0 || sds[g] < smallest)) smallest = sds[g];
    }
    for (std::size_t g = 0; g < k; ++g) {
        // With a smallest SD of 0.6, each zero SD becomes 0.198. If every SD is zero, they all
        // stay 0.
        if (sizes[g] >= 2 && sds[g] == 0.0) sds[g] = kSubstituteShare * smallest;
    }
    const stats::RobustMeansStatsResult anova = stats::RobustMeansStats(means, sds, sizes);
    // df1 is truncated to int; df2 may be fractional and is written with one decimal.
    TwoWayLeveneTest test{static_cast<int>(anova.df1), anova.df2, anova.anovaF < kLeveneTiny ? 0.0 : anova.anovaF};
    test.P = stats::FProb(test.F, test.Df1, test.Df2);
    // The significance mark is read from the kernel state right after FProb.
    test.Mark = stats::Kernel().SigMark;
    return test;
}

void WriteLeveneTests(const TwoWayNames& names, const TwoWayCellValues& values, const TwoWayCellStatistics& cells,
                      bool filterOn, run::FilteredReport& out) {
    const std::optional<TwoWayLeveneTest> test = ComputeTwoWayLeveneTest(values, cells, names.Factors.Columns());
    if (!test) return;
    const run::Program& program = names.Program;
    const char sep = program.Frame.DecimalSep;
    out.Line();
    out.Line(program.Text("Testing the homogeneity of variances -- Levene test: F(",
                          "Szóráshomogenitás tesztelése -- Levene-próba: F(") +
             std::to_string(test->Df1) + "; " + stats::FixedText(test->Df2, 1, sep) + ") = " +
             stats::FixedText(test->F, 3, sep) + "   (p = " + stats::FixedText(test->P, 4, sep) + ")" + test->Mark);
    // With the filter on, or above 20 cells, only the test line is written.
    if (filterOn || cells.Cells.size() > kMostCellsListed) return;
    const auto cell = [&](int width, int decimals, double x) {
        return ComparisonCellText(width, decimals, x, 1.0, 1.0, program.Frame.UiEnglish, sep);
    };
    out.Line(program.Text("Cell statistics", "Cellastatisztikák"));
    out.Write("Index: ");
    // Index labels use the coded group numbers of the analysed rows and columns, not their
    // positions.
    for (const int row : cells.Rows) {
        for (const int column : cells.Columns)
            out.Cell("(" + std::to_string(row) + ", " + std::to_string(column) + ")");
    }
    out.EndLine();
    out.Write(program.Text("Size:", "n:"));
    for (const TwoWayCell& c : cells.Cells) out.Cell(std::to_string(c.N));
    out.EndLine();
    out.Write(program.Text("Mean:", "Átlag:"));
    for (const TwoWayCell& c : cells.Cells) out.Cell(cell(9, 8, static_cast<double>(c.Mean)));
    out.EndLine();
    out.Write(program.Text("SD:", "Szórás:"));
    for (const TwoWayCell& c : cells.Cells) {
        // A cell without spread shows "0" instead of a formatted SD.
        out.Cell(c.Varies ? cell(9, 9, static_cast<double>(c.Sd)) : "0");
    }
    out.EndLine();
}

}  // namespace tesmora::comparisons
