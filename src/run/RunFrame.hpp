#pragma once
// The frame of every analysis run, once for all families: the critical-value tables of the
// analysis are loaded before the report opens (a missing table changes nothing), the report opens
// under the run's banner and the analysis's title (or the run's own) and the run's work is made
// ready (an R run's work folder), the selection is read from the role table into xnn, the columns
// the run reads are parsed once, the family prepares its run, the cases are split by the
// conditional grouping variable (its coding in slot 0, the group table in the report unless the
// run leaves it out), the family analyses each group that has cases, and the report is closed and
// shown.
//
// A family's run routine, started by its dialog's Run through the analysis registry:
//
//     void RunDescriptives(run::Program& program, const DescriptiveOptions& options) {
//         run::RunSteps steps;
//         steps.Prepare = [&](run::AnalysisRun& run) { ...notices, checks...; return true; };
//         steps.AnalyseGroup = [&](run::AnalysisRun& run, const run::ConditionalGroup& group) {
//             WriteGroupHeader(...);
//             run.ForEachCase(group, [&](const run::CaseRow& row) { ...row.Values[k]... });
//             ...
//             return true;
//         };
//         run::RunAnalysis(program, options.AnalysisCode, steps);
//     }

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/ReportFrame.hpp"
#include "run/RunProgress.hpp"
#include "table/Coding.hpp"
#include "table/ResultVariable.hpp"
#include "table/TableState.hpp"

namespace tesmora::run {

class Program;
struct AnalysisDeclaration;

// The variables with a role letter in VariableRoleTable, in variable order.
std::vector<int> VariablesWithRole(const table::TableState& table, char role);

// The variables of a run.
struct RunSelection {
    std::vector<int> Analysed;  // role X, in variable order: xnn entries 1..Analysed.size()
    int CondVar = 0;            // role N (the last of several), xnn's last entry; 0 without one
};

// One conditional group of a run; without a conditional grouping variable, every case.
struct ConditionalGroup {
    int Index = 1;
    int Size = 0;                               // its cases
    const table::CodingSlot* Coding = nullptr;  // slot 0, the conditional grouping variable's
    int CondVar = 0;

    bool Conditional() const { return Coding != nullptr; }
    // Its label cut to the report's group-name width; empty without a conditional grouping variable.
    std::string Name() const;
    bool Contains(Program& program, int row) const;
};

// A case as GetCase reads it: entries 1..Nv of xnn.
struct CaseRow {
    int Row = 0;
    const std::vector<double>& Values;
    const std::vector<std::uint8_t>& Missing;  // 1 missing, 0 usable
};

class AnalysisRun;

// A report title in both languages.
struct ReportTitle {
    std::string_view English;
    std::string_view Hungarian;
};

struct RunSteps {
    // The report's title when this run's differs from the analysis's (a kind of the analysis with
    // a name of its own); none: the analysis's title.
    std::optional<ReportTitle> Title;
    // The banner the report opens with: the R analyses' for a run in R.
    ReportBanner Banner = ReportBanner::Program;
    // As the report opens, below its title: what the run makes ready for its work, such as an R
    // run's work folder (see OpenOutput); none when empty. A file it cannot write, or a refusal
    // (an R work folder that cannot serve), ends the run before anything else, without a report.
    WorkOpening OpenWork;
    // The variables GetCase reads after the analysed ones, in this order (the conditional
    // grouping variable comes last by itself); none when empty.
    std::function<std::vector<int>(const RunSelection&)> MoreColumns;
    // After the report has opened and the selection is read, before the conditional groups:
    // the run's notices and own checks. False: no group is analysed; the report closes and shows.
    std::function<bool(AnalysisRun&)> Prepare;
    // The work of one group with cases, in group order. False ends the run at once: the report
    // closes and shows without the later groups.
    std::function<bool(AnalysisRun&, const ConditionalGroup&)> AnalyseGroup;
    // After the last group, when no group ended the run: the sections that follow all groups.
    std::function<void(AnalysisRun&)> AfterGroups;
    // Once the report has closed, whether or not a group ended the run, before the report shows:
    // the run's last work in what OpenWork made ready (in the R work folder: merging the groups'
    // outputs, removing work files), which stays the run's until this step has ended.
    std::function<void()> Finish;
    // After Finish, however the run ended: gives up what OpenWork took.
    std::function<void()> CloseWork;
    // The letters of the group names in the table of the conditional groups.
    std::size_t GroupLabelWidth = table::LongLabelWidth;
    // Whether the report lists the conditional groups with their frequencies before the first.
    bool ConditionalGroupTable = true;
};

// A run under way, as the frame hands it to the family's steps.
class AnalysisRun {
public:
    // Its progress goes to the status bar of the analysis's dialog.
    AnalysisRun(run::Program& program, const AnalysisDeclaration& analysis);

