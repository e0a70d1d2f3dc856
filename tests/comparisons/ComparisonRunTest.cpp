// The run of the comparison modules, on a module whose own analysis is still empty: the dependent
// variables' limits and list, the group headers and the limits of the usable cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/ComparisonFrame.hpp"
#include "comparisons/RoleMoves.hpp"
#include "run/FilteredReport.hpp"
#include "run/RunFrame.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;

// The English title registers the analysis and also marks where Run finds the report body.
constexpr const char* kTitle = "One-way comparison of repeated measures";

// The usable cases of each group the skeleton's analysis was given.
std::vector<int> analysedGroups;
// The steps of the skeleton's run; each table starts it with an analysis of groups only.
ComparisonSteps skeletonSteps;

// This is the registered run callback, and it reads the global skeletonSteps at call time. A test
// may therefore replace those steps after building its table and before clicking Run.
void RunSkeleton(run::Program& program) { RunComparison(program, OneWayRepeatedCode, skeletonSteps); }

// The only step records each group's usable case count. Tests compare analysedGroups to see which
// groups reached analysis and with how many cases.
ComparisonSteps GroupsOnly() {
    ComparisonSteps steps;
    steps.AnalyseGroup = [](run::AnalysisRun&, const run::ConditionalGroup&, const UsableCases& usable) {
        analysedGroups.push_back(usable.Count);
        return true;
    };
    return steps;
}

// Declares one analysis under OneWayRepeatedCode with the two critical-value table loaders. The
// missing-table test depends on those loaders.
run::ProgramDeclarations Skeleton() {
    run::ProgramDeclarations added;
    added.Analyses.push_back(
        run::Analysis(OneWayRepeatedCode, kTitle, "Összetartozó minták egyszempontos összehasonlítása")
            .Dialog<ComparisonDialog>()
            .Run(&RunSkeleton)
            .Tables({&stats::LoadFTable, &stats::LoadStudentizedRangeTable}));
    return added;
}

struct SkeletonTable : test::TestTable {
    // The body copies the stattab folder into the test's program folder so that the loaders find
    // their files. It then resets the dialogs, sets the analysis code and activates the dialog.
    // Finally it clears analysedGroups and restores GroupsOnly, so each table built inside a loop
    // starts fresh, and any custom steps must be set after construction.
    explicit SkeletonTable(const std::vector<test::TestVariable>& variables)
        : TestTable(variables, true, '.', Skeleton()), Dialog(Program().Window<ComparisonDialog>()) {
        std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", f.ProgDir() / "stattab",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = OneWayRepeatedCode;
        Dialog.FormActivate();
        analysedGroups.clear();
        skeletonSteps = GroupsOnly();
    }
    // Moves the dependent variables into their role and, if a condition variable is given, that
    // one too. It then clicks Run and returns the report lines under the title.
    Lines Run(const Lines& dependent, const std::string& condition = {}) {
        Move(dependent, Dialog.dependentArrow);
        if (!condition.empty()) Move({condition}, Dialog.conditionArrow);
        Dialog.runButton.Click();
        return ReportBody(kTitle);
    }
    void Move(const Lines& names, ui::SpeedButton& arrow) { MoveToRole(Dialog, names, arrow); }
    ComparisonDialog& Dialog;
};

TEST(ComparisonRun, ListsTheDependentVariablesAndHeadsTheGroup) {
    SkeletonTable t({{"ABCDEFG", {"1", "2", "3", "4"}}, {"ABCDE", {"1", "", "3", "4"}}});
    // The seven-letter name is shown lowered with its long name, and ABCDE is shown unchanged.
    // Four cases are read, but only 3 are usable because ABCDE's second value is empty.
    const Lines expected = {"DEPENDENT VARIABLES:",
                            "Abcdefg (var_1_long)",
                            "ABCDE",
                            "",
                            "Total number of cases read:        4",
                            "Number of usable (complete) cases here:     3",
                            "",
                            "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"};
    EXPECT_EQ(t.Run({"ABCDEFG", "ABCDE"}), expected);
    EXPECT_EQ(analysedGroups, std::vector<int>{3});
}

