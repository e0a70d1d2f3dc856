#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "comparisons/RepeatedMeasuresReport.hpp"
#include "comparisons/RepeatedMeasuresStatistics.hpp"
#include "stats/CriticalTables.hpp"
#include "stats/SpecialFunctions.hpp"
#include "stats/MidRanks.hpp"

namespace tesmora::comparisons {
namespace {

// Every oracle value below comes from tests/oracles/repeated_measures.R, which names the R call.

// V = 4, N = 15 with ties; the ninth case has four equal values.
const std::vector<double> kTied = {5, 6, 7, 7,  3, 4, 4, 6,  6, 6, 8, 9,  4, 5, 5, 5,  7, 8, 9, 10,
                                   2, 4, 3, 5,  5, 5, 6, 8,  6, 7, 7, 7,  3, 3, 3, 3,  4, 6, 5, 7,
                                   8, 8, 9, 11, 5, 7, 6, 6,  6, 5, 7, 8,  3, 5, 6, 6,  7, 7, 8, 9};

// V = 3, N = 10, row-major.
std::vector<double> ThreeByTenValues() {
    const double x1[] = {12, 15, 11, 18, 14, 16, 13, 17, 15, 19};
    const double x2[] = {14, 15, 13, 21, 15, 19, 14, 20, 18, 22};
    const double x3[] = {13, 17, 12, 22, 17, 18, 16, 21, 17, 25};
    std::vector<double> values;
    for (int c = 0; c < 10; ++c) values.insert(values.end(), {x1[c], x2[c], x3[c]});
    return values;
}

TEST(RepeatedMeasuresStatistics, TheAnovaAndItsEpsilonsAgreeWithR) {
    struct Case {
        const char* name;
        std::vector<double> values;
        int v;
        double ss, mse, f, eg, eh, pGG, pHF;
    };
    const Case cases[] = {
        // summary(aov(y ~ cond + Error(id/cond), long)); stats:::sphericity(SSD(lm(Y ~ 1)), X = ~1);
        // anova(lm(Y ~ 1), X = ~1, test = "Spherical")[["G-G Pr"]], [["H-F Pr"]]
        {"tied", kTied, 4, 38.0, 0.4880952381, 25.9512195122, 0.7703235267, 0.9314876234, 0.0000000672, 0.0000000039},
        // The same on Y = g3: R's eH 1.0459967227 is printed as 1, and its H-F Pr is the uncorrected p.
        {"three by ten", ThreeByTenValues(), 3, 42.4666666667, 1.0111111111, 21.0, 0.8612285932, 1.0, 0.0000626492,
         0.0000196830},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.values.size()) / c.v;
        const RepeatedAnova a = RepeatedAnovaCore(WithinSubjectSumsOf({n, c.v, c.values}), n);
        EXPECT_NEAR(a.SsTreatment, c.ss, 1e-9);
        EXPECT_NEAR(a.MsError, c.mse, 1e-9);
        EXPECT_NEAR(a.F, c.f, 1e-8);
        EXPECT_EQ(a.DfError, (c.v - 1) * (n - 1));
        EXPECT_NEAR(a.Epsilons.GreenhouseGeisser, c.eg, 1e-9);
        EXPECT_NEAR(a.Epsilons.HuynhFeldt, c.eh, 1e-9);
        const double e[] = {a.Epsilons.GreenhouseGeisser, a.Epsilons.HuynhFeldt};
        const double p[] = {c.pGG, c.pHF};
        for (int k = 0; k < 2; ++k) {
            EXPECT_NEAR(stats::FProb(a.F, e[k] * (c.v - 1), e[k] * a.DfError), p[k], 2e-9 + p[k] * 1e-5);
        }
    }
}

TEST(RepeatedMeasuresStatistics, RanksWithinCasesGiveFriedmansStatisticAndTheRankAnova) {
    const RepeatedMeasures data{15, 4, kTied};
    const WithinCaseRanks ranks = RanksWithinCases(data);
    // friedman.test(tied)$statistic
    EXPECT_NEAR(FriedmanStatistic(ranks, 15), 30.6532258065, 1e-9);
    // colMeans(t(apply(tied, 1, rank)))
    const double meanRanks[] = {1.3, 2.2666666667, 2.8333333333, 3.6};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(ranks.MeanRanks[static_cast<std::size_t>(j)], meanRanks[j], 1e-9);
    // The ANOVA oracles on t(apply(tied, 1, rank)): aov's F, sphericity()'s GG.eps and HF.eps.
    const RepeatedAnova r = RepeatedAnovaCore(WithinSubjectSumsOf({15, 4, ranks.Ranks}), 15);
    EXPECT_NEAR(r.SsTreatment, 42.2333333333, 1e-9);
    EXPECT_NEAR(r.MsError, 0.4706349206, 1e-9);
    EXPECT_NEAR(r.F, 29.9123102867, 1e-8);
    EXPECT_NEAR(r.Epsilons.GreenhouseGeisser, 0.6872983810, 1e-9);
    EXPECT_NEAR(r.Epsilons.HuynhFeldt, 0.8077336532, 1e-9);
}

TEST(RepeatedMeasuresStatistics, ACaseOfEqualValuesCountsAsOneFullTie) {
    struct Case {
        const char* name;
        std::vector<double> values;  // V = 3
        double tieTerm, friedman;
    };
    const Case cases[] = {
        // One case all tied, one with a pair tied: (27 - 3) / 24 + (8 + 1 - 3) / 24.
        // friedman.test(matrix(c(1,1,1, 1,2,2, 1,2,3, 3,2,1, 1,3,2), 5, byrow = TRUE))$statistic = 1.733333333
        {"some ties", {1, 1, 1, 1, 2, 2, 1, 2, 3, 3, 2, 1, 1, 3, 2}, 1.25, 1.7333333333},
        {"every case tied", {4, 4, 4, 2, 2, 2, 7, 7, 7}, 3.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.values.size()) / 3;
        const WithinCaseRanks ranks = RanksWithinCases({n, 3, c.values});
        EXPECT_NEAR(ranks.TieTerm, c.tieTerm, 1e-12);
        EXPECT_NEAR(FriedmanStatistic(ranks, n), c.friedman, 1e-9);
    }
}

TEST(RepeatedMeasuresStatistics, MidRanksShareTiesWithinTheTolerance) {
    // Differences of values near 1e6 carry rounding noise of that size: 2 + 1e-9 is 2.
    std::vector<double> ranks = {1, 2, 2 + 1e-9, 2, 5, 7, 7};
    // rank(c(1, 2, 2, 2, 5, 7, 7)) = 1 3 3 3 5 6.5 6.5; ties (27 - 3) + (8 - 2)
    EXPECT_DOUBLE_EQ(stats::AssignMidRanks(ranks, 1e6), 30.0);
    EXPECT_EQ(ranks, (std::vector<double>{1, 3, 3, 3, 5, 6.5, 6.5}));
}

TEST(RepeatedMeasuresStatistics, TheTrimmedAnalysisFollowsTheWinsorizedValues) {
    const std::vector<double> values = ThreeByTenValues();
    const std::optional<TrimmedRepeated> t = TrimmedRepeatedOf({10, 3, values}, 10);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Cut, 1);
    EXPECT_EQ(t->Kept, 8);
    // apply(g3, 2, mean, trim = 0.1); sd of the Winsorized columns; the rest from trimmed_oracle(g3, 0.1).
    const double means[] = {15.0, 17.0, 17.625};
    const double sds[] = {2.2607766610, 2.9981475762, 3.2727833890};
    for (std::size_t j = 0; j < 3; ++j) {
        EXPECT_NEAR(t->TrimmedMeans[j], means[j], 1e-12);
        EXPECT_NEAR(t->WinsorSds[j], sds[j], 1e-9);
    }
    EXPECT_NEAR(t->F, 15.8731155779, 1e-8);
    EXPECT_NEAR(t->MsError, 0.9476190476, 1e-9);
    EXPECT_DOUBLE_EQ(t->Df, 14.0);
    EXPECT_NEAR(t->Epsilons.GreenhouseGeisser, 0.9401500404, 1e-9);
    EXPECT_DOUBLE_EQ(t->Epsilons.HuynhFeldt, 1.0);
    // t = 10 with N = 9 cuts nothing.
    EXPECT_FALSE(TrimmedRepeatedOf({9, 3, std::span(values).first(27)}, 10));
}

