#pragma once
// What the runs of the comparison modules of dependent and two-factor designs (codes 22-26) share:
// their group headers and limit lines, the number cells of their tables, decimals by magnitude and
// the rounding of halves.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::run {
class AnalysisRun;
class FilteredReport;
class Program;
class ReportWriter;
struct ConditionalGroup;
struct RunSelection;
}  // namespace tesmora::run

namespace tesmora::table {
struct TableState;
}

namespace tesmora::comparisons {

class ComparisonDialog;

// Limits of a run: dependent variables, and usable cases of a conditional group.
inline constexpr int MaxDependentVariables = 100;
inline constexpr int MaxGroupCases = 20000;

// Decimals of a number by its size: 0 from 1,000,000, 1 from 1000, 2 from 10, 3 from 0.1, else 4.
int DecimalsForMagnitude4(double x);

// Whether the case just read has no missing value among positions 1..nv of its flags.
bool CaseIsComplete(std::span<const std::uint8_t> missing, int nv);

// The number cells of the comparison tables. The rank comparison zeroes values below 1e-5, writes
// the overflow word where the others leave a cell empty, and writes zero with decimals.
enum class CellVariant { Standard, Rank };

// The decimals of a mean square: 6 below 0.001, 5 below 0.01, 4 below 0.1, else 3.
int MeanSquareDecimals(double x);

// The text of a cell holding x / n (x itself for a divisor n of 11 or more): "......" for n near 0
// or for d < 0 with c < 0; "TooBig" ("TúlNagy") when w > 2 and the value reaches 10^w; otherwise
// with d decimals (1..7), or with decimals by size, whole numbers and values next to 1 without
// them for d < 8 and zero as "0" for d = 9.
std::string ComparisonCellText(int w, int d, double x, double c, double n, bool english, char decimalSep,
                               CellVariant variant = CellVariant::Standard);
// Writes that cell: a TAB and the text; in HTML reports the text is right-aligned in w letters.
void FormatComparisonCell(run::Program& program, int w, int d, double x, double c, double n,
                          CellVariant variant = CellVariant::Standard);

// For the length of a run, short names of more than five letters are printed with their first
// letter as it is and the rest in lower case (ASCII capitals only).
void LowerLongShortNames(table::TableState& table);

// The modules of the comparison frame, as far as their group headers differ.
enum class ComparisonModule { RepeatedMeasures, TwoWay, Mixed, TwoWayRank, InterRater };

// The header of a conditional group (index and name with a conditional grouping variable, the
// cases read and in the group, the usable cases where the module shows them) and, where the module
// wants it, the notation of the significance marks.
void WriteComparisonGroupHeader(run::Program& program, const run::ConditionalGroup& group,
                                ComparisonModule module, int usableCases);

// The refusals of a run or a group: more dependent variables than allowed; more usable cases than
// allowed; fewer usable cases than `least`. `lead` goes before the line of the count of cases.
void WriteTooManyVariables(run::Program& program, int variables);
void WriteTooManyCases(run::Program& program, int cases, std::string_view lead = {});
void WriteTooFewCases(run::Program& program, int cases, int least, std::string_view lead = {});
// The lines of WriteTooFewCases, for a module that holds a variable's lines back.
std::vector<std::string> TooFewCasesLines(const run::Program& program, int cases, int least,
                                          std::string_view lead = {});

// "DEPENDENT VARIABLES:", a line per variable with its long name where that says more, and an
// empty line.
void WriteDependentVariables(run::Program& program, const std::vector<int>& variables);

// The usable cases of a conditional group: those without a missing value among the columns read.
struct UsableCases {
    int Count = 0;               // also beyond the limit, where no values are kept
    int Columns = 0;             // Nv: the dependent variables first, the conditional grouping variable last
    std::vector<double> Values;  // row-major, Columns values per kept case
    double Value(int c, int k) const {
        return Values[static_cast<std::size_t>(c) * static_cast<std::size_t>(Columns) + static_cast<std::size_t>(k - 1)];
    }
};

// What the modules of the comparison frame read from the comparison dialog.
struct ComparisonOptions {
    int TrimPercent = 0;  // 0..25; trimmed statistics from 1 on
    int CommonScale = 0;  // 0 interval, 1 ordinal, 2 nominal
    bool SignificanceFilterOn = false;
    int SignificanceFilterLevel = 0;  // 0, 1, 2 for 10%, 5%, 1%; read only while the filter is on
};
// The edits are read as the dialog keeps them: a text that is no whole number counts as the default.
ComparisonOptions ReadComparisonOptions(const ComparisonDialog& dialog);

// One dependent variable of a group, as the frame hands it to the module.
struct DependentVariablePass {
    int Position = 0;  // k: 1..V, its column in UsableCases
    int Variable = 0;  // its variable number
    const ComparisonOptions& Options;
    // Its lines and significance marks: they reach the report when the significance filter lets them
    // through, or always when the filter is off.
    run::FilteredReport& Out;
};

// How a module of repeated measures or two-factor designs runs on the comparison frame.
struct ComparisonSteps {
    ComparisonModule Module = ComparisonModule::RepeatedMeasures;
    int LeastVariables = 2;  // dependent variables
    int LeastCases = 3;      // usable cases of a group
    // The columns read after the dependent variables (the grouping variables), as the run frame's.
    std::function<std::vector<int>(const run::RunSelection&)> MoreColumns;
    // The module's analysis of a group whose usable cases are within the limits; false ends the run.
    std::function<bool(run::AnalysisRun&, const run::ConditionalGroup&, const UsableCases&)> AnalyseGroup;
    // Whether the dialog's significance filter applies to the module's dependent variables.
    bool SignificanceFilter = false;
    // After AnalyseGroup, the module's analysis of each dependent variable of the group in turn.
    std::function<void(run::AnalysisRun&, const run::ConditionalGroup&, const UsableCases&, DependentVariablePass&)>
        AnalyseVariable;
};

// The run of a comparison module: the number of dependent variables checked (at most 100), short
// names of more than five letters in lower case after their first, the list of dependent variables,
// with the filter's notice when the module's significance filter is on, then per conditional group with
// cases its header, the check of its usable cases and the module's analysis of the group and of each
// dependent variable.
void RunComparison(run::Program& program, int code, const ComparisonSteps& steps);

}  // namespace tesmora::comparisons