TEST(ComparisonRun, AnEmptyFirstGroupLeavesOutTheNotation) {
    // G codes every case 2, so group one is empty and gets no header. Group two's header then
    // comes without the notation line that follows only the first group's header.
    SkeletonTable t({{"A", {"1", "2", "3", "4"}}, {"B", {"1", "2", "3", "4"}}, {"G", {"2", "2", "2", "2"}, "1=one;/2=two;/", "codes"}});
    const Lines report = t.Run({"A", "B"}, "G");
    EXPECT_EQ(std::count(report.begin(), report.end(), "GROUP INDEX: 2.  GROUP NAME: two"), 1);
    EXPECT_EQ(std::find(report.begin(), report.end(), "GROUP INDEX: 1.  GROUP NAME: one"), report.end());
    for (const std::string& line : report) EXPECT_FALSE(line.starts_with("Notation")) << line;
    // Only the non-empty group is analysed, and all 4 of its cases are usable.
    EXPECT_EQ(analysedGroups, std::vector<int>{4});
}

TEST(ComparisonRun, AtMostAHundredDependentVariables) {
    // Each pass builds a fresh table with v variables. 100 variables run normally with one group
    // of 3 cases. 101 variables give a two-line refusal and no analysis.
    for (const int v : {100, 101}) {
        SCOPED_TRACE(v);
        std::vector<test::TestVariable> variables;
        Lines names;
        for (int i = 1; i <= v; ++i) {
            names.push_back("V" + std::to_string(i));
            variables.push_back({names.back(), {"1", "2", "3"}});
        }
        SkeletonTable t(variables);
        const Lines report = t.Run(names);
        if (v == 100) {
            ASSERT_FALSE(report.empty());
            EXPECT_EQ(report.front(), "DEPENDENT VARIABLES:");
            EXPECT_EQ(analysedGroups, std::vector<int>{3});
        } else {
            EXPECT_EQ(report, (Lines{"Number of selected variables: V = 101",
                                     "Since V is greater than 100, no analysis is performed."}));
            EXPECT_TRUE(analysedGroups.empty());
        }
    }
}

