#pragma once
// The tables of the two-way rank comparison: the two-way table of case counts (the sample sizes of
// a conditional group, and the cases usable for one dependent variable), the table of stochastic
// dominances (the relative effect of every cell with row and column averages) and the summary
// table of the tests of factor A, factor B and their interaction. They are written into a report
// buffer, which the run copies into the report.

#include <string>
#include <vector>

#include "comparisons/StochasticAnova.hpp"

namespace tesmora::run {
class FilteredReport;
class Program;
}

namespace tesmora::table {
struct CodingSlot;
}

namespace tesmora::comparisons {

// The two factors: factor A's groups are the rows, factor B's the columns.
struct RankFactors {
    int VariableA = 0;
    int VariableB = 0;
    const table::CodingSlot* A = nullptr;  // not loaded in the inter-rater mode
    const table::CodingSlot* B = nullptr;
    int a = 0;
    int b = 0;
};

// Case counts of the cells, by 0-based row and column.
class CellCounts {
public:
    CellCounts(int a, int b) : a_(a), b_(b), n_(static_cast<std::size_t>(a * b), 0) {}
    int& operator()(int i, int j) { return n_[static_cast<std::size_t>(i * b_ + j)]; }
    int operator()(int i, int j) const { return n_[static_cast<std::size_t>(i * b_ + j)]; }
    int Rows() const { return a_; }
    int Columns() const { return b_; }
    int RowTotal(int i) const;
    int ColumnTotal(int j) const;
    // Whether a row and a column that both hold cases meet in an empty cell.
    bool EmptyCellInsideTheDesign() const;
    // Whether a cell of a row and a column that both hold cases has fewer than `least` cases.
    bool SmallCellInsideTheDesign(int least) const;

private:
    int a_;
    int b_;
    std::vector<int> n_;
};

// The line naming the two grouping variables above a count table.
void WriteRankTableHeading(run::Program& program, run::FilteredReport& out, const RankFactors& factors);
// The count table with `total` as its grand total, in blocks of seven columns, the total column
// last. False when a row and a column that both hold cases meet in an empty cell.
bool WriteRankCountTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                         const CellCounts& n, int total);
// The grouping variables, the heading and the count table of a conditional group's first pass,
// and the zero-cell note when the design has a hole. False then.
bool WriteRankSampleSizeTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                              const CellCounts& n, int total);
// "Incomplete design: zero value in a nonempty row and nonempty column." and its second line.
void WriteZeroCellNote(run::Program& program, run::FilteredReport& out);
// That second line, "No analysis is performed.", which other refusals of an analysis share.
void WriteRankNoAnalysis(run::Program& program, run::FilteredReport& out);
// "The smallest cell size is less than 3. No statistical analysis can be performed."
void WriteSmallCellNote(run::Program& program, run::FilteredReport& out);

// The title and the table of stochastic dominances of a dependent variable: the cells' relative
// effects, row by row, in blocks of six columns, the last block with the rows' averages.
void WriteDominanceTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                         const std::string& dependentName, const std::vector<double>& effects);

// The summary table of a dependent variable: its title, headings and the rows of the three tests,
// each p-value with its significance mark, which the buffer counts for the significance filter.
void WriteRankSummaryTable(run::Program& program, run::FilteredReport& out, const RankFactors& factors,
                           const std::string& dependentName, const StochasticAnovaResult& result, int df2);

// The interaction's name of a grouping variable: its first five letters, the fifth a full stop
// unless the fourth is an underscore.
std::string InteractionNamePart(const std::string& name);

}  // namespace tesmora::comparisons
