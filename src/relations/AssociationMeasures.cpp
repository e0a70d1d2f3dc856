/*
 * Computes measures of association for a two-way table of counts. CountTwoWayTable builds the
 * shared TwoWayCounts: cells row by row, row and column totals, the grand total N and the counts
 * of non-empty rows and columns. Every table-based measure reads only that struct.
 * PredictiveAssociation gets its row-from-column half by running the column-from-row routine
 * PredictColumns on Transposed(t). The chi-square and predictive sums skip categories whose total
 * is at or below kNonEmptyTotal. TwoByTwoMeasures and TwoRowChiSquare take plain numbers instead
 * of a table.
 */
#include "relations/AssociationMeasures.hpp"

#include <algorithm>
#include <cmath>

namespace tesmora::relations {

namespace {

constexpr double kZero = 1e-8;

// x ln x, 0 for x up to 0.
double XLogX(double x) { return x > 0.0 ? x * std::log(x) : 0.0; }

// The column half of the predictive measures: the column category predicted from the row.
struct ColumnFromRow {
    double Lambda = 0.0, Tau = 0.0, LambdaStar = 0.0, TauStar = 0.0, Uncertainty = 0.0;
};

// Each measure is the relative gain in predicting the column once the row is known. Take rows (8,
// 2) and (1, 9), column totals 9 and 11, N = 20. Then Lambda = (8 + 9 − 11) / (20 − 11) ≈ 0.667,
// and Tau = (68/10 + 82/10 − 202/20) / (20 − 10.1) = 4.9 / 9.9 ≈ 0.495. The Star forms do the same
// on each row's proportions, so every non-empty row weighs the same whatever its total.
ColumnFromRow PredictColumns(const TwoWayCounts& t) {
    double sumRowMax = 0.0, sumSquaresOverRow = 0.0, sumPropMax = 0.0, sumPropSquares = 0.0;
    std::vector<double> propSums(static_cast<std::size_t>(t.Columns), 0.0);
    double rowEntropy = 0.0, cellEntropy = 0.0, columnEntropy = 0.0;
    for (int i = 0; i < t.Rows; ++i) {
        const double r = t.RowTotals[static_cast<std::size_t>(i)];
        // Skipping rows at or below kNonEmptyTotal keeps n / r finite. It also makes the
        // proportion sums run over exactly the t.NonEmptyRows rows that serve as their total
        // below.
        if (r <= kNonEmptyTotal) continue;
        rowEntropy += XLogX(r);
        double rowMax = 0.0, propMax = 0.0;
        for (int j = 0; j < t.Columns; ++j) {
            const double n = t.At(i, j);
            const double p = n / r;
            rowMax = std::max(rowMax, n);
            propMax = std::max(propMax, p);
            sumSquaresOverRow += n * n / r;
            sumPropSquares += p * p;
            propSums[static_cast<std::size_t>(j)] += p;
            cellEntropy += XLogX(n);
        }
        sumRowMax += rowMax;
        sumPropMax += propMax;
    }
    double columnMax = 0.0, columnSquares = 0.0, propSumMax = 0.0, propSumSquares = 0.0;
    for (int j = 0; j < t.Columns; ++j) {
        const double c = t.ColumnTotals[static_cast<std::size_t>(j)];
        columnMax = std::max(columnMax, c);
        columnSquares += c * c;
        columnEntropy += XLogX(c);
        const double s = propSums[static_cast<std::size_t>(j)];
        propSumMax = std::max(propSumMax, s);
        propSumSquares += s * s;
    }
    const double rows = t.NonEmptyRows;
    ColumnFromRow m;
    m.Lambda = (sumRowMax - columnMax) / (t.N - columnMax);
    m.Tau = (sumSquaresOverRow - columnSquares / t.N) / (t.N - columnSquares / t.N);
    m.LambdaStar = (sumPropMax - propSumMax) / (rows - propSumMax);
    m.TauStar = (sumPropSquares - propSumSquares / rows) / (rows - propSumSquares / rows);
    // Σ r ln r − Σ n ln n is N times the column entropy given the row, and N ln N − Σ c ln c is N
    // times the column entropy. The factors of N cancel, so the value is the share of column
    // entropy removed by knowing the row.
    m.Uncertainty = 1.0 - (rowEntropy - cellEntropy) / (XLogX(t.N) - columnEntropy);
    return m;
}

}  // namespace

// counts must hold at least rows × columns values, read row by row; any values beyond that are
// ignored.
TwoWayCounts CountTwoWayTable(int rows, int columns, std::span<const std::int32_t> counts) {
    TwoWayCounts t;
    t.Rows = rows;
    t.Columns = columns;
    t.Cells.assign(counts.begin(), counts.begin() + static_cast<std::ptrdiff_t>(rows) * columns);
    t.RowTotals.assign(static_cast<std::size_t>(rows), 0.0);
    t.ColumnTotals.assign(static_cast<std::size_t>(columns), 0.0);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            t.RowTotals[static_cast<std::size_t>(i)] += t.At(i, j);
            t.ColumnTotals[static_cast<std::size_t>(j)] += t.At(i, j);
        }
    }
    for (const double r : t.RowTotals) t.NonEmptyRows += r > kNonEmptyTotal ? 1 : 0;
    for (const double c : t.ColumnTotals) {
        t.NonEmptyColumns += c > kNonEmptyTotal ? 1 : 0;
        t.N += std::round(c);
    }
    return t;
}