TEST(ComparisonRun, UsableCasesBetweenThreeAndTwentyThousand) {
    struct Case {
        int rows, missing;
        Lines tail;
    };
    // 20001 rows with one value blanked leave 20000 usable cases, which is the top of the range,
    // so the group is analysed. 20001 complete rows exceed it, and 2 rows fall below 3. In both
    // refusals the header lines still come before the message. Counts are right-aligned, so 2 is
    // printed with padding.
    const Case cases[] = {
        {20001, 1, {"Number of usable (complete) cases here: 20000", "", "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"}},
        {20001, 0, {"Number of usable (complete) cases here: 20001", "", "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                    "Number of cases without missing values: N = 20001",
                    "Since N is too big (> 20000), no analysis is performed."}},
        {2, 0, {"Number of usable (complete) cases here:     2", "", "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
                "Number of cases without missing values: N = 2", "Since N is less than 3, no analysis is performed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows - c.missing);
        // B copies A and blanks its first entries, so the usable count is rows minus missing.
        Lines values(static_cast<std::size_t>(c.rows), "1");
        Lines other = values;
        for (int m = 0; m < c.missing; ++m) other[static_cast<std::size_t>(m)] = "";
        SkeletonTable t({{"A", values}, {"B", other}});
        const Lines report = t.Run({"A", "B"});
        // Guards the tail comparison so that the subtraction below cannot step before begin.
        if (report.size() < c.tail.size()) {
            ADD_FAILURE() << "expected report.size() >= c.tail.size(), got " << ::testing::PrintToString(report.size());
            continue;
        }
        EXPECT_EQ(Lines(report.end() - static_cast<std::ptrdiff_t>(c.tail.size()), report.end()), c.tail);
        // Only the 20000-case row reaches group analysis.
        EXPECT_EQ(analysedGroups.size(), c.missing == 1 ? 1u : 0u);
    }
}

TEST(ComparisonRun, AMissingCriticalValueTableRefusesTheRunWithItsMessage) {
    // Each critical-value table file is removed in turn. The data is marked unchanged first so
    // that the check below shows the refused run did not touch it.
    for (const char* file : {"ftab.mst", "tstab.txt"}) {
        SCOPED_TRACE(file);
        SkeletonTable t({{"A", {"1", "2", "3"}}, {"B", {"1", "2", "3"}}});
        std::filesystem::remove(t.f.ProgDir() / "stattab" / file);
        t.f.Data().MarkUnchanged();
        t.Run({"A", "B"});
        EXPECT_TRUE(t.Host().MessageShown("is missing. No analysis is performed."));
        EXPECT_TRUE(analysedGroups.empty());
        EXPECT_TRUE(t.f.Data().Unchanged());
        // The program goes on: with the table back the next run is made.
        std::filesystem::copy(std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab" / file, t.f.ProgDir() / "stattab" / file);
        t.Dialog.runButton.Click();
        EXPECT_EQ(analysedGroups, std::vector<int>{3});
    }
}

TEST(ComparisonRun, EachModulesGroupHeader) {
    struct Case {
        ComparisonModule module;
        int index, usable;
        Lines expected;
    };
    // The narrow form has two spaces instead of three before the 5% mark. The cases show it only
    // for TwoWayRank and InterRater.
    const std::string wide = "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001";
    const std::string narrow = "Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001";
    const std::string usable9 = "Number of usable (complete) cases here:     9";
    const std::string longRead = "Total number of cases read:        4";
    const std::string shortRead = "Total number of cases read:     4";
    // RepeatedMeasures and Mixed print the long cases-read line and a usable count. The two-way
    // kinds print the short line without a count. TwoWay shows the notation with 9 usable cases at
    // index 1 but not with 8.
    const Case cases[] = {
        {ComparisonModule::RepeatedMeasures, 1, 9, {longRead, usable9, "", wide}},
        {ComparisonModule::RepeatedMeasures, 2, 9, {longRead, usable9}},
        {ComparisonModule::Mixed, 2, 9, {longRead, usable9, "", wide}},
        {ComparisonModule::Mixed, 1, 2, {longRead, "Number of usable (complete) cases here:     2"}},
        {ComparisonModule::TwoWay, 1, 9, {shortRead, "", wide}},
        {ComparisonModule::TwoWay, 1, 8, {shortRead}},
        {ComparisonModule::TwoWayRank, 1, 9, {shortRead, "", narrow}},
        {ComparisonModule::InterRater, 1, 9, {shortRead, "", narrow}},
        {ComparisonModule::InterRater, 2, 9, {shortRead}},
    };
    SkeletonTable t({{"A", {"1", "2", "3", "4"}}});
    // Mx is set to 4, and every group below also carries 4, matching the cases-read lines of 4.
    t.Program().Table.Mx = 4;
    for (const Case& c : cases) {
        // The trace packs module, index and usable into one number; for example, index 2 with 9
        // usable cases ends in 29.
        SCOPED_TRACE(static_cast<int>(c.module) * 100 + c.index * 10 + c.usable);
        const run::ConditionalGroup group{c.index, 4};
        // The header is written directly into a captured report, without a full run.
        EXPECT_EQ(t.Report([&] { WriteComparisonGroupHeader(t.Program(), group, c.module, c.usable); }), c.expected);
    }
}

// Every file below a folder.
std::set<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    // Records every path found recursively, so that snapshots taken before and after a run can be
    // compared.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) files.insert(entry.path());
    return files;
}

TEST(ComparisonRun, TheSignificanceFilterLetsThroughTheVariablesWithAMarkAboveItsLevel) {
    struct Case {
        bool filterOn;
        int level;  // 0, 1, 2: RadioButton6, 7, 8
        Lines reported;
    };
    // With the filter on, level 1 (5%) lets only B's "*" through, level 0 (10%) lets both marks
    // through, and level 2 (1%) lets neither through. With the filter off, both variables are
    // reported.
    const Case cases[] = {{true, 1, {"B"}}, {true, 0, {"A", "B"}}, {true, 2, {}}, {false, 1, {"A", "B"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.filterOn) + " " + std::to_string(c.level));
        SkeletonTable t({{"A", {"1", "2", "3"}}, {"B", {"1", "2", "3"}}});
        // A skeleton of a two-way module: A has a "+" result, B a "*" result.
        skeletonSteps.Module = ComparisonModule::TwoWay;
        skeletonSteps.SignificanceFilter = true;
        skeletonSteps.AnalyseVariable = [&t](run::AnalysisRun&, const run::ConditionalGroup&, const UsableCases&,
                                             DependentVariablePass& pass) {
            const std::string& name = t.Program().Table.vnam[static_cast<std::size_t>(pass.Variable)];
            pass.Out.Line("Results of " + name);
            pass.Out.Cell(pass.Position == 1 ? "+" : "*");
            pass.Out.EndLine();
            pass.Out.Mark(pass.Position == 1 ? "+" : "*");
        };
        t.Dialog.significanceFilter.Checked = c.filterOn;
        // All three levels are cleared first so that exactly one is checked, whatever the dialog's
        // defaults are.
        for (ui::RadioButton* level : {&t.Dialog.filterLevel10, &t.Dialog.filterLevel5, &t.Dialog.filterLevel1})
            level->Checked = false;
        (c.level == 0 ? t.Dialog.filterLevel10 : c.level == 1 ? t.Dialog.filterLevel5 : t.Dialog.filterLevel1).Checked = true;
        const std::set<std::filesystem::path> before = FilesBelow(t.f.ProgDir());
        const Lines report = t.Run({"A", "B"});

        Lines reported;
        for (const char* name : {"A", "B"}) {
            // A variable counts as reported when its results line appears. The next line must be
            // its cell, written with a leading tab.
            const auto line = std::find(report.begin(), report.end(), std::string("Results of ") + name);
            if (line == report.end()) continue;
            reported.push_back(name);
            if (line + 1 == report.end()) {
                ADD_FAILURE() << "expected line + 1 != report.end()";
                continue;
            }
            EXPECT_EQ(line[1], std::string("\t") + (reported.back() == "A" ? "+" : "*"));
        }
        EXPECT_EQ(reported, c.reported);
        const bool notice =
            std::find(report.begin(), report.end(), "Lack of significance can also be due to incomplete designs.") !=
            report.end();
        // The incomplete-design notice appears only when the filter is checked, whichever level is
        // chosen.
        EXPECT_EQ(notice, c.filterOn);
        // Nothing but the report is written: no work file in the program's folders or the current one.
        std::set<std::filesystem::path> after = FilesBelow(t.f.ProgDir());
        after.erase(t.Frame().ReportPath);
        std::set<std::filesystem::path> expected = before;
        expected.erase(t.Frame().ReportPath);
        EXPECT_EQ(after, expected);
        EXPECT_FALSE(std::filesystem::exists("$QEVoutt.tmp"));
    }
}

TEST(ComparisonRun, ModulesWithoutTheFilterReportEveryVariable) {
    SkeletonTable t({{"A", {"1", "2", "3"}}, {"B", {"1", "2", "3"}}});
    // No Module is set here. Even with the filter box checked, both variables print and no notice
    // appears.
    skeletonSteps.AnalyseVariable = [](run::AnalysisRun&, const run::ConditionalGroup&, const UsableCases&,
                                       DependentVariablePass& pass) {
        pass.Out.Line("Variable " + std::to_string(pass.Position));
    };
    t.Dialog.significanceFilter.Checked = true;
    const Lines report = t.Run({"A", "B"});
    EXPECT_EQ(Lines(report.end() - 2, report.end()), (Lines{"Variable 1", "Variable 2"}));
    EXPECT_EQ(std::find(report.begin(), report.end(), "Lack of significance can also be due to incomplete designs."),
              report.end());
}

TEST(ComparisonRun, ReadsTheTrimmingPercentAsAWholeNumberFromZeroToTwentyFive) {
    // Text that is not a number, or is empty, gives 0. 30 is capped at 25 and -3 is raised to 0.
    // "7,6" reads as 7.6 even though the table's separator is '.', and it rounds to 8.
    const std::pair<const char*, int> cases[] = {{"7", 7}, {"abc", 0}, {"", 0}, {"30", 25}, {"-3", 0}, {"7,6", 8}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        SkeletonTable t({{"A", {"1", "2", "3"}}, {"B", {"1", "2", "3"}}});
        std::vector<int> seen;
        skeletonSteps.AnalyseVariable = [&seen](run::AnalysisRun&, const run::ConditionalGroup&, const UsableCases&,
                                                DependentVariablePass& pass) { seen.push_back(pass.Options.TrimPercent); };
        t.Dialog.trimPercent.Text = text;
        const Lines report = t.Run({"A", "B"});
        // Each of the two dependent variables receives the same parsed value.
        EXPECT_EQ(seen, (std::vector<int>{expected, expected}));
        // The run went on and its report was closed and shown.
        if (report.empty()) {
            ADD_FAILURE() << "expected !report.empty()";
            continue;
        }
        EXPECT_EQ(report.front(), "DEPENDENT VARIABLES:");
        // The run must close its report output once it ends.
        EXPECT_FALSE(t.Frame().OutText.IsOpen());
    }
}

}  // namespace
}  // namespace tesmora::comparisons
