/*
 * Tests and describes Spearman's rho and Kendall's tau: p-values from the t or normal
 * approximation, star marks the small-sample critical tables can override, Fisher-z confidence
 * limits, tau measures from concordance counts, and S counted directly. The p routines also write
 * their mark into Kernel().SigMark, so it belongs to the latest p computed.
 */
#include "stats/RankCorrelation.hpp"

#include <algorithm>
#include <cmath>

#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/MidRanks.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::stats {

namespace {

constexpr int kRows = kRankCritLastN - kRankCritFirstN + 1;

constexpr std::array<RankCritRow, kRows> kRho = {{
    {0.9, 1.0, 1.1},          {0.8286, 0.8857, 1.0},    {0.7143, 0.7857, 0.9286}, {0.6429, 0.7381, 0.881},
    {0.6, 0.6833, 0.8333},    {0.5636, 0.6485, 0.7939}, {0.5273, 0.6182, 0.7545}, {0.5035, 0.5874, 0.7203},
    {0.4835, 0.5604, 0.6923}, {0.4637, 0.5385, 0.6703}, {0.4464, 0.5179, 0.65},   {0.4294, 0.5, 0.6294},
    {0.4142, 0.4853, 0.6103}, {0.4014, 0.4716, 0.5934}, {0.3895, 0.4579, 0.5772}, {0.3789, 0.4451, 0.5624},
    {0.3688, 0.4338, 0.5481}, {0.3595, 0.4229, 0.5359}, {0.3508, 0.414, 0.5247},  {0.3435, 0.4052, 0.5148},
    {0.3362, 0.3969, 0.5054}, {0.3295, 0.3889, 0.4962}, {0.323, 0.381, 0.4872},   {0.3169, 0.3738, 0.4789},
    {0.3113, 0.367, 0.4709},  {0.3059, 0.3606, 0.463},
}};
constexpr std::array<RankCritRow, kRows> kTau = {{
    {0.8, 1.0, 1.1},       {0.733, 0.867, 1.0},   {0.619, 0.714, 0.81},  {0.571, 0.643, 0.786},
    {0.5, 0.556, 0.667},   {0.467, 0.511, 0.644}, {0.418, 0.491, 0.6},   {0.394, 0.455, 0.576},
    {0.359, 0.436, 0.564}, {0.34, 0.407, 0.516},  {0.333, 0.39, 0.505},  {0.317, 0.383, 0.483},
    {0.309, 0.368, 0.471}, {0.294, 0.346, 0.451}, {0.287, 0.333, 0.439}, {0.274, 0.326, 0.421},
    {0.267, 0.314, 0.41},  {0.264, 0.307, 0.394}, {0.257, 0.296, 0.391}, {0.246, 0.29, 0.377},
    {0.24, 0.287, 0.367},  {0.237, 0.28, 0.36},   {0.231, 0.271, 0.356}, {0.228, 0.265, 0.344},
    {0.222, 0.261, 0.34},  {0.218, 0.255, 0.333},
}};
constexpr std::array<RankCritRow, kRows> kPartialTau = {{
    {0.6667, 0.8018, 1.0}, {0.6001, 0.6668, 0.866}, {0.527, 0.617, 0.761}, {0.484, 0.565, 0.713},
    {0.443, 0.515, 0.66},  {0.413, 0.48, 0.614},    {0.387, 0.453, 0.581}, {0.365, 0.43, 0.548},
    {0.347, 0.41, 0.527},  {0.331, 0.391, 0.503},   {0.317, 0.375, 0.482}, {0.305, 0.361, 0.466},
    {0.294, 0.348, 0.45},  {0.284, 0.336, 0.434},   {0.275, 0.326, 0.421}, {0.267, 0.317, 0.41},
    {0.26, 0.309, 0.4},    {0.253, 0.301, 0.39},    {0.246, 0.293, 0.38},  {0.24, 0.285, 0.371},
    {0.235, 0.278, 0.362}, {0.23, 0.272, 0.355},    {0.225, 0.266, 0.348}, {0.22, 0.261, 0.341},
    {0.215, 0.256, 0.334}, {0.211, 0.251, 0.328},
}};

}  // namespace

