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

namespace tesmora::run {
class Program;
class RunProgress;
}  // namespace tesmora::run

namespace tesmora::pattern {

// The smallest distance between the means of two clusters (by the metric given), kept through
// the fusions: each cluster holds its nearest cluster among those before it, and only the
// clusters whose nearest took part in a fusion look again.
class NearestClusterMeans {
public:
    NearestClusterMeans(const ClusterTable& clusters, const ProfileMetric& metric);
    // 1e33 with fewer than two clusters.
    double Smallest() const;
    // After clusters a < b of the table have been fused into a (b removed, the clusters after it
    // one number down).
    void Fused(const ClusterTable& clusters, int a, int b);

private:
    double Between(const ClusterTable& clusters, std::size_t i, std::size_t j) const;
    void Rescan(const ClusterTable& clusters, std::size_t j);

    ProfileMetric metric_;
    std::vector<double> nearest_;  // by cluster index: the distance of its nearest earlier cluster
    std::vector<int> nearestOf_;   // and that cluster's index (-1 for the first cluster)
};

// What the hierarchy and the relocation of one conditional group share.
struct ClusterGroupRun {
    run::Program& Program;
    const ClusterOptions& Options;
    const ClusterReportContext& Context;
    CaseDistanceSpread Spread;
    run::RunProgress& Progress;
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

// A cluster code variable to add: its short name (made unique on adding), long name and number of
// clusters (the top of its type range, from 0).
struct ClusterCodeVariable {
    std::string ShortName;
    std::string LongName;
    int K = 0;
};

// True when the table has room for a cluster code variable; otherwise the line that says it
// cannot be saved, and false.
bool WriteUnlessRoomForClusterCode(run::Program& program);
// Adds the variable with one text per data-grid row.
void AddClusterCodeVariable(run::Program& program, const ClusterCodeVariable& code,
                            std::span<const std::string> texts);
// The cluster (clusterOf by object) of every complete case among the cases in these data-grid
// rows (the rows the objects were formed from), empty for the other rows; or, with the table
// full, the line that says it cannot be saved.
void SaveClusterCodes(run::Program& program, const ClusterObjects& objects, std::span<const int> rows,
                      std::span<const int> clusterOf, const ClusterCodeVariable& code);

}  // namespace tesmora::pattern
