#pragma once
// The Reset of the analysis and transformation dialogs after the set of variables has changed.

namespace tesmora::run {
class Program;
}

namespace tesmora::tablewindows {

// Presses the Reset button of every analysis and transformation dialog the program declares
// one for: first the statistical dialogs (descriptives, pattern analyses, comparisons,
// relationships), then the others; then empties the pattern dialog's output-file name. Each
// Reset refills its dialog's variable lists from the definition grid and clears its selections.
void ResetAnalysisDialogs(run::Program& program);
// The same for the statistical dialogs alone.
void ResetStatisticalDialogs(run::Program& program);

}  // namespace tesmora::tablewindows
