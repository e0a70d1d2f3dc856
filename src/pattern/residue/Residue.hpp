#pragma once
// RESIDUE: the residual (outlying) complete cases of each conditional group, those whose k-th
// nearest neighbour lies farther than a threshold, with the distribution of the k-th neighbour
// distances, a residual indicator variable, and the density of each case's neighbourhood saved
// as variables.
//
// Cost per group of N complete cases and V variables: N(N - 1)/2 profile distances of V terms
// each (twice that for the Pearson type), shared among the processors; memory for the N x V
// values and a few figures per case, never an N x N matrix.

#include <optional>

#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

inline constexpr int ResidueCode = 53;
inline constexpr int ResidueVariableLimit = 200;
inline constexpr int ResidueCaseLimit = 20000;
inline constexpr int ResidueSmallestGroup = 3;

struct ResidueOptions {
    bool Standardize = false;
    double Threshold = 0.7;  // as entered: a distance for ASED, a correlation for Pearson
    int Twins = 1;           // k: the neighbour that must lie within the threshold, 1..5
    DistanceType Distance = DistanceType::Ased;
    bool SaveIndicator = false;
    bool Densities = false;
    bool Zones = false;
};

// The options of the residue page; nothing, after the message, when the threshold is not a number.
std::optional<ResidueOptions> ReadResidueOptions(run::Program& program, const PatternDialog& dialog);

// The run of analysis code 53.
void RunResidue(run::Program& program);

}  // namespace tesmora::pattern
