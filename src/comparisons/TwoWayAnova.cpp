/*
 * Computes the two-way comparison of independent samples for one dependent variable.
 * ComputeTwoWayCellStatistics goes through the analysed cells, row outer and column inner. It
 * stores each cell's size, mean, squared deviations and SD, and builds the row and column levels
 * as plain averages of cell means. TwoWayAnova turns those into the unweighted-means ANOVA: main
 * effects are weighted by harmonic cell sizes, and the interaction comes from the cell means'
 * departure from additivity. When the caller passes the additive model's residual sum of squares,
 * that residual gives the interaction instead. AdditiveModelResidual builds that residual by
 * sweeping a cell-aggregated cross-product matrix of row dummies, column dummies and the dependent
 * variable.
 */
#include "comparisons/TwoWayAnova.hpp"

#include <cmath>

#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/SpecialFunctions.hpp"
#include "stats/SweepPivot.hpp"

namespace tesmora::comparisons {

namespace {

// An omega squared below this is printed as 0, which also clears every negative estimate.
constexpr double kNegligible = 1e-8;
// The dummy variables of the additive model, and the cells of the codings it takes.
constexpr int kMostDummies = 101;
constexpr int kMostCodedCells = 5000;

// An empty cell comes back with N, Mean and SS all 0 and Varies false. For the values {2, 4, 6}
// the mean is 4, SS is 8 and Sd is sqrt(8 / 2) = 2.
TwoWayCell CellOf(std::span<const double> values) {
    TwoWayCell cell;
    cell.N = static_cast<int>(values.size());
    if (cell.N == 0) return cell;
    long double sum = 0.0L;
    for (const double x : values) sum += x;
    cell.Mean = sum / cell.N;
    for (const double x : values) {
        const long double d = x - cell.Mean;
        cell.SS += d * d;
    }
    // A single case never varies, and an SS that WithoutSpread judges as rounding noise beside the
    // mean also counts as no variance.
    cell.Varies = cell.N >= 2 && !stats::WithoutSpread(static_cast<double>(cell.SS), static_cast<double>(cell.Mean), cell.N);
    cell.Sd = cell.Varies ? std::sqrt(cell.SS / (cell.N - 1)) : cell.SS;
    return cell;
}

// The mean square of a main effect: each level weighted by the harmonic mean of its cell sizes
// around their weighted grand level; `lines` is the number of cells per level.
long double MainEffectMeanSquare(const std::vector<long double>& levels, const std::vector<long double>& reciprocalSums,
                                 int lines) {
    // h[l] is the harmonic mean of the level's cell sizes. A level with no cases gets weight 0, so
    // it drops out of the grand level. For two levels over two cells each, with sizes {2, 2} and
    // {4, 4}, h is 2 and 4. With levels 10 and 13, the grand level is (20 + 52) / 6 = 12, and the
    // MS is 2 x (2 x 4 + 4 x 1) / 1 = 24.
    long double weights = 0.0L, weighted = 0.0L;
    std::vector<long double> h(levels.size(), 0.0L);
    for (std::size_t l = 0; l < levels.size(); ++l) {
        h[l] = reciprocalSums[l] > 0.0L ? lines / reciprocalSums[l] : 0.0L;
        weights += h[l];
        weighted += h[l] * levels[l];
    }
    const long double grand = weights > 0.0L ? weighted / weights : 0.0L;
    long double ss = 0.0L;
    for (std::size_t l = 0; l < levels.size(); ++l) ss += h[l] * (levels[l] - grand) * (levels[l] - grand);
    // Expects at least two levels, since the divisor is the effect's df.
    return lines * ss / static_cast<long double>(levels.size() - 1);
}

// F, p and the effect sizes of an effect against the error term; sums of squares count as none
// beside `whole`, the sums of squares of the design together.
void TestEffect(TwoWayEffect& effect, const TwoWayAnovaResult& anova, double totalSS, double whole) {
    // When the error SS is negligible beside the whole design, F cannot be formed. The effect then
    // gets F 0 and effect sizes 0 if its own SS is also negligible, otherwise F 999 and effect
    // sizes 1.
    const double ss = effect.Df * effect.MeanSquare;
    const double error = anova.MeanSquareError;
    if (stats::NegligibleSquareAgainst(anova.DfError * error, whole)) {
        const bool none = stats::NegligibleSquareAgainst(ss, whole);
        effect.F = none ? 0.0 : 999.0;
        effect.Eta2Partial = effect.Omega2 = none ? 0.0 : 1.0;
    } else {
        effect.F = effect.MeanSquare / error;
        effect.Eta2Partial = ss / (ss + anova.DfError * error);
        // Omega squared is (SS - df x MSE) / (total SS + MSE), so it goes negative for effects
        // smaller than the error, and the next line then clears it.
        effect.Omega2 = (ss - effect.Df * error) / (totalSS + error);
        if (effect.Omega2 < kNegligible) effect.Omega2 = 0.0;
    }
    effect.P = stats::FProb(effect.F, effect.Df, anova.DfError);
    // The mark is copied from the shared kernel state after FProb has run for this effect.
    effect.Mark = stats::Kernel().SigMark;
}

}  // namespace

// Cells are pushed analysed row outer, analysed column inner, which is the layout that
// TwoWayCellStatistics::Cell indexes.
TwoWayCellStatistics ComputeTwoWayCellStatistics(const TwoWayCellValues& cells) {
    TwoWayCellStatistics s;
    s.Rows = cells.Counts.AnalysedRows();
    s.Columns = cells.Counts.AnalysedColumns();
    const std::size_t rows = s.Rows.size();
    const std::size_t columns = s.Columns.size();
    s.RowLevels.assign(rows, 0.0L);
    s.ColumnLevels.assign(columns, 0.0L);
    long double reciprocals = 0.0L, sds = 0.0L;
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            const TwoWayCell cell = CellOf(cells.Cell(s.Rows[r], s.Columns[c]));
            s.Cells.push_back(cell);
            if (cell.N == 0) s.Incomplete = true;
            if (!cell.Varies) s.AllCellsVary = false;
            s.CaseCount += cell.N;
            s.SSWithin += cell.SS;
            // Empty cells add no reciprocal but still count in cellCount. For a 2 x 2 design with
            // sizes 2, 4, 4, 4, the reciprocals add up to 1.25 and h = 4 / 1.25 = 3.2.
            if (cell.N > 0) reciprocals += 1.0L / cell.N;
            sds += cell.Sd;
            // An empty cell adds its Mean of 0 to its row and column levels, and its Sd of 0 to
            // MeanCellSd.
            s.RowLevels[r] += cell.Mean;
            s.ColumnLevels[c] += cell.Mean;
        }
    }
    const auto cellCount = static_cast<long double>(rows * columns);
    if (reciprocals > 0.0L) s.HarmonicSize = cellCount / reciprocals;
    if (cellCount > 0.0L) s.MeanCellSd = sds / cellCount;
    for (long double& level : s.RowLevels) level /= static_cast<long double>(columns);
    for (long double& level : s.ColumnLevels) level /= static_cast<long double>(rows);
    return s;
}

