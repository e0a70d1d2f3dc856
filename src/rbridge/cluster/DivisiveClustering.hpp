#pragma once
// Divisive hierarchical cluster analysis through R (diana): the distances of the agglomerative
// module, the program's statistics per k, saved cluster codes and the plots R draws.

#include <string>
#include <vector>

#include "rbridge/cluster/HierarchicalClustering.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::cluster {

// The settings of the divisive page.
HierarchicalOptions ReadDhcaSettings(run::Program& program);

// Before R clusters a group of N complete cases: above the number R divides within about a
// minute, the user is asked whether to go on, with the time expected; a No ends the run (told).
bool GoOnWithDiana(run::Program& program, int N);

// The script DHCA.r for a group.
std::vector<std::string> DhcaScript(const HierarchicalOptions& options, int group, bool englishPlotTexts);

// The whole analysis (code 79).
void RunDHCA(run::Program& program);

}  // namespace tesmora::rbridge::cluster
