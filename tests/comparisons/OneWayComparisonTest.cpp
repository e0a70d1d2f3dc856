#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "comparisons/Ancova.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/GroupMoments.hpp"
#include "comparisons/GroupStatsTable.hpp"
#include "comparisons/OneWayComparison.hpp"
#include "comparisons/OneWayRun.hpp"
#include "comparisons/TrimmedMeans.hpp"
#include "comparisons/VarianceTests.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/FilteredReport.hpp"
#include "stats/RobustMeans.hpp"
#include "stats/Sorting.hpp"
#include "support/ReportLines.hpp"
#include "support/StrdSets.hpp"

namespace tesmora::comparisons {
namespace {

using test::Has;
using test::HasStart;
using test::Lines;

// Three groups of unequal sizes, and the same with the first six cases of each.
// In R: y <- c(2.1,3.4,1.9,5.6,4.4,3.3,2.8, 6.2,5.1,7.7,4.9,6.6,8.1,5.5,6.0,7.2, 1.2,9.8,4.4,0.5,7.7,3.1);
//       g <- factor(rep(1:3, c(7,9,6))); ye <- c(y[1:6], y[8:13], y[17:22]); ge <- factor(rep(1:3, each=6))
const std::vector<double> kValues = {2.1, 3.4, 1.9, 5.6, 4.4, 3.3, 2.8, 6.2, 5.1, 7.7, 4.9,
                                     6.6, 8.1, 5.5, 6.0, 7.2, 1.2, 9.8, 4.4, 0.5, 7.7, 3.1};
const std::vector<int> kSizes = {7, 9, 6};

std::vector<std::uint8_t> GroupsOfSizes(const std::vector<int>& sizes) {
    std::vector<std::uint8_t> groups;
    for (std::size_t j = 0; j < sizes.size(); ++j)
        groups.insert(groups.end(), static_cast<std::size_t>(sizes[j]), static_cast<std::uint8_t>(j + 1));
    return groups;
}

struct EqualSizeSample {
    std::vector<double> Values;
    std::vector<std::uint8_t> Groups = GroupsOfSizes({6, 6, 6});
    EqualSizeSample() {
        for (std::size_t first : {0u, 7u, 16u})
            Values.insert(Values.end(), kValues.begin() + first, kValues.begin() + first + 6);
    }
};

TEST(OneWayGroupMoments, MatchTheBiasCorrectedShapeOfEachGroup) {
    const std::vector<std::uint8_t> groups = GroupsOfSizes(kSizes);
    const std::vector<GroupStatistics> s = GroupStatisticsOf(kValues, groups, 3);
    // describeBy(y, g, type = 2, mat = TRUE)[, c("mean", "sd", "skew", "kurtosis")]
    const struct {
        int n;
        double mean, sd, min, max, skew, kurtosis;
    } expected[] = {
        {7, 3.35714285714286, 1.29981683691350, 1.9, 5.6, 0.761060312344302, 0.091478248380398},
        {9, 6.36666666666667, 1.12915897906362, 4.9, 8.1, 0.254223567143276, -1.200703026308563},
        {6, 4.45000000000000, 3.66537856162225, 0.5, 9.8, 0.542437742533540, -1.250544261339626},
    };
    for (std::size_t j = 0; j < 3; ++j) {
        SCOPED_TRACE(j + 1);
        EXPECT_EQ(s[j].Size, expected[j].n);
        EXPECT_NEAR(s[j].Mean, expected[j].mean, 1e-13);
        EXPECT_NEAR(s[j].Sd, expected[j].sd, 1e-13);
        EXPECT_EQ(s[j].Min, expected[j].min);
        EXPECT_EQ(s[j].Max, expected[j].max);
        EXPECT_NEAR(s[j].Skewness, expected[j].skew, 1e-12);
        ASSERT_TRUE(s[j].Kurtosis.has_value());
        EXPECT_NEAR(*s[j].Kurtosis, expected[j].kurtosis, 1e-12);
    }
    // Three cases have a skewness but no kurtosis; one case has neither spread nor shape.
    const std::vector<GroupStatistics> small =
        GroupStatisticsOf(std::vector<double>{1, 2, 4, 7}, std::vector<std::uint8_t>{1, 1, 1, 2}, 2);
    EXPECT_NEAR(small[0].Skewness, 0.935219529582824, 1e-12);  // psych::skew(c(1,2,4), type = 2)
    EXPECT_FALSE(small[0].Kurtosis.has_value());
    EXPECT_EQ(small[1].Sd, 0.0);
    EXPECT_FALSE(small[1].Kurtosis.has_value());
}

// Moments of the case pass, given to the means engine, against NIST's certified analyses of
// variance. The last three sets, read as doubles, hold only about four digits of their spread:
// there the figures must match the exact analysis of those doubles (computed in rational
// arithmetic, Python's fractions.Fraction of float(response)), which R's
// anova(lm(y ~ factor(g))) of the same doubles gets to (F, between MS, within MS) 4.61, 4.03, 4.16
// digits (SmLs07), 2.70, 3.89, 2.67 (SmLs08) and 0.18, 2.97, -0.28 (SmLs09).
TEST(OneWayGroupMoments, GiveTheCertifiedAnalysesOfVariance) {
    const struct {
        const char* name;
        double f, between, within;  // correct digits at least
    } sets[] = {
        {"SiRstv", 8, 8, 8},          {"SmLs01", 8, 8, 8},  {"SmLs02", 8, 8, 8},
        {"SmLs03", 8, 8, 8},          {"SmLs04", 8, 8, 8},  {"SmLs05", 8, 8, 8},
        {"SmLs06", 8, 8, 8},          {"AtmWtAg", 8, 8, 8}, {"SmLs07", 4.40, 4.02, 4.25},  // exact: 4.41, 4.03, 4.26
        {"SmLs08", 4.18, 3.91, 4.25},                                                      // exact: 4.19, 3.92, 4.26
        {"SmLs09", 4.16, 3.90, 4.25},                                                      // exact: 4.17, 3.91, 4.26
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        const test::NistSet nist = test::LoadNist(set.name);
        if (nist.groups.empty()) {
            ADD_FAILURE() << "expected !nist.groups.empty()";
            continue;
        }
        std::vector<double> values;
        std::vector<std::uint8_t> groups;
        for (std::size_t j = 0; j < nist.groups.size(); ++j) {
            for (const std::string& text : nist.groups[j]) {
                values.push_back(std::stod(text));
                groups.push_back(static_cast<std::uint8_t>(j + 1));
            }
        }
        const stats::RobustMeansResult r =
            MeansTest(GroupStatisticsOf(values, groups, static_cast<int>(nist.groups.size())));
        EXPECT_GE(test::Digits(r.anovaF, nist.f), set.f) << r.anovaF;
        EXPECT_GE(test::Digits(r.ssb / r.df1, nist.betweenMS), set.between) << r.ssb;
        EXPECT_GE(test::Digits(r.withinMS, nist.withinMS), set.within) << r.withinMS;
    }
}

TEST(OneWayVarianceTests, EqualSizesGiveTheConventionalTests) {
    const EqualSizeSample data;
    const std::vector<GroupStatistics> s = GroupStatisticsOf(data.Values, data.Groups, 3);
    const VarianceTestResult r = ComputeVarianceTests(data.Values, data.Groups, s);
    EXPECT_TRUE(r.Conventional);
    EXPECT_EQ(r.Df1, 2);
    ASSERT_TRUE(r.HasOBrien);
    // ob <- function(y,g){ n<-ave(y,g,FUN=length); m<-ave(y,g); v<-ave(y,g,FUN=var);
    //                      ((n-1.5)*n*(y-m)^2 - 0.5*v*(n-1))/((n-1)*(n-2)) }
    EXPECT_NEAR(r.OBrienStat, 3.96177, 5e-6);  // anova(lm(ob(ye,ge) ~ ge))$`F value`[1]
    EXPECT_EQ(r.OBrienDf2, 15.0);
    EXPECT_NEAR(r.LeveneStat, 4.30482, 5e-6);  // car::leveneTest(ye ~ ge, center = mean)$`F value`[1]
    EXPECT_EQ(r.LeveneDf2, 15.0);
}

TEST(OneWayVarianceTests, UnequalSizesGiveTheWelchTypeTests) {
    const std::vector<std::uint8_t> groups = GroupsOfSizes(kSizes);
    const std::vector<GroupStatistics> s = GroupStatisticsOf(kValues, groups, 3);
    const VarianceTestResult r = ComputeVarianceTests(kValues, groups, s);
    EXPECT_FALSE(r.Conventional);
    ASSERT_TRUE(r.HasOBrien);
    // oneway.test(ob(y,g) ~ g, var.equal = FALSE): statistic, parameter[2]
    EXPECT_NEAR(r.OBrienStat, 2.151910707351, 1e-10);
    EXPECT_NEAR(r.OBrienDf2, 8.5629364579, 1e-8);
    // oneway.test(abs(y - ave(y, g)) ~ g, var.equal = FALSE)
    EXPECT_NEAR(r.LeveneStat, 2.827748964081, 1e-10);
    EXPECT_NEAR(r.LeveneDf2, 9.3876989274, 1e-8);

    // A group of two cases, or an empty group, leaves O'Brien's test out; Levene's stays.
    for (const std::vector<int>& sizes : {std::vector<int>{7, 13, 2}, std::vector<int>{7, 15, 0}}) {
        const std::vector<std::uint8_t> g = GroupsOfSizes(sizes);
        const VarianceTestResult small = ComputeVarianceTests(kValues, g, GroupStatisticsOf(kValues, g, 3));
        EXPECT_FALSE(small.HasOBrien);
        EXPECT_GT(small.LeveneStat, 0.0);
    }
}

TEST(OneWayVarianceTests, LinesAndTheirMarksForTheFilter) {
    const EqualSizeSample data;
    const std::vector<GroupStatistics> s = GroupStatisticsOf(data.Values, data.Groups, 3);
    VarianceTestResult r = ComputeVarianceTests(data.Values, data.Groups, s);
    run::FilteredReport out(true, 1);
    out.Begin();
    WriteVarianceTests(out, r, false, true);
    // p: pf(3.96177, 2, 15, lower.tail = FALSE) = 0.0416; car::leveneTest(...)$`Pr(>F)`[1] = 0.0333
    EXPECT_EQ(out.Lines(), (Lines{"Testing the equality of population variances",
                                  "    - O'Brien test: F(2; 15.0) = 3.962  (p = 0.0416)*",
                                  "    - Levene test: F(2; 15.0) = 4.305  (p = 0.0333)*"}));
    EXPECT_TRUE(out.Significant());
    EXPECT_NEAR(r.LeveneP, 0.033305, 5e-6);

    const std::vector<std::uint8_t> groups = GroupsOfSizes(kSizes);
    VarianceTestResult welch = ComputeVarianceTests(kValues, groups, GroupStatisticsOf(kValues, groups, 3));
    run::FilteredReport strict(true, 1);
    strict.Begin();
    WriteVarianceTests(strict, welch, true, false);
    // oneway.test(...)$p.value: 0.1749 and 0.1093
    EXPECT_EQ(strict.Lines(), (Lines{"Elméleti rangszórások egyenlőségének tesztelése",
                                     "    - O'Brien-próba (Welch-féle): F(2.0; 8.6) = 2.152  (p = 0.1749)",
                                     "    - Levene-próba (Welch-féle): F(2.0; 9.4) = 2.828  (p = 0.1093)"}));
    EXPECT_FALSE(strict.Significant()) << "no mark beats the 5% filter";
}

TEST(OneWayGroupTable, RowsShapesAndTheDroppedGroupWarning) {
    // Group 1 of 5 cases, group 2 empty, group 3 of 3 cases, group 4 of one case.
    const std::vector<double> values = {1, 2, 3, 4, 10, 5, 6, 8, 7};
    const std::vector<std::uint8_t> groups = {1, 1, 1, 1, 1, 3, 3, 3, 4};
    const std::vector<GroupStatistics> s = GroupStatisticsOf(values, groups, 4);
    const std::vector<std::string> labels = {"low", "mid", "high", "top"};
    run::FilteredReport out(false, 1);
    out.Begin();
    WriteBasicGroupStats(out, {s, labels, "G", true});
    const Lines& lines = out.Lines();
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Basic group statistics");
    EXPECT_EQ(lines[1], "Index\tG" + std::string(22, ' ') + "\tSize\tMean\tSD\tMin.\tMax.\tSkewness  \tKurtosis");
    // describe(c(1,2,3,4,10), type = 2): skew 1.697056, kurtosis 3.152; 2*pnorm(-1.697056/sqrt(6/5))
    // = 0.121 and 2*pnorm(-3.152/sqrt(24/5)) = 0.150, so no marks
    EXPECT_EQ(lines[2].substr(0, 4), "   1");
    EXPECT_NE(lines[2].find("\t 1.697      \t 3.152"), std::string::npos) << lines[2];
    // Group 3 (5, 6, 8): skew 0.935, its kurtosis a dot; group 4 (one case) no shape at all.
    EXPECT_EQ(lines[3].substr(0, 4), "   3");
    EXPECT_NE(lines[3].find("\t 0.935      \t ."), std::string::npos) << lines[3];
    EXPECT_EQ(lines[4].substr(0, 4), "   4");
    EXPECT_NE(lines[4].find("\t 0.000      \t ."), std::string::npos) << lines[4];
    EXPECT_EQ(lines[5], "\tTOTAL:    \t8");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Warning! Groups of size less than 2 have been dropped from further statistical analyses."),
              lines.end());
    EXPECT_EQ(ShapeText(0.0004), "0.000");
    EXPECT_EQ(ShapeText(-1234.5678), "-1234.57");
}

TEST(OneWayGroupTable, RankModeShowsTheDominanceOfMoreThanTwoGroups) {
    // Hand-made ranks of three groups, and dominance figures given by the rank computations.
    const std::vector<double> ranks = {1, 2, 4, 3, 5, 6, 7, 8, 9};
    const std::vector<std::uint8_t> groups = {1, 1, 1, 2, 2, 2, 2, 3, 3};
    const std::vector<GroupStatistics> s = GroupStatisticsOf(ranks, groups, 3);
    const std::vector<std::string> labels = {"a", "b", "c"};
    const std::vector<double> weighted = {0.25, 0.5, 0.875}, unweighted = {0.2, 0.45, 0.9};
    const std::string g = "G" + std::string(22, ' ');
    for (bool english : {true, false}) {
        for (bool filterOn : {false, true}) {
            run::FilteredReport out(false, 1);
            out.Begin();
            WriteBasicGroupStats(out, {s, labels, "G", english, true, weighted, unweighted, filterOn});
            const Lines& lines = out.Lines();
            ASSERT_GE(lines.size(), 8u);
            EXPECT_EQ(lines[1], english ? "\t" + std::string(22, ' ') + "\t\tRank\tRank\tStochastic dominance"
                                        : "\t\t" + std::string(22, ' ') + "\tRang-\tRang-\tSztochasztikus dominancia");
            EXPECT_EQ(lines[2], english ? "Index\t" + g + "\tSize\tmean\tSD\tWeighted\tUnweighted"
                                        : "Index\t" + g + "\tEsetek\tátlag\tszórás\tSúlyozott\tNem súlyozott");
            // mean(c(3,5,6,7)) = 5.25, sd(c(3,5,6,7)) = 1.707825
            EXPECT_EQ(lines[4], "   2\tb" + std::string(22, ' ') + "\t4\t5.250\t1.708\t0.500\t0.450");
            EXPECT_EQ(Has(lines, english ? "  STDj = P(Xj > X) + 0.5P(Xj = X)" : "  SZTDj = P(Xj > X) + 0,5P(Xj = X)"),
                      !filterOn);
        }
    }
    // Two analysed groups (the third has one case): the extremes, no dominance and no note.
    const std::vector<std::uint8_t> two = {1, 1, 1, 2, 2, 2, 2, 2, 3};
    run::FilteredReport out(false, 1);
    out.Begin();
    WriteBasicGroupStats(out, {GroupStatisticsOf(ranks, two, 3), labels, "G", true, true, {}, {}, false});
    EXPECT_EQ(out.Lines()[1], "\t" + std::string(22, ' ') + "\t\tRank\tRank");
    EXPECT_EQ(out.Lines()[2], "Index\t" + g + "\tSize\tmean\tSD\tMin.\tMax.");
    EXPECT_FALSE(Has(out.Lines(), "Note:"));
    EXPECT_TRUE(
        Has(out.Lines(), "Warning! Groups of size less than 2 have been dropped from further statistical analyses."));
}

std::vector<std::string> Texts(const std::vector<double>& values) {
    std::vector<std::string> texts;
    for (double v : values) texts.push_back(std::to_string(v));
    return texts;
}

// The header line of a dependent variable, which a long name may follow.
Lines::const_iterator HeaderOf(const Lines& lines, const std::string& header) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& line) { return line == header || line.starts_with(header + " ("); });
}
bool HasHeader(const Lines& lines, const std::string& header) { return HeaderOf(lines, header) != lines.end(); }

