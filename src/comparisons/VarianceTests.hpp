#pragma once
// Tests of equal group variances of a one-way comparison: O'Brien's test and Levene's test, each
// a one-way comparison of transformed values. Groups of equal sizes (or with a group without
// spread) get the conventional F test, others the Welch-type test.

#include <cstdint>
#include <span>
#include <string>

#include "comparisons/GroupMoments.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct VarianceTestResult {
    int Df1 = 0;               // analysed groups - 1
    bool Conventional = true;  // equal sizes or some group without variance: F, else Welch type
    bool ZeroSd = false;       // some analysed group has no variance
    bool HasOBrien = false;    // every group has at least 3 cases
    double OBrienStat = 0.0;
    double OBrienDf2 = 0.0;
    double LeveneStat = 0.0;
    double LeveneDf2 = 0.0;
    double LeveneP = 1.0;    // set by WriteVarianceTests
    std::string LeveneMark;  // likewise
};

// values and groups (1-based) are the variable's cases; statistics has one entry per group of the
// grouping variable, empty groups included. Only groups of at least 2 cases take part.
VarianceTestResult ComputeVarianceTests(std::span<const double> values, std::span<const std::uint8_t> groups,
                                        std::span<const GroupStatistics> statistics);

// The report lines of the tests; rankMode titles them for ranks. Their marks count for the filter.
void WriteVarianceTests(run::FilteredReport& out, VarianceTestResult& result, bool rankMode, bool english);

}  // namespace tesmora::comparisons
