// An analysis that refuses one conditional group says so inside that group's section: its refusal
// stands after the group's header and before the next group's, and the next group is analysed.
// Most tables have a conditional grouping variable whose first group is over the analysis's limit
// of cases and whose second is under it; the others refuse the first group for its values, or
// every group for too many variables.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "pattern/PatternDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "rescaling/ScaledRun.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::test::grouprefusals {
namespace {

// Variables moved into a role of a dialog, the first of them the current one.
template <typename Dialog>
void Role(Dialog& dialog, const Lines& names, ui::SpeedButton& arrow) {
    // Makes the first name the current item of the offered list before MoveToRole moves the names
    // with the given arrow.
    dialog.offeredVariables.ItemIndex = dialog.offeredVariables.IndexOf(names.front());
    MoveToRole(dialog, names, arrow);
}

// A table of `big` cases in group 1 and 12 cases in group 2 (variable "g"): the measures x1..x3
// (each case of the big group a profile of its own), a clustering code "c" of three values, and
// the two factors "a" and "b" of two levels each.
std::vector<ScaledColumn> TwoGroups(int big) {
    // Seven columns in a fixed order that the loop below indexes: 0 to 2 are x1 to x3, 3 is c, 4
    // is a, 5 is b and 6 is g; the third field gives the value labels.
    std::vector<ScaledColumn> columns = {{"x1", {}, {}}, {"x2", {}, {}}, {"x3", {}, {}},
                                         {"c", {}, "1=one;/2=two;/3=three;/"},
                                         {"a", {}, "1=low;/2=high;/"},
                                         {"b", {}, "1=left;/2=right;/"},
                                         {"g", {}, "1=big;/2=small;/"}};
    // The fixed x1 to x3 values of group 2's twelve cases.
    const double small[12][3] = {{1.0, 2.0, 4.1}, {1.2, 2.5, 3.9}, {3.1, 1.1, 2.2}, {2.9, 1.4, 2.0},
                                 {5.0, 4.2, 1.3}, {4.7, 4.4, 1.1}, {2.2, 3.3, 4.4}, {2.5, 3.0, 4.0},
                                 {1.9, 5.1, 3.3}, {6.0, 2.7, 2.6}, {3.8, 3.9, 5.2}, {4.1, 1.7, 3.6}};
    // Rows 0 to big-1 form group 1; k restarts at 0 for the twelve rows of group 2.
    for (int i = 0; i < big + 12; ++i) {
        const bool inBig = i < big;
        const int k = inBig ? i : i - big;
        const std::size_t s = static_cast<std::size_t>(k);
        // In group 1, x1 = k%101 and x2 = k/101 differ for every k, so each case is its own
        // profile; for example, k = 205 gives x1 = 3, x2 = 2 and x3 = 205%7 = 2.
        columns[0].Values.push_back(inBig ? k % 101 : small[s][0]);
        columns[1].Values.push_back(inBig ? k / 101 : small[s][1]);
        columns[2].Values.push_back(inBig ? k % 7 : small[s][2]);
        // c cycles 1, 2, 3, a cycles 1, 2, and b runs 1, 1, 2, 2; for example, k = 5 gives c = 3,
        // a = 2 and b = 1.
        columns[3].Values.push_back(1 + k % 3);
        columns[4].Values.push_back(1 + k % 2);
        columns[5].Values.push_back(1 + (k / 2) % 2);
        columns[6].Values.push_back(inBig ? 1 : 2);
    }
    return columns;
}

// Analyses x1 to x3 with "g" as the condition; setUp runs before the condition role is set, so it
// can fill other roles.
void Pattern(ScaledTable& t, const std::function<void(pattern::PatternDialog&)>& setUp) {
    pattern::PatternDialog& dialog = t.Program().Window<pattern::PatternDialog>();
    ui::Fire(dialog.OnActivate);
    Role(dialog, {"x1", "x2", "x3"}, dialog.analysedArrow);
    if (setUp) setUp(dialog);
    Role(dialog, {"g"}, dialog.conditionArrow);
    dialog.runButton.Click();
}

// Sets the dependent variables, the grouping variables when any are given, the optional setUp and
// then condition "g", and runs the comparison.
void Comparison(ScaledTable& t, const Lines& dependent, const Lines& grouping,
                const std::function<void(comparisons::ComparisonDialog&)>& setUp = {}) {
    comparisons::ComparisonDialog& dialog = t.Program().Window<comparisons::ComparisonDialog>();
    dialog.FormActivate();
    Role(dialog, dependent, dialog.dependentArrow);
    if (!grouping.empty()) Role(dialog, grouping, dialog.groupingArrow);
    if (setUp) setUp(dialog);
    Role(dialog, {"g"}, dialog.conditionArrow);
    dialog.runButton.Click();
}

// One analysis and the report lines it must write for group 1. Code goes to ScaledTable, Refusal
// is the expected run of lines, and English selects both the interface language and the header
// word.
struct Case {
    std::string Name;
    int Code;
    int Big;  // the cases of group 1
    std::function<void(ScaledTable&)> Run;
    Lines Refusal;
    std::string Analysed;  // the start of a line that only an analysed group has
    bool English = true;
};

// The index of the first line starting with `start`, from `from` on; the end when none.
std::size_t Find(const Lines& lines, const std::string& start, std::size_t from = 0) {
    // Scans forward from `from`; a `from` at or past the end returns the end at once.
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].starts_with(start)) return i;
    }
    return lines.size();
}

