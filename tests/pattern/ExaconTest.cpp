// EXACON run from the pattern dialog: the pairs of variables, the value listing and its refusals,
// the tables in blocks, the chi-square, Cramér and agreement lines and the exact test of every
// cell, checked against R.

#include <gtest/gtest.h>

#include <cmath>

#include "pattern/PatternTable.hpp"
#include "pattern/exacon/CellwiseAnalysis.hpp"
#include "pattern/exacon/Exacon.hpp"
#include "run/ReportFrame.hpp"

namespace tesmora::pattern {
namespace {

using test::CountOf;
using test::From;
using test::Has;
using test::Lines;
using test::PatternTable;

// Two variables whose cases make the table of `counts` (rows by the row values, columns by the
// column values).
std::vector<tesmora::test::TestVariable> FromCounts(const std::vector<std::vector<int>>& counts,
                                                    const std::vector<std::string>& rowValues,
                                                    const std::vector<std::string>& columnValues,
                                                    const std::string& rowName = "a", const std::string& columnName = "b") {
    // The cases are written row by row and column by column, with cell (i, j) repeated
    // counts[i][j] times, so the two variables cross-tabulate to exactly counts.
    tesmora::test::TestVariable row{rowName, {}}, column{columnName, {}};
    for (std::size_t i = 0; i < counts.size(); ++i) {
        for (std::size_t j = 0; j < counts[i].size(); ++j) {
            for (int k = 0; k < counts[i][j]; ++k) {
                row.Cells.push_back(rowValues[i]);
                column.Cells.push_back(columnValues[j]);
            }
        }
    }
    return {row, column};
}

// All rows must be as long as the first, because the width comes from counts.front().
TwoWayCounts Table(const std::vector<std::vector<int>>& counts) {
    TwoWayCounts table(static_cast<int>(counts.size()), static_cast<int>(counts.front().size()));
    for (std::size_t i = 0; i < counts.size(); ++i) {
        for (std::size_t j = 0; j < counts[i].size(); ++j) table.At(static_cast<int>(i), static_cast<int>(j)) = counts[i][j];
    }
    // Total is called only after every cell has been filled.
    table.Total();
    return table;
}

// The table of chisq.test's help page: M <- matrix(c(762, 327, 468, 484, 239, 477), 2, byrow = TRUE)
const std::vector<std::vector<int>> kParties = {{762, 327, 468}, {484, 239, 477}};

// Compares each cell's 2 x 2 collapse with fisher.test, along with the chi-square, Cramér's V and
// the agreement indices.
TEST(Exacon, EveryCellsExactTestAgreesWithFisherTestInR) {
    const TwoWayCounts table = Table(kParties);
    const CellwiseResults results = AnalyseCells(table);
    // N <- sum(M); r <- rowSums(M); cc <- colSums(M); for cell (i, j) with f <- M[i, j]:
    // m <- matrix(c(f, cc[j] - f, r[i] - f, N - r[i] - cc[j] + f), 2); fisher.test(m)$p.value and
    // fisher.test(m, alternative = "greater" when f > r[i] * cc[j] / N, else "less")$p.value
    const double twoTailed[2][3] = {{7.48879e-06, 0.505675, 1.13555e-07}, {7.48879e-06, 0.505675, 1.13555e-07}};
    const double oneTailed[2][3] = {{3.92281e-06, 0.257469, 6.92842e-08}, {3.92281e-06, 0.257469, 6.92842e-08}};
    // Row sum times column sum over N, for example 1557 * 1246 / 2757 = 703.6714.
    const double expected[2][3] = {{703.6714, 319.6453, 533.6834}, {542.3286, 246.3547, 411.3166}};
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The third argument is the number of columns: 3 here and 2 for the tie table below.
            const CellStatistics& cell = results.Cell(i, j, 3);
            EXPECT_NEAR(cell.TwoTailed, twoTailed[i][j], 2e-5) << i << "," << j;
            EXPECT_NEAR(cell.OneTailed, oneTailed[i][j], 2e-5) << i << "," << j;
            EXPECT_NEAR(cell.Expected, expected[i][j], 1e-4);
        }
    }
    // chisq.test(M, correct = FALSE): X-squared 30.0701491, p 2.953589e-07
    EXPECT_NEAR(results.ChiSquare, 30.0701491, 1e-6);
    EXPECT_NEAR(results.P, 2.953589e-07, 1e-9);
    // (2 - 1) * (3 - 1) = 2.
    EXPECT_EQ(results.Df, 2);
    // vcd::assocstats(M)$cramer: 0.1044358024
    ASSERT_TRUE(results.CramerV);
    EXPECT_NEAR(*results.CramerV, 0.1044358024, 1e-9);
    // Pair counting in R: A <- sum(M * (M - 1)); D <- N * (N - 1) - sum(r * (r - 1)) - sum(cc * (cc - 1)) + A;
    // jaccard A / (N * (N - 1) - D) = 0.27350580155, rand (A + D) / (N * (N - 1)) = 0.50263296014;
    // the adjusted Rand by the same counts of the expected table E <- outer(r, cc) / N:
    // EA <- sum(E * (E - 1)); ED <- N * (N - 1) - sum(r * (r - 1)) - sum(cc * (cc - 1)) + EA;
    // Er <- (EA + ED) / (N * (N - 1)); (rand - Er) / (1 - Er) = 0.01014502221
    const AgreementIndices agreement = Agreement(table, results);
    // value_or(-9) makes an index with no value fail the check instead of throwing.
    EXPECT_NEAR(agreement.Jaccard.value_or(-9), 0.27350580155, 1e-10);
    EXPECT_NEAR(agreement.Rand.value_or(-9), 0.50263296014, 1e-10);
    EXPECT_NEAR(agreement.AdjustedRand.value_or(-9), 0.01014502221, 1e-10);

