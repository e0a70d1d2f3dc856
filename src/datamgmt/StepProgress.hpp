#pragma once
// What a long table operation tells of its way: after each of its few coarse steps, how many of
// them are done.

#include <functional>

namespace tesmora::datamgmt {

using StepProgress = std::function<void(int done, int steps)>;

// Tells a step done, when anyone listens.
inline void TellStep(const StepProgress& progress, int done, int steps) {
    if (progress) progress(done, steps);
}

}  // namespace tesmora::datamgmt
