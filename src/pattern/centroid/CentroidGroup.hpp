#pragma once
// What the centroid comparison holds of one conditional group: its complete cases, the classes of
// each clustering variable, the scale of the distances; and the comparison of the groups of a
// grouping variable by the clusters of one clustering variable.

#include <string>
#include <vector>

#include "pattern/centroid/CentroidAnalysis.hpp"
#include "pattern/exacon/Exacon.hpp"

namespace tesmora::table {
struct CodingSlot;
}

namespace tesmora::pattern {

struct ClusteringVariable {
    std::string Name;
    ClassifiedColumn Classes;             // over the complete cases
    std::vector<int> Counts;              // by class
    std::vector<std::string> ValueTexts;  // by class
};

struct CentroidGroupData {
    int N = 0;                 // complete cases
    int XCount = 0;
    std::vector<double> X;     // the complete cases' X values, case by case
    std::vector<int> Group;    // the complete cases' groups of the grouping variable
    std::vector<ClusteringVariable> Clustering;
    CentroidScale Scale;

    const double* XOf(std::size_t row) const { return X.data() + row * static_cast<std::size_t>(XCount); }
};

// The groups of `grouping` by the classes of clustering variable `k`: the frequency table with
// its cellwise analysis, the centroid matrices of each group and the matching of the first
// groups two by two.
void CompareGroupsByClusters(run::Program& program, const CentroidOptions& options, const CentroidGroupData& data,
                             std::size_t k, const std::string& groupingName, const table::CodingSlot& grouping);

}  // namespace tesmora::pattern