TwoWayAnovaResult TwoWayAnova(const TwoWayCellStatistics& cells, std::optional<long double> additiveResidual) {
    const int rows = cells.AnalysedRows();
    const int columns = cells.AnalysedColumns();
    std::vector<long double> rowReciprocals(static_cast<std::size_t>(rows), 0.0L);
    std::vector<long double> columnReciprocals(static_cast<std::size_t>(columns), 0.0L);
    long double interaction = 0.0L;
    long double grand = 0.0L;
    // The grand level is the average of the row levels, which equals the average of all cell
    // means.
    for (int r = 0; r < rows; ++r) grand += cells.RowLevels[static_cast<std::size_t>(r)];
    grand /= rows;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const TwoWayCell& cell = cells.Cell(r, c);
            if (cell.N > 0) {
                rowReciprocals[static_cast<std::size_t>(r)] += 1.0L / cell.N;
                columnReciprocals[static_cast<std::size_t>(c)] += 1.0L / cell.N;
            }
            // The interaction residual is the cell mean minus its row and column levels plus the
            // grand level. It is 0 in every cell when the cell means are additive.
            const long double residual = cell.Mean - cells.RowLevels[static_cast<std::size_t>(r)] -
                                         cells.ColumnLevels[static_cast<std::size_t>(c)] + grand;
            interaction += residual * residual;
        }
    }
    TwoWayAnovaResult anova;
    anova.A.Df = rows - 1;
    anova.B.Df = columns - 1;
    anova.AB.Df = (rows - 1) * (columns - 1);
    anova.A.MeanSquare = static_cast<double>(MainEffectMeanSquare(cells.RowLevels, rowReciprocals, columns));
    anova.B.MeanSquare = static_cast<double>(MainEffectMeanSquare(cells.ColumnLevels, columnReciprocals, rows));
    // The interaction MS scales the summed squared residuals by the harmonic cell size h over all
    // cells.
    long double interactionMS = cells.HarmonicSize * interaction / anova.AB.Df;

    anova.DfError = cells.CaseCount - rows * columns;
    // With one case per cell, N_a equals rows x columns and no within-cell df is left. A 2 x 3
    // design with 6 cases, for example, gets 2 error df from the interaction.
    anova.InteractionIsError = anova.DfError < 1;
    if (anova.InteractionIsError) {
        anova.DfError = anova.AB.Df;
        anova.MeanSquareError = static_cast<double>(interactionMS);
    } else {
        anova.MeanSquareError = static_cast<double>(cells.SSWithin / anova.DfError);
        // The additive model's residual holds both the within-cell SS and the interaction SS, so
        // subtracting SSWithin leaves the interaction. This can come out negative.
        if (additiveResidual) interactionMS = (*additiveResidual - cells.SSWithin) / anova.AB.Df;
    }
    const double mainSS = anova.A.Df * anova.A.MeanSquare + anova.B.Df * anova.B.MeanSquare;
    // whole is the reference against which the interaction and the error are judged negligible;
    // the absolute value keeps a negative interaction from shrinking it.
    const double whole = mainSS + static_cast<double>(std::fabs(anova.AB.Df * interactionMS) + cells.SSWithin);
    const bool noInteraction =
        interactionMS <= 0.0L || stats::NegligibleSquareAgainst(static_cast<double>(anova.AB.Df * interactionMS), whole);
    anova.AB.MeanSquare = noInteraction ? 0.0 : static_cast<double>(interactionMS);

    // totalSS leaves out the within SS when the interaction already serves as error, so that SS is
    // not counted twice.
    double totalSS = mainSS + anova.AB.Df * anova.AB.MeanSquare;
    if (!anova.InteractionIsError) totalSS += static_cast<double>(cells.SSWithin);
    TestEffect(anova.A, anova, totalSS, whole);
    TestEffect(anova.B, anova, totalSS, whole);
    TestEffect(anova.AB, anova, totalSS, whole);
    return anova;
}

