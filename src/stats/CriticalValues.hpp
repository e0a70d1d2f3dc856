#pragma once
// Critical values looked up in the loaded tables, with linear interpolation between the tabled
// degrees of freedom, and the significance marks built on them: "  " (not significant), "+ " (10%),
// "* " (5%), "**" (1%).

#include <array>
#include <string>

#include "stats/CriticalTables.hpp"

namespace tesmora::stats {

// Critical values at the levels .10, .05 and .01.
using LevelValues = std::array<double, 3>;

// Critical F for df1 >= 1 numerator and df2 >= 3 denominator degrees of freedom (255 and above:
// infinite). Needs the F table loaded.
LevelValues FLookup(const CriticalTables& tables, int df1, int df2);

// The F mark for real degrees of freedom (as after a Welch-type correction); df1 between two whole
// numbers interpolates between their lookups. Sets the table's FCrit values; below 3 denominator df
// the mark is empty and the FCrit values are the F distribution's own quantiles.
std::string FSignifMark(CriticalTables& tables, double f, double df1, double df2);
// The same for whole degrees of freedom, with a wider tolerance below the critical values.
std::string FSignifMarkInt(CriticalTables& tables, int df1, int df2, double f);

// The 5% critical F(1, df) of a 95% interval on df degrees of freedom: at a whole df the tabled
// FCrit05 that the last mark on that df left, at a fractional df the F distribution's own quantile.
double IntervalFCrit05(const CriticalTables& tables, double df);

// Critical chi-square (df 1..60 from the loaded tables, above 60 by the normal approximation).
// A df below 1 has no critical value: all three are infinite.
LevelValues ChiSqCriticalValues(const CriticalTables& tables, int df);

struct ChiSqMark {
    std::string Mark;       // "  ", "+ ", "* " or "**"
    std::string LevelText;  // " (p > .10)", " (p < .10)", " (p < .05)" or " (p < .01)"
};
ChiSqMark ChiSqSigMark(const CriticalTables& tables, int df, double x);

// Critical studentized range of k >= 2 means (above 20 taken as 20) for df >= 3 degrees of freedom.
// Needs the studentized range table loaded.
LevelValues StudentizedRangeCritical(const CriticalTables& tables, int k, int df);

// Squared two-tailed critical t for df degrees of freedom (0 is taken as 2). Needs "ftab.txt" loaded.
LevelValues TSquaredCritical(const CriticalTables& tables, int df);

}  // namespace tesmora::stats
