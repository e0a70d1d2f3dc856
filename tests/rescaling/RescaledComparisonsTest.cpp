// The repeated-measures, mixed and two-way comparisons give R's tests whatever the unit of the
// data: the same tables multiplied by 1e-6 ... 1e6 print the same epsilons, F, df and p.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rescaling/ScaledRun.hpp"

namespace tesmora::test {
namespace {

constexpr double kScales[] = {1e-6, 1e-3, 1.0, 1e3, 1e6};

// Whether a report line contains `text`; the report on failure.
::testing::AssertionResult HasLineWith(const Lines& report, const std::string& text) {
    if (std::any_of(report.begin(), report.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }))
        return ::testing::AssertionSuccess();
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    return ::testing::AssertionFailure() << "no line with \"" << text << "\" in\n" << all;
}

// The columns of a row-major table of cases.
std::vector<ScaledColumn> Columns(const Lines& names, const std::vector<double>& rowMajor) {
    std::vector<ScaledColumn> columns;
    for (const std::string& name : names) columns.push_back({name, {}, {}});
    for (std::size_t k = 0; k < rowMajor.size(); ++k) columns[k % names.size()].Values.push_back(rowMajor[k]);
    return columns;
}

// Every figure below comes from tests/oracles/unit_scale.R, which prints it at each scale:
// summary(aov(...)), stats:::sphericity(SSD(lm(Y ~ ...)), X = ~1), oneway.test(...) and the
// one-way ANOVA of the absolute deviations from the cell means.

TEST(RescaledComparisons, RepeatedMeasuresKeepTheirEpsilonsAndTests) {
    // repeated: F 3.148 p 0.0348 eta2 0.184 | GG 0.4056 F(1.2; 17.0) p 0.0877 | HF 0.424 F(1.3; 17.8) p 0.0853
    const std::vector<ScaledColumn> table = Columns(
        {"x1", "x2", "x3", "x4"},
        {18.1, 18.7, 22.5, 18.1, 20.6, 21.1, 21.3, 21.2, 17.5, 19.0, 19.5, 18.4, 24.8, 26.2, 25.7, 25.1,
         21.0, 22.2, 18.5, 21.9, 17.5, 19.1, 17.5, 18.2, 21.5, 22.8, 21.5, 21.5, 22.2, 22.9, 23.1, 22.8,
         21.7, 20.3, 25.5, 21.4, 19.1, 20.3, 22.0, 20.3, 24.5, 25.1, 25.1, 26.1, 21.2, 21.6, 21.5, 21.3,
         18.1, 17.3, 20.9, 17.9, 13.4, 13.5, 15.7, 14.1, 23.4, 24.4, 22.7, 23.7});
    for (const double scale : kScales) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScaledTable t(table, scale, 0.0, comparisons::OneWayRepeatedCode);
        RunComparison(t, {"x1", "x2", "x3", "x4"}, {});
        const Lines report = t.Report();
        EXPECT_TRUE(HasLineWith(report, "   - ANOVA: F(3; 42) = 3.148  (p = 0.0348)*"));
        EXPECT_TRUE(HasLineWith(report, "     Partial eta squared = 0.184"));
        EXPECT_TRUE(HasLineWith(report, "     Geisser-Greenhouse (Epsilon = 0.4056):  F(1.2; 17.0) = 3.148  (p = 0.0877)+"));
        EXPECT_TRUE(HasLineWith(report, "     Huynh-Feldt (Epsilon = 0.424):  F(1.3; 17.8) = 3.148  (p = 0.0853)+"));
    }
}

TEST(RescaledComparisons, MixedDesignsKeepTheirEpsilonsAndTests) {
    // mixed: groups F 4.422 p 0.0364 | interaction F 1.320 p 0.2733 | GG 0.866 HF 1.000 |
    // GG interaction F(5.19; 31.17) p 0.2804; Welch F(2; 7.9) = 7.248 p 0.0162
    std::vector<ScaledColumn> table = Columns(
        {"T1", "T2", "T3", "T4"},
        {11.7, 14.1, 14.6, 12.4, 11.1, 12.6, 13.6, 11.5, 11.6, 12.8, 12.3, 14.6, 9.1,  12.1, 11.8, 16.2,
         10.9, 10.8, 13.4, 15.3, 13.2, 12.0, 13.3, 14.2, 12.6, 14.5, 14.9, 14.2, 12.8, 13.2, 13.2, 15.7,
         11.7, 13.9, 18.4, 16.4, 13.6, 15.3, 15.3, 14.6, 10.5, 12.0, 16.0, 15.1, 11.5, 16.7, 14.4, 15.8,
         14.5, 17.0, 12.9, 14.3, 15.9, 14.8, 10.4, 11.3, 9.8,  20.2, 12.6, 16.1});
    table.push_back({"Grouping", {1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3}, "1=first;/2=second;/3=third;/"});
    for (const double scale : kScales) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScaledTable t(table, scale, 0.0, comparisons::TwoWayMixedCode);
        RunComparison(t, {"T1", "T2", "T3", "T4"}, {"Grouping"});
        const Lines report = t.Report();
        EXPECT_TRUE(HasLineWith(report, "\t4.422\t0.036*\t"));
        EXPECT_TRUE(HasLineWith(report, "\t1.320\t0.273\t"));
        EXPECT_TRUE(HasLineWith(report, " - Welch's test for the main effect of Grouping: F(2; 7.9) = 7.248  (p = 0.0162)*"));
        EXPECT_TRUE(HasLineWith(report, "   (Geisser-Greenhouse Epsilon = 0.866,  Huynh-Feldt Epsilon = 1.000)"));
        EXPECT_TRUE(HasLineWith(report, "interaction effect: F(5.19; 31.17) = 1.320  (p = 0.2804)"));
    }
}

TEST(RescaledComparisons, TwoWayDesignsKeepTheirLeveneAndWelchTests) {
    // twoway: Levene F(5; 16.0) = 0.557 (p = 0.7311), cell (1, 3)'s equal deviations taking the
    // substitute SD | Welch A F(1; 14.1) = 9.248 (p = 0.0087) |
    // Welch B F(2; 9.4) = 0.312 (p = 0.7392); cells of sizes {3, 5, 2} and {5, 3, 4}.
    const std::vector<double> y = {4, 5, 6, 7, 8, 6, 9, 10, 3, 4, 6, 7, 8, 7, 9, 5, 6, 4, 8, 9, 10, 7};
    const std::vector<double> a = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    const std::vector<double> b = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    const std::vector<ScaledColumn> table = {{"Y", y, {}}, {"A", a, "1=a1;/2=a2;/"}, {"B", b, "1=b1;/2=b2;/3=b3;/"}};
    for (const double scale : kScales) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        ScaledTable t(table, scale, 0.0, comparisons::TwoWayIndependentCode);
        RunComparison(t, {"Y"}, {"A", "B"});
        const Lines report = t.Report();
        EXPECT_TRUE(HasLineWith(report, "Levene test: F(5; 16.0) = 0.557   (p = 0.7311)"));
        EXPECT_TRUE(HasLineWith(report, " - Welch's test for the main effect of A: F(1; 14.1) = 9.248   (p = 0.0087)**"));
        EXPECT_TRUE(HasLineWith(report, " - Welch's test for the main effect of B: F(2; 9.4) = 0.312   (p = 0.7392)"));
    }
}

}  // namespace
}  // namespace tesmora::test
