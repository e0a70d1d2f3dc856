#pragma once
// The report of the polynomial regression: its introduction, the descriptive tables of a group,
// the pre-check's lines on pairs of variables, the fit and coefficient tables of a pair and the
// references.

#include <span>
#include <string>
#include <vector>

#include "rbridge/regression/RegressionFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::regression {

// What R printed for one pair of an independent and a dependent variable.
struct PolRegPairResults {
    // One row per model p = 1..P: model, R, R², adjusted R², RMSE, F, df1, df2, p.
    std::vector<std::vector<double>> Fit;
    // One row per step from model p to p + 1: R² increase, F, df1, df2, p (an unreadable p as
    // kNotANumber).
    std::vector<std::vector<double>> Comparisons;
    // Estimate, SE, t, p of the intercept.
    std::vector<double> Intercept;
    // One row per power 1..FinalPower: estimate, SE, t, p, standardized estimate.
    std::vector<std::vector<double>> Coefficients;
    int FinalPower = 1;
};

void WritePolRegIntroduction(run::Program& program);

// The tables of the independent and the dependent variables of the group, with their problems;
// flags ExcludedVar of the unusable ones.
void WritePolRegDescriptives(run::Program& program, std::vector<VarStats>& independents,
                             std::vector<VarStats>& dependents);

// The lines of a pair whose correlation R cannot compute (|r| > 1.5) or whose squared
// correlation is 1; false, writing nothing, for a pair that can be analysed.
bool WriteUnusablePair(run::Program& program, int independent, int dependent, double r);

// The names of the pair whose results follow.
void WritePairHeading(run::Program& program, int independent, int dependent);

// The fit table of the models, its notes and the number of cases the models used.
void WritePolRegFitTable(run::Program& program, const PolRegPairResults& results);

// The final model's powers, its coefficient table and the table's notes.
void WritePolRegCoefficients(run::Program& program, const PolRegPairResults& results, int independent);

void WritePolRegReferences(run::Program& program);

}  // namespace tesmora::rbridge::regression
