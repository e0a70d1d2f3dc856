#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/OneWayComparison.hpp"
#include "comparisons/OneWayRun.hpp"
#include "comparisons/StochasticTests.hpp"
#include "run/FilteredReport.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::comparisons {
namespace {

using test::Has;
using test::Lines;


std::vector<std::string> ShortTexts(const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (const double v : values) {
        std::string text = std::to_string(v);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> GroupCells(const std::vector<int>& sizes) {
    std::vector<std::string> cells;
    for (std::size_t k = 0; k < sizes.size(); ++k)
        cells.insert(cells.end(), static_cast<std::size_t>(sizes[k]), std::to_string(k + 1));
    return cells;
}

const std::string kLabels = "1=a;/2=b;/3=c;/";

// The stochastic tests' lines of the first dependent variable: from the empty line before their
// title to the end of the variable.
Lines StochasticSection(const Lines& report) {
    auto title = std::find_if(report.begin(), report.end(), [](const std::string& line) {
        return line.starts_with("Testing the hypothesis of stochastic") || line.starts_with("Sztochasztikus");
    });
    if (title == report.end()) return {};
    const auto end = std::find_if(title, report.end(), [](const std::string& line) {
        return line.starts_with("DEPENDENT VARIABLE") || line.starts_with("FÜGGŐ VÁLTOZÓ") || line.starts_with("SUMMARY") ||
               line.starts_with("A KÉT") || line.starts_with("A CSOPORTOK");
    });
    return Lines(title, end);
}

// The two ends of "    C(0.95) = (lo; hi)".
std::pair<double, double> IntervalOf(const Lines& section) {
    const auto line = std::find_if(section.begin(), section.end(),
                                   [](const std::string& l) { return l.starts_with("    C(0.95) = ("); });
    if (line == section.end()) return {-1, -1};
    const std::size_t open = line->find(" = (") + 4, semicolon = line->find(';');
    return {std::stod(line->substr(open, semicolon - open)), std::stod(line->substr(semicolon + 1))};
}

// x <- c(12.1, 14.3, 9.8, 15.2, 11.7, 13.4, 10.9, 16.8, 12.9, 8.7)
// y <- c(14.9, 17.2, 13.8, 18.4, 15.9, 19.3, 16.2, 12.5, 20.1, 11.3)
// n1 <- n2 <- 10; g <- factor(rep(1:2, each = 10)); r <- rank(c(x, y)); px <- r[1:10] - rank(x); py <- r[11:20] - rank(y)
const std::vector<double> kTwoGroups = {12.1, 14.3, 9.8,  15.2, 11.7, 13.4, 10.9, 16.8, 12.9, 8.7,
                                        14.9, 17.2, 13.8, 18.4, 15.9, 19.3, 16.2, 12.5, 20.1, 11.3};

TEST(StochasticTests, TwoGroupsInBothLanguages) {
    // sum(r[1:10]) = 74, sum(r[11:20]) = 136; wilcox.test(x, y, exact = TRUE)$p.value = 0.01854337613
    // wilcox.test(x, y, exact = FALSE, correct = FALSE)$p.value = 0.01910992221, Z = -sqrt(kruskal.test(r, g)$statistic)
    // Rank Cohen d: (mean(r[1:10]) - mean(r[11:20])) / sqrt((10 var(r[1:10]) + 10 var(r[11:20])) / 20) = -1.209732109
    // Fligner-Policello: U <- (sum(px) - sum(py)) / (2 sqrt(sum((px - mean(px))^2) + sum((py - mean(py))^2)
    //   + mean(px) mean(py))) = -3.051707378, df Welch's of var(px) / 10 and var(py) / 10 = 17.27398031,
    //   2 pt(-abs(U), df) = 0.007113243716
    // Welch on ranks: oneway.test(r ~ g, var.equal = FALSE): t = -sqrt(F) = -2.705043231, df 17.8962443, p 0.01454653498
    // Brunner-Munzel: A <- (mean(r[1:10]) - 5.5) / 10 = 0.19; v1 <- var(px) / 1000; v2 <- var(py) / 1000;
    //   (A - 0.5) / sqrt(v1 + v2) = -3.138597978, Welch's df 17.27398031, p 0.005898684045
    // mean(outer(x, y, ">")) = 0.19, mean(outer(x, y, "<")) = 0.81; (2 A - 1)^2 = 0.3844
    const Lines english = {
        "Testing the hypothesis of stochastic equality",
        "    CONVENTIONAL TESTS assuming variance homogeneity of ranks:",
        "    - Mann-Whitney test (exact): R1 = 74.0, R2 = 136.0  (p = 0.019)*",
        "      Rank Cohen d = -1.210",
        "    - Mann-Whitney test (normal approximation): Z = -2.343  (p = 0.019)*",
        "      Rank Cohen d = -1.210",
        "",
        "    ROBUST TESTS not assuming variance homogeneity of ranks:",
        "    - Fligner-Policello test with Welch-like df: FPW(17.3) = -3.052  (p = 0.0071)**",
        "    - Welch test on ranks: rW(17.9) = -2.705  (p = 0.0145)*",
        "    - Brunner-Munzel test: BM(17.3) = -3.139  (p = 0.0059)**",
        "",
        "Estimation of the A measure of stochastic superiority:",
        "    A_est = 0.190  [ P(Group1 > Group2) = 0.190, P(Group1 < Group2) = 0.810 ]",
        "    C(0.95) = (0.000; 0.398)",
        "",
        "Square of Somers' d monotonity measure, as ordinal effect size: d^2 = 0.384   (d = 2A_est - 1)",
    };
    const Lines hungarian = {
        "Sztochasztikus egyenlőség tesztelése",
        "    Hagyományos eljárás, amely feltételezi a szóráshomogenitást:",
        "    - Mann-Whitney-próba (egzakt): R1 = 74.0, R2 = 136.0  (p = 0.019)*",
        "      Rang Cohen d = -1.210",
        "    - Mann-Whitney-próba (normális közelítés): Z = -2.343  (p = 0.019)*",
        "      Rang Cohen d = -1.210",
        "",
        "    Szóráshomogenitást nem igénylő robusztus közelítő eljárások:",
        "    - Fligner-Policello-próba Welch-féle szabadságfokkal: FPW(17.3) = -3.052  (p = 0.0071)**",
        "    - Welch-próba a rangokon: rW(17.9) = -2.705  (p = 0.0145)*",
        "    - Brunner-Munzel-próba: BM(17.3) = -3.139  (p = 0.0059)**",
        "",
        "Pont- és intervallumbecslés a valószínűségi fölény A mutatójára:",
        "    A12 = 0.190  [ P(Csop1 > Csop2) = 0.190, P(Csop1 < Csop2) = 0.810 ]",
        "    C(0.95) = (0.000; 0.398)",
        "",
        "Somers-féle d monotonitási mutató négyzete mint ordinális hatásmérték: d^2 = 0.384   (d = 2A12 - 1)",
    };
    for (const bool inEnglish : {true, false}) {
        test::OneWayTable t({{"O", ShortTexts(kTwoGroups)}, {"G", GroupCells({10, 10}), kLabels, "codes"}}, inEnglish);
        std::vector<std::array<double, 13>> fields;
        OneWayBlocks blocks = BuiltInOneWayBlocks();
        const auto tests = blocks.StochasticTests;
        blocks.StochasticTests = [&](run::FilteredReport& out, stats::CriticalTables& tables,
                                     const StochasticTestInput& in, VariableSummary& summary) {
            tests(out, tables, in, summary);
            fields.push_back(summary.Fields);
            EXPECT_EQ(summary.Kind, SummaryKind::TwoGroupStochastic);
        };
        const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, blocks));
        const Lines& expected = inEnglish ? english : hungarian;
        // The interval's upper end: A + qt(0.975, 17.27398031) sqrt(v1 + v2) = 0.19 + 0.208135447
        EXPECT_EQ(section, expected);
        // The summary record: the exact p of the Mann-Whitney test, both robust tests and A.
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_NEAR(fields[0][field::MannWhitneyP], 0.01854337613, 1e-9);
        EXPECT_NEAR(fields[0][field::FlignerPolicello], -3.051707378, 1e-8);
        EXPECT_NEAR(fields[0][field::FlignerPolicello + 1], 17.27398031, 1e-7);
        EXPECT_NEAR(fields[0][field::FlignerPolicello + 2], 0.007113243716, 1e-6);
        EXPECT_NEAR(fields[0][field::BrunnerMunzel], -3.138597978, 1e-8);
        EXPECT_NEAR(fields[0][field::BrunnerMunzel + 2], 0.005898684045, 1e-6);
        EXPECT_NEAR(fields[0][field::AEstimate], 0.19, 1e-12);
    }
}

TEST(StochasticTests, TheSampleSizesChooseTheMannWhitneyLines) {
    struct Case {
        int n1, n2;
        bool exact, normal;
        std::string exactLine;
    };
    // Group 1 takes the values listed first, group 2 the rest of 1..N.
    const std::vector<Case> cases = {
        {10, 10, true, true, ""},
        {3, 60, false, true, ""},  // m = 3 <= 4 but N > 50; 60 > 15
        // x <- c(5, 93); wilcox.test(x, setdiff(1:100, x), exact = TRUE)$p.value = 0.9503030303
        {2, 98, true, true, "    - Mann-Whitney test (exact): R1 = 98.0, R2 = 4952.0  (p = 0.950)"},
        {2, 99, false, true, ""},
        {5, 30, false, true, ""},  // N = 35: too many cases for m = 5
        {5, 25, true, true, ""},   // N = 30
        {4, 6, true, false, ""},   // neither sample above 6 cases
    };
    for (const Case& c : cases) {
        const int n = c.n1 + c.n2;
        std::vector<double> values;
        values.push_back(5);
        values.push_back(n - 7);
        for (int k = 3; k <= c.n1; ++k) values.push_back(10 + 2 * k);
        for (int v = 1; v <= n; ++v)
            if (std::find(values.begin(), values.end(), v) == values.end() && static_cast<int>(values.size()) < n)
                values.push_back(v);
        test::OneWayTable t({{"O", ShortTexts(values)}, {"G", GroupCells({c.n1, c.n2}), kLabels, "codes"}});
        const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
        const auto has = [&](const std::string& start) {
            return std::any_of(section.begin(), section.end(), [&](const std::string& l) { return l.starts_with(start); });
        };
        const std::string sizes = std::to_string(c.n1) + " + " + std::to_string(c.n2);
        EXPECT_EQ(has("    - Mann-Whitney test (exact)"), c.exact) << sizes;
        EXPECT_EQ(has("    - Mann-Whitney test (normal approximation)"), c.normal) << sizes;
        if (!c.exactLine.empty()) {
            EXPECT_TRUE(Has(section, c.exactLine)) << sizes;
        }
    }
}

TEST(StochasticTests, UndefinedTestsAndTheIntervalOfA) {
    struct Case {
        std::string what;
        std::vector<double> values;
        std::vector<int> sizes;
        Lines english, hungarian;
    };
    const std::vector<Case> cases = {
        {"separated groups",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {5, 5},
         {"    - Fligner-Policello test: Undefined (the denominator of the test statistic is zero)",
          "    - Brunner-Munzel test: Undefined (the denominator of the test statistic is zero)",
          "    A_est = 0.000  [ P(Group1 > Group2) = 0.000, P(Group1 < Group2) = 1.000 ]",
          "    C(0.95) = (0.000; 0.000)"},
         {"    - Fligner-Policello-próba: Nem hajtható végre (a próbastatisztika nevezője 0)",
          "    - Brunner-Munzel-próba: Nem hajtható végre (a próbastatisztika nevezője 0)",
          "    C(0.95) = (0.000; 0.000)"}},
        // The first group constant: its ranks have no variance.
        {"a group without rank variance",
         {5, 5, 5, 5, 1, 2, 3, 7, 8, 9},
         {4, 6},
         {"    - Fligner-Policello test: Undefined (the denominator of the test statistic is zero)",
          "    - Welch test on ranks: rW = Undefined",
          "    - Brunner-Munzel test: Undefined (the denominator of the test statistic is zero)"},
         {"    - Welch-próba a rangokon: rW = Nem értelmes",
          "    - Brunner-Munzel-próba: Nem hajtható végre (a próbastatisztika nevezője 0)"}},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            test::OneWayTable t({{"O", ShortTexts(c.values)}, {"G", GroupCells(c.sizes), kLabels, "codes"}}, english);
            const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
            for (const std::string& line : english ? c.english : c.hungarian)
                EXPECT_TRUE(Has(section, line)) << c.what << ": " << line;
        }
    }
}

