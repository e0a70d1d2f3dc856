/*
 * Counts a two-way design and regroups a conditional group's cases by cell. CollectTwoWayCases
 * reads each case once and maps its two factor values to 1-based groups. It stores the row, the
 * column, the dependent values and the missing flags flat, case after case. CellValuesOf then
 * takes one dependent variable, counts its non-missing cases per cell and lays their values out
 * cell after cell, with a start offset for each cell.
 */
#include "comparisons/TwoWayDesign.hpp"

#include "run/RunFrame.hpp"
#include "table/Strings.hpp"

namespace tesmora::comparisons {

// All counts start at zero; cells are stored row-major, rows times columns of them.
TwoWayCounts::TwoWayCounts(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      counts_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0),
      rowTotals_(static_cast<std::size_t>(rows), 0),
      columnTotals_(static_cast<std::size_t>(columns), 0) {}

// i and j are 1-based; the cell, both margins and the total grow together, so the margins always
// equal the sums of the cells.
void TwoWayCounts::Add(int i, int j) {
    ++counts_[Index(i, j)];
    ++rowTotals_[static_cast<std::size_t>(i - 1)];
    ++columnTotals_[static_cast<std::size_t>(j - 1)];
    ++total_;
}

// With R = 2 and C = 3: TableValue(3, 4) is the grand total, (3, 2) is ColumnTotal(2), (1, 4) is
// RowTotal(1) and (1, 2) is Count(1, 2).
int TwoWayCounts::TableValue(int i, int j) const {
    if (i > rows_) return j > columns_ ? total_ : ColumnTotal(j);
    return j > columns_ ? RowTotal(i) : Count(i, j);
}

std::vector<int> TwoWayCounts::RowsWithTotal(int least) const {
    std::vector<int> rows;
    for (int i = 1; i <= rows_; ++i) {
        if (RowTotal(i) >= least) rows.push_back(i);
    }
    return rows;
}

std::vector<int> TwoWayCounts::ColumnsWithTotal(int least) const {
    std::vector<int> columns;
    for (int j = 1; j <= columns_; ++j) {
        if (ColumnTotal(j) >= least) columns.push_back(j);
    }
    return columns;
}

// Rows and columns with no cases are skipped. For example, row 1 with 5 cases, column 2 with 3 and
// Count(1, 2) = 0 gives true.
bool TwoWayCounts::EmptyCellInNonemptyRowAndColumn() const {
    for (int i = 1; i <= rows_; ++i) {
        if (RowTotal(i) == 0) continue;
        for (int j = 1; j <= columns_; ++j) {
            if (ColumnTotal(j) > 0 && Count(i, j) == 0) return true;
        }
    }
    return false;
}

// Cut by UTF-8 letters, not bytes, to LongLabelWidth for rows and ShortLabelWidth for columns.
std::string TwoWayFactors::RowLabel(int i) const {
    return table::Utf8Prefix(RowCoding->GroupName(i), table::LongLabelWidth);
}

std::string TwoWayFactors::ColumnLabel(int j) const {
    return table::Utf8Prefix(ColumnCoding->GroupName(j), table::ShortLabelWidth);
}

TwoWayGroupCases CollectTwoWayCases(run::AnalysisRun& run, const run::ConditionalGroup& group,
                                    const TwoWayFactors& factors, int dependents, int keepAtMost) {
    TwoWayGroupCases cases;
    cases.Variables = dependents;
    cases.Counts = TwoWayCounts(factors.Rows(), factors.Columns());
    // The factors sit right after the dependents; with 3 dependents, A is read at position 4 and B
    // at 5.
    const auto a = static_cast<std::size_t>(dependents) + 1;
    const std::size_t b = a + 1;
    run.ForEachCase(group, [&](const run::CaseRow& row) {
        // A case with a missing factor value, or a value outside every coded group (GroupOf gives
        // 0), is neither counted nor kept.
        if (row.Missing[a] != 0 || row.Missing[b] != 0) return;
        const int i = factors.RowCoding->GroupOf(row.Values[a]);
        const int j = factors.ColumnCoding->GroupOf(row.Values[b]);
        if (i == 0 || j == 0) return;
        // Beyond the limit the group is only counted.
        if (++cases.Count > keepAtMost) return;
        cases.Counts.Add(i, j);
        cases.Row.push_back(i);
        cases.Column.push_back(j);
        // Dependent k's value of kept case c lands at c * Variables + k - 1, which is where
        // CellValuesOf reads it.
        cases.Values.insert(cases.Values.end(), row.Values.begin() + 1, row.Values.begin() + 1 + dependents);
        cases.Missing.insert(cases.Missing.end(), row.Missing.begin() + 1, row.Missing.begin() + 1 + dependents);
    });
    return cases;
}

// The span starts at the cell's offset and is as long as the cell's count, so an empty cell gives
// an empty span.
std::span<const double> TwoWayCellValues::Cell(int i, int j) const {
    const auto cell =
        static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(Counts.Columns()) + static_cast<std::size_t>(j - 1);
    return std::span<const double>(Values).subspan(static_cast<std::size_t>(Start[cell]),
                                                   static_cast<std::size_t>(Counts.Count(i, j)));
}

TwoWayCellValues CellValuesOf(const TwoWayGroupCases& cases, int k) {
    TwoWayCellValues cells;
    const int rows = cases.Counts.Rows();
    const int columns = cases.Counts.Columns();
    cells.Counts = TwoWayCounts(rows, columns);
    const auto variables = static_cast<std::size_t>(cases.Variables);
    const auto at = static_cast<std::size_t>(k - 1);
    // The counting pass, then the storing pass that puts each value at its place.
    for (std::size_t c = 0; c < cases.Row.size(); ++c) {
        if (cases.Missing[c * variables + at] == 0) cells.Counts.Add(cases.Row[c], cases.Column[c]);
    }
    // Offsets are running sums in row-major order. Counts 3, 0, 2, 1 in a 2 × 2 design give starts
    // 0, 3, 3, 5 and six values.
    cells.Start.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0);
    int start = 0;
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) {
            cells.Start[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(columns) +
                        static_cast<std::size_t>(j - 1)] = start;
            start += cells.Counts.Count(i, j);
        }
    }
    cells.Values.resize(static_cast<std::size_t>(start));
    // next advances one slot per value placed, so the values in a cell keep the order in which the
    // cases were read.
    std::vector<int> next = cells.Start;
    for (std::size_t c = 0; c < cases.Row.size(); ++c) {
        if (cases.Missing[c * variables + at] != 0) continue;
        const auto cell = static_cast<std::size_t>(cases.Row[c] - 1) * static_cast<std::size_t>(columns) +
                          static_cast<std::size_t>(cases.Column[c] - 1);
        cells.Values[static_cast<std::size_t>(next[cell]++)] = cases.Values[c * variables + at];
    }
    return cells;
}

}  // namespace tesmora::comparisons
