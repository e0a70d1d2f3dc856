#pragma once
// Tests of equal means of an interval dependent variable of a one-way comparison: the analysis of
// variance (or the two-sample t test) with its effect sizes, then the tests that do not assume
// equal variances: Welch's, James's and the Brown-Forsythe test, or for two groups Welch's t and
// the 95% intervals of the difference of the means.

#include <span>

#include "comparisons/GroupMoments.hpp"
#include "comparisons/GroupStatsTable.hpp"
#include "stats/CriticalTables.hpp"
#include "stats/RobustMeans.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct MeanTestInput {
    std::span<const GroupStatistics> Statistics;  // every group of the grouping variable
    const stats::RobustMeansResult& Means;        // the kernel's tests on the analysed groups
    const GroupTableFigures& Figures;             // the analysed pair, when there are two groups
    bool ZeroSd = false;                          // some analysed group has no variance
    bool FilterOn = false;                        // the significance filter: no sub-headings, no extras
    bool English = true;
};

struct MeanTestResult {
    bool DifferenceFlag = false;  // some test had p <= 0.10
    double EtaSquared = 0.0;
    double AnovaF = 0.0;
    double AnovaP = 1.0;
    std::string AnovaMark;
    // More than two groups: Welch's test, unless a group has no variance.
    bool WelchDefined = false;
    double WelchW = 0.0;
    double WelchP = 1.0;
    std::string WelchMark;
    // Two groups: t and Welch's t signed by m_A - m_B, their df and p.
    double T = 0.0;
    double TDf = 0.0;
    double TP = 1.0;
    double WelchT = 0.0;
    double WelchDf = 0.0;
    double WelchTP = 1.0;
};

// Welch's df of two squared standard errors a and b (variance / size) of groups of n1 and n2
// cases; n1 + n2 - 2 when a + b is about zero.
double WelchDfReal(int n1, int n2, double a, double b);

// t_crit * SE: the half-width of a 95% interval on df degrees of freedom, t_crit = sqrt of the 5%
// critical F(1, df) (tabled at a whole df, as the last F mark on df left it).
double HalfWidth95(const stats::CriticalTables& tables, double standardError, double df);

// "(lo; hi)" of an interval, both ends with the decimals of the larger magnitude.
std::string IntervalText(double lo, double hi);

MeanTestResult WriteMeanTests(run::FilteredReport& out, stats::CriticalTables& tables, const MeanTestInput& in);

}  // namespace tesmora::comparisons