TEST(StochasticTests, EqualMeanRanksGiveAProperIntervalAroundAHalf) {
    // x <- c(1, 4, 5, 8, 9, 12, 13, 16, 17, 20); y <- c(2, 3, 6, 7, 10, 11, 14, 15, 18, 19): mean ranks 10.5
    test::OneWayTable t({{"O", ShortTexts({1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 2, 3, 6, 7, 10, 11, 14, 15, 18, 19})},
                         {"G", GroupCells({10, 10}), kLabels, "codes"}});
    const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
    EXPECT_TRUE(Has(section, "    - Mann-Whitney test (exact): R1 = 105.0, R2 = 105.0  (p = 1.000)"));
    EXPECT_TRUE(Has(section, "    - Mann-Whitney test (normal approximation): Z = 0.000  (p = 1.000)"));
    // Welch's df of the placements' variances: 17.93793103 (as in the test above)
    EXPECT_TRUE(Has(section, "    - Brunner-Munzel test: BM(17.9) = 0.000  (p = 1.0000)"));
    EXPECT_TRUE(Has(section, "    A_est = 0.500  [ P(Group1 > Group2) = 0.500, P(Group1 < Group2) = 0.500 ]"));
    // 0.5 -+ qt(0.975, 17.93793103) sqrt(v1 + v2) = 0.5 -+ 0.2888157488
    const auto [lower, upper] = IntervalOf(section);
    EXPECT_NEAR(lower, 0.2111842512, 0.002);
    EXPECT_NEAR(upper, 0.7888157488, 0.002);
}

