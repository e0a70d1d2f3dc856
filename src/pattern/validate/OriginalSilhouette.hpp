#pragma once
// The silhouette index of a classification from the distances of its cases: for each case the
// mean distance a to the other cases of its own cluster and the smallest mean distance b to the
// cases of another cluster give s = (b - a) / max(a, b); a case alone in its cluster, or one whose
// a and b are both rounding noise beside the largest of all cases' a and b, has s = 0.

#include <span>
#include <vector>

namespace tesmora::pattern {

struct SilhouetteWidths {
    double Overall = 0;              // the mean of s over the cases
    std::vector<double> ByCluster;   // the mean of s over the cases of cluster k, at k - 1
};

// values: n cases by V variables, case by case; the distance of two cases is the plain mean of
// their squared differences. clusterOf: the cluster (1..K) of each case.
SilhouetteWidths OriginalSilhouette(std::span<const double> values, int V, std::span<const int> clusterOf, int K);

}  // namespace tesmora::pattern