// V = 2, N = 12: x, y of two_variable_oracle(x, y, "g2"), ties and two zero differences.
const std::vector<double> kX = {10, 12, 9, 14, 11, 13, 10, 15, 12, 11, 13, 14};
const std::vector<double> kY = {12, 12, 11, 13, 14, 16, 10, 18, 15, 12, 15, 17};

TEST(RepeatedMeasuresStatistics, DifferencesOfTwoVariablesAgreeWithR) {
    std::vector<double> d, paired;
    for (std::size_t i = 0; i < kX.size(); ++i) {
        d.push_back(kY[i] - kX[i]);
        paired.insert(paired.end(), {kX[i], kY[i]});
    }
    const DifferenceMoments m = DifferenceMomentsOf(d);
    EXPECT_NEAR(m.Sd, 1.4222261679, 1e-9);  // sd(y - x)
    EXPECT_NEAR(m.Skewness, -0.8390075038, 1e-9);
    EXPECT_NEAR(m.Kurtosis, -0.6254765812, 1e-9);
    const SignedRanks s = SignedRanksOfDifferences(d, 18.0);  // the largest value
    EXPECT_EQ(s.Nonzero, 10);
    EXPECT_EQ(s.Positive, 9);
    EXPECT_DOUBLE_EQ(s.RankSumPositive, 53.5);  // sum(rank(abs(d[d != 0]))[d[d != 0] > 0])
    // The paired t squared: t.test(y, x, paired = TRUE)$statistic = 4.2624569588
    const RepeatedAnova a = RepeatedAnovaCore(WithinSubjectSumsOf({12, 2, paired}), 12);
    EXPECT_NEAR(std::sqrt(a.F), 4.2624569588, 1e-9);
    // trimmed_oracle(cbind(x, y), 0.1): Tt 3.5839146815 on 9 df, Winsorized sd of differences 1.3568010506
    const std::optional<TrimmedRepeated> t = TrimmedRepeatedOf({12, 2, paired}, 10);
    ASSERT_TRUE(t);
    EXPECT_NEAR(std::sqrt(t->F), 3.5839146815, 1e-8);
    EXPECT_DOUBLE_EQ(t->Df, 9.0);
    EXPECT_NEAR(t->DifferenceWinsorSd, 1.3568010506, 1e-9);
}

TEST(RepeatedMeasuresStatistics, TheLimitsOfAMeanDifferenceUseTheTablesFOrTheMissingRow) {
    stats::CriticalTables tables;
    // With no table row below 3 df, F(1, 2) = 18.51: qf(.95, 1, 2) = 18.513
    EXPECT_DOUBLE_EQ(CriticalF05OneDf(tables, 2), 18.51);
}

}  // namespace
}  // namespace tesmora::comparisons
