#pragma once
// Equality of k group means from group summaries: the one-way analysis of variance and three tests
// that do not assume equal variances (Welch, Brown-Forsythe, James's second-order test). Only
// groups of two or more cases take part.

#include <cstdint>
#include <span>
#include <string>

namespace tesmora::stats {

struct RobustMeansResult {
    double anovaF = 0.0;
    double welchW = 0.0;    // Welch's statistic; with two groups Welch's t squared; -1 when a group has no variance
    double bfF = 0.0;       // Brown-Forsythe F*
    double jamesU = 0.0;    // James's U; -1 when a group has no variance
    double ssb = 0.0;       // between-groups sum of squares
    double withinMS = 0.0;  // within-groups mean square
    double df1 = 0.0;
    double df2 = 0.0;
    double welchDf2 = 0.0;  // Welch's (fractional) denominator degrees of freedom
    double bfDf2 = 0.0;     // Brown-Forsythe denominator degrees of freedom, a whole number
    std::string mark;       // James's level: "", "+", "*", "**" or "***"
    std::string jamesPText = "  (p > 0.10)";
};

struct RobustMeansStatsResult {
    double anovaF = 0.0;
    double welchW = 0.0;
    double df1 = 0.0;
    double df2 = 0.0;
    double welchDf2 = 0.0;
};

// The three spans describe the same groups in the same order. With fewer than two usable groups
// every figure stays at its initial value. Sets Kernel().JamesPText.
RobustMeansResult RobustMeansTest(std::span<const double> means, std::span<const double> sds,
                                  std::span<const std::int32_t> counts);
// The analysis of variance and Welch's test only; 999 for both when a group has no variance.
RobustMeansStatsResult RobustMeansStats(std::span<const double> means, std::span<const double> sds,
                                        std::span<const std::int32_t> counts);
// Welch's test of equal means alone: F with its degrees of freedom (the second fractional). Not
// defined when a group has no variance or fewer than two groups have two or more cases.
struct WelchTestResult {
    bool Defined = false;
    double F = 0.0;
    double Df1 = 0.0;
    double Df2 = 0.0;
};
WelchTestResult WelchMeansTest(std::span<const double> means, std::span<const double> sds,
                               std::span<const std::int32_t> counts);
// James's second-order critical value of U at .10, .05, .01 or .001 (level 1..4) for these groups;
// two or more groups of two or more cases, each with a variance.
double JamesCriticalValue(int level, std::span<const double> sds, std::span<const std::int32_t> counts);

}  // namespace tesmora::stats
