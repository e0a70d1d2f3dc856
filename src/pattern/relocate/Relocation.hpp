#pragma once
// K-means relocation: the objects of a cluster solution move, one at a time and in case order,
// to the cluster where the move lowers the within-cluster error sum of squares most, pass after
// pass, until a pass gains less than the tolerance or the passes reach their limit. The
// criterion is the unweighted sum of squares of the working values; variable weights do not
// enter it.

#include <functional>
#include <span>
#include <vector>

#include "pattern/cluster/ClusterMeasures.hpp"
#include "pattern/cluster/ClusterObjects.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The change of the within-cluster error sum of squares if an object with values x standing
// for w cases moved from cluster `from` to cluster `to` (numbers from 1); negative is a gain:
// w n_b / (n_b + w) |x - m_b|^2 - w n_a / (n_a - w) |x - m_a|^2, the removal part being 0 when
// the object fills its cluster. Reads the clusters' sizes and means only.
double MoveSSChange(const ClusterTable& clusters, std::span<const double> x, int w, int from, int to);
// Makes that move in the two clusters' means and sizes (the means of a cluster left empty stay).
void ApplyMove(ClusterTable& clusters, std::span<const double> x, int w, int from, int to);

// The within-cluster error sum of squares of summarized clusters: the sum of (size - 1) variance.
double WithinClusterSS(const ClusterTable& clusters);

struct RelocationLimits {
    int Iterations = 0;         // passes at most; 0 sets no limit by count
    double Tolerance = 0.0001;  // a pass gaining less than this many units of sum of squares is the last
    double SumOfSquaresUnit = 1.0;
};

// The limits on objects of these variables: the unit of a pass's gain is 1 on standardized values
// and the variables' mean variance on values as measured, so that the tolerance means the same in
// any unit of measurement.
RelocationLimits LimitsOn(const ClusterVariables& variables, int iterations, double tolerance);

// What one pass did.
struct RelocationPass {
    int Number = 0;
    int Relocated = 0;  // cases moved, counted with their multiplicity
    double SSW = 0;     // the within-cluster error sum of squares after it
};

// A cluster solution of the objects being relocated. The clusters' sizes and means follow every
// move; their other statistics are those of the start until Summarize runs.
class Relocation {
public:
    // clusterOf: the cluster (1..K) of each object, by object index; withinSS: the solution's
    // within-cluster error sum of squares. The objects are read, not copied: they outlive it.
    Relocation(const ClusterObjects& objects, std::vector<int> clusterOf, int K, double withinSS);

    const ClusterObjects& Objects() const { return objects_; }
    int K() const { return static_cast<int>(clusters_.size()); }
    const std::vector<int>& ClusterOf() const { return clusterOf_; }
    const ClusterTable& Clusters() const { return clusters_; }
    ClusterTable& Clusters() { return clusters_; }
    double SSW() const { return ssw_; }

    // One pass over the objects in case order: each goes to the cluster whose move gains most,
    // strictly; of equal gains the lowest cluster; an object alone in its cluster stays.
    RelocationPass Pass();
    // Passes until one gains less than the tolerance or their number reaches the limit; onPass
    // after each. The first pass always runs. Then the clusters are summarized again.
    void Run(const RelocationLimits& limits, const std::function<void(const RelocationPass&)>& onPass);
    // Every statistic of the clusters afresh from the objects' clusters.
    void Summarize();

private:
    const ClusterObjects& objects_;
    std::vector<int> clusterOf_;
    ClusterTable clusters_;
    double ssw_ = 0;
    int passes_ = 0;
};

// 100 (SST - SSW) / SST, the explained error sum of squares of a relocated solution.
double RelocationEESS(double sst, double ssw);

// The line of a pass: " i=" pass, the cases moved, SSW with 3 decimals and three blanks, EESS%.
void WriteRelocationPassLine(run::Program& program, const RelocationPass& pass, double sst);

// Where a relocation stage starts from.
enum class RelocationStart { WardHierarchy = 0, ClusteringVariable = 1 };

// The relocation stage of a run that relocates a starting solution: nothing with an iteration
// limit of 0; else the header with SST, the starting SSW and EESS%, and a line per pass (none
// from a starting clustering variable of one cluster). "Iter: " and the pass number show in the
// run's progress. True when the end statistics are due: the limit is above 0 and, from a
// starting clustering variable, EESS% grew by the tolerance at least; otherwise, with a limit
// above 0, the stage says that the relocation could not increase EESS%.
bool RelocateClusters(run::Program& program, Relocation& relocation, const RelocationLimits& limits,
                      RelocationStart start, double sst, const std::function<void(int pass)>& showPass);

}  // namespace tesmora::pattern
