#pragma once
// Rotation of the kept principal components through R: Varimax and Promax of the program's own
// loadings, Oblimin from the data by psych; the rotated and sorted tables, for the oblique
// rotations the correlations of the components and the structure matrix, and the saved rotated
// scores. psych is optional: without it the oblique rotations tell so and save nothing.

#include <string_view>
#include <vector>

#include "rbridge/factor/PrincipalComponents.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// The files of a rotation that do not outlive the run.
const std::vector<std::string_view>& RotationWorkFiles();

// Turns each column whose negative entries weigh more (sum of squares) than the others; gives
// each column's sign, -1 for a turned one.
std::vector<double> ReflectColumns(Matrix& loadings);

// Rotates the group's components by the settings (two or more kept) and writes and saves what
// the rotation gives; false when the run ends here (R failed, told).
bool RotateComponents(run::Program& program, const PcaSettings& settings, const FactorGroup& g,
                      const Components& components, int groupIndex);

}  // namespace tesmora::rbridge::factor
