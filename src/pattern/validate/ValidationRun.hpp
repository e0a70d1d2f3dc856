#pragma once
// Validation of a clustering variable: per conditional group, the classification that the
// variable's codes give the complete cases is described by the relocation module's statistics
// and the original silhouette index; each case's distance from its own cluster centroid may be
// saved; and the classification's measures may be tested against those of repeated Ward and
// K-means clusterings of control data without cluster structure.

#include <functional>

#include "stats/RandomDraws.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The most analysed variables and the most cluster codes of a validation.
inline constexpr int ValidationVariableLimit = 100;
inline constexpr int ValidationCodeLimit = 100;

// Where each group's uniform generator comes from.
using UniformSeeder = std::function<stats::UniformSource()>;

// The run of analysis code 62: each group's generator is seeded from the clock.
void RunValidation(run::Program& program);
// The same with the generators the seeder gives.
void RunValidationWith(run::Program& program, const UniformSeeder& seeder);

}  // namespace tesmora::pattern
