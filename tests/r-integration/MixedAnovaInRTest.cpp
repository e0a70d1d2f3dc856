// These tests run the installed R on designs of the mixed analysis of variance (code 24).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "comparisons/MixedAnova.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"

namespace tesmora::comparisons {
namespace {

using test::Lines;
using test::RRunProgram;

// A design: per case its group and its values on the trials.
struct Design {
    // Shown by SCOPED_TRACE, so a failed comparison names its design.
    const char* Name;
    std::vector<int> Sizes;  // of groups 1, 2, ...
    // Count of values each case gets, one per trial, written as the columns after the group in
    // mixed.txt.
    int Trials;
};

struct Case {
    // 1-based, taken from the index in Sizes plus one; R reads it as the factor in column 1.
    int Group;
    std::vector<double> Values;
};

// Values with one decimal, group and trial effects, a case effect and noise, from a fixed sequence.
std::vector<Case> Cases(const Design& design, unsigned seed) {
    // Linear congruential stream in wrapping unsigned arithmetic, so one seed always gives the
    // same cases. Each draw keeps bits 8 and up, giving 0.000 to 0.999 in steps of 0.001.
    unsigned state = seed;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<double>((state >> 8) % 1000) / 1000.0;
    };
    std::vector<Case> cases;
    for (std::size_t g = 0; g < design.Sizes.size(); ++g) {
        for (int c = 0; c < design.Sizes[g]; ++c) {
            Case one{static_cast<int>(g) + 1, {}};
            // Case effect, drawn once per case and added to each of its trials, in [0, 3).
            const double level = 3 * next();
            for (int t = 0; t < design.Trials; ++t) {
                // Odd-numbered group indexes double the trial slope (1 + g % 2), and noise spread
                // grows by 0.3 per trial. For example, g = 1, t = 2 gives 10 + 1 + 0.4·2·2 = 12.6,
                // plus level, plus 4·next()·1.6.
                const double x = 10 + static_cast<double>(g) + 0.4 * t * static_cast<double>(1 + g % 2) + level +
                                 4 * next() * (1 + 0.3 * t);
                // Keeps one decimal: 12.34 becomes 123.4, rounds to 123, then 12.3.
                one.Values.push_back(std::round(x * 10) / 10);
            }
            cases.push_back(one);
        }
    }
    return cases;
}

// R's figures of the design in mixed.txt: aov's strata, the unweighted trial sum of squares, the
// epsilons and Welch's test of the case means; groups of fewer than two cases left out as the
// program leaves them out.
const Lines kScript = {
    "d <- read.table(\"mixed.txt\")",
    "d <- d[d[[1]] %in% as.numeric(names(which(table(d[[1]]) >= 2))), ]",
    "g <- factor(d[[1]]); Y <- as.matrix(d[-1]); N <- nrow(Y); V <- ncol(Y); G <- nlevels(g); k <- V - 1",
    "long <- data.frame(y = as.vector(Y), g = rep(g, V), trial = factor(rep(1:V, each = N)), id = factor(rep(1:N, V)))",
    "s <- summary(aov(y ~ g * trial + Error(id/trial), long))",
    "b <- s[[\"Error: id\"]][[1]]; w <- s[[\"Error: id:trial\"]][[1]]",
    "n <- as.vector(table(g)); cell <- apply(Y, 2, function(y) tapply(y, g, mean)); um <- colMeans(cell)",
    "ssT <- G * (G / sum(1 / n)) * sum((um - mean(um))^2)",
    "sph <- stats:::sphericity(SSD(lm(Y ~ g)), X = ~1)",
    "gg <- min(sph$GG.eps, 1); hf <- min((N * k * gg - 2) / (k * (N - 1 - k * gg)), 1)",
    "wt <- oneway.test(rowMeans(Y) ~ g, var.equal = FALSE)",
    "fT <- (ssT / k) / w[3, \"Mean Sq\"]; fGT <- w[2, \"F value\"]; df2 <- w[3, \"Df\"]",
    "out <- c(ssG = b[1, \"Sum Sq\"], ssE1 = b[2, \"Sum Sq\"], pG = b[1, \"Pr(>F)\"], ssGT = w[2, \"Sum Sq\"],",
    "         pGT = w[2, \"Pr(>F)\"], ssE2 = w[3, \"Sum Sq\"], ssT = ssT, pT = pf(fT, k, df2, lower.tail = FALSE),",
    "         gg = gg, hf = hf, hfR = sph$HF.eps,",
    "         pTgg = pf(fT, k * gg, df2 * gg, lower.tail = FALSE), pGThf = pf(fGT, w[2, \"Df\"] * hf, df2 * hf, lower.tail = FALSE),",
    "         welchF = wt$statistic[[1]], welchDf2 = wt$parameter[[2]], welchP = wt$p.value)",
    "writeLines(sprintf(\"%s %.17g\", names(out), out), \"oo1.txt\")",
};

std::map<std::string, double> RFigures(RRunProgram& p, const std::vector<Case>& cases) {
    Lines data;
    // Room for a space and a %.17g double; 17 significant digits let R read back the exact value
    // the program analyses.
    char text[40];
    for (const Case& c : cases) {
        std::string line = std::to_string(c.Group);
        for (const double x : c.Values) {
            std::snprintf(text, sizeof text, " %.17g", x);
            line += text;
        }
        data.push_back(line);
    }
    // A failed write is recorded but the run goes on; the size check in the test then stops the
    // comparisons.
    EXPECT_TRUE(io::WriteTextFile(p.WorkFolder() / "mixed.txt", data));
    return p.RunForFigures(kScript);
}

MixedAnova Analyse(const std::vector<Case>& cases, int groups, int trials) {
    // Trials come before groups here. The ANOVA must be computed before the cross products, since
    // LevelCrossProducts is built from it. Its covariance then feeds the epsilons added last.
    MixedSums sums(trials, groups);
    for (const Case& c : cases) sums.AccumulateMixedCase(c.Group, c.Values);
    MixedAnova anova = ComputeMixedAnova(sums);
    LevelCrossProducts cross(anova);
    for (const Case& c : cases) cross.Add(c.Group, c.Values);
    anova.AddRobustTests(EpsilonCorrections(cross.Covariance(), trials, anova.Cases));
    return anova;
}

TEST(MixedAnovaInR, EveryDesignAgreesWithAovSphericityAndOnewayTest) {
    const Design designs[] = {
        {"three unequal groups, five trials", {7, 12, 9}, 5},
        {"four equal groups, three trials", {5, 5, 5, 5}, 3},
        {"two groups, six trials", {4, 20}, 6},
        {"a group of one case left out", {6, 1, 8}, 4},
    };
    RRunProgram p;
    // Pre-incremented at each use, so the four designs get seeds 2027 to 2030.
    unsigned seed = 2026;
    for (const Design& design : designs) {
        SCOPED_TRACE(design.Name);
        const std::vector<Case> cases = Cases(design, ++seed);
        std::map<std::string, double> r = RFigures(p, cases);
        // The script's out vector names 16 figures. Skipping the design avoids operator[]
        // inserting zeros for absent names.
        if (r.size() != 16u) {
            ADD_FAILURE() << "expected r.size() == 16u, got " << ::testing::PrintToString(r.size());
            continue;
        }
        // The design with a one-case group still passes all three groups; the program is expected
        // to drop that group as the R script does.
        const MixedAnova a = Analyse(cases, static_cast<int>(design.Sizes.size()), design.Trials);
        // Relative tolerance once |want| exceeds 1, absolute below it, so p-values near zero are
        // checked absolutely.
        const auto near = [](double got, double want, double tolerance, const char* what) {
            EXPECT_NEAR(got, want, tolerance * std::max(1.0, std::fabs(want))) << what;
        };
        near(a.Between.Ss, r["ssG"], 1e-10, "groups");
        near(a.Error1.Ss, r["ssE1"], 1e-10, "error 1");
        near(a.Interaction.Ss, r["ssGT"], 1e-10, "interaction");
        near(a.Error2.Ss, r["ssE2"], 1e-10, "error 2");
        near(a.Trial.Ss, r["ssT"], 1e-10, "unweighted trial");
        // P-values get 2e-6, looser than sums of squares, since both sides evaluate F tails.
        near(a.Between.P, r["pG"], 2e-6, "p of the groups");
        near(a.Interaction.P, r["pGT"], 2e-6, "p of the interaction");
        near(a.Trial.P, r["pT"], 2e-6, "p of the trials");
        near(a.Epsilon.GeisserGreenhouse, r["gg"], 1e-10, "GG");
        near(a.Epsilon.HuynhFeldt, r["hf"], 1e-10, "HF");
        near(a.TrialGeisserGreenhouse.P, r["pTgg"], 2e-6, "GG p of the trials");
        near(a.InteractionHuynhFeldt.P, r["pGThf"], 2e-6, "HF p of the interaction");
        // The one-group formula of the epsilon is not R's, which takes N - G.
        if (a.Epsilon.HuynhFeldt < 1) {
            // Checked only below 1, because R's epsilon is also capped at 1 there and both would
            // agree.
            EXPECT_GT(std::fabs(a.Epsilon.HuynhFeldt - r["hfR"]), 1e-6);
        }
        // Every design here has at least two groups of two or more cases, so Welch's test must be
        // available.
        EXPECT_TRUE(a.Welch.Defined);
        near(a.Welch.F, r["welchF"], 1e-9, "Welch F");
        near(a.Welch.Df2, r["welchDf2"], 1e-9, "Welch df");
        near(a.Welch.P, r["welchP"], 2e-6, "Welch p");
    }
}

}  // namespace
}  // namespace tesmora::comparisons
