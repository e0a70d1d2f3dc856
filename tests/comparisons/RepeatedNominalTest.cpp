/*
 * Drives the nominal-scale branch of the repeated-measures run: a RepeatedTable turns number
 * columns into cases, Run with Scale::Nominal returns report lines, and those lines are compared
 * with expected text in English and Hungarian. In the three-variable cases the report gives
 * per-value proportions and Cochran's Q; with two variables it prints a two-way frequency table
 * with McNemar's symmetry test and, above one degree of freedom, its Bonferroni-adjusted
 * significant components. Small helpers slice a report from a heading, count lines by prefix and
 * count TABs to measure table widths. RepeatedNominalValues and CochranTests are also called
 * directly to check which values are kept and how Q treats a value constant within cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comparisons/RepeatedMeasuresRun.hpp"
#include "comparisons/RepeatedNominal.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;
using test::RepeatedTable;
using Scale = RepeatedTable::Scale;

// Expected figures come from tests/oracles/repeated_measures.R, which names the R call of each.

using test::Padded;

// The report's lines from the first one equal to `first` on.
Lines From(const Lines& report, const std::string& first) {
    // When `first` is absent, find returns end, so the slice is empty rather than out of range and
    // the comparison then fails on its length.
    const auto at = std::find(report.begin(), report.end(), first);
    return Lines(at, report.end());
}

// Counts of 1 are 9, 4 and 2 of 12 cases, giving 75.0%, 33.3% and 16.7%. With only the values 0
// and 1, the indicator of 0 is the complement of that of 1, so both columns carry the same Q of
// 11.143.
TEST(RepeatedNominal, CochransQComparesEachValueAndTwoValuesGetTheTableOfTheLarger) {
    // NumberColumns takes one vector per variable, so the three inner lists are the columns a, b
    // and c over the same 12 cases.
    const std::vector<test::TestVariable> binary = test::NumberColumns(
        {"a", "b", "c"}, {{1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1}, {0, 1, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0},
                          {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0}});
    // friedman.test((b3 == v) + 0)$statistic = 11.1428571429 for v = 0 and 1, p 0.0038050408.
    // The value 1 occurs 9, 4 and 2 times in 12 cases: 60.0, 26.7, 13.3 of the 15 (summing to 100).
    const Lines english = {
        "Proportion of occurrance of the found different values for each dependent variable,",
        "and Cochran's Q statistic for the comparison of these proportions for each value",
        "",
        "\t\t\tFOUND DIFFERENT VALUES",
        "Index\tVariable     \t0\t1",
        "  1. \t" + Padded("a") + "\t25.0%\t75.0%",
        "  2. \t" + Padded("b") + "\t66.7%\t33.3%",
        "  3. \t" + Padded("c") + "\t83.3%\t16.7%",
        "",
        "Cochran's Q (df = 2):\t\t11.143\t11.143",
        "Significance (p):\t\t0.004**\t0.004**",
        "",
        "Statistics for value: X = 1",
        "Index\tVariable     \tFreq.\tPercent\t% of cases",
        "  1. \t" + Padded("a") + "\t9\t60.0%\t75.0%",
        "  2. \t" + Padded("b") + "\t4\t26.7%\t33.3%",
        "  3. \t" + Padded("c") + "\t2\t13.3%\t16.7%",
        "Total\t" + std::string(22, ' ') + "\t15\t100.0%\t125.0%",
    };
    // Same layout as the English report; only the wording and the decimal comma differ.
    const Lines hungarian = {
        "A talált különböző értékek előfordulási aránya minden függő változóra",
        "és ezek összehasonlítása minden egyes értékre a Cochran-féle Q-próbával.",
        "",
        "\t\t\tTalált különböző értékek",
        "Index\tVáltozó       \t0\t1",
        "  1. \t" + Padded("a") + "\t25,0%\t75,0%",
        "  2. \t" + Padded("b") + "\t66,7%\t33,3%",
        "  3. \t" + Padded("c") + "\t83,3%\t16,7%",
        "",
        "Cochran Q (f = 2):\t\t11,143\t11,143",
        "Szignifikancia (p):\t\t0,004**\t0,004**",
        "",
        "Az  X = 1  értékre vonatkozó statisztikák",
        "Index\tVáltozó       \tGyak.\tSzázalék\tEsetek %-a",
        "  1. \t" + Padded("a") + "\t9\t60,0%\t75,0%",
        "  2. \t" + Padded("b") + "\t4\t26,7%\t33,3%",
        "  3. \t" + Padded("c") + "\t2\t13,3%\t16,7%",
        "Összesen\t" + std::string(22, ' ') + "\t15\t100,0%\t125,0%",
    };
    // A fresh table per language, and slicing from the expected first line skips whatever the
    // report prints before this section.
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "English" : "Hungarian");
        RepeatedTable t(binary, inEnglish);
        test::ExpectLines(From(t.Run({"a", "b", "c"}, Scale::Nominal), (inEnglish ? english : hungarian).front()),
                          inEnglish ? english : hungarian);
    }
}

// The cases of a joint table of two variables (rows: the first variable's value 1..c).
std::vector<test::TestVariable> JointCases(const std::vector<std::vector<int>>& counts, const std::string& first,
                                           const std::string& second) {
    // Each cell (r, s) becomes counts[r][s] cases with x = r + 1 and y = s + 1; for example {10,
    // 8, 2} in row 0 yields ten cases (1, 1), eight (1, 2) and two (1, 3).
    std::vector<double> x, y;
    for (std::size_t r = 0; r < counts.size(); ++r) {
        for (std::size_t s = 0; s < counts[r].size(); ++s) {
            for (int k = 0; k < counts[r][s]; ++k) {
                x.push_back(static_cast<double>(r + 1));
                y.push_back(static_cast<double>(s + 1));
            }
        }
    }
    return test::NumberColumns({first, second}, {x, y});
}

// The 2-3 component is (9 - 2)^2 / (9 + 2) = 49 / 11 = 4.4545 with p 0.0348, and three pairs make
// the Bonferroni value 0.1044. Pairs 1-2, (8 - 2)^2 / 10 = 3.6, and 1-3, (2 - 1)^2 / 3, are not
// significant and are not listed.
TEST(RepeatedNominal, TheSymmetryTestOfTwoVariablesListsItsSignificantComponents) {
    // mcnemar.test(table(factor(x, 1:3), factor(y, 1:3)), correct = FALSE): 8.3878787879, df 3,
    // p 0.0386400452. Pair 2-3: chi2 4.4545454545, p 0.0348084788,
    // p.adjust(p, "bonferroni", n = 3) = 0.1044254364; pairs 1-2 (p 0.058) and 1-3 (p 0.56) stay out.
    // The pair 1-3 has 3 < 10 cases, more than 0.2 * 3 small pairs.
    const std::vector<std::vector<int>> counts = {{10, 8, 2}, {2, 10, 9}, {1, 2, 12}};
    // The 3 x 3 table totals 56 cases; the warning line follows from the small 1-3 pair.
    const Lines english = {
        "TWO-WAY FREQUENCY TABLE",
        "",
        "elo\t Values of variable: \"uto\"",
        "values\t  1\t  2\t  3\tTOTAL",
        "  1\t10\t8\t2\t20",
        "  2\t2\t10\t9\t21",
        "  3\t1\t2\t12\t15",
        "TOTAL\t13\t20\t23\t56",
        "",
        "McNemar's test of symmetry for the comparison of the distributions",
        " of variables 'elo' and 'uto': Chi-square(3) = 8.388  (p = 0.0386)*",
        "Too many expected frequencies are less than 5. The result of chi-square may be invalid.",
        "",
        "Significant chi-square components:",
        "Row\tColumn\tChi-\tp-value\t\tadjusted",
        "value\tvalue\tsquare\t(df = 1)\t\tp-value",
        "  2\t  3\t4.455\t0.035*\t\t0.1044",
        "Adjusted p-values have been computed by means of the Bonferroni method",
    };
    const Lines hungarian = {
        "KÉTDIMENZIÓS GYAKORISÁGI TÁBLÁZAT",
        "",
        "elo\tAz \"uto\" változó értékei",
        "értékek\t  1\t  2\t  3\tÖsszesen",
        "  1\t10\t8\t2\t20",
        "  2\t2\t10\t9\t21",
        "  3\t1\t2\t12\t15",
        "Összesen\t13\t20\t23\t56",
        "",
        "McNemar-féle szimmetriapróba az elo és az uto változó",
        " eloszlásának összehasonlítására: Khi2(3) = 8,388  (p = 0,0386)*",
        "Túl sok várt gyakoriság kisebb 5-nél. Az eredmény nem megbízható.",
        "",
        "Szignifikáns khi-négyzet komponensek:",
        "Sor\tOszlop\tKhi-\tp-érték\t\tkorrigált",
        "értéke\tértéke\tnégyzet\t(f = 1)\t\tp-érték",
        "  2\t  3\t4,455\t0,035*\t\t0,1044",
        "A p-értékeket a Bonferroni-módszerrel korrigáltuk",
    };
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "English" : "Hungarian");
        RepeatedTable t(JointCases(counts, "elo", "uto"), inEnglish);
        const Lines& expected = inEnglish ? english : hungarian;
        test::ExpectLines(From(t.Run({"elo", "uto"}, Scale::Nominal), expected.front()), expected);
    }
}

// Each case names the test line that must appear and the report's last two lines; an empty tail
// means the components heading must be absent.
TEST(RepeatedNominal, TwoValuesWriteNoComponentsAndAComponentlessTestSaysNone) {
    struct Case {
        const char* name;
        std::vector<std::vector<int>> counts;
        std::string test;
        Lines tail;
    };
    // In the 2 x 2 case (10 - 1)^2 / 11 = 7.3636; in the 3 x 3 case only cells 1-2 and 2-1 are
    // unequal, (2 - 18)^2 / 20 = 12.8.
    const Case cases[] = {
        // mcnemar.test(as.table(matrix(c(5, 10, 1, 6), 2, 2, byrow = TRUE)), correct = FALSE):
        // 7.3636363636, p 0.0066556055; one degree of freedom lists no components.
        {"two values", {{5, 10}, {1, 6}}, " of variables 'x' and 'y': Chi-square(1) = 7.364  (p = 0.0067)**", {}},
        // Every pair but 1-2 balanced: (2 - 18)^2 / 20 = 12.8 on 3 df, p = 0.0051 (pchisq(12.8, 3,
        // lower.tail = FALSE)); no single pair of 1-3, 2-3 differs and 1-2 has p = 0.00034 (pchisq(12.8, 1,
        // lower.tail = FALSE)), Bonferroni 0.001.
        {"one component", {{20, 2, 10}, {18, 20, 10}, {10, 10, 20}},
         " of variables 'x' and 'y': Chi-square(3) = 12.800  (p = 0.0051)**",
         {"  1\t  2\t12.800\t0.000***\t\t0.0010**",
          "Adjusted p-values have been computed by means of the Bonferroni method"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatedTable t(JointCases(c.counts, "x", "y"));
        const Lines report = t.Run({"x", "y"}, Scale::Nominal);
        const auto test = std::find(report.begin(), report.end(), c.test);
        EXPECT_NE(test, report.end());
        // The heading's presence is checked separately so that a two-value table printing an empty
        // components section would still fail.
        const bool components =
            std::find(report.begin(), report.end(), "Significant chi-square components:") != report.end();
        EXPECT_EQ(components, !c.tail.empty());
        if (!c.tail.empty()) {
            // With components, the last significant row and the Bonferroni note close the report.
            EXPECT_EQ(Lines(report.end() - 2, report.end()), c.tail);
        }
    }
}

// Lines of a report that begin with `start`.
std::size_t CountStarting(const Lines& report, const std::string& start) {
    // count_if returns a signed difference type, cast here to compare against unsigned
    // expectations.
    return static_cast<std::size_t>(
        std::count_if(report.begin(), report.end(), [&](const std::string& l) { return l.starts_with(start); }));
}

// The TAB-separated fields of a line after its first.
std::size_t Cells(const std::string& line) { return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')); }

// A header line "Index\tVariable     \t..." has one TAB after Index plus one per value column, so
// Cells - 1 is the number of value columns in that block.
TEST(RepeatedNominal, ManyValuesAreWrittenInBlocksAndOnlyTheSmallest101AreCompared) {
    {
        // 17 values, each in x1 and x2 of case i and in x3 of the case before: blocks of 8, 8 and 1.
        std::vector<double> a, b, c;
        for (int i = 1; i <= 17; ++i) {
            a.push_back(i);
            b.push_back(i);
            // i % 17 + 1 shifts each value one case back in c, so all 17 values occur in every
            // variable yet no case is constant.
            c.push_back(i % 17 + 1);
        }
        RepeatedTable t(test::NumberColumns({"a", "b", "c"}, {a, b, c}));
        const Lines report = t.Run({"a", "b", "c"}, Scale::Nominal);
        std::vector<std::size_t> widths;
        for (const std::string& line : report) {
            if (line.starts_with("Index\tVariable     ")) widths.push_back(Cells(line) - 1);
        }
        EXPECT_EQ(widths, (std::vector<std::size_t>{8, 8, 1}));
        // Seventeen values print no per-value statistics section.
        EXPECT_EQ(CountStarting(report, "Statistics for value"), 0u);
    }
    {
        // x = y = 1..20: 21 columns with the totals in blocks of 7, every diagonal count 1.
        std::vector<double> x;
        for (int i = 1; i <= 20; ++i) x.push_back(i);
        RepeatedTable t(test::NumberColumns({"x", "y"}, {x, x}));
        const Lines report = t.Run({"x", "y"}, Scale::Nominal);
        std::vector<std::size_t> widths;
        for (const std::string& line : report) {
            // In the two-way table "values\t" is followed by one TAB per column, so 20 values plus
            // TOTAL give 21 columns, three blocks of 7.
            if (line.starts_with("values\t")) widths.push_back(Cells(line));
        }
        EXPECT_EQ(widths, (std::vector<std::size_t>{7, 7, 7}));
        // Rows 1..20 and the totals, three times.
        EXPECT_EQ(CountStarting(report, " 20\t"), 3u);
        const Lines lastBlock = From(report, "values\t 15\t 16\t 17\t 18\t 19\t 20\tTOTAL");
        ASSERT_GE(lastBlock.size(), 22u);
        // lastBlock[0] is the header, rows 1..20 sit at indices 1..20 and TOTAL at 21; row 20 has
        // its single diagonal count in column 20.
        EXPECT_EQ(lastBlock[20], " 20\t0\t0\t0\t0\t0\t1\t1");
        EXPECT_EQ(lastBlock[21], "TOTAL\t1\t1\t1\t1\t1\t1\t20");
    }
    {
        // 102 values, each twice: the largest is left out.
        std::vector<double> a, b, c;
        // With 68 cases and three variables, a takes 1..68, b takes 69..102 then 1..34, and c
        // takes 35..102, so each of the 102 values appears exactly twice.
        for (int i = 0; i < 68; ++i) {
            a.push_back(i % 102 + 1);
            b.push_back((i + 68) % 102 + 1);
            c.push_back((i + 136) % 102 + 1);
        }
        RepeatedTable t(test::NumberColumns({"a", "b", "c"}, {a, b, c}));
        const Lines report = t.Run({"a", "b", "c"}, Scale::Nominal);
        std::size_t values = 0;
        std::string last;
        for (const std::string& line : report) {
            if (!line.starts_with("Index\tVariable     ")) continue;
            values += Cells(line) - 1;
            last = line;
        }
        // Summed over all blocks the value columns stop at 101, and the last header ends with
        // value 101, so 102 is the one left out.
        EXPECT_EQ(values, 101u);
        EXPECT_TRUE(last.ends_with("\t101")) << last;
    }
}

TEST(RepeatedNominal, TooFewRepeatedValuesAreNoticedInBothLanguages) {
    struct Case {
        const char* name;
        std::vector<double> x, y;
        bool english;
        Lines tail;
    };
    const Case cases[] = {
        {"all once", {1, 2, 3}, {4, 5, 6}, true,
         {"No value occurs with a frequency greater than 1.",
          "For this reason statistical analysis cannot be performed for nominal variables."}},
        {"all once, Hungarian", {1, 2, 3}, {4, 5, 6}, false,
         {"Egyetlen érték gyakorisága sem nagyobb 1-nél.", "Emiatt nominális függő változóra elemzés nem végezhető."}},
        {"one repeated", {1.5, 2, 3}, {1.5, 5, 6}, true,
         {"Only one value (x = 1.5) occurs with a frequency greater than 1.",
          "Due to this statistical analysis cannot be performed for nominal variables."}},
        {"one repeated, Hungarian", {1.5, 2, 3}, {1.5, 5, 6}, false,
         {"Csak egyetlen érték (x = 1,5) gyakorisága nagyobb 1-nél.",
          "Emiatt nominális függő változóra elemzés nem végezhető."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RepeatedTable t(test::NumberColumns({"x", "y"}, {c.x, c.y}), c.english);
        const Lines report = t.Run({"x", "y"}, Scale::Nominal);
        // Guarding the size keeps report.end() - 2 from stepping before begin; the case is
        // reported and the loop moves on.
        if (report.size() < 2u) {
            ADD_FAILURE() << "expected report.size() >= 2u, got " << ::testing::PrintToString(report.size());
            continue;
        }
        EXPECT_EQ(Lines(report.end() - 2, report.end()), c.tail);
    }
}

// Rows are cases: {7, 7, 7}, {1, 2, 1}, {7, 7, 7}, {2, 1, 1}. The indicator of 7 is constant
// within each case, so its Q is 0, and the value is still kept because it repeats.
TEST(RepeatedNominal, AValueWhoseCasesNeverDifferHasNoQ) {
    // The value 7 stands in every variable of the same two cases; 1 and 2 vary.
    const std::vector<double> values = {7, 7, 7, 1, 2, 1, 7, 7, 7, 2, 1, 1};
    const RepeatedMeasures data{4, 3, values};
    const std::vector<double> kept = RepeatedNominalValues(data);
    EXPECT_EQ(kept, (std::vector<double>{1, 2, 7}));
    // Q entries follow the order of `kept`, so index 0 is value 1 and index 2 is value 7.
    const CochranTable table = CochranTests(data, kept);
    EXPECT_DOUBLE_EQ(table.Q[2], 0.0);
    // friedman.test((Y == 1) + 0)$statistic with Y the 2 x 3 varying cases = 1
    EXPECT_NEAR(table.Q[0], 1.0, 1e-12);
}

TEST(RepeatedNominal, ValuesAreLookedForUntilTwentyThousandDistinctOnesAreFound) {
    // Cases 1..10000 bring 20,000 distinct values (i and 10000 + i); case 10001 repeats 1 and 2 and
    // comes too late, while case 10000 repeating 1 in its second place would count.
    std::vector<double> values;
    // Case i holds i and 10000 + i, so cases 1..10000 give exactly 20,000 distinct values and no
    // repeat.
    for (int i = 1; i <= 10000; ++i) values.insert(values.end(), {static_cast<double>(i), 10000.0 + i});
    values.insert(values.end(), {1, 2});
    // The search stops at 20,000 distinct values, so the repeats of 1 and 2 in case 10001 are
    // never reached.
    EXPECT_TRUE(RepeatedNominalValues({10001, 2, values}).empty());
    // Index 19999 is the second slot of case 10000 (2 * 9999 + 1); setting it to 1 leaves 19,999
    // distinct values, so the limit is not hit, case 10001 is read too, and its 2 becomes a repeat
    // as well.
    values[19999] = 1;  // the second value of case 10000: 19,999 distinct values before it
    EXPECT_EQ(RepeatedNominalValues({10001, 2, values}), (std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace tesmora::comparisons