std::vector<test::TestVariable> ThreeGroups() {
    std::vector<std::string> g;
    for (std::uint8_t k : GroupsOfSizes(kSizes)) g.push_back(std::to_string(k));
    return {{"Y", Texts(kValues)}, {"G", g, "1=one;/2=two;/3=three;/", "codes"}};
}

TEST(OneWayRun, RefusesASelectionWithoutDependentsGroupingOrTwoGroups) {
    const struct {
        Lines Roles;
        bool English;
        Lines Expected;
    } cases[] = {
        {{"", "G"}, true, {"Number of dependent variables is less than 1.", "No analysis will be performed."}},
        {{"", "G"}, false, {"Nincs függő változó kiválasztva.", "Enélkül a program nem tud elemzést végezni."}},
        {{"X", ""}, true, {"No grouping variable has been selected.", "No analysis will be performed."}},
        {{"X", "G"},
         true,
         {"Grouping variable: C", "Less than two groups have been assigned to this variable.",
          "No analysis will be performed.", ""}},
        {{"X", "G"},
         false,
         {"Csoportosító változó: C", "Ehhez a változóhoz 2-nél kevesebb csoport van hozzárendelve.",
          "Emiatt az elemzés nem lesz végrehajtva.", ""}},
    };
    for (const auto& c : cases) {
        std::vector<test::TestVariable> variables = ThreeGroups();
        if (c.Expected.size() == 4) variables[1] = {"C", Lines(kValues.size(), "1"), "1=one;/", "codes"};
        test::OneWayTable t(variables, c.English);
        Lines report = t.Run(c.Roles);
        report.resize(std::min(report.size(), c.Expected.size()));
        EXPECT_EQ(report, c.Expected);
    }
}

TEST(OneWayRun, AnalysesEachDependentWithItsTableAndVarianceTests) {
    for (bool english : {true, false}) {
        test::OneWayTable t(ThreeGroups(), english);
        const Lines report = t.Run({"X", "G"});
        EXPECT_TRUE(HasHeader(report, english ? "DEPENDENT VARIABLE: Y" : "FÜGGŐ VÁLTOZÓ: Y"));
        EXPECT_TRUE(Has(report, english ? "Basic group statistics" : "Csoportonkénti alapstatisztikák"));
        // oneway.test(abs(y - ave(y, g)) ~ g, var.equal = FALSE): F = 2.8277, denom df = 9.3877, p = 0.1093
        EXPECT_TRUE(Has(report, english ? "    - Levene test (Welch type): F(2.0; 9.4) = 2.828  (p = 0.1093)"
                                        : "    - Levene-próba (Welch-féle): F(2.0; 9.4) = 2.828  (p = 0.1093)"));
        EXPECT_FALSE(std::filesystem::exists("QEVimean.txt"));
        EXPECT_FALSE(std::filesystem::exists("$QEVoutt.tmp"));
    }
}

TEST(OneWayRun, SmallConditionalGroupsAndLargeOrdinalOnesAreRefusedAlone) {
    // Conditional group 1 has 4 cases, group 2 the other 18.
    std::vector<test::TestVariable> variables = ThreeGroups();
    std::vector<std::string> n(kValues.size(), "2");
    for (std::size_t i : {0u, 7u, 8u, 16u}) n[i] = "1";
    variables.push_back({"N", n, "1=few;/2=many;/", "codes"});
    test::OneWayTable t(variables);
    const Lines report = t.Run({"X", "G", "N"});
    const auto refused = std::find(report.begin(), report.end(), "Since N < 5, no analysis is performed.");
    ASSERT_NE(refused, report.end());
    EXPECT_EQ(*(refused - 1), "Number of cases within this group: N = 4");
    const auto analysed = HeaderOf(report, "DEPENDENT VARIABLE: Y");
    EXPECT_GT(analysed, refused) << "the next conditional group is analysed";

    // 20001 cases: the ordinal variable is refused, the interval one after it analysed.
    const int cases = 20001;
    std::vector<std::string> y, g;
    for (int i = 0; i < cases; ++i) {
        y.push_back(std::to_string(i % 97));
        g.push_back(std::to_string(1 + i % 3));
    }
    test::OneWayTable big({{"O", y}, {"Y", y}, {"G", g, "1=a;/2=b;/3=c;/", "codes"}});
    const Lines large = big.Run({"X", "X", "G"}, {"ordinal", "interval"});
    EXPECT_TRUE(Has(large, "Number of cases read: N = 20001"));
    EXPECT_TRUE(Has(large, "Since N > 20000, no analysis is performed."));
    EXPECT_FALSE(HasHeader(large, "DEPENDENT VARIABLE: O"));
    EXPECT_TRUE(HasHeader(large, "DEPENDENT VARIABLE: Y"));
    EXPECT_TRUE(Has(large, "\tTOTAL:    \t20001"));
}

