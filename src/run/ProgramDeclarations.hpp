#pragma once
// Declarations added to the program's own windows and analyses, as a test adds a sample window
// and analysis. An added analysis with the code or a menu item of one of the program's replaces
// it for that code or menu item.

#include <vector>

#include "run/AnalysisRegistry.hpp"
#include "run/WindowRegistry.hpp"

namespace tesmora::run {

struct ProgramDeclarations {
    std::vector<WindowDeclaration> Windows;
    std::vector<AnalysisDeclaration> Analyses;
};

}  // namespace tesmora::run
