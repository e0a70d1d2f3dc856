/*
 * Turns the loaded critical tables into critical values at the levels .10, .05 and .01, and into
 * significance marks. A tabled df reads its row directly, a df between tabled keys is interpolated
 * linearly, and a df of 255 or more reads the infinite-df row. FSignifMark and FSignifMarkInt
 * store the critical F they compared against in the tables' FCrit fields, which IntervalFCrit05
 * reads later, so an interval at a whole df needs a mark on that df first. Where the F table has
 * no row, bisection on FProb supplies the values.
 */
#include "stats/CriticalValues.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "stats/Arithmetic.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::stats {

namespace {

// Maps a df onto the table's key range: 255 and above become 255, zero or negative become 0, and
// other values are truncated (12.7 gives 12).
int TableDf(double df) {
    if (df >= InfiniteDf) return InfiniteDf;
    return df > 0 ? static_cast<int>(df) : 0;
}

// Where df lies between two tabled keys: 0 at lo, 1 at hi, 0 when the keys coincide.
double Fraction(double df, double lo, double hi) { return hi > lo ? (df - lo) / (hi - lo) : 0.0; }

// Linear in the degrees of freedom between the rows around df: the first row from firstRow on whose
// key exceeds df and the row before it. cellsOf(row) gives a row's three tabled values.
template <typename Keys, typename CellsOf>
LevelValues BetweenRows(const Keys& keys, int firstRow, int lastRow, int df, CellsOf cellsOf, double scale) {
    // Stops at the first key above df, or at lastRow. For the F keys 28, 30, 40 in rows 27..29 and
    // df 35, row ends at 29, t = (35 - 30) / (40 - 30) = 0.5, and each value lies halfway between
    // rows 28 and 29. Callers pass firstRow = lastDirectRow + 1, so row - 1 is always a direct
    // row.
    int row = firstRow;
    while (row < lastRow && keys[row] <= df) ++row;
    const double t = Fraction(df, keys[row - 1], keys[row]);
    const auto below = cellsOf(row - 1);
    const auto above = cellsOf(row);
    LevelValues crit{};
    for (std::size_t k = 0; k < 3; ++k) crit[k] = (below[k] - t * (below[k] - above[k])) / scale;
    return crit;
}

// Returns the row whose key is the largest one not above df, assuming keys[firstRow] <= df. With
// the F df1 keys 10, 15, 20, 30 at indexes 10..13 and df 25, it returns 12 (key 20).
template <typename Keys>
int LastKeyNotAbove(const Keys& keys, int firstRow, int lastRow, int df) {
    int row = firstRow;
    while (row < lastRow && keys[row + 1] <= df) ++row;
    return row;
}

template <typename Cells>
LevelValues Scaled(const Cells& cells, double scale) {
    return {cells[0] / scale, cells[1] / scale, cells[2] / scale};
}

void KeepFCrit(CriticalTables& tables, const LevelValues& crit) {
    tables.FCrit10 = crit[0];
    tables.FCrit05 = crit[1];
    tables.FCrit01 = crit[2];
}

// Stores crit even when no mark results. The tests run from the weakest level to the strongest, so
// the strongest level passed wins. The tolerance lets an F just below a critical value count.
std::string MarkAgainst(CriticalTables& tables, const LevelValues& crit, double f, double tolerance) {
    KeepFCrit(tables, crit);
    std::string mark = "  ";
    if (f > crit[0] - tolerance) mark = "+ ";
    if (f > crit[1] - tolerance) mark = "* ";
    if (f > crit[2] - tolerance) mark = "**";
    return mark;
}

// The F whose upper-tail probability is `level`, by bisection on FProb.
double FQuantileAbove(double level, double df1, double df2) {
    // Doubles high until its upper-tail probability is at most level, then halves the bracket for
    // at most 200 steps or until its width is within 1e-13 of high.
    double low = 0.0;
    double high = 1.0;
    while (FProb(high, df1, df2) > level && high < 1e300) high *= 2.0;
    for (int step = 0; step < 200 && high - low > 1e-13 * high; ++step) {
        const double middle = (low + high) / 2.0;
        (FProb(middle, df1, df2) > level ? low : high) = middle;
    }
    return (low + high) / 2.0;
}

// The table has no row below three denominator df: its critical values come from the F
// distribution itself, and the mark stays empty. Without degrees of freedom no F is critical.
std::string MarkBelowThreeDf(CriticalTables& tables, double df1, double df2) {
    // With infinite critical values in FCrit, no later comparison against them can pass.
    constexpr double none = std::numeric_limits<double>::infinity();
    LevelValues crit{none, none, none};
    if (df1 > 0 && df2 > 0) {
        const LevelValues levels{0.10, 0.05, 0.01};
        for (std::size_t k = 0; k < 3; ++k) crit[k] = FQuantileAbove(levels[k], df1, df2);
    }
    KeepFCrit(tables, crit);
    return "  ";
}

}  // namespace