    // fisher.test(matrix(c(3, 1, 1, 3), 2))$p.value 0.4857142857, alternative = "greater" 0.2428571429
    const CellwiseResults tie = AnalyseCells(Table({{3, 1}, {1, 3}}));
    EXPECT_NEAR(tie.Cell(0, 0, 2).TwoTailed, 0.4857142857, 1e-9);
    EXPECT_NEAR(tie.Cell(0, 0, 2).OneTailed, 0.2428571429, 1e-9);
}

// Only a few lines are checked in Hungarian, where the decimal comma is also shown.
TEST(Exacon, TheReportOfTheChiSquareHelpTableInBothLanguages) {
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        PatternTable t(ExaconCode, FromCounts(kParties, {"1", "2"}, {"1", "2", "3"}), english, english ? '.' : ',');
        t.Move({"a", "b"}, t.Dialog.analysedArrow);
        const Lines report = t.Run();
        if (english) {
            EXPECT_TRUE(Has(report, "ANALYSIS OF THE FOLLOWING TWO VARIABLES: a and b"));
            // 100 * colSums(M) / sum(M): 45.2 20.5 34.3; rowSums: 56.2 43.8
            EXPECT_EQ(From(report, "FREQUENCY DISTRIBUTIONS", 5),
                      (Lines{"FREQUENCY DISTRIBUTIONS", "a\t\t\tb\t\t", "Value\tFreq.\t%\tValue\tFreq.\t%",
                             "1\t1557\t56.5\t1\t1246\t45.2", "2\t1200\t43.5\t2\t566\t20.5"}));
            EXPECT_EQ(From(report, "TWO-WAY FREQUENCY TABLE", 7),
                      (Lines{"TWO-WAY FREQUENCY TABLE", "Row variable: a\tColumn variable: b", "\tb", "a\t1\t2\t3\tTotal",
                             "1\t762\t327\t468\t1557", "2\t484\t239\t477\t1200", "Total\t1246\t566\t945\t2757"}));
            // 762 * (1557 + 1246) / (2 * 1557 * 1246) = 0.55; 327 * (1557 + 566) / (2 * 1557 * 566) = 0.39;
            // 468 * (1557 + 945) / (2 * 1557 * 945) = 0.40
            EXPECT_TRUE(Has(report, "1\t0.55\t0.39\t0.40\t1557"));
            EXPECT_TRUE(Has(report, "1\t703.7\t319.6\t533.7\t1557")) << "outer(rowSums(M), colSums(M)) / sum(M)";
            EXPECT_TRUE(Has(report, "Pearson's chi-square statistic (df = 2): Chi2 = 30.070 (p = 0.0000)"));
            EXPECT_TRUE(Has(report, "Cramér's contingency coefficient: V = 0.104"));
            EXPECT_TRUE(Has(report, "Jaccard index = 0.274 (= Perfect agreement/At least partial agreement)"));
            EXPECT_TRUE(Has(report, "Rand index = 0.503 (= Proportion of perfect agreement)"));
            EXPECT_TRUE(Has(report, "Adjusted Rand index = 0.010 (= Measure of relative improvement to the case of an "
                                    "independent classification)"));
            // (f - e)^2 / e: 4.8350 0.1692 8.0840 / 6.2734 0.2196 10.4890; the exact p as above
            EXPECT_EQ(From(report, "CELLWISE ANALYSIS", 22),
                      (Lines{"CELLWISE ANALYSIS OF THE ABOVE FREQUENCY TABLE", "Form of the output of one cell:",
                             "\tObserved frequency", "\tExpected frequency", "\tChi-square component",
                             "\t1-tailed hypergeometric probability", "\t2-tailed hypergeometric probability", "", "\tb",
                             "\t1\t2\t3", "a", "1\t762\t327\t468", "\t703.7\t319.6\t533.7", "\t4.83\t0.17\t8.08",
                             "\t0.0000\t0.2575\t0.0000", "\t0.0000\t0.5057\t0.0000", "", "2\t484\t239\t477",
                             "\t542.3\t246.4\t411.3", "\t6.27\t0.22\t10.49", "\t0.0000\t0.2575\t0.0000",
                             "\t0.0000\t0.5057\t0.0000"}));
            // Significant cells above their expected count are marked T and those below A, so 762
            // > 703.7 gives T and 468 < 533.7 gives A. The middle column (two-tailed p 0.5057)
            // gets a dot.
            EXPECT_EQ(From(report, "PATTERN OF DEPARTURES", 6),
                      (Lines{"PATTERN OF DEPARTURES FROM INDEPENDENCE (T = Type, A = Antitype)", "\tb", "a\t1\t2\t3",
                             "1\tT\t.\tA", "2\tA\t.\tT", ""}));
            EXPECT_TRUE(Has(report, "In evaluating significances the Bonferroni-method was applied to avoid alpha-inflation."));
        } else {
            EXPECT_TRUE(Has(report, "Khi-négyzet próba (f = 2): Khi2 = 30,070 (p = 0,0000)"));
            EXPECT_TRUE(Has(report, "Cramér-féle kontingencia-együttható: V = 0,104"));
            EXPECT_TRUE(Has(report, "Korrigált Rand index = 0,010 (= A független besoroláshoz viszonyított relatív javulás mértéke)"));
            EXPECT_TRUE(Has(report, "A függetlenségtől való eltérések mintázata (T = Típus, A = Antitípus)"));
        }
    }
}

