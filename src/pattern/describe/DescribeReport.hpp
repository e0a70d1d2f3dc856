#pragma once
// The report sections of DESCRIBE.

#include <string>
#include <vector>

#include "pattern/describe/DescribeStatistics.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// What the report says of the run's variables: their columns and report short names.
struct DescribeVariables {
    std::vector<int> Columns;
    std::vector<std::string> Names;  // by variable number
    const std::string& Name(int v) const { return Names[static_cast<std::size_t>(Columns[static_cast<std::size_t>(v)])]; }
};

// A group kept for the comparison of the correlation matrices.
struct ComparedGroup {
    int Index = 0;
    std::string Label;  // 8 characters
    int SmallestPairCount = 0;  // over the pairs of distinct variables
    int LargestPairCount = 0;
    DescribeResults Results;
};
ComparedGroup KeepForComparison(int index, const std::string& label, DescribeResults results);

// The statistics table, the variable list, the note and (with more than one variable) the
// dropout tables and the correlation tables when asked for.
void WriteDescribeStatistics(run::Program& program, const DescribeVariables& variables, const DescribeResults& results,
                             int groupSize, bool correlations);
// The pairwise comparison of the kept groups' correlation matrices.
// groupCount: the run's conditional groups, those without cases too.
void WriteGroupComparison(run::Program& program, const DescribeVariables& variables,
                          const std::vector<ComparedGroup>& groups, int groupCount);

}  // namespace tesmora::pattern
