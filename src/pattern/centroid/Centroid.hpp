#pragma once
// CENTROID: the centroids of the clusters of one or two clustering variables on a set of X
// variables, the average squared Euclidean distances between them, and for two clustering
// variables the sorted matching of their clusters and the pattern of similar and dissimilar
// pairs; with a grouping variable the same per group, with the cellwise analysis of the groups
// by the clusters.

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

// The run of analysis code 58.
void RunCentroid(run::Program& program);

}  // namespace tesmora::pattern
