/*
 * Checks Kendall's S and tau-a against an all-pairs count and against R, the p values of rho and
 * tau with the significance mark each call leaves in Kernel().SigMark, Fisher-z confidence limits,
 * the pair counts and tie sums of CountKendallPairs, tau-b with its z, and the critical values of
 * tau.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "stats/KernelState.hpp"
#include "stats/Negligible.hpp"
#include "stats/RankCorrelation.hpp"

namespace tesmora::stats {
namespace {

TEST(RankCorrelation, KendallTauAOfUntiedAndTiedData) {
    struct Case {
        std::string what;
        std::vector<double> x, y;
        double tau;
    };
    const std::vector<Case> cases = {
        // cor(c(1,2,3,4), c(1,3,2,4), method = "kendall")
        {"four cases", {1, 2, 3, 4}, {1, 3, 2, 4}, 0.666666666666667},
        // a <- c(3.1,0.2,5.5,2.2,9.1,4.4,7.7,1.3,6.6,8.8); b <- c(2.0,1.1,4.9,3.3,7.2,6.1,9.9,0.5,5.4,8.1)
        // cor(a, b, method = "kendall")
        {"untied", {3.1, 0.2, 5.5, 2.2, 9.1, 4.4, 7.7, 1.3, 6.6, 8.8}, {2.0, 1.1, 4.9, 3.3, 7.2, 6.1, 9.9, 0.5, 5.4, 8.1},
         0.688888888888889},
        // x <- c(1,1,2,2,3,3,4,5); y <- c(2,1,2,2,3,1,5,5); n <- 8
        // s <- 0; for (i in 2:n) for (j in 1:(i-1)) s <- s + sign((x[i]-x[j])*(y[i]-y[j])); s/(n*(n-1)/2)
        {"tied, no tie correction", {1, 1, 2, 2, 3, 3, 4, 5}, {2, 1, 2, 2, 3, 1, 5, 5}, 0.535714285714286},
        // x <- c(1, 1 + 1e-9, 2, 3); cor(x, c(2, 1, 3, 4), method = "kendall"), and the same in
        // other units: measurements 1e-9 apart are no tie
        {"apart by 1e-9", {1, 1 + 1e-9, 2, 3}, {2, 1, 3, 4}, 0.666666666666667},
        {"apart by 1e-15", {1e-6, (1 + 1e-9) * 1e-6, 2e-6, 3e-6}, {2, 1, 3, 4}, 0.666666666666667},
        {"apart by 1e-3", {1e6, (1 + 1e-9) * 1e6, 2e6, 3e6}, {2, 1, 3, 4}, 0.666666666666667},
        {"one case", {1}, {2}, 0.0},
    };
    for (const Case& c : cases) {
        // Besides matching R, KendallS must equal the count over every pair on each case.
        EXPECT_NEAR(KendallTauA(c.x, c.y), c.tau, 1e-12) << c.what;
        EXPECT_EQ(KendallS(c.x, c.y), KendallSQuadratic(c.x, c.y)) << c.what;
    }
}

TEST(RankCorrelation, TheLogLinearCountEqualsThePairwiseCountOnTiedData) {
    std::mt19937 random(40);
    // Values come from a range of about n/4 numbers, so large samples are heavily tied; y is
    // halved to give non-integer values.
    for (const int n : {2, 3, 17, 200, 1001}) {
        std::uniform_int_distribution<int> small(0, n / 4 + 1);
        std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) {
            x[static_cast<std::size_t>(k)] = small(random);
            y[static_cast<std::size_t>(k)] = small(random) * 0.5;
        }
        EXPECT_EQ(KendallS(x, y), KendallSQuadratic(x, y)) << n;
    }
}

TEST(RankCorrelation, SignificanceMarksUseTheSmallSampleTablesForBothSigns) {
    struct Case {
        std::string what;
        bool spearman;
        int nOrDf;
        double coefficient;
        double p;  // negative: not checked
        std::string mark;
    };
    const std::vector<Case> cases = {
        // N = 5 (df 3), rho = +-0.9: the table's .10 level for both signs.
        {"rho 0.9, N 5", true, 3, 0.9, -1, "+"},
        {"rho -0.9, N 5", true, 3, -0.9, -1, "+"},
        {"rho 0.80, df 5", true, 5, 0.80, -1, "*"},
        {"rho -0.80, df 5", true, 5, -0.80, -1, "*"},
        {"rho 0.7143, df 5", true, 5, 0.7143, -1, "+"},
        {"df 2", true, 2, 0.99, 1.0, ""},
        // rho <- 0.5; df <- 30; t <- sqrt(df*rho^2/(1-rho^2)); 2*pt(-t, df)
        {"rho 0.5, df 30", true, 30, 0.5, 0.00356852330881768, "**"},
        {"tau, N 4", false, 4, 1.0, 1.0, ""},
        // n <- 40; tau <- 0.3; z <- tau/sqrt((4*n+10)/(9*n*(n-1))); 2*pnorm(-z)
        {"tau 0.3, N 40", false, 40, 0.3, 0.00640405878481556, "**"},
        {"tau -0.62, N 7", false, 7, -0.62, -1, "+"},
    };
    for (const Case& c : cases) {
        // Each p call sets Kernel().SigMark, so the mark must be read right after that call.
        const double p = c.spearman ? SpearmanRhoP(c.nOrDf, c.coefficient) : KendallTauP(c.nOrDf, c.coefficient);
        // A negative p in the case means only the mark is checked.
        if (c.p >= 0) {
            EXPECT_NEAR(p, c.p, 1e-6) << c.what;
        }
        EXPECT_EQ(Kernel().SigMark, c.mark) << c.what;
    }
}

TEST(RankCorrelation, FisherZLimits) {
    // r <- 0.6; n <- 28; C <- 1; tanh(atanh(r) + c(-1, 1) * 1.96 / sqrt(n - C - 3))
    EXPECT_NEAR(CorrCILower(28, 1, 0.6), 0.284952341138652, 1e-12);
    EXPECT_NEAR(CorrCIUpper(28, 1, 0.6), 0.798054199239801, 1e-12);
    EXPECT_NEAR(InverseFisherZ(CorrFisherZ(-0.37)), -0.37, 1e-14);
    // r = 1 is clamped to 1e9, a z of -150 gives exactly -1, and a tiny z comes back unchanged.
    EXPECT_EQ(CorrFisherZ(1.0), 1e9);
    EXPECT_EQ(InverseFisherZ(-150.0), -1.0);
    EXPECT_EQ(InverseFisherZ(1e-9), 1e-9);
}

// The pair counts and tie sums of CountKendallPairs against counting every pair and every run.
TEST(RankCorrelation, PairCountsAndTieSumsEqualCountingEveryPair) {
    std::mt19937 random(41);
    for (const int n : {1, 2, 5, 64, 777}) {
        std::uniform_int_distribution<int> small(0, n / 5 + 1);
        std::vector<double> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
        for (std::size_t k = 0; k < x.size(); ++k) {
            const double whole = small(random);
            // Every third x is moved by 4e-15 times its value, which the test takes as still tied.
            x[k] = whole + (k % 3 == 0 ? 4e-15 * whole : 0.0);  // within the tie tolerance of x
            y[k] = small(random) * 0.25;
        }
        long long tiedEither = 0;
        // Ties in x are judged against the tolerance of the largest x, while y ties need exact
        // equality.
        const double tolerance = x.empty() ? 0.0 : TieTolerance(*std::max_element(x.begin(), x.end()));
        for (std::size_t i = 0; i < x.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) tiedEither += std::fabs(x[i] - x[j]) <= tolerance || y[i] == y[j];
        const auto tieSums = [](const std::vector<double>& v) {
            // Rounding value * 4 puts the moved x values back onto their whole numbers, so each
            // map entry is one run of ties.
            std::map<long long, long long> runs;  // values are whole quarters up to the tolerance
            for (const double value : v) ++runs[std::llround(value * 4.0)];
            TieSums sums;
            for (const auto& [value, t] : runs) {
                // Per run of length t, e.g. t = 3 adds 6 to T1, 6 to T2 and 3 * 2 * 11 = 66 to T3.
                sums.T1 += t * (t - 1);
                sums.T2 += t * (t - 1) * (t - 2);
                sums.T3 += t * (t - 1) * (2 * t + 5);
            }
            return sums;
        };
        const KendallPairs pairs = CountKendallPairs(x, y);
        // All pairs n(n-1)/2, which is 0 for n = 1.
        const long long all = static_cast<long long>(n) * (n - 1) / 2;
        EXPECT_EQ(pairs.Concordant - pairs.Discordant, KendallSQuadratic(x, y)) << n;
        // Every pair tied in x or in y is neither concordant nor discordant.
        EXPECT_EQ(pairs.Concordant + pairs.Discordant, all - tiedEither) << n;
        for (const auto& [counted, expected] : {std::pair{pairs.X, tieSums(x)}, std::pair{pairs.Y, tieSums(y)}}) {
            EXPECT_EQ(counted.T1, expected.T1) << n;
            EXPECT_EQ(counted.T2, expected.T2) << n;
            EXPECT_EQ(counted.T3, expected.T3) << n;
        }
    }
}

TEST(RankCorrelation, TauBAndItsZOfHeavilyTiedDataEqualR) {
    // k <- 1:3000; x <- k %% 3; y <- pmin(2, x + (k %/% 11) %% 2) * ((k %% 7) != 0)
    // cor(x, y, method = "kendall"); cor.test(x, y, method = "kendall", exact = FALSE)$statistic
    std::vector<double> x, y;
    // 3000 cases over three x values, with y derived from x, so both variables are heavily tied.
    for (int k = 1; k <= 3000; ++k) {
        x.push_back(k % 3);
        y.push_back(std::min(2, k % 3 + (k / 11) % 2) * (k % 7 != 0 ? 1 : 0));
    }
    const KendallMeasures m = KendallMeasuresOf(CountKendallPairs(x, y), 3000);
    EXPECT_NEAR(m.TauB, 0.599085284640, 1e-11);
    EXPECT_NEAR(m.Z, 36.826226219428, 1e-9);
    // Z is expected to equal TauB divided by SE.
    EXPECT_NEAR(m.SE, m.TauB / m.Z, 1e-15);
    // Tau-a is (C - D) over all pairs, so the difference of the two percentages is 100 * tau-a.
    EXPECT_NEAR(m.PercentConcordant - m.PercentDiscordant, 100.0 * m.TauA, 1e-9);
}

TEST(RankCorrelation, CriticalValuesOfTauFromTheTableUpToThirtyCases) {
    // With N = 4 the test is not done: p is 1, there is no mark, and the critical values are 1.1,
    // above any possible tau.
    const KendallTauTest few = KendallTauPCrit(4, 0.9);
    EXPECT_EQ(few.P, 1.0);
    EXPECT_EQ(Kernel().SigMark, "");
    EXPECT_EQ(few.Critical.P10, 1.1);
    EXPECT_EQ(few.Critical.P01, 1.1);

    const KendallTauTest thirty = KendallTauPCrit(30, 0.3);
    // Up to 30 cases the critical values come from a table.
    EXPECT_EQ(thirty.Critical.P10, 0.218);
    EXPECT_EQ(thirty.Critical.P05, 0.255);
    EXPECT_EQ(thirty.Critical.P01, 0.333);
    // 2 * pnorm(-0.3 / sqrt(130 / (9 * 30 * 29))) = 0.019899
    EXPECT_NEAR(thirty.P, 0.019899, 1e-6);

    // N = 31: e = sqrt(134 / (9 * 31 * 30)) = 0.126528...
    const double e = std::sqrt(134.0 / (9.0 * 31.0 * 30.0));
    const KendallTauTest beyond = KendallTauPCrit(31, 0.3);
    EXPECT_DOUBLE_EQ(beyond.Critical.P10, 1.645 * e);
    EXPECT_DOUBLE_EQ(beyond.Critical.P05, 1.96 * e);
    EXPECT_DOUBLE_EQ(beyond.Critical.P01, 2.576 * e);
}

}  // namespace
}  // namespace tesmora::stats
