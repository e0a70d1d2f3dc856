#pragma once
// The input variables of an R module's run: the complete-case test, the running descriptives
// of each variable, and the lines that open a group's results.

#include <cstdint>
#include <span>
#include <vector>

namespace tesmora::run {
class Program;
struct ConditionalGroup;
}  // namespace tesmora::run

namespace tesmora::rbridge {

// True when none of the first NX missing flags (positions 1..NX of XMB) is set; the grouping
// columns that follow the input variables do not count.
bool IsCompleteCase(std::span<const std::uint8_t> missing, int NX);

// The running descriptives of one variable, updated one value at a time.
struct RunningDescriptives {
    int N = 0;
    double Minimum = 9999999999.0;
    double Maximum = -9999999999.0;
    double Mean = 0;
    double SumSquares = 0;  // of the deviations from the mean

    void Add(double x);
    // SumSquares / (N - 1); 0 for fewer than two values.
    double Variance() const;
    double SD() const;
    // No value, or all values equal (within 1e-12 of their size, whatever their unit).
    bool Constant() const;
};

// The cleared accumulators of the NX input variables.
std::vector<RunningDescriptives> ResetInputAccumulators(int NX);

// The lines before a group's results: with a conditional grouping variable the group's index and
// name and its number of cases, always the number of cases read, then an empty line.
void ClusterGroupHeader(run::Program& program, const run::ConditionalGroup& group);

}  // namespace tesmora::rbridge
