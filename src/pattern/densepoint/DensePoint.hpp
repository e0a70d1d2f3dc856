#pragma once
// DENSEPOINT: the dense points of a conditional group, value profiles around which many complete
// cases crowd. Every complete case's neighbours within a threshold are counted; the cases with
// the most neighbours (up to a chosen number) become dense points, which are ordered from the
// densest one and thinned by fusing close pairs. The cases are then classified against them,
// optionally saved as variables (nearest dense point, its distance and the distances from all
// of them), and compared with the clusters of a control clustering variable.
//
// Cost per group of N complete cases and V variables: N(N - 1)/2 profile distances of V terms
// (twice that for the Pearson type), shared among the processors, then a distance from every
// classified case to each of at most 200 dense points; memory for the N x V values and a few
// figures per case, never an N x N matrix.

#include <optional>

#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

inline constexpr int DensePointCode = 59;
inline constexpr int DensePointVariableLimit = 50;
inline constexpr int DensePointCaseLimit = 20000;
inline constexpr int DensePointSmallestGroup = 3;

struct DensePointOptions {
    bool Standardize = false;
    double Threshold = 0.7;       // t: a distance for ASED, a correlation for Pearson
    double FusionThreshold = 0.05;
    int RequestedDensePoints = 15;  // as entered
    int ReferenceGroup = 0;         // the only group searched; 0 none
    bool SaveVariables = false;
    DistanceType Distance = DistanceType::Ased;

    // The most initial dense points: the request, at most MaxDensePoints.
    int MaxDensePointCount() const;
    // d*: a case within this distance of another is its neighbour.
    double WorkingThreshold() const { return Distance == DistanceType::Pearson ? 1.0 - Threshold : Threshold; }
};

// The options of the dense-point page; nothing, after the message, when a threshold is not a number.
std::optional<DensePointOptions> ReadDensePointOptions(run::Program& program, const PatternDialog& dialog);

// The run of analysis code 59.
void RunDensePoint(run::Program& program);

}  // namespace tesmora::pattern
