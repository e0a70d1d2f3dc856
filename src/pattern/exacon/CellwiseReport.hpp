#pragma once
// The report sections of two-way tables that the exact cellwise analysis and the centroid
// comparison share: tables, matrices and patterns in blocks of ten columns, the frequency
// listing of one or two variables, the chi-square and Cramér lines, the cellwise section and the
// pattern of departures from independence.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pattern/exacon/CellwiseAnalysis.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

inline constexpr int ColumnsPerBlock = 10;

// x with `decimals` decimals and the decimal separator in force.
std::string ReportNumber(const run::Program& program, double x, int decimals);
// The text of a value of a classifying variable: whole, or with up to four decimals.
std::string ValueText(const run::Program& program, double value);

// A table written in blocks of ten columns, each block with its own header lines.
struct BlockedTable {
    std::optional<std::string> ColumnCaption;  // a line TAB + caption before the header
    std::string RowCaption;                    // the first cell of the header line
    std::vector<std::string> RowLabels;
    std::vector<std::string> ColumnLabels;
    std::function<std::string(int row, int column)> Cell;
    // Rows left out of a block; every row is written when unset.
    std::function<bool(int row, int firstColumn, int lastColumn)> RowShown;
    // Totals in the block with the last column: a "Total" column, a total row and N.
    bool Totals = false;
    std::function<std::string(int row)> RowTotal;
    std::function<std::string(int column)> ColumnTotal;
    std::string GrandTotal;
};
void WriteBlockedTable(run::Program& program, const BlockedTable& table);

// The counts of a two-way table with their totals.
BlockedTable CountTable(const TwoWayCounts& counts, std::string rowCaption, std::string columnCaption,
                        std::vector<std::string> rowLabels, std::vector<std::string> columnLabels);

// The values of a variable and their counts, sorted by value.
struct ValueCounts {
    std::string Name;
    std::vector<double> Values;
    std::vector<int> Counts;
};
// Value, count and percent of N for one or two variables side by side; a value with a fraction
// is written with 3 decimals.
void WriteFrequencyListing(run::Program& program, const std::vector<ValueCounts>& variables, int n,
                           const std::string& valueWord, const std::string& countWord);

// "Pearson's chi-square statistic ...", the warning about small expected frequencies and
// Cramér's V ("." with a single used row or column).
void WriteChiSquareLines(run::Program& program, const CellwiseResults& results);

// The rows and columns of a cellwise section and its pattern.
struct CellwiseLayout {
    std::string RowCaption;
    std::string ColumnCaption;
    std::vector<std::string> RowLabels;
    std::vector<std::string> ColumnLabels;
    std::function<bool(int row, int firstColumn, int lastColumn)> RowShown;  // unset: every row
};
// "CELLWISE ANALYSIS OF THE ABOVE FREQUENCY TABLE": the observed and expected frequency, the
// chi-square component and the two exact probabilities of every cell.
void WriteCellwiseSection(run::Program& program, const TwoWayCounts& counts, const CellwiseResults& results,
                          const CellwiseLayout& layout);
// "PATTERN OF DEPARTURES FROM INDEPENDENCE" with the marks of `rule`, without its legend.
void WriteDeparturePattern(run::Program& program, const TwoWayCounts& counts, const CellwiseResults& results,
                           const CellwiseLayout& layout, DepartureRule rule);

}  // namespace tesmora::pattern
