// DESCRIBE run from the pattern dialog: statistics, dropouts, correlations, the comparison of the
// conditional groups and the weighted sum, checked against R.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "app/MainWindow.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
#include "io/OrderedBlocks.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/describe/DescribeStatistics.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/Program.hpp"
#include "run/ReportFrame.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using Lines = std::vector<std::string>;

// Fixes the analysis code to DescribeCode, so each test only supplies its variables. english picks
// the report language and sep the decimal separator: the weighted-sum test passes ',' and then
// expects both the saved cells and the report to use decimal commas.
struct DescribeTable : test::PatternTable {
    explicit DescribeTable(const std::vector<tesmora::test::TestVariable>& variables, bool english = true, char sep = '.')
        : PatternTable(DescribeCode, variables, english, sep) {}
};

using test::From;
using test::Has;

// x <- cbind(a = c(1,2,3,4,5,6,7,8,9,10,NA,12), b = c(2,NA,5,4,7,8,NA,9,12,11,NA,15),
//            c = c(5,3,NA,2,NA,1,4,NA,6,NA,7,3.5))
std::vector<test::TestVariable> ThreeVariables() {
    // An empty string is a missing cell, and the R line above writes it as NA. Case 11 lacks both
    // a and b, while every other incomplete case lacks exactly one variable. That gives the
    // dropout counts checked below: b is alone missing in cases 2 and 7, and c in cases 3, 5, 8
    // and 10.
    return {{"a", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "", "12"}},
            {"b", {"2", "", "5", "4", "7", "8", "", "9", "12", "11", "", "15"}},
            {"c", {"5", "3", "", "2", "", "1", "4", "", "6", "", "7", "3.5"}}};
}

using test::Padded;

// One run with the correlation box checked yields three sections: the basic statistics, the
// dropout tables and the Pearson matrix. Each is compared line for line with the R figures quoted
// above it.
TEST(Describe, StatisticsDropoutsAndCorrelationsAgreeWithR) {
    DescribeTable t(ThreeVariables());
    // Variables moved through analysedArrow become the ones described, in the order given, which
    // is also the order of the rows and columns in every section.
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    // Without this box the PEARSON CORRELATIONS section is not written.
    t.Dialog.correlationMatrix.SetChecked(true);
    const Lines report = t.Run();
    // colSums(!is.na(x)): 11 9 8; colMeans(x, na.rm = TRUE): 6.090909 8.111111 3.9375;
    // apply(x, 2, sd, na.rm = TRUE): 3.477198 4.136558 2.007797; apply(x, 2, min/max, na.rm = TRUE):
    // 1 2 1 / 12 15 7; k <- rowSums(is.na(x)); sum(is.na(x[, v]) & k == 1): 0 2 4
    EXPECT_EQ(From(report, "BASIC DESCRIPTIVE STATISTICS", 5),
              (Lines{"BASIC DESCRIPTIVE STATISTICS",
                     "Index\tVariable      \tN_used\tMean\tSD\tMin\tMax\tMissing\tMissing reduction",
                     "  1\t" + Padded("a") + "\t11\t6.091\t3.477\t1\t12\t1\t0",
                     "  2\t" + Padded("b") + "\t9\t8.111\t4.137\t2\t15\t3\t2",
                     "  3\t" + Padded("c") + "\t8\t3.938\t2.008\t1\t7\t4\t4"}));
    // table(rowSums(is.na(x))): 0:5 1:6 2:1; the largest reduction is c's alone,
    // sum(is.na(x[, 3]) & k == 1) = 4 (pairs: sum(is.na(x[, 1]) & is.na(x[, 2]) & k == 2) = 1)
    EXPECT_EQ(From(report, "Number of cases with missing values in exactly K", 10),
              (Lines{"Number of cases with missing values in exactly K variables", "K variable missings\tNumber of cases",
                     "0\t5   (complete cases with no missing data)", "1\t6", "2\t1", "",
                     "Pairs of variables giving the largest increase in valid cases if removed",
                     "Variab1\tVariab2\tIncrease in valid cases", "c\tc\t4", ""}));
    // cor(x, use = "pairwise.complete.obs"): r(a,b) 0.9768639 r(a,c) 0.1379317 r(b,c) 0.1570913;
    // cor.test(x[, 1], x[, 2])$p.value 6.06e-06, (1,3) 0.7680609, (2,3) 0.8008109;
    // crossprod(!is.na(x)): 11 9 7 / 9 9 5 / 7 5 8
    EXPECT_EQ(From(report, "PEARSON CORRELATIONS", 16),
              (Lines{"PEARSON CORRELATIONS", "(Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01)", "",
                     "Variable      \ta\tb\tc",
                     Padded("a") + "\t1.000\t0.977**\t0.138", "p-value         \t  .\t   0.000\t   0.768",
                     "Nxy             \t 11\t 9\t 7", "",
                     Padded("b") + "\t0.977**\t1.000\t0.157", "p-value         \t   0.000\t  .\t   0.801",
                     "Nxy             \t 9\t 9\t 5", "",
                     Padded("c") + "\t0.138\t0.157\t1.000", "p-value         \t   0.768\t   0.801\t  .",
                     "Nxy             \t 7\t 5\t 8", ""}));
    // The case count includes every row, even incomplete ones; only 5 of the 12 cases are
    // complete.
    EXPECT_TRUE(Has(report, "Total number of cases read:    12"));
    // No weighted sum was asked for, so the table keeps its three columns.
    EXPECT_EQ(t.Program().Table.NI, 3) << "nothing saved";
}

