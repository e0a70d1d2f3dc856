#pragma once
// The design tables and messages of the two-way comparison: the table of sample sizes, the
// design check of a conditional group, the head of each dependent variable with its table of
// acceptable cases, and the notes of an incomplete design. Each writes the lines it is given.

#include <string>

#include "comparisons/TwoWayDesign.hpp"

namespace tesmora::run {
class FilteredReport;
class Program;
}

namespace tesmora::comparisons {

// An incomplete design (an empty cell in a row and a column with cases) still shows its table of
// means up to this many analysed rows and columns.
inline constexpr int MostLinesOfIncompleteDesign = 11;

// The names of the two factors as the run prints them.
struct TwoWayNames {
    const run::Program& Program;
    const TwoWayFactors& Factors;

    std::string A() const;
    std::string B() const;
    // "Groups/categories of variable: "B"", or for a factor B coded by its observed values
    // "Values of variable "B"" (Hungarian "'B' szerinti csoportok", "a B változó értékei").
    std::string ColumnFactorTitle() const;
};

// WriteTwoWayTable's modes: every row and column, or those with cases and the totals.
enum class TwoWayTableRows { All, Nonempty };

// A two-way frequency table in blocks of at most 11 columns, the totals last.
void WriteTwoWayTable(const TwoWayNames& names, const TwoWayCounts& counts, TwoWayTableRows mode,
                      run::FilteredReport& out);

// The two factors and the table of the group's sample sizes.
void WriteSampleSizeTable(const TwoWayNames& names, const TwoWayCounts& counts, run::FilteredReport& out);

// Whether the group's design can be analysed: at least two rows and two columns of two cases or
// more, and no empty cell in a row and column with cases unless both have at most 11 such lines.
// Otherwise its reasons.
bool CheckTwoWayDesign(const run::Program& program, const TwoWayCounts& counts, run::FilteredReport& out);

// The head of a dependent variable: its name, its acceptable and excluded cases, the warning
// when some rows or columns are left out and, with excluded cases, the table of the acceptable
// ones. False, after the error lines, when fewer than two rows or columns can be analysed.
bool WriteDependentVariableHeader(const TwoWayNames& names, int variable, const TwoWayCounts& counts, int groupCases,
                                  run::FilteredReport& out);

// The two lines that refuse an incomplete design, after an empty line.
void WriteIncompleteDesignRefusal(const run::Program& program, run::FilteredReport& out);
// After the table of means of an incomplete design: the refusal and why the table shows zeros.
void WriteIncompleteDesignNote(const run::Program& program, run::FilteredReport& out);

// The text followed by `width` - 2 x its length blanks (none when that is not positive).
std::string PaddedToDoubleWidth(const std::string& text, int width);

}  // namespace tesmora::comparisons
