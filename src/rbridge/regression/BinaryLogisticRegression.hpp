#pragma once
// Binary logistic regression (analysis code 73): each usable dichotomous dependent variable is
// regressed on one set of independent variables, continuous or categorical, sorted into up to
// nine blocks that enter the model one after another. R fits the cumulative models; the final
// model is the smallest after which the log likelihood no longer grows significantly.

#include <span>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {
class RAnalysisDialog;
}

namespace tesmora::rbridge::regression {

struct BinLogRegOptions {
    double BlockEntryAlpha = 0.10;  // the level at which a further block counts as an improvement
    double ClassCutOff = 0.5;       // the probability cut-off of the classification, 2 decimals
};

// The options on the dialog's logistic-regression page.
BinLogRegOptions ReadBinLogRegOptions(const RAnalysisDialog& dialog);

// The number of blocks of the final model: 1 when model 1's Nagelkerke R² is above 0.99, else
// the model after the last significant step; `stepP[c - 1]` is the p-value of the step from
// model c to c + 1 (an unreadable one not significant).
int FinalBlocks(double firstNagelkerke, std::span<const double> stepP, double entryAlpha);

// The run of code 73, started by the R analyses dialog's Run.
void RunBinLogReg(run::Program& program);

}  // namespace tesmora::rbridge::regression
