#pragma once
// The bivariate-function run: every X variable combined with the Y variable case by case, all
// cells computed first; the table changes only when the run can be done whole.

#include <string>
#include <vector>

#include "datamgmt/CaseFunctions.hpp"
#include "datamgmt/FunctionTargets.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

struct BivariateOptions {
    BivariateFunction Function = BivariateFunction::Sum;
    std::vector<FunctionTarget> Targets;  // of the X variables
    std::string YName;                    // empty when there is none
};

BivariateOptions ReadBivariateOptions(run::Program& program);

// The dialog's Run: the refusals, the computation and, when done, the dialog reset and closed.
void RunBivariateFunction(run::Program& program);

// Computes and writes; false after a message, with the table unchanged.
bool ApplyBivariateFunction(run::Program& program, const BivariateOptions& options);

}  // namespace tesmora::datamgmt
