/*
 * Tests whether group variances are equal, using O'Brien's and Levene's tests. Each case's value
 * is transformed within its group, and the transformed values are summarised as a mean and SD per
 * group. Those summaries go to stats::RobustMeansStats, and the conventional F or the Welch-type
 * statistic is taken from the result. ComputeVarianceTests fills a VarianceTestResult.
 * WriteVarianceTests then prints from it and stores Levene's p-value and mark back into it, so it
 * must run after the computation.
 */
#include "comparisons/VarianceTests.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "run/FilteredReport.hpp"
#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/NumberCell.hpp"
#include "stats/RobustMeans.hpp"
#include "stats/SpecialFunctions.hpp"

namespace tesmora::comparisons {

namespace {

// Statistics below this are reported as exactly 0.
constexpr double kVarianceZero = 1e-8;

// Per group: the mean and SD of the transformed values.
struct Transformed {
    std::vector<double> Means;
    std::vector<double> Sds;
};

// A group without spread gets a third of the smallest SD of the others, so that the statistics
// stay finite; with none to take, the engine's convention for zero variances applies.
void ReplaceZeroSds(std::vector<double>& sds, std::span<const std::int32_t> sizes) {
    // A smallest of 0 means no positive SD has been found yet. With SDs {0, 2, 1.5}, smallest
    // becomes 1.5 and the first SD becomes 0.495.
    double smallest = 0.0;
    for (std::size_t j = 0; j < sds.size(); ++j) {
        if (sizes[j] >= 2 && sds[j] > 0.0 && (smallest == 0.0 || sds[j] < smallest)) smallest = sds[j];
    }
    // If no group has a positive SD, the zero SDs are left unchanged.
    if (smallest == 0.0) return;
    for (std::size_t j = 0; j < sds.size(); ++j) {
        if (sizes[j] >= 2 && sds[j] == 0.0) sds[j] = 0.33 * smallest;
    }
}

// The spread of transform(value, group) about each group's transformed mean.
template <typename Transform>
Transformed TransformedGroups(std::span<const double> values, std::span<const std::uint8_t> groups,
                              std::span<const std::int32_t> sizes, std::vector<double> means, Transform transform) {
    // The sums of squares are kept in long double per group and indexed like sizes.
    std::vector<long double> squares(sizes.size(), 0.0L);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t j = groups[i] - 1u;
        if (sizes[j] < 2) continue;
        // Deviations are taken from the given means, which the caller supplies as the exact mean
        // of each transform, rather than recomputing them.
        const long double r = transform(values[i], j) - means[j];
        squares[j] += r * r;
    }
    Transformed t{std::move(means), std::vector<double>(sizes.size(), 0.0)};
    for (std::size_t j = 0; j < sizes.size(); ++j) {
        // A group whose sum of squares stats::WithoutSpread rejects keeps SD 0, which
        // ReplaceZeroSds may then raise.
        if (sizes[j] >= 2 && !stats::WithoutSpread(static_cast<double>(squares[j]), t.Means[j], sizes[j]))
            t.Sds[j] = static_cast<double>(std::sqrt(squares[j] / (sizes[j] - 1)));
    }
    ReplaceZeroSds(t.Sds, sizes);
    return t;
}

// The statistic and its denominator df by the choice of the conventional or the Welch-type test.
void Choose(const Transformed& t, std::span<const std::int32_t> sizes, bool conventional, double& stat, double& df2) {
    // Both statistics are computed, and the conventional flag only picks one of them along with
    // its df.
    const stats::RobustMeansStatsResult r = stats::RobustMeansStats(t.Means, t.Sds, sizes);
    stat = conventional ? r.anovaF : r.welchW;
    df2 = conventional ? r.df2 : r.welchDf2;
    if (stat < kVarianceZero) stat = 0.0;
}

// "(p = 0.1234)" and the mark of the F test, which counts for the filter.
double WriteTestLine(run::FilteredReport& out, const std::string& name, const VarianceTestResult& r, double stat,
                     double df2) {
    // Df1 is printed without decimals for the F test and with one decimal for the Welch-type test.
    const double p = stats::FProb(stat, r.Df1, df2);
    // The mark is read from the kernel state after FProb and is both printed and passed to
    // out.Mark.
    const std::string mark = stats::Kernel().SigMark;
    out.Line(name + stats::FixedText(r.Df1, r.Conventional ? 0 : 1, '.') + "; " + stats::FixedText(df2, 1, '.') +
             ") = " + stats::FixedText(stat, 3, '.') + "  (p = " + stats::FixedText(p, 4, '.') + ")" + mark);
    out.Mark(mark);
    return p;
}

}  // namespace

