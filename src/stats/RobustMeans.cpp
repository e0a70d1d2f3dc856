/*
 * Tests whether group means are equal, working only from each group's mean, standard deviation and
 * count. Each entry point starts with CollectGroups, which drops groups of fewer than two cases
 * and gives every kept group its variance, its degrees of freedom and a precision weight of n over
 * the variance. It also sets a noise threshold scaled to the largest mean squared plus variance,
 * and later steps compare variances and sums of squares with that threshold instead of zero.
 * RobustMeansTest fills the analysis-of-variance, Brown-Forsythe, Welch and James figures.
 * RobustMeansStats and WelchMeansTest reuse the same helpers for a subset, and JamesCriticalValue
 * gives the James critical value alone.
 */
#include "stats/RobustMeans.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "stats/Arithmetic.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::stats {
namespace {

struct Group {
    // nu is n − 1. weight is n / variance, and stays 0 for a group whose variance is within the
    // noise threshold.
    double n, mean, variance, nu, weight;
};

// The groups of two or more cases with their sums.
struct UsableGroups {
    std::vector<Group> groups;
    double total = 0.0;        // N
    double weightSum = 0.0;    // W
    // Set when any kept group's variance is at most the threshold. Welch's and James's figures
    // need a weight for every group, so callers skip them when this is set.
    bool zeroVariance = false;
    // Variances and sums of squares up to this size are rounding noise (NoiseRatioSquared).
    double negligible = 0.0;
    double m() const { return static_cast<double>(groups.size()); }
};

UsableGroups CollectGroups(std::span<const double> means, std::span<const double> sds,
                           std::span<const std::int32_t> counts) {
    if (means.size() != counts.size() || sds.size() != counts.size())
        throw std::invalid_argument("group summaries of different lengths");
    UsableGroups usable;
    double magnitude = 0.0;
    // Groups of 0 or 1 case add nothing: not to N, not to the threshold, and not to the weights.
    for (std::size_t j = 0; j < counts.size(); ++j) {
        if (counts[j] < 2) continue;
        const Group g{static_cast<double>(counts[j]), means[j], sds[j] * sds[j], counts[j] - 1.0, 0.0};
        // For example, a mean of 1000 with a standard deviation of 2 gives 1e6 + 4, so the
        // threshold grows with the size of the data.
        magnitude = std::max(magnitude, g.mean * g.mean + g.variance);
        usable.total += g.n;
        usable.groups.push_back(g);
    }
    usable.negligible = NoiseRatioSquared * magnitude;
    for (Group& g : usable.groups) {
        if (g.variance <= usable.negligible) usable.zeroVariance = true;
        else g.weight = g.n / g.variance;
        // A zero-variance group adds 0 here, so W sums the weights of the other groups only.
        usable.weightSum += g.weight;
    }
    return usable;
}

// Taken about the grand mean: the difference of raw sums loses every digit when the means are large.
double BetweenSumOfSquares(const UsableGroups& usable) {
    double weighted = 0.0;
    for (const Group& g : usable.groups) weighted += g.n * g.mean;
    const double grandMean = weighted / usable.total;
    double ssb = 0.0;
    // For example, groups of n = 2 with mean 1 and n = 3 with mean 2 have a grand mean of 1.6, so
    // ssb = 2·0.36 + 3·0.16 = 1.2.
    for (const Group& g : usable.groups) ssb += g.n * (g.mean - grandMean) * (g.mean - grandMean);
    return ssb;
}

double PooledSum(const UsableGroups& usable) {
    double pooled = 0.0;
    // nu · variance recovers each group's within-group sum of squares.
    for (const Group& g : usable.groups) pooled += g.nu * g.variance;
    return pooled;
}

struct WelchFigures {
    double u, w, df2;
};

// James's U, Welch's W and Welch's denominator df; the groups have non-zero variances.
WelchFigures Welch(const UsableGroups& usable) {
    const double m = usable.m(), bigW = usable.weightSum;
    double weightedMean = 0.0;
    for (const Group& g : usable.groups) weightedMean += g.weight * g.mean;
    weightedMean /= bigW;
    double lambda = 0.0, u = 0.0;
    for (const Group& g : usable.groups) {
        // lambda accumulates Σ(1 − w_j/W)² / nu_j, which is then divided by m² − 1.
        lambda += (1.0 - g.weight / bigW) * (1.0 - g.weight / bigW) / g.nu;
        u += g.weight * (g.mean - weightedMean) * (g.mean - weightedMean);
    }
    lambda /= m * m - 1.0;
    // W = U / (m − 1) / (1 + 2(m − 2)·lambda). The denominator df is 1 / (3·lambda), and falls
    // back to 1 when lambda is negligible so the division stays finite.
    return {u, u / (1.0 + (2.0 * m - 4.0) * lambda) / (m - 1.0), lambda <= 1e-8 ? 1.0 : 1.0 / (3.0 * lambda)};
}

// The groups have non-zero variances.
double JamesCritical(int level, const UsableGroups& usable) {
    const double df1 = usable.m() - 1.0;
    // c is the chi-square value that InvChiSq gives for this level with m − 1 degrees of freedom.
    const double c = InvChiSq(level, static_cast<int>(df1));
    double chi[5] = {0.0};
    double denominator = 1.0;
    for (int s = 1; s <= 4; ++s) {
        denominator *= df1 + 2.0 * (s - 1);
        // chi[s] divides PowerOrZero(c, s) by df1(df1 + 2)…(df1 + 2(s − 1)). chi[0] is never read.
        chi[s] = PowerOrZero(c, s) / denominator;
    }
    const double bigW = usable.weightSum;
    // R(s, t) sums, over the groups, an IntPower term of the weight share w_j/W with t, divided by
    // an IntPower term of nu_j with s.
    const auto R = [&](int s, int t) {
        double sum = 0.0;
        for (const Group& g : usable.groups) sum += IntPower(t, g.weight / bigW) / IntPower(s, g.nu);
        return sum;
    };
    double S = 0.0;
    for (const Group& g : usable.groups) S += (1.0 - g.weight / bigW) * (1.0 - g.weight / bigW) / g.nu;

    const double r10 = R(1, 0), r11 = R(1, 1), r12 = R(1, 2);
    const double r20 = R(2, 0), r21 = R(2, 1), r22 = R(2, 2), r23 = R(2, 3);
    const double m = usable.m();
    const double a = 3.0 * chi[2] + chi[1];
    const double t1 = c + a * S / 2.0;
    const double t2 = (a * a * S * S / 16.0) * (1.0 - (m - 3.0) / c);
    const double t3 =
        (a / 2.0) *
        ((8 * r23 - 10 * r22 + 4 * r21 - 6 * r12 * r12 + 8 * r12 * r11 - 4 * r11 * r11) +
         (2 * r23 - 4 * r22 + 2 * r21 - 2 * r12 * r12 + 4 * r12 * r11 - 2 * r11 * r11) * (chi[1] - 1.0) +
         0.25 * (-r12 * r12 + 4 * r12 * r11 - 2 * r12 * r10 - 4 * r11 * r11 + 4 * r11 * r10 - r10 * r10) *
             (3.0 * chi[2] - 2.0 * chi[1] - 1.0));
    const double t4 = (r23 - 3 * r22 + 3 * r21 - r20) * (5.0 * chi[3] + 2.0 * chi[2] + chi[1]);
    const double t5 = (3.0 / 16.0) * (r12 * r12 - 4 * r23 + 6 * r22 - 4 * r21 + r20) *
                      (35.0 * chi[4] + 15.0 * chi[3] + 9.0 * chi[2] + 5.0 * chi[1]);
    const double t6 = (1.0 / 16.0) * (-2 * r22 + 4 * r21 - r20 + 2 * r12 * r10 - 4 * r11 * r10 + r10 * r10) *
                      (9.0 * chi[4] - 3.0 * chi[3] - 5.0 * chi[2] - chi[1]);
    const double t7 = 0.25 * (-r22 + r11 * r11) * (27.0 * chi[4] + 3.0 * chi[3] + chi[2] + chi[1]);
    const double t8 = 0.25 * (r23 - r12 * r11) * (45.0 * chi[4] + 9.0 * chi[3] + 7.0 * chi[2] + 3.0 * chi[1]);
    // The critical value is c plus the second-order corrections t1 to t8, all built from S, the R
    // sums and chi.
    return t1 + t2 + t3 + t4 + t5 + t6 + t7 + t8;
}

}  // namespace

