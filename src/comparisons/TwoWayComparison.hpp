#pragma once
// The two-way comparison of independent samples (analysis code 23): every dependent variable in
// every conditional group, its cases split by the groups of two factors, analysed by the
// unweighted-means two-way ANOVA; the interaction of an unbalanced design is tested against the
// additive model. With the dialog's significance filter on, only the variables with a
// significant main effect are reported.

#include <vector>

#include "comparisons/ComparisonFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// What the run reads from the dialog and the role table.
struct TwoWayOptions {
    ComparisonOptions Comparison;
    // The grouping variables in variable order: the first is factor A (the rows), the second
    // factor B (the columns); any further ones are not used.
    std::vector<int> Grouping;
};
TwoWayOptions ReadTwoWayOptions(run::Program& program);

// The run of code 23.
void RunTwoWayAnova(run::Program& program);

}  // namespace tesmora::comparisons
