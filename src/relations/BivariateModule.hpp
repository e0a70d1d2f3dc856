#pragma once
// The bivariate correlation and regression (code 31): for every pair of variables formed from
// the X and Y lists, per conditional group, the descriptives and both simple regression lines
// with their residual variances, Pearson's r, Wilcox's percentage-bend Rpb and, on request,
// Kendall's tau-b and tau with the shares of concordant and discordant pairs, each with its p,
// mark and confidence interval, and the local slopes and correlations; or, in brief mode, one
// line per pair.

#include <span>
#include <vector>

#include "relations/CrosstabModule.hpp"
#include "stats/PairMoments.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::relations {

class RelationshipDialog;

// The most pairs of a variable pair whose percentage-bend, Kendall and local measures are made.
inline constexpr int kMaxBufferedPairs = 15000;

struct CorrRegOptions {
    std::vector<int> X;  // variable numbers in list order; with one list, that list's
    std::vector<int> Y;
    bool PairingImpossible = false;  // "Pair" with lists of different lengths
    PairLayout Layout = PairLayout::OneList;
    int ConfidenceLevel = 95;  // as the dialog shows it
    int ConfidenceIndex = 1;   // 0, 1, 2 for 90, 95, 99 (1 for any other level)
    bool Monotone = false;     // Kendall's tau-b and tau
    bool RegressionOutput = true;
    bool Brief = false;
    bool LocalCorrelations = false;
    int LocalRangeChange = 0;
};
CorrRegOptions ReadCorrRegOptions(run::Program& program, const RelationshipDialog& dialog);

// x = a + b y, with the residual mean square on N - 2 df and its root.
struct SimpleRegression {
    double Intercept = 0.0;
    double Slope = 0.0;
    double ResidualMeanSquare = 0.0;
    double StandardError = 0.0;
};
// The moments, r and both regression lines of N >= 3 pairs: XOnY predicts x from y, YOnX y from
// x. When either variable has no spread beside its mean, r and the slopes are 0.
struct BivariateFit {
    stats::PairMoments Moments;
    // The root of each variance; 0 for a variable without spread beside its mean.
    double SdX = 0.0;
    double SdY = 0.0;
    double R = 0.0;
    SimpleRegression XOnY;
    SimpleRegression YOnX;
};
BivariateFit BivariateFitOf(std::span<const double> x, std::span<const double> y);

// The run of code 31 with the options of the relationship dialog.
void CorrRegressionAnalysis(run::Program& program);

}  // namespace tesmora::relations