const RankCritRow& RankCritValues(RankCritKind kind, int n) {
    // An n outside the tables takes the nearest end row. PartialTau leaves the switch, so every
    // kind returns a row.
    const std::size_t row = static_cast<std::size_t>(std::clamp(n, kRankCritFirstN, kRankCritLastN) - kRankCritFirstN);
    switch (kind) {
        case RankCritKind::Rho: return kRho[row];
        case RankCritKind::Tau: return kTau[row];
        case RankCritKind::PartialTau: break;
    }
    return kPartialTau[row];
}

std::string SmallSampleMark(RankCritKind kind, int n, double coefficient, double p, const std::string& pMark) {
    const RankCritRow& row = RankCritValues(kind, n);
    const double value = std::fabs(coefficient);
    // Checked from the highest threshold down; at the highest the p mark is kept only when p is at
    // most 0.001, and below the lowest it is kept as well.
    if (value >= row.P01) return p <= 0.001 ? pMark : "**";
    if (value >= row.P05) return "*";
    if (value >= row.P10) return "+";
    return pMark;
}

// df is n - 2; below 3 there is no mark and p is 1.
double SpearmanRhoP(int df, double rho) {
    if (df < 3) {
        Kernel().SigMark.clear();
        return 1.0;
    }
    const double rho2 = rho * rho;
    // t = sqrt(df rho^2 / (1 - rho^2)), set to 100 near |rho| = 1; e.g. df = 8, rho = 0.6 gives
    // sqrt(2.88 / 0.64) = 2.12.
    const double t = rho2 >= 0.99999999 ? 100.0 : std::sqrt(df * rho2 / (1.0 - rho2));
    const double p = TProb(df, t);
    std::string mark = PStars(p);
    // The table is read at n = df + 2 only while that n lies in it.
    if (df <= kRankCritLastN - 2) mark = SmallSampleMark(RankCritKind::Rho, df + 2, rho, p, mark);
    Kernel().SigMark = mark;
    return p;
}

double KendallTauP(int n, double tau, RankCritKind table) {
    if (n < 5) {
        Kernel().SigMark.clear();
        return 1.0;
    }
    // z divides tau by its sd under no association, sqrt((4n + 10) / (9n(n - 1))); n = 10, tau =
    // 0.5 gives sd 0.248 and z 2.01.
    const double z = tau / std::sqrt((4.0 * n + 10.0) / (9.0 * n * (n - 1.0)));
    const double p = NormProb2(z);
    std::string mark = PStars(p);
    if (n <= kRankCritLastN) mark = SmallSampleMark(table, n, tau, p, mark);
    Kernel().SigMark = mark;
    return p;
}

double CorrFisherZ(double r) {
    if (std::fabs(r) < 1e-8) return r;
    if (std::fabs(r) < 0.99999999) return 0.5 * std::log((1.0 + r) / (1.0 - r));
    return r > 0 ? 1e9 : -1e9;
}

double InverseFisherZ(double z) {
    if (std::fabs(z) < 1e-8) return z;
    // For large z, exp(2z) would overflow to infinity and give infinity over infinity; beyond 100
    // the result is +-1 directly.
    if (std::fabs(z) > 100.0) return z > 0 ? 1.0 : -1.0;
    const double e = std::exp(2.0 * z);
    return (e - 1.0) / (e + 1.0);
}

namespace {
double CorrCIHalfWidth(int n, int covariates) {
    // The half width is 1.96 / sqrt(n - covariates - 3), or 1.96 itself when that root's argument
    // is not above 0; n = 28 with no covariates gives 0.392.
    return n <= covariates + 3 ? 1.96 : 1.96 / std::sqrt(static_cast<double>(n - covariates - 3));
}
}  // namespace

// The limits go back through InverseFisherZ, so they are not symmetric about r: r = 0.5 and n = 28
// give 0.156 and 0.736.
double CorrCILower(int n, int covariates, double r) { return InverseFisherZ(CorrFisherZ(r) - CorrCIHalfWidth(n, covariates)); }
double CorrCIUpper(int n, int covariates, double r) { return InverseFisherZ(CorrFisherZ(r) + CorrCIHalfWidth(n, covariates)); }

