#pragma once
// The diagnostics of a group of the exploratory factor analysis, before its factor model: R's
// eigenvalues of the correlation matrix, the Kaiser-Meyer-Olkin measure and the tolerances of the
// variables, the number of factors parallel analysis offers and the eigenvalues of the extracted
// factor structure (resources/R/efa.R); from them the number of factors of the group.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "rbridge/factor/ExploratoryFactors.hpp"

#include "rbridge/factor/FactorInputs.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// The verdict word of a KMO value, with its leading blank and parentheses.
std::string KmoVerdict(const run::Program& program, double kmo);

// What the printed output of parallel analysis gives: the number of factors it offers (-1 when
// it offers none) and the V eigenvalues of the extracted factor structure. A file without its
// eigenvalue table gives neither.
struct ParallelAnalysis {
    int Offered = -1;
    std::optional<std::vector<double>> Eigenvalues;
};
ParallelAnalysis ReadParallelAnalysis(const std::filesystem::path& file, std::size_t V);

// Runs the diagnostics of group `groupIndex` (its data file written), reports them and sets the
// group's number of factors in `settings`.
EfaStage RunEfaDiagnostics(run::Program& program, const std::filesystem::path& folder, const FactorGroup& g,
                           int groupIndex, EfaSettings& settings);

}  // namespace tesmora::rbridge::factor