// Covers edge cases: a single analysed variable, perfectly rising data, pairs with two common
// cases and pairs with none.
TEST(Describe, SmallCasesOfTheStatisticsAndCorrelationTables) {
    // Values 1, 2, 3: mean(1:3) 2, sd(1:3) 1; ten rising cases: cor(1:10, 2 * (1:10)) = 1 with
    // cor.test(...)$p.value 1.1e-62; two common cases: df 0, p 1 without a mark.
    DescribeTable t({{"x", {"1", "2", "3", "", "", "", "", "", "", ""}},
                     {"up", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
                     {"VAR001", {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"}},
                     {"two", {"", "", "", "", "", "", "", "", "5", "7"}}});
    // With only x analysed, the first run has one variable, which the dropout section needs more
    // than.
    t.Move({"x"}, t.Dialog.analysedArrow);
    Lines report = t.Run();
    // x has 3 of 10 values. Each of the 7 empty cases lacks only x, so dropping x would make all 7
    // complete, and the missing reduction equals the missing count.
    EXPECT_TRUE(Has(report, "  1\t" + Padded("x") + "\t3\t2.000\t1.000\t1\t3\t7\t7"));
    // A false first line means From found no line starting with that prefix, so the dropout tables
    // are absent rather than empty.
    EXPECT_FALSE(From(report, "Number of cases with missing values", 1)[0].starts_with("Number"))
        << "one variable: no dropout tables";
    // The note explaining missing reduction is printed even when the dropout tables are left out.
    EXPECT_TRUE(Has(report, "Missing reduction is the number of listwise complete cases added if a variable is removed."));

    // These variables join x, which is still analysed, so the second run has four variables with x
    // first.
    t.Move({"up", "VAR001", "two"}, t.Dialog.analysedArrow);
    t.Dialog.correlationMatrix.SetChecked(true);
    report = t.Run();
    // Means appear with four significant digits, so 11 prints as 11.00 where 2 prints as 2.000.
    // The row for VAR001 is matched against the name Var001, as the expectation has it.
    EXPECT_TRUE(Has(report, "  3\t" + Padded("Var001") + "\t10\t11.00\t6.055\t2\t20\t0\t0")) << "sd(2 * (1:10)) 6.055";
    // up with x: r 1 on three cases, CorrProb's t of 100 with df 1: 2 * pt(-100, 1) = 0.0064;
    // with VAR001: 10 cases rising together; with two: two common cases, df 0, p 1 and no mark.
    EXPECT_EQ(From(report, Padded("up") + "\t", 3),
              (Lines{Padded("up") + "\t1.000**\t1.000\t1.000**\t1.000",
                     "p-value         \t   0.006\t  .\t   0.000\t   1.000", "Nxy             \t 3\t 10\t 10\t 2"}));
    // x and two have no common case: 0.000 with the p of df < 1.
    EXPECT_EQ(From(report, Padded("x") + "\t", 2)[1], "p-value         \t  .\t   0.006\t   0.006\t   1.000");
    // x and two share no case, so their cell shows 0.000 rather than a blank or a dot.
    EXPECT_TRUE(From(report, Padded("x") + "\t", 1)[0].ends_with("\t0.000"));
}

// Checks that the correlation matrix is printed in blocks of at most eight columns.
TEST(Describe, TheNinthVariableOpensASecondBlock) {
    std::vector<test::TestVariable> variables;
    std::vector<std::string> names;
    for (int v = 1; v <= 9; ++v) {
        std::vector<std::string> cells;
        // Every cell holds a value, so all nine variables have six complete cases.
        for (int i = 1; i <= 6; ++i) cells.push_back(std::to_string((i * v) % 7 + i));
        names.push_back("v" + std::to_string(v));
        variables.push_back({names.back(), cells});
    }
    DescribeTable t(variables);
    t.Move(names, t.Dialog.analysedArrow);
    t.Dialog.correlationMatrix.SetChecked(true);
    const Lines report = t.Run();
    // The first block header ends at v8, which shows the eight-column limit.
    EXPECT_TRUE(Has(report, "Variable      \tv1\tv2\tv3\tv4\tv5\tv6\tv7\tv8"));
    // The second block header has a wider label field than the first, so this prefix finds only
    // the second block.
    const Lines second = From(report, "Variable         \t", 2);
    EXPECT_EQ(second[0], "Variable         \tv9") << "the second block holds column 9 alone";
    EXPECT_TRUE(second[1].starts_with(Padded("v1") + "\t"));
    // A single tab means the row label is followed by the lone v9 column.
    EXPECT_EQ(std::count(second[1].begin(), second[1].end(), '\t'), 1);
    // The p-value label in the later block is padded differently from the first block's, and this
    // checks that exact width.
    EXPECT_EQ(From(report, "p-value        \t", 1)[0].substr(0, 16), "p-value        \t");
}

// Saves a weighted sum while the table uses decimal commas, both in the weights typed by the user
// and in the stored cells and names.
TEST(Describe, WeightedSumOfCompleteCasesWithItsLongNameUnderADecimalComma) {
    DescribeTable t(ThreeVariables(), true, ',');
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    t.Dialog.saveWeightedSum.SetChecked(true);
    t.Dialog.weightedSumName.SetText("wsum");
    // Weights are read with the table's separator, so 2,5 is 2.5. For case 1: 1 + 2.5 * 2 + 0.3333
    // * 5 = 7.6665.
    t.Dialog.variableWeights.Items = {"1", "2,5", "0,3333"};
    const Lines report = t.Run();
    // ASSERT rather than EXPECT, so the cell checks below never read a fourth column that does not
    // exist.
    ASSERT_EQ(t.Program().Table.NI, 4);
    // round(drop(x %*% c(1, 2.5, 0.3333)), 4): 7.6665 NA NA 14.6666 NA 26.3333 NA NA 40.9998 NA NA 50.6666
    const char* expected[] = {"7,6665", "", "", "14,6666", "", "26,3333", "", "", "40,9998", "", "", "50,6666"};
    // Only the complete cases 1, 4, 6, 9 and 12 get a sum; a case missing any weighted variable is
    // left empty.
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(t.Data().Cell(4, row), expected[row - 1]) << row;
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, 4), "wsum");
    // The long name joins the terms with '+'. A weight of 1 adds no prefix, and other weights are
    // written with the decimal comma.
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 4), "a+2,5*b+0,3333*c");
    EXPECT_EQ(t.Vars().Cell(table::VarType, 4), "num=0_0;");
    EXPECT_TRUE(Has(report, "The weighted sum of the selected variables has been successfully saved."));
    EXPECT_TRUE(Has(report, "The name of the new variable is wsum"));
    EXPECT_TRUE(Has(report, "Long name: a+2,5*b+0,3333*c"));
    // The box is cleared after saving, so running again does not add another column.
    EXPECT_FALSE(t.Dialog.saveWeightedSum.Checked) << "saved once per checked run";
    // Adding the column leaves the existing variable names in place.
    EXPECT_EQ(t.Program().Table.vnam[1], "a") << "the table keeps its names";
}

