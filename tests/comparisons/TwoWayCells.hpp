#pragma once
// The cells of a two-way design for the statistics tests: sizes[i][j] cases of cell (i+1, j+1),
// their values cell after cell.

#include <gtest/gtest.h>

#include <vector>

#include "comparisons/TwoWayDesign.hpp"

namespace tesmora::test {

inline comparisons::TwoWayCellValues Cells(const std::vector<std::vector<int>>& sizes,
                                           const std::vector<double>& values) {
    comparisons::TwoWayGroupCases cases;
    cases.Variables = 1;
    cases.Counts = comparisons::TwoWayCounts(static_cast<int>(sizes.size()), static_cast<int>(sizes.front().size()));
    std::size_t next = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        for (std::size_t j = 0; j < sizes[i].size(); ++j) {
            for (int c = 0; c < sizes[i][j]; ++c) {
                cases.Row.push_back(static_cast<int>(i) + 1);
                cases.Column.push_back(static_cast<int>(j) + 1);
                cases.Values.push_back(values.at(next++));
                cases.Missing.push_back(0);
                ++cases.Count;
            }
        }
    }
    EXPECT_EQ(next, values.size());
    return comparisons::CellValuesOf(cases, 1);
}

}  // namespace tesmora::test
