#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "descriptives/MeanMedianTests.hpp"
#include "stats/DescriptiveRun.hpp"
#include "stats/ValueTally.hpp"

namespace tesmora::descriptives {
namespace {

using test::Contains;
using test::Lines;
using test::LineStarting;
using test::RunTable;
using test::TestVariable;

const TestVariable kMedianScores{"score",
                           {"2.5", "3.1", "4.7", "5.0", "5.0", "6.2", "7.9", "8.4", "10.3", "12.6", "15.1", "1.2"}};
// 25 values, four of them equal to 5, with tied distances from 5.
const TestVariable kTies{"ties", {"3", "5", "5", "5",  "7", "8", "2", "9",  "11", "4", "6",  "6", "12",
                                  "1", "8", "9", "10", "7", "3", "2", "14", "6",  "5", "13", "8"}};

Lines RunTests(RunTable& t, const std::vector<std::string>& names, const std::vector<std::string>& values,
               const std::string& trim = "0") {
    t.Choose(names);
    t.Dialog().hypotheticalValues.Items = values;
    t.Dialog().trimPercent.Text = trim;
    return t.Run(MeanMedianTestsCode);
}

TEST(MeanMedianTests, SmallSampleAgreesWithR) {
    RunTable t({kMedianScores});
    Lines report = RunTests(t, {"score"}, {"5"}, "10");
    EXPECT_TRUE(Contains(report, "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
    EXPECT_EQ(LineStarting(report, "VARIABLE: "), "VARIABLE: score (var_1_long)");
    EXPECT_EQ(LineStarting(report, "Number of acceptable values: "), "Number of acceptable values: 12");
    EXPECT_EQ(LineStarting(report, "Mean:"), "Mean:\t\t6.833");
    EXPECT_EQ(LineStarting(report, "Hypothetical value:"), "Hypothetical value:\t5");
    EXPECT_TRUE(Contains(report, "Test of the null hypothesis that the population mean equals 5:"));
    // t.test(x, mu = 5): t = 1.514895, p = 0.1579928
    EXPECT_EQ(LineStarting(report, "   - One-sample t test:"), "   - One-sample t test: t(11) = 1.515  (p = 0.1580)");
    // G1 = sqrt(n(n-1))/(n-2) m3/m2^1.5 = 0.6943322; J = t + G1/(6 sqrt n) + t^2 G1/(3 sqrt n) = 1.701629;
    // 2 * pt(-1.701629, 11) = 0.1168834
    EXPECT_EQ(LineStarting(report, "   - Johnson's"), "   - Johnson's modified t test: J(11) = 1.702  (p = 0.1169)");
    EXPECT_NE(LineStarting(report, "   - Gayen's two-tailed probability:  p = 0."), "<none>");
    // g = floor(0.1 * 12) = 1; tm = mean(x, trim = 0.1) = 6.57; sw = sd(winsorized x) = 3.6327634;
    // t = (tm - 5)/(sw/((1 - 0.2) sqrt(12))) = 1.1976865; 2 * pt(-t, 9) = 0.2616292
    EXPECT_EQ(LineStarting(report, "   - Trimmed t test"),
              "   - Trimmed t test (trimming = 8%): Tt(9) = 1.198  (p = 0.2616)");
    // d = x[x != 5] - 5: R+ = sum(rank(abs(d))[d > 0]) = 40 of m = 10; 2 * psignrank(15, 10) = 0.2324219
    EXPECT_EQ(LineStarting(report, "   - Wilcoxon signed rank test:"),
              "   - Wilcoxon signed rank test: R- = 15.0, R+ = 40.0  (p = 0.2324)");
    // binom.test(6, 10)$p.value = 0.7539063
    EXPECT_EQ(LineStarting(report, "   - Sign test:"),
              "   - Sign test: #(X < 5) = 4 (33.3%),  #(X > 5) = 6 (50.0%) |  (p = 0.7539)");
}

TEST(MeanMedianTests, LargerSampleWithTiesUsesTheNormalApproximation) {
    RunTable t({kTies});
    Lines report = RunTests(t, {"ties"}, {"5"}, "20");
    // t.test(y, mu = 5): t = 2.529125, p = 0.01841756
    EXPECT_EQ(LineStarting(report, "   - One-sample t test:"), "   - One-sample t test: t(24) = 2.529  (p = 0.0184)*");
    // wilcox.test(y, mu = 5, exact = FALSE, correct = FALSE): V = 178.5, p = 0.02801736; z = 2.197043 from
    // (V - n(n+1)/4)/sqrt(n(n+1)(2n+1)/24 - sum(t^3 - t)/48) with n = 21 non-zero differences
    EXPECT_EQ(LineStarting(report, "   - Wilcoxon signed rank test:"),
              "   - Wilcoxon signed rank test: R- = 52.5, R+ = 178.5, z = 2.197  (p = 0.0280)*");
    // binom.test(15, 21)$p.value = 0.07835388
    EXPECT_EQ(LineStarting(report, "   - Sign test:"),
              "   - Sign test: #(X < 5) = 6 (24.0%),  #(X > 5) = 15 (60.0%) |  (p = 0.0784)+");
    // Tukey-McLaughlin with 20% trimming: g = 5, tm = 6.533333, sw = 2.0231988, t = 2.2736273 on 14 df,
    // 2 * pt(-t, 14) = 0.03926268
    EXPECT_EQ(LineStarting(report, "   - Trimmed t test"),
              "   - Trimmed t test (trimming = 20%): Tt(14) = 2.274  (p = 0.0393)*");
}

TEST(MeanMedianTests, DegenerateAndMissingHypotheses) {
    const TestVariable three{"three", {"5", "5", "6", "", "", "", "", "", "", "", "", ""}};
    const TestVariable same{"same", {"4", "4", "4", "4", "", "", "", "", "", "", "", ""}};
    RunTable t({kMedianScores, three, same});
    Lines report = RunTests(t, {"score", "three", "same"}, {"", "5", "2.50"}, "5");
    // No hypothetical value: only the notice.
    const auto noTest = std::find(report.begin(), report.end(), "VARIABLE: score (var_1_long)");
    ASSERT_NE(noTest, report.end());
    EXPECT_EQ(*(noTest + 1), "Since hypothetical value was not specified, no test has been performed.");
    // 5, 5, 6 against 5: one non-zero difference, so the exact p is 1 without a mark, and the sign
    // test counts 0 below and 1 above.
    EXPECT_EQ(LineStarting(report, "   - Wilcoxon signed rank test:"),
              "   - Wilcoxon signed rank test: R- = 0.0, R+ = 1.0  (p = 1.0000)");
    EXPECT_EQ(LineStarting(report, "   - Sign test:"),
              "   - Sign test: #(X < 5) = 0 (0.0%),  #(X > 5) = 1 (33.3%) |  (p = 1.0000)");
    // 5% of 3 cases trims nothing.
    EXPECT_TRUE(Contains(report, "Trimmed t test was not performed due to small sample size and trimming %."));
    // A constant variable stops after its statistics; H = 2.50 is shown as 2.5.
    EXPECT_EQ(LineStarting(report, "Hypothetical value:\t2"), "Hypothetical value:\t2.5");
    EXPECT_TRUE(Contains(report, "Variance is low (< 0.000001) to perform any statistical test."));
}

TEST(MeanMedianTests, ExactSignedRankPMatchesPsignrank) {
    // 2 * psignrank(W, m) for m distinct distances 1..m and W the ranks above H
    struct Case {
        std::vector<double> values;
        double h;
        double expected;
    };
    const std::vector<Case> cases = {
        // x = c(-1, 2, 3, 4, 5): R+ = 14, W = 1; 2 * psignrank(1, 5) = 0.125
        {{-1, 2, 3, 4, 5}, 0, 0.125},
        // m = 20, ranks 1..20 with 1..6 below: W = 21; 2 * psignrank(21, 20) = 0.0008506775
        {{-1, -2, -3, -4, -5, -6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0, 0.0008506775},
    };
    for (const Case& c : cases) {
        stats::ValueTally tally(-100, 100);
        for (double v : c.values) tally.Add(v);
        const SignedRanks ranks = SignedRankSums(tally, c.h);
        EXPECT_NEAR(ExactSignedRankTest(ranks), c.expected, 1e-9);
    }
}

}  // namespace
}  // namespace tesmora::descriptives

namespace tesmora::descriptives {
namespace {

TEST(MeanMedianTests, HtmlReportPerConditionalGroup) {
    const test::TestVariable sex{
        "sex", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=male;/2=female;/", "codes"};
    test::RunTable t({kMedianScores, sex});
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Choose({"score"});
    t.Condition("sex");
    t.Dialog().hypotheticalValues.Items = {"5"};
    const test::Lines report = t.Run(MeanMedianTestsCode);
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    EXPECT_NE(all.find("GROUP INDEX: 2.  Group name: female"), std::string::npos) << all;
    // t.test(x[1:6], mu = 5): t = -1.044986, p = 0.3438948; t.test(x[7:12], mu = 5): t = 2.181209, p = 0.08098942
    EXPECT_NE(all.find("   - One-sample t test: t(5) = -1.045  (p = 0.3439)"), std::string::npos) << all;
    EXPECT_NE(all.find("   - One-sample t test: t(5) = 2.181  (p = 0.0810)+"), std::string::npos) << all;
    // The statistics are table cells of their own: mean(x[1:6]) = 4.416667
    EXPECT_NE(all.find(test::HtmlCells({"Mean:", "", "4.417"})), std::string::npos) << all;
}

}  // namespace
}  // namespace tesmora::descriptives
