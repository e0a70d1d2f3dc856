#pragma once
// Measures of association of a two-way frequency table: the chi-square of independence, the
// coefficients of 2 x 2 tables, the monotonicity coefficients, Goodman and Kruskal's measures of
// predictive association, the uncertainty coefficients and Cohen's kappa.

#include <cstdint>
#include <span>
#include <vector>

namespace tesmora::relations {

// A category (row or column) is non-empty when its total is above this.
inline constexpr double kNonEmptyTotal = 0.5;

// The counts of a table with their totals. Cell (i, j) of row i and column j, both 0-based.
struct TwoWayCounts {
    int Rows = 0;
    int Columns = 0;
    std::vector<double> Cells;  // row by row
    std::vector<double> RowTotals;
    std::vector<double> ColumnTotals;
    double N = 0.0;
    int NonEmptyRows = 0;
    int NonEmptyColumns = 0;

    double At(int i, int j) const { return Cells[static_cast<std::size_t>(i * Columns + j)]; }
};

TwoWayCounts CountTwoWayTable(int rows, int columns, std::span<const std::int32_t> counts);
// Rows and columns exchanged.
TwoWayCounts Transposed(const TwoWayCounts& t);

// Pearson's chi-square over the non-empty rows and columns.
double PearsonChiSquare(const TwoWayCounts& t);

// The four cells of a 2 x 2 table, row by row, and what they tell.
struct TwoByTwo {
    double A = 0.0, B = 0.0, C = 0.0, D = 0.0;
    double ChiSquare = 0.0;
    double OddsRatio = 0.0;         // b·c / (a·d)
    bool OddsRatioCorrected = false;  // 0.5 was added to every cell to compute it
    double YuleQ = 0.0;
    double YuleY = 0.0;
    double Jaccard = 0.0;  // d / (b + c + d)
    bool Negative = false;  // a·d < b·c
};
TwoByTwo TwoByTwoMeasures(double a, double b, double c, double d);

struct Monotonicity {
    double Gamma = 0.0;
    double GammaZ = 0.0;    // 0 without a variance
    double TauB = 0.0;
    double SomersCR = 0.0;  // the column category predicted from the row category
    double SomersRC = 0.0;
};
// Over every row and column; the concordance sums come from cumulative sums of the counts.
Monotonicity MonotonicityCoefficients(const TwoWayCounts& t);

struct Prediction {
    double LambdaCR = 0.0, TauCR = 0.0, LambdaRC = 0.0, TauRC = 0.0;
    double LambdaStarCR = 0.0, TauStarCR = 0.0, LambdaStarRC = 0.0, TauStarRC = 0.0;
    double UncertaintyCR = 0.0, UncertaintyRC = 0.0;
};
// Needs at least two non-empty rows and columns.
Prediction PredictiveAssociation(const TwoWayCounts& t);

struct KappaResult {
    double Kappa = 0.0;
    double Z = 999.0;  // 999 when the standard error under independence vanishes
};
// Kappa of a square table with unit weights on the diagonal (quadratic: 1 − (i − j)²/(C − 1)²
// elsewhere, else 0), and its z under independence.
KappaResult WeightedKappa(const TwoWayCounts& t, bool quadratic);

// The chi-square of the 2 x n table of two categories' counts x and y, with their totals.
double TwoRowChiSquare(std::span<const double> x, std::span<const double> y, double rx, double ry);

}  // namespace tesmora::relations