// With a grouping variable, each group is described on its own and saves its own sum column,
// filled only for that group's cases.
TEST(Describe, ConditionalGroupsEachSaveTheirOwnWeightedSum) {
    std::vector<test::TestVariable> variables = ThreeVariables();
    // Row 11 has no group code, so it belongs to neither group; the labels give the group names
    // first and second.
    variables.push_back({"grp", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "", "2"}, "1=first;/2=second;/", "codes"});
    DescribeTable t(variables);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Move({"grp"}, t.Dialog.conditionArrow);
    t.Dialog.saveWeightedSum.SetChecked(true);
    t.Dialog.weightedSumName.SetText("ws");
    const Lines report = t.Run();
    // Group 1 holds rows 1 to 6 and group 2 holds rows 7 to 10 and 12, which makes 6 + 5 = 11 of
    // the 12 cases.
    EXPECT_EQ(From(report, "Conditional grouping variable: ", 6),
              (Lines{"Conditional grouping variable: grp", "", "Frequencies of conditional groups",
                     "Index\tGroup name   \tFrequency", "1\tfirst           \t6", "2\tsecond          \t5"}))
        << "the case with a missing group is in none";
    // Each group section repeats the total case count before the group's own count.
    EXPECT_EQ(From(report, "GROUP INDEX: 2", 6),
              (Lines{"GROUP INDEX: 2.  GROUP NAME: second", "", "Total number of cases read:    12",
                     "Cases in current group:     5", "", "BASIC DESCRIPTIVE STATISTICS"}));
    // Group 2 (rows 7-10 and 12): mean(c(7, 8, 9, 10, 12)) 9.2, sd 1.923538
    EXPECT_TRUE(Has(report, "  1\t" + Padded("a") + "\t5\t9.200\t1.924\t7\t12\t0\t0"));
    // Three variables plus one saved sum for each of the two groups.
    ASSERT_EQ(t.Program().Table.NI, 6);
    // The two group columns must have different short names, even though a single name, ws, was
    // typed.
    const std::string first = t.Vars().Cell(table::VarShortName, 5), second = t.Vars().Cell(table::VarShortName, 6);
    EXPECT_NE(first, second);
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 5), "a+b") << "weights of 1 are not written";
    // Case 1 is in group 1 and complete in a and b.
    EXPECT_EQ(t.Data().Cell(5, 1), "3") << "1 + 2 of group 1";
    EXPECT_EQ(t.Data().Cell(5, 12), "") << "not a case of group 1";
    // Case 12 is in group 2: 12 + 15 = 27.
    EXPECT_EQ(t.Data().Cell(6, 12), "27");
    EXPECT_TRUE(Has(report, "The weighted sum of the selected variables for the current conditional group has been successfully saved."));
}

