#pragma once
// The input variables of the factor modules (principal components, exploratory and
// confirmatory factor analysis) with the statistics of a group's complete cases, and the note on
// complete cases with the descriptive table.

#include <string>
#include <string_view>
#include <vector>

#include "rbridge/ModuleInputs.hpp"
#include "rbridge/factor/RMatrices.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::factor {

// An input variable of a group's analysis.
struct FactorInput {
    int Variable = 0;           // its variable number
    std::string Name;           // its short name as the tables show it
    RunningDescriptives Stats;  // over the complete cases of the group
};

// A short name as the factor tables show it: one longer than five characters keeps its first
// character and has the others in lower case (ASCII letters), so INCOME99 reads Income99.
std::string FactorTableName(std::string_view shortName);

// The lines on the complete cases (N) and, from three cases on, the descriptive table of the
// inputs; false, after the "too small" line, for fewer.
bool FactorInputDescriptives(run::Program& program, const std::vector<FactorInput>& inputs, int N);
// The confirmatory analysis's descriptive table of its items (no lines on the complete cases): each
// item's short name and R name beside its statistics, and the note when some have no spread.
void ConfirmatoryInputDescriptives(run::Program& program, const std::vector<FactorInput>& inputs,
                                   const std::vector<std::string>& rNames);

// The complete cases of a group and the inputs that vary in them.
struct FactorGroup {
    std::vector<FactorInput> Inputs;
    std::vector<int> Rows;  // of the complete cases, in row order
    Matrix Cases;           // the values of the inputs, by case
    int N() const { return static_cast<int>(Rows.size()); }
    int V() const { return static_cast<int>(Inputs.size()); }
    // The standardized value of input v in case c.
    double Z(std::size_t c, std::size_t v) const {
        return (Cases[c][v] - Inputs[v].Stats.Mean) / Inputs[v].Stats.SD();
    }
};

}  // namespace tesmora::rbridge::factor
