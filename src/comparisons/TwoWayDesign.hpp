#pragma once
// The two-way design of independent groups: the groups of factor A are the rows, those of
// factor B the columns. A conditional group's cases are read once, each with its cell and the
// values of the dependent variables; each dependent variable's cells are then taken from them,
// its values cell after cell.
//
// A run of a two-way module goes:
//
//     const TwoWayGroupCases cases = CollectTwoWayCases(run, group, factors, dependents, MaxGroupCases);
//     if (cases.Count > MaxGroupCases) ...refuse...
//     ...design check on cases.Counts...
//     for (int k = 1; k <= dependents; ++k) {
//         const TwoWayCellValues cells = CellValuesOf(cases, k);
//         ...cells.Counts, cells.Cell(i, j)...
//     }

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "table/Coding.hpp"

namespace tesmora::run {
class AnalysisRun;
class Program;
struct ConditionalGroup;
}  // namespace tesmora::run

namespace tesmora::comparisons {

// A row or a column takes part in the analysis when it holds at least this many cases.
inline constexpr int LeastCasesOfAnalysedLine = 2;

// The cell counts of a design of R rows and C columns (both 1-based).
class TwoWayCounts {
public:
    TwoWayCounts() = default;
    TwoWayCounts(int rows, int columns);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    void Add(int i, int j);
    int Count(int i, int j) const { return counts_[Index(i, j)]; }
    int RowTotal(int i) const { return rowTotals_[static_cast<std::size_t>(i - 1)]; }
    int ColumnTotal(int j) const { return columnTotals_[static_cast<std::size_t>(j - 1)]; }
    int Total() const { return total_; }
    // TwoWayTableValue: the count of cell (i, j); row R + 1 holds the column totals, column C + 1
    // the row totals, (R + 1, C + 1) the grand total.
    int TableValue(int i, int j) const;

    // The rows (columns) holding at least `least` cases, in order.
    std::vector<int> RowsWithTotal(int least) const;
    std::vector<int> ColumnsWithTotal(int least) const;
    // The analysed rows and columns: those of at least two cases.
    std::vector<int> AnalysedRows() const { return RowsWithTotal(LeastCasesOfAnalysedLine); }
    std::vector<int> AnalysedColumns() const { return ColumnsWithTotal(LeastCasesOfAnalysedLine); }
    // Whether some cell is empty while its row and its column hold cases.
    bool EmptyCellInNonemptyRowAndColumn() const;

private:
    std::size_t Index(int i, int j) const {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(j - 1);
    }

    int rows_ = 0;
    int columns_ = 0;
    int total_ = 0;
    std::vector<int> counts_;
    std::vector<int> rowTotals_;
    std::vector<int> columnTotals_;
};

// The two factors of a run: their variables and codings (slot 1 for A, slot 2 for B).
struct TwoWayFactors {
    int A = 0;
    int B = 0;
    const table::CodingSlot* RowCoding = nullptr;
    const table::CodingSlot* ColumnCoding = nullptr;

    int Rows() const { return RowCoding->GroupCount(); }
    int Columns() const { return ColumnCoding->GroupCount(); }
    // A row's label cut to 15 letters, a column's to 10.
    std::string RowLabel(int i) const;
    std::string ColumnLabel(int j) const;
};

// The cases of a conditional group with usable values of both factors whose groups match a code.
struct TwoWayGroupCases {
    int Count = 0;      // N: also beyond the limit, where no case is kept
    int Variables = 0;  // dependent variables read per case
    TwoWayCounts Counts;
    std::vector<int> Row;
    std::vector<int> Column;
    std::vector<double> Values;         // case after case, Variables each
    std::vector<std::uint8_t> Missing;  // likewise, 1 for a missing value
};

// Reads the group's cases once. The run's column list holds the dependent variables at
// positions 1..dependents and the two factors right after them.
TwoWayGroupCases CollectTwoWayCases(run::AnalysisRun& run, const run::ConditionalGroup& group,
                                    const TwoWayFactors& factors, int dependents, int keepAtMost);

// One dependent variable's cases of a group, by cells.
struct TwoWayCellValues {
    TwoWayCounts Counts;
    std::vector<int> Start;      // of each cell, rows outer and columns inner
    std::vector<double> Values;  // cell after cell

    int Cases() const { return Counts.Total(); }
    std::span<const double> Cell(int i, int j) const;
};

// The cases of dependent variable k (1-based) whose value is not missing.
TwoWayCellValues CellValuesOf(const TwoWayGroupCases& cases, int k);

}  // namespace tesmora::comparisons
