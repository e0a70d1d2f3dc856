/*
 * Checks the normality report and the grouped frequency tables end to end, with expected figures
 * taken from the R expressions in the comments. Each test builds a RunTable from TestVariable
 * columns, picks variables with Choose, may add a condition variable with Condition and set dialog
 * controls, and then calls Run with NormalityCode or FrequenciesCode to get the report lines. Some
 * tests also read the data and variable tables afterwards, because saving standardized scores
 * appends columns to them. A second Run on the same table sees the columns the first one added, so
 * Choose, Condition and dialog settings are given again before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "descriptives/Descriptives.hpp"
#include "descriptives/Normality.hpp"
#include "run/ReportWriter.hpp"
#include "stats/DescriptiveRun.hpp"

namespace tesmora::descriptives {
namespace {

using test::Contains;
using test::Lines;
using test::LineStarting;
using test::RunTable;
using test::TestVariable;

// Twelve scores, so cases 1 to 6 and 7 to 12 fall into the two groups of kNormalitySex when it is
// the condition.
const TestVariable kNormalityScores{"score",
                           {"2.5", "3.1", "4.7", "5.0", "5.0", "6.2", "7.9", "8.4", "10.3", "12.6", "15.1", "1.2"}};
// Cases 1 to 6 have code 1 and cases 7 to 12 have code 2, which the value labels name male and
// female.
const TestVariable kNormalitySex{
    "sex", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=male;/2=female;/", "codes"};

// Each line is followed by a newline, so one find can search the whole report; an empty report
// gives an empty string.
std::string Joined(const Lines& report) {
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    return all;
}

TEST(Normality, PoolingOfTheThinnerTail) {
    // Classes of width 1 over 0..10, counts O, against N(5.3, 2):
    // E <- 100 * diff(c(0, pnorm(((1:9) - 5.3)/2), 1)); the classes 1 and 2 are pooled into class 3;
    // sum(((E - O)^2/E)[3:10]) = 1.607777 with 7 df
    const std::vector<int> counts{1, 2, 8, 15, 20, 22, 15, 10, 5, 2};
    std::vector<stats::TallyEntry> entries;
    // Entry j stands for the class [j, j+1) through its midpoint j + 0.5, and the counts sum to
    // the 100 passed as the sample size.
    for (std::size_t j = 0; j < counts.size(); ++j) entries.push_back({static_cast<double>(j) + 0.5, counts[j]});
    const ChiSquareFit fit = ChiSquareNormalFit(entries, 100, 5.3, 2.0);
    // After classes 1 and 2 are pooled into class 3, eight classes remain and 7 df are expected.
    EXPECT_EQ(fit.Df, 7);
    EXPECT_NEAR(fit.ChiSquare, 1.607777, 1e-5);
    // The pooling leaves no class counted in Small.
    EXPECT_EQ(fit.Small, 0);
}

// Dmax is the largest gap between the empirical and the fitted normal distribution, and D* is
// sqrt(n) times Dmax, here sqrt(12) * 0.169 = 0.586.
TEST(Normality, KolmogorovAgreesWithKsTest) {
    RunTable t({kNormalityScores});
    t.Choose({"score"});
    Lines report = t.Run(NormalityCode);
    EXPECT_TRUE(Contains(report, "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
    // All twelve cells are numeric, so none is dropped.
    EXPECT_EQ(LineStarting(report, "Number of acceptable values: "), "Number of acceptable values: 12");
    // ks.test(x, "pnorm", mean(x), sd(x))$statistic = 0.1690576; sqrt(12) D = 0.5856328;
    // limiting p: 2 * sum((-1)^(k - 1) * exp(-2 k^2 0.5856328^2)) = 0.8827155
    EXPECT_EQ(LineStarting(report, "Kolmogorov's"),
              "Kolmogorov's test of normality: Dmax = 0.169, D* = 0.586  (p = 0.8827)");
}

// Each variable fails a different precondition, and empty cells count as missing values.
TEST(Normality, SmallAndDegenerateSamples) {
    // Seven valid values are too few for the test.
    const TestVariable seven{"seven", {"1", "2", "3", "4", "5", "6", "7", "", "", "", "", ""}};
    // Eight valid values, but only two distinct ones.
    const TestVariable two{"two", {"1", "1", "1", "1", "2", "2", "2", "2", "", "", "", ""}};
    // Nine equal values give a standard deviation of zero.
    const TestVariable flat{"flat", {"3", "3", "3", "3", "3", "3", "3", "3", "3", "", "", ""}};
    // The expected report lines here are Hungarian, while every other test builds its RunTable
    // without this false argument.
    RunTable t({seven, two, flat}, false);
    t.Choose({"seven", "two", "flat"});
    Lines report = t.Run(NormalityCode);
    EXPECT_TRUE(Contains(report, "A normalitásvizsgálathoz kicsi az érvényes értékek száma."));
    EXPECT_TRUE(Contains(report, "A különböző értékek száma: 2. Emiatt nincs értelme a normalitásvizsgálatnak."));
    EXPECT_TRUE(Contains(report, "Nem végezhető normalitásvizsgálat a túl kicsi szórás miatt."));
}

// A sample of 150 values, which takes the run to the chi-square method instead of the Kolmogorov
// test.
TEST(Normality, ChiSquareAboveOneHundredValues) {
    // y <- as.numeric(sprintf("%.3f", 10 + 3 * (((i * 0.6180339887) %% 1) + ((i * 0.4142135624) %% 1) +
    //                                          ((i * 0.7320508076) %% 1) - 1.5))), i = 1:150
    TestVariable y{"y", {}};
    for (int i = 1; i <= 150; ++i) {
        // Sums the fractional parts of multiples of three constants; 10 + 3 * (u - 1.5) centres
        // the values on 10.
        const double u =
            std::fmod(i * 0.6180339887, 1.0) + std::fmod(i * 0.4142135624, 1.0) + std::fmod(i * 0.7320508076, 1.0);
        char cell[32];
        // Printed with three decimals, so the cells hold the same rounded values as the R sprintf
        // call.
        std::snprintf(cell, sizeof cell, "%.3f", 10 + 3 * (u - 1.5));
        y.Cells.push_back(cell);
    }
    RunTable t({y});
    t.Choose({"y"});
    Lines report = t.Run(NormalityCode);
    // 10 classes: b <- min(y) + (0:10) * (max(y) - min(y))/10; O = hist(y, b, right = FALSE, include.lowest =
    // TRUE)$counts; E <- 150 * diff(c(0, pnorm((b[2:10] - mean(y))/sd(y)), 1)); no class pooled; sum((E - O)^2/E)
    // = 2.598613, pchisq(2.598613, 9, lower.tail = FALSE) = 0.9781128
    EXPECT_EQ(LineStarting(report, "Normality test"),
              "Normality test, chi-square method (df = 9): Chi-2 = 2.599  (p = 0.9781)");
    // No line of this report may contain WARNING.
    EXPECT_FALSE(Contains(report, "WARNING"));
}

// HTML report per sex group, with z-scores and then T scores saved as new data columns.
TEST(Normality, StandardizedVariablesPerGroupInHtml) {
    RunTable t({kNormalityScores, kNormalitySex});
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Choose({"score"});
    t.Condition("sex");
    t.Dialog().saveStandardizedSwitch.Caption = " Yes ";
    t.Dialog().ordinaryScores.Checked = true;
    const std::string all = Joined(t.Run(NormalityCode));
    EXPECT_NE(all.find("GROUP INDEX: 2.  Group name: female"), std::string::npos) << all;
    // Each sex group has only six cases, so this message is expected.
    EXPECT_NE(all.find("There are few cases to perform a test of normality."), std::string::npos) << all;
    EXPECT_EQ(t.Dialog().saveStandardizedSwitch.Caption, " No ");
    // Two new columns follow the three existing ones, one per group: column 3 holds group 1 (rows
    // 1 to 6) and column 4 holds group 2 (rows 7 to 12).
    ASSERT_EQ(t.Data().ColCount(), 5);
    EXPECT_EQ(t.Data().Cell(3, 0), "scorez");
    // The second group's column takes the suffix 0 because scorez is already taken.
    EXPECT_EQ(t.Data().Cell(4, 0), "scorez0");
    // s <- x[7:12]; round((s - mean(s))/sd(s), 4)
    const std::vector<std::string> second{"-0.2829", "-0.1781", "0.22", "0.7019", "1.2257", "-1.6867"};
    for (int r = 1; r <= 12; ++r) {
        // Row 0 is the header, and rows 1 to 6 of the second group's column stay empty.
        EXPECT_EQ(t.Data().Cell(4, r), r <= 6 ? "" : second[static_cast<std::size_t>(r - 7)]) << r;
        EXPECT_EQ(t.Data().Cell(3, r).empty(), r > 6) << r;
    }
    EXPECT_EQ(t.Vars().Cell(table::VarType, 3), "num=0_100;");

    // T scores: round(10 * (x[1:6] - mean(x[1:6]))/sd(x[1:6]) + 50, 2)
    t.Choose({"score"});
    t.Condition("sex");
    t.Dialog().saveStandardizedSwitch.Caption = " Yes ";
    t.Dialog().tScaleScores.Checked = true;
    t.Run(NormalityCode);
    // Two more columns are appended, and column 5 holds group 1's T scores, e.g. 10 * z + 50 for
    // the first case gives 35.98.
    ASSERT_EQ(t.Data().ColCount(), 7);
    EXPECT_EQ(t.Data().Cell(5, 0), "scoreT");
    const std::vector<std::string> first{"35.98", "40.37", "52.07", "54.27", "54.27", "63.04"};
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(t.Data().Cell(5, r), first[static_cast<std::size_t>(r - 1)]) << r;
}

// An eight-character name whose z-score column name collides with the existing column abcdefgz;
// the test expects abcdefz0.
TEST(Normality, StandardizedNameOfAnEightCharacterName) {
    const TestVariable full{"abcdefgh", {"1", "2", "3", "5", "8", "13", "21", "34", "55"}};
    const TestVariable taken{"abcdefgz", {"", "", "", "", "", "", "", "", ""}};
    RunTable t({full, taken});
    t.Choose({"abcdefgh"});
    t.Dialog().saveStandardizedSwitch.Caption = " Yes ";
    t.Run(NormalityCode);
    // Two input columns plus one added z-score column, at index 3.
    ASSERT_EQ(t.Data().ColCount(), 4);
    EXPECT_EQ(t.Data().Cell(3, 0), "abcdefz0");
    // round((x - mean(x))/sd(x), 4)[1] = -0.8114
    EXPECT_EQ(t.Data().Cell(3, 1), "-0.8114");
}

// Codes 1 to 4 are defined groups with counts 5, 3, 2 and 2; code 9 and the empty cell lie
// outside, so 14 cases in all.
TEST(GroupedFrequencies, ResidualsAndTestAgreeWithChisqTest) {
    const TestVariable grp{
        "grp", {"1", "1", "1", "1", "1", "2", "2", "2", "3", "3", "4", "4", "9", ""}, "1=a;/2=b;/3=c;/4=d;/", "codes"};
    RunTable t({grp});
    t.Choose({"grp"});
    t.Dialog().allGroupDefinedItem.Click();
    t.Dialog().equalFrequencyTest.Checked = true;
    Lines report = t.Run(FrequenciesCode);
    // Padding that follows each value label in the expected lines.
    const std::string label = std::string(26, ' ');
    // chisq.test(c(5, 3, 2, 2)): residuals 1.1547005 0 -0.5773503 -0.5773503;
    // adjusted p = pmin(3 * pchisq(r^2, 1, lower.tail = FALSE), pchisq(r^2, 3, lower.tail = FALSE))
    //            = 0.7212334 1 0.9536422 0.9536422
    EXPECT_EQ(LineStarting(report, "1\ta"), "1\ta" + label + "\t5\t35.7\t41.7\t 1.15\t0.7212");
    EXPECT_EQ(LineStarting(report, "2\tb"), "2\tb" + label + "\t3\t21.4\t25.0\t 0.00\t1.0000");
    EXPECT_EQ(LineStarting(report, "3\tc"), "3\tc" + label + "\t2\t14.3\t16.7\t-0.58\t0.9536");
    // Sum over the defined groups: 12 cases, 85.7% of 14.
    EXPECT_EQ(LineStarting(report, "Total:" + std::string(16, ' ')),
              "Total:" + std::string(16, ' ') + "\t\t12\t85.7\t100");
    // The code 9 case and the empty cell: 2 of 14, 14.3%.
    EXPECT_EQ(LineStarting(report, "Outside groups:"), "Outside groups:\t\t2\t14.3");
    EXPECT_EQ(LineStarting(report, "Total:" + std::string(10, ' ') + "\t"),
              "Total:" + std::string(10, ' ') + "\t\t14\t100");
    // X-squared = 2, p = 0.5724067
    EXPECT_EQ(LineStarting(report, "Testing the equality"),
              "Testing the equality of expected group proportions via chi-square test: Chi2(3) = 2.000  (p = 0.5724)");
    // With 12 grouped cases over 4 groups, each expected frequency is 12 / 4 = 3, below 5.
    EXPECT_TRUE(
        Contains(report, "The common expected cell frequency: 3.00 < 5. This may invalidate the chi-square-test."));

    // Without a group definition: the observed values, and the plain table.
    t.Vars().SetCell(table::VarGroupKind, 1, "none");
    t.Choose({"grp"});
    t.Dialog().allGroupDefinedItem.Click();
    t.Dialog().equalFrequencyTest.Checked = false;
    report = t.Run(FrequenciesCode);
    EXPECT_TRUE(Contains(report, "Index\tValue" + std::string(8, ' ') + "\tfreq.\tpercent\tpercent\tCum%"));
    // Value 9 is the fifth listed value: 1 case, 7.1% of 14, 7.7% of the 13 valid values, and the
    // cumulative percent reaches 100.0.
    EXPECT_EQ(LineStarting(report, "5\t9"), "5\t9" + label + "\t1\t7.1\t7.7\t100.0");
}

// Frequencies of kind, tabulated separately for each sex group in HTML.
TEST(GroupedFrequencies, HtmlPerConditionalGroup) {
    const TestVariable kind{
        "kind", {"1", "2", "2", "1", "1", "1", "2", "2", "2", "1", "2", "2"}, "1=one;/2=two;/", "codes"};
    RunTable t({kind, kNormalitySex});
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Choose({"kind"});
    t.Condition("sex");
    t.Dialog().allGroupDefinedItem.Click();
    const std::string all = Joined(t.Run(FrequenciesCode));
    // group 1 (cases 1-6): one 4, two 2; group 2 (cases 7-12): one 1, two 5
    EXPECT_NE(all.find(test::HtmlCells({"1", "one" + std::string(22, ' '), "4", "66.7", "66.7", "66.7"})),
              std::string::npos)
        << all;
    // Group 2 has value two five times in 6 cases: 83.3%, and cumulative 100.0 after value one.
    EXPECT_NE(all.find(test::HtmlCells({"2", "two" + std::string(22, ' '), "5", "83.3", "83.3", "100.0"})),
              std::string::npos)
        << all;
}

}  // namespace
}  // namespace tesmora::descriptives
