#pragma once
// The significance of Spearman's rho and Kendall's tau, with the small-sample critical values
// for N = 5..30, Fisher's z of a correlation and back, and Kendall's S of two columns counted in
// O(N log N).

#include <array>
#include <span>
#include <string>

#include "stats/KendallPairs.hpp"

namespace tesmora::stats {

// Critical values of a rank coefficient at the two-tailed levels .10, .05, .01 for N = 5..30;
// 1.1 marks a level that cannot be reached.
struct RankCritRow {
    double P10, P05, P01;
};
enum class RankCritKind { Rho, Tau, PartialTau };
inline constexpr int kRankCritFirstN = 5;
inline constexpr int kRankCritLastN = 30;
// The row of N (kRankCritFirstN..kRankCritLastN).
const RankCritRow& RankCritValues(RankCritKind kind, int n);

// The mark of |coefficient| against the row of N: "+", "*" or "**", the p-value's mark `pMark`
// kept when p <= .001 or when the coefficient reaches no level.
std::string SmallSampleMark(RankCritKind kind, int n, double coefficient, double p, const std::string& pMark);

// p of Spearman's rho on df degrees of freedom through Student's t; df < 3 gives 1 and no mark.
// For df <= 28 the mark comes from the rho table (row df + 2). The mark goes to Kernel().SigMark.
double SpearmanRhoP(int df, double rho);
// p of Kendall's tau of N cases through the normal approximation; N < 5 gives 1 and no mark.
// For N <= 30 the mark comes from `table` (tau, or partial tau with covariates).
double KendallTauP(int n, double tau, RankCritKind table = RankCritKind::Tau);

// Fisher's z, bounded: r itself when |r| < 1e-8, +-1e9 when |r| >= 0.99999999.
double CorrFisherZ(double r);
// tanh(z), z itself when |z| < 1e-8, the sign of z when |z| > 100.
double InverseFisherZ(double z);
// The 95% confidence limits of r from N cases with C covariates.
double CorrCILower(int n, int covariates, double r);
double CorrCIUpper(int n, int covariates, double r);

// Kendall's measures of N cases from their pair counts. S is concordant minus discordant pairs;
// tau-b divides S by the geometric mean of the pairs untied in x and in y (0 when either has
// none); Z is S over its null SD with the tie corrections; SE is the standard error of tau-b
// (|tau-b / Z|, or from the null SD when Z is 0); the percentages are of all pairs.
struct KendallMeasures {
    long long S = 0;
    double TauA = 0.0;
    double TauB = 0.0;
    double Z = 0.0;
    double SE = 0.0;
    double PercentConcordant = 0.0;
    double PercentDiscordant = 0.0;
};
KendallMeasures KendallMeasuresOf(const KendallPairs& pairs, int n);

// p of Kendall's tau of N cases as KendallTauP gives it (and its mark), with the critical |tau| of
// the levels .10, .05, .01: the table's row for N <= 30, 1.645, 1.96 and 2.576 times the null SD
// of tau beyond. N < 5: p 1, no mark and 1.1 for every level.
struct KendallTauTest {
    double P = 1.0;
    RankCritRow Critical{1.1, 1.1, 1.1};
};
KendallTauTest KendallTauPCrit(int n, double tau);

// Kendall's S of the pairs (x_k, y_k): concordant minus discordant pairs of CountKendallPairs.
long long KendallS(std::span<const double> x, std::span<const double> y);
// The same by comparing every pair, x values apart by rounding noise (TieTolerance) tied: O(N^2).
long long KendallSQuadratic(std::span<const double> x, std::span<const double> y);
// tau-a: S / (N(N - 1)/2); 0 for fewer than two cases.
double KendallTauA(std::span<const double> x, std::span<const double> y);

}  // namespace tesmora::stats
