#pragma once
// Model-based cluster analysis through R: Gaussian mixture models of a range of cluster numbers
// and a set of covariance model types, the best of them chosen by BIC, with the program's
// statistics of its clusters and their centroid distances, the BIC and ICL tables, the
// membership probabilities of the cases, saved cluster codes and uncertainties, and the plots R
// draws.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmora::run {
class Program;
}

namespace tesmora::rbridge::cluster {

// The covariance model types in the order of the page's boxes.
inline constexpr std::string_view kModelTypes[] = {"EII", "VII", "EEI", "VEI", "EVI", "VVI", "EEE",
                                                   "VEE", "EVE", "VVE", "EEV", "VEV", "EVV", "VVV"};

// The options of the model-based page (its ranges applied again).
struct MbcaSettings {
    bool Standardize = true;
    int KMin = 2, KMax = 9;       // the cluster numbers the models are fitted for: lo 1..hi, hi 2..25
    int IclFrom = 2, IclTo = 9;   // those of the ICL values: lo..hi widened to span at least 6
    std::vector<std::string_view> Models;  // the chosen types, in table order; all of them for none
    bool BicTable = true, IclTable = false, PValues = false;
    bool BicPlot = true, IclPlot = false, BestPlot = false;
    bool ClassPlot = false, UncertPlot = false, DensityPlot = false;  // with at most three variables
    bool SaveCodes = false, SaveUncertainty = false;

    bool AllModels() const;
};

// The ICL range of the cluster numbers lo..hi: widened to span at least 6, down to 2 first.
std::pair<int, int> IclRange(int lo, int hi);

// Reads the page; `inputCount` is the number of input variables.
MbcaSettings ReadMbcaSettings(run::Program& program, int inputCount);

// The script MBCA.r for a group.
std::vector<std::string> MbcaScript(const MbcaSettings& settings, int group, bool englishPlotTexts);

// The whole analysis (code 81).
void RunMBCA(run::Program& program);

}  // namespace tesmora::rbridge::cluster