bool AdditiveModelDue(const TwoWayCellStatistics& cells, int codedRows, int codedColumns) {
    const int dummies = cells.AnalysedRows() + cells.AnalysedColumns();
    // Four dummies means a 2 x 2 design, which this rule excludes.
    return dummies > 4 && dummies <= kMostDummies && codedRows * codedColumns <= kMostCodedCells;
}

bool WeightedAdditiveModelDue(const TwoWayCellStatistics& cells, int codedRows, int codedColumns) {
    const int dummies = cells.AnalysedRows() + cells.AnalysedColumns();
    // Unlike AdditiveModelDue, this admits the 2 x 2 design and also requires every analysed cell
    // to vary.
    return cells.AllCellsVary && dummies >= 4 && dummies <= kMostDummies && codedRows * codedColumns <= kMostCodedCells;
}

long double AdditiveModelResidual(const TwoWayCellStatistics& cells) {
    std::vector<AdditiveModelCell> model;
    model.reserve(cells.Cells.size());
    // Each case gets weight 1, so the result is the ordinary least-squares residual.
    for (const TwoWayCell& cell : cells.Cells) model.push_back({static_cast<long double>(cell.N), cell.Mean, cell.SS});
    return AdditiveModelResidual(cells.AnalysedRows(), cells.AnalysedColumns(), model);
}

long double AdditiveModelResidual(int rows, int columns, std::span<const AdditiveModelCell> cells) {
    // Variables are numbered 1..rows for the row dummies, then the column dummies, and y is the
    // dependent variable.
    const int y = rows + columns + 1;
    const auto cellAt = [&](int r, int c) -> const AdditiveModelCell& {
        return cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)];
    };
    // The weighted centred cross-products of the row dummies 1..R', the column dummies R'+1..R'+C'
    // and the dependent variable, summed cell by cell: every case of a cell has the same dummies
    // and the same weight.
    std::vector<long double> dummyMass(static_cast<std::size_t>(rows + columns), 0.0L);
    std::vector<long double> dummySums(dummyMass.size(), 0.0L);
    long double mass = 0.0L, sum = 0.0L;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const AdditiveModelCell& cell = cellAt(r, c);
            // A cell's mass is its weight times its cases. An empty cell adds nothing to any sum.
            const long double cellMass = cell.Weight * cell.Cases;
            const long double cellSum = cellMass * cell.Mean;
            for (const int p : {r, rows + c}) {
                dummyMass[static_cast<std::size_t>(p)] += cellMass;
                dummySums[static_cast<std::size_t>(p)] += cellSum;
            }
            mass += cellMass;
            sum += cellSum;
        }
    }
    const long double mean = sum / mass;

    stats::SquareMatrix cp(static_cast<std::size_t>(y));
    const auto at = [](int index) { return static_cast<std::size_t>(index - 1); };
    for (int p = 1; p < y; ++p) {
        for (int q = p; q < y; ++q) {
            long double together = 0.0L;
            if (p == q) {
                // A 0/1 dummy's square sums to its own mass. Two distinct row dummies, or two
                // distinct column dummies, never meet in one case and keep 0 before centring.
                together = dummyMass[at(p)];
            } else if (p <= rows && q > rows) {
                const AdditiveModelCell& cell = cellAt(p - 1, q - rows - 1);
                // A row dummy and a column dummy are both 1 only in their shared cell. For a 2 x 2
                // design with 3 unit-weight cases per cell (mass 12, dummy mass 6), the diagonal
                // term is 6 - 36 / 12 = 3 and this term is 3 - 36 / 12 = 0.
                together = cell.Weight * cell.Cases;
            }
            cp(at(p), at(q)) = cp(at(q), at(p)) = together - dummyMass[at(p)] * dummyMass[at(q)] / mass;
        }
        cp(at(p), at(y)) = cp(at(y), at(p)) = dummySums[at(p)] - dummyMass[at(p)] * mean;
    }
    long double total = 0.0L;
    for (const AdditiveModelCell& cell : cells)
        total += cell.Weight * (cell.SS + cell.Cases * (cell.Mean - mean) * (cell.Mean - mean));
    cp(at(y), at(y)) = total;
    return stats::SweptResidualSumOfSquares(cp);
}

}  // namespace tesmora::comparisons