double IntervalFCrit05(const CriticalTables& tables, double df) {
    // The test is relative to df. A df that differs from a whole number only by rounding noise
    // uses the FCrit05 stored by the last mark.
    const bool whole = std::fabs(df - std::round(df)) <= 1e-9 * df;
    return whole ? tables.FCrit05 : FQuantileAbove(0.05, 1.0, df);
}

LevelValues FLookup(const CriticalTables& tables, int df1In, int df2In) {
    constexpr double scale = 100.0;
    constexpr int lastColumn = 16, lastRow = 32, lastDirectColumn = 10, lastDirectRow = 26;
    const int df1 = TableDf(df1In);
    const int df2 = TableDf(df2In);
    const auto& cell = tables.FTable;
    const auto& df1Keys = tables.FDf1Keys;
    const auto& df2Keys = tables.FDf2Keys;

    // Both df infinite: the F ratio's critical value is 1 at every level.
    if (df1 >= InfiniteDf && df2 >= InfiniteDf) return {1.0, 1.0, 1.0};
    if (df1 <= lastDirectColumn) {
        if (df2 <= lastDirectRow) return Scaled(cell[df2][df1], scale);
        if (df2 >= InfiniteDf) return Scaled(cell[lastRow][df1], scale);
        return BetweenRows(df2Keys, lastDirectRow + 1, lastRow, df2, [&](int row) { return cell[row][df1]; }, scale);
    }

    // Above 10 numerator df, v is the cell at the lower keys, u is the next column and w is the
    // next row. The last column or row has no neighbour, so its fraction is 0. For df1 12, column
    // 10 (key 10) and t1 = (12 - 10) / (15 - 10) = 0.4.
    const int column = df1 >= InfiniteDf ? lastColumn : LastKeyNotAbove(df1Keys, lastDirectColumn, lastColumn, df1);
    int row = lastRow;
    if (df2 <= lastDirectRow) {
        row = df2;
    } else if (df2 < InfiniteDf) {
        row = LastKeyNotAbove(df2Keys, lastDirectRow, lastRow, df2);
    }
    const auto& v = cell[row][column];
    const auto& u = column == lastColumn ? v : cell[row][column + 1];
    const auto& w = row == lastRow ? v : cell[row + 1][column];
    const double t1 = column == lastColumn ? 0.0 : Fraction(df1, df1Keys[column], df1Keys[column + 1]);
    const double t2 = row == lastRow ? 0.0 : Fraction(df2, df2Keys[row], df2Keys[row + 1]);
    // The two corrections are added without a cross term.
    LevelValues crit{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double base = v[k];
        crit[k] = (base - t1 * (base - u[k]) - t2 * (base - w[k])) / scale;
    }
    return crit;
}

std::string FSignifMark(CriticalTables& tables, double f, double df1, double df2) {
    if (!(df2 >= 3)) return MarkBelowThreeDf(tables, df1, df2);
    // Adding 0.25 moves the rounding point, so a denominator df from about .25 above a whole
    // number rounds up (10.3 becomes 11, 10.2 stays 10).
    const int rounded2 = TableDf(RoundHalfEven(df2 + 0.25));
    LevelValues crit{};
    // df1 within 0.01 above a whole number counts as whole. Otherwise, for 3.4, lo is 3 and hi is
    // 4, and the lookups are weighted at 0.4.
    if (df1 - std::floor(df1) < 0.01) {
        crit = FLookup(tables, TableDf(RoundHalfEven(df1)), rounded2);
    } else {
        const double lo = RoundHalfEven(df1 - 0.5);
        const double hi = RoundHalfEven(df1 + 0.5);
        const LevelValues below = FLookup(tables, TableDf(lo), rounded2);
        const LevelValues above = FLookup(tables, TableDf(hi), rounded2);
        for (std::size_t k = 0; k < 3; ++k) crit[k] = below[k] + (df1 - lo) * (above[k] - below[k]) / (hi - lo);
    }
    return MarkAgainst(tables, crit, f, 0.001);
}

