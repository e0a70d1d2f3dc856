#pragma once
// Exploratory factor analysis through R (code 76). Per conditional group the complete cases of
// the selected variables that vary go to R, which first checks them for linear dependence; then
// the diagnostics fix the number of factors (EfaDiagnostics.hpp) and the factor model is fitted
// and reported (EfaModel.hpp). A variable dropped for zero variance in one group stays out of the
// later groups of the run.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rbridge/RRunner.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// The most input variables the analysis takes.
inline constexpr int kMaxEfaVariables = 400;
// Loadings below this are left out of the sorted rotated matrix.
inline constexpr double kEfaLoadingCut = 0.2;

enum class EfaExtraction { MaximumLikelihood, PrincipalAxis, MinimumResidual };
enum class EfaRotation { None, Varimax, Promax, Oblimin };
enum class EfaCountRule { Parallel, Fixed, ComponentEigenvalues, FactorEigenvalues };

struct EfaSettings {
    EfaExtraction Extraction = EfaExtraction::MinimumResidual;
    EfaRotation Rotation = EfaRotation::Oblimin;
    EfaCountRule CountRule = EfaCountRule::Parallel;
    int FactorCount = 0;  // k: the page's under the fixed rule; the other rules set it per group
    double EigenThreshold = 1.0;  // of the two eigenvalue rules
    bool ParallelChosen = false;  // stays set when parallel analysis falls back to the PCA rule
    bool SaveScores = false;
};

// The settings of the page for V selected variables: the PCA threshold a real 0.05..V (default
// 0.05), the EFA threshold a real 0.1..V (default 1), the fixed count an integer 1..99 (default 3)
// lowered to V; a count above 49 asks for the count less 49 factors without rotation.
EfaSettings ReadEfaSettings(run::Program& program, int V);

// The extraction as the report names it.
std::string EfaMethodName(const run::Program& program, EfaExtraction extraction);
// psych's name of the extraction ("ml", "pa", "minres").
std::string_view PsychExtraction(EfaExtraction extraction);

// How a stage of a group's analysis ends.
enum class EfaStage { GoesOn, GroupEnds, RunEnds };

// The data file of a group's complete cases, columns V1..V<V>.
inline constexpr std::string_view kEfaData = "tmpdat.txt";

// Writes the script `name` into the work folder, reading the program's factor code and the group's
// data before `body`, and runs R on it for the group; the files of `optional` (those the analysis
// can do without) are deleted first, as the runner deletes `outputs`. Nothing when the run has
// ended (told).
std::optional<RRun> RunEfaScript(run::Program& program, const std::filesystem::path& folder, std::string_view name,
                                 const std::vector<std::string>& body, int groupIndex,
                                 const std::vector<std::string>& outputs,
                                 const std::vector<std::string_view>& optional = {});

// Whether the run wrote `files` and ended well; otherwise, after psych's line when one of them is
// missing, the runner's failure lines.
bool PsychResultWritten(run::Program& program, const RRun& run, const std::vector<std::filesystem::path>& files);

// The whole analysis (code 76).
void RunEFA(run::Program& program);

}  // namespace tesmora::rbridge::factor