TEST(OneWayRun, TheFilterKeepsOutVariablesWithoutSignificance) {
    // Y differs in spread (Levene's p 0.033 with equal sizes), Z is the same values in other groups.
    const EqualSizeSample data;
    std::vector<std::string> g;
    for (std::uint8_t k : data.Groups) g.push_back(std::to_string(k));
    std::vector<std::string> flat = Texts(data.Values);
    std::vector<std::string> mixed;
    for (std::size_t i = 0; i < 6; ++i) {
        for (std::size_t j = 0; j < 3; ++j) mixed.push_back(flat[j * 6 + i]);
    }
    test::OneWayTable t({{"Y", flat}, {"Z", mixed}, {"G", g, "1=a;/2=b;/3=c;/", "codes"}});
    t.Dialog.significanceFilter.Checked = true;
    t.Dialog.filterLevel1.Checked = true;  // 1%: nothing passes
    t.Dialog.filterLevel5.Checked = false;
    t.Dialog.filterLevel10.Checked = false;
    t.Dialog.distributionSwitch.Caption = " Yes ";
    const Lines report = t.Run({"X", "X", "G"});
    EXPECT_EQ(report.front(), "Results for a dependent variable are not reported unless at least one");
    EXPECT_TRUE(Has(report, "test of group comparison is significant at level 1%."));
    EXPECT_TRUE(Has(report, "Epsmin = 0.025"));
    EXPECT_FALSE(HasHeader(report, "DEPENDENT VARIABLE: Y"));
    EXPECT_FALSE(HasHeader(report, "DEPENDENT VARIABLE: Z"));

    t.Dialog.filterLevel1.Checked = false;
    t.Dialog.filterLevel10.Checked = true;  // 10%: Y passes by its variance tests
    const Lines loose = t.Run({"X", "X", "G"});
    EXPECT_TRUE(HasHeader(loose, "DEPENDENT VARIABLE: Y"));
}

TEST(OneWayRun, ConstantGroupsGetTheReducedTableAndNoTests) {
    test::OneWayTable t({{"Y", {"1", "1", "1", "4", "4", "4", "4"}},
                         {"G", {"1", "1", "1", "2", "2", "2", "2"}, "1=a;/2=b;/", "codes"}});
    const Lines report = t.Run({"X", "G"});
    const auto header = HeaderOf(report, "DEPENDENT VARIABLE: Y");
    ASSERT_NE(header, report.end());
    const Lines expected = {
        "Basic group statistics",
        "Index\tG" + std::string(22, ' ') + "\tSize\tMean\tSD\tMin.\tMax.\tSkewness  \tKurtosis",
        "   1\ta" + std::string(22, ' ') + "\t3\t1.000\t0\t1\t1\t0.000\t0.000",
        "   2\tb" + std::string(22, ' ') + "\t4\t4.000\t0\t4\t4\t0.000\t0.000",
        "The SD of the dependent variable is zero for each group. No further analysis can be done."};
    EXPECT_EQ(Lines(header + 1, report.end()), expected);
}

TEST(OneWayRun, TextCellsAreMissingAndASmallGroupDropsOBriensLineOfThatVariableOnly) {
    // W: the three groups with a text cell among them; V: the same, group 3 cut to two cases by text cells.
    std::vector<test::TestVariable> variables = ThreeGroups();
    std::vector<std::string> w = Texts(kValues), v = Texts(kValues);
    w.push_back("abc");
    for (std::size_t i = 16; i < 20; ++i) v[i] = "x";
    v.push_back("1");
    variables[0].Cells.push_back("");
    variables[1].Cells.push_back("1");
    variables.push_back({"W", w});
    variables.push_back({"V", v});
    test::OneWayTable t(variables);
    const Lines report = t.Run({"", "G", "X", "X"});
    // W equals Y: oneway.test(abs(y - ave(y, g)) ~ g, var.equal = FALSE)
    const auto w0 = HeaderOf(report, "DEPENDENT VARIABLE: W");
    const auto v0 = HeaderOf(report, "DEPENDENT VARIABLE: V");
    ASSERT_NE(w0, report.end());
    ASSERT_NE(v0, report.end());
    EXPECT_NE(std::find(w0, v0, "    - Levene test (Welch type): F(2.0; 9.4) = 2.828  (p = 0.1093)"), v0);
    const auto obrien = [](const std::string& line) { return line.starts_with("    - O'Brien"); };
    EXPECT_NE(std::find_if(w0, v0, obrien), v0);
    EXPECT_EQ(std::find_if(v0, report.end(), obrien), report.end());
    EXPECT_NE(std::find_if(v0, report.end(), [](const std::string& line) { return line.starts_with("    - Levene"); }),
              report.end());
}

TEST(OneWayRun, AMissingTableFileStopsTheRunWithTheKernelsMessage) {
    test::OneWayTable t(ThreeGroups());
    std::filesystem::remove(t.f.ProgDir() / "stattab" / "tstab.txt");
    t.Frame().ReportPath.clear();
    t.Run({"X", "G"});
    ASSERT_FALSE(t.Host().Messages().empty());
    EXPECT_NE(t.Host().Messages().back().Text.find("tstab.txt"), std::string::npos) << t.Host().Messages().back().Text;
    EXPECT_FALSE(t.Frame().OutText.IsOpen());
}

