#pragma once
// Agglomerative hierarchical cluster analysis through R (hclust, and agnes for the flexible beta
// method): six distances, eight linkage methods, the program's statistics per k, saved cluster
// codes and the plots R draws.

#include <string>
#include <vector>

#include "rbridge/cluster/HierarchicalClustering.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::cluster {

// Linkage methods 1..8: average, single, complete, centroid, median, Ward, flexible beta, McQuitty.
inline constexpr int CentroidLinkage = 4;
inline constexpr int MedianLinkage = 5;
inline constexpr int WardLinkage = 6;
inline constexpr int FlexibleBeta = 7;

struct AhcaSettings {
    HierarchicalOptions Options;
    int Method = WardLinkage;
    double Beta = 0.5;
};

// The settings of the agglomerative page. Centroid and median linkage run on squared Euclidean
// distances, Ward's on Euclidean ones.
AhcaSettings ReadAhcaSettings(run::Program& program);

// The script AHCA.r for a group.
std::vector<std::string> AhcaScript(const AhcaSettings& settings, int group, bool englishPlotTexts);

// The whole analysis (code 78).
void RunAHCA(run::Program& program);

}  // namespace tesmora::rbridge::cluster
