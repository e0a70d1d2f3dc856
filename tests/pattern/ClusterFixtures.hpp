#pragma once
// Small data sets of the clustering tests, with the run's objects built from them.

#include <cmath>
#include <vector>

#include "pattern/cluster/ClusterObjects.hpp"
#include "pattern/cluster/DistanceMatrix.hpp"

namespace tesmora::test {

// Cases given row by row (NaN for missing), as a group's columns; rows numbered from 1.
inline pattern::GroupCases CasesOf(const std::vector<std::vector<double>>& rows) {
    pattern::GroupCases cases;
    const std::size_t V = rows.empty() ? 0 : rows.front().size();
    cases.Columns.assign(V, std::vector<double>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        cases.Rows.push_back(static_cast<int>(i) + 1);
        for (std::size_t v = 0; v < V; ++v) cases.Columns[v][i] = rows[i][v];
    }
    return cases;
}

// x <- structure(c(4.58, 2.92, 2.69, 5.64, 2, 4.11, 8.47, 6.02, 5.2, 4.88, 1.51, 2.35, 3.9, 2.09,
//   5.17, 6.86, 3.57, 6.92, 8.09, 2.98, 6.11, 5.34, 5.31, 9.74, 1.83, 2.79, 6.81, 5.14, 2.7, 3.2,
//   2.6, 3.98, 5.61, 4.86, 5.74, 7.29), dim = c(12L, 3L))
// (set.seed(25); round(matrix(rnorm(36, 5, 2), 12), 2)), weights w <- c(1, 2, 1) / 4.
inline std::vector<std::vector<double>> TwelveCases() {
    return {{4.58, 3.90, 1.83}, {2.92, 2.09, 2.79}, {2.69, 5.17, 6.81}, {5.64, 6.86, 5.14},
            {2.00, 3.57, 2.70}, {4.11, 6.92, 3.20}, {8.47, 8.09, 2.60}, {6.02, 2.98, 3.98},
            {5.20, 6.11, 5.61}, {4.88, 5.34, 4.86}, {1.51, 5.31, 5.74}, {2.35, 9.74, 7.29}};
}
inline const std::vector<double> RawWeights{1, 2, 1};

// The objects of a group with their working values and distances.
struct ClusterSetUp {
    pattern::GroupCases Cases;
    pattern::ClusterObjects Objects;
    pattern::ClusterVariables Variables;
    pattern::ProfileMetric Metric;
    pattern::ObjectDistances Distances;

    ClusterSetUp(const ClusterSetUp&) = delete;
    ClusterSetUp(const std::vector<std::vector<double>>& rows, bool standardize,
                 pattern::DistanceType type = pattern::DistanceType::Ased,
                 pattern::FusionMethod method = pattern::FusionMethod::Average, std::vector<double> weights = RawWeights)
        : Cases(CasesOf(rows)), Objects(pattern::FormObjects(Cases)) {
        Variables = pattern::DescribeClusterVariables(Cases, Objects, weights, standardize);
        pattern::MakeWorkingValues(Objects, Variables);
        Metric = {type, Variables.Weight,
                  method == pattern::FusionMethod::Median ? static_cast<double>(Objects.Variables) : 1.0};
        Distances = pattern::BuildDistanceMatrix(Objects, Metric, method == pattern::FusionMethod::Ward);
    }
};

}  // namespace tesmora::test
