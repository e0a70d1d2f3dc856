#pragma once
// The moments of the groups of a one-way comparison, accumulated in one pass over the cases.

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "stats/RobustMeans.hpp"

namespace tesmora::comparisons {

// One group's running size, extremes and central moment sums.
class GroupAccumulator {
public:
    void Add(double y);
    int Size() const { return n_; }
    double Min() const { return min_; }
    double Max() const { return max_; }
    long double Mean() const { return mean_; }
    long double M2() const { return m2_; }
    long double M3() const { return m3_; }
    long double M4() const { return m4_; }

private:
    int n_ = 0;
    double min_ = std::numeric_limits<double>::infinity();
    double max_ = -std::numeric_limits<double>::infinity();
    long double mean_ = 0.0L;
    long double m2_ = 0.0L;
    long double m3_ = 0.0L;
    long double m4_ = 0.0L;
};

struct GroupStatistics {
    int Size = 0;
    double Mean = 0.0;
    long double PreciseMean = 0.0L;  // as accumulated, for differences of large means
    double Variance = 0.0;           // 0 for groups of one case and groups without spread beyond rounding noise
    double Sd = 0.0;
    double Min = 0.0;
    double Max = 0.0;
    double Skewness = 0.0;
    // Only for groups of more than three cases with a variance.
    std::optional<double> Kurtosis;
};

// Bias-corrected skewness G1 and kurtosis G2 (the sample excess kurtosis).
GroupStatistics Summarise(const GroupAccumulator& group);

// Statistics of the groups of values; groups holds 1..groupCount per value.
std::vector<GroupStatistics> GroupStatisticsOf(std::span<const double> values, std::span<const std::uint8_t> groups,
                                               int groupCount);

// The equal-means tests of the kernel on these groups, their means taken about the first
// group's, so that the differences of large means keep their digits.
stats::RobustMeansResult MeansTest(std::span<const GroupStatistics> statistics);

}  // namespace tesmora::comparisons
