#pragma once
// The report of the relocation module: its introduction, and the statistics of a classification
// (the starting one, the Ward hierarchy's, the end one after relocation) with their measures.

#include <span>
#include <string>
#include <vector>

#include "pattern/cluster/ClusterReport.hpp"
#include "pattern/relocate/RelocationMeasures.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::pattern {

// What the statistics of a classification need to know of the run besides the classification.
struct RelocationReportContext {
    const ClusterReportContext& Cluster;  // objects, variables, their columns and short names
    CaseDistanceSpread Spread;            // of the distances of all pairs of complete cases
    std::string StartVariable;            // the starting clustering variable's short name; empty without one
    // With a starting clustering variable: the cluster numbers by ascending starting code, and the
    // label (the code's text) of each position.
    std::vector<int> Order;
    std::vector<std::string> Labels;
};

// The classification a statistics block reports.
enum class RelocationStatisticsMode { Start = 0, End = 1, WardHierarchy = 2 };

// 100 (SST - SSW) / SST; 0 when SST is at most 1e-8.
double RelocationExplained(double sst, double ssw);

// The introduction: distance, complete and distinct cases, standardization, the legend of the
// measures and the descriptive statistics; after the distinct cases only the line that the
// program stops when they are too few.
void WriteRelocationIntro(frame::Program& program, const ClusterReportContext& context, bool noRelocation);

// The header and values of the measures line; the Ward hierarchy's form joins HCmin and HCmax by
// "-" when standardized.
void WriteRelocationMeasuresLine(frame::Program& program, const ClusterVariables& variables,
                                 const RelocationMeasures& measures, double eess, bool wardForm);

// The statistics of the classification clusterOf of summarized clusters, with within-cluster
// error sum of squares withinSS; returns its measures.
RelocationMeasures WriteRelocationStatistics(frame::Program& program, const RelocationReportContext& context,
                                             RelocationStatisticsMode mode, const ClusterTable& clusters,
                                             std::span<const int> clusterOf, double withinSS);

}  // namespace tesmora::pattern