TEST(Exacon, PairsOfTheSelectedVariables) {
    const std::vector<std::string> cells = {"1", "2", "1", "2", "1", "2", "2", "1"};
    std::vector<tesmora::test::TestVariable> variables;
    // All five variables share the same cells, so every pair can be analysed.
    for (const std::string name : {"a", "b", "c", "u", "v"}) variables.push_back({name, cells});
    const auto pairs = [](const Lines& report) {
        Lines found;
        for (const std::string& line : report) {
            // 41 is the length of the prefix, so only the pair text, such as a and b, is kept.
            if (line.starts_with("ANALYSIS OF THE FOLLOWING TWO VARIABLES: ")) found.push_back(line.substr(41));
        }
        return found;
    };
    PatternTable three(ExaconCode, variables);
    three.Move({"a", "b", "c"}, three.Dialog.analysedArrow);
    // Three X variables alone are paired among themselves in selection order.
    EXPECT_EQ(pairs(three.Run()), (Lines{"a and b", "a and c", "b and c"}));

    PatternTable crossed(ExaconCode, variables);
    crossed.Move({"a", "b"}, crossed.Dialog.analysedArrow);
    crossed.Move({"u", "v"}, crossed.Dialog.selectedArrow);
    // With X and Y variables, each X is paired with each Y, and X is the outer loop.
    EXPECT_EQ(pairs(crossed.Run()), (Lines{"a and u", "a and v", "b and u", "b and v"}));

    // Y variables alone are paired among themselves (the dialog asks for X variables first).
    PatternTable onlyY(ExaconCode, variables);
    // Only Y variables are selected, so the run is done step by step: roles marked, selection
    // tables filled, then RunExacon called directly.
    onlyY.Move({"u", "v"}, onlyY.Dialog.selectedArrow);
    run::SetRunReportPaths(onlyY.Program());
    onlyY.Dialog.selection.MarkRoles();
    onlyY.Dialog.selection.FillSelectionTables();
    RunExacon(onlyY.Program());
    // The report is read from its file because the test helper's Run was not used.
    EXPECT_EQ(pairs(io::ReadTextFile(onlyY.Frame().ReportPath).value_or(Lines{})), (Lines{"u and v"}));
}

