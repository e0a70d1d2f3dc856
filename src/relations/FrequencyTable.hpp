#pragma once
// The two-way frequency-table engine: checks a counted table, prints it (counts and, on request,
// percentages and expected frequencies), its measures of association, the chi-square test of
// independence, Fisher's exact test of a 2 x 2 table, pairwise comparisons of categories,
// inter-rater agreement and the test of monotonicity. Serves the crosstab analysis and the
// one-way comparison's nominal dependent variables.

#include <cstdint>
#include <string>
#include <vector>

#include "table/Coding.hpp"

namespace tesmora::stats {
struct CriticalTables;
}

namespace tesmora::run {
class FilteredReport;
}

namespace tesmora::relations {

// The most categories of either variable.
inline constexpr int kMaxCategories = 100;

// A counted table: row i, column j (0-based) at Counts[i·Columns + j].
struct CrossTable {
    std::string RowName;     // the row variable's short name
    std::string ColumnName;  // the column variable's
    int Rows = 0;
    int Columns = 0;
    std::vector<std::int32_t> Counts;
    std::vector<std::string> RowLabels;     // printed cut to 15 characters
    std::vector<std::string> ColumnLabels;  // printed cut to 10 characters
    table::CodingKind ColumnKind = table::CodingKind::None;  // observed values: "Values of variable"
};

// Whether a section is printed: never, when the test of independence is significant at .10, always.
enum class Show : std::uint8_t { No = 0, IfSignificant = 1, Always = 2 };

struct CrosstabRequest {
    CrossTable Table;
    // 21: a nominal dependent variable of the one-way comparison (row percents when the test is
    // significant at .10, row comparisons, Yule's Q); 34: the crosstab analysis with the options.
    int Code = 34;
    Show Expected = Show::No;
    Show RowPercents = Show::No;  // also lets the rows be compared pairwise
    Show ColumnPercents = Show::No;
    Show TotalPercents = Show::No;
    Show CompareColumns = Show::No;
    Show Monotonicity = Show::No;
    Show Prediction = Show::No;
    Show Interrater = Show::No;
    bool ListOnlyTables = false;  // nothing after the tables
    bool JaccardLine = false;     // the Jaccard index of a 2 x 2 table
    bool English = true;
};

// What the caller may keep of an analysed table.
struct CrosstabResult {
    bool Analysed = false;  // the table was complete and its statistics were computed
    bool TwoByTwo = false;
    double ChiSquare = 0.0;
    int Df = 0;
    double Jaccard = 0.0;  // of a 2 x 2 table
};

// Writes the analysis of the table into out; the marks of the test of independence, Fisher's
// test and the test of monotonicity count for out's filter. Needs the chi-square critical values.
CrosstabResult CrosstabAnalysis(run::FilteredReport& out, const stats::CriticalTables& tables,
                                const CrosstabRequest& request);

}  // namespace tesmora::relations
