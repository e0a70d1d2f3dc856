#pragma once
// CLUSTER: agglomerative hierarchical clustering of the distinct complete cases, with the
// fusion-step table, the statistics of the solutions in the requested range, an optional k-means
// relocation of the smallest one, and the cluster code saved as a new variable; per conditional
// group.

#include <string>
#include <string_view>

#include "pattern/cluster/DistanceMatrix.hpp"
#include "pattern/cluster/ProfileDistance.hpp"

namespace tesmora::run {
class Program;
}

namespace tesmora::pattern {

class PatternDialog;

// The most analysed variables a clustering run takes.
inline constexpr int ClusterVariableLimit = 200;
// The relocation runs when the requested range lies within these bounds (exclusive).
inline constexpr int RelocationLowestK = 1;
inline constexpr int RelocationHighestK = 25;

struct ClusterOptions {
    bool Standardize = true;
    DistanceType Distance = DistanceType::Ased;
    FusionRule Fusion{FusionMethod::Ward, 0};
    // A method above complete linkage was chosen with the Pearson distance, which it cannot use.
    bool MethodMismatch = false;
    int From = 1;  // the requested cluster range
    int To = 2;
    bool Save = false;
    std::string VariableName;
    bool Relocate = false;
    int Iterations = 25;
    double Tolerance = 0.0001;

    bool RelocationInRange() const { return From > RelocationLowestK && To < RelocationHighestK; }
    // Whether the hierarchy is followed by a relocation that can run.
    bool RelocationRuns() const { return Relocate && RelocationInRange() && Distance == DistanceType::Ased; }
};

// The options of the cluster page. The dialog has made sure that its number fields hold numbers;
// a field read nevertheless without one keeps its default.
ClusterOptions ReadClusterOptions(const run::Program& program, const PatternDialog& dialog);

// A beta entry as the method uses it: below -1 it becomes -beta - 1, then it is kept in [-1, 1].
double BetaOfEntry(double entry);

// The method's name in the report.
std::string FusionMethodName(FusionMethod method, bool english);

// The run of analysis code 54.
void RunCluster(run::Program& program);

}  // namespace tesmora::pattern