// y <- c(2, 5, 3, 3, 7, 1, 4, 4, 6, 9, 8, 6, 5, 10, 9, 7, 12, 11, 8, 5); g <- rep(1:3, c(6, 7, 7)); r <- rank(y)
const std::vector<double> kThreeGroups = {2, 5, 3, 3, 7, 1, 4, 4, 6, 9, 8, 6, 5, 10, 9, 7, 12, 11, 8, 5};
const std::vector<int> kThreeSizes = {6, 7, 7};

TEST(StochasticTests, ThreeGroupsGetKruskalWallisTheRankWelchAndKullesTests) {
    // kruskal.test(y, g): H = 10.13144841, p = 0.006309339984
    // B <- sum(n (m - 10.5)^2), W <- sum((n - 1) s^2) of the groups' rank means and variances: B / (B + W) = 0.533234127
    // The rank SDs vary little (0.0152), so rW3 is Welch's test itself:
    //   oneway.test(r ~ factor(g), var.equal = FALSE): F = 9.073794909, df 2 and 11.12429518, p = 0.004601579349
    // Kulle's tests, rank_ats(r, g, weighted) of tests/stats/rank_engines_reference.R, with d2 = min(2 df2, 17):
    //   equal weights: F 13.66383568, df1 1.812843858, df2 10.92453645, chi = F df1 = 24.7704006,
    //     pf(F, df1, 1e6, lower.tail = FALSE) = 3.1e-06, pf(F, df1, 17, lower.tail = FALSE) = 0.0003837668874
    //   weights by size: F 13.70978265, df1 1.843863585, chi 25.27896898, p 2.5e-06 and 0.0003595323119
    // Each group against the rest: xj <- y[g == j]; rest <- y[g != j]; rr <- rank(c(xj, rest));
    //   pj <- rr[1:nj] - rank(xj); pr <- rr[-(1:nj)] - rank(rest); A <- mean(pj) / mj;
    //   v1 <- var(pj) / (mj^2 nj); v2 <- var(pr) / (nj^2 mj); t <- (A - 0.5) / sqrt(v1 + v2), Welch's df,
    //   p <- 2 pt(-abs(t), df), min(1, 3 p):
    //   1: A 0.1130952381, t -4.490033663, df 7.15331652, p 0.002683118822, 0.008049356466
    //   2: A 0.4725274725, t -0.2073160454, df 17.00797143, p 0.8382249675, 1
    //   3: A 0.8846153846, t 4.958017729, df 11.70757579, p 0.0003571704914, 0.001071511474
    // Each pair (the values fall into bins of their own): x <- y[g == i]; z <- y[g == j]; r <- rank(c(x, z));
    //   px <- r[1:nx] - rank(x); pz <- r[-(1:nx)] - rank(z); A <- (mean(rx) - mean(rz)) / N + 0.5;
    //   se <- sqrt(N (var(px) / (nz^2 nx) + var(pz) / (nx^2 nz))); t <- (mean(rx) - mean(rz)) / (sqrt(N) se);
    //   Welch's df of var(px) / nz and var(pz) / nx, at most N - 2; p <- 2 pt(-abs(t), df), times 3:
    //   1-2: A 0.1785714286, t -2.4181798078, df 6.8482182928, p 0.0469765873
    //   1-3: A 0.0476190476, t -9.0068637997, df 10.9300400166, p 0.0000021792
    //   2-3: A 0.1734693878, t -2.8583584040, df 11.4295569688, p 0.0150327314
    const std::string blanks(22, ' ');
    const Lines expected = {
        "Testing the hypothesis of stochastic homogeneity",
        "    CONVENTIONAL TESTS assuming variance homogeneity of ranks:",
        "    - Kruskal-Wallis test: H(2) = 10.131  (p = 0.0063)**",
        "      Rank eta squared = 0.533",
        "",
        "    ROBUST TEST not assuming variance homogeneity of ranks:",
        "    - Adjusted rank Welch test: rW3(2; 11.1) = 9.074  (p = 0.0046)**",
        "",
        "    KULLE'S ASYMPTOTICALLY VALID ROBUST TESTS of stochastic homogeneity",
        "    - Equal population weights:",
        "      Chi2(1.81) = 24.770  (p = 0.0000)***    F(1.81; 17.0) = 13.664  (p = 0.0004)***",
        "    - Population weights proportional to sample sizes:",
        "      Chi2(1.84) = 25.279  (p = 0.0000)***    F(1.84; 17.0) = 13.710  (p = 0.0004)***",
        "",
        "Comparison of each group with the rest of the total sample based on the Brunner-Munzel test.",
        "p values are adjusted by means of the Bonferroni-method.",
        "Index\tGroup       \tA_estim\t  BM\tdf\tp-value\tadjusted p",
        "   1\ta" + blanks + "\t0.113\t-4.49\t7.2\t0.0027\t0.0080**",
        "   2\tb" + blanks + "\t0.473\t-0.21\t17.0\t0.8382\t1.0000",
        "   3\tc" + blanks + "\t0.885\t 4.96\t11.7\t0.0004\t0.0011**",
        "",
        "Tests of pairwise stochastic equalities",
        " A(1,2) = 0.179  BM(6.8) = -2.418\t(p = 0.0470)\t Bonferroni signif.:  p = 0.1409",
        " A(1,3) = 0.048  BM(10.9) = -9.007\t(p = 0.0000)\t Bonferroni signif.:  p = 0.0000***",
        " A(2,3) = 0.173  BM(11.4) = -2.858\t(p = 0.0150)\t Bonferroni signif.:  p = 0.0451*",
    };
    test::OneWayTable t({{"O", ShortTexts(kThreeGroups)}, {"G", GroupCells(kThreeSizes), kLabels, "codes"}});
    const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
    EXPECT_EQ(section, expected);

    test::OneWayTable hu({{"O", ShortTexts(kThreeGroups)}, {"G", GroupCells(kThreeSizes), kLabels, "codes"}}, false);
    const Lines hungarian = StochasticSection(hu.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
    for (const std::string line :
         {"Sztochasztikus homogenitás tesztelése", "    - Kruskal-Wallis-próba: H(2) = 10.131  (p = 0.0063)**",
          "      Rang eta-négyzet = 0.533", "    Szóráshomogenitást nem igénylő robusztus közelítő eljárás:",
          "    - Korrigált rang Welch-próba: rW3(2; 11.1) = 9.074  (p = 0.0046)**",
          "    KULLE-féle aszimptotikusan egzakt próbák", "    - Populációk azonos súlyozása:",
          "      Khi2(1.81) = 24.770  (p = 0.0000)***    F(1.81; 17.0) = 13.664  (p = 0.0004)***",
          "    - Mintaelemszámokkal arányos súlyozás:",
          "Az egyes csoportok összehasonlítása a teljes minta többi részével a Brunner-Munzel-próba segítségével.",
          "A p-értékeket a Bonferroni-módszerrel korrigáltuk.",
          "Index\tCsoport       \tA_becsl.\t  BM\tszab.fok\tp-érték\tkorrigált p"})
        EXPECT_TRUE(Has(hungarian, line)) << line;
}

TEST(StochasticTests, PairwiseTestsOfValuesBeyondABillionBinTheirOwnRange) {
    // The three groups above in amounts beyond a billion and beyond ten billion: the 101 bins lie
    // over the values' own range. For shift 1.5e9 and 2.5e10 alike, on the bins
    //   y2 <- y + shift; b <- round((y2 - min(y2)) / ((max(y2) - min(y2)) / 100)),
    // the pairs' Brunner-Munzel figures of the test above, computed on b, are
    //   1-2: A 0.1785714286, t -2.4181798078, df 6.8482182928, p 0.0469765873, 3 p 0.1409297618
    //   1-3: A 0.0476190476, t -9.0068637997, df 10.9300400166, p 0.0000021792, 3 p 0.0000065375
    //   2-3: A 0.1734693878, t -2.8583584040, df 11.4295569688, p 0.0150327314, 3 p 0.0450981942
    const Lines pairs = {
        "Tests of pairwise stochastic equalities",
        " A(1,2) = 0.179  BM(6.8) = -2.418\t(p = 0.0470)\t Bonferroni signif.:  p = 0.1409",
        " A(1,3) = 0.048  BM(10.9) = -9.007\t(p = 0.0000)\t Bonferroni signif.:  p = 0.0000***",
        " A(2,3) = 0.173  BM(11.4) = -2.858\t(p = 0.0150)\t Bonferroni signif.:  p = 0.0451*",
    };
    for (const double shift : {1.5e9, 2.5e10}) {
        SCOPED_TRACE(shift);
        std::vector<double> amounts = kThreeGroups;
        for (double& y : amounts) y += shift;
        test::OneWayTable t({{"O", ShortTexts(amounts)}, {"G", GroupCells(kThreeSizes), kLabels, "codes"}});
        const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
        const auto title = std::find(section.begin(), section.end(), pairs.front());
        ASSERT_GE(std::distance(title, section.end()), 4) << "no pairwise tests";
        EXPECT_EQ(Lines(title, title + 4), pairs);
    }
}

TEST(StochasticTests, TheFilterLevelDecidesForKullesTestsToo) {
    // y <- c(16, 8, 3, 18, 11, 17, 19, 15, 20, 6, 9, 7, 4, 17, 15, 3, 11, 19, 22, 13, 16, 21, 19, 10);
    // g <- rep(1:3, each = 8); r <- rank(y): Kulle's chi-square p (rank_ats of
    // tests/stats/rank_engines_reference.R, pf(F, df1, 1e6, lower.tail = FALSE)) is 0.0842 for both weightings,
    // every other test has p > 0.01: kruskal.test(y, g)$p.value = 0.116, oneway.test(r ~ factor(g))$p.value = 0.144
    const std::vector<double> y = {16, 8, 3, 18, 11, 17, 19, 15, 20, 6, 9, 7, 4, 17, 15, 3, 11, 19, 22, 13, 16, 21, 19, 10};
    test::OneWayTable t({{"O", ShortTexts(y)}, {"G", GroupCells({8, 8, 8}), kLabels, "codes"}});
    t.Dialog.significanceFilter.Checked = true;
    t.Dialog.filterLevel1.Checked = true;
    t.Dialog.filterLevel5.Checked = false;
    t.Dialog.filterLevel10.Checked = false;
    const Lines strict = t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks());
    EXPECT_TRUE(Has(strict, "test of group comparison is significant at level 1%."));
    EXPECT_FALSE(Has(strict, "DEPENDENT VARIABLE: O"));

    t.Dialog.filterLevel1.Checked = false;
    t.Dialog.filterLevel10.Checked = true;
    const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
    ASSERT_FALSE(section.empty());
    EXPECT_TRUE(std::any_of(section.begin(), section.end(), [](const std::string& l) {
        return l.starts_with("      Chi2(") && l.find("(p = 0.0842)+") != std::string::npos;
    }));
    // With the filter on the tests have no sub-headings.
    for (const std::string& line : section) {
        EXPECT_FALSE(line.starts_with("    CONVENTIONAL TESTS")) << line;
        EXPECT_FALSE(line.starts_with("    ROBUST TEST")) << line;
    }
    EXPECT_EQ(section[1], "    - Kruskal-Wallis test: H(2) = 4.303  (p = 0.1163)");
    EXPECT_TRUE(section[3].starts_with("    - Adjusted rank Welch test: rW3(")) << section[3];
}

