#pragma once
// The starting classification of a relocation without a starting clustering variable: the
// distinct complete cases fused by Ward's method down to the requested number of clusters.

#include <span>
#include <vector>

#include "pattern/cluster/DistanceMatrix.hpp"

namespace tesmora::pattern {

// The weighted ASED distances of the objects' working values, each turned into the growth of the
// error sum of squares that fusing the two would cause (m_i m_j / (m_i + m_j) d), with the mean
// and standard deviation of the distances of all pairs of complete cases.
ObjectDistances BuildDistinctDistances(const ClusterObjects& objects, std::span<const double> weights);

// The Ward distance of cluster k from the union of a and b, from the three distances and the
// sizes (cases) before the fusion.
double WardDistance(double dka, double dkb, double dab, double nk, double na, double nb);

// The cluster (1..k) of each object when the one-object clusters of the matrix are fused by Ward's
// method until k remain; the closest pair goes first, of equal ones the pair of the lowest second
// cluster, then of the lowest first. Clusters are numbered in the order of their first objects.
// With k at or above the number of objects nothing is fused.
std::vector<int> WardHierarchyToK(const ClusterObjects& objects, DistanceMatrix distances, int k);
// The same fusing the matrix itself, which holds the k clusters' distances afterwards.
std::vector<int> WardFusionToK(const ClusterObjects& objects, DistanceMatrix& distances, int k);

}  // namespace tesmora::pattern
