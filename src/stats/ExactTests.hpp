#pragma once
// Small-sample and distribution-free tests on counts and ranks the caller has formed.

#include <array>
#include <span>
#include <string>

namespace tesmora::stats {

// C(n, k) / 2^n.
double BinomPointHalf(int k, int n);
// Binomial(n, p) probabilities summed from k away from the mean (upwards when k >= mean, else
// downwards), stopping after the first term below 0.0001. p may be 0 or 1: the tail then holds
// the certain count only.
double BinomTailSum(int k, int n, double p, double mean);

struct FisherExactResult {
    double twoTailed = 1.0;
    // The tail in the direction of the observed association.
    double oneTailed = 1.0;
};
// Cells row by row. The near tail stops at terms below 0.00001. The far tail takes the tables whose
// probability is at most P0 x (1 + 1e-7), P0 the observed table's.
FisherExactResult FisherExact2x2(int a, int b, int c, int d);

struct SignTestResult {
    double z = 0.0;
    double p = 1.0;
    std::string mark;   // the first two characters of the p-value's mark
    std::string pText;  // " (p = 1.0)" with fewer than two cases, else the mark
};
// k cases of one sign among n with a non-zero difference; sets Kernel().SignTestP and SigMark.
SignTestResult SignTest(int k, int n);

// Exact two-tailed p of a signed-rank statistic: the share of the 2^n sign patterns of the
// values whose sum of chosen values is at most x, doubled and capped at 1. 2..20 values.
double ExactSignedRankP(std::span<const double> values, double x);
inline constexpr std::size_t kMaxExactSignedRankValues = 20;

// Limiting tail probability Q(lambda) of the Kolmogorov-Smirnov statistic; sets SigMark.
double KolmogorovProb(double lambda);

// Gayen's series terms of the one-sample t test with n cases: [0] the one-tailed p under
// normality, [1] the skewness coefficient, [2] the kurtosis coefficient, [3] the squared-skewness
// coefficient.
using GayenTerms = std::array<double, 4>;
GayenTerms TSeriesTerms(int n, double t);

}  // namespace tesmora::stats
