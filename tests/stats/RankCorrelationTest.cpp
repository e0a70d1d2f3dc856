#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "stats/KernelState.hpp"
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
        {"one case", {1}, {2}, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(KendallTauA(c.x, c.y), c.tau, 1e-12) << c.what;
}

TEST(RankCorrelation, TheLogLinearCountEqualsThePairwiseCountOnTiedData) {
    std::mt19937 random(40);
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
        const double p = c.spearman ? SpearmanRhoP(c.nOrDf, c.coefficient) : KendallTauP(c.nOrDf, c.coefficient);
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
    EXPECT_EQ(CorrFisherZ(1.0), 1e9);
    EXPECT_EQ(InverseFisherZ(-150.0), -1.0);
    EXPECT_EQ(InverseFisherZ(1e-9), 1e-9);
}

}  // namespace
}  // namespace tesmora::stats
