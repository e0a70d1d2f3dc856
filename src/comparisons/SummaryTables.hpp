#pragma once
// The summary of a conditional group of a one-way comparison: per dependent variable a record of
// its two-group results or its line of k-group results, and after the last variable the summary
// tables made of them: the parametric and the nonparametric comparisons of two groups and the
// parametric and the stochastic comparisons of more groups.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "comparisons/GroupMoments.hpp"

namespace tesmora::run {
class ReportWriter;
}

namespace tesmora::comparisons {

enum class SummaryKind {
    None = 0,
    TwoGroupParametric = 1,
    TwoGroupStochastic = 2,
    ManyGroupParametric = 3,
    ManyGroupStochastic = 4
};

// Fields of the two-group record: parametric (kind 1) and stochastic (kind 2).
namespace field {
inline constexpr std::size_t SdB = 0, MeanA = 1, MeanB = 2, EffectSize = 3, SdA = 4, LeveneP = 5, T = 6, TDf = 7,
                             TP = 8, WelchT = 9, WelchDf = 10, WelchP = 11, PooledSd = 12;
inline constexpr std::size_t AEstimate = 3, RankLeveneP = 4, MannWhitneyP = 5, FlignerPolicello = 6, BrunnerMunzel = 9;
}  // namespace field

struct VariableSummary {
    std::string Name;      // short name
    std::string LongName;  // written after the row when it has 2 characters or more
    SummaryKind Kind = SummaryKind::None;
    std::array<double, 13> Fields{};
    // Two groups: the pair compared (0-based group indices).
    std::size_t PairA = 0;
    std::size_t PairB = 0;
    // The labels of the groups its table printed, joined; empty when it had no table.
    std::string LabelList;
    // More groups: the cells of its line after the name (TAB-separated).
    std::string Cells;
    // Whether the line counts towards the condition of its k-group table; started from the R
    // analyses dialog, the stochastic line of a variable that lost a group is listed uncounted.
    bool Counted = true;
};

// What the tables take from the last analysed variable of the conditional group.
struct SummaryContext {
    std::span<const GroupStatistics> Statistics;  // its groups
    std::span<const std::string> Labels;          // the grouping variable's labels
    bool SmallGroupWarning = false;               // some group of fewer than 2 cases
    int DependentCount = 0;
    bool English = true;
    int CovariateCount = 0;
    std::string CovariateName;  // the short name of the covariate analysed; empty without one
    // Started from the R analyses dialog: the two-group tables have no long names and do not
    // depend on the covariates or small groups; the k-group tables list every group and do not
    // compare the variables' groups.
    bool RDialogEntry = false;
};

// A variable's name followed by blanks to 24 - 2 x its length, at least one.
std::string SummaryLineName(const std::string& name);

// The tables whose conditions hold, in the order two-group parametric, two-group
// nonparametric, k-group parametric, k-group stochastic. Two-group rows are written in blocks by
// the pair they compared, each under its own labels.
void WriteSummaryTables(run::ReportWriter& out, std::span<const VariableSummary> variables,
                        const SummaryContext& context);

}  // namespace tesmora::comparisons
