#pragma once
// The report of one conditional group of a one-way comparison of repeated measures on an interval
// or ordinal scale: the tests of the means (interval scale), the rank tests, the descriptive table
// with the stochastic dominances or, for two variables, the measures of the differences, and the
// Tukey-type pairwise comparisons.

#include <span>
#include <string>

#include "comparisons/RepeatedMeasuresStatistics.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::stats {
struct CriticalTables;
}

namespace tesmora::comparisons {

struct RepeatedReportInput {
    const RepeatedMeasures& Data;
    std::span<const std::string> Names;  // short names of the V variables
    bool Interval = true;                // else ordinal
    int TrimPercent = 0;
};

void WriteRepeatedMeasuresReport(run::Program& program, const RepeatedReportInput& in);

// The .05 critical F with 1 and df degrees of freedom behind the limits of a mean difference; the
// table starts at 3 df, below it F(1, 2) = 18.51.
double CriticalF05OneDf(const stats::CriticalTables& tables, int df);

}  // namespace tesmora::comparisons