// The refusal's lines stand between group 1's header and group 2's, once; group 2 alone is analysed.
void ExpectFirstGroupRefused(const Lines& report, const Case& c) {
    const std::string header = c.English ? "GROUP INDEX: " : "CSOPORTINDEX: ";
    const std::size_t first = Find(report, header + "1.");
    const std::size_t second = Find(report, header + "2.");
    // Both group headers must be present, group 1's first.
    ASSERT_LT(first, second) << "both groups have their header";
    ASSERT_LT(second, report.size());
    const std::size_t refusal = Find(report, c.Refusal.front());
    ASSERT_LT(refusal, report.size()) << c.Refusal.front();
    EXPECT_GT(refusal, first) << "the refusal follows its group's header";
    EXPECT_LT(refusal, second) << "and comes before the next group";
    // The lines from the refusal on must equal Refusal exactly; min keeps the slice inside the
    // report when fewer lines remain.
    EXPECT_EQ(Lines(report.begin() + static_cast<std::ptrdiff_t>(refusal),
                    report.begin() + static_cast<std::ptrdiff_t>(std::min(refusal + c.Refusal.size(), report.size()))),
              c.Refusal);
    // The last refusal line must not appear again after this block.
    EXPECT_EQ(Find(report, c.Refusal.back(), refusal + c.Refusal.size()), report.size()) << "group 2 is not refused";
    EXPECT_LT(Find(report, c.Analysed, second), report.size()) << "group 2 is analysed: " << c.Analysed;
    // The first Analysed line found from group 1's header is the same as the one found from group
    // 2's, so none stands between the two headers.
    EXPECT_EQ(Find(report, c.Analysed, first), Find(report, c.Analysed, second)) << "group 1 is not";
}

