#pragma once
// Principal component analysis through R: R gives the eigenvalues and eigenvectors of the
// correlation matrix of a group's complete cases; the program keeps the components by the page's
// rule, computes their standardized scores and loadings, writes the tables and saves the scores.

#include <vector>

#include "rbridge/factor/RMatrices.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// The most input variables the analysis takes.
inline constexpr int kMaxPcaVariables = 400;
// Loadings below this are left out of the sorted tables.
inline constexpr double kLoadingDisplayThreshold = 0.2;

enum class PcaRotation { None, Varimax, Promax, Oblimin };

struct PcaSettings {
    double EigenThreshold = 1.0;  // the threshold mode keeps the components above it
    int FixedCount = 0;           // the number of components to keep; 0 in the threshold mode
    PcaRotation Rotation = PcaRotation::None;
    // Varimax of as many components as inputs (3 to 10): its loadings go to floadingbetolt.txt.
    bool SquareVarimax = false;
    bool SaveScores = false;
    bool Reliability = false;  // alpha and omega of the inputs
    bool ExtremeCases = false;
    bool SaveExtremity = false;       // only with ExtremeCases
    double ThresholdMultiplier = 1.0;  // of the extremity threshold, 0.5..2
};

// The settings of the page for V selected inputs: the threshold a real 0.1..V (default 1), the
// fixed count an integer 1..99 (default 3) lowered to V; a count above 49 asks for the count less
// 49 components without rotation.
PcaSettings ReadPcaSettings(run::Program& program, int V);

// The kept components of a group: the scores of its cases and the loadings of its inputs.
struct Components {
    Matrix Scores;    // by case
    Matrix Loadings;  // by input
};

// The number of components kept from the eigenvalues: the fixed count, or those above the
// threshold, never more than the eigenvalues that explain some variance.
int RetainedCount(const std::vector<double>& eigenvalues, const PcaSettings& settings);

// The eigenvectors of the kept components turned so that most of each column's entries are
// positive: a column with more than half of its entries below 1e-8 changes sign.
void FixComponentSigns(Matrix& vectors);

// The whole analysis (code 75).
void RunPCA(run::Program& program);

}  // namespace tesmora::rbridge::factor
