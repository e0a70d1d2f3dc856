#pragma once
// The program's own summary of a fitted confirmatory factor model: the chi-square tests of the
// model and of the baseline model, the fit indices, the standardized loadings with communalities,
// the factor correlations and, after an improved model, its largest modification indices. Every
// table has a column of the standard and one of the robust estimator, and with an improved model
// two more ("+").

#include "rbridge/factor/CfaModel.hpp"
#include "rbridge/factor/CfaResults.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

struct CfaFitReport {
    const CfaModel& Model;
    const CfaSettings& Settings;
    const CfaFigures& Initial;
    const CfaFigures* Improved = nullptr;  // the model improved by modification indices, when fitted
};

// Writes the summary of one group into the report. The p-values of the chi-square tests are the
// program's own.
void WriteCfaFitReport(run::Program& program, const CfaFitReport& report);

// The tables of the improved model: its standardized loadings by factor, cross-loadings too (with
// `crossLoadings`), and its standardized residual covariances of items (with `residuals`).
void WriteImprovedModelTables(run::Program& program, const CfaSettings& settings, const CfaFigures& improved,
                              bool crossLoadings, bool residuals);

}  // namespace tesmora::rbridge::factor
