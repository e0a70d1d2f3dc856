#pragma once
// The factor model of a group of the exploratory factor analysis: psych fits it unrotated and,
// for two or more factors, rotated; the program writes the loading matrices with communalities
// and explained variances, the fit measures, the sorted rotated matrix, the factor correlations
// and structure matrix of the oblique rotations, and saves the factor scores.

#include <filesystem>

#include "rbridge/factor/ExploratoryFactors.hpp"

#include "rbridge/factor/FactorInputs.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// The comparative fit index of a model of chi-square C on df degrees of freedom beside the null
// model's C0 on df0, kept within 0..1: 1 - max(C - df, 0) / max(C0 - df0, C - df, 0), and 1 when
// both differences are at most 0.
double ComparativeFitIndex(double C, double df, double C0, double df0);

// Fits and reports the model of settings.FactorCount factors for group `groupIndex`.
EfaStage RunEfaModel(run::Program& program, const std::filesystem::path& folder, const FactorGroup& g,
                     int groupIndex, EfaSettings& settings);

}  // namespace tesmora::rbridge::factor