TwoWayCounts Transposed(const TwoWayCounts& t) {
    TwoWayCounts u = t;
    std::swap(u.Rows, u.Columns);
    std::swap(u.RowTotals, u.ColumnTotals);
    std::swap(u.NonEmptyRows, u.NonEmptyColumns);
    for (int i = 0; i < t.Rows; ++i) {
        for (int j = 0; j < t.Columns; ++j) u.Cells[static_cast<std::size_t>(j * t.Rows + i)] = t.At(i, j);
    }
    return u;
}

// Uses chi-square = N (Σ n² / (r c) − 1), so only positive cells in non-empty rows and columns add
// anything. For rows (8, 2) and (1, 9), s ≈ 64/90 + 4/110 + 1/90 + 81/110 ≈ 1.4949, giving 20 ×
// 0.4949 ≈ 9.90.
double PearsonChiSquare(const TwoWayCounts& t) {
    double s = 0.0;
    for (int i = 0; i < t.Rows; ++i) {
        const double r = t.RowTotals[static_cast<std::size_t>(i)];
        if (r <= kNonEmptyTotal) continue;
        for (int j = 0; j < t.Columns; ++j) {
            const double c = t.ColumnTotals[static_cast<std::size_t>(j)];
            const double n = t.At(i, j);
            if (c > kNonEmptyTotal && n > kNonEmptyTotal) s += n * n / (r * c);
        }
    }
    return t.N * (s - 1.0);
}

TwoByTwo TwoByTwoMeasures(double a, double b, double c, double d) {
    TwoByTwo m{.A = a, .B = b, .C = c, .D = d};
    const double ad = a * d, bc = b * c;
    m.ChiSquare = (a + b + c + d) * (ad - bc) * (ad - bc) / ((a + b) * (c + d) * (a + c) * (b + d));
    // For whole counts, ad × bc above 0.5 means neither product is 0. Otherwise 0.5 is added to
    // each cell: a = 0, b = 3, c = 2, d = 5 gives 3.5 × 2.5 / (0.5 × 5.5) ≈ 3.18.
    if (ad * bc > 0.5) {
        m.OddsRatio = bc / ad;
    } else {
        m.OddsRatio = (b + 0.5) * (c + 0.5) / ((a + 0.5) * (d + 0.5));
        m.OddsRatioCorrected = true;
    }
    m.Negative = ad < bc;
    m.YuleQ = ad + bc > 0.5 ? (ad - bc) / (ad + bc) : 0.0;
    const double u = ad > 0.5 ? std::sqrt(ad) : ad;
    const double v = bc > 0.5 ? std::sqrt(bc) : bc;
    m.YuleY = u + v > 0.5 ? (u - v) / (u + v) : 0.0;
    m.Jaccard = b + c + d > 0.0 ? d / (b + c + d) : 0.0;
    return m;
}

// Builds two-dimensional cumulative sums so that each cell's partners in the four diagonal
// directions come from a few lookups. This keeps the work proportional to rows × columns rather
// than to the square of the cell count.
Monotonicity MonotonicityCoefficients(const TwoWayCounts& t) {
    const int rows = t.Rows, columns = t.Columns;
    // cum(i, j): the count of rows < i and columns < j (i, j 0..rows, 0..columns).
    std::vector<double> cum(static_cast<std::size_t>((rows + 1) * (columns + 1)), 0.0);
    const auto at = [&](int i, int j) -> double& { return cum[static_cast<std::size_t>(i * (columns + 1) + j)]; };
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) at(i + 1, j + 1) = t.At(i, j) + at(i, j + 1) + at(i + 1, j) - at(i, j);
    }
    double concordant = 0.0, discordant = 0.0, squares = 0.0;
    for (int i = 0; i < rows; ++i) {
        const double rowsUpTo = at(i + 1, columns), rowsAbove = at(i, columns);
        for (int j = 0; j < columns; ++j) {
            const double n = t.At(i, j);
            // Counts rows after i and columns after j: N, minus rows 0..i, minus columns 0..j,
            // plus their overlap, which was subtracted twice.
            const double belowRight = t.N - rowsUpTo - at(rows, j + 1) + at(i + 1, j + 1);
            const double belowLeft = at(rows, j) - at(i + 1, j);
            const double aboveLeft = at(i, j);
            const double aboveRight = rowsAbove - at(i, j + 1);
            concordant += n * belowRight;
            discordant += n * belowLeft;
            const double difference = belowRight + aboveLeft - belowLeft - aboveRight;
            squares += n * difference * difference;
        }
    }
    Monotonicity m;
    const double pairs = concordant + discordant;
    const double excess = concordant - discordant;
    if (pairs > 0.0) {
        m.Gamma = excess / pairs;
        const double v = (squares - 4.0 * excess * excess / t.N) / (pairs * pairs);
        if (v > kZero) m.GammaZ = m.Gamma / std::sqrt(v);
    }
    double rowSquares = 0.0, columnSquares = 0.0;
    for (const double r : t.RowTotals) rowSquares += r * r;
    for (const double c : t.ColumnTotals) columnSquares += c * c;
    const double n2 = t.N * t.N;
    // N² − Σ r² is twice the number of pairs not tied on the row, and likewise for columns. So
    // these coefficients are 2(C − D) over the untied pairs.
    m.TauB = 2.0 * excess / std::sqrt((n2 - rowSquares) * (n2 - columnSquares));
    m.SomersCR = 2.0 * excess / (n2 - rowSquares);
    m.SomersRC = 2.0 * excess / (n2 - columnSquares);
    return m;
}

