/*
 * Tests the effects of a two-way layout without assuming equal cell variances. Each cell is
 * reduced to a RobustCell holding its level and squared standard error, and the cells are summed
 * per row or column into FactorLevels. The Welch test works on these level sums and variances for
 * each main effect. Johansen's interaction test either fits the weighted additive model in closed
 * form or takes its residual from the weighted regression, then shares CorrectionSum and
 * CompleteJohansen. WriteRobustTests prints the three results and raises the main-effect flags
 * that switch on pairwise comparisons. The p-value marks pass through the shared kernel state's
 * SigMark.
 */
#include "comparisons/TwoWayRobust.hpp"

#include <algorithm>
#include <cmath>

#include "comparisons/TwoWayTables.hpp"
#include "run/FilteredReport.hpp"
#include "run/Program.hpp"
#include "stats/KernelState.hpp"
#include "stats/NumberCell.hpp"
#include "stats/SpecialFunctions.hpp"
#include "table/HungarianText.hpp"

namespace tesmora::comparisons {

namespace {

// A weight and a chi-square given to undefined cases so the arithmetic can go on. Only the Valid
// flags decide whether they are reported.
constexpr long double kUndefinedWeight = 9999999.0L;
constexpr double kUndefinedChiSquare = 9999999.0;
constexpr double kRobustTiny = 1e-8;
// The weight of a cell whose standard deviation is practically 0 in the weighted additive model.
constexpr long double kCellWeightWithoutSd = 1e11L;
// The switch of a factor's pairwise comparisons.
constexpr double kRobustPairwiseLevel = 0.10;

template <typename CellOf>
FactorLevels LevelsOf(int levels, int lines, CellOf cellOf) {
    FactorLevels f;
    for (int l = 0; l < levels; ++l) {
        long double sum = 0.0L, variance = 0.0L, d = 0.0L, cellVariances = 0.0L;
        for (int k = 0; k < lines; ++k) {
            const RobustCell& cell = cellOf(l, k);
            sum += cell.Level;
            variance += cell.Variance;
            if (cell.Kept >= 2) d += cell.Variance * cell.Variance / (cell.Kept - 1);
            cellVariances += cell.Kept * cell.Variance;
        }
        f.Sums.push_back(sum);
        f.Variances.push_back(variance);
        f.D.push_back(d);
        f.MeanCellVariances.push_back(cellVariances / lines);
    }
    return f;
}

// The weights n / sd^2 of the cells, and their row, column and total sums.
struct CellWeights {
    std::vector<long double> Cell, Row, Column;
    long double Total = 0.0L;
};

template <typename WeightOf>
CellWeights WeightsOf(const RobustCells& cells, WeightOf weightOf) {
    CellWeights w;
    w.Row.assign(static_cast<std::size_t>(cells.Rows), 0.0L);
    w.Column.assign(static_cast<std::size_t>(cells.Columns), 0.0L);
    for (int r = 0; r < cells.Rows; ++r) {
        for (int c = 0; c < cells.Columns; ++c) {
            const long double weight = weightOf(cells.Cell(r, c));
            w.Cell.push_back(weight);
            w.Row[static_cast<std::size_t>(r)] += weight;
            w.Column[static_cast<std::size_t>(c)] += weight;
            w.Total += weight;
        }
    }
    return w;
}

// A = the sum over the cells of (1 - w (1/W_i + 1/W_j - 1/W))^2 / nu.
template <typename DivisorOf>
long double CorrectionSum(const RobustCells& cells, const CellWeights& w, DivisorOf divisorOf) {
    long double a = 0.0L;
    for (int r = 0; r < cells.Rows; ++r) {
        for (int c = 0; c < cells.Columns; ++c) {
            const RobustCell& cell = cells.Cell(r, c);
            // Cells with fewer than two cases add nothing to A.
            if (cell.N < 2) continue;
            const long double weight = w.Cell[static_cast<std::size_t>(r * cells.Columns + c)];
            const long double e = 1.0L - weight * (1.0L / w.Row[static_cast<std::size_t>(r)] +
                                                   1.0L / w.Column[static_cast<std::size_t>(c)] - 1.0L / w.Total);
            a += e * e / divisorOf(cell);
        }
    }
    return a;
}

// The chi-square that solves T = g chi2 + (f / 2) chi2^2, its p and mark.
void CompleteJohansen(JohansenInteraction& j) {
    j.Valid = true;
    const double k = j.Df;
    const double a = static_cast<double>(j.A);
    // A residual below the error df is rounding: the weighted sum of squares is not negative.
    const double t = std::max(0.0, static_cast<double>(j.T));
    // For example, with Df 2 and A 0.4: f = 1.2 / 8 = 0.15 and g = 1.1. For T = 5, r = sqrt(1.21 +
    // 1.5) ≈ 1.646, so chi2 = (1.646 - 1.1) / 0.15 ≈ 3.64.
    const double f = 3.0 * a / ((k + 2.0) * k);
    const double g = 1.0 + a / (2.0 * k);
    double r = g * g + 2.0 * f * t;
    // r is only rooted when it is above the tolerance.
    if (r > kRobustTiny) r = std::sqrt(r);
    // A practically zero f would make the division blow up, so the undefined value is used
    // instead.
    j.ChiSquare = f > kRobustTiny ? (r - g) / f : kUndefinedChiSquare;
    j.P = stats::ChiSqProb(j.Df, j.ChiSquare);
    j.Mark = stats::PStars(j.P);
    // The mark is also left in the kernel state for the code that reads it there.
    stats::Kernel().SigMark = j.Mark;
}

}  // namespace

bool RobustCells::AllVary() const {
    return std::all_of(Cells.begin(), Cells.end(), [](const RobustCell& cell) { return cell.Varies; });
}

RobustCells RobustCellsOf(const TwoWayCellStatistics& cells) {
    RobustCells robust{cells.AnalysedRows(), cells.AnalysedColumns(), {}};
    for (const TwoWayCell& cell : cells.Cells) {
        RobustCell r{cell.N, cell.N, cell.Mean, 0.0L, cell.Sd, cell.Varies};
        // The squared standard error SS / ((N - 1) N) = s^2 / N. For example, N = 5 and SS = 20
        // give 1.0. A cell that does not vary keeps 0; both counts are N here.
        if (cell.Varies) r.Variance = cell.SS / ((cell.N - 1) * static_cast<long double>(cell.N));
        robust.Cells.push_back(r);
    }
    return robust;
}

FactorLevels RowLevelsOf(const RobustCells& cells) {
    return LevelsOf(cells.Rows, cells.Columns, [&](int r, int c) -> const RobustCell& { return cells.Cell(r, c); });
}

FactorLevels ColumnLevelsOf(const RobustCells& cells) {
    return LevelsOf(cells.Columns, cells.Rows, [&](int c, int r) -> const RobustCell& { return cells.Cell(r, c); });
}

WelchMainEffect WelchMainEffectTest(const FactorLevels& levels, int dfError) {
    // Weights are 1 / Var_l of each level. In the worked example of LevelsOf, Variances 0.5 and
    // 0.25 with Kept 11 and 6 give Var = 0.75 and D = 0.025 + 0.0125 = 0.0375, hence f = 0.5625 /
    // 0.0375 = 15.
    WelchMainEffect test;
    const auto k = static_cast<long double>(levels.Sums.size());
    test.Df1 = static_cast<int>(levels.Sums.size()) - 1;
    std::vector<long double> f, w;
    for (std::size_t l = 0; l < levels.Sums.size(); ++l) {
        // No cell of the level varies: the level has no usable variance and the test is undefined.
        if (levels.D[l] == 0.0L) {
            test.Valid = false;
            // Filler values keep the sums finite; the early return below stops the undefined test
            // before any p is computed.
            f.push_back(1.0L);
            w.push_back(kUndefinedWeight);
        } else {
            f.push_back(levels.Variances[l] * levels.Variances[l] / levels.D[l]);
            w.push_back(1.0L / levels.Variances[l]);
        }
    }
    long double weights = 0.0L, weighted = 0.0L;
    for (std::size_t l = 0; l < w.size(); ++l) {
        weights += w[l];
        weighted += w[l] * levels.Sums[l];
    }
    const long double centre = weighted / weights;
    long double lambda = 0.0L, between = 0.0L;
    for (std::size_t l = 0; l < w.size(); ++l) {
        lambda += (1.0L - w[l] / weights) * (1.0L - w[l] / weights) / f[l];
        between += w[l] * (levels.Sums[l] - centre) * (levels.Sums[l] - centre);
    }
    test.F = static_cast<double>(between / (((2.0L * k - 4.0L) * lambda / (k * k - 1.0L) + 1.0L) * (k - 1.0L)));
    test.Df2 = static_cast<double>((k * k - 1.0L) / (3.0L * lambda));
    // A df2 of at least 1 is capped at the error df, and any value below 1 is raised to 1.
    if (test.Df2 >= 1.0 && test.Df2 > dfError) test.Df2 = dfError;
    if (test.Df2 < 1.0) test.Df2 = 1.0;
    if (!test.Valid) return test;
    // SigMark is cleared before FProb and read after it, so a mark left by an earlier test cannot
    // carry over.
    stats::Kernel().SigMark.clear();
    test.P = stats::FProb(test.F, test.Df1, test.Df2);
    test.Mark = stats::Kernel().SigMark;
    return test;
}

JohansenInteraction JohansenClosedForm(const RobustCells& cells) {
    JohansenInteraction j;
    j.Df = (cells.Rows - 1) * (cells.Columns - 1);
    // If any cell has no variance its weight 1 / Var is undefined, so the test is returned with
    // the default result and only Df set.
    if (!cells.AllVary()) return j;
    const CellWeights w = WeightsOf(cells, [](const RobustCell& cell) { return 1.0L / cell.Variance; });
    std::vector<long double> row(static_cast<std::size_t>(cells.Rows), 0.0L);
    std::vector<long double> column(static_cast<std::size_t>(cells.Columns), 0.0L);
    long double grand = 0.0L;
    for (int r = 0; r < cells.Rows; ++r) {
        for (int c = 0; c < cells.Columns; ++c) {
            const long double wm = w.Cell[static_cast<std::size_t>(r * cells.Columns + c)] * cells.Cell(r, c).Level;
            row[static_cast<std::size_t>(r)] += wm;
            column[static_cast<std::size_t>(c)] += wm;
            grand += wm;
        }
    }
    grand /= w.Total;
    for (int r = 0; r < cells.Rows; ++r) {
        for (int c = 0; c < cells.Columns; ++c) {
            // The fitted additive value is weighted row mean plus weighted column mean minus
            // weighted grand mean, and T sums the weighted squared deviations of the cells from
            // it.
            const long double fitted = row[static_cast<std::size_t>(r)] / w.Row[static_cast<std::size_t>(r)] +
                                       column[static_cast<std::size_t>(c)] / w.Column[static_cast<std::size_t>(c)] -
                                       grand;
            const long double e = fitted - cells.Cell(r, c).Level;
            j.T += w.Cell[static_cast<std::size_t>(r * cells.Columns + c)] * e * e;
        }
    }
    // The divisor is N - 3, or 1 for cells under 4 cases.
    j.A = CorrectionSum(cells, w, [](const RobustCell& cell) { return cell.N >= 4 ? cell.N - 3.0L : 1.0L; });
    CompleteJohansen(j);
    return j;
}

JohansenInteraction JohansenFromRegression(const RobustCells& cells, long double residual, int dfError) {
    JohansenInteraction j;
    j.Df = (cells.Rows - 1) * (cells.Columns - 1);
    if (!cells.AllVary()) return j;
    // T is the regression's residual minus the error df, which CompleteJohansen floors at 0.
    j.T = residual - dfError;
    const CellWeights w = WeightsOf(cells, [](const RobustCell& cell) { return cell.N / (cell.Sd * cell.Sd); });
    j.A = CorrectionSum(cells, w, [](const RobustCell& cell) { return cell.Kept - 1.0L; });
    CompleteJohansen(j);
    return j;
}

JohansenInteraction JohansenOfCells(const TwoWayCellStatistics& statistics, const RobustCells& cells, int codedRows,
                                    int codedColumns, int dfError) {
    // Without the weighted additive model the closed form is used.
    if (!WeightedAdditiveModelDue(statistics, codedRows, codedColumns)) return JohansenClosedForm(cells);
    // The values in units of the mean cell SD, each case weighted by 1 / (its cell's SD in them)^2.
    const long double scale = statistics.MeanCellSd;
    std::vector<AdditiveModelCell> model;
    for (const TwoWayCell& cell : statistics.Cells) {
        // A cell's SD relative to the mean cell SD. For example, SD 2 against 4 gives 0.25 and
        // weight 4.
        const long double relative = (cell.Sd / scale) * (cell.Sd / scale);
        model.push_back({static_cast<long double>(cell.N), cell.Mean / scale, cell.SS / (scale * scale),
                         relative <= kRobustTiny ? kCellWeightWithoutSd : 1.0L / relative});
    }
    const long double residual = AdditiveModelResidual(cells.Rows, cells.Columns, model);
    return JohansenFromRegression(cells, residual, dfError);
}

void WriteRobustTests(const TwoWayNames& names, const RobustTests& tests, bool& sigA, bool& sigB,
                      run::FilteredReport& out) {
    const run::Program& program = names.Program;
    const char sep = program.Frame.DecimalSep;
    const std::string undefined = program.Text("Undefined", "Nem értelmes");
    const auto welch = [&](const std::string& name, const WelchMainEffect& test, bool& sig) {
        const std::string df = "F(" + std::to_string(test.Df1) + "; " + stats::FixedText(test.Df2, 1, sep) + ") = ";
        std::string line =
            program.Text(" - Welch's test for the main effect of " + name + ": " + df,
                         " - Welch-próba " + table::HunArticleName(name, 'a') + " csoporthatás tesztelésére: " + df);
        if (test.Valid) {
            line += stats::FixedText(test.F, 3, sep) + "   (p = " + stats::FixedText(test.P, 4, sep) + ")" + test.Mark;
            // The main-effect flag is set only for a valid test, when p ≤ 0.10. An undefined test
            // leaves the caller's flag as it was.
            sig = test.P <= kRobustPairwiseLevel;
        } else {
            line += undefined;
        }
        out.Line(line);
        out.Mark(test.Mark);
    };
    welch(names.A(), tests.A, sigA);
    welch(names.B(), tests.B, sigB);

    const JohansenInteraction& j = tests.AB;
    const std::string df = std::to_string(j.Df) + ") = ";
    std::string line =
        program.Text(" - Johansen's test for the " + names.A() + " x " + names.B() + " interaction: Chi2(" + df,
                     " - Johansen-próba " + table::HunArticleName(names.A(), 'a') + " x " + names.B() +
                         " interakció tesztelésére: Khi2(" + df);
    if (j.Valid) {
        line += stats::FixedText(j.ChiSquare, 3, sep) + " (p = " + stats::FixedText(j.P, 4, sep) + ")" + j.Mark;
        // The interaction's mark is added only when its test is valid, unlike the main effects,
        // whose marks are always added.
        out.Mark(j.Mark);
    } else {
        line += undefined;
    }
    out.Line(line);
}

}  // namespace tesmora::comparisons
