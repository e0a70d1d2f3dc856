#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "stats/CriticalValues.hpp"

namespace tesmora::stats {
namespace {

// The shipped tables hold R's quantiles x 100 (x 1000 for chi-square up to 40 df); the cells used
// below are written beside each expectation with the R call that gives them.
class CriticalValues : public ::testing::Test {
protected:
    void SetUp() override {
        const TableSource source{std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", true};
        ASSERT_TRUE(LoadFTable(tables, source).Ok());
        ASSERT_TRUE(LoadCtabwTable(tables, source).Ok());
        ASSERT_TRUE(LoadTSquaredTable(tables, source).Ok());
    }

    static void ExpectLevels(const LevelValues& actual, const LevelValues& expected) {
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-12) << "level " << k;
    }

    CriticalTables tables;
};

TEST_F(CriticalValues, FLookupReadsCellsAndInterpolatesLinearlyInTheDegreesOfFreedom) {
    // round(qf(c(.9,.95,.99), 3, 12) * 100) = 261 349 595
    ExpectLevels(FLookup(tables, 3, 12), {2.61, 3.49, 5.95});
    // df1 12 lies 0.4 of the way from the column of 10 to that of 15:
    // round(qf(c(.9,.95,.99), 10, 12) * 100) = 219 275 430; round(qf(c(.9,.95,.99), 15, 12) * 100) = 210 262 401
    ExpectLevels(FLookup(tables, 12, 12),
                 {(219 - 0.4 * (219 - 210)) / 100, (275 - 0.4 * (275 - 262)) / 100, (430 - 0.4 * (430 - 401)) / 100});
    // df2 50 lies halfway between the rows of 40 and 60:
    // round(qf(c(.9,.95,.99), 4, 40) * 100) = 209 261 383; round(qf(c(.9,.95,.99), 4, 60) * 100) = 204 253 365
    ExpectLevels(FLookup(tables, 4, 50), {206.5 / 100, 257.0 / 100, 374.0 / 100});
    ExpectLevels(FLookup(tables, 300, 300), {1, 1, 1});
    // Beyond 254 both degrees of freedom are infinite:
    // round(qf(c(.9,.95,.99), 1, Inf) * 100) = 271 384 663; round(qf(c(.9,.95,.99), Inf, 3) * 100) = 513 853 2613
    ExpectLevels(FLookup(tables, 1, 70000), {2.71, 3.84, 6.63});
    ExpectLevels(FLookup(tables, 70000, 3), {5.13, 8.53, 26.13});
}

TEST_F(CriticalValues, FSignifMarkInterpolatesRealNumeratorDfAndRoundsTheDenominatorDf) {
    // round(qf(c(.9,.95,.99), 2, 10) * 100) = 292 410 756; round(qf(c(.9,.95,.99), 3, 10) * 100) = 273 371 655
    FSignifMark(tables, 0, 2.5, 10.2);
    ExpectLevels({tables.FCrit10, tables.FCrit05, tables.FCrit01}, {2.825, 3.905, 7.055});
    // 10.3 + 0.25 rounds to 11: round(qf(c(.9,.95,.99), 2, 11) * 100) = 286 398 721, (3, 11): 266 359 622
    FSignifMark(tables, 0, 2.5, 10.3);
    ExpectLevels({tables.FCrit10, tables.FCrit05, tables.FCrit01}, {2.76, 3.785, 6.715});
    // Very large df2 stays infinite instead of wrapping round: (1, Inf) is 2.71 3.84 6.63.
    FSignifMark(tables, 0, 1, 1e6);
    ExpectLevels({tables.FCrit10, tables.FCrit05, tables.FCrit01}, {2.71, 3.84, 6.63});
}

TEST_F(CriticalValues, FMarksAllowTheirToleranceBelowEachCriticalValue) {
    // F(3, 12) critical values 2.61 3.49 5.95.
    struct Case {
        double F;
        const char* Mark;
        const char* MarkInt;
    };
    const Case cases[] = {
        {2.61 - 0.0041, "  ", "  "}, {2.61 - 0.0015, "  ", "+ "}, {2.61 - 0.0005, "+ ", "+ "},
        {3.49 - 0.0041, "+ ", "+ "}, {3.49 - 0.0015, "+ ", "* "}, {3.49 - 0.0005, "* ", "* "},
        {5.95 - 0.0039, "* ", "**"}, {5.95, "**", "**"},          {100, "**", "**"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FSignifMark(tables, c.F, 3, 12), c.Mark) << c.F;
        EXPECT_EQ(FSignifMarkInt(tables, 3, 12, c.F), c.MarkInt) << c.F;
    }
}

TEST_F(CriticalValues, FMarksBelowThreeDenominatorDfStayEmptyWithTheDistributionsCriticalValues) {
    struct Case {
        double Df1;
        double Df2;
        LevelValues Crit;
    };
    const Case cases[] = {
        // qf(c(.9,.95,.99), 1, 2) = 8.526315789473685 18.512820512820493 98.502512562813976
        {1, 2, {8.526315789473685, 18.512820512820493, 98.502512562813976}},
        // qf(c(.9,.95,.99), 3, 2) = 9.1617901681797349 19.1642921275112741 99.1662013744714983
        {3, 2, {9.1617901681797349, 19.1642921275112741, 99.1662013744714983}},
        // qf(c(.9,.95,.99), 1, 1) = 39.863458189061419 161.447638797588183 4052.180695476821711
        {1, 1, {39.863458189061419, 161.447638797588183, 4052.180695476821711}},
        // qf(c(.9,.95,.99), 4, 1) = 55.832961122513026 224.583240626250358 5624.583329629437685
        {4, 1, {55.832961122513026, 224.583240626250358, 5624.583329629437685}},
    };
    const auto expectCrit = [&](const LevelValues& crit) {
        const LevelValues actual{tables.FCrit10, tables.FCrit05, tables.FCrit01};
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], crit[k], 1e-9 * crit[k]) << "level " << k;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "df " << c.Df1 << ", " << c.Df2);
        // Right after a lookup with 30 denominator df, whose values must not stay behind.
        FSignifMark(tables, 4, c.Df1, 30);
        EXPECT_EQ(FSignifMark(tables, 1e6, c.Df1, c.Df2), "  ");
        expectCrit(c.Crit);
        FSignifMarkInt(tables, static_cast<int>(c.Df1), 30, 4);
        EXPECT_EQ(FSignifMarkInt(tables, static_cast<int>(c.Df1), static_cast<int>(c.Df2), 1e6), "  ");
        expectCrit(c.Crit);
    }
    // qf(c(.9,.95,.99), 2.5, 2.9) = 5.6130896332797588 9.8457485011751551 32.4887958082904120
    EXPECT_EQ(FSignifMark(tables, 1000, 2.5, 2.9), "  ");
    expectCrit({5.6130896332797588, 9.8457485011751551, 32.4887958082904120});
    // No denominator df: no F reaches a critical value.
    FSignifMarkInt(tables, 1, 0, 1000);
    EXPECT_TRUE(std::isinf(tables.FCrit05));
}

