#pragma once
// The statistics of one group of cases measured on V variables (repeated measures): means and
// within-subject sums of squares, the repeated-measures analysis of variance with its sphericity
// epsilons, ranks within cases with Friedman's statistic, for two variables the signed ranks and
// the moments of the differences, and the trimmed (Winsorized) analysis.

#include <optional>
#include <span>
#include <vector>

namespace tesmora::comparisons {

// N cases measured V times; the values row-major, V per case.
struct RepeatedMeasures {
    int Cases = 0;
    int Measures = 0;
    std::span<const double> Values;
    double At(int c, int j) const {  // 0-based
        return Values[static_cast<std::size_t>(c) * static_cast<std::size_t>(Measures) + static_cast<std::size_t>(j)];
    }
};

// The Geisser-Greenhouse epsilon of a V x V covariance matrix (row-major), never capped; 1 when the
// matrix has no spread between the measures beside its own trace.
double GreenhouseGeisserEpsilon(std::span<const double> covariance, int measures);

struct SphericityEpsilons {
    double GreenhouseGeisser = 1.0;  // never capped
    double HuynhFeldt = 1.0;         // at most 1
};
// The Geisser-Greenhouse and Huynh-Feldt epsilons of a V x V covariance matrix (row-major) of
// `cases` cases; 1 where a divisor vanishes.
SphericityEpsilons SphericityEpsilonsOf(std::span<const double> covariance, int measures, int cases);

// The sums of squares of a one-group repeated design, as a mixed design can use them per group.
struct WithinSubjectSums {
    std::vector<double> Means;       // per measure
    std::vector<double> Covariance;  // V x V, row-major, divisor N - 1
    double Treatment = 0.0;          // N x the sum of squared deviations of the means
    double Error = 0.0;              // treatment x subject interaction
    double Within = 0.0;             // about each measure's mean: subjects plus error
};
WithinSubjectSums WithinSubjectSumsOf(const RepeatedMeasures& data);

struct RepeatedAnova {
    double SsTreatment = 0.0;
    double MsError = 0.0;
    // 0 when the means agree, 100000 when the error vanishes: either beside the sums of squares
    // within the cases.
    double F = 0.0;
    int DfError = 0;
    SphericityEpsilons Epsilons;  // three or more measures
};
RepeatedAnova RepeatedAnovaCore(const WithinSubjectSums& sums, int cases);

// Each case's values replaced by their mid-ranks among the case's values (ties within 1e-8).
struct WithinCaseRanks {
    std::vector<double> Ranks;  // row-major like the values
    std::vector<double> MeanRanks;
    double TieTerm = 0.0;  // sum over the cases of (C - V) / (V^3 - V), C the case's sum of cubed run lengths
};
WithinCaseRanks RanksWithinCases(const RepeatedMeasures& data);

// Friedman's statistic from the mean ranks, corrected for ties; 0 when every case is all ties.
double FriedmanStatistic(const WithinCaseRanks& ranks, int cases);

// The differences y - x that are not negligible beside `magnitude` (the largest |x| or |y|),
// ranked by their absolute values.
struct SignedRanks {
    int Nonzero = 0;
    int Positive = 0;  // P: cases with y > x
    double RankSumPositive = 0.0;
    double TieCorrection = 0.0;          // U: sum of (c^3 - c) / 48 over the tied runs
    std::vector<double> SortedAbsRanks;  // the mid-ranks, ascending
};
SignedRanks SignedRanksOfDifferences(std::span<const double> differences, double magnitude);

struct DifferenceMoments {
    double Mean = 0.0;
    double Sd = 0.0;  // 0, with the skewness and kurtosis, when the variance is rounding noise
    double Skewness = 0.0;
    double Kurtosis = 0.0;  // g4 = a4 - 3, with N >= 4
};
DifferenceMoments DifferenceMomentsOf(std::span<const double> differences);

// The trimmed analysis: h cases cut from each tail of every variable, m = N - 2h kept.
struct TrimmedRepeated {
    int Cut = 0;
    int Kept = 0;
    std::vector<double> TrimmedMeans;
    std::vector<double> WinsorMeans;
    std::vector<double> WinsorSds;
    double MsError = 0.0;
    double F = 0.0;   // 0 when the trimmed means agree, 999 when the error vanishes (beside both sums)
    double Df = 0.0;  // (V - 1)(m - 1)
    SphericityEpsilons Epsilons;
    double DifferenceWinsorSd = 0.0;  // two variables
};
// Nothing when the percentage cuts no case.
std::optional<TrimmedRepeated> TrimmedRepeatedOf(const RepeatedMeasures& data, int trimPercent);

// The standard deviation of each variable, or the variance itself when it is rounding noise beside
// the variable's squared mean.
std::vector<double> RepeatedSds(const WithinSubjectSums& sums);

}  // namespace tesmora::comparisons
