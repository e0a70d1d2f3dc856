#pragma once
// The statistics of the two-way comparison of independent samples for one dependent variable:
// the cell statistics over the analysed cells (rows and columns of at least two cases), the
// unweighted-means two-way ANOVA with its effect sizes, and the residual sum of squares of the
// additive (main-effects) model that tests the interaction of an unbalanced design.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "comparisons/TwoWayDesign.hpp"

namespace tesmora::comparisons {

// One analysed cell.
struct TwoWayCell {
    int N = 0;
    long double Mean = 0.0L;  // 0 for an empty cell
    long double SS = 0.0L;    // squared deviations from the mean
    long double Sd = 0.0L;    // the SS itself (practically 0) for a cell without variance
    bool Varies = false;      // n >= 2 and SS not rounding noise beside the sum of squares about 0
};

struct TwoWayCellStatistics {
    std::vector<int> Rows;  // the analysed rows and columns of the design, in order
    std::vector<int> Columns;
    std::vector<TwoWayCell> Cells;  // analysed row outer, analysed column inner
    bool Incomplete = false;        // some analysed cell is empty
    bool AllCellsVary = true;
    int CaseCount = 0;  // N_a: cases of the analysed cells
    long double SSWithin = 0.0L;
    long double HarmonicSize = 0.0L;        // h: of all analysed cell sizes
    long double MeanCellSd = 0.0L;          // c: scale of the weighted additive model
    std::vector<long double> RowLevels;     // m_i: mean of a row's cell means
    std::vector<long double> ColumnLevels;  // m_j

    int AnalysedRows() const { return static_cast<int>(Rows.size()); }
    int AnalysedColumns() const { return static_cast<int>(Columns.size()); }
    const TwoWayCell& Cell(int r, int c) const {
        return Cells[static_cast<std::size_t>(r) * Columns.size() + static_cast<std::size_t>(c)];
    }
};

// The statistics of the analysed cells (0-based positions r, c among the analysed rows, columns).
TwoWayCellStatistics ComputeTwoWayCellStatistics(const TwoWayCellValues& cells);

// One effect of the ANOVA table.
struct TwoWayEffect {
    int Df = 0;
    double MeanSquare = 0.0;
    double F = 0.0;
    double P = 1.0;
    std::string Mark;
    double Omega2 = 0.0;
    double Eta2Partial = 0.0;
};

struct TwoWayAnovaResult {
    TwoWayEffect A, B, AB;
    int DfError = 0;
    double MeanSquareError = 0.0;
    // Without a within-cell error term (one case per cell) the interaction is the error term
    // and is not tested.
    bool InteractionIsError = false;
};

// The unweighted-means ANOVA of a complete design. In an unbalanced design the interaction mean
// square comes from the additive model's residual sum of squares, when one was computed.
TwoWayAnovaResult TwoWayAnova(const TwoWayCellStatistics& cells, std::optional<long double> additiveResidual);

// Whether the additive model tests the interaction: more than four analysed rows and columns
// together (so not a 2 x 2 design), at most 101 dummy variables, and codings of at most 5000 cells.
bool AdditiveModelDue(const TwoWayCellStatistics& cells, int codedRows, int codedColumns);

// Whether the additive model weighted by the cell variances gives the interaction statistic of
// Johansen's test: every analysed cell varies, at most 101 dummy variables, and codings of at
// most 5000 cells.
bool WeightedAdditiveModelDue(const TwoWayCellStatistics& cells, int codedRows, int codedColumns);

// The residual sum of squares of the dependent variable regressed on dummy variables of the
// analysed rows and columns (main effects only), over the cases of the analysed cells.
long double AdditiveModelResidual(const TwoWayCellStatistics& cells);

// An analysed cell as the additive model sees it: its cases, the mean and squared deviations of
// the values entered for them, and the weight of each of its cases.
struct AdditiveModelCell {
    long double Cases = 0.0L;
    long double Mean = 0.0L;
    long double SS = 0.0L;
    long double Weight = 1.0L;
};

// The weighted residual sum of squares of the additive model over cells given analysed row outer,
// analysed column inner.
long double AdditiveModelResidual(int rows, int columns, std::span<const AdditiveModelCell> cells);

}  // namespace tesmora::comparisons