TEST_F(CriticalValues, ChiSquareCriticalValuesComeFromBothTablesAndTheApproximation) {
    // round(qchisq(c(.9,.95,.99), 1) * 1000) = 2706 3841 6635
    ExpectLevels(ChiSqCriticalValues(tables, 1), {2.706, 3.841, 6.635});
    // qchisq(c(.9,.95,.99), 50) = 63.167121005726315 67.5048065495412 76.153891249012702, kept as single reals
    ExpectLevels(ChiSqCriticalValues(tables, 50),
                 {static_cast<float>(63.167121005726315), static_cast<float>(67.5048065495412),
                  static_cast<float>(76.153891249012702)});
    // (sqrt(199) + 1.645)^2 / 2 = 124.05859318655038
    EXPECT_NEAR(ChiSqCriticalValues(tables, 100)[1], 124.05859318655038, 1e-9);
}

TEST_F(CriticalValues, ChiSquareMarksAndLevelTexts) {
    struct Case {
        int Df;
        double X;
        const char* Mark;
        const char* Text;
    };
    const Case cases[] = {
        {1, 2.7059, "  ", " (p > .10)"}, {1, 2.706, "+ ", " (p < .10)"},   {1, 3.841, "* ", " (p < .05)"},
        {1, 6.635, "**", " (p < .01)"},  {100, 124.05, "+ ", " (p < .10)"}, {100, 124.06, "* ", " (p < .05)"},
        {0, 1e9, "  ", " (p > .10)"},
    };
    for (const auto& c : cases) {
        const ChiSqMark mark = ChiSqSigMark(tables, c.Df, c.X);
        EXPECT_EQ(mark.Mark, c.Mark) << c.Df << " " << c.X;
        EXPECT_EQ(mark.LevelText, c.Text) << c.Df << " " << c.X;
    }
    // Below its df a statistic is not significant without any table being read.
    const ChiSqMark small = ChiSqSigMark(CriticalTables{}, 5, 4.99);
    EXPECT_EQ(small.Mark, "  ");
    EXPECT_EQ(small.LevelText, " (p > .10)");
}

TEST_F(CriticalValues, SquaredTCriticalValues) {
    ExpectLevels(TSquaredCritical(tables, 1), {39.9, 161, 4050});
    // qt(c(.95,.975,.995), 2)^2 = 8.5263157894736725 18.5128205128204968 98.5025125628139904
    const LevelValues two{8.5263157894736725, 18.5128205128204968, 98.5025125628139904};
    ExpectLevels(TSquaredCritical(tables, 2), two);
    ExpectLevels(TSquaredCritical(tables, 0), two);
    // round(qt(c(.95,.975,.995), 10)^2 * 100) = 329 496 1004
    ExpectLevels(TSquaredCritical(tables, 10), {3.29, 4.96, 10.04});
    // 27 lies halfway between the rows of 26 (291 423 772) and 28 (289 420 764):
    // round(qt(c(.95,.975,.995), 26)^2 * 100), round(qt(c(.95,.975,.995), 28)^2 * 100)
    ExpectLevels(TSquaredCritical(tables, 27), {2.90, 4.215, 7.68});
    // round(qt(c(.95,.975,.995), Inf)^2 * 100) = 271 384 663
    ExpectLevels(TSquaredCritical(tables, 5000), {2.71, 3.84, 6.63});
}

}  // namespace
}  // namespace tesmora::stats