// Transposing turns the column-from-row routine into the row-from-column one. The CR fields come
// from t and the RC fields from its transpose.
Prediction PredictiveAssociation(const TwoWayCounts& t) {
    const ColumnFromRow columns = PredictColumns(t);
    const ColumnFromRow rows = PredictColumns(Transposed(t));
    return {.LambdaCR = columns.Lambda,
            .TauCR = columns.Tau,
            .LambdaRC = rows.Lambda,
            .TauRC = rows.Tau,
            .LambdaStarCR = columns.LambdaStar,
            .TauStarCR = columns.TauStar,
            .LambdaStarRC = rows.LambdaStar,
            .TauStarRC = rows.TauStar,
            .UncertaintyCR = columns.Uncertainty,
            .UncertaintyRC = rows.Uncertainty};
}

// Uses t.Columns as the size of both dimensions, so the table has to be square. With quadratic
// weights and k = 3, cells one step off the diagonal weigh 0.75 and cells two steps off weigh 0. Z
// keeps its default 999 unless the expected agreement is below 1 and the variance under
// independence is positive.
KappaResult WeightedKappa(const TwoWayCounts& t, bool quadratic) {
    const int k = t.Columns;
    const auto weight = [&](int i, int j) {
        if (i == j) return 1.0;
        if (!quadratic) return 0.0;
        const double d = static_cast<double>(i - j) / (k - 1);
        return 1.0 - d * d;
    };
    const auto p = [&](int i) { return t.RowTotals[static_cast<std::size_t>(i)] / t.N; };
    const auto q = [&](int j) { return t.ColumnTotals[static_cast<std::size_t>(j)] / t.N; };
    double observed = 0.0, expected = 0.0;
    std::vector<double> rowWeights(static_cast<std::size_t>(k), 0.0), columnWeights(static_cast<std::size_t>(k), 0.0);
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) {
            observed += weight(i, j) * t.At(i, j) / t.N;
            expected += weight(i, j) * p(i) * q(j);
            rowWeights[static_cast<std::size_t>(i)] += weight(i, j) * q(j);
            columnWeights[static_cast<std::size_t>(j)] += weight(i, j) * p(i);
        }
    }
    KappaResult result;
    result.Kappa = (observed - expected) / (1.0 - expected);
    double variance = -expected * expected;
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j < k; ++j) {
            const double e = weight(i, j) - rowWeights[static_cast<std::size_t>(i)] - columnWeights[static_cast<std::size_t>(j)];
            variance += p(i) * q(j) * e * e;
        }
    }
    const double s = variance > 0.0 ? std::sqrt(variance) : 0.0;
    if (expected < 1.0 && s > 0.0) result.Z = result.Kappa / (s / (std::sqrt(t.N) * (1.0 - expected)));
    return result;
}

// Uses the same identity as PearsonChiSquare with two rows. For x = (8, 2), y = (1, 9), rx = ry =
// 10: s = 6.5/9 + 8.5/11 ≈ 1.4949, giving 20 × 0.4949 ≈ 9.90. Columns empty in both rows are
// skipped.
double TwoRowChiSquare(std::span<const double> x, std::span<const double> y, double rx, double ry) {
    const double inverseX = 1.0 / rx, inverseY = 1.0 / ry;
    double s = 0.0;
    for (std::size_t k = 0; k < x.size(); ++k) {
        const double both = x[k] + y[k];
        if (both > 0.0) s += (x[k] * x[k] * inverseX + y[k] * y[k] * inverseY) / both;
    }
    return (rx + ry) * (s - 1.0);
}

}  // namespace tesmora::relations
