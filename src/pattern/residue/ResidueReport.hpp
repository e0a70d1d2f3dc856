#pragma once
// The residue analysis's report of a conditional group: the options, the analysed variables
// with their ten-band zones, the distribution of the k-th neighbour distances and the residual
// cases with their nearest neighbours.

#include <string>
#include <vector>

#include "pattern/centroid/CentroidAnalysis.hpp"
#include "pattern/residue/Residue.hpp"
#include "pattern/residue/ResidueStatistics.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The analysed variables: their data-grid columns and the report's short names by variable number.
struct ResidueVariables {
    std::vector<int> Columns;
    std::vector<std::string> Names;

    const std::string& Name(int v) const {
        return Names[static_cast<std::size_t>(Columns[static_cast<std::size_t>(v)])];
    }
};

// A residual case: its data-grid row and its nearest neighbours' distances and rows.
struct ResidualCase {
    int Row = 0;
    std::vector<std::pair<double, int>> Neighbours;
};

// What a group's computations leave for its report.
struct ResidueGroupResult {
    int Size = 0;  // the group's cases, complete or not
    int N = 0;     // its complete cases
    std::vector<RunningStatistics> Values;  // by variable, over the group's valid values
    std::vector<double> Sd;
    bool Searched = false;  // the neighbour search ran
    std::vector<DistanceRow> Distribution;
    int Nresid = 0;
    std::vector<ResidualCase> Residuals;
    bool ZonesAllowed = false;
};

// The lines of a group refused for more than `limit` analysed variables.
void WriteResidueVariableLimit(run::Program& program, int variables, int limit);
// Whether a group's N complete cases lie within fewest..most; the lines of its refusal when not.
bool CompleteCasesAcceptable(run::Program& program, int N, int most, int fewest);

// The sections that follow the header and what the computations wrote; weights are varsuly[1..V].
void WriteResidueReport(run::Program& program, const ResidueOptions& options, const ResidueVariables& variables,
                        const ResidueGroupResult& group);

}  // namespace tesmora::pattern
