#pragma once
// Polynomial regression (analysis code 72): each usable dependent variable is regressed, for each
// usable independent variable separately, on the first powers of the independent variable
// standardized in the conditional group, the powers entering one after another. R fits the
// models; the final model is the simplest after which R² no longer grows significantly.

#include <span>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {
class RAnalysisDialog;
}

namespace tesmora::rbridge::regression {

struct PolRegOptions {
    double EntryAlpha = 0.05;  // the level at which a further power counts as an improvement
    int MaxPower = 5;          // the highest power offered
};

// The options on the dialog's polynomial-regression page.
PolRegOptions ReadPolRegOptions(const RAnalysisDialog& dialog);

// The highest power of an independent variable with `diffVal` different values (a polynomial of
// degree p needs p + 1 of them).
int PowerLimit(int diffVal, int maxPower);

// The highest power of the final model: 1 when the linear model explains nearly everything
// (R² > 0.999), else the highest power whose step from the power below is significant while no
// later step is; `stepP[p - 1]` is the p-value of the step from power p to p + 1.
int FinalPower(double firstR2, std::span<const double> stepP, double entryAlpha);

// The run of code 72, started by the R analyses dialog's Run.
void RunPolReg(run::Program& program);

}  // namespace tesmora::rbridge::regression