// Refusals after the frequency listing: more than 20 distinct values, or a value that is not an
// integer. A third run shows that values outside that range still work.
TEST(Exacon, ValueListingsThatEndThePair) {
    std::vector<std::string> many, two, fraction, wide;
    // many takes 21 distinct values, one more than the limit.
    for (int k = 1; k <= 21; ++k) {
        many.push_back(std::to_string(k));
        two.push_back(std::to_string(k % 2));
        fraction.push_back(k == 5 ? "2.5" : std::to_string(k % 3));
        wide.push_back(k % 3 == 0 ? "-1" : k % 3 == 1 ? "1500" : "7");
    }
    const std::vector<tesmora::test::TestVariable> variables = {{"many", many}, {"two", two}, {"frac", fraction}, {"wide", wide}};
    PatternTable t(ExaconCode, variables);
    t.Move({"many", "two"}, t.Dialog.analysedArrow);
    Lines report = t.Run();
    // The listing still shows all 21 values, and two's columns are empty past its two values.
    EXPECT_EQ(From(report, "Value\tFreq.", 22).back(), "21\t1\t4.8\t\t\t") << "all 21 values listed";
    EXPECT_EQ(From(report, "At least one of the two variables has more than 20 different values.", 3),
              (Lines{"At least one of the two variables has more than 20 different values.",
                     "For this reason no analysis will be performed.", ""}));
    EXPECT_EQ(From(report, "TWO-WAY", 1)[0], "<none: TWO-WAY>");

    PatternTable fractional(ExaconCode, variables);
    fractional.Move({"frac", "wide"}, fractional.Dialog.analysedArrow);
    report = fractional.Run();
    // The single 2.5 is listed with three decimals.
    EXPECT_TRUE(Has(report, "2.500\t1\t4.8\t\t\t")) << "a fraction is listed with 3 decimals";
    EXPECT_EQ(From(report, "Since variable", 3),
              (Lines{"Since variable frac has at least one noninteger value, no further analysis will be done.",
                     "In such cases use instead module Relationship of discrete variables.", ""}));
    // The refusal is printed once for the pair, although the pair has two variables.
    EXPECT_EQ(CountOf(report, "Since variable"), 1u);
    EXPECT_EQ(From(report, "TWO-WAY", 1)[0], "<none: TWO-WAY>");

    // wide is -1, 1500 and 7 for k % 3 = 0, 1, 2; two is k % 2 (k = 1..21)
    PatternTable outside(ExaconCode, variables);
    outside.Move({"two", "wide"}, outside.Dialog.analysedArrow);
    report = outside.Run();
    // Columns are ordered by numeric value, so -1, 7, 1500. Odd k give two = 1, so wide = -1 at k
    // = 3, 9, 15 and 21, which is 4 cases in row 1.
    EXPECT_EQ(From(report, "TWO-WAY FREQUENCY TABLE", 7),
              (Lines{"TWO-WAY FREQUENCY TABLE", "Row variable: two\tColumn variable: wide", "\twide", "two\t-1\t7\t1500\tTotal",
                     "0\t3\t4\t3\t10", "1\t4\t3\t4\t11", "Total\t7\t7\t7\t21"}));
}

// A block holds at most ten columns. Column 11 moves to a second block, and the row totals come
// only after it: 4 + 10 = 14 and 11.
TEST(Exacon, ElevenColumnsComeInTwoBlocksWithTheTotalsInTheSecond) {
    std::vector<std::vector<int>> counts(2, std::vector<int>(11, 1));
    counts[0][0] = 4;
    std::vector<std::string> columns;
    for (int k = 1; k <= 11; ++k) columns.push_back(std::to_string(k));
    PatternTable t(ExaconCode, FromCounts(counts, {"1", "2"}, columns));
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    const Lines report = t.Run();
    EXPECT_EQ(From(report, "TWO-WAY FREQUENCY TABLE", 12),
              (Lines{"TWO-WAY FREQUENCY TABLE", "Row variable: a\tColumn variable: b", "\tb", "a\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10",
                     "1\t4\t1\t1\t1\t1\t1\t1\t1\t1\t1", "2\t1\t1\t1\t1\t1\t1\t1\t1\t1\t1", "Total\t5\t2\t2\t2\t2\t2\t2\t2\t2\t2", "",
                     "\tb", "a\t11\tTotal", "1\t1\t14", "2\t1\t11"}));
}

