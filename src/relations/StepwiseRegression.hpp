#pragma once
// Multiple linear regression on a correlation matrix with the sweep operator: stepwise selection
// by F and t criteria, or simultaneous entry of every usable independent, with the statistics of
// each step and the coefficients of the final model. Indices are 0-based; the dependent comes
// after the V independents, at index V.

#include <string>
#include <vector>

#include "stats/CriticalTables.hpp"
#include "stats/SweepPivot.hpp"

namespace tesmora::relations {

// Below this a tolerance or 1 - R^2 counts as zero for entering a variable.
inline constexpr double kRegressionTolerance = 1e-4;

// The complete cases of one regression: means and SDs of the independents and the dependent
// (last), and their correlation matrix.
struct RegressionData {
    int N = 0;
    std::vector<double> Mean;
    std::vector<double> SD;   // 0 without spread beside the mean
    std::vector<double> Min;
    std::vector<double> Max;
    stats::SquareMatrix Correlation;
    int V() const { return static_cast<int>(Mean.size()) - 1; }
};

// The data of the complete cases given column by column (independents, then the dependent):
// running means and sums of squares, then the correlations (0 for a pair with an SD of 0).
RegressionData RegressionDataOf(const std::vector<std::vector<double>>& columns);

enum class StepAction { None = 0, Remove = 1, Enter = 2 };

struct RegressionStep {
    int Variable = 0;
    StepAction Action = StepAction::None;
    double R = 0, R2 = 0, AdjustedR2 = 0, ErrorVariance = 0, SE = 0, PartialR = 0, F = 0;
    std::string Mark;               // of the step's t test
    std::vector<double> Partials;   // per independent after the step; -2 for one in the model
};

struct RegressionModel {
    std::vector<char> Entered;      // per independent
    int K = 0;                      // independents in the model
    std::vector<double> InitialPartials;  // correlations of the dependent with the independents
    std::vector<RegressionStep> Steps;    // recorded steps (stepwise selection)
    // Simultaneous entry: those kept out because the model already fits almost perfectly, and
    // those kept out by their tolerance.
    std::vector<int> LeftOutByFit, LeftOutByCollinearity;

    double VarY = 0, R2 = 0, RSS = 0, ErrorVariance = 0, SE = 0, AdjustedR2 = 0;
    std::vector<double> B, Beta, SEB, T;  // per independent; 0 for those not in the model
    double B0 = 0, SE0 = 0, T0 = 0;
};

// The model with every usable independent entered by decreasing |r| with the dependent.
RegressionModel FitSimultaneous(const RegressionData& data);
// The model built step by step; the critical F values come from the loaded F table.
RegressionModel FitStepwise(const RegressionData& data, stats::CriticalTables& tables);

// The test of a model with k independents: F, its p and mark ("***" to "+", one "*" more below
// p = .001); a perfect fit gives F 99999, p 0 and "***".
struct ModelTest {
    double F = 0, P = 0;
    std::string Mark;
};
ModelTest TestRegressionModel(const RegressionModel& model, int n, stats::CriticalTables& tables);

}  // namespace tesmora::relations