TEST(GroupRefusals, AGroupOverItsLimitIsRefusedUnderItsOwnHeaderAndTheNextGroupIsAnalysed) {
    // Each Big is one case over the limit its refusal names: for example, 20001 against 20000,
    // 3301 against 3300, and 30001 or 16001.
    const Case cases[] = {
        {"residue", 53, 20001, [](ScaledTable& t) { Pattern(t, {}); },
         {"Number of cases without missing values: N = 20001", "Since N is greater than 20000, no analysis is performed."},
         "Number of residual cases for the specified threshold value"},
        {"residue in Hungarian", 53, 20001, [](ScaledTable& t) { Pattern(t, {}); },
         {"Az érvényes esetek száma: N = 20001", "Mivel N nagyobb, mint 20000, nem végezhető elemzés."},
         "A megadott küszöb (", false},
        {"dense points", 59, 20001, [](ScaledTable& t) { Pattern(t, {}); },
         {"Number of cases without missing values: N = 20001", "Since N is greater than 20000, no analysis is performed."},
         "Initial number of dense points: "},
        {"dense points in Hungarian", 59, 20001, [](ScaledTable& t) { Pattern(t, {}); },
         {"Az érvényes esetek száma: N = 20001", "Mivel N nagyobb, mint 20000, nem végezhető elemzés."},
         "A sűrűsödéspontok kezdeti száma: ", false},
        {"hierarchical clustering", 54, 3301, [](ScaledTable& t) { Pattern(t, {}); },
         {"Number of different cases without missing values: N = 3301",
          "Since N is greater than 3300, no analysis is performed."},
         "BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES"},
        {"cluster validation", 62, 3301, [](ScaledTable& t) {
             Pattern(t, [](pattern::PatternDialog& d) { Role(d, {"c"}, d.startingArrow); });
         },
         {"Number of cases without missing values: N = 3301", "Since N is greater than 3300, no analysis is performed."},
         "CLUSTER STATISTICS"},
        {"centroid comparison", 58, 20001,
         [](ScaledTable& t) { Pattern(t, [](pattern::PatternDialog& d) { Role(d, {"c"}, d.selectedArrow); }); },
         {"Number of cases without missing values: N = 20001", "Since N is too big (> 20000), no analysis is performed."},
         "FREQUENCY DISTRIBUTION FOR THE CLUSTERING VARIABLE"},
        {"configural frequencies", 56, 30001,
         [](ScaledTable& t) {
             // Configural frequencies analyse the three coded variables a, b and c rather than the
             // measures.
             pattern::PatternDialog& dialog = t.Program().Window<pattern::PatternDialog>();
             ui::Fire(dialog.OnActivate);
             Role(dialog, {"a", "b", "c"}, dialog.analysedArrow);
             Role(dialog, {"g"}, dialog.conditionArrow);
             dialog.runButton.Click();
         },
         {"Number of cases without missing values: N = 30001", "Since N is greater than 30000, no analysis is performed."},
         "Frequency distribution for each selected variable"},
        {"rank correlation matrix", 32, 16001,
         [](ScaledTable& t) {
             // Only the Spearman coefficient is asked for, so the rank correlation limit applies.
             relations::RelationshipDialog& dialog = t.Program().Window<relations::RelationshipDialog>();
             dialog.FormActivate();
             Role(dialog, {"x1", "x2", "x3"}, dialog.xArrow);
             dialog.pearson.SetChecked(false);
             dialog.spearman.SetChecked(true);
             Role(dialog, {"g"}, dialog.conditionArrow);
             dialog.runButton.Click();
         },
         {"Number of acceptable cases: N = 16001",
          "Since N is too big (> 16000), rank correlation analysis cannot be performed."},
         "SPEARMAN RANK CORRELATION MATRIX"},
        {"one-way comparison of an ordinal variable", 21, 20001,
         [](ScaledTable& t) {
             // The dialog's all-ordinal item makes the dependent variable ordinal before the run.
             Comparison(t, {"x1"}, {"a"}, [](comparisons::ComparisonDialog& d) { ui::Fire(d.allOrdinalItem.OnClick); });
         },
         {"Number of cases within this conditional group: N = 20001", "Since N > 20000, no analysis is performed."},
         "DEPENDENT VARIABLE: x1"},
        {"mixed analysis of variance", 24, 20001, [](ScaledTable& t) { Comparison(t, {"x1", "x2", "x3"}, {"a"}); },
         {" Number of cases without missing values: N = 20001", "Since N is too big (> 20000), no analysis is performed."},
         "TABLE OF MEANS"},
        {"two-way analysis of variance", 23, 20001, [](ScaledTable& t) { Comparison(t, {"x1"}, {"a", "b"}); },
         {"Number of cases without missing values: N = 20001", "Since N is too big (> 20000), no analysis is performed."},
         "DEPENDENT VARIABLE: x1"},
        {"two-way rank analysis of variance", 25, 20001, [](ScaledTable& t) { Comparison(t, {"x1"}, {"a", "b"}); },
         {"Number of cases without missing values: N = 20001", "Since N is too big (> 20000), no analysis is performed."},
         "DEPENDENT VARIABLE: x1"},
        {"inter-rater reliability", 26, 20001, [](ScaledTable& t) { Comparison(t, {"x1"}, {"c"}); },
         {"Number of cases without missing values: N = 20001", "Since N is too big (> 20000), no analysis is performed."},
         "Intraclass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh table for each case, with group 1 of c.Big cases; SCOPED_TRACE names the failing
        // case.
        ScaledTable t(TwoGroups(c.Big), 1.0, 0.0, c.Code);
        t.Frame().UiEnglish = c.English;
        c.Run(t);
        ExpectFirstGroupRefused(t.Report(), c);
    }
}

// Group 1 refused for what its cases hold rather than for their number: a negative cluster code,
// no spread in any variable.
TEST(GroupRefusals, AGroupRefusedForItsValuesIsRefusedUnderItsOwnHeader) {
    // Row 4 lies in group 1 when that group has twelve cases, so only group 1 holds the negative
    // code.
    const auto negativeCode = [] {
        std::vector<ScaledColumn> columns = TwoGroups(12);
        columns[3].Values[4] = -1;
        return columns;
    };
    // x1 to x3 are 5 in all twelve rows of group 1, so that group has no spread while group 2
    // keeps its values.
    const auto flatFirstGroup = [] {
        std::vector<ScaledColumn> columns = TwoGroups(12);
        for (std::size_t v = 0; v < 3; ++v) {
            for (std::size_t i = 0; i < 12; ++i) columns[v].Values[i] = 5;
        }
        return columns;
    };
    // Puts c in the starting role, which both negative-code cases need.
    const auto withCode = [](ScaledTable& t) {
        Pattern(t, [](pattern::PatternDialog& d) { Role(d, {"c"}, d.startingArrow); });
    };
    // Pairs each case with the builder of its table, so its Big field of 0 is unused here.
    const struct {
        Case Run;
        std::function<std::vector<ScaledColumn>()> Table;
    } cases[] = {
        {{"relocation from a negative starting code", 55, 0, withCode,
          {"There is at least one case with a negative starting cluster code value.",
           "For this reason no analysis will be performed."},
          "CLUSTER STATISTICS"},
         negativeCode},
        {{"validation of a negative code", 62, 0, withCode,
          {"There is at least one case with a negative cluster code value.", "For this reason no analysis is performed."},
          "CLUSTER STATISTICS"},
         negativeCode},
        {{"dense points without spread", 59, 0, [](ScaledTable& t) { Pattern(t, {}); },
          {"Each variable has zero variance. No analysis is performed."}, "Initial number of dense points: "},
         flatFirstGroup},
        {{"dense points without spread in Hungarian", 59, 0, [](ScaledTable& t) { Pattern(t, {}); },
          {"Mivel minden változó 0 szórású, elemzést nem végzünk."}, "A sűrűsödéspontok kezdeti száma: ", false},
         flatFirstGroup},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Run.Name);
        ScaledTable t(c.Table(), 1.0, 0.0, c.Run.Code);
        t.Frame().UiEnglish = c.Run.English;
        c.Run.Run(t);
        ExpectFirstGroupRefused(t.Report(), c.Run);
    }
}

