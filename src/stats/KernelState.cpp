/*
 * A single program-wide KernelState made on first use, and its reset.
 */
#include "stats/KernelState.hpp"

namespace tesmora::stats {

KernelState& Kernel() {
    static KernelState state;
    return state;
}

void ResetKernelState() { Kernel() = KernelState{}; }

}  // namespace tesmora::stats
