#pragma once
// The report of a two-way mixed analysis of one conditional group: the cell means and standard
// deviations in blocks of eight levels, the warning about dropped groups, the table of the
// analysis of variance with its notes, the robust section (Welch's test of the groups, the
// epsilon-adjusted tests of the trial factor and the interaction) and the pairwise comparisons.

#include <string>
#include <vector>

#include "table/Coding.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

struct MixedAnova;

struct MixedAnovaLabels {
    std::string GroupingName;     // the grouping variable's short name as the run prints it
    std::string TrialFactorName;  // the repeated factor's full name
    table::CodingKind Kind = table::CodingKind::Observed;
    std::vector<std::string> GroupLabels;  // of the used groups
    std::vector<std::string> LevelNames;   // the dependent variables' short names
};

// The trial factor's name in the rows of the analysis of variance: "Trial" for "Trial factor",
// else the name cut to eight letters.
std::string TrialRowLabel(const std::string& trialFactorName);

void WriteMixedAnovaReport(run::Program& program, const MixedAnova& anova, const MixedAnovaLabels& labels);

}  // namespace tesmora::comparisons
