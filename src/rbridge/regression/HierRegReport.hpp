#pragma once
// The report of the hierarchical regression: its introduction, the descriptive tables and the
// block list of a group, and per dependent variable the tables read back from what R printed:
// the fit of the cumulative models, their comparisons, the final model's coefficients and its
// collinearity diagnostics.

#include <array>
#include <vector>

#include "rbridge/regression/RegressionFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::regression {

// How the reading of a dependent variable's results ended.
enum class HierSinkVerdict {
    Read,       // its tables are written
    NextGroup,  // a section is missing: the group ends without a message
    EndRun,     // the run ends, told in the report
};

// What the report reads for one dependent variable besides the sink.
struct HierRegShape {
    const std::vector<VarStats>& X;  // the group's independent variables
    const RegressionBlocks& Blocks;
    double EntryAlpha = 0.05;
    bool FirstDependent = true;
};

void WriteHierRegIntroduction(run::Program& program);

// The tables of the independent and the dependent variables of the group; flags ExcludedVar of
// those with zero SD (a variable without a valid case in the group included).
void WriteHierRegDescriptives(run::Program& program, std::vector<VarStats>& independents,
                              std::vector<VarStats>& dependents);

// The blocks and their variables.
void WriteBlockList(run::Program& program, const std::vector<VarStats>& independents, const RegressionBlocks& blocks);

// "Dependent variable: " and the name, which opens the results of a dependent variable.
void WriteDependentHeading(run::Program& program, int variable);

// The estimates of the first two independent variables in the regression on block 1 alone, the
// denominators of the mediation percentages of two independent variables.
using Model1Coefficients = std::array<double, 2>;

// The regression tables of one dependent variable, read on in the sink; `model1Coef` gets the
// estimates of the first two predictors of model 1, else of the final model.
HierSinkVerdict ReportHierRegDependent(run::Program& program, SinkReader& sink, const HierRegShape& shape,
                                       Model1Coefficients& model1Coef);

void WriteHierRegReferences(run::Program& program);

// The apology for a mediation analysis whose results cannot be read, naming the run report.
void WriteMediationProblem(run::Program& program);

}  // namespace tesmora::rbridge::regression
