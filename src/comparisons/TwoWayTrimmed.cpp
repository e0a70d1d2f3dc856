/*
 * Trims every analysed cell of a two-way comparison and reruns the robust tests on the result.
 * TrimTwoWayCells turns each cell's values into its trimmed mean, the variance of that mean, the
 * Winsorized SD, and the Winsorized mean, sum of squares and weight for the additive model.
 * TrimmedRobustTests feeds these to the Welch and Johansen tests. WriteTrimmedAnalysis prints the
 * tables of trimmed means and Winsorized SDs, then the tests, then the level comparisons, in that
 * order.
 */
#include "comparisons/TwoWayTrimmed.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "comparisons/TwoWayAnovaReport.hpp"
#include "comparisons/TwoWayPairwise.hpp"
#include "comparisons/TwoWayTables.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "stats/Arithmetic.hpp"
#include "stats/Negligible.hpp"

namespace tesmora::comparisons {

namespace {

// The weight of a cell whose Winsorized SD is practically 0.
constexpr long double kWeightWithoutSd = 1e9L;

}  // namespace

TrimmedCells TrimTwoWayCells(const TwoWayCellValues& values, const TwoWayCellStatistics& cells, int percent) {
    TrimmedCells t;
    // The shape is set before any return; with percent below 1 no cell is filled and Trimmable
    // stays false.
    t.Robust = {cells.AnalysedRows(), cells.AnalysedColumns(), {}};
    if (percent < 1) return t;
    bool enough = true;
    int cut = 0;
    for (const int row : cells.Rows) {
        for (const int column : cells.Columns) {
            const std::span<const double> cell = values.Cell(row, column);
            const int n = static_cast<int>(cell.size());
            // The 1e-8 keeps a product that should be whole but falls just below it in floating
            // point from losing a value; 20% of 12 gives 2.4, so g = 2 and h = 8.
            const int g = static_cast<int>(std::floor(percent * 0.01 * n + 1e-8));
            const int h = n - 2 * g;
            t.Cut.push_back(g);
            cut += g;
            // The flag never comes back once cleared: later cells record only their g, so Robust
            // and Winsorized hold every cell only for a trimmable result.
            if (h < 2) enough = false;
            if (!enough) continue;
            // Only the g smallest and the g largest values need to be set apart, each side of its
            // limit: the kept values are summed in any order.
            std::vector<double> ordered(cell.begin(), cell.end());
            const auto low = ordered.begin() + g;
            // The first partition puts the g-th smallest value at position g; the second, over the
            // values after it, puts the (n - g - 1)-th at its place with the g largest after it. h
            // >= 2 keeps that place inside the second range.
            std::nth_element(ordered.begin(), low, ordered.end());
            std::nth_element(low + 1, ordered.begin() + (n - g - 1), ordered.end());
            const long double lo = ordered[static_cast<std::size_t>(g)];
            const long double hi = ordered[static_cast<std::size_t>(n - g - 1)];
            long double kept = 0.0L;
            for (int i = g; i < n - g; ++i) kept += ordered[static_cast<std::size_t>(i)];
            // Each of the g cut values at either end counts as its nearer limit, lo or hi, in the
            // Winsorized mean and sum of squares.
            const long double winsorMean = (kept + g * (lo + hi)) / n;
            long double ss = g * ((lo - winsorMean) * (lo - winsorMean) + (hi - winsorMean) * (hi - winsorMean));
            for (int i = g; i < n - g; ++i) {
                const long double d = ordered[static_cast<std::size_t>(i)] - winsorMean;
                ss += d * d;
            }
            const bool varies = !stats::WithoutSpread(static_cast<double>(ss), static_cast<double>(winsorMean), n);
            RobustCell r{n, h, kept / h, varies ? ss / (h * (h - 1.0L)) : 0.0L, ss, varies};
            // sw = sqrt(SSw / (n - 1)) over all n values: n = 10 and SSw = 18 give sw = sqrt 2,
            // about 1.414.
            if (r.Varies) r.Sd = std::sqrt(ss / (n - 1));
            t.Robust.Cells.push_back(r);
            // A cell without spread gets the fixed large weight rather than 1 / sw^2 with a
            // practically 0 SD.
            t.Winsorized.push_back(
                {static_cast<long double>(n), winsorMean, ss, r.Varies ? 1.0L / (r.Sd * r.Sd) : kWeightWithoutSd});
        }
    }
    // Some cell must lose values: 5% of cells that all have fewer than 20 values gives g = 0
    // everywhere, and the analysis is not trimmable.
    t.Trimmable = enough && cut > 0;
    return t;
}

RobustTests TrimmedRobustTests(const TrimmedCells& trimmed, int dfError) {
    const RobustCells& cells = trimmed.Robust;
    RobustTests tests{
        WelchMainEffectTest(RowLevelsOf(cells), dfError), WelchMainEffectTest(ColumnLevelsOf(cells), dfError), {}};
    tests.AB.Df = (cells.Rows - 1) * (cells.Columns - 1);
    // The interaction test stays invalid, with only its df set, unless every cell varies.
    if (cells.AllVary()) {
        const long double residual = AdditiveModelResidual(cells.Rows, cells.Columns, trimmed.Winsorized);
        tests.AB = JohansenFromRegression(cells, residual, dfError);
    }
    return tests;
}

void WriteTrimmedAnalysis(const TrimmedAnalysisInput& in, const TwoWayCellValues& values, run::FilteredReport& out) {
    if (in.Percent < 1) return;
    const run::Program& program = in.Names.Program;
    const TrimmedCells trimmed = TrimTwoWayCells(values, in.Cells, in.Percent);
    if (!trimmed.Trimmable) {
        out.Line();
        out.Line(program.Text("Trimmed analysis was not performed due to small sample sizes and trimming %.",
                              "Trimmeléses elemzéshez kicsik a minták és a megadott trimmelési %."));
        return;
    }
    const std::string percent = std::to_string(in.Percent);
    const std::string& name = in.Variable;
    out.Line();
    out.Line(program.Text("ANALYSIS OF TRIMMED SAMPLES (Trimming: " + percent + "%)",
                          "TRIMMELT ÁTLAGOKRA VONATKOZÓ ELEMZÉSEK (Trimmelés: " + percent + "%)"));
    out.Line();
    out.Line(program.Text("TABLE OF TRIMMED MEANS for variable \"" + name + "\"",
                          "Trimmelt átlagok táblázata (" + name + ")"));
    const RobustCells& cells = trimmed.Robust;
    const FactorLevels rowLevels = RowLevelsOf(cells);
    const FactorLevels columnLevels = ColumnLevelsOf(cells);
    std::vector<long double> means, sds, rowAverages, columnAverages;
    for (const RobustCell& cell : cells.Cells) {
        means.push_back(cell.Level);
        sds.push_back(cell.Sd);
    }
    // The margins are unweighted means of the cell levels: levels 4, 6 and 8 over three columns
    // give 6.
    for (const long double sum : rowLevels.Sums) rowAverages.push_back(sum / cells.Columns);
    for (const long double sum : columnLevels.Sums) columnAverages.push_back(sum / cells.Rows);
    const CellTableAverages averages{rowAverages, columnAverages};
    WriteCellTable(in.Names, in.Cells, means, &averages, out);
    out.Line(program.Text("TABLE OF WINSORIZED SD's for variable \"" + name + "\"",
                          "Winsorizált szórások táblázata (" + name + ")"));
    WriteCellTable(in.Names, in.Cells, sds, nullptr, out);
    out.Line(program.Text("ROBUST TWO-WAY TRIMMED ANOVA for variable \"" + name + "\"",
                          "Robusztus kétszempontos trimmelt varianciaanalízis (" + name + ")"));
    const RobustTests tests = TrimmedRobustTests(trimmed, in.Anova.DfError);
    // Both switches start cleared, and WriteRobustTests changes one only from a valid Welch test,
    // so an invalid test leaves its factor not significant.
    bool sigA = false, sigB = false;
    WriteRobustTests(in.Names, tests, sigA, sigB, out);

    const auto compare = [&](Factor factor, const FactorLevels& levels, const WelchMainEffect& welch, bool sig) {
        const LevelComparison comparison =
            LevelComparisonOf(in.Names, factor, in.Counts, in.Cells, levels, LevelKind::TrimmedMeans, trimmed.Cut);
        // The comparisons use the Welch denominator df rounded to an integer, together with the
        // ANOVA's mean square error.
        WriteLevelComparisons(program, in.Tables, comparison, sig, static_cast<int>(stats::RoundHalfEven(welch.Df2)),
                              in.Anova.MeanSquareError, out);
    };
    compare(Factor::A, rowLevels, tests.A, sigA);
    compare(Factor::B, columnLevels, tests.B, sigB);
}

}  // namespace tesmora::comparisons
