#pragma once
// The univariate-function run: every chosen variable's cells are computed first; the table
// changes only when the run can be done whole. Cells whose function fails are left alone and
// listed in the error list.

#include <string>
#include <vector>

#include "datamgmt/CaseFunctions.hpp"
#include "datamgmt/FunctionTargets.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::datamgmt {

struct UnivariateOptions {
    UnivariateFunction Function = UnivariateFunction::Sign;
    std::string ConstantText;  // as typed; used by Ln(X+c) .. Round
    std::vector<FunctionTarget> Targets;
};

UnivariateOptions ReadUnivariateOptions(run::Program& program);

// The dialog's Run: the refusals, the computation and, when done, the dialog reset and closed.
void RunUnivariateFunction(run::Program& program);

// Computes and writes; false after a message, with the table unchanged.
bool ApplyUnivariateFunction(run::Program& program, const UnivariateOptions& options);

}  // namespace tesmora::datamgmt
