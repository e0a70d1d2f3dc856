#pragma once
// The report sections of the configural frequency analysis, TAB-separated lines in both report
// formats: the value frequencies, the recoding notice, the test table with its types and
// antitypes, the significant types with their extended frequencies and the fusion of types.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pattern/cfa/Configurations.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// What the sections show of a conditional group.
struct ConfigFreqGroup {
    std::span<const ValueTable> Variables;
    std::span<const std::string> Names;  // the analysed variables' short names
    int Cases = 0;                       // N, the valid cases
    // Configuration texts start with "'" when the first variable's smallest value is 0.
    bool Apostrophe = false;

    std::string Shown(std::string_view configText) const;
};

// "Frequency distribution for each selected variable" and the variables' frequency tables, three
// side by side.
void WriteValueFrequencies(run::Program& program, const ConfigFreqGroup& group);
// The order numbers and the values they stand for, when some variable is shown by order numbers.
void WriteRecodingNotice(run::Program& program, const ConfigFreqGroup& group);
// The counts of observed and possible configurations, a row per tested configuration, the totals
// and the notation of the marks.
void WriteTestTable(run::Program& program, const ConfigFreqGroup& group, std::size_t observedCount,
                    std::int64_t possibleCount, const ConfigTests& tests);
// The significant types with their extended frequencies and the note on them.
void WriteTypeTable(run::Program& program, const ConfigFreqGroup& group, std::span<const ConfigType> types);
// The fusion of minimally differing types, step by step.
void WriteFusion(run::Program& program, const ConfigFreqGroup& group, std::span<const ConfigType> types,
                 std::span<const FusionStep> steps);

}  // namespace tesmora::pattern
