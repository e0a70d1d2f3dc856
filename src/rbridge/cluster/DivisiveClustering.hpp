#pragma once
// Divisive hierarchical cluster analysis through R (diana): the distances of the agglomerative
// module, the program's statistics per k, saved cluster codes and the plots R draws.

#include <string>
#include <vector>

#include "rbridge/cluster/HierarchicalClustering.hpp"

namespace tesmora::frame {
class Program;
}

namespace tesmora::rbridge::cluster {

// The settings of the divisive page.
HierarchicalOptions ReadDhcaSettings(frame::Program& program);

// The script DHCA.r for a group.
std::vector<std::string> DhcaScript(const HierarchicalOptions& options, int group, bool englishPlotTexts);

// The whole analysis (code 79).
void RunDHCA(frame::Program& program);

}  // namespace tesmora::rbridge::cluster
