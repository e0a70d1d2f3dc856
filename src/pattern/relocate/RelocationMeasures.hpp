#pragma once
// The measures by which the relocation module judges a classification: each cluster's
// homogeneity, the standardized difference of within and between distances (CLdelta), the
// point-biserial correlation of distance and membership, the simplified silhouette, the closest
// pair of cluster means with the generalized Dunn and modified Xie-Beni indices built on it, and
// the shares of cases in homogeneous clusters.

#include <array>
#include <span>
#include <vector>

#include "pattern/cluster/ClusterMeasures.hpp"
#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::pattern {

// The thresholds of the four levels of homogeneity, on 100 HC.
inline constexpr std::array<double, 4> HomogeneityLevels{9.51, 19.51, 29.51, 49.51};
// The closest pair of clusters while no pair has been seen.
inline constexpr double NoClusterPair = 1e33;

struct RelocationMeasures {
    // By cluster: twice the plain mean of its variances (working values, no variable weights).
    std::vector<double> HC;
    double HCmean = 0, HCmin = 0, HCmax = 0;
    double CLdelta = 0;
    double Pointbis = 0;
    double SilCoef = 0;
    // The smallest weighted ASED distance of two cluster means; NoClusterPair for one cluster,
    // where GDI24 and XBmod have no value.
    double Dmin = NoClusterPair;
    double GDI24 = 0;
    double XBmod = 0;
    std::array<double, 4> HomogeneityPercent{};

    bool HasClusterPair() const { return Dmin < NoClusterPair; }
};

// The measures of the summarized clusters of the objects (cluster of object o: clusterOf[o],
// numbered from 1); weights: the normalized distance weights; withinSS: the classification's
// within-cluster error sum of squares; spread: the mean and standard deviation of the distances
// of all pairs of complete cases. A standard deviation of 0 gives CLdelta and Pointbis 0.
RelocationMeasures ComputeRelocationMeasures(const ClusterTable& clusters, const ClusterObjects& objects,
                                             std::span<const int> clusterOf, const ClusterVariables& variables,
                                             const CaseDistanceSpread& spread, double withinSS);

}  // namespace tesmora::pattern
