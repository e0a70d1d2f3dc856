#pragma once
// What the statistics kernel leaves behind for its callers between calls.

#include <string>

namespace tesmora::stats {

struct KernelState {
    // Significance mark of the last p-value ("***", "**", "*", "+" or empty); a caller that prints a
    // mark copies it before computing the next p-value.
    std::string SigMark;
    // p of the last sign test.
    double SignTestP = 1.0;
    // Level text of the last James test.
    std::string JamesPText;
};

KernelState& Kernel();

// Back to the state of a freshly started program.
void ResetKernelState();

}  // namespace tesmora::stats
