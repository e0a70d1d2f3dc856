#pragma once
// The frequency table of code 13: one row per value or class with percentages and a bar of "="
// characters.

#include <cstdint>
#include <vector>

#include "stats/ClassTally.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::descriptives {

struct FrequencyRow {
    double Value = 0.0;
    std::int64_t Count = 0;
    double CumulativePercent = 0.0;
};

// The table of variable `variable` with n valid values between min and max; for fewer than two
// values the message instead. Returns the rows listed, ascending (the "Other:" row left out).
std::vector<FrequencyRow> WriteFrequencyTable(run::Program& program, int variable, int n, double min, double max,
                                              const stats::ClassTally& tally);

// The message for a variable with fewer than two valid values, between one and two empty lines.
void WriteTooFewValues(run::Program& program, int variable, int n);

}  // namespace tesmora::descriptives