    run::Program& Program() const { return program_; }
    const AnalysisDeclaration& Analysis() const { return analysis_; }
    RunProgress& Progress() { return progress_; }
    // Reads every case of the group with GetCase, in row order; a long pass says where it is.
    void ForEachCase(const ConditionalGroup& group, const std::function<void(const CaseRow&)>& read);

    RunSelection Selection;

private:
    // The rows of a conditional group; the first call sorts every row into its group, so that
    // a group's pass reads its own cases only.
    const std::vector<int>& RowsOf(const ConditionalGroup& group);

    run::Program& program_;
    const AnalysisDeclaration& analysis_;
    RunProgress progress_;
    std::vector<std::vector<int>> groupRows_;
};

// The run of an analysis code (see the top of this file); a code not built yet says so.
void RunAnalysis(Program& program, int code, const RunSteps& steps);

// The table of the conditional groups that opens the results of a run with a conditional
// grouping variable: its name, then index, name and number of cases of each group.
void WriteConditionalGroupTable(Program& program, int condVar, const table::CodingSlot& groups,
                                const std::vector<int>& sizes, std::size_t labelWidth = table::LongLabelWidth);

// What the listwise lines at the end of a group header say, if anything.
enum class ListwiseLines { None, Selected, AllSelected };

// How a family's group header departs from the common one (the defaults).
struct GroupHeaderStyle {
    int BlankLinesBeforeFirst = 2;  // before the group line of group 1
    int BlankLinesBeforeLater = 2;  // before that of the later groups
    bool BlankLineAfter = true;     // after the group line
    int CaseLinesUpTo = 0;          // the lines of the cases only for groups of at most this many; 0: always
    ListwiseLines Listwise = ListwiseLines::Selected;
    std::string_view CasesReadLabel = "Total number of cases read:    ";  // its English text
};
inline constexpr GroupHeaderStyle CommonGroupHeader{};
inline constexpr GroupHeaderStyle CorrelationMatrixGroupHeader{.Listwise = ListwiseLines::AllSelected};
inline constexpr GroupHeaderStyle CrosstabGroupHeader{.BlankLineAfter = false, .Listwise = ListwiseLines::None};
inline constexpr GroupHeaderStyle BivariateGroupHeader{
    .BlankLinesBeforeFirst = 1, .BlankLinesBeforeLater = 1, .Listwise = ListwiseLines::None};
inline constexpr GroupHeaderStyle OneWayComparisonGroupHeader{
    .BlankLinesBeforeFirst = 1, .CaseLinesUpTo = 20000, .Listwise = ListwiseLines::None};

// The header before the results of a group: with a conditional grouping variable the group's
// index and name and its number of cases, always the number of cases read, and (by the style)
// the number of the group's listwise complete cases.
void WriteGroupHeader(Program& program, const ConditionalGroup& group, const GroupHeaderStyle& style,
                      int listwiseCases = 0);

// A variable the run adds to the table, named after `name` made unique (the long name too when
// it has none); NI and the run's name tables (vnam, vnamlong) grow with it. Growing the tables may
// move every name in them: a caller copies a name it still needs after this call. The new
// variable's number, or nothing (after a message) when the table is full.
std::optional<int> AddRunResultVariable(Program& program, table::ResultVariable variable,
                                        std::span<const std::string> caseValues);

}  // namespace tesmora::run
