#pragma once
// Hierarchical regression (analysis code 71): each dependent variable is regressed on the same
// independent variables, which the user sorts into up to nine blocks; the blocks enter the model
// one after another, and the final model is the simplest after which R² no longer grows
// significantly. R fits the models; Cook's distances mark the influential cases.

#include <span>
#include <string>
#include <vector>

#include "rbridge/regression/HierRegReport.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge {
class RAnalysisDialog;
}

namespace tesmora::rbridge::regression {

struct HierRegOptions {
    double EntryAlpha = 0.10;     // the level at which a further block counts as an improvement
    bool IdentifyInfluential = false;
    bool SaveInfluential = false;  // only with IdentifyInfluential
    double CookMultiplier = 1.0;   // of the threshold 4/n, 0.5..2
};

// The options on the dialog's hierarchical-regression page.
HierRegOptions ReadHierRegOptions(const RAnalysisDialog& dialog);

// The blocks of independent variables with block indices `blockOfX` (1..9, by list position),
// empty block numbers left out, so that the blocks are numbered 1, 2, ... in their order.
RegressionBlocks CompactBlocks(std::span<const int> blockOfX);

// The group's data file tmpdat.txt names the independent variables "Xvar" + i and the dependent
// ones "Yvar" + j, both counted from 1.

// The lines of the main script that regress dependent variable j (from 0) on the blocks.
std::vector<std::string> BlockRegressionLines(std::size_t xCount, std::size_t j, const RegressionBlocks& blocks);

// The lines of the main script that write the Cook's distances of each dependent variable's
// regression on all independent variables to outlier<j>.txt, each with its case number.
std::vector<std::string> CookDistanceLines(std::size_t xCount, std::size_t yCount);

// The run of code 71, started by the R analyses dialog's Run.
void RunHierReg(run::Program& program);

}  // namespace tesmora::rbridge::regression