// The mark depends on the observed count against Expected 5, the p-value and the rule. Under
// Bonferroni the p is multiplied by the number of cells; at most .05 gives a bracketed mark and at
// most .01 a plain one.
TEST(Exacon, BonferroniMarksOfACellInAThreeByFourTable) {
    struct Case {
        double TwoTailed;
        int Observed;
        std::string Mark;
    };
    // 12 cells: .003 x 12 = .036 below .05; .0008 x 12 = .0096 at most .01; .005 x 12 = .06
    for (const Case& c : {Case{0.003, 9, "(T)"}, Case{0.003, 1, "(A)"}, Case{0.0008, 9, "T"}, Case{0.0008, 1, "A"},
                          Case{0.005, 9, "."}}) {
        CellStatistics cell;
        cell.Analysed = true;
        cell.Expected = 5.0;
        cell.TwoTailed = c.TwoTailed;
        EXPECT_EQ(DepartureMark(c.Observed, cell, DepartureRule::Bonferroni, 12), c.Mark) << c.TwoTailed;
    }
    CellStatistics cell;
    cell.Analysed = true;
    cell.Expected = 5.0;
    // Without correction, 0.05 still counts, so the bound is inclusive.
    for (const auto& [p, mark] : {std::pair{0.04, "T"}, std::pair{0.05, "T"}, std::pair{0.06, "."}}) {
        cell.TwoTailed = p;
        EXPECT_EQ(DepartureMark(9, cell, DepartureRule::Uncorrected, 12), mark) << p;
    }
}

