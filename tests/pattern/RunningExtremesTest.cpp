// The running minimum and maximum of the person-oriented modules' variable summaries start from
// the data: values beyond the old start of ±9,999,999,999, or tiny ones, give their own extremes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pattern/centroid/CentroidAnalysis.hpp"
#include "pattern/describe/DescribeStatistics.hpp"
#include "pattern/impute/ImputeMethods.hpp"

namespace tesmora::pattern {
namespace {

// Each case: three values of one variable and their extremes.
struct ExtremesCase {
    std::vector<double> Values;
    double Min;
    double Max;
};

const std::vector<ExtremesCase> kCases = {
    {{2e10, 3e10, 2.5e10}, 2e10, 3e10},
    {{-3e10, -2e10, -2.5e10}, -3e10, -2e10},
    {{3e-12, 1e-12, 2e-12}, 1e-12, 3e-12},
    {{-1.5, 4.0, 0.25}, -1.5, 4.0},
};

TEST(RunningExtremes, StartFromTheFirstValueWhateverItsSize) {
    for (const ExtremesCase& c : kCases) {
        SCOPED_TRACE(c.Values.front());

        RunningStatistics centroid;
        for (double x : c.Values) centroid.Add(x);
        EXPECT_EQ(centroid.Min, c.Min);
        EXPECT_EQ(centroid.Max, c.Max);

        ImputeGroup group;
        group.Variables = 1;
        group.Rows = {1, 2, 3};
        group.Values = c.Values;
        group.Missing = {0, 0, 0};
        const VariableSummary summary = SummarizeVariables(group).at(0);
        EXPECT_EQ(summary.Min, c.Min);
        EXPECT_EQ(summary.Max, c.Max);

        const DescribeData data{1, 3, c.Values};
        const DescribeResults described = DescribeGroup(data, std::vector<double>{1.0}, false);
        EXPECT_EQ(described.Minimum.at(0), c.Min);
        EXPECT_EQ(described.Maximum.at(0), c.Max);
    }
}

TEST(RunningExtremes, AVariableWithoutValuesKeepsItsStartingValues) {
    const DescribeData data{2, 2, {1.0, NAN, 2.0, NAN}};
    const DescribeResults described = DescribeGroup(data, std::vector<double>{1.0, 1.0}, false);
    EXPECT_EQ(described.Minimum.at(0), 1.0);
    EXPECT_EQ(described.Maximum.at(0), 2.0);
    EXPECT_EQ(described.Minimum.at(1), DescribeMinimumStart);
    EXPECT_EQ(described.Maximum.at(1), -DescribeMinimumStart);
}

}  // namespace
}  // namespace tesmora::pattern