RobustMeansResult RobustMeansTest(std::span<const double> means, std::span<const double> sds,
                                  std::span<const std::int32_t> counts) {
    RobustMeansResult result;
    const UsableGroups usable = CollectGroups(means, sds, counts);
    // Written before the early return, so the kernel still gets the default "(p > 0.10)" text when
    // fewer than two groups remain.
    Kernel().JamesPText = result.jamesPText;
    if (usable.groups.size() < 2) return result;

    const double m = usable.m(), n = usable.total;
    result.df1 = m - 1.0;
    result.df2 = n - m;
    result.ssb = BetweenSumOfSquares(usable);
    double c = 0.0, d = 0.0;
    for (const Group& g : usable.groups) {
        // The Brown-Forsythe denominator uses the terms (1 − n_j/N)·s_j². d collects their squares
        // over nu_j for the Satterthwaite df.
        const double cj = (1.0 - g.n / n) * g.variance;
        c += cj;
        d += cj * cj / g.nu;
    }

    const double pooled = PooledSum(usable);
    // When the pooled sum is within the noise threshold, every variance is too. The F,
    // Brown-Forsythe and Welch figures then stay 0.
    if (pooled > usable.negligible) {
        result.withinMS = pooled / result.df2;
        // 999999 marks a within-group mean square of noise size.
        result.anovaF = result.withinMS <= usable.negligible ? 999999.0 : result.ssb / (result.withinMS * result.df1);
        if (c <= usable.negligible) {
            result.bfF = 999999.0;
            result.bfDf2 = result.df2;
        } else {
            result.bfF = result.ssb / c;
            const double r = d / (c * c);
            // The df is 1 / r rounded to a whole number. When r is 0.001 or less, N is used
            // instead.
            result.bfDf2 = r <= 0.001 ? n : std::nearbyint(1.0 / r);
        }
        if (usable.zeroVariance) {
            // -1 flags that a group has no variance. This also keeps the James loop below from
            // running.
            result.welchW = -1.0;
            result.jamesU = -1.0;
        } else {
            const WelchFigures welch = Welch(usable);
            result.jamesU = welch.u;
            result.welchW = welch.w;
            result.welchDf2 = welch.df2;
        }
    }

    // With exactly two groups, welchW is overwritten with Welch's t squared, even when it was
    // flagged -1 above. For example, variances 4 and 9 with n = 4 and 9 give a1 = a2 = 1 and df2 =
    // 4 / (1/3 + 1/8) ≈ 8.73.
    if (usable.groups.size() == 2) {
        const Group& g1 = usable.groups[0];
        const Group& g2 = usable.groups[1];
        const double a1 = g1.variance / g1.n, a2 = g2.variance / g2.n, a = a1 + a2;
        if (a <= usable.negligible) {
            result.welchW = 0.0;
        } else {
            result.welchW = (g1.mean - g2.mean) * (g1.mean - g2.mean) / a;
            result.welchDf2 = a * a / (a1 * a1 / g1.nu + a2 * a2 / g2.nu);
        }
    }

    // U is never negative unless flagged, and every critical value exceeds 1.
    if (result.jamesU > 0.0) {
        static const char* const kMarks[] = {"+", "*", "**", "***"};
        static const char* const kTexts[] = {"  (p < 0.10)", "  (p < 0.05)", "  (p < 0.01)", "  (p < 0.001)"};
        // Levels are tried from .10 down to .001. A later level that U also reaches overwrites the
        // mark and text, so the last level reached wins.
        for (int level = 1; level <= 4; ++level) {
            if (result.jamesU >= JamesCritical(level, usable)) {
                result.mark = kMarks[level - 1];
                result.jamesPText = kTexts[level - 1];
            }
        }
    }
    // Written again so the kernel holds the level found, if any.
    Kernel().JamesPText = result.jamesPText;
    return result;
}

