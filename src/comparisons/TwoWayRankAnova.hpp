#pragma once
// The two-way stochastic comparison of independent samples (analysis code 25): the groups of a
// two-way layout are compared on each dependent variable with the stochastic-dominance (rank)
// ANOVA, per conditional group. The first grouping variable is factor A (rows), the last one
// factor B (columns). A case takes part when both factors place it in a cell; a dependent
// variable uses those of its cases that have a value.
//
// With 23 in the trimming field the run computes the intraclass correlation of ratings instead:
// factor A is then the code of the rated case, factor B only has to be present.

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// The least usable cases of a conditional group and of a dependent variable.
inline constexpr int LeastRankCases = 8;
// The most analysed groups a factor may have.
inline constexpr int MaxRankFactorGroups = 20;
// The trimming field's value that turns the run into the inter-rater mode.
inline constexpr int RankIccModeSwitch = 23;

void RunTwoWayRankAnova(run::Program& program);

}  // namespace tesmora::comparisons
