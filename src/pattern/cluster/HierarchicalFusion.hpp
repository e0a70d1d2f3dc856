#pragma once
// The agglomeration of one group's objects from one cluster per object down to the smallest
// requested number of clusters, with the fusion-step table, the statistics of the solutions in
// the requested range and the saved cluster code; and the k-means relocation of the solution it
// stops at.

#include <span>
#include <string>
#include <vector>

#include "pattern/cluster/ClusterMeasures.hpp"
#include "pattern/cluster/ClusterReport.hpp"
#include "pattern/cluster/DistanceMatrix.hpp"
#include "pattern/cluster/HierarchicalCluster.hpp"

namespace tesmora::frame {
class Program;
class RunProgress;
}  // namespace tesmora::frame

namespace tesmora::pattern {

// What the hierarchy and the relocation of one conditional group share.
struct ClusterGroupRun {
    frame::Program& Program;
    const ClusterOptions& Options;
    const ClusterReportContext& Context;
    CaseDistanceSpread Spread;
    frame::RunProgress& Progress;
    std::span<const int> Rows;  // the data-grid rows of the group's cases, in case order
};

// Where the hierarchy stopped.
struct HierarchyResult {
    bool ReachedFrom = false;  // false when the range starts above the number of objects
    std::vector<int> ClusterOf;  // by object index, clusters numbered from 1
    ClusterTable Clusters;
    double SScluster = 0;
};

// The hierarchy of the group's objects from the distances of BuildDistanceMatrix, down to
// Options.From clusters (none below the number of objects).
HierarchyResult HierarchicalFusion(const ClusterGroupRun& group, DistanceMatrix distances);

// The k-means relocation of the solution of From clusters where the hierarchy stopped, with its
// statistics and the saved cluster code; with the Pearson distance only the line that says it
// cannot run.
void KMeansRelocation(const ClusterGroupRun& group, const HierarchyResult& hierarchy);

// The cluster code of every case of the group as a new variable: empty for the rows that are not
// complete cases of it. With the table full, a report line says that it cannot be saved.
void SaveClusterVariable(const ClusterGroupRun& group, std::span<const int> clusterOf, int K,
                         const std::string& englishLongName, const std::string& hungarianLongName);

}  // namespace tesmora::pattern
