#pragma once
// The run of the repeated measures analysis of variance with a grouping factor: the dependent
// variables are the levels of the trial factor, the first grouping variable gives the groups, and
// each conditional group is analysed in turn.

#include <string>
#include <string_view>

namespace tesmora::run {
class Program;
}

namespace tesmora::comparisons {

// The name of the trial factor from the dialog's field: "Trial" stands for "Trial factor"
// ("Ismétléses szempont"); any other text is used as it is.
std::string TrialFactorNameOf(std::string_view field, bool english);

void RunMixedAnova(run::Program& program);

}  // namespace tesmora::comparisons