TEST(StochasticTests, OrdinalVariablesFillTheStochasticSummaryTables) {
    // Two groups: the variable of the first test twice; car::leveneTest(r ~ g, center = mean): p = 0.8181
    test::OneWayTable two({{"O1", ShortTexts(kTwoGroups)}, {"O2", ShortTexts(kTwoGroups)}, {"G", GroupCells({10, 10}), kLabels, "codes"}});
    const Lines report = two.Run({"X", "X", "G"}, {"ordinal", "ordinal"}, BuiltInOneWayBlocks());
    const auto table = std::find(report.begin(), report.end(), "SUMMARY TABLE OF NONPARAMETRIC COMPARISONS OF THE TWO GROUPS");
    ASSERT_NE(table, report.end());
    // Rank means 7.4 and 13.6, A 0.19, (2 A - 1)^2, the Levene p, the exact Mann-Whitney p and both robust tests.
    const std::string row = "O1" + std::string(20, ' ') + "\t7.4\t13.6\t0.190\t0.384\t0.818\t0.019*\t-3.052\t17.3\t0.007**" +
                            "\t-3.139\t17.3\t0.006**\t " + two.Vars().Cell(table::VarLongName, 1);
    EXPECT_EQ(*(table + 3), row);

    // Three groups, three variables: the k-group table's lines.
    test::OneWayTable three({{"O1", ShortTexts(kThreeGroups)},
                             {"O2", ShortTexts(kThreeGroups)},
                             {"O3", ShortTexts(kThreeGroups)},
                             {"G", GroupCells(kThreeSizes), kLabels, "codes"}});
    const Lines many = three.Run({"X", "X", "X", "G"}, {"ordinal", "ordinal", "ordinal"}, BuiltInOneWayBlocks());
    const auto k = std::find(many.begin(), many.end(), "SUMMARY TABLE OF STOCHASTIC COMPARISONS OF THE COMPARED GROUPS");
    ASSERT_NE(k, many.end());
    const auto first = std::find_if(k, many.end(), [](const std::string& l) { return l.starts_with("O1 "); });
    ASSERT_NE(first, many.end());
    // The rank means, the Levene p, then H and its p, rW3 and its p, Kulle's F with equal weights and
    // its p, and the rank eta squared (figures of the test above).
    EXPECT_NE(first->find("\t10.131\t0.006**\t9.074\t0.005**\t13.664\t0.000***\t0.533"), std::string::npos) << *first;
    EXPECT_TRUE(first->ends_with("\t0.533")) << *first;
    EXPECT_TRUE((first + 2)->starts_with("O3 "));
}

