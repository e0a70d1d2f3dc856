#pragma once
// The report tables of basic statistics (code 11) and detailed statistics (code 12).

#include <vector>

#include "descriptives/Descriptives.hpp"
#include "stats/CriticalTables.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::descriptives {

// The heading of one variable's report block: an empty line, then "VARIABLE: " and the first
// seven characters of the short name with the long name after it.
void WriteVariableHeading(run::Program& program, int variable);

// "Number of acceptable values: " and n; for n <= 2 the few-cases message follows and the
// result is false.
bool WriteAcceptableValues(run::Program& program, int n);

// The notation lines of the basic table, written once before the first group.
void WriteBasicNotation(run::Program& program);
void WriteBasicTable(run::Program& program, const std::vector<VariableStatistics>& variables);

void WriteDetailedHeader(run::Program& program, const DescriptiveOptions& options);
void WriteDetailedRow(run::Program& program, const DescriptiveOptions& options, const VariableStatistics& variable);
void WriteDetailedNotation(run::Program& program);

// Code 12 with trimming: the point estimates of one variable with their confidence limits.
void WritePointEstimates(run::Program& program, const DescriptiveOptions& options,
                         const VariableStatistics& variable);

}  // namespace tesmora::descriptives
