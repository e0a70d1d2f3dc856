#pragma once
// The figures of a fitted confirmatory factor model as R's cfa.R wrote them through lavaan's
// accessors (fitMeasures, standardizedSolution, lavInspect), and the module's reading of them:
// the fit measures in a standard and a robust column, the standardized loadings, the factor
// correlations and the communalities.

#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "rbridge/factor/CfaModel.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

inline constexpr double kNoFigure = std::numeric_limits<double>::quiet_NaN();

// A modification index of lavaan's list: a path the model leaves out and how much the chi-square
// would fall with it.
struct CfaModIndex {
    std::string Left;
    std::string Operator;  // "~~" or "=~"
    std::string Right;
    double Value = kNoFigure;
};
// The most modification indices the scripts ask lavaan for.
inline constexpr std::size_t kMostModIndices = 50;

// What the results files hold, by the names lavaan gives.
struct LavaanResults {
    std::map<std::string, std::string> Status;  // version, converged, iterations, patterns
    std::map<std::string, double> Fit;           // fitMeasures
    // standardizedSolution by left-hand side, operator and right-hand side.
    std::map<std::tuple<std::string, std::string, std::string>, double> Standardized;
    // The loadings ("=~") and covariances ("~~") of standardizedSolution in its order.
    std::vector<CfaModIndex> StandardizedPaths;
    std::map<std::string, double> RSquare;  // lavInspect(fit, "rsquare")
    // modindices, largest first, at most kMostModIndices; nothing when its file is missing.
    std::optional<std::vector<CfaModIndex>> ModIndices;
};
// Whether the results tell that lavaan found a solution.
bool LavaanConverged(const std::optional<LavaanResults>& results);

// Nothing when the results file is missing or empty; "NA" and other texts that are no number
// read as NaN.
std::optional<LavaanResults> ReadLavaanResults(const std::filesystem::path& file,
                                               const std::filesystem::path& modIndexFile);

// A fit measure of the standard estimator and of the robust one (lavaan's ".scaled" measure).
struct CfaMeasure {
    double Standard = kNoFigure;
    double Robust = kNoFigure;
};

struct CfaFigures {
    std::string LavaanVersion;
    int Iterations = 0;
    int NP = 0;  // model parameters
    int N = 0;   // usable observations
    std::optional<int> MissingPatterns;  // MLR under full-information ML
    CfaMeasure ChiSquare, Df, PValue;
    CfaMeasure BaselineChiSquare, BaselineDf, BaselinePValue;
    CfaMeasure CFI, TLI;
    CfaMeasure AIC, BIC;  // ML estimators; one value in both columns
    CfaMeasure RMSEA, RMSEALower, RMSEAUpper, RMSEAPClose;
    CfaMeasure SRMR;  // one value in both columns
    // By block (the factors, then with a second-order model the block of the factors), by item.
    std::vector<std::vector<double>> Loadings;
    std::vector<std::vector<double>> Communalities;
    // Of factors i < j (NF > 1 without a second-order model), at [i][j].
    std::vector<std::vector<double>> FactorCorrelations;
    // lavaan's largest modification indices, largest first (at most 50); nothing when missing.
    std::optional<std::vector<CfaModIndex>> ModIndices;
    bool LoadingSignsDiffer = false;   // within a block
    double SmallestLoading = 10;       // in absolute value, of the first-order blocks
    // Every standardized loading, cross-loadings too, in lavaan's order (improved model).
    std::vector<CfaModIndex> StandardizedLoadings;
    // The standardized residual covariances (correlations) of two items (improved model).
    std::vector<CfaModIndex> ResidualCorrelations;
};

// Which model of a group is read: the initial one (CFA.r) or the one improved by the modification
// indices (CFA2.r, CFA3.r), whose printout is o2.txt.
enum class CfaFit { Initial, Improved };

// How the reading of a group's fit ended.
enum class CfaReading {
    Read,       // every figure read
    NextGroup,  // told in the report; the next group is analysed
    EndRun,     // told in the report; no further group is analysed
    // The improved model has no chi-square test (lavaan's is NA): told in the report; the initial
    // model's fit report follows and no further group is analysed.
    NoImprovedTest,
};

// Reads the figures of the group's fit from R's results, in the order of lavaan's printout, and
// writes the report's lines on the fit: whether lavaan ended normally, the numbers of observations
// (and missing patterns) and parameters, and a block for each missing section. `folder` is the R
// work folder, whose oo.txt the blocks name. The improved model's reading reports only its number
// of parameters, its missing sections other than the factor covariances end the group without a
// word, and its missing modification indices leave its figures without them.
CfaReading ReadCfaFigures(run::Program& program, const std::optional<LavaanResults>& results, const CfaModel& model,
                          const CfaSettings& settings, const std::filesystem::path& folder, CfaFigures& figures,
                          CfaFit fit = CfaFit::Initial);

}  // namespace tesmora::rbridge::factor