// 150 cases of 11 variables, a seventh of the cells empty: more cases than one block and more
// variables than one worker's share of the pairs.
// x <- outer(1:150, 1:11, function(i, v) (i * (2 * v + 1)) %% 17 + 0.25 * v + (i %% 5) * (v %% 3))
// x[outer(1:150, 1:11, function(i, v) (i * v) %% 7 == 3)] <- NA
DescribeData ElevenVariables() {
    // The fields are the variable count, the case count and the values. Values are pushed case by
    // case with the variable changing fastest, so case i, variable v sits at (i - 1) * 11 + (v -
    // 1).
    DescribeData data{11, 150, {}};
    for (int i = 1; i <= data.Cases; ++i) {
        for (int v = 1; v <= data.Variables; ++v) {
            // NaN marks a missing value, just as the NA assignment in the R line does; about one
            // cell in seven is emptied.
            data.Values.push_back((i * v) % 7 == 3 ? std::numeric_limits<double>::quiet_NaN()
                                                   : (i * (2 * v + 1)) % 17 + 0.25 * v + (i % 5) * (v % 3));
        }
    }
    return data;
}

DescribeResults DescribeWithWorkers(const DescribeData& data, std::size_t workers) {
    // The override holds only while this function runs, so each call computes with the given
    // number of workers and later calls are unaffected.
    const io::WorkerCountOverride threads(workers);
    // Every weight is 1.0, one per variable.
    return DescribeGroup(data, std::vector<double>(static_cast<std::size_t>(data.Variables), 1.0), true);
}

