#pragma once
// The cellwise analysis of a two-way frequency table: expected frequencies, Pearson's chi-square
// and Cramér's V over the rows and columns that hold cases, the exact test of every cell against
// the 2 x 2 table of its row and column totals, and the pair-counting agreement of the two
// classifications. Used by the exact cellwise analysis and by the centroid comparison's tables
// of groups by clusters.

#include <optional>
#include <string>
#include <vector>

namespace tesmora::pattern {

// Counts of a rows x columns table, row by row, with its totals.
class TwoWayCounts {
public:
    TwoWayCounts(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int& At(int row, int column) { return counts_[Index(row, column)]; }
    int At(int row, int column) const { return counts_[Index(row, column)]; }
    // Fills the totals from the cells; call after the last count.
    void Total();
    int RowTotal(int row) const { return rowTotals_[static_cast<std::size_t>(row)]; }
    int ColumnTotal(int column) const { return columnTotals_[static_cast<std::size_t>(column)]; }
    int N() const { return n_; }

private:
    std::size_t Index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column);
    }
    int rows_;
    int columns_;
    std::vector<int> counts_;
    std::vector<int> rowTotals_;
    std::vector<int> columnTotals_;
    int n_ = 0;
};

// One cell's statistics; only cells whose row and column hold cases are analysed.
struct CellStatistics {
    bool Analysed = false;
    double Expected = 0.0;
    double Component = 0.0;   // (f - e)^2 / e
    double OneTailed = 1.0;   // the exact tail in the direction of the departure
    double TwoTailed = 1.0;
};

struct CellwiseResults {
    std::vector<CellStatistics> Cells;  // row by row
    int UsedRows = 0;                   // rows and columns that hold cases
    int UsedColumns = 0;
    double ChiSquare = 0.0;
    int Df = 0;
    double P = 1.0;
    int SmallExpected = 0;     // cells with an expected frequency below 5
    int SignificantCells = 0;  // cells with a two-tailed probability below .05
    std::optional<double> CramerV;  // none with a single used row or column

    const CellStatistics& Cell(int row, int column, int columns) const {
        return Cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)];
    }
};

CellwiseResults AnalyseCells(const TwoWayCounts& table);

// Agreement of the two classifications over ordered pairs of distinct cases; an index whose
// denominator is 0 has no value.
struct AgreementIndices {
    std::optional<double> Jaccard;
    std::optional<double> Rand;
    std::optional<double> AdjustedRand;
};

AgreementIndices Agreement(const TwoWayCounts& table, const CellwiseResults& cells);

// The pattern mark of a departure: "T" more cases than expected, "A" fewer; with Bonferroni
// correction over `cellCount` cells "T"/"A" for a corrected p <= .01 and "(T)"/"(A)" below .05.
enum class DepartureRule { Bonferroni, Uncorrected };
std::string DepartureMark(int observed, const CellStatistics& cell, DepartureRule rule, int cellCount);

}  // namespace tesmora::pattern
