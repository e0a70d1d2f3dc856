#pragma once
// What the agglomerative and the divisive module share: the distances and their report lines,
// the options of their page, the plot lines of their scripts and the plot list.

#include <string>
#include <string_view>
#include <vector>

#include "rbridge/cluster/ClusterFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::cluster {

// Distance codes 1..6: squared Euclidean, Euclidean, Manhattan, Canberra, maximum, Minkowski.
inline constexpr int SquaredEuclidean = 1;
inline constexpr int Euclidean = 2;
inline constexpr int Minkowski = 6;

// The distance's line in the report, with the exponent of Minkowski's.
std::string DistanceLine(const run::Program& program, int distance, int exponent);

// The options of a hierarchical clustering page.
struct HierarchicalOptions {
    bool Standardize = true;
    bool Dendrogram = true, Banner = false, WSSPlot = false, SilhouettePlot = false;
    int Distance = SquaredEuclidean;
    int Exponent = 3;  // of Minkowski's distance, 1..5
    ClusterRange Range;
};

// The script's texts and names that depend on the module.
struct HierarchicalScript {
    const HierarchicalOptions& Options;
    int Group = 1;
    bool EnglishPlotTexts = true;
    std::string_view FileSeparator;  // between a plot's stem and the group: "" or "_"
    int LeastPlotK = 10;             // the plots of the number of clusters run to max(this, To())
    std::string FitArguments;        // after k.max in the plots of the number of clusters
};

// `tavm <- dist(...)` for the distance.
std::string DistanceMatrixLine(const HierarchicalOptions& options);
// The distance matrix as the clustering takes it: squared for squared Euclidean.
std::string_view DistanceMatrix(const HierarchicalOptions& options);

// The plots chosen: the dendrogram of the tree `hc`; the banner diagram, of the tree the
// `bannerTree` line makes when there is one; the WSS and silhouette plots of the number of
// clusters, with the data read anew.
std::vector<std::string> PlotLines(const HierarchicalScript& script, std::string_view bannerTree = {});

// A hierarchical module run with the page's options: its four plots, named in the report as
// "The <kind> of the <analysis> has been saved to file " and the path (the second two switched
// off when R drew no file), and the literature of both modules.
ClusterModule HierarchicalModule(const HierarchicalOptions& options, std::string_view fileSeparator,
                                 run::BilingualWord analysis);

// The options with the group's range and the plots still chosen of the run (HierarchicalModule's
// order).
HierarchicalOptions ForGroup(HierarchicalOptions options, const ClusterModule& module);

// The distance and the rest of a page's common options, and the whole range.
HierarchicalOptions ReadHierarchicalOptions(bool standardize, bool dendrogram, bool banner, bool wss,
                                            bool silhouette, int distanceIndex, std::string_view exponent,
                                            ClusterRange range);

}  // namespace tesmora::rbridge::cluster
