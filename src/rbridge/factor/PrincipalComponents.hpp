#pragma once
// Principal component analysis through R: R gives the eigenvalues and eigenvectors of the
// correlation matrix of a group's complete cases; the program keeps the components by the page's
// rule, computes their standardized scores and loadings, writes the tables and saves the scores.

#include <vector>

#include "frame/BilingualWords.hpp"
#include "rbridge/factor/FactorRoutines.hpp"

namespace tesmora::frame {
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
PcaSettings ReadPcaSettings(frame::Program& program, int V);

// The complete cases of a group and the inputs that vary in them.
struct PcaGroup {
    std::vector<FactorInput> Inputs;
    std::vector<int> Rows;  // of the complete cases, in row order
    Matrix Cases;           // the values of the inputs, by case
    int N() const { return static_cast<int>(Rows.size()); }
    int V() const { return static_cast<int>(Inputs.size()); }
    // The standardized value of input v in case c.
    double Z(std::size_t c, std::size_t v) const {
        return (Cases[c][v] - Inputs[v].Stats.Mean) / Inputs[v].Stats.SD();
    }
};

// The kept components of a group: the scores of its cases and the loadings of its inputs.
struct Components {
    Matrix Scores;    // by case
    Matrix Loadings;  // by input
};

// How saved score variables are named: the stem and the component's number; a name in use gets
// "_1" first when FirstSuffix is set, and is made unique in any case.
struct ScoreNames {
    frame::BilingualWord ShortStem;
    frame::BilingualWord LongStem;
    bool FirstSuffix = true;
};
// Saves each column of the scores as a new variable holding values for the group's cases only.
void SaveComponentScores(frame::Program& program, const PcaGroup& g, const Matrix& scores, const ScoreNames& names,
                         int typeMaximum);

// The number of components kept from the eigenvalues: the fixed count, or those above the
// threshold, never more than the eigenvalues that explain some variance.
int RetainedCount(const std::vector<double>& eigenvalues, const PcaSettings& settings);

// The eigenvectors of the kept components turned so that most of each column's entries are
// positive: a column with more than half of its entries below 1e-8 changes sign.
void FixComponentSigns(Matrix& vectors);

// The order in which the sorted loading tables show the rows of a loading matrix: the rows whose
// largest loading above 0.5 in absolute value falls on component 1 first, the largest first, then
// those of component 2, and so on; the rows without such a loading after them.
std::vector<std::size_t> SortedLoadingOrder(const Matrix& loadings);

// The whole analysis (code 75).
void RunPCA(frame::Program& program);

}  // namespace tesmora::rbridge::factor
