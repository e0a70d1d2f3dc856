#pragma once
// DESCRIBE: basic statistics of the selected variables on pairwise complete cases, the report
// about dropouts, Pearson correlations with a comparison of the conditional groups' matrices, and
// the weighted sum of the variables as a new variable.

#include <string>

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

inline constexpr int DescribeVariableLimit = 200;
inline constexpr int DescribeCaseLimit = 16000;
// The conditional groups and variables whose correlation matrices can be compared.
inline constexpr int ComparedGroupLimit = 50;
inline constexpr int ComparedVariableLimit = 50;

struct DescribeOptions {
    bool Correlations = false;
    bool CompareGroups = false;  // only with Correlations
    bool SaveWeightedSum = false;
    std::string WeightedSumName;
};

DescribeOptions ReadDescribeOptions(const PatternDialog& dialog);

// The run of analysis code 51.
void RunDescribe(run::Program& program);

}  // namespace tesmora::pattern
