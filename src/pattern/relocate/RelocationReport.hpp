#pragma once
// The report of the relocation module: its introduction, and the statistics of a classification
// (the starting one, the Ward hierarchy's, the end one after relocation) with their measures.

#include <span>
#include <string>
#include <vector>

#include "pattern/cluster/ClusterReport.hpp"
#include "pattern/relocate/RelocationMeasures.hpp"

namespace tesmora::run {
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
    // A judged classification's original silhouette: by cluster number, and over all cases.
    std::vector<double> ClusterSilhouette;
    double SCorig = 0;
};

// The classification a statistics block reports.
// Validation: a clustering variable's classification as the validation module judges it.
enum class RelocationStatisticsMode { Start = 0, End = 1, WardHierarchy = 2, Validation = 3 };

// 100 (SST - SSW) / SST; 0 when SST is 0 (every variable without spread).
double RelocationExplained(double sst, double ssw);

// The legend of the seven measures; the validation module's Hungarian form names XBmod and GDI24
// more briefly.
void WriteMeasuresLegend(run::Program& program, bool validationForm);

// The introduction: distance, complete and distinct cases, standardization, the legend of the
// measures and the descriptive statistics; after the distinct cases only the line that the
// program stops when they are too few.
void WriteRelocationIntro(run::Program& program, const ClusterReportContext& context, bool noRelocation);

// The forms of the measures line: the Ward hierarchy's and the validation's join HCmin and HCmax
// by "-" when standardized; the validation's names their range "HC range" or "HCstan range".
enum class MeasuresLineForm { Statistics, WardHierarchy, Validation };
// The header and values of the measures line.
void WriteRelocationMeasuresLine(run::Program& program, const ClusterVariables& variables,
                                 const RelocationMeasures& measures, double eess, MeasuresLineForm form);

// The statistics of the classification clusterOf of summarized clusters, with within-cluster
// error sum of squares withinSS; returns its measures.
RelocationMeasures WriteRelocationStatistics(run::Program& program, const RelocationReportContext& context,
                                             RelocationStatisticsMode mode, const ClusterTable& clusters,
                                             std::span<const int> clusterOf, double withinSS);

}  // namespace tesmora::pattern