TEST(Describe, PairwiseFiguresOfManyCasesAndVariablesAgreeWithR) {
    // Three workers split the pairs of 11 variables, so no single worker handles every pair.
    const DescribeResults results = DescribeWithWorkers(ElevenVariables(), 3);
    // R indexes from 1 and At from 0; the lambda converts so the table entries can be copied
    // straight from R.
    const auto at = [&](int v, int w) { return results.At(v - 1, w - 1); };
    // crossprod(!is.na(x))[c(1, 9, 10, 11), c(1, 2, 10, 11)]
    const struct {
        int V, W, Count;
    } counts[] = {{1, 1, 128}, {1, 2, 107}, {1, 10, 106}, {1, 11, 107}, {9, 1, 107}, {9, 2, 129}, {9, 10, 107},
                  {9, 11, 108}, {10, 10, 128}, {10, 11, 107}, {11, 11, 129}};
    // On the diagonal the count is that variable's own valid cases, for example 128 for variable
    // 1.
    for (const auto& c : counts) EXPECT_EQ(results.PairCount[at(c.V, c.W)], c.Count) << c.V << "," << c.W;
    // cor(x, use = "pairwise.complete.obs")[c(1, 9, 10), c(2, 10, 11)]
    const struct {
        int V, W;
        double R;
    } correlations[] = {{1, 2, 0.186423163188883},    {1, 10, 0.244619771647145}, {1, 11, 0.543372334534473},
                        {9, 2, -0.0380090029193636},  {9, 10, 0.469919593924476}, {9, 11, 0.376276120813184},
                        {10, 2, 0.0621586638576496}, {10, 11, 0.255793451819555}};
    for (const auto& c : correlations) {
        EXPECT_NEAR(results.Correlation[at(c.V, c.W)], c.R, 1e-13) << c.V << "," << c.W;
        // The matrix must be exactly symmetric, not merely close.
        EXPECT_EQ(results.Correlation[at(c.W, c.V)], results.Correlation[at(c.V, c.W)]);
    }
    // k <- !is.na(x[, v]) & !is.na(x[, w]); mean(x[k, v]); sd(x[k, v])
    const struct {
        int V, W;
        double Mean, Spread;
    } moments[] = {{10, 11, 12.5373831775701, 5.19964663829289},
                   {11, 10, 14.9182242990654, 5.52777887310717},
                   {1, 1, 10.296875, 5.02726326983698},
                   {3, 10, 8.8984375, 4.87657076450858}};
    // PairMean and PairSpread are not symmetric: at (v, w) they describe variable v over the cases
    // where w is also present, which is why (10, 11) and (11, 10) differ.
    for (const auto& m : moments) {
        EXPECT_NEAR(results.PairMean[at(m.V, m.W)], m.Mean, 1e-12) << m.V << "," << m.W;
        EXPECT_NEAR(results.PairSpread[at(m.V, m.W)], m.Spread, 1e-12) << m.V << "," << m.W;
    }
    // table(rowSums(is.na(x))): 0:21 1:43 2:86
    EXPECT_EQ(results.MissingHistogram[0], 21);
    EXPECT_EQ(results.MissingHistogram[1], 43);
    EXPECT_EQ(results.MissingHistogram[2], 86);
}

// The results must not depend on how the pairs are shared among threads.
TEST(Describe, PairwiseFiguresAreTheSameWithOneAndWithSeveralWorkerThreads) {
    const DescribeData data = ElevenVariables();
    const DescribeResults one = DescribeWithWorkers(data, 1);
    // 2 and 5 workers divide the pairs differently from each other and from a single thread.
    for (const std::size_t workers : {2u, 5u}) {
        const DescribeResults several = DescribeWithWorkers(data, workers);
        EXPECT_EQ(several.PairCount, one.PairCount) << workers;
        // Compared bit for bit.
        for (const auto& [a, b] : {std::pair{&one.PairMean, &several.PairMean}, {&one.PairSpread, &several.PairSpread},
                                   {&one.Correlation, &several.Correlation}}) {
            ASSERT_EQ(a->size(), b->size());
            // memcmp compares the bytes of the doubles. Even a last-bit difference from a
            // different summing order would fail, so each pair's sums must be formed in the same
            // order whatever the split.
            EXPECT_EQ(std::memcmp(a->data(), b->data(), a->size() * sizeof(double)), 0) << workers;
        }
    }
}

