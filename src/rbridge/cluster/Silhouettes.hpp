#pragma once
// The silhouette indices of a k-centres solution: the original widths, read from R's listing or
// computed from the cases' Euclidean distances, and the simplified widths, from the distances of
// each case to the cluster centres; their means per cluster and over all cases.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"
#include "rbridge/cluster/ClusterStatistics.hpp"

namespace tesmora::rbridge::cluster {

// The silhouette width of one case, with its cluster and nearest other cluster (1..k; 0 for none).
struct SilhouetteWidth {
    int Cluster = 0;
    int Neighbour = 0;
    double Width = 0;
};

// The mean width of the cases of each cluster 1..k (0 for an empty one) and the mean over all.
SilhouetteIndex MeanWidths(const std::vector<SilhouetteWidth>& widths, int k);

// The numbers of a row of a table R wrote with write.table, after its row label; nothing when a
// field is not a number.
std::optional<std::vector<double>> NumbersAfterRowLabel(std::string_view line);

// R's listing of silhouette widths (write.table of a silhouette): a header, then per case the
// quoted row label, the cluster, the neighbour and the width. Nothing when a row does not read
// or names a cluster outside 1..k.
std::optional<std::vector<SilhouetteWidth>> ReadSilhouetteListing(const std::filesystem::path& file, int k);

// The original silhouette of the cases (values by case, clusters 1..k) under Euclidean distances:
// a = the mean distance to the other cases of its cluster, b = the smallest mean distance to the
// cases of another non-empty cluster (the first such cluster is the neighbour), width
// (b - a) / max(a, b). A case alone in its cluster, or with a = b = 0, has width 0.
std::vector<SilhouetteWidth> OriginalSilhouette(const std::vector<std::vector<double>>& values,
                                                const std::vector<int>& clusters, int k);

// The simplified silhouette: a and b are the mean squared differences per variable from the
// case's own centre and from the nearest centre of another non-empty cluster; width
// (b - a) / max(a, b), 0 where max(a, b) is rounding noise beside the largest a or b of all cases.
std::vector<SilhouetteWidth> SimplifiedSilhouette(const std::vector<std::vector<double>>& values,
                                                  const std::vector<int>& clusters,
                                                  const std::vector<std::vector<double>>& centres);

// The widths listed by case position: width.txt ("Case", "Cluster", "Neighb", "SCwidth", widths
// with 8 decimals) or, without the neighbours, width1.txt ("index", "cluster", "SCwidth", 6
// decimals).
io::WriteResult WriteWidthListing(const std::filesystem::path& file, const std::vector<SilhouetteWidth>& widths,
                                  bool withNeighbours);

}  // namespace tesmora::rbridge::cluster
