#pragma once
// Result variables of the descriptive run: 0/1 variables per value and percentile ranks of a
// discrete variable (code 13), standardized scores (code 15).

#include <string>
#include <vector>

#include "descriptives/Descriptives.hpp"
#include "descriptives/Frequencies.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::descriptives {

// One variable per listed value, 1 where the case has that value; `rows` is the frequency table
// of the variable, `moreValues` tells that values beyond it were counted as other.
void CreateBinarizedVariables(run::Program& program, int variable, const std::vector<FrequencyRow>& rows,
                              bool moreValues);
// The cumulative percent of each case's value, to one decimal.
void CreatePercentileVariable(run::Program& program, int variable, const std::vector<FrequencyRow>& rows,
                              bool moreValues);

// The z (kind 1) or T scores (kind 2) of the variable's cases in the group, from the group's
// mean and SD; other cases stay empty.
void CreateStandardizedVariable(run::Program& program, int variable, const run::ConditionalGroup& group,
                                double mean, double sd, int kind);

// The name of a derived variable: the short name with `letter` in its 8th place or after it;
// when taken, with a digit after it, else any free name made from it.
std::string DerivedName(run::Program& program, int variable, char letter);

}  // namespace tesmora::descriptives
