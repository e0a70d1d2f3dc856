/*
 * Computes each group's size, extremes, mean and central moment sums in one pass over the cases,
 * then turns them into summary statistics and a robust equal-means test. GroupStatisticsOf sends
 * each value to the accumulator of its group code and Summarise reads each accumulator only after
 * the pass. Summarise gives bias-corrected skewness and excess kurtosis, or leaves them empty when
 * a group has too few cases or no spread beyond rounding noise. MeansTest shifts every mean by the
 * first non-empty group's precise mean before the test.
 */
#include "comparisons/GroupMoments.hpp"

#include <algorithm>
#include <cmath>

#include "stats/Negligible.hpp"

namespace tesmora::comparisons {

// Updates the moment sums online from the new case's deviation d from the old mean. Example: after
// 5, adding 7 gives n = 2, d = 2, e = 1, M2 += 1·2·1 = 2 and mean 6, which matches (5−6)² + (7−6)²
// = 2.
void GroupAccumulator::Add(double y) {
    ++n_;
    if (y > max_) max_ = y;
    if (y < min_) min_ = y;
    const long double n = n_;
    const long double d = y - mean_;
    const long double e = d / n;
    const long double e2 = e * e;
    // The updates use the sums before their own update: M2 last, after M3 and M4.
    m4_ += e2 * e2 * n * (n - 1) * (n * n - 3 * n + 3) + 6 * e2 * m2_ - 4 * e * m3_;
    m3_ += e2 * e * n * (n - 1) * (n - 2) - 3 * e * m2_;
    m2_ += e2 * n * (n - 1);
    // The mean moves last because d and e were taken from the mean before this case.
    mean_ += e;
}

GroupStatistics Summarise(const GroupAccumulator& group) {
    GroupStatistics s;
    s.Size = group.Size();
    if (s.Size == 0) return s;
    s.PreciseMean = group.Mean();
    s.Mean = static_cast<double>(group.Mean());
    s.Min = group.Min();
    s.Max = group.Max();
    const long double n = s.Size;
    const long double variance = s.Size < 2 ? 0.0L : group.M2() / (n - 1);
    // A variance within the noise ratio of mean² + variance counts as no spread, so Variance, Sd
    // and Skewness stay 0 and Kurtosis stays empty.
    if (variance <= stats::NoiseRatioSquared * (s.PreciseMean * s.PreciseMean + variance)) return s;
    const long double sd = std::sqrt(variance);
    s.Variance = static_cast<double>(variance);
    s.Sd = static_cast<double>(sd);
    const long double sd3 = sd * sd * sd;
    // G1 uses n·M3 / ((n−1)(n−2)·sd³), which needs three cases because of the (n−2) divisor; a
    // smaller group falls back to M3 / (n·sd³).
    s.Skewness = static_cast<double>(s.Size > 2 ? n * group.M3() / ((n - 1) * (n - 2) * sd3) : group.M3() / (n * sd3));
    if (s.Size > 3) {
        s.Kurtosis = static_cast<double>((n * (n + 1) * group.M4() - 3 * (n - 1) * group.M2() * group.M2()) /
                                         (variance * variance * (n - 1) * (n - 2) * (n - 3)));
    }
    return s;
}

std::vector<GroupStatistics> GroupStatisticsOf(std::span<const double> values, std::span<const std::uint8_t> groups,
                                               int groupCount) {
    std::vector<GroupAccumulator> accumulators(static_cast<std::size_t>(groupCount));
    // A group code g goes to accumulators[g − 1], so the codes must lie in 1..groupCount.
    for (std::size_t i = 0; i < values.size(); ++i) accumulators[groups[i] - 1u].Add(values[i]);
    std::vector<GroupStatistics> statistics;
    statistics.reserve(accumulators.size());
    for (const GroupAccumulator& group : accumulators) statistics.push_back(Summarise(group));
    return statistics;
}

}  // namespace tesmora::comparisons

namespace tesmora::comparisons {

stats::RobustMeansResult MeansTest(std::span<const GroupStatistics> statistics) {
    const auto first =
        std::find_if(statistics.begin(), statistics.end(), [](const GroupStatistics& g) { return g.Size > 0; });
    // Taking the differences in long double before narrowing to double keeps their digits; without
    // any group that has cases the origin is 0.
    const long double origin = first == statistics.end() ? 0.0L : first->PreciseMean;
    std::vector<double> means, sds;
    std::vector<std::int32_t> sizes;
    for (const GroupStatistics& g : statistics) {
        means.push_back(static_cast<double>(g.PreciseMean - origin));
        sds.push_back(g.Sd);
        sizes.push_back(g.Size);
    }
    return stats::RobustMeansTest(means, sds, sizes);
}

}  // namespace tesmora::comparisons
