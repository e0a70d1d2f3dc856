#pragma once
// The report tables of basic statistics (code 11) and detailed statistics (code 12).

#include <vector>

#include "descriptives/Descriptives.hpp"
#include "stats/CriticalTables.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::descriptives {

// The heading of one variable's report block: an empty line, then "VARIABLE: " and the first
// seven characters of the short name with the long name after it.
void WriteVariableHeading(frame::Program& program, int variable);

// "Number of acceptable values: " and n; for n <= 2 the few-cases message follows and the
// result is false.
bool WriteAcceptableValues(frame::Program& program, int n);

// The notation lines of the basic table, written once before the first group.
void WriteBasicNotation(frame::Program& program);
void WriteBasicTable(frame::Program& program, const std::vector<VariableStatistics>& variables);

void WriteDetailedHeader(frame::Program& program, const DescriptiveOptions& options);
void WriteDetailedRow(frame::Program& program, const DescriptiveOptions& options, const VariableStatistics& variable);
void WriteDetailedNotation(frame::Program& program);

// Code 12 with trimming: the point estimates of one variable with their confidence limits.
void WritePointEstimates(frame::Program& program, const DescriptiveOptions& options,
                         const VariableStatistics& variable);

}  // namespace tesmora::descriptives
