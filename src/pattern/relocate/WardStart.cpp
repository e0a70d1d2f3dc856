/*
 * Builds the Ward starting classification on top of the shared distance-matrix and Lance-Williams
 * routines. It fills the ASED matrix of the distinct objects, then repeatedly fuses the closest
 * pair, updating distances with case-weighted Ward sizes, until k clusters remain.
 */
#include "pattern/common/Positions.hpp"
#include "pattern/relocate/WardStart.hpp"

namespace tesmora::pattern {

namespace {
}  // namespace

ObjectDistances BuildDistinctDistances(const ClusterObjects& objects, std::span<const double> weights) {
    return BuildDistanceMatrix(objects, ProfileMetric{DistanceType::Ased, weights, 1.0}, true);
}

double WardDistance(double dka, double dkb, double dab, double nk, double na, double nb) {
    return LanceWilliamsDistance(FusionRule{FusionMethod::Ward, 0}, dka, dkb, dab, nk, na, nb);
}

// The matrix is taken by value, so the caller's copy stays unfused.
std::vector<int> WardHierarchyToK(const ClusterObjects& objects, DistanceMatrix distances, int k) {
    return WardFusionToK(objects, distances, k);
}

// Sizes start from each object's multiplicity, so Ward weights count cases, not distinct objects.
std::vector<int> WardFusionToK(const ClusterObjects& objects, DistanceMatrix& distances, int k) {
    std::vector<int> clusterOf(At(objects.Count()));
    for (int o = 0; o < objects.Count(); ++o) clusterOf[At(o)] = o + 1;
    std::vector<int> sizes(objects.Multiplicity);
    while (distances.Clusters() > k) {
        const FusionPair pair = distances.ClosestPair();
        // The lambda reads the sizes from before the fusion, which the Ward formula needs. That is
        // why the sizes are merged only after the update.
        distances.UpdateDistancesAfterFusion(pair.A, pair.B, [&](int c, double dka, double dkb) {
            return WardDistance(dka, dkb, pair.Distance, sizes[At(c - 1)], sizes[At(pair.A - 1)],
                                sizes[At(pair.B - 1)]);
        });
        sizes[At(pair.A - 1)] += sizes[At(pair.B - 1)];
        sizes.erase(sizes.begin() + pair.B - 1);
        // Renumbering keeps the clusters at 1..Clusters(). For example, fusing A=2 and B=3 out of
        // four clusters moves cluster 3 to 2 and cluster 4 to 3.
        for (int& cluster : clusterOf) {
            if (cluster == pair.B) cluster = pair.A;
            else if (cluster > pair.B) --cluster;
        }
    }
    return clusterOf;
}

}  // namespace tesmora::pattern
