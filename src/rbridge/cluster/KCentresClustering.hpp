#pragma once
// K-centres cluster analysis through R: one k-cluster solution by k-means, k-medoids or
// k-medians, with the program's statistics, the silhouette indices of the solution, saved cluster
// codes and the plots R draws.

#include <string>
#include <vector>

#include "rbridge/cluster/ClusterFrame.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::cluster {

enum class KcaMethod { Means = 1, Medoids = 2, Medians = 3 };

// The options of the k-centres page (its ranges applied again).
struct KcaSettings {
    KcaMethod Method = KcaMethod::Means;
    int ClusterCount = 3;  // k, 2..25
    int IterMax = 25;      // 1..200
    int Algorithm = 1;     // of k-means: 1 Hartigan-Wong, 2 MacQueen, 3 Lloyd
    bool Standardize = true;
    bool SaveCodes = false;
    bool PlotFinal = false;
    bool PlotOptimalK = false;
    int MaxK = 10;      // of the optimal-k plot, 2..25
    int Criterion = 1;  // 1 silhouette, 2 explained share, 3 heterogeneity, 4 f(k) distortion
};

KcaSettings ReadKcaSettings(run::Program& program);

// The files of a group's plots: the final clusters and the optimal number of clusters.
std::string KcaPlotFile(const KcaSettings& settings, int group);
std::string KcaOptKFile(const KcaSettings& settings, int group);

// The script KCA.r for a group; `ownCode` is the line that reads the program's own R code.
std::vector<std::string> KcaScript(const KcaSettings& settings, const GroupScript& group, const std::string& ownCode);

// The whole analysis (code 80).
void RunKCA(run::Program& program);

}  // namespace tesmora::rbridge::cluster
