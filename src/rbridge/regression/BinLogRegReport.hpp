#pragma once
// The report of the binary logistic regression: its introduction, the table of the chosen
// variables, the descriptive tables and blocks of a group, the fit table of the cumulative models
// and the tables of the final model.

#include <string>
#include <vector>

#include "rbridge/regression/RegressionFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::regression {

// Different values counted per variable: a categorical independent variable needs fewer.
inline constexpr int BinLogRegDiffValCap = 20;

// An independent variable of a group's analysis and what the logistic model makes of it.
struct LogitPredictor {
    VarStats Stats;
    bool Categorical = false;
    bool NonInt = false;  // a complete case of the group has a value with a fractional part
    int Block = 0;        // its block index as the user gave it, rounded
};

// What R printed for one dependent variable's cumulative model m.
struct LogitModel {
    std::vector<double> Intercept;                  // estimate, SE, Z, p, odds ratio
    std::vector<std::vector<double>> Coefficients;  // the same for each further row, as printed
    std::vector<std::string> ContrastLabels;        // a contrast row's label, empty for the others
    std::vector<std::vector<double>> Collinearity;  // per predictor: index, GVIF, tolerance
    std::vector<std::vector<double>> Classification;  // per observed value: value, low, high, % correct
    std::vector<double> Predictive;                 // accuracy, specificity, sensitivity
};

// The number of decimals (0..6) with which the note shows a value of a dependent variable.
int FractionDecimals(double x);

void WriteBinLogRegIntroduction(run::Program& program);

// The chosen X and Y variables in variable order with their block indices and scale types.
void WriteBinLogRegVariables(run::Program& program);

// The tables of the independent and the dependent variables of the group with their problems;
// flags ExcludedVar of the unusable ones.
void WriteBinLogRegDescriptives(run::Program& program, std::vector<LogitPredictor>& independents,
                                std::vector<VarStats>& dependents);

// The blocks as numbered after the empty ones are dropped, and the categorical variables.
void WriteBinLogRegBlocks(run::Program& program, const std::vector<LogitPredictor>& independents,
                          const RegressionBlocks& blocks);

// The fit table of the cumulative models, its notes and the warnings of glm on the models (flags
// 1 after a fit row's nine figures: not converged, separated); `steps` holds the rows of the model
// comparisons (chi-square, df, p).
void WriteBinLogRegFitTable(run::Program& program, const std::vector<std::vector<double>>& fit,
                            const std::vector<std::vector<double>>& steps);

// The coefficient table of the final model `model` of dependent variable `dependent`, its notes
// and the value labels of the categorical independent variables.
void WriteBinLogRegCoefficients(run::Program& program, const std::vector<LogitPredictor>& independents,
                                const RegressionBlocks& blocks, const VarStats& dependent, const LogitModel& model);

// The tolerance and VIF of each predictor of the final model.
void WriteBinLogRegCollinearity(run::Program& program, const std::vector<LogitPredictor>& independents,
                                const RegressionBlocks& blocks, const LogitModel& model);

// The classification table of the final model at the cut-off.
void WriteBinLogRegClassification(run::Program& program, const VarStats& dependent, const LogitModel& model,
                                  double cutOff);

// The predictive measures of the models 1..final and the number of cases the final model used.
void WriteBinLogRegPredictive(run::Program& program, const std::vector<LogitModel>& models, double cutOff);

void WriteBinLogRegReferences(run::Program& program);

}  // namespace tesmora::rbridge::regression