std::string FSignifMarkInt(CriticalTables& tables, int df1, int df2, double f) {
    // Whole df need no rounding, and F is allowed the wider tolerance of 0.004.
    if (df2 < 3) return MarkBelowThreeDf(tables, df1, df2);
    return MarkAgainst(tables, FLookup(tables, df1, df2), f, 0.004);
}

LevelValues ChiSqCriticalValues(const CriticalTables& tables, int df) {
    if (df < 1) {
        constexpr double none = std::numeric_limits<double>::infinity();
        return {none, none, none};
    }
    if (df <= 40) return Scaled(tables.CtabwTable[df], 1000.0);
    if (df <= 60) return Scaled(tables.CtabTable[df], 1.0);
    // Above 60 df, (sqrt(2df - 1) + z)^2 / 2 with the one-tailed normal quantiles. For df 61 at
    // .05, (11 + 1.645)^2 / 2 is about 79.95.
    constexpr std::array<double, 3> z{1.282, 1.645, 2.326};
    LevelValues crit{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double root = std::sqrt(2.0 * df - 1.0) + z[k];
        crit[k] = root * root / 2.0;
    }
    return crit;
}

ChiSqMark ChiSqSigMark(const CriticalTables& tables, int df, double x) {
    ChiSqMark result{"  ", " (p > .10)"};
    // A chi-square below its df gets no mark without a lookup.
    if (x < df) return result;
    const LevelValues crit = ChiSqCriticalValues(tables, df);
    if (x >= crit[0]) result = {"+ ", " (p < .10)"};
    if (x >= crit[1]) result = {"* ", " (p < .05)"};
    if (x >= crit[2]) result = {"**", " (p < .01)"};
    return result;
}

LevelValues StudentizedRangeCritical(const CriticalTables& tables, int k, int df) {
    constexpr double scale = 100.0;
    constexpr int lastDirectRow = 20, lastRow = 26, largestK = 20;
    // Negative df read row 0.
    k = std::clamp(k, 2, largestK);
    df = std::max(df, 0);
    const auto& table = tables.StudentizedRangeTable;
    // The table is stored by level first, so a row's three values come from three separate slices.
    const auto cellsOf = [&](int row) { return LevelCells<std::int32_t>{table[0][row][k], table[1][row][k], table[2][row][k]}; };
    if (df <= lastDirectRow) return Scaled(cellsOf(df), scale);
    if (df >= InfiniteDf) return Scaled(cellsOf(lastRow), scale);
    return BetweenRows(tables.StudentizedRangeKeys, lastDirectRow + 1, lastRow, df, cellsOf, scale);
}

LevelValues TSquaredCritical(const CriticalTables& tables, int df) {
    constexpr double scale = 100.0;
    constexpr int lastDirectRow = 26, lastRow = 32;
    // df 1 and 2 have fixed values, and rows 3..26 are read directly.
    if (df <= 0) df = 2;  // a single valid value
    if (df == 1) return {39.9, 161.0, 4050.0};
    // R: print(qt(c(.95, .975, .995), 2)^2, digits = 17)
    if (df == 2) return {8.5263157894736725, 18.512820512820497, 98.50251256281399};
    if (df <= lastDirectRow) return Scaled(tables.TSquaredTable[df], scale);
    if (df >= InfiniteDf) return Scaled(tables.TSquaredTable[lastRow], scale);
    return BetweenRows(tables.TSquaredKeys, lastDirectRow + 1, lastRow, df,
                       [&](int row) { return tables.TSquaredTable[row]; }, scale);
}

}  // namespace tesmora::stats