// No case has code 1 or 2, so both labelled groups are empty. No group section or statistics
// follow, and the run ends without error.
TEST(Describe, ACodingThatEveryValueMissesGivesEmptyGroupsAndNoResults) {
    std::vector<test::TestVariable> variables = ThreeVariables();
    // 9 is not among the labelled codes 1 and 2.
    variables.push_back({"grp", std::vector<std::string>(12, "9"), "1=first;/2=second;/", "codes"});
    DescribeTable t(variables);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Move({"grp"}, t.Dialog.conditionArrow);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "1\tfirst           \t0"));
    EXPECT_TRUE(Has(report, "2\tsecond          \t0"));
    // From's marker shows that no group header was written.
    EXPECT_EQ(From(report, "GROUP INDEX", 1)[0], "<none: GROUP INDEX>");
    EXPECT_EQ(From(report, "BASIC DESCRIPTIVE", 1)[0], "<none: BASIC DESCRIPTIVE>");
}

// Two groups of eight cases: x 1..8 with y1 c(2,1,4,3,6,5,8,7) and y2 c(8,6,7,5,3,4,1,2); w falls
// from 8 to 1 in both.
std::vector<test::TestVariable> TwoGroups(int missingInSecond, bool withW) {
    std::vector<std::string> x, y, w, g;
    const int y1[] = {2, 1, 4, 3, 6, 5, 8, 7}, y2[] = {8, 6, 7, 5, 3, 4, 1, 2};
    for (int i = 0; i < 16; ++i) {
        x.push_back(std::to_string(i % 8 + 1));
        w.push_back(std::to_string(8 - i % 8));
        // Only group 2 (i from 8 on) loses y cases, so group 1 always keeps all 8.
        const bool gone = i >= 8 && i - 8 < missingInSecond;
        y.push_back(gone ? "" : std::to_string(i < 8 ? y1[i] : y2[i - 8]));
        g.push_back(i < 8 ? "1" : "2");
    }
    std::vector<test::TestVariable> variables{{"x", x}, {"y", y}};
    if (withW) variables.push_back({"w", w});
    variables.push_back({"g", g, "1=one;/2=two;/", "codes"});
    return variables;
}

// The comparison needs at least 7 common cases on both sides. The four cases show a full
// comparison, one still at the limit, a partial one with ... marks, and a refusal.
TEST(Describe, CorrelationMatricesOfTheGroupsAreComparedAgainstR) {
    struct Case {
        int MissingInSecond;
        bool WithW;
        Lines Expected;
    };
    // cor(x1, y1) 0.9047619, cor(x2, y2) -0.9285714;
    // psych::r.test(n = 8, r12 = r1, n2 = 8, r34 = r2): $z 4.973922, $p 6.56e-07
    const Case cases[] = {
        {0, false,
         {"Group1 - Group2)", "The two groups to be compared:", "Group\tGroup name   \tGroup size",
          "Group1\t" + Padded("one") + "\t8", "Group2\t" + Padded("two") + "\t8", "",
          "Matrix of standardized differences of Pearson correlations (Group1 - Group2)", "Variable     \tx\ty",
          Padded("x") + "\t    .\t 4.974**", "  p-value        \t      .\t   0.000 ", "",
          Padded("y") + "\t 4.974**\t    .", "  p-value        \t   0.000 \t      .", ""}},
        // Seven cases in group 2 are enough: r2 <- cor(2:8, c(6,7,5,3,4,1,2)) -0.8928571;
        // psych::r.test(n = 8, r12 = r1, n2 = 7, r34 = r2): $z 4.373311, $p 1.22e-05
        {1, false,
         {"Group1 - Group2)", "The two groups to be compared:", "Group\tGroup name   \tGroup size",
          "Group1\t" + Padded("one") + "\t8", "Group2\t" + Padded("two") + "\t7", "",
          "Matrix of standardized differences of Pearson correlations (Group1 - Group2)", "Variable     \tx\ty",
          Padded("x") + "\t    .\t 4.373**", "  p-value        \t      .\t   0.000 ", ""}},
        // Six common cases of y in group 2 are too few; x and w correlate -1 in both groups.
        {2, true,
         {"Group1 - Group2)", "The two groups to be compared:", "Group\tGroup name   \tMinSize\tMaxSize",
          "Group1\t" + Padded("one") + "\t8\t8", "Group2\t" + Padded("two") + "\t6\t8", "",
          "Matrix of standardized differences of Pearson correlations (Group1 - Group2)", "Variable     \tx\ty\tw",
          Padded("x") + "\t    .\t...\t 0.000", "  p-value        \t      .\t      .\t   1.000 ", "",
          Padded("y") + "\t...\t    .\t...", "  p-value        \t      .\t      .\t      .", "",
          Padded("w") + "\t 0.000\t...\t    .", "  p-value        \t   1.000 \t      .\t      .", "",
          "Comparisons were not made when at least one sample size was less than 7."}},
        // Six cases in every pair of group 2.
        {2, false,
         {"Group1 - Group2)", "The two groups to be compared:", "Group\tGroup name   \tGroup size",
          "Group1\t" + Padded("one") + "\t8", "Group2\t" + Padded("two") + "\t6", "",
          "Comparisons will not be performed due to a low (< 7) sample size."}},
    };
    // SCOPED_TRACE names the case in any failure, since all four share one loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.MissingInSecond) + (c.WithW ? " with w" : ""));
        DescribeTable t(TwoGroups(c.MissingInSecond, c.WithW));
        t.Move(c.WithW ? std::vector<std::string>{"x", "y", "w"} : std::vector<std::string>{"x", "y"},
               t.Dialog.analysedArrow);
        t.Move({"g"}, t.Dialog.conditionArrow);
        t.Dialog.correlationMatrix.SetChecked(true);
        t.Dialog.compareGroupCorrelations.SetChecked(true);
        const Lines report = t.Run();
        // Every case starts with the same section title, so it is added here rather than in each
        // list.
        Lines expected{"PAIRWISE COMPARISON OF CORRELATION MATRICES OF CONDITIONAL GROUPS"};
        expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
        // Exactly as many lines as expected are taken, so extra lines after the section are not
        // checked.
        EXPECT_EQ(From(report, "PAIRWISE COMPARISON OF CORRELATION MATRICES", expected.size()), expected);
    }
}