TEST(OneWayRun, ManyDependentsAndAMillionCasesAreAnalysedWhole) {
    std::vector<std::string> g;
    for (std::uint8_t k : GroupsOfSizes(kSizes)) g.push_back(std::to_string(k));
    std::vector<test::TestVariable> variables = {{"G", g, "1=one;/2=two;/3=three;/", "codes"}};
    Lines roles = {"G"};
    for (int v = 1; v <= 250; ++v) {
        variables.push_back({"Y" + std::to_string(v), Texts(kValues)});
        roles.push_back("X");
    }
    test::OneWayTable many(variables);
    const Lines report = many.Run(roles);
    EXPECT_TRUE(HasHeader(report, "DEPENDENT VARIABLE: Y250"));
    EXPECT_EQ(
        std::count(report.begin(), report.end(), "    - Levene test (Welch type): F(2.0; 9.4) = 2.828  (p = 0.1093)"),
        250);

    // A million cases of 0..9 in two groups by parity.
    const int cases = 1000000;
    std::vector<std::string> y(cases), h(cases);
    for (int i = 0; i < cases; ++i) {
        y[static_cast<std::size_t>(i)] = std::to_string(i % 10);
        h[static_cast<std::size_t>(i)] = std::to_string(1 + i % 2);
    }
    test::OneWayTable big({{"Y", y}, {"H", h, "1=even;/2=odd;/", "codes"}});
    const Lines large = big.Run({"X", "G"});
    EXPECT_TRUE(Has(large, "\tTOTAL:    \t1000000"));
    // x <- rep(c(1,3,5,7,9), 1e5); c(mean(x), sd(x), psych::kurtosi(x, type = 2)) = 5, 2.828430, -1.300001
    const auto row =
        std::find_if(large.begin(), large.end(), [](const std::string& line) { return line.starts_with("   2\t"); });
    ASSERT_NE(row, large.end());
    EXPECT_NE(row->find("\t500000\t5.000\t2.828\t1\t9\t 0.000      \t-1.300***"), std::string::npos) << *row;
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

TEST(OneWayGroupTable, TwoAnalysedGroupsOutOfFiveCodesAreTheFirstTwoOfAtLeastTwoCases) {
    // Codes 1..5: one case, four cases, none, three cases, one case.
    const std::vector<double> values = {7, 2, 4, 6, 9, 10, 12, 15, 20};
    const std::vector<std::uint8_t> groups = {1, 2, 2, 2, 2, 4, 4, 4, 5};
    const std::vector<std::string> labels = {"a", "b", "c", "d", "e"};
    const std::vector<GroupStatistics> s = GroupStatisticsOf(values, groups, 5);
    const GroupTableFigures f = GroupTableFiguresOf({s, labels, "G", true});
    EXPECT_EQ(f.TotalAnalysedCases, 7);
    EXPECT_TRUE(f.SmallGroupWarning);
    EXPECT_EQ(f.LabelList, "abde");
    ASSERT_TRUE(f.Pair.has_value());
    EXPECT_EQ(f.Pair->A, 1u);
    EXPECT_EQ(f.Pair->B, 3u);
    // a <- c(2,4,6,9); b <- c(10,12,15); sp <- sqrt((4*var(a) + 3*var(b)) / 7); (mean(a) - mean(b)) / sp
    EXPECT_NEAR(f.Pair->PooledSdN, 2.79455252402309, 1e-12);
    EXPECT_NEAR(f.Pair->CohenD, -2.53469321919777, 1e-12);
    EXPECT_NEAR(f.Pair->MeanDifference, 5.25 - 37.0 / 3, 1e-12);

    // Three analysed groups have no pair.
    const std::vector<std::uint8_t> three = {1, 1, 2, 2, 2, 4, 4, 4, 4};
    EXPECT_FALSE(GroupTableFiguresOf({GroupStatisticsOf(values, three, 5), labels, "G", true}).Pair.has_value());
}

TEST(OneWayRun, AnEmptyCodeLeavesAGapInTheIndicesUnderTheWarning) {
    test::OneWayTable t({{"Y", {"7", "2", "4", "6", "9", "10", "12", "15", "20"}},
                         {"G", {"1", "2", "2", "2", "2", "4", "4", "4", "5"}, "1=a;/2=b;/3=c;/4=d;/5=e;/", "codes"}});
    const Lines report = t.Run({"X", "G"});
    Lines indices;
    for (const std::string& line : report) {
        if (line.size() > 5 && line.starts_with("   ") && line[4] == '\t') indices.push_back(line.substr(0, 4));
    }
    EXPECT_EQ(indices, (Lines{"   1", "   2", "   4", "   5"}));
    EXPECT_TRUE(
        Has(report, "Warning! Groups of size less than 2 have been dropped from further statistical analyses."));
    EXPECT_TRUE(Has(report, "Rows of missing indices reflect empty groups."));
}

TEST(OneWayValueHistogram, BinsTheAnalysedGroupsBetweenTheirExtremes) {
    // Group 2 has one case and takes no part; the range is 0..200, a bin 2 wide.
    const std::vector<double> values = {0, 1, 3, 200, 100, 999};
    const std::vector<std::uint8_t> groups = {1, 1, 1, 3, 3, 2};
    const std::vector<GroupStatistics> s = GroupStatisticsOf(values, groups, 3);
    const ValueHistogram h = BinValues(values, groups, s);
    EXPECT_EQ(h.Min, 0.0);
    EXPECT_EQ(h.Max, 200.0);
    EXPECT_EQ(h.BinWidth, 2.0);
    ASSERT_EQ(h.Counts.size(), 2u);
    EXPECT_EQ(h.Binned, (std::vector<std::int32_t>{3, 2}));
    // 1 lies half-way between bins 0 and 1 and goes to the even one, 3 to bin 2.
    EXPECT_EQ(h.Counts[0][0], 2);
    EXPECT_EQ(h.Counts[0][2], 1);
    EXPECT_EQ(h.Counts[1][50], 1);
    EXPECT_EQ(h.Counts[1][100], 1);
}

// Ranks made by hand for values without ties: their places in the sorted order.
RankedGroups HandMadeRanks(std::span<double> values, std::span<const std::uint8_t> groups,
                           std::span<const GroupStatistics> statistics) {
    RankedGroups r;
    r.Means.assign(statistics.size(), 0.0);
    r.Variances.assign(statistics.size(), 0.0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = static_cast<double>(i + 1);
        r.Means[groups[i] - 1u] += values[i] / statistics[groups[i] - 1u].Size;
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t j = groups[i] - 1u;
        r.Variances[j] += (values[i] - r.Means[j]) * (values[i] - r.Means[j]) / (statistics[j].Size - 1);
    }
    r.WeightedDominance = {0.25, 0.5, 0.75};
    r.UnweightedDominance = {0.2, 0.5, 0.8};
    return r;
}

TEST(OneWayRun, AnOrdinalVariableIsComparedOnItsRanks) {
    const std::vector<test::TestVariable> variables = {
        {"O", {"3.5", "1.2", "8.8", "4.4", "2.2", "9.9", "7.7", "5.5", "6.6", "0.1"}},
        {"G", {"1", "1", "1", "2", "2", "2", "3", "3", "3", "4"}, "1=a;/2=b;/3=c;/4=d;/", "codes"}};
    test::OneWayTable t(variables);
    // Without the rank statistics the variable ends after its header.
    const Lines bare = t.Run({"X", "G"}, {"ordinal"});
    ASSERT_TRUE(HasHeader(bare, "DEPENDENT VARIABLE: O"));
    EXPECT_EQ(HeaderOf(bare, "DEPENDENT VARIABLE: O") + 1, bare.end());

    std::vector<double> ranksSeen;
    OneWayBlocks blocks;
    blocks.RankStatistics = HandMadeRanks;
    std::vector<std::string> summaryCells;
    blocks.StochasticTests = [&](run::FilteredReport& out, stats::CriticalTables&, const StochasticTestInput& in,
                                 VariableSummary& summary) {
        summaryCells.push_back(summary.Cells);
        ranksSeen.assign(in.Ranks.begin(), in.Ranks.end());
        out.Line("stochastic tests of " + std::to_string(in.Figures.TotalAnalysedCases) + " cases, " +
                 std::to_string(in.Histogram.Counts.size()) + " histograms");
    };
    for (const std::string level : {"ordinal", "interval"}) {
        ranksSeen.clear();
        const Lines report = t.Run({"X", "G"}, {level}, blocks);
        if (level == "interval") {
            EXPECT_TRUE(ranksSeen.empty()) << "interval variables are not ranked";
            EXPECT_TRUE(Has(report, "Testing the equality of population variances"));
            continue;
        }
        // The case of group 4 is set aside; the nine others get the ranks 1..9.
        EXPECT_EQ(ranksSeen, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // Ranks of group 1: 1, 3, 8 (mean 4, variance 13).
        EXPECT_TRUE(Has(report, "   1\ta" + std::string(22, ' ') + "\t3\t4.000\t3.606\t0.250\t0.200"));
        EXPECT_TRUE(Has(report, "Testing the equality of expected rank variances"));
        // r <- c(1,3,8, 2,4,9, 5,6,7); g <- factor(rep(1:3, each = 3)); car::leveneTest(r ~ g, center = mean)
        EXPECT_TRUE(Has(report, "    - Levene test: F(2; 6.0) = 2.400  (p = 0.1715)"));
        EXPECT_TRUE(Has(report, "stochastic tests of 9 cases, 3 histograms"));
        // The summary line: the rank means of the printed groups (the set-aside group's is 0) and the
        // Levene p.
        ASSERT_FALSE(summaryCells.empty());
        EXPECT_TRUE(summaryCells.back().starts_with("\t4.000\t5.000\t6.000\t")) << summaryCells.back();
        // pf(2.4, 2, 6, lower.tail = FALSE) = 0.17146
        EXPECT_TRUE(summaryCells.back().ends_with("\t0.171")) << summaryCells.back();
    }
}

TEST(OneWayRun, ANominalVariableIsCountedByGroupAndItsOwnCoding) {
    const std::vector<test::TestVariable> variables = {
        {"N", {"1", "2", "2", "1", "9", "", "2", "1"}, "1=yes;/2=no;/", "codes"},
        {"E", {"", "", "", "", "", "", "", ""}},
        {"G", {"1", "1", "1", "2", "2", "2", "2", "3"}, "1=a;/2=b;/3=c;/", "codes"}};
    for (bool english : {true, false}) {
        test::OneWayTable t(variables, english);
        std::vector<CrossTable> tables;
        OneWayBlocks blocks;
        blocks.CrosstabAnalysis = [&](run::FilteredReport& out, const stats::CriticalTables&,
                                      const relations::CrosstabRequest& request) {
            EXPECT_EQ(request.Code, 21);
            EXPECT_EQ(request.English, english);
            tables.push_back(request.Table);
            out.Line("the table");
        };
        const Lines report = t.Run({"X", "X", "G"}, {"nominal", "nominal"}, blocks);
        // The value 9 has no code and the empty cell is missing: seven cases counted.
        ASSERT_EQ(tables.size(), 1u) << "a variable without counted cases has no table";
        EXPECT_EQ(tables[0].Counts, (std::vector<std::int32_t>{1, 2, 1, 1, 1, 0}));
        EXPECT_EQ(tables[0].ColumnLabels, (Lines{"yes", "no"}));
        EXPECT_EQ(tables[0].RowLabels, (Lines{"a", "b", "c"}));
        const auto header = HeaderOf(report, english ? "DEPENDENT VARIABLE: N" : "FÜGGŐ VÁLTOZÓ: N");
        ASSERT_NE(header, report.end());
        EXPECT_EQ(*(header + 2), english ? "TWO-WAY FREQUENCY TABLE OF VARIABLES G and N"
                                         : "KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZAT - Változók: G és N");
        EXPECT_EQ(*(header + 3), "the table");
        EXPECT_FALSE(HasHeader(report, english ? "DEPENDENT VARIABLE: E" : "FÜGGŐ VÁLTOZÓ: E"));
    }
}

TEST(OneWayRun, ANominalVariableGetsItsFrequencyTableAnalysed) {
    // Groups a, b, c by yes/no: (3, 1), (1, 3), (2, 2). U has no labels: its observed values are
    // its categories.
    const std::vector<test::TestVariable> variables = {
        {"U", {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2"}},
        {"N", {"1", "1", "1", "2", "2", "2", "2", "1", "1", "2", "1", "2"}, "1=yes;/2=no;/", "codes"},
        {"G", {"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3"}, "1=a;/2=b;/3=c;/", "codes"}};
    test::OneWayTable t(variables);
    const Lines report = t.Run({"X", "X", "G"}, {"nominal", "nominal"}, BuiltInOneWayBlocks());
    const auto observed = HeaderOf(report, "DEPENDENT VARIABLE: U");
    ASSERT_NE(observed, report.end());
    EXPECT_EQ(*(observed + 3), "\t\tValues of variable: U");
    const auto header = HeaderOf(report, "DEPENDENT VARIABLE: N");
    ASSERT_NE(header, report.end());
    EXPECT_EQ(*(header + 3), "\t\tGroups/categories of variable: N");
    EXPECT_EQ(*(header + 4), "G" + std::string(22, ' ') + "\tyes\tno\tTOTAL");
    EXPECT_EQ(*(header + 5), "a" + std::string(26, ' ') + "\t3\t1\t4");
    // tab <- matrix(c(3, 1, 1, 3, 2, 2), 3, byrow = TRUE); chisq.test(tab, correct = FALSE):
    // X-squared = 2, df = 2, p = 0.3678794412; vcd::assocstats(tab)$cramer = 0.4082483
    EXPECT_TRUE(Has(report, "Cramér's contingency coefficient: V = 0.408"));
    EXPECT_TRUE(Has(report, "Pearson's chi-square (df = 2) = 2.000 (p = 0.3679)"));
    EXPECT_FALSE(Has(report, "TABLE OF ROW PERCENTS")) << "p above .10";
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

// The lines of the report from the first that starts with `from` on, `count` of them.
Lines LinesFrom(const Lines& report, const std::string& from, std::size_t count) {
    const auto first =
        std::find_if(report.begin(), report.end(), [&](const std::string& line) { return line.starts_with(from); });
    if (first == report.end()) return {};
    return Lines(first, first + static_cast<std::ptrdiff_t>(
                                    std::min<std::size_t>(count, static_cast<std::size_t>(report.end() - first))));
}

// The two ends of "... C(0.95) = (lo; hi)".
std::pair<double, double> IntervalOf(const std::string& line) {
    const std::size_t open = line.rfind('(');
    const std::size_t semicolon = line.find(';', open);
    return {std::stod(line.substr(open + 1, semicolon - open - 1)), std::stod(line.substr(semicolon + 1))};
}

TEST(OneWayMeanTests, ThreeGroupsGetTheAnovaTheRobustTestsAndTukeyKramer) {
    test::OneWayTable t(ThreeGroups());
    const Lines report = t.Run({"X", "G"});
    // y, g as above: oneway.test(y ~ g, var.equal = TRUE): F = 4.041962, df 2 and 19, p = 0.0344666;
    // summary(aov(y ~ g)): Mean Sq 18.616883 and 4.605902; with SSB and SST of anova(lm(y ~ g)):
    // eta = sqrt(SSB / SST) = 0.546330, eta^2 = 0.298477, omega^2 = (SSB - 2 MSW) / (SST + MSW) = 0.216634;
    // oneway.test(y ~ g, var.equal = FALSE): W = 11.196186, df 9.748153, p = 0.0029826;
    // w <- n / s2; sum(w * (m - sum(w * m) / sum(w))^2) = 23.924 (James's U);
    // Brown-Forsythe: c <- (1 - n/N) * s2; sum(n * (m - mean(y))^2) / sum(c) = 3.188842 with
    // sum(c)^2 / sum(c^2 / (n - 1)) = 7.03 df, p = pf(3.188842, 2, 7, lower.tail = FALSE) = 0.1036
    const Lines expected = {"Testing the equality of population means",
                            "    CONVENTIONAL TEST assuming the equality of population variances:",
                            "    - ANOVA: F(2; 19) = 4.042  (p = 0.0345)*",
                            "      MS_treatment = 18.6169, MS_error = 4.6059",
                            "      Correlation ratio: Eta = 0.546",
                            "      Eta squared (Explained variance ratio) = 0.298",
                            "      Omega squared (~ Adjusted R squared) = 0.217",
                            "",
                            "    ROBUST TESTS not assuming the equality of population variances:",
                            "    - Robust Welch ANOVA: W(2; 9.7) = 11.196  (p = 0.0030)**",
                            "    - James test: U = 23.924  (p < 0.01)**",
                            "    - Brown-Forsythe test: BF(2; 7) = 3.189  (p = 0.1036)",
                            "",
                            "Tukey-Kramer pairwise comparison of means (k = 3, df = 19):"};
    EXPECT_EQ(LinesFrom(report, "Testing the equality of population means", expected.size()), expected);
    // tk <- TukeyHSD(aov(y ~ g))$g; qtukey(1 - tk[, "p adj"], 3, 19) = 3.935, 1.294, 2.396
    const Lines tukey = LinesFrom(report, "Tukey-Kramer pairwise comparison of means", 2);
    ASSERT_EQ(tukey.size(), 2u);
    EXPECT_NE(tukey[1].find("T12= 3.94* "), std::string::npos) << tukey[1];
    EXPECT_NE(tukey[1].find("T13= 1.29  "), std::string::npos) << tukey[1];
    EXPECT_NE(tukey[1].find("T23= 2.40  "), std::string::npos) << tukey[1];
    EXPECT_TRUE(HasHeader(report, "Games-Howell pairwise comparison of means"));
}

// Groups 1 and 2 of the three: m_A < m_B.
std::vector<test::TestVariable> TwoGroups(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<std::string> y = Texts(a), g(a.size(), "1");
    for (double x : b) {
        y.push_back(std::to_string(x));
        g.push_back("2");
    }
    return {{"Y", y}, {"G", g, "1=one;/2=two;/", "codes"}};
}

TEST(OneWayMeanTests, TwoGroupsGetTheSignedTTestsAndTheirIntervals) {
    const std::vector<double> a(kValues.begin(), kValues.begin() + 7), b(kValues.begin() + 7, kValues.begin() + 16);
    for (bool english : {true, false}) {
        test::OneWayTable t(TwoGroups(a, b), english);
        const Lines report = t.Run({"X", "G"});
        // t.test(ya, yb, var.equal = TRUE): t = -4.954811, df 14, p = 0.00021155;
        // t.test(ya, yb): t = -4.862761, df 12.00785, p = 0.00038899
        const Lines t1 = LinesFrom(report, english ? "    - Two-sample t test" : "    - Kétmintás t-próba", 1);
        ASSERT_EQ(t1.size(), 1u);
        EXPECT_EQ(t1[0], english ? "    - Two-sample t test: t(14) = -4.955  (p = 0.0002)***"
                                 : "    - Kétmintás t-próba: t(14) = -4.955  (p = 0.0002)***");
        EXPECT_TRUE(Has(report, english ? "    - Welch's modified t test: W(12.0) = -4.863  (p = 0.0004)***"
                                        : "    - Welch-féle d-próba: d(12.0) = -4.863  (p = 0.0004)***"));
        // At the whole df 14 the critical t comes from the F table's two decimals: the ends agree
        // with t.test's conf.int (-4.312255, -1.706793) to a few thousandths. At Welch's fractional
        // df it is the t distribution's own: the ends are (-4.357876, -1.661172) as printed.
        const Lines intervals = LinesFrom(
            report, english ? "    - based on the two-sample t test:" : "    - a kétmintás t-próba alapján:", 2);
        ASSERT_EQ(intervals.size(), 2u);
        const auto [tLo, tHi] = IntervalOf(intervals[0]);
        const auto [wLo, wHi] = IntervalOf(intervals[1]);
        EXPECT_NEAR(tLo, -4.312254887667, 2e-3);
        EXPECT_NEAR(tHi, -1.706792731380, 2e-3);
        EXPECT_NEAR(wLo, -4.357875763191, 5e-4);
        EXPECT_NEAR(wHi, -1.661171855857, 5e-4);
        EXPECT_NE(intervals[1].find(" C(0,95) = ("), std::string::npos);
    }
    // Welch's df 19.31, far from the table's row: t.test(y[1:10], y[11:22])$conf.int =
    // (-3.2599381995, 0.9266048661)
    test::OneWayTable far(TwoGroups({kValues.begin(), kValues.begin() + 10}, {kValues.begin() + 10, kValues.end()}));
    EXPECT_EQ(LinesFrom(far.Run({"X", "G"}), "    - based on the Welch test:", 1),
              Lines{"    - based on the Welch test: C(0,95) = (-3.260; 0.927)"});
    // Equal means: t = 0 and intervals centred on 0 that are not empty.
    // t.test(c(1,2,3,4), c(0,2.5,2.5,5,2.5), var.equal = TRUE)$conf.int = (-2.508063, 2.508063);
    // t.test(c(1,2,3,4), c(0,2.5,2.5,5,2.5))$conf.int = (-2.415016, 2.415016) at df 6.98
    test::OneWayTable t(TwoGroups({1, 2, 3, 4}, {0, 2.5, 2.5, 5, 2.5}));
    const Lines report = t.Run({"X", "G"});
    const Lines intervals = LinesFrom(report, "    - based on the two-sample t test:", 2);
    ASSERT_EQ(intervals.size(), 2u);
    const auto [tLo, tHi] = IntervalOf(intervals[0]);
    const auto [wLo, wHi] = IntervalOf(intervals[1]);
    EXPECT_EQ(tLo, -tHi);
    EXPECT_NEAR(tHi, 2.50806276489, 2e-3);
    EXPECT_EQ(wLo, -wHi);
    EXPECT_NEAR(wHi, 2.41501626694, 5e-4);
}

TEST(OneWayMeanTests, AGroupWithoutVarianceLeavesWelchAndJamesUndefined) {
    const std::vector<test::TestVariable> variables = {
        {"Z", {"5", "5", "5", "1", "2", "3", "4", "6", "9"}},
        {"G", {"1", "1", "1", "2", "2", "2", "3", "3", "3"}, "1=a;/2=b;/3=c;/", "codes"}};
    test::OneWayTable t(variables);
    const Lines report = t.Run({"X", "G"});
    // z <- c(5,5,5,1,2,3,4,6,9); oneway.test(z ~ factor(rep(1:3, each = 3)), var.equal = TRUE):
    // F = 6.045455, p = 0.03648
    EXPECT_TRUE(Has(report, "    - ANOVA: F(2; 6) = 6.045  (p = 0.0365)*"));
    EXPECT_TRUE(Has(report, "    - Robust Welch ANOVA: Undefined (the SD of one group is 0)"));
    EXPECT_TRUE(Has(report, "    - James test: Undefined (the SD of one group is 0)"));
    EXPECT_FALSE(LinesFrom(report, "    - Brown-Forsythe test: BF(2; ", 1).empty());
    // Its summary line holds "..." for Welch's statistic and its p, then eta squared (SSB / SST of
    // anova(lm(z ~ g)) = 0.668).
    test::OneWayTable summary({variables[0], {"Z2", variables[0].Cells}, {"Z3", variables[0].Cells}, variables[1]});
    const Lines table = LinesFrom(summary.Run({"X", "X", "X", "G"}), "Z" + std::string(22, ' ') + "\t", 1);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_TRUE(table[0].ends_with("\t6.045\t0.036*\t...\t...\t0.668")) << table[0];

    // The filter: no sub-headings, no James or Brown-Forsythe line; the variable passes by its ANOVA.
    t.Dialog.significanceFilter.Checked = true;
    t.Dialog.filterLevel10.Checked = true;
    t.Dialog.filterLevel5.Checked = false;
    t.Dialog.filterLevel1.Checked = false;
    const Lines filtered = t.Run({"X", "G"});
    EXPECT_TRUE(Has(filtered, "    - ANOVA: F(2; 6) = 6.045  (p = 0.0365)*"));
    EXPECT_TRUE(Has(filtered, "    - Robust Welch ANOVA: Undefined (the SD of one group is 0)"));
    for (const std::string gone : {"    CONVENTIONAL TEST assuming the equality of population variances:",
                                   "    ROBUST TESTS not assuming the equality of population variances:",
                                   "    - James test: Undefined (the SD of one group is 0)"}) {
        EXPECT_FALSE(Has(filtered, gone)) << gone;
    }
    EXPECT_TRUE(LinesFrom(filtered, "    - Brown-Forsythe test", 1).empty());

    // Two groups under the filter: no intervals.
    test::OneWayTable two(TwoGroups({1, 2, 3, 4}, {6, 7, 8, 9.5}));
    two.Dialog.significanceFilter.Checked = true;
    const Lines twoFiltered = two.Run({"X", "G"});
    EXPECT_TRUE(LinesFrom(twoFiltered, "    - Two-sample t test", 1).size() == 1);
    EXPECT_TRUE(LinesFrom(twoFiltered, "95% level confidence interval", 1).empty());
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

const std::string kParametricTwo = "SUMMARY TABLE OF PARAMETRIC COMPARISONS OF THE TWO GROUPS";
const std::string kParametricMany = "SUMMARY TABLE OF PARAMETRIC COMPARISONS OF THE COMPARED GROUPS";

// Dependent variables whose cells are given per group code (empty: no case of that code).
struct Dependents {
    std::vector<std::vector<std::vector<double>>> ByGroup;  // [variable][code - 1]
    int Codes = 5;
    std::vector<test::TestVariable> Table() const {
        std::vector<test::TestVariable> variables;
        std::vector<std::string> g;
        std::vector<Lines> columns(ByGroup.size());
        std::string labels;
        for (int k = 1; k <= Codes; ++k)
            labels += std::to_string(k) + "=" + (k == 4 ? "FOURTH" : "g" + std::to_string(k)) + ";/";
        for (std::size_t v = 0; v < ByGroup.size(); ++v) {
            for (int k = 1; k <= Codes; ++k) {
                for (std::size_t i = 0; i < 12; ++i) {
                    if (v == 0) g.push_back(std::to_string(k));
                    const auto& cells = ByGroup[v][static_cast<std::size_t>(k - 1)];
                    columns[v].push_back(i < cells.size() ? std::to_string(cells[i]) : "");
                }
            }
            variables.push_back({"Y" + std::to_string(v + 1), columns[v]});
        }
        variables.push_back({"G", g, labels, "codes"});
        return variables;
    }
    Lines Roles() const {
        Lines roles(ByGroup.size(), "X");
        roles.push_back("G");
        return roles;
    }
};

std::vector<double> Slice(std::size_t first, std::size_t count) {
    return {kValues.begin() + static_cast<std::ptrdiff_t>(first),
            kValues.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

TEST(OneWaySummaryTables, AppearWhenTheirConditionsHold) {
    const std::vector<double> a = Slice(0, 7), b = Slice(7, 9), c = Slice(16, 6);
    const std::vector<std::vector<double>> twoOfThree = {a, b, {}};
    const std::vector<std::vector<double>> three = {a, b, c};
    const std::vector<std::vector<double>> withoutThird = {a, b, {c[0]}};
    std::vector<std::vector<double>> eleven(11);
    for (std::size_t k = 0; k < 11; ++k) eleven[k] = {kValues[k], kValues[k + 11], kValues[(k + 5) % 22] + 1.5};
    const struct {
        const char* name;
        Dependents dependents;
        bool twoGroupTable, manyGroupTable;
    } cases[] = {
        {"two two-group variables", {{twoOfThree, twoOfThree}, 3}, true, false},
        {"one two-group variable", {{twoOfThree}, 3}, false, false},
        {"three variables over three groups", {{three, three, three}, 3}, false, true},
        {"two variables over three groups", {{three, three}, 3}, false, false},
        {"a variable misses a group", {{three, three, withoutThird}, 3}, false, false},
        {"eleven groups", {{eleven, eleven, eleven}, 11}, false, false},
    };
    for (const auto& c_ : cases) {
        SCOPED_TRACE(c_.name);
        test::OneWayTable t(c_.dependents.Table());
        const Lines report = t.Run(c_.dependents.Roles());
        EXPECT_EQ(Has(report, kParametricTwo), c_.twoGroupTable);
        EXPECT_EQ(Has(report, kParametricMany), c_.manyGroupTable);
    }
}

TEST(OneWaySummaryTables, TwoGroupRowsAgreeWithRAndComeInBlocksByThePairCompared) {
    const std::vector<double> a = Slice(0, 7), b = Slice(7, 9);
    // Y1 compares groups 1 and 2, Y2 and Y3 groups 2 and 4.
    const Dependents d{{{a, b, {}, {}, {}}, {{}, a, {}, b, {}}, {{}, b, {}, a, {}}}};
    test::OneWayTable t(d.Table());
    const Lines report = t.Run(d.Roles());
    const Lines table = LinesFrom(report, kParametricTwo, 9);
    ASSERT_EQ(table.size(), 9u);
    const std::string blanks(21, ' ');
    EXPECT_EQ(table[1], blanks + "\tg1\t\tg2\t\t Effect\tVarTest");
    EXPECT_TRUE(table[2].starts_with("Variable       \tMean1\tSD1\tMean2\tSD2\tCohen_d\tp/Levene")) << table[2];
    // y <- c(a, b); g <- factor(rep(1:2, c(7, 9))); v <- tapply(y, g, var); m <- tapply(y, g, mean)
    // Cohen's d: (m[1] - m[2]) / sqrt(sum(c(7, 9) * v) / 16) = -2.493815;
    // oneway.test(abs(y - ave(y, g)) ~ g, var.equal = FALSE)$p.value = 0.9290;
    // t.test(a, b, var.equal = TRUE): t = -4.955, df 14, p = 0.00021; t.test(a, b): -4.863, 12.008, 0.00039
    EXPECT_TRUE(table[3].starts_with("Y1" + std::string(20, ' ') +
                                     "\t3.357\t1.300\t6.367\t1.129\t-2.494\t0.929\t-4.955\t14\t0.000***\t-4.863\t12.0"
                                     "\t0.000***"))
        << table[3];
    EXPECT_EQ(table[4], blanks + "\tg2\t\tFourth\t\t Effect\tVarTest");
    EXPECT_TRUE(table[6].starts_with("Y2" + std::string(20, ' ') + "\t3.357\t1.300\t6.367")) << table[6];
    EXPECT_TRUE(
        table[7].starts_with("Y3" + std::string(20, ' ') + "\t6.367\t1.129\t3.357\t1.300\t2.494\t0.929\t 4.955"))
        << table[7];
    EXPECT_EQ(table[8], "Notations");

    // Every row comparing groups 2 and 4: one block under their labels.
    const Dependents same{{{{}, a, {}, b, {}}, {{}, b, {}, a, {}}}};
    test::OneWayTable s(same.Table());
    const Lines one = LinesFrom(s.Run(same.Roles()), kParametricTwo, 6);
    ASSERT_EQ(one.size(), 6u);
    EXPECT_EQ(one[1], blanks + "\tg2\t\tFourth\t\t Effect\tVarTest");
    EXPECT_EQ(one[5], "Notations");
}

TEST(OneWaySummaryTables, AFilteredVariableKeepsItsSummaryLine) {
    const std::vector<double> a = Slice(0, 7), b = Slice(7, 9), c = Slice(16, 6);
    // Y3 has the same values in every group: nothing significant.
    const std::vector<double> flat = {1, 2, 3, 4, 5, 6};
    const Dependents d{{{a, b, c}, {a, b, c}, {flat, flat, flat}}, 3};
    for (bool english : {true, false}) {
        test::OneWayTable t(d.Table(), english);
        t.Dialog.significanceFilter.Checked = true;
        const Lines report = t.Run(d.Roles());
        EXPECT_FALSE(HasHeader(report, english ? "DEPENDENT VARIABLE: Y3" : "FÜGGŐ VÁLTOZÓ: Y3"));
        const Lines table = LinesFrom(report,
                                      english ? kParametricMany
                                              : "A CSOPORTOK PARAMÉTERES ÖSSZEHASONLÍTÁSAINAK ÖSSZEFOGLALÓ "
                                                "TÁBLÁZATA",
                                      10);
        ASSERT_EQ(table.size(), 10u);
        EXPECT_EQ(table[2], english ? "Mean1 = Mean of group g1" : "Átlag1 = g1 csoport átlaga");
        EXPECT_EQ(table[6], english ? "Variable       \tMean1\tMean2\tMean3\tp/Lev.\tAnova_F\tp-value\tWelch\tp-value"
                                      "\tEta squared"
                                    : "Változó       \tÁtlag1\tÁtlag2\tÁtlag3\tp/Lev.\tVA_F\tp-érték\tWelch\tp-érték"
                                      "\tEta^2");
        // Levene (Welch type) p = 0.1093 as above; oneway.test: F = 4.042, p = 0.0345; W = 11.196, p = 0.0030;
        // eta^2 = 0.298
        EXPECT_EQ(table[7], "Y1" + std::string(20, ' ') +
                                "\t3.357\t6.367\t4.450\t0.109\t4.042\t0.034*\t11.196\t0.003**"
                                "\t0.298");
        EXPECT_TRUE(table[9].starts_with("Y3" + std::string(20, ' ') + "\t3.500\t3.500\t3.500\t1.000")) << table[9];
    }
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

TrimmedStatistics Trim(std::vector<double> values, std::vector<std::uint8_t> groups, int groupCount, int percent) {
    const std::vector<GroupStatistics> s = GroupStatisticsOf(values, groups, groupCount);
    stats::QuickSortWithIndexLong(values, groups);
    return ComputeTrimmedStatistics(values, groups, s, percent);
}

// The trimmed and Winsorized figures of a short R script:
//   tr <- function(x, p) { x <- sort(x); n <- length(x); k <- floor(p * n + 1e-8); h <- n - 2 * k
//     kept <- x[(k + 1):(n - k)]; w <- c(rep(x[k + 1], k), kept, rep(x[n - k], k))
//     list(h = h, tm = mean(kept), d = (n - 1) * var(w) / (h * (h - 1))) }
//   s <- lapply(split(y, g), tr, p = 0.2)
// Yuen: (tm1 - tm2) / sqrt(d1 + d2), df (d1 + d2)^2 / (d1^2 / (h1 - 1) + d2^2 / (h2 - 1));
// trimmed-means F: w <- 1 / d; U <- sum(w); tt <- sum(w * tm) / U; A <- sum(w * (tm - tt)^2) / (k - 1);
//   B <- sum((1 - w / U)^2 / (h - 1)); Ft <- A / (1 + 2 * (k - 2) * B / (k^2 - 1)); df <- (k^2 - 1) / (3 * B)
TEST(OneWayTrimmedMeans, AgreeWithTheTrimmedFiguresOfR) {
    const TrimmedStatistics three = Trim(kValues, GroupsOfSizes(kSizes), 3, 20);
    ASSERT_TRUE(three.Possible);
    ASSERT_EQ(three.Groups.size(), 3u);
    const struct {
        int h;
        double mean, d, min, max;
    } expected[] = {{5, 3.2, 0.275428571429, 2.1, 4.4},
                    {7, 6.328571428571, 0.200529100529, 5.1, 7.7},
                    {4, 4.1, 3.64569444444, 1.2, 7.7}};
    for (std::size_t a = 0; a < 3; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(three.Groups[a].Kept, expected[a].h);
        EXPECT_NEAR(three.Groups[a].Mean, expected[a].mean, 1e-11);
        EXPECT_NEAR(three.Groups[a].WinsorVar / expected[a].h, expected[a].d, 1e-11);
        EXPECT_EQ(three.Groups[a].Min, expected[a].min);
        EXPECT_EQ(three.Groups[a].Max, expected[a].max);
    }
    EXPECT_NEAR(three.Statistic, 9.3779792104236, 1e-10);
    EXPECT_NEAR(three.Df, 6.16212517668, 1e-9);
    EXPECT_EQ(three.KeptTotal, 16.0);

    const TrimmedStatistics two = Trim(Slice(0, 16), GroupsOfSizes({7, 9}), 2, 20);
    ASSERT_TRUE(two.Possible);
    EXPECT_NEAR(two.Statistic, -4.5348393766898, 1e-10);
    EXPECT_NEAR(two.Df, 8.82587920754406, 1e-9);
}

TEST(OneWayTrimmedMeans, SmallGroupsAndConstantTrimmedGroups) {
    // 25% of 4: the 2nd and 3rd values kept, each counted twice in the Winsorized sums
    // (var(c(2, 2, 3, 3)) * 3 / (2 - 1) = 1).
    const TrimmedStatistics quarter = Trim({10, 1, 3, 2, 4, 5, 6, 8}, {1, 1, 1, 1, 2, 2, 2, 2}, 2, 25);
    ASSERT_TRUE(quarter.Possible);
    EXPECT_EQ(quarter.Groups[0].Cut, 1);
    EXPECT_EQ(quarter.Groups[0].Kept, 2);
    EXPECT_EQ(quarter.Groups[0].Mean, 2.5);
    EXPECT_NEAR(quarter.Groups[0].WinsorVar, 1.0, 1e-14);
    // 20% of 4 cuts nothing anywhere: no trimmed test.
    EXPECT_FALSE(Trim({10, 1, 3, 2, 4, 5, 6, 8}, {1, 1, 1, 1, 2, 2, 2, 2}, 2, 20).Possible);
    // Three groups, one constant after trimming: no trimmed test.
    EXPECT_FALSE(Trim({1, 5, 5, 5, 9, 1, 2, 3, 4, 6, 2, 4, 6, 8, 9}, GroupsOfSizes({5, 5, 5}), 3, 20).Possible);
    // Two groups constant after trimming: 99 with different means, on h1 + h2 - 2 df.
    const TrimmedStatistics flat = Trim({1, 5, 5, 5, 9, 0, 7, 7, 7, 8}, GroupsOfSizes({5, 5}), 2, 20);
    ASSERT_TRUE(flat.Possible);
    EXPECT_EQ(flat.Statistic, 99.0);
    EXPECT_EQ(flat.Df, 4.0);
}

TEST(OneWayTrimmedMeans, TheSectionOfTheReport) {
    for (bool english : {true, false}) {
        test::OneWayTable t(TwoGroups(Slice(0, 7), Slice(7, 9)), english);
        t.Dialog.trimPercent.Text = "20";
        const Lines report = t.Run({"X", "G"});
        const Lines section = LinesFrom(report,
                                        english ? "ANALYSIS OF TRIMMED SAMPLES (max. trimming = 20%)"
                                                : "A trimmelt átlagra vonatkozó elemzések (max. trimmelés = 20%)",
                                        13);
        ASSERT_EQ(section.size(), 13u);
        EXPECT_EQ(section[2], english ? "Index\tG" + std::string(22, ' ') + "\tSize\tsize\tmean\tSD\tmin.\tmax."
                                      : "Index\tG" + std::string(22, ' ') + "\tn\tn_trim\tátlag\tszórás\tmin.\tmax.");
        // sqrt(var(w)) of the Winsorized groups: 0.958 and 1.026
        EXPECT_TRUE(section[3].starts_with("   1\tone" + std::string(18, ' ') + "\t7\t5\t3.200\t0.958")) << section[3];
        // Yuen's t = -4.534839, df 8.826, 2 * pt(-4.534839, 8.826) = 0.00149; trimmed d: the difference over
        // the root of the (h - 1)-weighted Winsorized variance = -3.130; R = t^2 / H, R / (1 + R) = 0.632
        EXPECT_EQ(section[7], english ? "    - Yuen test: Y(8.8) = -4.535  (p = 0.0015)**"
                                      : "    - Yuen-próba: Y(8.8) = -4.535  (p = 0.0015)**");
        EXPECT_EQ(section[8], english ? "    - Trimmed Cohen d = -3.130" : "    - Trimmelt Cohen d = -3.130");
        EXPECT_EQ(section[9], english ? "    - Trimmed eta-squared = 0.632" : "    - Trimmelt eta-négyzet = 0.632");
        // The ends with qt(0.975, 8.826): -4.69393255698 and -1.56321030016
        EXPECT_EQ(section[12], english ? "    population trimmed means: C(0.95) = (-4.694; -1.563)"
                                       : "    Tm1-Tm2 különbségére: C(0,95) = (-4.694; -1.563)");
    }
    // Three groups: the trimmed F and, as it is significant, the comparisons of the trimmed means.
    test::OneWayTable t(ThreeGroups());
    t.Dialog.trimPercent.Text = "20";
    const Lines report = t.Run({"X", "G"});
    // pf(9.377979, 2, 6.162125, lower.tail = FALSE) = 0.0135; (k - 1) Ft / H = R, R / (1 + R) = 0.540
    EXPECT_TRUE(Has(report, "    - Ft(2; 6.2) = 9.378  (p = 0.0135)*"));
    EXPECT_TRUE(Has(report, "    - Trimmed eta-squared = 0.540"));
    EXPECT_TRUE(Has(report, "Games-Howell pairwise comparison of trimmed means"));
    // Every group of 4 cases at 20%: the notice.
    test::OneWayTable small(TwoGroups({1, 2, 3, 4}, {5, 6, 7, 9}));
    small.Dialog.trimPercent.Text = "20";
    EXPECT_TRUE(Has(small.Run({"X", "G"}), "Trimmed test was not performed due to small sample sizes and trimming %."));
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

// A covariate of the three groups of kValues.
const std::vector<double> kCovariate = {1.0, 2.2, 0.7, 3.9, 3.1, 2.5, 1.1, 2.4, 1.9, 4.0, 2.2,
                                        3.3, 4.4, 2.0, 2.9, 3.6, 0.3, 5.1, 2.7, 0.9, 4.2, 1.5};

AncovaResult Ancova(const std::vector<double>& y, const std::vector<double>& x, double shift = 0.0) {
    const std::vector<std::uint8_t> groups = GroupsOfSizes(kSizes);
    CovariancePass pass;
    pass.Groups.resize(3);
    std::vector<double> shifted;
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double yi = y[i] + shift, xi = x[i] + shift, g = groups[i];
        pass.Groups[groups[i] - 1u].Add(yi, xi);
        pass.YX.Add(yi, xi);
        pass.YG.Add(yi, g);
        pass.XG.Add(xi, g);
        shifted.push_back(yi);
    }
    const std::vector<GroupStatistics> s = GroupStatisticsOf(shifted, groups, 3);
    std::vector<double> means;
    for (const GroupStatistics& g : s) means.push_back(g.Mean);
    return ComputeAncova(pass, means, 124.745909091);  // sum((y - mean(y))^2)
}

// y, x as kValues and kCovariate, g <- rep(1:3, c(7, 9, 6)); fit <- lm(y ~ x + factor(g))
TEST(OneWayAncova, AgreesWithTheLinearModelOfR) {
    for (double shift : {0.0, 1e6}) {
        SCOPED_TRACE(shift);
        const AncovaResult a = Ancova(kValues, kCovariate, shift);
        ASSERT_EQ(a.Groups.size(), 3u);
        EXPECT_EQ(a.Df1, 2);
        EXPECT_EQ(a.Df2, 18);
        // anova(fit)["factor(g)", "F value"]
        EXPECT_NEAR(a.F / 10.5172387963751, 1.0, 1e-8);
        // summary(emmeans::emmeans(fit, "g"))$emmean
        const double adjusted[] = {4.0794616734362, 5.7116177447446, 4.5898680972076};
        // cor.test(y[g == j], x[g == j])$estimate
        const double r[] = {0.969795795045, 0.961386480769, 0.982775180399};
        for (std::size_t j = 0; j < 3; ++j) {
            EXPECT_NEAR(a.Groups[j].Adjusted - shift, adjusted[j], 1e-6);
            EXPECT_NEAR(a.Groups[j].R / r[j], 1.0, 1e-8);
        }
        EXPECT_NEAR(a.WholeR, 0.920721562994, 1e-8);  // cor.test(y, x)$estimate
        // cor(resid(lm(y ~ g)), resid(lm(x ~ g))) with the numeric codes
        ASSERT_TRUE(a.PartialR.has_value());
        EXPECT_NEAR(*a.PartialR, 0.921397903099, 1e-8);
        // z <- atanh(r); sum((n - 3) * z^2) - sum((n - 3) * z)^2 / sum(n - 3)
        EXPECT_NEAR(a.Chi2, 0.335001196104, 1e-7);
    }
    // A covariate constant within every group: the adjusted means are the raw ones.
    std::vector<double> stepwise;
    for (std::uint8_t g : GroupsOfSizes(kSizes)) stepwise.push_back(10.0 * g);
    const AncovaResult flat = Ancova(kValues, stepwise);
    EXPECT_NEAR(flat.Groups[0].Adjusted, 3.3571428571429, 1e-12);  // tapply(y, g, mean)
    EXPECT_NEAR(flat.Groups[2].Adjusted, 4.45, 1e-12);
    // The dependent variable constant within the groups but not overall, and constant overall.
    std::vector<double> levels, constant(kValues.size(), 7.0);
    for (std::uint8_t g : GroupsOfSizes(kSizes)) levels.push_back(g * 2.0);
    const AncovaResult steps = Ancova(levels, kCovariate);
    EXPECT_EQ(steps.F, 99.0);
    // y follows the grouping value exactly: no partial correlation controlling it.
    EXPECT_FALSE(steps.PartialR.has_value());
    EXPECT_EQ(Ancova(constant, kCovariate).F, 0.0);
}

TEST(OneWayAncova, TheSectionOfTheReportAndItsRefusal) {
    std::vector<test::TestVariable> variables = ThreeGroups();
    variables.push_back({"X", Texts(kCovariate)});
    for (bool english : {true, false}) {
        test::OneWayTable t(variables, english);
        const Lines report = t.Run({"X", "G", "C"});
        const Lines section = LinesFrom(report, english ? "ANALYSIS OF COVARIANCE" : "Kovarianciaanalízis", 18);
        ASSERT_EQ(section.size(), 18u);
        EXPECT_EQ(section[3], english ? "Index\tG" + std::string(22, ' ') + "\tSize\tMean\tAdj.Mean\t r(Y, X)"
                                      : "Index\tG" + std::string(22, ' ') + "\tn\tÁtlag\tKorr.átl.\t r(Y, X)");
        // cor.test(y[g == 1], x[g == 1]): r = 0.9698, p = 0.00030
        EXPECT_TRUE(section[4].ends_with("\t 0.970  (p = 0.000)***")) << section[4];
        // cor.test(y, x): r = 0.9207, p = 1.3e-9, df 20
        EXPECT_EQ(section[8], english ? "Pearson correlation between Y and X for the whole sample (df = 20):  r = "
                                        "0.921  (p = 0.000)***"
                                      : "Y és X Pearson-féle korrelációja a teljes mintán (f = 20):  r = 0.921  "
                                        "(p = 0.000)***");
        // pchisq(0.335001, 2, lower.tail = FALSE) = 0.846
        EXPECT_TRUE(section[10].ends_with("(2) = 0.335  (p = 0.846)")) << section[10];
        // anova(fit): F = 10.51724, p = 0.00094279
        EXPECT_EQ(section[15], english
                                   ? "Testing the equality of adjusted group means: F(2; 18) = 10.517  (p = 0.0009)***"
                                   : "Korrigált mintaátlagok összehasonlítása: F(2; 18) = 10.517  (p = 0.0009)***");
        // The adjusted means' comparison with the residual mean square 0.486628 of anova(fit):
        // |em_i - em_j| / sqrt(MSE / 2 * (1 / n_i + 1 / n_j)) = 6.566, 1.860, 4.315
        const Lines tukey = LinesFrom(
            report,
            english ? "Tukey-Kramer pairwise comparison of adjusted means" : "Korrigált átlagok Tukey-Kramer-féle", 2);
        ASSERT_EQ(tukey.size(), 2u);
        EXPECT_NE(tukey[1].find("T12= 6.57"), std::string::npos) << tukey[1];
        EXPECT_NE(tukey[1].find("T13= 1.86"), std::string::npos) << tukey[1];
        EXPECT_NE(tukey[1].find("T23= 4.31"), std::string::npos) << tukey[1];
    }
    // A group of two cases is analysed but left out of the covariance table.
    std::vector<test::TestVariable> small = variables;
    for (std::size_t i = 18; i < 22; ++i) small[0].Cells[i] = "";
    test::OneWayTable s(small);
    const Lines withSmall = s.Run({"X", "G", "C"});
    const Lines table = LinesFrom(withSmall, "ANALYSIS OF COVARIANCE", 7);
    ASSERT_EQ(table.size(), 7u);
    EXPECT_TRUE(table[5].starts_with("   2\t")) << table[5];
    EXPECT_FALSE(table[6].starts_with("   3\t")) << table[6];
    // A covariate without a usable value: the refusal and the rest of the variable's report.
    variables.back().Cells.assign(kCovariate.size(), "n/a");
    test::OneWayTable none(variables);
    const Lines refused = none.Run({"X", "G", "C"});
    EXPECT_TRUE(Has(refused, "Number of groups having at least 3 usable cases is less than 2."));
    EXPECT_TRUE(Has(refused, "The ANCOVA for this dependent variable will not be performed."));
    EXPECT_TRUE(Has(refused, "    - ANOVA: F(2; 19) = 4.042  (p = 0.0345)*"));
}

TEST(OneWayAncova, TwoGroupsGiveTheCovarianceFormOfTheSummary) {
    const std::vector<double> a = Slice(0, 7), b = Slice(7, 9);
    std::vector<test::TestVariable> variables = TwoGroups(a, b);
    variables.insert(variables.begin() + 1, {"Y2", variables[0].Cells});
    variables.push_back({"X", Texts(std::vector<double>(kCovariate.begin(), kCovariate.begin() + 16))});
    test::OneWayTable t(variables);
    const Lines report = t.Run({"X", "X", "G", "C"});
    const Lines table = LinesFrom(report, kParametricTwo, 5);
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(table[1], "Covariate: X");
    EXPECT_EQ(table[2],
              std::string(21, ' ') + "	one		two		 Effect	 	Analysis of covariance");
    EXPECT_TRUE(
        table[3].starts_with("Variable       	AMean1	SD1	AMean2	SD2	Cohen_d	 r(X,Cov)	 t-value"))
        << table[3];
    // fit <- lm(y ~ x + factor(g)) on the first two groups: summary(emmeans::emmeans(fit, "g"))$emmean =
    // 3.918618, 5.929963; tapply(y, g, sd) = 1.299817, 1.129159; Cohen's d (em1 - em2) / sqrt((6 * sd1^2 +
    // 8 * sd2^2) / 14) = -1.669; cor.test(y, x): r = 0.8594, p = 2e-5; anova(fit): F = 118.44 on 1 and 13 df,
    // sqrt(F) = 10.883, p = 6.7e-8
    EXPECT_TRUE(table[4].starts_with("Y" + std::string(22, ' ') +
                                     "\t3.919\t1.300\t5.930\t1.129\t-1.669\t0.859**\t 10.883\t13\t0.000***"))
        << table[4];
    EXPECT_TRUE(Has(report, "   - AMean = Adjusted mean"));
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

// The stochastic tests' part of the summary, as their block would fill it.
OneWayBlocks StochasticSummaries() {
    OneWayBlocks blocks;
    blocks.RankStatistics = HandMadeRanks;
    blocks.StochasticTests = [](run::FilteredReport&, stats::CriticalTables&, const StochasticTestInput& in,
                                VariableSummary& summary) {
        if (!in.Figures.Pair) {
            summary.Kind = SummaryKind::ManyGroupStochastic;
            summary.Cells += "\tkulle cells";
            return;
        }
        summary.Kind = SummaryKind::TwoGroupStochastic;
        summary.Fields[field::AEstimate] = 0.75;
        summary.Fields[field::MannWhitneyP] = 0.04;
        summary.Fields[field::FlignerPolicello] = 2.5;
        summary.Fields[field::FlignerPolicello + 1] = 10.2;
        summary.Fields[field::FlignerPolicello + 2] = 0.03;
        summary.Fields[field::BrunnerMunzel] = -2.6;
        summary.Fields[field::BrunnerMunzel + 1] = 0.0;  // undefined
    };
    return blocks;
}

TEST(OneWaySummaryTables, TheStochasticTablesTakeTheRankRecords) {
    const std::vector<std::string> o = {"3.5", "1.2", "8.8", "4.4", "2.2", "9.9", "7.7", "5.5", "6.6"};
    // Two groups: the first four values and the other five.
    const std::vector<test::TestVariable> two = {
        {"O1", o}, {"O2", o}, {"G", {"1", "1", "1", "1", "2", "2", "2", "2", "2"}, "1=a;/2=b;/", "codes"}};
    test::OneWayTable t(two);
    const Lines report = t.Run({"X", "X", "G"}, {"ordinal", "ordinal"}, StochasticSummaries());
    const Lines table = LinesFrom(report, "SUMMARY TABLE OF NONPARAMETRIC COMPARISONS OF THE TWO GROUPS", 6);
    ASSERT_EQ(table.size(), 6u);
    EXPECT_EQ(table[2],
              "Variable       \tRMean1\tRMean2\tA_est\tSom.d^2\tp/Levene\t p/MW\t FPW\t df\tp/FPW\t BM\t df"
              "\tp/BM\tLong variable name");
    // Ranks of group 1 (3.5, 1.2, 8.8, 4.4): 3, 1, 8, 4, mean 4.0; of group 2: 2, 9, 7, 5, 6, mean 5.8;
    // (2 * 0.75 - 1)^2 = 0.25; the rank Levene p follows.
    EXPECT_TRUE(table[3].starts_with("O1" + std::string(20, ' ') + "\t4.0\t5.8\t0.750\t0.250\t")) << table[3];
    EXPECT_NE(table[3].find("\t0.040*\t 2.500\t10.2\t0.030*\t ...\t ...\t ..."), std::string::npos) << table[3];
    EXPECT_TRUE(table[4].starts_with("O2")) << table[4];
    EXPECT_EQ(table[5], "Notations:");

    std::vector<std::string> g3 = {"1", "1", "1", "2", "2", "2", "3", "3", "3"};
    test::OneWayTable three({{"O1", o}, {"O2", o}, {"O3", o}, {"G", g3, "1=a;/2=b;/3=c;/", "codes"}}, false);
    const Lines many = three.Run({"X", "X", "X", "G"}, {"ordinal", "ordinal", "ordinal"}, StochasticSummaries());
    const Lines k = LinesFrom(many, "A CSOPORTOK SZTOCHASZTIKUS ÖSSZEHASONLÍTÁSAINAK ÖSSZEFOGLALÓ TÁBLÁZATA", 11);
    ASSERT_EQ(k.size(), 11u);
    EXPECT_EQ(k[2], "Rangát1: a csoport rangátlaga");
    EXPECT_EQ(k[6],
              "Változó       \tRangát1\tRangát2\tRangát3\tp/Lev.\tKru-Wal\tp-érték\trW3\tp-érték\tKulle\tp-érték"
              "\tRang eta^2");
    // Rank means 4, 5, 6 and the Levene p of the ranks as above (0.171), then the stochastic cells.
    EXPECT_EQ(k[7], "O1" + std::string(20, ' ') + "\t4.000\t5.000\t6.000\t0.171\tkulle cells");
    EXPECT_EQ(k[10], "Jelölés:");
}

}  // namespace
}  // namespace tesmora::comparisons

namespace tesmora::comparisons {
namespace {

// Code 82 run as the R analyses dialog starts it: the role marks of its lists and the scale type
// of each input variable ("Cont." or "Categ"), the comparison dialog's options as they stand.
Lines RunFromRDialog(test::OneWayTable& t, const Lines& roles, const Lines& scaleTypes) {
    for (std::size_t k = 0; k < roles.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        t.Vars().SetCell(table::VarRole, row, roles[k]);
        t.Vars().SetCell(table::VarOption, row, k < scaleTypes.size() ? scaleTypes[k] : "");
        t.Vars().SetCell(table::VarLongName, row, t.Vars().Cell(table::VarShortName, row) + " in long");
    }
    t.Program().Window<rbridge::RAnalysisDialog>().selection.FillSelectionTables(rbridge::ScaleTypeWords);
    run::SetRunReportPaths(t.Program());
    t.Frame().AnalysisCode = RDialogOneWayCode;
    run::RunCurrentAnalysis(t.Program());
    return t.ReportBody(t.Frame().UiEnglish ? "One-way comparison of independent samples"
                                            : "Független minták egyszempontos összehasonlítása");
}

TEST(RDialogOneWay, DiffersFromCodeTwentyOneInTheDetailsOfItsReport) {
    const std::vector<double> a = Slice(0, 7), b = Slice(7, 9), c = Slice(16, 6);
    const std::string pad(20, ' ');
    // Groups of 12 slots per code (Dependents); the long names are "<name> in long".
    std::vector<test::TestVariable> constant = TwoGroups({1, 1, 1}, {4, 4, 4, 4});
    std::vector<test::TestVariable> withCovariate = TwoGroups(a, b);
    withCovariate.insert(withCovariate.begin() + 1, {"Y2", withCovariate[0].Cells});
    withCovariate.push_back({"X", Texts(std::vector<double>(kCovariate.begin(), kCovariate.begin() + 16))});
    // The same with a third group of one case.
    std::vector<test::TestVariable> withSmallGroup = withCovariate;
    for (test::TestVariable& v : withSmallGroup) v.Cells.push_back(v.Name == "G" ? "3" : "3.5");
    withSmallGroup[2].Labels = "1=one;/2=two;/3=three;/";
    const struct Case {
        const char* name;
        std::vector<test::TestVariable> variables;
        Lines roles, scaleTypes;
        bool english;
        Lines starts;   // lines the report has, by their start
        Lines missing;  // texts no line of it holds
    } cases[] = {
        {"Categ is analysed on its ranks",
         TwoGroups(a, b),
         {"X", "G"},
         {"Categ"},
         true,
         {"Testing the hypothesis of stochastic equality", "    - Mann-Whitney test (exact): R1 = "},
         {"Testing the equality of population means"}},
        {"two-group summaries of groups 1 and 2, without long names, d with its sign pad",
         Dependents{{{a, b}, {b, a}}, 2}.Table(),
         {"X", "X", "G"},
         {"Cont.", "Cont."},
         true,
         // t.test(a, b, var.equal = TRUE): t = -4.955 (14 df); Cohen's d with the pooled SD of divisor
         // n: (mean(a) - mean(b)) / sqrt((6 * var(a) + 8 * var(b)) / 16) = -2.494.
         {std::string(21, ' ') + "\tg1\t\tg2\t\t Effect\tVarTest",
          "Variable       \tMean1\tSD1\tMean2\tSD2\tCohen_d\tp/Levene\t t-value\t df\tp-value\tWelch_t\t df\tp-value",
          "Y1" + pad + "\t3.357\t1.300\t6.367\t1.129\t-2.494\t0.929\t-4.955\t14\t0.000***\t-4.863\t12.0\t0.000***",
          "Y2" + pad + "\t6.367\t1.129\t3.357\t1.300\t 2.494\t0.929\t 4.955\t14\t0.000***\t 4.863\t12.0\t0.000***"},
         {"\tLong variable name", "\t Y1 in long"}},
        {"the nonparametric two-group summary has no long names",
         Dependents{{{a, b}, {b, a}}, 2}.Table(),
         {"X", "X", "G"},
         {"Categ", "Categ"},
         true,
         {"Variable       \tRMean1\tRMean2\tA_est\tSom.d^2\tp/Levene\t p/MW\t FPW\t df\tp/FPW\t BM\t df\tp/BM"},
         {"\tLong variable name", "\t Y1 in long"}},
        {"a rank pair out of three codes has no two-group summary",
         Dependents{{{a, b, {}}, {b, a, {}}}, 3}.Table(),
         {"X", "X", "G"},
         {"Categ", "Categ"},
         true,
         {"Testing the hypothesis of stochastic equality"},
         {"SUMMARY TABLE OF NONPARAMETRIC COMPARISONS OF THE TWO GROUPS"}},
        {"a one-case group is in the k-group legend and its mean in the lines",
         Dependents{{{a, b, c, {c[0]}}, {a, b, c, c}, {a, b, c, c}}, 4}.Table(),
         {"X", "X", "X", "G"},
         {"Cont.", "Cont.", "Cont."},
         true,
         // tapply(y, g, mean) of Y1, whose group 4 has the one case c[0] = 1.2.
         {"Mean4 = Mean of group FOURTH", "Variable       \tMean1\tMean2\tMean3\tMean4\tp/Lev.",
          "Y1" + pad + "\t3.357\t6.367\t4.450\t1.200\t"},
         {}},
        {"the rank means' legend is one line",
         Dependents{{{a, b, c, {c[0]}}, {a, b, c, c}, {a, b, c, c}}, 4}.Table(),
         {"X", "X", "X", "G"},
         {"Categ", "Categ", "Categ"},
         true,
         {"(RankM1: Rank mean of groupg1;  RankM2: Rank mean of groupg2;  RankM3: Rank mean of groupg3;  "
          "RankM4: Rank mean of groupFOURTH)",
          "Variable       \tRankM1\tRankM2\tRankM3\tRankM4\tp/Lev."},
         {"RankM1: Rank mean of group g1"}},
        {"constant groups show the sums of the rank eta squared",
         constant,
         {"X", "G"},
         {"Cont."},
         true,
         // c0 <- (7 + 1) / 2; sum(c(3, 4) * (c(1, 4) - c0)^2) = 27; no spread within the groups.
         {"d1 = 27.000d2 = 0.000", "reta2 = 1.000"},
         {}},
        {"the covariance form in Hungarian",
         withCovariate,
         {"X", "X", "G", "C"},
         {"Cont.", "Cont."},
         false,
         // cor.test(y, x): r = 0.859; the t-value note is left out.
         {"Index\tG" + std::string(22, ' ') + "\tn\tÁtlag\tKorr.átlag\t r(Y, X)",
          "Változó       \tKÁtlag1\tSzórás1\tKÁtlag2\tSzórás2\tCohen_d\t r(X,Kov)\t t-érték\t f\tp-érték",
          "Y" + std::string(22, ' ') + "\t3.919\t1.300\t5.930\t1.129\t-1.669\t 0.859**\t 10.883\t13\t0.000***"},
         {"   - A t-érték a kovarianciaanalízisben", "Korr.átl.\t", "\t Y in long"}},
        {"a covariate and a dropped group leave the two-group summary",
         withSmallGroup,
         {"X", "X", "G", "C"},
         {"Cont.", "Cont."},
         true,
         {"SUMMARY TABLE OF PARAMETRIC COMPARISONS OF THE TWO GROUPS", "Covariate: X"},
         {}},
    };
    for (const Case& c_ : cases) {
        SCOPED_TRACE(c_.name);
        test::OneWayTable t(c_.variables, c_.english);
        const Lines report = RunFromRDialog(t, c_.roles, c_.scaleTypes);
        EXPECT_FALSE(report.empty());
        for (const std::string& start : c_.starts) EXPECT_TRUE(HasStart(report, start)) << start;
        for (const std::string& text : c_.missing) {
            EXPECT_FALSE(std::any_of(report.begin(), report.end(),
                                     [&](const std::string& line) { return line.find(text) != std::string::npos; }))
                << text;
        }
    }
}

}  // namespace
}  // namespace tesmora::comparisons