// The two lines of the refusal follow each group's header, among its first lines.
void ExpectEachGroupRefused(const Lines& report, const Lines& refusal) {
    // Starting group 2's search after group 1's refusal keeps the same refusal from being found
    // twice.
    std::size_t from = 0;
    for (const std::string& group : Lines{"GROUP INDEX: 1.", "GROUP INDEX: 2."}) {
        const std::size_t header = Find(report, group, from);
        ASSERT_LT(header, report.size()) << group;
        const std::size_t at = Find(report, refusal.front(), header);
        // The line after the refusal's first line must exist before report[at + 1] is read.
        ASSERT_LT(at + 1, report.size()) << group;
        EXPECT_LE(at, header + 5) << group << ": the refusal follows its header";
        EXPECT_EQ(report[at + 1], refusal.back());
        from = at;
    }
    // Exactly two refusals, one for each group.
    EXPECT_EQ(CountOf(report, refusal.front()), 2u);
}

// Too many analysed variables end every group: each group says so under its own header.
TEST(GroupRefusals, TooManyVariablesAreRefusedUnderEachGroupsHeader) {
    const struct {
        std::string Name;
        int Code;
        int Variables;
        bool Code62 = false;
        Lines Refusal;
    } cases[] = {
        {"residue", 53, 201, false, {"Number of selected variables: V = 201", "Since V is greater than 200, no analysis is performed."}},
        {"hierarchical clustering", 54, 201, false,
         {"Number of selected variables: V = 201", "Since V is greater than 200, no analysis is performed."}},
        {"relocation", 55, 101, false, {"Number of selected variables: V = 101", "Since V is greater than 100, no analysis is performed."}},
        {"configural frequencies", 56, 9, false, {"Number of selected variables: V = 9", "Since V is greater than 8, no analysis is performed."}},
        {"dense points", 59, 51, false, {"Number of selected variables: V = 51", "Since V is greater than 50, no analysis is performed."}},
        {"cluster validation", 62, 101, true, {"Number of selected variables: V = 101", "Since V is greater than 100, no analysis is performed."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<ScaledColumn> columns = TwoGroups(12);
        Lines names;
        // v1 to vN copy x2, x3 and x1 in turn by v % 3, and N is one over the limit: for example,
        // 201 against 200.
        for (int v = 1; v <= c.Variables; ++v) {
            names.push_back("v" + std::to_string(v));
            columns.push_back({names.back(), columns[static_cast<std::size_t>(v % 3)].Values, {}});
        }
        ScaledTable t(columns, 1.0, 0.0, c.Code);
        pattern::PatternDialog& dialog = t.Program().Window<pattern::PatternDialog>();
        ui::Fire(dialog.OnActivate);
        Role(dialog, names, dialog.analysedArrow);
        // The cluster validation case also needs c in the starting role.
        if (c.Code62) Role(dialog, {"c"}, dialog.startingArrow);
        Role(dialog, {"g"}, dialog.conditionArrow);
        dialog.runButton.Click();
        ExpectEachGroupRefused(t.Report(), c.Refusal);
    }
}

}  // namespace
}  // namespace tesmora::test::grouprefusals