KendallMeasures KendallMeasuresOf(const KendallPairs& pairs, int n) {
    KendallMeasures m;
    m.S = pairs.Concordant - pairs.Discordant;
    if (n < 2) return m;
    const double dn = n;
    // orderedPairs, n(n - 1), is twice the number of pairs, so TauA is S over the pair count and
    // each percentage is 100 times its count over the pairs.
    const double orderedPairs = dn * (dn - 1.0);
    const double s = static_cast<double>(m.S);
    m.TauA = 2.0 * s / orderedPairs;
    m.PercentConcordant = 200.0 * static_cast<double>(pairs.Concordant) / orderedPairs;
    m.PercentDiscordant = 200.0 * static_cast<double>(pairs.Discordant) / orderedPairs;
    const auto d = [](long long v) { return static_cast<double>(v); };
    const double dx = std::sqrt(std::max(orderedPairs - d(pairs.X.T1), 0.0));
    const double dy = std::sqrt(std::max(orderedPairs - d(pairs.Y.T1), 0.0));
    // The variance of S, corrected by the tie sums of x and y; the last term needs n > 2. E.g. n =
    // 4, tie sums 0, S = 4: variance 12 * 13 / 18 = 8.67, z 1.36, TauB 0.667.
    double variance = (orderedPairs * (2.0 * dn + 5.0) - d(pairs.X.T3) - d(pairs.Y.T3)) / 18.0 +
                      d(pairs.X.T1) * d(pairs.Y.T1) / (2.0 * orderedPairs);
    if (n > 2) variance += d(pairs.X.T2) * d(pairs.Y.T2) / (9.0 * orderedPairs * (dn - 2.0));
    // With every x or every y tied, or no variance, TauB, Z and SE keep their defaults while S,
    // TauA and the percentages are already set.
    if (dx * dy < 1e-8 || variance <= 1e-8) return m;
    const double sd = std::sqrt(variance);
    m.TauB = 2.0 * s / (dx * dy);
    m.Z = s / sd;
    // TauB / |Z| equals 2 sd / (dx dy), so the second form gives the same SE when Z is about 0.
    m.SE = std::fabs(m.Z) > 1e-8 ? std::fabs(m.TauB / m.Z) : 2.0 * sd / (dx * dy);
    return m;
}

KendallTauTest KendallTauPCrit(int n, double tau) {
    KendallTauTest test;
    if (n < kRankCritFirstN) {
        Kernel().SigMark.clear();
        return test;
    }
    test.P = KendallTauP(n, tau);
    if (n <= kRankCritLastN) {
        test.Critical = RankCritValues(RankCritKind::Tau, n);
    } else {
        const double e = std::sqrt((4.0 * n + 10.0) / (9.0 * n * (n - 1.0)));
        // Past the tables the thresholds are 1.645, 1.96 and 2.576 times the sd of tau, in the
        // field order of the table rows.
        test.Critical = {1.645 * e, 1.96 * e, 2.576 * e};
    }
    return test;
}

long long KendallS(std::span<const double> x, std::span<const double> y) {
    const KendallPairs pairs = CountKendallPairs(x, y);
    return pairs.Concordant - pairs.Discordant;
}

// Counts every pair, O(n^2): pairs whose x differ by no more than TieTolerance of the largest |x|
// are skipped, while y ties count only when exactly equal.
long long KendallSQuadratic(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    double largest = 0.0;
    for (std::size_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(x[i]));
    const double tolerance = TieTolerance(largest);
    long long s = 0;
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j) {
            if (std::fabs(x[i] - x[j]) <= tolerance) continue;
            const double product = (x[i] - x[j]) * (y[i] - y[j]);
            s += product > 0 ? 1 : product < 0 ? -1 : 0;
        }
    return s;
}

double KendallTauA(std::span<const double> x, std::span<const double> y) {
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2) return 0.0;
    return static_cast<double>(KendallS(x, y)) / (static_cast<double>(n) * (static_cast<double>(n) - 1.0) / 2.0);
}

}  // namespace tesmora::stats
