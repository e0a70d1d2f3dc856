#pragma once
// The report tables of basic statistics (code 11) and detailed statistics (code 12).

#include <vector>

#include "stats/CriticalTables.hpp"
#include "stats/Descriptives.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::stats {

// The notation lines of the basic table, written once before the first group.
void WriteBasicNotation(frame::Program& program);
void WriteBasicTable(frame::Program& program, const std::vector<VariableStatistics>& variables);

void WriteDetailedHeader(frame::Program& program, const DescriptiveOptions& options);
void WriteDetailedRow(frame::Program& program, const DescriptiveOptions& options, const VariableStatistics& variable);
void WriteDetailedNotation(frame::Program& program);

// Code 12 with trimming: the point estimates of one variable with their confidence limits.
void WritePointEstimates(frame::Program& program, const DescriptiveOptions& options,
                         const VariableStatistics& variable);

}  // namespace tesmora::stats
