#pragma once
// Levene's test of equal variances in the analysed cells of a two-way design: the one-way
// analysis of variance of the absolute deviations of the values from their cell means.

#include <optional>
#include <string>

#include "comparisons/TwoWayAnova.hpp"
#include "comparisons/TwoWayDesign.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

struct TwoWayNames;

struct TwoWayLeveneTest {
    int Df1 = 0;
    double Df2 = 0.0;
    double F = 0.0;
    double P = 1.0;
    std::string Mark;
};

// The test over the analysed cells (row outer, column inner) of two cases or more. A cell whose
// absolute deviations do not vary takes 0.33 times the smallest SD of deviations that does. None
// when fewer than two cells have two cases, or when the cells, or the cells times the coded
// columns, exceed 5000.
std::optional<TwoWayLeveneTest> ComputeTwoWayLeveneTest(const TwoWayCellValues& values,
                                                        const TwoWayCellStatistics& cells, int codedColumns);

// The test line and, with the filter off and at most 20 cells, the cells' sizes, means and SDs.
// Nothing counts for the significance filter.
void WriteLeveneTests(const TwoWayNames& names, const TwoWayCellValues& values, const TwoWayCellStatistics& cells,
                      bool filterOn, run::FilteredReport& out);

}  // namespace tesmora::comparisons