// Each block is a separate refusal: too many variables, too many cases, a full table and a weight
// that is not a number.
TEST(Describe, RefusalsAreReportedAndChangeNothing) {
    {
        // More than 200 variables: the two limit lines and no statistics.
        std::vector<test::TestVariable> variables;
        std::vector<std::string> names;
        // 201 variables are one more than the limit of 200.
        for (int v = 1; v <= 201; ++v) {
            names.push_back("v" + std::to_string(v));
            variables.push_back({names.back(), {"1", "2"}});
        }
        DescribeTable t(variables);
        t.Move(names, t.Dialog.analysedArrow);
        const Lines report = t.Run();
        EXPECT_EQ(From(report, "Number of selected variables", 2),
                  (Lines{"Number of selected variables: V = 201", "Since V is greater than 200, no analysis is performed."}));
        // No statistics section follows the refusal.
        EXPECT_EQ(From(report, "BASIC", 1)[0], "<none: BASIC>");
    }
    {
        // 16001 cases are one more than the limit of 16000, and false selects the Hungarian
        // report.
        DescribeTable t({{"a", std::vector<std::string>(16001, "1")}}, false);
        t.Move({"a"}, t.Dialog.analysedArrow);
        const Lines report = t.Run();
        EXPECT_EQ(From(report, "A beolvasott esetek", 2),
                  (Lines{"A beolvasott esetek száma: N = 16001", "Mivel N nagyobb, mint 16000, nem végezhető elemzés."}));
    }
    for (bool english : {true, false}) {
        // A full table: the refusal line instead of the new variable.
        std::vector<test::TestVariable> variables;
        // The table is already at MaxVariables, so one more column would pass the limit.
        for (int v = 1; v <= table::MaxVariables; ++v) variables.push_back({"v" + std::to_string(v), {"1", "2"}});
        DescribeTable t(variables, english);
        t.Move({"v1", "v2"}, t.Dialog.analysedArrow);
        t.Dialog.saveWeightedSum.SetChecked(true);
        t.Dialog.weightedSumName.SetText("ws");
        const Lines report = t.Run();
        EXPECT_TRUE(Has(report, english ? "The weighted sum as a new variable cannot be created since the total number "
                                          "of variables would be over 1000."
                                        : "A súlyozott összeg nem hozható létre, mert az összes változók száma így "
                                          "meghaladná a megengedett felső limitet (1000)."));
        // The table is not changed.
        EXPECT_EQ(t.Program().Table.NI, table::MaxVariables);
        // This refusal goes only into the report; no message box is shown.
        EXPECT_TRUE(t.Host().Messages().empty());
    }
    {
        DescribeTable t(ThreeVariables());
        t.Move({"a", "b"}, t.Dialog.analysedArrow);
        // Weights are checked before anything is written. A non-numeric weight stops the run with
        // a message box.
        t.Dialog.variableWeights.Items = {"1", "heavy"};
        t.Dialog.saveWeightedSum.SetChecked(true);
        t.Run();
        EXPECT_TRUE(t.Host().MessageShown("The weight of the variable b is not a number: \"heavy\"."));
        EXPECT_EQ(t.Program().Table.NI, 3);
        // The report file is not left open after the stop.
        EXPECT_FALSE(t.Frame().OutText.IsOpen());
    }
}

