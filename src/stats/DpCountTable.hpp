#pragma once
// A square table of counts written in blocks of at most ten columns, rows and columns labelled
// "DP" + number (the dense points of the dense-point analysis).

#include <cstdint>
#include <string_view>
#include <vector>

#include "run/ReportWriter.hpp"

namespace tesmora::stats {

// counts[row][column], both counted from 1; row 0 holds the column totals, column 0 the row totals
// and counts[0][0] the grand total.
using CountGrid = std::vector<std::vector<std::int32_t>>;

void WriteDpCountTable(run::ReportWriter& report, std::string_view title, std::string_view cornerLabel,
                       std::string_view headLabel, const CountGrid& counts, int rows, int columns, bool withTotals);

}  // namespace tesmora::stats