// Covers a warning about expected counts, perfect agreement, a single-valued variable and a table
// where no two cases share a class.
TEST(Exacon, SmallAndDegenerateTables) {
    // outer(c(4, 40), c(22, 22)) / 44: 2 2 20 20, two of four cells below 5
    PatternTable t(ExaconCode, FromCounts({{1, 3}, {21, 19}}, {"1", "2"}, {"1", "2"}));
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    Lines report = t.Run();
    EXPECT_EQ(From(report, "WARNING", 3),
              (Lines{"WARNING", "   There are too many expected cell frequencies less than 5 (50%).",
                     "   This may invalidate the chi-square test."}));

    // Perfect agreement: V, Jaccard, Rand and adjusted Rand 1; fisher.test(matrix(c(2, 0, 0, 2), 2))$p.value
    // = 0.3333 leaves every cell below significance.
    PatternTable perfect(ExaconCode, FromCounts({{2, 0}, {0, 2}}, {"1", "2"}, {"1", "2"}));
    perfect.Move({"a", "b"}, perfect.Dialog.analysedArrow);
    report = perfect.Run();
    EXPECT_TRUE(Has(report, "Cramér's contingency coefficient: V = 1.000"));
    EXPECT_TRUE(Has(report, "Jaccard index = 1.000 (= Perfect agreement/At least partial agreement)"));
    EXPECT_TRUE(Has(report, "Rand index = 1.000 (= Proportion of perfect agreement)"));
    EXPECT_TRUE(From(report, "Adjusted Rand index = ", 1)[0].starts_with("Adjusted Rand index = 1.000 "));
    EXPECT_EQ(From(report, "Since no observed cell frequency", 2),
              (Lines{"Since no observed cell frequency differs significantly ",
                     "from the expected one, no further analysis is done."}));
    EXPECT_EQ(From(report, "CELLWISE", 1)[0], "<none: CELLWISE>");

    // One value in a variable: nothing departs from independence and V has no value.
    PatternTable single(ExaconCode, FromCounts({{2, 3}}, {"1"}, {"1", "2"}));
    single.Move({"a", "b"}, single.Dialog.analysedArrow);
    report = single.Run();
    EXPECT_TRUE(Has(report, "Pearson's chi-square statistic (df = 0): Chi2 = 0.000 (p = 1.0000)"));
    EXPECT_TRUE(Has(report, "Cramér's contingency coefficient: V = ."));

    // One case per diagonal cell of a 3 x 3 table: no two cases together in either classification.
    PatternTable diagonal(ExaconCode, FromCounts({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {"1", "2", "3"}, {"1", "2", "3"}));
    diagonal.Move({"a", "b"}, diagonal.Dialog.analysedArrow);
    report = diagonal.Run();
    EXPECT_TRUE(Has(report, "Jaccard index = . (= Perfect agreement/At least partial agreement)"));
    EXPECT_TRUE(Has(report, "Rand index = 1.000 (= Proportion of perfect agreement)"));
}

TEST(Exacon, RefusalsOfTheGroup) {
    // false selects the Hungarian report. Cases 2 and 4 each lack one of a and b.
    PatternTable t(ExaconCode, {{"a", {"1", "2", "1", ""}}, {"b", {"1", "", "2", "2"}}, {"c", {"1", "2", "1", "2"}}}, false);
    // A single variable gives no pair, so the group is refused.
    t.Move({"a"}, t.Dialog.analysedArrow);
    Lines report = t.Run();
    EXPECT_TRUE(Has(report, "A kiválasztott változók száma 2-nél kisebb, ezért nem végezhető elemzés."));
    EXPECT_EQ(From(report, "AZ ELEMZETT", 1)[0], "<none: AZ ELEMZETT>");

    // Two complete cases of (a, b) end the group: the pair (a, c) is not analysed.
    t.Move({"b", "c"}, t.Dialog.analysedArrow);
    report = t.Run();
    EXPECT_EQ(From(report, "Az érvényes esetek száma: N = ", 2),
              (Lines{"Az érvényes esetek száma: N = 2", "Mivel N kisebb, mint 3, nem végezhető elemzés."}));
    EXPECT_EQ(CountOf(report, "AZ ELEMZETT KÉT VÁLTOZÓ"), 0u);
}

// In a conditional run, each pair of each group starts with that group's header: 3 pairs times 2
// groups.
TEST(Exacon, EveryPairOfAConditionalGroupHasTheGroupHeader) {
    PatternTable t(ExaconCode, {{"a", {"1", "2", "1", "2", "1", "2", "1", "2"}},
                                {"b", {"1", "1", "2", "2", "1", "1", "2", "2"}},
                                {"c", {"2", "1", "1", "2", "2", "1", "1", "2"}},
                                {"n", {"1", "1", "1", "1", "2", "2", "2", ""}, "1=first;/2=second;/", "codes"}});
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    t.Move({"n"}, t.Dialog.conditionArrow);
    const Lines report = t.Run();
    EXPECT_EQ(CountOf(report, "GROUP INDEX: 1.  Group name: first"), 3u);
    EXPECT_EQ(CountOf(report, "GROUP INDEX: 2.  Group name: second"), 3u);
    EXPECT_EQ(CountOf(report, "ANALYSIS OF THE FOLLOWING TWO VARIABLES: "), 6u);
    // After group 2's header lines, the pairs start again from a and b.
    EXPECT_EQ(From(report, "GROUP INDEX: 2.", 6)[5], "ANALYSIS OF THE FOLLOWING TWO VARIABLES: a and b");
}

TEST(Exacon, ValuesBeyondTheHeldOnesCountWithTheLastHeld) {
    // NaN is a missing value; 4 and 2 + 1e-9 come after three distinct values have already been
    // seen.
    const std::vector<double> values = {5, 1, std::nan(""), 3, 1, 4, 2 + 1e-9};
    // With a limit of 3, the first three distinct values seen (5, 1, 3) are held and stored
    // sorted.
    const ClassifiedColumn column = Classify(values, 3);
    EXPECT_EQ(column.Values, (std::vector<double>{1, 3, 5}));
    // NaN gets -1. Values past the limit, 4 and 2 + 1e-9, take the code of 3, the last held value
    // seen, not of their nearest value.
    EXPECT_EQ(column.Codes, (std::vector<int>{2, 0, -1, 1, 0, 1, 1}));
    // Without a limit all 5 distinct values are kept, with no tolerance merging 2 + 1e-9 into
    // another value.
    EXPECT_EQ(Classify(values).Values.size(), 5u) << "2 + 1e-9 is a value of its own";
}

}  // namespace
}  // namespace tesmora::pattern
