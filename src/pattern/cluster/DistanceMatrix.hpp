#pragma once
// The distances of the clusters of an agglomerative hierarchy: the matrix of the objects'
// distances with the mean and spread of the case distances, the choice of the closest pair, the
// Lance-Williams update of the seven fusion methods and the removal of a fused cluster.

#include <functional>
#include <span>
#include <vector>

#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::pattern {

enum class FusionMethod {
    Average = 1,   // average linkage between groups
    Single = 2,    // nearest neighbour
    Complete = 3,  // furthest neighbour
    Centroid = 4,
    Median = 5,
    Ward = 6,
    BetaFlexible = 7,
};

struct FusionRule {
    FusionMethod Method = FusionMethod::Average;
    double Beta = 0;  // of the beta-flexible method
};

// The distance of cluster k from the union of clusters a and b, from the distances and the sizes
// (cases) of the three before the fusion.
double LanceWilliamsDistance(const FusionRule& rule, double dka, double dkb, double dab, double nk, double na,
                             double nb);

// Two clusters to fuse, a < b, and their distance.
struct FusionPair {
    int A = 0;
    int B = 0;
    double Distance = 0;
};

// The distances of clusters 1..Clusters(), symmetric, 0 on the diagonal; held once per pair.
// Fusing two clusters removes the second, and the clusters after it move one number down.
class DistanceMatrix {
public:
    DistanceMatrix() = default;
    explicit DistanceMatrix(int clusters);
    // Clusters 1..clusters at distance 0, in the storage already held where it is large enough.
    void Reset(int clusters);

    int Clusters() const { return static_cast<int>(active_.size()); }
    double At(int i, int j) const;
    void Set(int i, int j, double distance);

    // The pair with the smallest distance; of equal ones the pair of the lowest second cluster,
    // then of the lowest first. None (0, 0) with fewer than two clusters.
    FusionPair ClosestPair() const;

    // After the decision to fuse clusters a < b: the distance of every other cluster k from the
    // union, newDistance(k, d_ka, d_kb) from its distances of a and b before the fusion, becomes
    // a's; then b is removed.
    void UpdateDistancesAfterFusion(int a, int b,
                                    const std::function<double(int k, double dka, double dkb)>& newDistance);

private:
    // Clusters live in slots that keep their place; a cluster's number is its slot's position
    // among the slots still in use.
    std::size_t Entry(int slotI, int slotJ) const;
    int NumberOf(int slot) const;
    void ScanColumn(std::size_t position) const;
    void ScanColumns() const;

    std::vector<double> entries_;  // by slot pair i < j: j (j - 1) / 2 + i
    std::vector<int> active_;      // slots in use, ascending
    // By slot: the smallest distance in its column (rows of lower slots) and its row's slot
    // (-1 for none), kept up to date once the first pair has been chosen.
    mutable std::vector<double> columnMinimum_;
    mutable std::vector<int> columnMinimumRow_;
    mutable bool minimaKnown_ = false;
};

// The matrix update of one fusion by the rule: sizes[k - 1] are the cases of cluster k before it.
void UpdateDistancesAfterFusion(DistanceMatrix& matrix, const FusionRule& rule, std::span<const int> sizes, int a,
                                int b);

struct ObjectDistances {
    DistanceMatrix Matrix;
    // The mean and sample standard deviation of the distances of all pairs of complete cases
    // (pairs of the same object at distance 0); the standard deviation is 0 when the distances
    // differ only by rounding.
    double MeanD = 0;
    double SdD = 0;
};

// The distances of the objects' working values. With Ward each distance is then turned into the
// growth of the error sum of squares that fusing the two would cause: m_i m_j / (m_i + m_j) d.
ObjectDistances BuildDistanceMatrix(const ClusterObjects& objects, const ProfileMetric& metric, bool ward);
// The same into distances, whose matrix storage is reused.
void FillDistanceMatrix(ObjectDistances& distances, const ClusterObjects& objects, const ProfileMetric& metric,
                        bool ward);

}  // namespace tesmora::pattern
