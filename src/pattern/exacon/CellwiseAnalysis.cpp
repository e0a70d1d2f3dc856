/*
 * Analyses a two-way table of counts cell by cell and as a whole. TwoWayCounts keeps the counts
 * row by row, and its row, column and grand totals must be recomputed with Total after the counts
 * are set and before AnalyseCells or Agreement read them. AnalyseCells gives each cell whose row
 * and column both have cases an expected count, a chi-square component and Fisher's exact test of
 * the cell against the rest of the table, then sums the table's chi-square, degrees of freedom and
 * Cramér's V. Agreement compares observed with expected pair counts for the Rand, adjusted Rand
 * and Jaccard indices, and DepartureMark turns a cell's two-tailed p into a mark.
 */
#include "pattern/exacon/CellwiseAnalysis.hpp"

#include <algorithm>
#include <cmath>

#include "stats/ExactTests.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::pattern {

TwoWayCounts::TwoWayCounts(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      counts_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0),
      rowTotals_(static_cast<std::size_t>(rows), 0),
      columnTotals_(static_cast<std::size_t>(columns), 0) {}

void TwoWayCounts::Total() {
    // Totals restart from zero, so Total can run again after counts change.
    std::fill(rowTotals_.begin(), rowTotals_.end(), 0);
    std::fill(columnTotals_.begin(), columnTotals_.end(), 0);
    n_ = 0;
    for (int i = 0; i < rows_; ++i) {
        for (int j = 0; j < columns_; ++j) {
            const int f = At(i, j);
            rowTotals_[static_cast<std::size_t>(i)] += f;
            columnTotals_[static_cast<std::size_t>(j)] += f;
            n_ += f;
        }
    }
}

CellwiseResults AnalyseCells(const TwoWayCounts& table) {
    CellwiseResults results;
    const int rows = table.Rows(), columns = table.Columns();
    results.Cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int i = 0; i < rows; ++i) results.UsedRows += table.RowTotal(i) > 0 ? 1 : 0;
    for (int j = 0; j < columns; ++j) results.UsedColumns += table.ColumnTotal(j) > 0 ? 1 : 0;
    const int n = table.N();
    for (int i = 0; i < rows; ++i) {
        const int r = table.RowTotal(i);
        for (int j = 0; j < columns; ++j) {
            const int c = table.ColumnTotal(j);
            // Cells in an empty row or column are left unanalysed, which also keeps the division
            // by Expected away from zero.
            if (r == 0 || c == 0) continue;
            const int f = table.At(i, j);
            CellStatistics& cell = results.Cells[static_cast<std::size_t>(i) * columns + static_cast<std::size_t>(j)];
            cell.Analysed = true;
            // Example: row total 20, column total 30, 100 cases give 30 / 100 * 20 = 6.
            cell.Expected = static_cast<double>(c) / n * r;
            cell.Component = (f - cell.Expected) * (f - cell.Expected) / cell.Expected;
            // The 2x2 table is the cell, the rest of its row, the rest of its column and all else:
            // f = 9, r = 20, c = 30, n = 100 give 9, 11, 21, 59.
            const stats::FisherExactResult exact = stats::FisherExact2x2(f, r - f, c - f, n - r - c + f);
            cell.OneTailed = exact.oneTailed;
            cell.TwoTailed = exact.twoTailed;
            results.ChiSquare += cell.Component;
            if (cell.Expected < 5.0) ++results.SmallExpected;
            if (cell.TwoTailed < 0.05) ++results.SignificantCells;
        }
    }
    // Only used rows and columns count: 4 rows with one empty and 3 columns give (3 - 1) * (3 - 1)
    // = 4.
    results.Df = (results.UsedRows - 1) * (results.UsedColumns - 1);
    // One used row or column: nothing can depart from independence.
    results.P = results.Df > 0 ? stats::ChiSqProb(results.Df, results.ChiSquare) : 1.0;
    const int smaller = std::min(results.UsedRows, results.UsedColumns);
    if (smaller > 1) results.CramerV = std::sqrt(results.ChiSquare / (static_cast<double>(n) * (smaller - 1)));
    return results;
}

AgreementIndices Agreement(const TwoWayCounts& table, const CellwiseResults& cells) {
    // Ordered pairs of distinct cases together in both classifications (A) and apart in both (D);
    // the cases apart from cell (i, j) in both number N - r(i) - c(j) + f(i, j).
    const double n = table.N();
    double together = 0.0, apart = 0.0, expectedTogether = 0.0, expectedApart = 0.0;
    for (int i = 0; i < table.Rows(); ++i) {
        for (int j = 0; j < table.Columns(); ++j) {
            const double f = table.At(i, j);
            const double e = cells.Cell(i, j, table.Columns()).Expected;
            const double rest = n - table.RowTotal(i) - table.ColumnTotal(j);
            // f * (f - 1) ordered pairs of distinct cases share cell (i, j) and so are together in
            // both.
            together += f * (f - 1.0);
            apart += f * (rest + f);
            expectedTogether += e * (e - 1.0);
            expectedApart += e * (rest + e);
        }
    }
    const double pairs = n * (n - 1.0);
    AgreementIndices indices;
    if (pairs <= 0.0) return indices;
    const double rand = (together + apart) / pairs;
    const double expectedRand = (expectedTogether + expectedApart) / pairs;
    indices.Rand = rand;
    // The adjusted index is left unset when the expected Rand is 1, where its divisor would
    // vanish.
    if (expectedRand < 1.0 - 1e-12) indices.AdjustedRand = (rand - expectedRand) / (1.0 - expectedRand);
    if (pairs - apart > 0.5) indices.Jaccard = together / (pairs - apart);
    return indices;
}

std::string DepartureMark(int observed, const CellStatistics& cell, DepartureRule rule, int cellCount) {
    // A cell not analysed, or one whose count equals its expected count, gets a dot.
    if (!cell.Analysed || !(observed > cell.Expected || observed < cell.Expected)) return ".";
    const char* letter = observed > cell.Expected ? "T" : "A";
    if (rule == DepartureRule::Uncorrected) return cell.TwoTailed <= 0.05 ? letter : ".";
    // The p-value is multiplied by the number of cells: with 12 cells, p = 0.003 gives 0.036 and a
    // bracketed letter, p = 0.0005 gives 0.006 and a bare letter.
    const double corrected = cellCount * cell.TwoTailed;
    if (corrected >= 0.05) return ".";
    return corrected <= 0.01 ? std::string(letter) : "(" + std::string(letter) + ")";
}

}  // namespace tesmora::pattern
