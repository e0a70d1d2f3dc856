#pragma once
// Tests of normality (code 15): Kolmogorov's test up to 100 values, a chi-square test over
// class intervals above; and the grouped frequency table of group-defined variables (code 13).

#include <optional>
#include <vector>

#include "descriptives/Descriptives.hpp"
#include "stats/ClassTally.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::descriptives {

// The normality report of one variable after its tally pass (no tally for a variable without
// variance).
void NormalityTestGate(run::Program& program, const stats::MomentAccumulator& moments,
                       const std::optional<stats::ClassTally>& tally);

// The largest distance between the sample's distribution function and the normal one with the
// given mean and SD; entries ascending.
double KolmogorovDistance(const std::vector<stats::TallyEntry>& entries, double mean, double sd);

struct ChiSquareFit {
    double ChiSquare = 0.0;
    int Df = 0;
    int ClassesUsed = 0;
    int Small = 0;  // classes used whose expected frequency is below 5
};
// The chi-square statistic of the normal fit over the classes of `entries` (ascending), after
// the sparse classes of the thinner tail have been pooled into their neighbours.
ChiSquareFit ChiSquareNormalFit(const std::vector<stats::TallyEntry>& entries, int n, double mean, double sd);

// Code 13 for a group-defined variable: the frequencies of its groups (of its observed values
// when it has no group definition). False when its definition could not be read: the report has
// been closed with the reason and the run must end.
bool WriteGroupDefinedFrequencies(run::Program& program, const DescriptiveOptions& options,
                                  const run::ConditionalGroup& group, int variable);

}  // namespace tesmora::descriptives