// 51 groups of 8 cases are one over the comparison limit of 50. Each group is still described, but
// the comparison is replaced by a closing line.
TEST(Describe, MoreThanFiftyGroupsAreNotComparedAndSaySo) {
    std::vector<std::string> x, y, g;
    for (int i = 0; i < 51 * 8; ++i) {
        x.push_back(std::to_string(i % 8));
        y.push_back(std::to_string((i * 3) % 8));
        g.push_back(std::to_string(i / 8 + 1));
    }
    DescribeTable t({{"x", x}, {"y", y}, {"g", g}});
    t.Move({"x", "y"}, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.correlationMatrix.SetChecked(true);
    t.Dialog.compareGroupCorrelations.SetChecked(true);
    const Lines report = t.Run();
    // Group 51 has no label, so its name is the code itself.
    EXPECT_TRUE(Has(report, "GROUP INDEX: 51.  GROUP NAME: 51"));
    // The comparison section is absent, and the reason is the report's last line.
    EXPECT_EQ(From(report, "PAIRWISE", 1)[0], "<none: PAIRWISE>");
    EXPECT_EQ(report.back(), "The correlation matrices of the conditional groups were not compared (more than 50 groups or "
                             "more than 50 variables).");
}

TEST(Describe, AnHtmlReportWithGroupsShowsLabelsAsText) {
    std::vector<test::TestVariable> variables = TwoGroups(0, true);
    // A group label containing markup tests the escaping in the HTML report.
    variables.back().Labels = "1=<b>x<b>;/2=two;/";
    DescribeTable t(variables);
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Move({"x", "y", "w"}, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.correlationMatrix.SetChecked(true);
    t.Dialog.compareGroupCorrelations.SetChecked(true);
    t.Run();
    // value_or("") turns a missing file into an empty page, so the checks below fail instead of
    // crashing.
    const std::string page = io::ReadFileBytes(t.Frame().ReportPath).value_or("");
    // The label appears with its angle brackets escaped.
    EXPECT_NE(page.find("GROUP NAME: &lt;b&gt;x&lt;b&gt;"), std::string::npos);
    // No raw <b> reaches the page, so the label cannot change the formatting.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // Counts every occurrence, overlapping ones included, by restarting the search one character
    // after each hit.
    const auto count = [&](const std::string& tag) {
        std::size_t n = 0;
        for (std::size_t at = page.find(tag); at != std::string::npos; at = page.find(tag, at + 1)) ++n;
        return n;
    };
    EXPECT_GT(count("<TABLE"), 3u);
    // Every table that is opened is also closed.
    EXPECT_EQ(count("<TABLE"), count("</TABLE>"));
    EXPECT_TRUE(page.ends_with("</BODY></HTML>\r\n") || page.find("</HTML>") != std::string::npos);
}

// No variable is moved, so the run stops at once with a message box and writes no report.
TEST(Describe, ARunWithoutAnalysedVariablesStopsWithAMessage) {
    DescribeTable t(ThreeVariables());
    // The report paths are set by hand because the run is started directly, not through the table
    // helper's Run.
    run::SetRunReportPaths(t.Program());
    run::RunCurrentAnalysis(t.Program());
    EXPECT_TRUE(t.Host().MessageShown("No variables have been selected. Program stops."));
    EXPECT_FALSE(t.Frame().OutText.IsOpen()) << "the report is closed";
}

}  // namespace
}  // namespace tesmora::pattern