TEST(StochasticTests, WithoutADifferenceNoGroupIsComparedWithTheRest) {
    struct Case {
        std::string what;
        std::vector<double> values;
        std::vector<int> sizes;
        bool rest;
        std::string welch;
    };
    const std::vector<Case> cases = {
        // The same values in every group: every p is 1.
        {"no difference", {1, 5, 9, 2, 6, 1, 5, 9, 2, 6, 1, 5, 9, 2, 6}, {5, 5, 5}, false, ""},
        // A constant first group lies below the others: the differences are clear, but the rank
        // Welch test has a group without variance.
        {"a constant group", {1, 1, 1, 1, 5, 9, 7, 6, 8, 10, 12, 11, 14, 13}, {4, 5, 5}, true,
         "    - Adjusted rank Welch test: Undefined (the SD of one group is 0)"},
    };
    for (const Case& c : cases) {
        test::OneWayTable t({{"O", ShortTexts(c.values)}, {"G", GroupCells(c.sizes), kLabels, "codes"}});
        const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
        EXPECT_FALSE(section.empty()) << c.what;
        EXPECT_EQ(Has(section, "Index\tGroup       \tA_estim\t  BM\tdf\tp-value\tadjusted p"), c.rest) << c.what;
        if (!c.welch.empty()) {
            EXPECT_TRUE(Has(section, c.welch)) << c.what;
        }
    }
}

