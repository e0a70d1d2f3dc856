/*
 * Checks the correlation-matrix module against reference values computed in R. Most tests build a
 * RelationshipTable of variables, activate the module, set dialog controls, move variables into
 * the X, Y, partialled or condition lists, click run, and then read the written report back.
 * Settings are made after `Activate` and before the click. `RunMatrix` activates the module a
 * second time, and the tests count on those settings surviving that. The helpers `Numbers` and
 * `RowAfter` split TAB-separated report rows into bare cells so they can be compared as strings. A
 * few tests call `InsertIntoList`, `BartlettTest` and `StandardScoreLines` directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "io/FileIo.hpp"
#include "io/OrderedBlocks.hpp"
#include "relations/CorrMatrixModule.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "relations/StandardScoreFile.hpp"

namespace tesmora::relations {
namespace {

using test::Lines;
using test::RelationshipTable;
using test::TestVariable;

using test::Has;
using test::CountPrefix;
using test::From;

// The TAB-separated fields of a line, each without its blanks and significance marks.
Lines Numbers(const std::string& line) {
    Lines fields;
    std::size_t start = 0;
    // Each pass takes the text from `start` up to the next TAB, or to the end when no TAB is left.
    // For example, "b\t 0.891**\t1" gives {"b", "0.891", "1"}.
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        std::string field = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        // Dropping blanks, '*' and '+' lets a padded or marked cell such as "-0.757**" compare as
        // "-0.757". A leading '+' sign is removed the same way.
        field.erase(std::remove_if(field.begin(), field.end(), [](char c) { return c == ' ' || c == '*' || c == '+'; }),
                    field.end());
        fields.push_back(field);
        // The field is pushed before the break, so a line without a TAB yields one field and a
        // trailing TAB yields an empty last field. The result therefore always has at least one
        // element.
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return fields;
}
// The cells after the label of the first row whose label is `label`, and of the line below it.
Lines RowAfter(const Lines& lines, const std::string& label, int below = 0) {
    // The bound keeps `k + below` inside the report, so with `below = 1` the matched row always
    // has a line under it. Because the loop returns at the first match, a label repeated in later
    // blocks is only seen in its first block.
    for (std::size_t k = 0; k + static_cast<std::size_t>(below) < lines.size(); ++k) {
        // Lines without a TAB, such as titles and notes, are skipped even when they start with the
        // label. `front()` is valid because `Numbers` never returns an empty list.
        if (lines[k].find('\t') == std::string::npos || Numbers(lines[k]).front() != label) continue;
        const Lines fields = Numbers(lines[k + static_cast<std::size_t>(below)]);
        // The first cell of the chosen line is dropped as well. For the p-value line under a row,
        // that is its leading label cell. When no row matches, the empty result makes the caller's
        // EXPECT_EQ fail.
        return Lines(fields.begin() + 1, fields.end());
    }
    return {};
}

// Thirteen cases per variable. The 13th has an empty `a` and the text "x" in `c`, so listwise
// deletion leaves 12 cases, which are the 12 the R references use. `d` alternates 1 and 2.
std::vector<TestVariable> FourVariables() {
    return {
        {"a", {"3.1", "0.2", "5.5", "2.2", "9.1", "4.4", "7.7", "1.3", "6.6", "8.8", "2.5", "4.0", ""}},
        {"b", {"2.0", "1.1", "4.9", "3.3", "7.2", "6.1", "9.9", "0.5", "5.4", "8.1", "3.0", "2.2", "1"}},
        {"c", {"5", "3", "4", "4", "1", "2", "2", "6", "3", "1", "5", "4", "x"}},
        {"d", {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "2"}},
    };
}

constexpr const char* kPearsonTitle = "Construction of correlation matrices";
constexpr const char* kRankTitle = "Construction of rank correlation matrices";

// The report's lines after its title, which must be the title of the kind chosen in the dialog.
Lines MatrixReportBody(RelationshipTable& t) {
    // Either rank kind selects the rank title. The report is read from the frame's report path,
    // and a failed read gives an empty report, which makes the title checks fail.
    const bool rank = t.Dialog.spearman.Checked || t.Dialog.kendall.Checked;
    const Lines report = io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{});
    // Exactly one of the two titles must appear, so a run that writes under the wrong kind's
    // heading is caught before the body is parsed.
    EXPECT_TRUE(Has(report, rank ? kRankTitle : kPearsonTitle));
    EXPECT_FALSE(Has(report, rank ? kPearsonTitle : kRankTitle));
    return t.ReportBody(rank ? kRankTitle : kPearsonTitle);
}

// Chooses "pearson", "spearman" or "kendall" in the dialog.
void ChooseKind(RelationshipTable& t, const std::string& kind) {
    // All three boxes are set, so any of the three known names leaves exactly one checked. Any
    // other string leaves none checked.
    t.Dialog.spearman.SetChecked(kind == "spearman");
    t.Dialog.kendall.SetChecked(kind == "kendall");
    t.Dialog.pearson.SetChecked(kind == "pearson");
}

// An empty list skips its move, which lets a test fill only the Y list or only the X list.
Lines RunMatrix(RelationshipTable& t, const Lines& x, const Lines& y = {}) {
    t.Activate(CorrMatrixCode);
    if (!x.empty()) t.Move(x, t.Dialog.xArrow);
    if (!y.empty()) t.Move(y, t.Dialog.yArrow);
    t.Dialog.runButton.Click();
    return MatrixReportBody(t);
}

// m <- cbind(a, b, c, d) of the first 12 cases (the 13th misses a and c and is left out).
TEST(CorrMatrixModule, CoefficientsAndPValuesOfTheThreeKindsEqualR) {
    struct Case {
        std::string kind;
        // Each list holds the cells after the row label. Its last cell is the diagonal "1".
        Lines b, c, d;  // the rows below the diagonal
    };
    const std::vector<Case> cases = {
        // sprintf("%.3f", cor(m)[lower.tri(diag(4))])
        {"pearson", {"0.891", "1"}, {"-0.757", "-0.813", "1"}, {"-0.402", "-0.328", "0.000", "1"}},
        // sprintf("%.3f", cor(m, method = "spearman")[lower.tri(diag(4))])
        {"spearman", {"0.881", "1"}, {"-0.734", "-0.816", "1"}, {"-0.435", "-0.290", "-0.024", "1"}},
        // tau-a: taua <- function(x, y) { n <- length(x); s <- 0
        //   for (i in 2:n) for (j in 1:(i-1)) s <- s + sign((x[i]-x[j])*(y[i]-y[j])); s/(n*(n-1)/2) }
        {"kendall", {"0.667", "1"}, {"-0.591", "-0.652", "1"}, {"-0.273", "-0.182", "-0.015", "1"}},
    };
    // A fresh table per kind keeps one kind's dialog state out of the next case.
    for (const Case& c : cases) {
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        ChooseKind(t, c.kind);
        // With p-values listed, each coefficient row has a p-value line under it, which
        // `RowAfter(..., 1)` reads.
        t.Dialog.listPValues.Checked = true;
        t.Move({"a", "b", "c", "d"}, t.Dialog.xArrow);
        t.Dialog.runButton.Click();
        const Lines lines = MatrixReportBody(t);
        EXPECT_EQ(RowAfter(lines, "b"), c.b) << c.kind;
        EXPECT_EQ(RowAfter(lines, "c"), c.c) << c.kind;
        EXPECT_EQ(RowAfter(lines, "d"), c.d) << c.kind;
        if (c.kind == "pearson") {
            // p <- c(); for (j in 1:3) for (i in (j+1):4) p <- c(p, cor.test(m[,i], m[,j])$p.value)
            // sprintf("%.4f", p): 0.0001 0.0044 0.1952 0.0013 0.2987 1.0000
            EXPECT_EQ(RowAfter(lines, "c", 1), (Lines{"0.0044", "0.0013", "."}));
            EXPECT_EQ(RowAfter(lines, "d", 1), (Lines{"0.1952", "0.2987", "1.0000", "."}));
            // df = 12 - 2 = 10 for the 12 complete cases.
            EXPECT_TRUE(Has(lines, " (df = 10;  +: p < 0.10  *: p < 0.05   **: p < 0.01)"));
        } else {
            // df = 10: p in parentheses, the tilde footnote.
            EXPECT_EQ(RowAfter(lines, "d", 1).back(), ".");
            EXPECT_TRUE(Has(lines, "(p-values in parentheses are only approximate due to the small sample size)"));
        }
    }
}

TEST(CorrMatrixModule, RankKindsOpenUnderTheRankTitleAndPearsonUnderItsOwnInBothLanguages) {
    struct Case {
        std::string kind;
        bool english;
        std::string title;
    };
    // Spearman and Kendall share the rank title in each language, while Pearson keeps its own
    // title.
    const std::vector<Case> cases = {
        {"pearson", true, kPearsonTitle},
        {"pearson", false, "Korrelációs mátrix készítése"},
        {"spearman", true, kRankTitle},
        {"spearman", false, "Rangkorrelációs mátrix készítése"},
        {"kendall", true, kRankTitle},
        {"kendall", false, "Rangkorrelációs mátrix készítése"},
    };
    for (const Case& c : cases) {
        // The second constructor argument picks English (true) or Hungarian (false).
        RelationshipTable t(FourVariables(), c.english);
        t.Activate(CorrMatrixCode);
        ChooseKind(t, c.kind);
        t.Move({"a", "b"}, t.Dialog.xArrow);
        t.Dialog.runButton.Click();
        const Lines report = io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{});
        // `std::count` compares whole lines, so the title must stand alone on exactly one line.
        EXPECT_EQ(std::count(report.begin(), report.end(), c.title), 1) << c.kind << (c.english ? " English" : " Hungarian");
    }
}

TEST(CorrMatrixModule, AMissingFTableStopsTheRunWithTheKernelsMessageAndChangesNothing) {
    for (const std::string kind : {"pearson", "kendall"}) {
        RelationshipTable t(FourVariables());
        // Deleting ftab.mst from the program's stattab folder makes the run fail when it needs
        // that table.
        std::filesystem::remove(t.f.ProgDir() / "stattab" / "ftab.mst");
        t.f.Data().MarkUnchanged();
        t.Host().ClearMessages();
        // Resetting the data flag, messages and report path before the run means any message,
        // change or report path seen afterwards comes from this run.
        t.Frame().ReportPath.clear();
        t.Activate(CorrMatrixCode);
        ChooseKind(t, kind);
        t.Move({"a", "b", "c"}, t.Dialog.xArrow);
        t.Dialog.runButton.Click();
        // ASSERT rather than EXPECT, because the next line reads `back()`.
        ASSERT_FALSE(t.Host().Messages().empty()) << kind;
        EXPECT_NE(t.Host().Messages().back().Text.find("ftab.mst"), std::string::npos) << t.Host().Messages().back().Text;
        EXPECT_FALSE(t.Frame().OutText.IsOpen()) << kind;
        EXPECT_TRUE(t.Frame().ReportPath.empty()) << "no report opens";
        EXPECT_TRUE(t.f.Data().Unchanged()) << kind;
        // Cell(1, 1) is `a`'s first value and Cell(3, 13) is the "x" of `c`'s 13th case. Both show
        // the data table is left as it was.
        EXPECT_EQ(t.Data().Cell(1, 1), "3.1");
        EXPECT_EQ(t.Data().Cell(3, 13), "x");
    }
}

TEST(CorrMatrixModule, RefusalsAndLayouts) {
    {
        RelationshipTable t(FourVariables());
        const Lines lines = RunMatrix(t, {}, {"a", "b", "c"});
        // With only a Y list the output is the same triangle as Pearson's row c in the first test.
        EXPECT_EQ(RowAfter(lines, "c"), (Lines{"-0.757", "-0.813", "1"})) << "the Y list alone is a triangle";
    }
    {
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        // Pair layout with three X variables and one Y variable must be refused before any matrix
        // header is printed.
        t.Dialog.pairLayout.SetChecked(true);
        const Lines lines = RunMatrix(t, {"a", "b", "c"}, {"d"});
        EXPECT_TRUE(Has(lines, "Since there are different number of X and Y variables, pairing is impossible, program stops."));
        EXPECT_EQ(CountPrefix(lines, "PEARSON"), 0);
    }
    {
        RelationshipTable t(FourVariables());
        const Lines lines = RunMatrix(t, {"a"});
        // A single X variable is refused because at least two are needed.
        EXPECT_TRUE(Has(lines, "Number of dependent variables is less than 2."));
    }
    {
        // Rectangle: the Y list's rows by the X list's columns.
        RelationshipTable t(FourVariables());
        const Lines lines = RunMatrix(t, {"a", "b"}, {"c", "d"});
        // The rectangle's cells are the same coefficients as the triangle's entries (c, a), (c,
        // b), (d, a) and (d, b).
        EXPECT_EQ(RowAfter(lines, "c"), (Lines{"-0.757", "-0.813"}));
        EXPECT_EQ(RowAfter(lines, "d"), (Lines{"-0.402", "-0.328"}));
    }
    {
        // Pairs: a with c, b with d.
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        t.Dialog.pairLayout.SetChecked(true);
        const Lines lines = RunMatrix(t, {"a", "b"}, {"c", "d"});
        // Each pair row holds the Y partner's name and r. The a-with-c value matches the
        // triangle's (c, a), and b-with-d matches (d, b).
        EXPECT_EQ(RowAfter(lines, "a"), (Lines{"c", "-0.757", "var_1_long"})) << "the X variable's long name ends the row";
        EXPECT_EQ(RowAfter(lines, "b"), (Lines{"d", "-0.328"}));
        EXPECT_TRUE(Has(lines, "PEARSON CORRELATIONS"));
    }
    {
        // The empty third cell of `a` leaves 2 listwise cases, below the minimum of 3.
        RelationshipTable t({{"a", {"1", "2", ""}}, {"b", {"2", "1", "3"}}});
        const Lines lines = RunMatrix(t, {"a", "b"});
        EXPECT_TRUE(Has(lines, "Since N < 3, no analysis can be performed."));
    }
}

TEST(CorrMatrixModule, OneHundredVariablesRunAndOneHundredAndOneAreRefused) {
    for (const int count : {100, 101}) {
        std::vector<TestVariable> variables;
        Lines names;
        for (int v = 1; v <= count; ++v) {
            names.push_back("v" + std::to_string(v));
            // Each variable has four cases: v % 3, v % 5, v % 7 and a constant "1".
            variables.push_back({names.back(), {std::to_string(v % 3), std::to_string(v % 5), std::to_string(v % 7), "1"}});
        }
        RelationshipTable t(variables);
        const Lines lines = RunMatrix(t, names);
        // At 101 the report prints the variable count and no matrix. At 100 exactly one matrix
        // header appears.
        EXPECT_EQ(Has(lines, "Number of selected variables: V = 101"), count == 101);
        EXPECT_EQ(CountPrefix(lines, "PEARSON CORRELATION MATRIX"), count == 100 ? 1 : 0);
    }
}

TEST(CorrMatrixModule, NineVariablesGiveBlocksOfEightAndOne) {
    std::vector<TestVariable> variables;
    Lines names;
    for (int v = 1; v <= 9; ++v) {
        names.push_back("v" + std::to_string(v));
        // Values v, v² % 7, v % 4 and a constant 2 give nine distinct variables.
        variables.push_back({names.back(), {std::to_string(v), std::to_string(v * v % 7), std::to_string(v % 4), "2"}});
    }
    RelationshipTable t(variables);
    const Lines lines = RunMatrix(t, names);
    // Columns come in blocks of eight, so nine variables make a block of v1 to v8 and a block of
    // v9. The header lines must match exactly, TABs included.
    EXPECT_TRUE(Has(lines, "Variable        \tv1\tv2\tv3\tv4\tv5\tv6\tv7\tv8\tLong variable name"));
    EXPECT_TRUE(Has(lines, "Variable        \tv9\tLong variable name"));
    // The first row labelled v9 lies in the first block, so it holds a coefficient for each of v1
    // to v8.
    EXPECT_EQ(RowAfter(lines, "v9").size(), 8u) << "the first block's last row has 8 cells";
}

TEST(CorrMatrixModule, TheListKeepsTheExtremesInOrderWithTiesAsTheyCame) {
    struct Case {
        std::string what;
        std::vector<double> values;
        int length;
        bool descending, bySign;
        std::vector<double> listed;
    };
    const std::vector<Case> cases = {
        {"absolute, decreasing", {0.5, -0.5, 0.7}, 5, true, false, {0.7, 0.5, -0.5}},
        {"signed, decreasing, cut", {0.5, -0.5, 0.7, 0.1}, 2, true, true, {0.7, 0.5}},
        {"signed, increasing", {0.5, -0.5, 0.7, -0.9}, 3, false, true, {-0.9, -0.5, 0.5}},
        {"absolute, increasing", {0.5, -0.2, 0.7, 0.2}, 2, false, false, {-0.2, 0.2}},
    };
    for (const Case& c : cases) {
        std::vector<ListedCoefficient> list;
        // Every entry carries the same pair 1, 2, so only the values and their arrival order
        // decide the list.
        for (const double v : c.values) InsertIntoList(list, {v, 1, 2}, c.length, c.descending, c.bySign);
        std::vector<double> listed;
        for (const ListedCoefficient& e : list) listed.push_back(e.Value);
        EXPECT_EQ(listed, c.listed) << c.what;
    }
}

TEST(CorrMatrixModule, TheListShowsConfidenceLimits) {
    RelationshipTable t(FourVariables());
    t.Activate(CorrMatrixCode);
    // A caption of " Yes " on the toggle turns the sorted list on, and the length box caps it at 3
    // entries.
    t.Dialog.sortedListToggle.Caption = " Yes ";
    t.Dialog.sortedListLength.Text = "3";
    const Lines lines = RunMatrix(t, {"a", "b", "c", "d"});
    EXPECT_TRUE(Has(lines, "The list of largest absolute correlations in decreasing order"));
    // r <- cor(a, b); tanh(atanh(r) + c(-1, 1) * 1.96 / sqrt(12 - 3)): 0.6501, 0.9694
    EXPECT_EQ(RowAfter(lines, "1"), (Lines{"1", "2", "a", "b", "0.8914", "0.650", "0.969"}));
    // The third-largest absolute value is (a, c) at -0.7567, after (a, b) at 0.8914 and (b, c) at
    // 0.813. The sign is kept.
    EXPECT_EQ(RowAfter(lines, "3").at(4), "-0.7567");
}

// R: m <- cbind(a, b, c, d) of the first 12 cases of FourVariables().
TEST(CorrMatrixModule, PartialCorrelationsAndBartlettsTestEqualR) {
    {
        // Bartlett of the zero-order matrix: psych::cortest.bartlett(cor(m), n = 12):
        // chisq 28.28975, p 8.28609e-05 on 6 df.
        RelationshipTable t(FourVariables());
        const Lines lines = RunMatrix(t, {"a", "b", "c", "d"});
        // Four variables give 4 · 3 / 2 = 6 degrees of freedom for Bartlett's test.
        EXPECT_TRUE(Has(lines, "whole set of dependent variables: Chi2(6) = 28.290 (p = 0.0001)"));
    }
    {
        // d partialled out: pr <- function(r12, r13, r23) (r12 - r13*r23)/sqrt((1 - r13^2)*(1 - r23^2))
        // Rp <- psych::partial.r(m, 1:3, 4): 0.878, -0.826, -0.861;
        // psych::cortest.bartlett(Rp, n = 11)$chisq: 23.789 on 3 df
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        // The covariate is moved before `RunMatrix`, whose second activation must keep it.
        t.Move({"d"}, t.Dialog.partialledArrow);
        const Lines lines = RunMatrix(t, {"a", "b", "c"});
        EXPECT_TRUE(Has(lines, "PEARSON PARTIAL CORRELATION MATRIX"));
        // One covariate lowers the df to 12 - 2 - 1 = 9.
        EXPECT_TRUE(Has(lines, " (df = 9;  +: p < 0.10  *: p < 0.05   **: p < 0.01)"));
        // The covariate is listed with its column number 4 in the table.
        EXPECT_TRUE(Has(lines, "  (4) d"));
        EXPECT_EQ(RowAfter(lines, "b"), (Lines{"0.878", "1"}));
        EXPECT_EQ(RowAfter(lines, "c"), (Lines{"-0.826", "-0.861", "1"}));
        EXPECT_EQ(CountPrefix(lines, "whole set of dependent variables: Chi2(3) = 23.789"), 1);
    }
    {
        // Spearman: psych::partial.r(cor(m, method = "spearman"), 1:3, 4): 0.876, -0.827, -0.860
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        ChooseKind(t, "spearman");
        t.Move({"d"}, t.Dialog.partialledArrow);
        const Lines lines = RunMatrix(t, {"a", "b", "c"});
        EXPECT_TRUE(Has(lines, "SPEARMAN PARTIAL RANK CORRELATION MATRIX"));
        EXPECT_TRUE(Has(lines, "Removed are the monotonic effects of the following variables:"));
        EXPECT_EQ(RowAfter(lines, "b"), (Lines{"0.876", "1"}));
        EXPECT_EQ(RowAfter(lines, "c"), (Lines{"-0.827", "-0.860", "1"}));
        // Bartlett's test is only printed for Pearson, so the Spearman run must not print it.
        EXPECT_EQ(CountPrefix(lines, "whole set of dependent variables"), 0) << "Bartlett's test is for Pearson";
    }
    {
        // c and d partialled out: psych::partial.r(m, c(1, 2), c(3, 4)): 0.582
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        t.Move({"c", "d"}, t.Dialog.partialledArrow);
        const Lines lines = RunMatrix(t, {"a", "b"});
        // With both c and d partialled out, only the (a, b) coefficient is left.
        EXPECT_EQ(RowAfter(lines, "b"), (Lines{"0.582", "1"}));
    }
    {
        // N = C + 2: no partial matrix.
        RelationshipTable t({{"a", {"1", "2", "4"}}, {"b", {"2", "1", "3"}}, {"z", {"5", "3", "3"}}});
        t.Activate(CorrMatrixCode);
        t.Move({"z"}, t.Dialog.partialledArrow);
        const Lines lines = RunMatrix(t, {"a", "b"});
        EXPECT_TRUE(Has(lines, "-- No calculation is made."));
    }
}

TEST(CorrMatrixModule, BartlettsTestOfSpecialMatrices) {
    // psych::cortest.bartlett(diag(4), n = 50)$chisq: 0 on 6 df, p 1
    const BartlettResult identity = BartlettTest(50, 4, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_NEAR(identity.ChiSquare, 0.0, 1e-12);
    EXPECT_EQ(identity.Df, 6);
    EXPECT_NEAR(identity.P, 1.0, 1e-9);
    // A 2 x 2 matrix of ones has r = 1 and determinant 0. It is not flagged singular, but its
    // determinant is not positive, which the report prints as infinitely large.
    const BartlettResult perfect = BartlettTest(10, 2, {1, 1, 1, 1});
    EXPECT_FALSE(perfect.Singular);
    EXPECT_LE(perfect.Determinant, 0.0) << "the report says infinite large";
    // A first variable whose row and column are all zero makes the matrix singular.
    EXPECT_TRUE(BartlettTest(10, 3, {0, 0, 0, 0, 1, 0, 0, 0, 1}).Singular);
}

// Two groups of 12 cases; the second group's a and b come after "|" below.
std::vector<TestVariable> TwoGroups(bool equal) {
    Lines a = {"3.1", "0.2", "5.5", "2.2", "9.1", "4.4", "7.7", "1.3", "6.6", "8.8", "2.5", "4.0"};
    Lines b = {"2.0", "1.1", "4.9", "3.3", "7.2", "6.1", "9.9", "0.5", "5.4", "8.1", "3.0", "2.2"};
    // With `equal` the second group copies the first group's values. Otherwise it gets ranks 1 to
    // 12 and a shuffled 1 to 12.
    const Lines a2 = equal ? a : Lines{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
    const Lines b2 = equal ? b : Lines{"5", "3", "8", "1", "9", "2", "7", "4", "12", "6", "10", "11"};
    a.insert(a.end(), a2.begin(), a2.end());
    b.insert(b.end(), b2.begin(), b2.end());
    Lines groups(12, "1");
    groups.insert(groups.end(), 12, "2");
    // The grouping variable `N` is a coded variable whose label text maps 1 and 2 to their names.
    return {{"a", a}, {"b", b}, {"N", groups, "1=first;/2=second;/", "codes"}};
}

TEST(CorrMatrixModule, TheGroupsMatricesAreComparedOnTheFisherZScale) {
    struct Case {
        std::string what;
        bool equal;
        Lines row;
    };
    const std::vector<Case> cases = {
        {"equal matrices", true, {"0.000", "p=1.000"}},
        // psych::r.test(n = 12, r12 = cor(a1, b1), r34 = cor(a2, b2), n2 = 12): z 1.690, p 0.091
        {"different matrices", false, {"1.690", "p=0.091"}},
    };
    for (const Case& c : cases) {
        RelationshipTable t(TwoGroups(c.equal));
        t.Activate(CorrMatrixCode);
        t.Dialog.compareConditionalGroups.Checked = true;
        t.Dialog.listPValues.Checked = true;
        t.Dialog.pairLayout.SetChecked(true);
        t.Move({"N"}, t.Dialog.conditionArrow);
        const Lines lines = RunMatrix(t, {"a"}, {"b"});
        EXPECT_TRUE(Has(lines, "PAIRWISE COMPARISON OF CORRELATION MATRICES OF CONDITIONAL GROUPS")) << c.what;
        EXPECT_TRUE(Has(lines, "Standardized differences of Pearson correlations (Group1 - Group2)")) << c.what;
        // The comparison's row comes last.
        Lines row;
        // The loop keeps the last row that starts with "a ", which is the comparison row. Its
        // cells 2 and 3 are z and p.
        for (const std::string& line : lines)
            if (line.starts_with("a ")) row = Numbers(line);
        // A size check with ADD_FAILURE and continue keeps the slice below from reading past a
        // short row while still failing the case.
        if (row.size() < 4u) {
            ADD_FAILURE() << "expected row.size() >= 4u, got "
                          << ::testing::PrintToString(row.size())
                          << "; " << c.what;
            continue;
        }
        EXPECT_EQ(Lines(row.begin() + 2, row.begin() + 4), c.row) << c.what;
    }
}

// Beyond a store of 50 groups and of 100 x 50 coefficients: a triangle of 60 variables over two
// equal groups, and 60 groups of two variables.
TEST(CorrMatrixModule, SixtyVariablesOrSixtyGroupsAreCompared) {
    // A fixed integer formula of variable v and case k, so every run sees the same data.
    const auto cell = [](int v, int k) { return std::to_string((k * (v + 2) + v * v) % 13 + k % 3); };
    {
        std::vector<TestVariable> variables;
        Lines names;
        for (int v = 1; v <= 60; ++v) {
            names.push_back("v" + std::to_string(v));
            Lines cells;
            // Using `k % 10` gives cases 10 to 19 the same values as cases 0 to 9, so both groups
            // have identical matrices.
            for (int k = 0; k < 20; ++k) cells.push_back(cell(v, k % 10));
            variables.push_back({names.back(), cells});
        }
        Lines groups(10, "1");
        groups.insert(groups.end(), 10, "2");
        variables.push_back({"N", groups, "1=first;/2=second;/", "codes"});
        RelationshipTable t(variables);
        t.Activate(CorrMatrixCode);
        t.Dialog.compareConditionalGroups.Checked = true;
        t.Move({"N"}, t.Dialog.conditionArrow);
        const Lines lines = RunMatrix(t, names);
        const auto comparison =
            std::find(lines.begin(), lines.end(), "Matrix of standardized differences of Pearson correlations (Group1 - Group2)");
        ASSERT_NE(comparison, lines.end());
        // Eight blocks of columns, each with a row of every variable; equal groups differ by 0.
        int lastRows = 0;
        // Sixty variables in blocks of eight make ⌈60 / 8⌉ = 8 blocks, each with a v60 row. Cell 0
        // is the label and is skipped.
        for (auto line = comparison; line != lines.end(); ++line) {
            if (!line->starts_with("v60 ")) continue;
            ++lastRows;
            const Lines cells = Numbers(*line);
            // Identical groups must differ by exactly 0, and the diagonal shows ".".
            for (std::size_t k = 1; k < cells.size(); ++k) EXPECT_TRUE(cells[k] == "0.000" || cells[k] == ".") << *line;
        }
        EXPECT_EQ(lastRows, 8);
    }
    {
        Lines a, b, groups;
        std::string labels;
        // Sixty groups of 9 cases each. Variable `a` is the same in every group, while `b` depends
        // on the group.
        for (int g = 1; g <= 60; ++g) {
            labels += std::to_string(g) + "=g" + std::to_string(g) + ";/";
            for (int k = 0; k < 9; ++k) {
                a.push_back(cell(1, k));
                b.push_back(cell(g, k));
                groups.push_back(std::to_string(g));
            }
        }
        RelationshipTable t({{"a", a}, {"b", b}, {"N", groups, labels, "codes"}});
        t.Activate(CorrMatrixCode);
        t.Dialog.compareConditionalGroups.Checked = true;
        t.Move({"N"}, t.Dialog.conditionArrow);
        const Lines lines = RunMatrix(t, {"a", "b"});
        // Every unordered pair of 60 groups is compared: 60 · 59 / 2 = 1770. The last pair is 59
        // with 60.
        EXPECT_EQ(CountPrefix(lines, "The two groups to be compared:"), 60 * 59 / 2);
        EXPECT_TRUE(Has(lines, "Matrix of standardized differences of Pearson correlations (Group59 - Group60)"));
        // Nine cases per group give N - 3 = 6, which is not below 5, so no comparison is refused.
        EXPECT_EQ(CountPrefix(lines, "Comparisons will not be performed"), 0);
    }
}

TEST(CorrMatrixModule, AGroupWithTooFewDegreesOfFreedomIsNotCompared) {
    std::vector<TestVariable> variables = TwoGroups(false);
    // The second group keeps 7 cases: N - 3 = 4.
    for (std::size_t k = 19; k < 24; ++k) variables[0].Cells[k] = "";
    RelationshipTable t(variables);
    t.Activate(CorrMatrixCode);
    t.Dialog.compareConditionalGroups.Checked = true;
    t.Move({"N"}, t.Dialog.conditionArrow);
    const Lines lines = RunMatrix(t, {"a", "b"});
    EXPECT_TRUE(Has(lines, "Comparisons will not be performed due to low (< 5) degrees of freedom."));
}

TEST(CorrMatrixModule, ARankGroupOfMoreThan16000CasesGetsItsLinesAndTheNextGroupGoesOn) {
    Lines a, b, groups;
    // The first 16001 cases form group 1, one case above the rank limit. The last 5 cases form
    // group 2.
    for (int k = 0; k < 16001 + 5; ++k) {
        a.push_back(std::to_string(k % 97));
        b.push_back(std::to_string(k % 89));
        groups.push_back(k < 16001 ? "1" : "2");
    }
    RelationshipTable t({{"a", a}, {"b", b}, {"N", groups, "1=big;/2=small;/", "codes"}});
    t.Activate(CorrMatrixCode);
    ChooseKind(t, "spearman");
    t.Move({"N"}, t.Dialog.conditionArrow);
    const Lines lines = RunMatrix(t, {"a", "b"});
    EXPECT_TRUE(Has(lines, "Number of acceptable cases: N = 16001"));
    EXPECT_TRUE(Has(lines, "Since N is too big (> 16000), rank correlation analysis cannot be performed."));
    // Only the small group yields a Spearman matrix, so refusing the big group must not stop the
    // run.
    EXPECT_EQ(CountPrefix(lines, "SPEARMAN RANK CORRELATION MATRIX"), 1) << "the second group";
    // `From` takes the seven lines starting at the group header. The refusal's count lines must
    // follow that header directly.
    EXPECT_EQ(From(lines, "GROUP INDEX: 1.", 7),
              (Lines{"GROUP INDEX: 1.  GROUP NAME: big", "", "Total number of cases read:    16006",
                     "Number of cases in this group: 16001",
                     "Number of listwise complete cases: 16001", "Only listwise complete cases are used in the analysis",
                     "Number of acceptable cases: N = 16001"}))
        << "the big group's refusal stands under its header";
    EXPECT_EQ(CountPrefix(lines, "GROUP INDEX: 2."), 1);
}

TEST(CorrMatrixModule, TheReportIsTheSameWithOneAndWithEightWorkerThreads) {
    // Several blocks of cases in two groups, with an empty cell and a text now and then.
    Lines a, b, c, groups;
    for (int k = 1; k <= 9000; ++k) {
        // Every 101st `a` is empty and every 89th `c` is the text "x", so listwise deletion drops
        // cases scattered across the blocks.
        a.push_back(k % 101 == 0 ? "" : std::to_string(std::sin(k)));
        b.push_back(std::to_string(std::cos(0.7 * k) + std::sin(k) / 2.0));
        c.push_back(k % 89 == 0 ? "x" : std::to_string(k % 13 + 1000000));
        groups.push_back(k % 3 == 0 ? "2" : "1");
    }
    const auto report = [&](std::size_t workers) {
        // The override is scoped to the lambda, so each report is built with its own worker count.
        const io::WorkerCountOverride threads(workers);
        RelationshipTable t({{"a", a}, {"b", b}, {"c", c}, {"N", groups, "1=one;/2=two;/", "codes"}});
        t.Activate(CorrMatrixCode);
        t.Dialog.listPValues.Checked = true;
        t.Dialog.matrixBasicStatistics.Checked = true;
        t.Dialog.sortedListToggle.Caption = " Yes ";
        t.Dialog.sortedListLength.Text = "3";
        t.Move({"N"}, t.Dialog.conditionArrow);
        return RunMatrix(t, {"a", "b", "c"});
    };
    const Lines one = report(1);
    EXPECT_EQ(CountPrefix(one, "GROUP INDEX: 2."), 1);
    // The whole report, including p-values, basic statistics and the sorted list, must be
    // identical line by line for 1 and 8 workers.
    EXPECT_EQ(one, report(8));
}

TEST(CorrMatrixModule, TheStandardScoreConversionWorksInTheWorkFolder) {
    // Cut points 10, 20, 30, 40 for every variable and group, except variable 1 of group 2: 1, 2, 3, 4.
    Lines cuts(18, "10 20 30 40");
    // The 18 cut lines are 6 variables by 3 groups. Index 1 is variable 1's line for group 2.
    cuts[1] = "1 2 3 4";
    const Lines data = {"5 15 25 35 45 10 1", "2.5 0 100 40 41 39.9 2"};
    // A value at or below a cut gets that cut's rank, and a value above all cuts gets 5. So 10 → 1
    // and 40 → 4, while 41 → 5. With cuts 1 2 3 4, the value 2.5 → 3.
    EXPECT_EQ(StandardScoreLines(cuts, data), (Lines{"1\t2\t3\t4\t5\t1", "3\t1\t5\t4\t5\t4"}));
    // Each failing input gives a result that tests false: 17 cut lines, group code 4, or a text
    // value.
    EXPECT_FALSE(StandardScoreLines(Lines(17, "1 2 3 4"), data)) << "too few cut lines";
    EXPECT_FALSE(StandardScoreLines(cuts, {"1 2 3 4 5 6 4"})) << "no group 4";
    EXPECT_FALSE(StandardScoreLines(cuts, {"1 2 x 4 5 6 1"})) << "a text";

    for (const bool wellFormed : {true, false}) {
        RelationshipTable t(FourVariables());
        const std::filesystem::path folder = t.Frame().BaseDir;
        // The well-formed case writes the full cut lines, and the other writes a single short
        // line. Both files go in the table's base folder.
        ASSERT_TRUE(io::WriteTextFile(folder / "st.txt", wellFormed ? cuts : Lines{"1 2"}));
        ASSERT_TRUE(io::WriteTextFile(folder / "sdat.txt", data));
        t.Activate(CorrMatrixCode);
        t.Dialog.frequencyTableData.Checked = true;
        const Lines lines = RunMatrix(t, {"a", "b"});
        EXPECT_TRUE(Has(lines, "Standard scores are made now."));
        // sd2.txt is written in the base folder only for well-formed input. The run always goes on
        // to print the matrix, and the current directory must never receive sd2.txt.
        EXPECT_EQ(std::filesystem::exists(folder / "sd2.txt"), wellFormed);
        EXPECT_EQ(Has(lines, "The file st.txt or sdat.txt is missing or malformed; sd2.txt is not written."), !wellFormed);
        EXPECT_EQ(CountPrefix(lines, "PEARSON CORRELATION MATRIX"), 1) << "the run goes on";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "sd2.txt"));
    }
}


// Where a line stands: its index in the report, or the report's length when it is missing.
std::size_t IndexOf(const Lines& lines, const std::string& line) {
    // Returning the report's length for a missing line lets ASSERT_LT(index, size) check that the
    // line is present.
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}
std::size_t IndexOfStart(const Lines& lines, const std::string& start) {
    // `rfind(start, 0) == 0` is a prefix test: it only looks for `start` at position 0.
    return static_cast<std::size_t>(
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }) -
        lines.begin());
}

TEST(CorrMatrixModule, TheGroupsReportHasItsLinesInOrder) {
    {
        // Bartlett's test belongs to the group's report; the list of extremes comes after it.
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        t.Dialog.sortedListToggle.Caption = " Yes ";
        t.Dialog.sortedListLength.Text = "3";
        const Lines lines = RunMatrix(t, {"a", "b", "c", "d"});
        const std::size_t bartlett = IndexOfStart(lines, "whole set of dependent variables: Chi2(6)");
        ASSERT_LT(bartlett, lines.size());
        // Bartlett's line must come before the list of extremes.
        EXPECT_LT(bartlett, IndexOf(lines, "The list of largest absolute correlations in decreasing order"));
    }
    {
        // The covariates' line is followed by a blank line and the matrix's header.
        RelationshipTable t(FourVariables());
        t.Activate(CorrMatrixCode);
        t.Move({"d"}, t.Dialog.partialledArrow);
        const Lines lines = RunMatrix(t, {"a", "b", "c"});
        const std::size_t covariates = IndexOf(lines, "  (4) d");
        ASSERT_LT(covariates + 2, lines.size());
        EXPECT_EQ(lines[covariates + 1], "");
        // The exact header line shows the blank line is followed by a new matrix header for a, b
        // and c.
        EXPECT_EQ(lines[covariates + 2], "Variable        \ta\tb\tc\tLong variable name");
    }
    {
        // Three equal columns: the elimination meets a zero pivot with no column to exchange, and
        // the singular line follows the matrix directly.
        RelationshipTable t({{"a", {"-1", "0", "1"}}, {"b", {"-1", "0", "1"}}, {"c", {"-1", "0", "1"}}});
        const Lines lines = RunMatrix(t, {"a", "b", "c"});
        // The line just above the singular message must start with "c", the matrix's last row.
        const std::size_t singular = IndexOf(lines, "Matrix is singular, Determinant = 0.");
        ASSERT_LT(singular, lines.size());
        EXPECT_EQ(lines[singular - 1].rfind("c", 0), 0u) << lines[singular - 1];
    }
}

TEST(CorrMatrixModule, TheBasicStatisticsKeepTheDecimalsOfAValueNextToOne) {
    // The minimum 0.9999999999 keeps three decimals; the whole maximum has none.
    RelationshipTable t({{"a", {"0.9999999999", "2", "3", "4"}}, {"b", {"1", "3", "2", "5"}}});
    t.Activate(CorrMatrixCode);
    t.Dialog.matrixBasicStatistics.Checked = true;
    const Lines lines = RunMatrix(t, {"a", "b"});
    // The row is found by its "  1. \ta" prefix. After `Numbers`, cells 4 and 5 hold the minimum
    // and the maximum.
    const std::size_t row = IndexOfStart(lines, "  1. \ta");
    ASSERT_LT(row, lines.size());
    const Lines cells = Numbers(lines[row]);
    ASSERT_GE(cells.size(), 6u) << lines[row];
    // 0.9999999999 rounds to "1.000" but keeps three decimals because it is not a whole number.
    // The whole number 4 prints with none.
    EXPECT_EQ(cells[4], "1.000");
    EXPECT_EQ(cells[5], "4");
}

TEST(CorrMatrixModule, KendallsPartialPValuesAreApproximateByTheCaseCount) {
    // N = 5 with one covariate: the partial df N - 2 - C is 2, but Kendall's p-values count by
    // N - 2 = 3, so they are shown as approximate.
    RelationshipTable t({{"a", {"1", "2", "3", "4", "5"}}, {"b", {"2", "1", "4", "3", "5"}}, {"z", {"5", "3", "4", "1", "2"}}});
    t.Activate(CorrMatrixCode);
    ChooseKind(t, "kendall");
    t.Dialog.listPValues.Checked = true;
    t.Move({"z"}, t.Dialog.partialledArrow);
    const Lines lines = RunMatrix(t, {"a", "b"});
    EXPECT_TRUE(Has(lines, "KENDALL TAU PARTIAL MONOTONICITY MEASURE MATRIX"));
    // The approximate footnote must appear for this Kendall partial run.
    EXPECT_TRUE(Has(lines, "(p-values in parentheses are only approximate due to the small sample size)"));
}

// A short name of more than five letters shows from its second letter in lower case; the letters,
// not the bytes, are counted, so an accented name of five letters stays as it is.
TEST(CorrMatrixModule, ShortNamesOfMoreThanFiveLettersShowInLowerCaseFromTheirSecond) {
    // ÁRPÁD has five letters but more bytes in UTF-8, so it stays as it is. KATALIN has seven
    // letters and shows as "Katalin".
    RelationshipTable t({{"ÁRPÁD", {"1", "2", "3", "4", "5"}}, {"KATALIN", {"2", "1", "4", "3", "5"}}});
    const Lines lines = RunMatrix(t, {"ÁRPÁD", "KATALIN"});
    const auto mentions = [&](const std::string& name) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(name) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("ÁRPÁD"));
    EXPECT_FALSE(mentions("Árpád"));
    EXPECT_TRUE(mentions("Katalin"));
    EXPECT_FALSE(mentions("KATALIN"));
}

}  // namespace
}  // namespace tesmora::relations
