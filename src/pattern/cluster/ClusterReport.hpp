#pragma once
// The report block of one cluster solution: each cluster's size, homogeneity and statistics, the
// analysis of variance of the cluster means, the summary measures of a relocated solution and,
// for the smallest solution asked for, the tables of the cluster means and their patterns.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pattern/cluster/ClusterMeasures.hpp"

namespace tesmora::run {
class Program;
class ReportWriter;
}  // namespace tesmora::run

namespace tesmora::pattern {

// The number cell of the cluster reports: the common report cell in its text form (in HTML
// reports too), after a value whose fractional part is at most 1e-5 has been cut to its whole
// part.
std::string ClusterCellText(int width, int decimals, double value, bool english);
void FormatClusterCell(run::ReportWriter& out, int width, int decimals, double value, bool english);

// A homogeneity figure (an HC, their mean, minimum or maximum, or Pointbis) of the K-cluster
// solution with its decimals; "." when none was computed for that solution.
std::string HomogeneityText(const ClusterQuality& quality, int K, double value, int decimals);

// A solution of the hierarchy, or the solution of a relocation.
enum class ClusterStatisticsMode { Hierarchy = 0, Relocation = 1 };

// What the report needs to know of the run besides the solution.
struct ClusterReportContext {
    const ClusterObjects& Objects;
    const ClusterVariables& Variables;
    ProfileMetric Metric;
    std::vector<int> Columns;        // the variables' data-grid columns
    std::vector<std::string> Names;  // their report short names
    int LowestRequestedK = 0;        // the mean tables are written for solutions up to this size
};

// The rows of the tables of cluster means: the cluster numbers by display position (labelled CL1,
// CL2, ... in that order) and the homogeneity texts of each position, HCstan only without
// standardization.
struct MeanTableRows {
    std::vector<int> Order;
    std::vector<std::string> HC, HCstan;
    // The pattern table of a judged classification: its rows by cluster number, the size and
    // homogeneity columns only in the last block of variables, followed by the clusters' silhouette
    // widths, and a mean row under them.
    struct Silhouette {
        std::vector<std::string> HC, HCstan, SC;  // by cluster number
        std::string MeanHC, MeanHCstan, MeanSC;
    };
    std::optional<Silhouette> WithSilhouette;
};
// The unstandardized means, the standardized means and their pattern, in blocks of ten variables.
void WriteClusterMeanTables(run::Program& program, const ClusterReportContext& context,
                            const ClusterTable& clusters, const MeanTableRows& rows);
// Fewer distinct complete cases than this are not clustered.
inline constexpr int FewestObjects = 3;
// The lines of the numbers of complete cases and of distinct ones; false when the group will be
// refused for them (more distinct ones than ObjectLimit, or fewer than FewestObjects, which also
// gets the line that the program stops), so that no statistic of the group follows.
bool WriteCompleteCaseCounts(run::Program& program, const ClusterObjects& objects);
// The lines of a group refused for more distinct complete cases than ObjectLimit, fewer than
// FewestObjects, or no variable with variance and weight; true when refused.
bool RefuseObjects(run::Program& program, const ClusterObjects& objects, const ClusterVariables& variables);
// The title, header and one row per variable of the descriptive statistics of the complete cases
// (raw values, before the objects' values become working values).
void WriteBasicDescriptives(run::Program& program, const ClusterReportContext& context);
// The legend of the pattern symbols, from "Simple appearance" on, and an empty line.
void WriteMeanPatternNotations(run::Program& program);

// The block of one solution. The caller has tabulated the clusters and, with more than one,
// computed their homogeneity; this computes the silhouette (ASED) and, for a relocated solution,
// XBmod from withinSS, its within-cluster error sum of squares, into `quality`.
void WriteClusterStatistics(run::Program& program, const ClusterReportContext& context, ClusterStatisticsMode mode,
                            const ClusterTable& clusters, std::span<const int> clusterOf, ClusterQuality& quality,
                            double withinSS);

}  // namespace tesmora::pattern
