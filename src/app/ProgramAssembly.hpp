#pragma once
// The shell's rows, from which the program is assembled: every window and every analysis.

#include <vector>

#include "run/AnalysisRegistry.hpp"
#include "run/WindowRegistry.hpp"

namespace tesmora::app {

// Every window of the program, in creation order, the main window first.
const std::vector<run::WindowDeclaration>& ProgramWindows();

// Every analysis and transformation command of the program.
const std::vector<run::AnalysisDeclaration>& ProgramAnalyses();

}  // namespace tesmora::app
