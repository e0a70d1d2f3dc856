/*
 * Tests the Tukey-Kramer and Games-Howell pairwise comparisons of group means. The q statistics
 * and degrees of freedom from StudentizedRangePairs are checked against R's TukeyHSD and t.test on
 * four groups of unequal size. The report text is checked in English and Hungarian, along with the
 * cases of too few groups and vanished variance, and significance marks looked up in the
 * studentized range table. The fixture loads that table before each test, and Summarise reduces
 * raw samples to the count, mean and SD that each group entry holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>

#include "stats/TukeyKramer.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::stats {
namespace {

// Uses the n - 1 divisor, as R's sd does, so the q values and Welch degrees of freedom built from
// these summaries can match R's output.
GroupSummary Summarise(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    double squares = 0;
    for (double x : values) squares += (x - mean) * (x - mean);
    return {static_cast<int>(values.size()), mean, std::sqrt(squares / (n - 1))};
}

// Four groups of unequal size; in R:
//   y1 <- c(12.1, 14.3, 11.8, 13.5, 12.9); y2 <- c(15.2, 16.8, 14.9, 17.1, 16.0, 15.5)
//   y3 <- c(11.0, 10.4, 12.2, 11.7);       y4 <- c(13.9, 14.8, 15.6, 13.2, 14.1, 16.3, 14.7)
//   y <- c(y1, y2, y3, y4); g <- factor(rep(1:4, c(5, 6, 4, 7))); fit <- aov(y ~ g)
PairwiseRequest FourGroups(PairwiseMethod method) {
    PairwiseRequest request;
    request.Method = method;
    // K matches the number of entries in Groups.
    request.K = 4;
    request.Df = 18;                   // fit$df.residual
    request.S2 = 0.92005423280423593;  // deviance(fit) / fit$df.residual
    request.Groups = {Summarise({12.1, 14.3, 11.8, 13.5, 12.9}), Summarise({15.2, 16.8, 14.9, 17.1, 16.0, 15.5}),
                      Summarise({11.0, 10.4, 12.2, 11.7}), Summarise({13.9, 14.8, 15.6, 13.2, 14.1, 16.3, 14.7})};
    return request;
}

class Tukey : public ::testing::Test {
protected:
    void SetUp() override {
        const TableSource source{std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", true};
        // Asserting here stops the test when the table fails to load, because the significance
        // marks in every report need it.
        ASSERT_TRUE(LoadStudentizedRangeTable(tables, source).Ok());
    }

    // Returns whatever TukeyKramerComparisons wrote to the report. Passing false for uiEnglish
    // gives the Hungarian headings checked below.
    std::string Report(const PairwiseRequest& request, bool uiEnglish = true) const {
        return test::ReportText([&](run::ReportWriter& report) {
            TukeyKramerComparisons(report, tables, request, uiEnglish);
        });
    }

    CriticalTables tables;
};

TEST_F(Tukey, TukeyKramerQEqualsTheStudentizedRangeBehindTukeyHSD) {
    // tk <- TukeyHSD(fit)$g; abs(tk[, "diff"]) * qtukey(0.95, 4, 18) / (tk[, "upr"] - tk[, "diff"])
    const double expected[] = {7.2964398361526559, 3.5056028597108426, 4.3740849979112548,
                               10.4877966381255394, 3.3378562922470763, 7.8381680317254139};
    const auto pairs = StudentizedRangePairs(FourGroups(PairwiseMethod::TukeyKramer));
    ASSERT_EQ(pairs.size(), 6u);
    // Pairs come in lexicographic order of their 1-based group numbers, which is also the order of
    // R's TukeyHSD rows in expected.
    const std::pair<int, int> order[] = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        EXPECT_EQ(std::pair(pairs[n].First, pairs[n].Second), order[n]);
        EXPECT_NEAR(pairs[n].Q, expected[n], 1e-10) << n;
        EXPECT_EQ(pairs[n].Df, 18);
    }
}

TEST_F(Tukey, GamesHowellQAndDfEqualWelchsTestOfEachPair) {
    // ys <- list(y1, y2, y3, y4); for each pair t <- t.test(ys[[i]], ys[[j]]):
    // sqrt(2) * abs(t$statistic) and round(t$parameter)
    const double expectedQ[] = {7.2821577747422044, 3.7386092826310811, 4.061056685203094,
                                12.144402797592704, 3.320123642771331,  8.4206256309116085};
    // Each df is the Welch value rounded to the nearest integer, so 7.99997 becomes 8 and 7.128
    // becomes 7.
    const int expectedDf[] = {8, 7, 9, 7, 11, 8};  // t$parameter: 8.048 7.99997 8.931 7.128 10.9998 8.033
    const auto pairs = StudentizedRangePairs(FourGroups(PairwiseMethod::GamesHowell));
    ASSERT_EQ(pairs.size(), 6u);
    for (std::size_t n = 0; n < pairs.size(); ++n) {
        EXPECT_NEAR(pairs[n].Q, expectedQ[n], 1e-10) << n;
        EXPECT_EQ(pairs[n].Df, expectedDf[n]) << n;
    }
}

TEST_F(Tukey, TukeyKramerReport) {
    // Marks at k = 4, df = 18: round(qtukey(c(.9,.95,.99), 4, 18) * 100) = 349 400 509
    EXPECT_EQ(Report(FourGroups(PairwiseMethod::TukeyKramer)),
              "\n"
              "Tukey-Kramer pairwise comparison of means (k = 4, df = 18):\n"
              "    T12= 7.30**    T13= 3.51+     T14= 4.37*    T23= 10.49**    T24= 3.34  \n"
              "    T34= 7.84**\n"
              "\n");
    PairwiseRequest ranks = FourGroups(PairwiseMethod::TukeyKramer);
    // Switching to rank means changes only the heading. The statistics and marks stay the same.
    ranks.Kind = MeanKind::RankMeans;
    EXPECT_TRUE(Report(ranks, false).starts_with(
        "\nRangátlagok Tukey-Kramer-féle páronkénti összehasonlítása  (k = 4, df = 18):\n    T12= 7.30**"));
}

TEST_F(Tukey, GamesHowellReport) {
    // Marks at k = 4: round(qtukey(c(.9,.95,.99), 4, df) * 100) is 393 468 654 for df 7,
    // 383 453 620 for 8, 376 441 596 for 9 and 366 426 562 for 11.
    EXPECT_EQ(Report(FourGroups(PairwiseMethod::GamesHowell)),
              "\n"
              "Games-Howell pairwise comparison of means\n"
              " (population variances may differ, df's are in parentheses):\n"
              "  T12(4; 8)= 7.28**  T13(4; 7)= 3.74    T14(4; 9)= 4.06+  T23(4; 7)= 12.14**\n"
              " T24(4; 11)= 3.32    T34(4; 8)= 8.42**\n"
              "\n");
    PairwiseRequest trimmed = FourGroups(PairwiseMethod::GamesHowell);
    trimmed.Kind = MeanKind::TrimmedMeans;
    EXPECT_TRUE(Report(trimmed, false).starts_with(
        "\nTrimmelt átlagok Games-Howell-féle páronkénti összehasonlítása\n"
        "(elméleti szórások különbözhetnek, zárójelben a szabadságfokok):\n"));
}

TEST_F(Tukey, OnlyGroupsOfTwoOrMoreCasesAreComparedAndAtLeastThreeAreNeeded) {
    PairwiseRequest request = FourGroups(PairwiseMethod::TukeyKramer);
    // The second group has a single case and is left out, which leaves two usable groups. That is
    // too few, so the report is empty.
    request.Groups = {{5, 1.0, 1.0}, {1, 9.0, 0.0}, {5, 2.0, 1.0}};
    EXPECT_EQ(Report(request), "");
    request.Groups.push_back({4, 3.0, 1.0});
    // With a fourth group added there are three usable groups and three pairs. Group numbers keep
    // their place in Groups, so group 2 is skipped rather than renumbered.
    const auto pairs = StudentizedRangePairs(request);
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(std::pair(pairs[0].First, pairs[0].Second), std::pair(1, 3));
    EXPECT_EQ(std::pair(pairs[2].First, pairs[2].Second), std::pair(3, 4));
}

TEST_F(Tukey, VanishedVarianceGivesQOf99) {
    PairwiseRequest request = FourGroups(PairwiseMethod::TukeyKramer);
    // A zero pooled variance would divide by zero, so every q is reported as the cap of 99.
    request.S2 = 0;
    for (const auto& pair : StudentizedRangePairs(request)) EXPECT_EQ(pair.Q, 99);
    // Games–Howell gives a constant group the pooled SD; with that gone too, q is 99.
    request.Method = PairwiseMethod::GamesHowell;
    // Clearing every SD as well removes the pooled fallback, so Games-Howell also caps q at 99.
    for (auto& group : request.Groups) group.Sd = 0;
    for (const auto& pair : StudentizedRangePairs(request)) {
        EXPECT_EQ(pair.Q, 99);
        // With both SDs zero the df falls back to n1 + n2 - 2, the same value WelchDf(5, 7, 0, 0)
        // gives below.
        EXPECT_EQ(pair.Df, request.Groups[pair.First - 1].Count + request.Groups[pair.Second - 1].Count - 2);
    }
}

TEST_F(Tukey, TwelveAndMoreGroupsSeparateTheGroupNumbers) {
    PairwiseRequest request;
    request.K = 12;
    request.Df = 100;
    request.S2 = 1;
    for (int g = 0; g < 12; ++g) request.Groups.push_back({10, g * 0.1, 1});
    const std::string report = Report(request);
    EXPECT_NE(report.find("  T1_12= 3.48"), std::string::npos);  // |0 - 1.1| / sqrt((1/10 + 1/10) / 2)
    // Without the separator, pair 1-12 would print as T112 and could be read as pair 11-2.
    EXPECT_EQ(report.find(" T112"), std::string::npos);
    EXPECT_EQ(PairSeparator(9), "");
    EXPECT_EQ(PairSeparator(10), "_");
}

TEST_F(Tukey, AHundredAndOneGroupsAreCompared) {
    PairwiseRequest request;
    request.K = 101;
    request.Df = 1000;
    request.S2 = 1;
    // Means run 0, 1, ..., 100 with three cases each, so every adjacent pair differs by exactly 1.
    for (int g = 0; g < 101; ++g) request.Groups.push_back({3, g * 1.0, 1});
    const auto pairs = StudentizedRangePairs(request);
    // 101 groups give 101 * 100 / 2 = 5050 pairs.
    ASSERT_EQ(pairs.size(), 101u * 100u / 2u);
    EXPECT_EQ(std::pair(pairs.back().First, pairs.back().Second), std::pair(100, 101));
    EXPECT_NE(Report(request).find("T100_101= 1.73"), std::string::npos);  // 1 / sqrt((1/3 + 1/3) / 2)
}

TEST_F(Tukey, TukeySigMarkLooksUpInterpolatesAndCaps) {
    struct Case {
        int K;
        int Df;
        double Q;
        const char* Mark;
    };
    // Marks are "+ " at the 10% level, "* " at 5% and "**" at 1%. Between df keys the critical
    // values are interpolated linearly. For k = 5 and df 22, the 10% value is (3.74 + 3.69) / 2 =
    // 3.715, so 3.714 gets no mark and 3.715 gets "+ ".
    const Case cases[] = {
        {2, 3, 2.3, "  "},     // below 2.33 whatever the table holds
        {2, 2, 50, "  "},      // too few degrees of freedom
        {1, 10, 50, "  "},     // too few means
        // round(qtukey(c(.9,.95,.99), 4, 18) * 100) = 349 400 509
        {4, 18, 3.48, "  "}, {4, 18, 3.49, "+ "}, {4, 18, 4.00, "* "}, {4, 18, 5.09, "**"},
        // df 22 lies halfway between the keys 20 and 24: round(qtukey(c(.9,.95,.99), 5, 20) * 100) =
        // 374 423 529 and round(qtukey(c(.9,.95,.99), 5, 24) * 100) = 369 417 517
        {5, 22, 3.714, "  "}, {5, 22, 3.715, "+ "}, {5, 22, 4.199, "+ "}, {5, 22, 4.20, "* "},
        {5, 22, 5.229, "* "}, {5, 22, 5.23, "**"},
        // k above 20 takes the column of 20: round(qtukey(c(.9,.95,.99), 20, Inf) * 100) = 469 501 565
        {25, 300, 5.00, "+ "}, {25, 300, 5.01, "* "}, {25, 300, 5.65, "**"},
    };
    for (const auto& c : cases) EXPECT_EQ(TukeySigMark(tables, c.K, c.Df, c.Q), c.Mark) << c.K << " " << c.Df << " " << c.Q;
}

TEST(WelchDf, RoundsTheSatterthwaiteDegreesOfFreedom) {
    // Equal sizes and SDs make the Satterthwaite formula collapse to n1 + n2 - 2 = 18.
    EXPECT_EQ(WelchDf(10, 10, 1, 1), 18);
    // t.test(y2, y4)$parameter = 10.99983593805138 (groups 2 and 4 above)
    const GroupSummary a = Summarise({15.2, 16.8, 14.9, 17.1, 16.0, 15.5});
    const GroupSummary b = Summarise({13.9, 14.8, 15.6, 13.2, 14.1, 16.3, 14.7});
    EXPECT_EQ(WelchDf(a.Count, b.Count, a.Sd, b.Sd), 11);
    EXPECT_EQ(WelchDf(5, 7, 0, 0), 10);
}

}  // namespace
}  // namespace tesmora::stats