TEST(StochasticTests, TheDistributionComparisonsCloseTheTests) {
    struct Case {
        std::string what;
        int groups;
        bool detailed;
        std::string called;  // the last line of the report, written by the comparison called
    };
    const std::vector<Case> cases = {
        {"two groups on request", 2, true, "two distributions"},
        {"two groups", 2, false, ""},
        {"three groups", 3, false, "pairwise equalities"},
        {"twenty groups", 20, false, "pairwise equalities"},
        {"twenty-one groups", 21, false, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> values, groups;
        for (int k = 1; k <= c.groups; ++k) {
            for (int i = 0; i < 3; ++i) {
                values.push_back(std::to_string(k * 2 + i));
                groups.push_back(std::to_string(k));
            }
        }
        test::OneWayTable t({{"O", values}, {"G", groups}});
        t.Dialog.distributionSwitch.Caption = c.detailed ? " Yes " : " No ";
        OneWayBlocks blocks = BuiltInOneWayBlocks();
        DistributionBlocks distributions;
        distributions.CompareTwoDistributions = [](run::FilteredReport& out, const StochasticTestInput& in) {
            EXPECT_EQ(in.Histogram.Counts.size(), 2u);
            out.Line("two distributions");
        };
        distributions.PairwiseStochasticEquality = [](run::FilteredReport& out, const StochasticTestInput&) {
            out.Line("pairwise equalities");
        };
        blocks.StochasticTests = [&](run::FilteredReport& out, stats::CriticalTables& tables,
                                     const StochasticTestInput& in, VariableSummary& summary) {
            WriteStochasticTests(out, tables, in, summary, distributions);
        };
        const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, blocks));
        if (section.empty()) {
            ADD_FAILURE() << "expected !section.empty()" << "; " << c.what;
            continue;
        }
        const bool calledOne = section.back() == "two distributions" || section.back() == "pairwise equalities";
        EXPECT_EQ(calledOne ? section.back() : "", c.called) << c.what;
    }
}

TEST(StochasticTests, TextCellsAndUnknownGroupsTakeNoRank) {
    // The three groups above, with a text in place of a value and a case of a group code that is not
    // defined: neither takes a rank, so the Kruskal-Wallis test is the one above.
    std::vector<std::string> values = ShortTexts(kThreeGroups);
    std::vector<std::string> groups = GroupCells(kThreeSizes);
    values.insert(values.begin() + 3, "abc");
    groups.insert(groups.begin() + 3, "1");
    values.push_back("4");
    groups.push_back("7");
    test::OneWayTable t({{"O", values}, {"G", groups, kLabels, "codes"}});
    const Lines section = StochasticSection(t.Run({"X", "G"}, {"ordinal"}, BuiltInOneWayBlocks()));
    EXPECT_TRUE(Has(section, "    - Kruskal-Wallis test: H(2) = 10.131  (p = 0.0063)**"));
}

}  // namespace
}  // namespace tesmora::comparisons
