#pragma once
// The tables of the two-way comparison of one dependent variable: tables of cell values (means,
// standard deviations) over the analysed rows and columns, and the ANOVA table with its notes.

#include <span>
#include <vector>

#include "comparisons/TwoWayAnova.hpp"
#include "comparisons/TwoWayTables.hpp"

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::comparisons {

// The averages of a table of cell values: of each analysed row and of each analysed column.
struct CellTableAverages {
    std::span<const long double> Rows;
    std::span<const long double> Columns;
};

// A table of cell values (analysed row outer, analysed column inner) in blocks of 11 columns,
// with the averages of the rows in the last block and those of the columns under every block
// when they are given.
void WriteCellTable(const TwoWayNames& names, const TwoWayCellStatistics& cells, std::span<const long double> values,
                    const CellTableAverages* averages, run::FilteredReport& out);

// The ANOVA table of the variable: its title and headings, the rows of A, B, their interaction
// (unless it is the error term) and the error, and the notes. The marks of A and B count for the
// significance filter.
void WriteTwoWayAnovaTable(const TwoWayNames& names, int variable, const TwoWayAnovaResult& anova,
                           run::FilteredReport& out);

}  // namespace tesmora::comparisons
