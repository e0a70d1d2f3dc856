#pragma once
// The multiple linear regression run: every dependent regressed on the independents within each
// conditional group, stepwise or by simultaneous entry, with its report and, on request, the
// estimate and its standardized error added to the table.

#include "relations/RelationshipDialog.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

inline constexpr int RDialogRegressionCode = 74;
// The most independents a regression takes.
inline constexpr int kMaxRegressionIndependents = 250;

// The run of code 33 with the options of the relationship dialog.
void MultipleRegressionAnalysis(run::Program& program);
// The same run started from the R analyses dialog (code 74): the report has no long-name columns.
void RunStepwiseLinReg(run::Program& program);

}  // namespace tesmora::relations
