#pragma once
// The measures by which every cluster solution is judged: the homogeneity coefficient of each
// cluster and their size-weighted mean, the point-biserial correlation of distance and
// membership, the simplified silhouette, the explained error sum of squares, a modified
// Xie-Beni index, and per variable an analysis of variance of the cluster means.

#include <span>
#include <vector>

#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::pattern {

// Homogeneity and the point-biserial correlation are computed for solutions of at most this many
// clusters.
inline constexpr int HomogeneityClusterLimit = 50;

// One cluster of a solution, in working values.
struct ClusterRow {
    int Code = 0;  // the data-grid row of its first case
    int Size = 0;  // its cases
    int Distinct = 0;  // its objects (distinct value patterns)
    // By variable: mean, variance (divisor Size - 1, 0 for one case), minimum and maximum.
    std::vector<double> Mean, Variance, Minimum, Maximum;
    double HC = 0;  // homogeneity coefficient
};
// Cluster k at index k - 1.
using ClusterTable = std::vector<ClusterRow>;

// The clusters 1..K of a solution, clusterOf[o] being the cluster of object o (by index).
ClusterTable ComputeClusterSummaries(const ClusterObjects& objects, std::span<const int> clusterOf, int K);

// The measures of the current solution; a measure that is not computed again keeps its value.
struct ClusterQuality {
    // The number of clusters of the solution whose homogeneity and Pointbis these are; 0 before
    // the first.
    int HomogeneityOf = 0;
    double HCmean = 0, HCmin = 0, HCmax = 0;
    double Pointbis = 0;
    double SilCoef = 0;
    double XBmod = 0;
    double EESS = 100;  // percent
};

// The distances between the cases of a group: their mean and standard deviation.
struct CaseDistanceSpread {
    double MeanD = 0;
    double SdD = 0;
};

// HC of every cluster, their size-weighted mean with minimum and maximum, and Pointbis; nothing
// at all for more than HomogeneityClusterLimit clusters. HC is the mean distance of the pairs of
// cases in the cluster (ASED; 0 for a single case) or their mean correlation (Pearson, where two
// cases of one pattern correlate 1; 1 for a single case). The ASED mean is taken from the
// clusters' variances in the table, being twice their weighted sum. Pointbis is 0 when the case
// distances do not vary.
void ComputeHomogeneity(ClusterTable& clusters, const ClusterObjects& objects, std::span<const int> clusterOf,
                        const ProfileMetric& metric, const CaseDistanceSpread& spread, ClusterQuality& quality);

// The simplified silhouette: per object s = (b - a) / max(a, b), a its ASED distance from its
// cluster's mean, b the smallest from another cluster's mean; 0 where both are rounding noise
// beside the largest of these distances; the cases' mean. 1 with a single cluster.
double ComputeSilhouette(const ClusterTable& clusters, const ClusterObjects& objects, std::span<const int> clusterOf,
                         const ProfileMetric& metric);

// The growth of the error sum of squares when clusters a and b are fused (working values, not
// weighted).
double ESSplus(const ClusterRow& a, const ClusterRow& b);
// 100 (TotalESS - SScluster) / TotalESS; `previous` when TotalESS is 0.
double ExplainedErrorPercent(double totalESS, double ssCluster, double previous);
// (Dmin - W) / max(Dmin, W), Dmin being V times the smallest ASED distance of two cluster means
// and W the within-cluster error sum of squares per case; 1 when both are 0.
double ModifiedXieBeni(const ClusterTable& clusters, const ProfileMetric& metric, double withinSS, int cases);
// The same from Dmin and W.
double ModifiedXieBeni(double Dmin, double W);

// The one-way analysis of variance of a variable's cluster means on its raw scale.
struct VariableAnova {
    double F = 0;  // 999 without variance within the clusters
    double P = 1;
    double EtaSquare = 1;
};
std::vector<VariableAnova> ClusterAnova(const ClusterTable& clusters, const ClusterVariables& variables, int cases);

// The standardized mean of variable v shown for a cluster mean c (working value): c itself when
// standardizing, else (c - Mt) / SDt; 0 for a variable without spread.
double StandardizedClusterMean(const ClusterVariables& variables, int v, double c);

}  // namespace tesmora::pattern