RobustMeansStatsResult RobustMeansStats(std::span<const double> means, std::span<const double> sds,
                                        std::span<const std::int32_t> counts) {
    RobustMeansStatsResult result;
    const UsableGroups usable = CollectGroups(means, sds, counts);
    if (usable.groups.size() < 2) return result;
    const double m = usable.m();
    result.df1 = m - 1.0;
    result.df2 = usable.total - m;
    const double ssb = BetweenSumOfSquares(usable);
    // Equal means, within noise, leave both statistics at 0.
    if (ssb <= usable.negligible) return result;
    if (usable.zeroVariance) {
        result.welchW = result.anovaF = 999.0;
        return result;
    }
    // zeroVariance is false at this point, so every variance exceeds the threshold and the pooled
    // mean square is non-zero.
    result.anovaF = ssb / (result.df1 * (PooledSum(usable) / result.df2));
    const WelchFigures welch = Welch(usable);
    result.welchW = welch.w;
    result.welchDf2 = welch.df2;
    return result;
}

WelchTestResult WelchMeansTest(std::span<const double> means, std::span<const double> sds,
                               std::span<const std::int32_t> counts) {
    WelchTestResult result;
    const UsableGroups usable = CollectGroups(means, sds, counts);
    if (usable.groups.size() < 2 || usable.zeroVariance) return result;
    const WelchFigures welch = Welch(usable);
    // F is Welch's W, with m − 1 and the fractional Welch df.
    result = {true, welch.w, usable.m() - 1.0, welch.df2};
    return result;
}

double JamesCriticalValue(int level, std::span<const double> sds, std::span<const std::int32_t> counts) {
    // Means only feed the noise threshold. With zeros, the threshold rests on the variances alone.
    const std::vector<double> meansPlayNoPart(counts.size(), 0.0);
    const UsableGroups usable = CollectGroups(meansPlayNoPart, sds, counts);
    if (usable.groups.size() < 2 || usable.zeroVariance)
        throw std::invalid_argument("JamesCriticalValue: needs two or more groups, each with a variance");
    return JamesCritical(level, usable);
}

}  // namespace tesmora::stats
