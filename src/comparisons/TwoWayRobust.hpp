#pragma once
// The tests of the two-way comparison that do not assume equal cell variances: Welch-type tests of
// the main effects on the unweighted levels of the rows and of the columns, and Johansen's test of
// the interaction. Both run on cell means with the variances of those means, or on trimmed cell
// means with the variances the Winsorized values give them.

#include <string>
#include <vector>

#include "comparisons/TwoWayAnova.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct TwoWayNames;

// An analysed cell as the robust tests see it.
struct RobustCell {
    int N = 0;                    // n
    int Kept = 0;                 // h: the values its level is the mean of (n without trimming)
    long double Level = 0.0L;     // the cell mean, or the trimmed mean
    long double Variance = 0.0L;  // of the level: SS / ((n - 1) n), or SSw / (h (h - 1))
    long double Sd = 0.0L;        // of the values: s, or the Winsorized SD sw
    bool Varies = false;
};

// The analysed cells, analysed row outer, analysed column inner.
struct RobustCells {
    int Rows = 0;
    int Columns = 0;
    std::vector<RobustCell> Cells;

    const RobustCell& Cell(int r, int c) const {
        return Cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(c)];
    }
    bool AllVary() const;
};

// The untrimmed cells: the means and the variances of the means.
RobustCells RobustCellsOf(const TwoWayCellStatistics& cells);

// The levels of one factor: per analysed row (or column) the sum of its cell levels, their summed
// variance V, D = the sum of variance^2 / (h - 1), and the mean cell variance of its values.
struct FactorLevels {
    std::vector<long double> Sums;
    std::vector<long double> Variances;
    std::vector<long double> D;
    std::vector<long double> MeanCellVariances;
};
FactorLevels RowLevelsOf(const RobustCells& cells);
FactorLevels ColumnLevelsOf(const RobustCells& cells);

struct WelchMainEffect {
    bool Valid = true;  // false when some level's D is practically 0
    int Df1 = 0;
    double Df2 = 0.0;
    double F = 0.0;
    double P = 1.0;
    std::string Mark;  // empty when not valid
};
// The Welch-type test of equal levels; its denominator df is at most the ANOVA's error df.
WelchMainEffect WelchMainEffectTest(const FactorLevels& levels, int dfError);

struct JohansenInteraction {
    bool Valid = false;  // every analysed cell varies
    int Df = 0;
    long double T = 0.0L;  // the weighted interaction sum of squares
    long double A = 0.0L;  // its correction sum
    double ChiSquare = 0.0;
    double P = 1.0;
    std::string Mark;
};
// The closed form on the cell means: the additive fit from the weighted row, column and grand
// levels.
JohansenInteraction JohansenClosedForm(const RobustCells& cells);
// T from the residual sum of squares of the weighted additive model over dfError, and A from
// the cells' weights n / sd^2.
JohansenInteraction JohansenFromRegression(const RobustCells& cells, long double residual, int dfError);
// The interaction statistic of the untrimmed cells: the weighted additive model when it is due,
// else the closed form.
JohansenInteraction JohansenOfCells(const TwoWayCellStatistics& statistics, const RobustCells& cells, int codedRows,
                                    int codedColumns, int dfError);

// The three tests of one analysis.
struct RobustTests {
    WelchMainEffect A, B;
    JohansenInteraction AB;
};

// The lines of the three tests; their marks count for the significance filter. A valid Welch test
// decides the factor's switch: set when p <= .10, else cleared.
void WriteRobustTests(const TwoWayNames& names, const RobustTests& tests, bool& sigA, bool& sigB,
                      run::FilteredReport& out);

}  // namespace tesmora::comparisons