VarianceTestResult ComputeVarianceTests(std::span<const double> values, std::span<const std::uint8_t> groups,
                                        std::span<const GroupStatistics> statistics) {
    VarianceTestResult result;
    const std::size_t k = statistics.size();
    std::vector<std::int32_t> sizes(k);
    std::vector<double> means(k);
    int analysed = 0;
    int smallest = 0;
    int largest = 0;
    bool zeroSd = false;
    for (std::size_t j = 0; j < k; ++j) {
        const GroupStatistics& g = statistics[j];
        sizes[j] = g.Size;
        means[j] = g.Mean;
        if (g.Size < 2) continue;
        ++analysed;
        // smallest starts at 0, so the first analysed group sets it outright.
        smallest = analysed == 1 ? g.Size : std::min(smallest, g.Size);
        largest = std::max(largest, g.Size);
        if (g.Variance == 0.0) zeroSd = true;
    }
    result.Df1 = analysed - 1;
    // Sizes {10, 10, 10} give the F test. Sizes {10, 12} give the Welch type, unless some group
    // has zero variance.
    result.Conventional = smallest == largest || zeroSd;
    result.ZeroSd = zeroSd;

    // This checks every entry of statistics, including groups that are not analysed, because the
    // transform divides by n - 2.
    result.HasOBrien = std::all_of(sizes.begin(), sizes.end(), [](std::int32_t n) { return n >= 3; });
    if (result.HasOBrien) {
        // O'Brien's transform: its group mean is the group's variance.
        std::vector<double> variances(k);
        // The given group means are the variances, since the transform's group mean equals the
        // group variance.
        for (std::size_t j = 0; j < k; ++j) variances[j] = statistics[j].Variance;
        const Transformed t = TransformedGroups(values, groups, sizes, variances, [&](double x, std::size_t j) {
            const long double n = sizes[j];
            const long double d = x - means[j];
            // For n = 3 this gives 2.25 d² - 0.5 s². Summing d² gives 2 s², so the group mean is
            // (4.5 - 1.5) s² / 3 = s².
            return (n * (n - 1.5L) * d * d / (n - 1) - 0.5L * variances[j]) / (n - 2);
        });
        Choose(t, sizes, result.Conventional, result.OBrienStat, result.OBrienDf2);
    }

    // Levene's test on the absolute deviations from the group means.
    std::vector<long double> sums(k, 0.0L);
    // This sums over every case, but only groups of at least 2 cases get a deviation mean below.
    for (std::size_t i = 0; i < values.size(); ++i)
        sums[groups[i] - 1u] += std::fabs(values[i] - means[groups[i] - 1u]);
    std::vector<double> deviationMeans(k, 0.0);
    for (std::size_t j = 0; j < k; ++j) {
        if (sizes[j] >= 2) deviationMeans[j] = static_cast<double>(sums[j] / sizes[j]);
    }
    const Transformed t = TransformedGroups(values, groups, sizes, deviationMeans,
                                            [&](double x, std::size_t j) { return std::fabs(x - means[j]); });
    Choose(t, sizes, result.Conventional, result.LeveneStat, result.LeveneDf2);
    return result;
}

void WriteVarianceTests(run::FilteredReport& out, VarianceTestResult& result, bool rankMode, bool english) {
    out.Line(rankMode ? (english ? "Testing the equality of expected rank variances"
                                 : "Elméleti rangszórások egyenlőségének tesztelése")
                      : (english ? "Testing the equality of population variances"
                                 : "Elméleti szórások egyenlőségének tesztelése"));
    const std::string welch = result.Conventional ? "" : (english ? " (Welch type)" : " (Welch-féle)");
    if (result.HasOBrien) {
        WriteTestLine(out, std::string("    - O'Brien") + (english ? " test" : "-próba") + welch + ": F(", result,
                      result.OBrienStat, result.OBrienDf2);
    }
    // Only Levene's p-value is kept in the result, and O'Brien's p-value is only printed.
    result.LeveneP = WriteTestLine(out, std::string("    - Levene") + (english ? " test" : "-próba") + welch + ": F(",
                                   result, result.LeveneStat, result.LeveneDf2);
    // Levene's line is written last, so the kernel's mark read here is the one from Levene's test.
    result.LeveneMark = stats::Kernel().SigMark;
}

}  // namespace tesmora::comparisons
