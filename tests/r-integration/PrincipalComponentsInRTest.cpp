// Principal component analysis (code 75) run end to end by the installed R.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

#include "io/FileIo.hpp"
#include "r-integration/FactorRunInR.hpp"
#include "rbridge/EfaData.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/ROracle.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;

// In R:
//   d <- data.frame(a=c(1.5,2.0,3.2,4.1,10.3,11.0,12.4,20.1,21.7,5.5,8.8,15.2),
//                   b=c(2.2,1.1,4.0,3.3,9.1,12.5,10.2,25.0,19.4,6.1,7.7,14.9),
//                   c=c(5.0,3.1,4.4,6.2,1.0,2.3,2.2,9.5,8.1,7.0,3.9,6.6),
//                   e=c(7,3,5,8,2,4,3,1,6,9,5,2))
// With a unit, each value times it: "e-9" gives d * 1e-9.
std::vector<test::TestVariable> FourCorrelatedVariables(const std::string& unit = "") {
    std::vector<test::TestVariable> variables{
        {"a", {"1.5", "2.0", "3.2", "4.1", "10.3", "11.0", "12.4", "20.1", "21.7", "5.5", "8.8", "15.2"}},
        {"b", {"2.2", "1.1", "4.0", "3.3", "9.1", "12.5", "10.2", "25.0", "19.4", "6.1", "7.7", "14.9"}},
        {"c", {"5.0", "3.1", "4.4", "6.2", "1.0", "2.3", "2.2", "9.5", "8.1", "7.0", "3.9", "6.6"}},
        {"e", {"7", "3", "5", "8", "2", "4", "3", "1", "6", "9", "5", "2"}}};
    for (test::TestVariable& variable : variables) {
        for (std::string& value : variable.Cells) value += unit;
    }
    return variables;
}

struct PcaInR : test::FactorRunInR {
    // Runs the analysis of the four variables in the unit, saving the scores, with the page as
    // `set` leaves it.
    explicit PcaInR(const std::function<void(RAnalysisDialog&)>& set, const std::string& unit = "")
        : FactorRunInR(FourCorrelatedVariables(unit), PrincipalComponentsCode, [&](RAnalysisDialog& page) {
              page.saveComponents.Checked = true;
              set(page);
          }) {}
    // The rows of the four variables after the line starting with `title`, with its header.
    Lines Table(const std::string& title) { return test::From(report, title, 6); }
};

std::string Row(const std::string& name, int index, const std::string& cells) {
    return "  " + std::to_string(index) + "\t" + test::Padded(name) + "\t" + cells;
}

// Micro-unit values (the variances of d * 1e-9 are about 1e-17) vary as much as any others: all
// four inputs are analysed and give the same components.
TEST(PrincipalComponentsInR, EigenvaluesLoadingsAndScoresAreRsInAnyUnit) {
    for (const char* unit : {"", "e-9"}) {
        SCOPED_TRACE(std::string("unit ") + unit);
        PcaInR p([](RAnalysisDialog& page) { page.componentNoRotation.Click(); }, unit);
        const Lines& report = p.report;

        // prcomp(d, scale. = TRUE)$sdev^2 and prcomp(d * 1e-9, scale. = TRUE)$sdev^2: both
        // 2.49813542 1.21745514 0.25999306 0.02441638; the two above the threshold 1 are kept.
        EXPECT_EQ(test::From(report, "Index\tvalue", 5),
                  (Lines{"Index\tvalue\tvar. (%)\tCum%", "  1\t2.498\t62.45\t62.45", "  2\t1.217\t30.44\t92.89",
                         "  3\t0.260\t6.50\t99.39", "  4\t0.024\t0.61\t100.00"}))
            << ::testing::PrintToString(report);
        // psych::principal(d, nfactors = 2, rotate = "none")$loadings, and for d * 1e-9
        // p$rotation[, 1:2] %*% diag(p$sdev[1:2]) of the prcomp above, turned by the sign rule:
        //   a 0.9633318 -0.0191676; b 0.9880932 0.0222603; c 0.5383240 0.7860051; e -0.5513676 0.7738141
        EXPECT_EQ(test::From(report, "Index\tVariable      \tPComp1", 5),
                  (Lines{"Index\tVariable      \tPComp1\tPComp2", "  1\t" + test::Padded("a") + "\t 0.963\t-0.019",
                         "  2\t" + test::Padded("b") + "\t 0.988\t 0.022",
                         "  3\t" + test::Padded("c") + "\t 0.538\t 0.786",
                         "  4\t" + test::Padded("e") + "\t-0.551\t 0.774"}));
        // round(scale(d) %*% A %*% diag(1/sqrt(ev[1:2])), 4), A the eigenvectors turned by the sign
        // rule and ev <- eigen(cor(d))$values; the same for d * 1e-9.
        EXPECT_EQ(p.t.Data().Cell(5, 0), "PComp1");
        EXPECT_EQ(p.Column(5), "-1.0696,-0.911,-0.7516,-0.85,-0.0943,0.0639,0.0969,2.116,1.3518,-0.6393,-0.2753,0.9627,");
        EXPECT_EQ(p.Column(6), "0.6197,-0.8581,-0.0296,1.1652,-1.6298,-0.7989,-1.0831,0.2511,1.1368,1.6183,-0.1576,-0.2338,");
        EXPECT_FALSE(fs::exists(p.t.Frame().RWorkFolder / "eigen.txt")) << "work files are deleted at the end";
    }
}

// No eigenvalue of the four (2.498 1.217 0.260 0.024, as above) exceeds the threshold 3: the
// report says so and shows no loading table, and nothing is saved.
TEST(PrincipalComponentsInR, AThresholdNoEigenvaluePassesKeepsNoComponent) {
    PcaInR p([](RAnalysisDialog& page) {
        page.componentNoRotation.Click();
        page.componentEigenvalue.Text = "3";
    });
    EXPECT_TRUE(test::Has(p.report, "No eigenvalue exceeds the threshold, so there is no component to keep."))
        << ::testing::PrintToString(p.report);
    EXPECT_FALSE(test::HasStart(p.report, "Matrix of Principal Component Loadings"));
    EXPECT_EQ(p.t.Data().ColCount(), 5);
    EXPECT_TRUE(test::Has(p.report, "References"));
}

// Alpha and omega of the four variables, also the independent way:
//   a <- psych::alpha(d, check.keys = FALSE)$total$raw_alpha            0.6226536
//   n <- 12; k <- 4; 1 - (1 - a) * qf(c(0.975, 0.025), n - 1, (n - 1) * (k - 1))
//                                                                      0.08974041 0.87816983
// omega of the one-factor model and its Wald interval by the delta method, from the model's
// estimates and their robust covariance:
//   f <- lavaan::cfa("f =~ a + b + c + e", d, estimator = "MLR", missing = "ml", std.lv = TRUE)
//   est <- lavaan::coef(f); V <- lavaan::vcov(f)
//   l <- est[grep("=~", names(est))]; th <- est[grep("~~", names(est))]
//   S <- sum(l); E <- sum(th); omega <- S^2 / (S^2 + E)                 0.9570447
//   g <- setNames(numeric(length(est)), names(est))
//   g[names(l)] <- 2 * S * E / (S^2 + E)^2; g[names(th)] <- -S^2 / (S^2 + E)^2
//   omega + qnorm(c(0.025, 0.975)) * sqrt(drop(t(g) %*% V %*% g))     0.9150761 0.9990132
TEST(PrincipalComponentsInR, ReliabilityIsRs) {
    PcaInR p([](RAnalysisDialog& page) {
        page.componentNoRotation.Click();
        page.reliability.Checked = true;
    });
    EXPECT_EQ(test::From(p.report, "alpha =", 5),
              (Lines{"alpha =\t0.623\t  - Cronbach's alpha", "CI_0.95 for alpha: (0.090; 0.878)", "",
                     "omega =\t0.957\t  - McDonald's omega", "CI_0.95 for omega: (0.915; 0.999)"}))
        << ::testing::PrintToString(p.report);
}

// With s = a + b beside the four, lavaan finds no solution of the one-factor model:
//   d$s <- round(d$a + d$b, 1); x <- d; names(x) <- paste0("i", 1:5)
//   f <- lavaan::cfa("f =~ i1 + i2 + i3 + i4 + i5", x, estimator = "MLR", missing = "ml", std.lv = TRUE)
//   lavaan::lavInspect(f, "converged")                                  FALSE
// so omega is not told (its estimate would print as 0.985); alpha still is:
//   a <- psych::alpha(d, check.keys = FALSE)$total$raw_alpha            0.7672390
//   1 - (1 - a) * qf(c(0.975, 0.025), 11, 44)                           0.4642950 0.9235778
TEST(PrincipalComponentsInR, OmegaOfAModelWithoutSolutionIsNotTold) {
    std::vector<test::TestVariable> variables = FourCorrelatedVariables();
    test::TestVariable sum{"s", {}};
    for (std::size_t c = 0; c < variables[0].Cells.size(); ++c) {
        char cell[16];
        std::snprintf(cell, sizeof cell, "%.1f", std::stod(variables[0].Cells[c]) + std::stod(variables[1].Cells[c]));
        sum.Cells.emplace_back(cell);
    }
    variables.push_back(sum);
    test::FactorRunInR p(variables, PrincipalComponentsCode, [](RAnalysisDialog& page) {
        page.componentNoRotation.Click();
        page.reliability.Checked = true;
    });
    EXPECT_EQ(test::From(p.report, "alpha =", 4),
              (Lines{"alpha =\t0.767\t  - Cronbach's alpha", "CI_0.95 for alpha: (0.464; 0.924)", "",
                     "  - McDonald's omega cannot be computed for some reason."}))
        << ::testing::PrintToString(p.report);
}

// dt <- as.data.frame(scale(d)); set.seed(123); o <- MASS::cov.mcd(dt, quantile.used = nrow(dt)*.75)
// round(mahalanobis(dt, o$center, o$cov), 4): 4.9480 4.4810 3.3481 2.6936 3.1193 5.3055 3.4391
//   1067.3276 211.5433 3.6817 0.9838 301.9167; n = 12 gives K = 1 and 1067.3276 / 301.9167 > 1.095.
TEST(PrincipalComponentsInR, ExtremeCasesAreRsRobustDistances) {
    PcaInR p([](RAnalysisDialog& page) {
        page.componentNoRotation.Click();
        page.saveComponents.Checked = false;
        page.extremeCases.Checked = true;
        page.saveExtremity.Checked = true;
    });
    EXPECT_EQ(test::From(p.report, "A case is considered to be an outlier", 5),
              (Lines{"A case is considered to be an outlier if GMD > Dmin = 1067.318",
                     "The final decision requires thoughtful reasoning.", "", "GMD\tCase number", "1067.328\t8"}))
        << ::testing::PrintToString(p.report);
    EXPECT_EQ(p.t.Data().Cell(5, 0), "Outli");
    // A case value keeps 8 characters: 1067.3276 is cut to 1067.327.
    EXPECT_EQ(p.Column(5), "4.948,4.481,3.3481,2.6936,3.1193,5.3055,3.4391,1067.327,211.5433,3.6817,0.9838,301.9167,");
}

// L <- unclass(psych::principal(d, nfactors = 2, rotate = "none")$loadings)
TEST(PrincipalComponentsInR, RotationsAreRs) {
    {
        // varimax(L, normalize = TRUE, eps = 1e-5): loadings a 0.950490 0.157940, b 0.967228
        // 0.203208, c 0.384941 0.871445, e -0.684008 0.659491; colSums(loadings^2) 2.45501 1.26058
        PcaInR p([](RAnalysisDialog& page) { page.componentVarimax.Click(); });
        EXPECT_EQ(p.Table("Rotated Matrix of Principal Component Loadings"),
                  (Lines{"Rotated Matrix of Principal Component Loadings (Orthogonal Varimax method)",
                         "(Correlations between variables and rotated components)", "Index\tVariable      \tComp1\tComp2",
                         Row("a", 1, " 0.950\t 0.158"), Row("b", 2, " 0.967\t 0.203"), Row("c", 3, " 0.385\t 0.871")}))
            << ::testing::PrintToString(p.report);
        EXPECT_EQ(test::From(p.report, "Explained", 4),
                  (Lines{"Explained\t", " - variance:      \t\t 2.455\t 1.261", " - variance %:    \t\t 61.38\t 31.51",
                         " - cumulative %:   \t\t 61.38\t 92.89"}));
        EXPECT_EQ(p.t.Data().Cell(5, 0), "Comp1");
        EXPECT_EQ(p.t.Vars().Cell(table::VarLongName, 6), "Rotated component 2");
    }
    {
        // promax(L, m = 4)$loadings: a 0.952836 0.141991, b 0.970277 0.186972, c 0.398472 0.864873;
        // psych::principal(d, rotate = "promax", nfactors = 2)$Phi[1, 2] 0.00117663
        PcaInR p([](RAnalysisDialog& page) { page.componentPromax.Click(); });
        EXPECT_EQ(p.Table("Rotated Component Matrix / Pattern matrix (Oblique Promax"),
                  (Lines{"Rotated Component Matrix / Pattern matrix (Oblique Promax method, kappa=4)",
                         "Index\tVariable      \tComp1\tComp2", Row("a", 1, " 0.953\t 0.142"),
                         Row("b", 2, " 0.970\t 0.187"), Row("c", 3, " 0.398\t 0.865"), Row("e", 4, "-0.674\t 0.671")}))
            << ::testing::PrintToString(p.report);
        EXPECT_EQ(test::From(p.report, "Correlation Matrix of Rotated Components", 4),
                  (Lines{"Correlation Matrix of Rotated Components", "\tComp1\tComp2", "Comp1\t1.000\t0.001",
                         "Comp2\t0.001\t1.000"}));
    }
    {
        // o <- psych::principal(d, 2, residuals = FALSE, rotate = "oblimin", covar = FALSE,
        //   normalize = TRUE, scores = TRUE, oblique.scores = TRUE, method = "regression")
        // o$loadings: a 0.963118 0.0171599, b 0.985680 0.0594963, c 0.496499 0.8058248, e -0.591178 0.7525616
        // o$Structure: a 0.963370 0.0312808, ..., e -0.580144 0.7438940; o$Phi[1, 2] 0.0146616
        // round(o$scores[, 1], 4)
        PcaInR p([](RAnalysisDialog& page) { page.componentOblimin.Click(); });
        EXPECT_EQ(p.Table("Rotated Component Matrix / Pattern matrix (Oblique Oblimin"),
                  (Lines{"Rotated Component Matrix / Pattern matrix (Oblique Oblimin method)",
                         "Index\tVariable      \tComp1\tComp2", Row("a", 1, " 0.963\t 0.017"),
                         Row("b", 2, " 0.986\t 0.059"), Row("c", 3, " 0.496\t 0.806"), Row("e", 4, "-0.591\t 0.753")}))
            << ::testing::PrintToString(p.report);
        EXPECT_EQ(test::From(p.report, "Correlation Matrix of Rotated Components", 4)[2], "Comp1\t1.000\t0.015");
        const Lines structure = p.Table("Structure matrix");
        EXPECT_EQ(structure[2], Row("a", 1, " 0.963\t 0.031"));
        EXPECT_EQ(structure[5], Row("e", 4, "-0.580\t 0.744"));
        EXPECT_EQ(p.t.Data().Cell(5, 0), "Comp1");
        EXPECT_EQ(p.Column(5), "-1.0922,-0.878,-0.75,-0.8934,-0.0328,0.094,0.1377,2.105,1.308,-0.6999,-0.2692,0.9709,");
    }
}

// A loading as the tables show it: three decimals after a blank, or after its minus sign.
std::string LoadingCell(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", x);
    const std::string shown = std::string(text) == "-0.000" ? "0.000" : text;
    return shown.starts_with('-') ? shown : " " + shown;
}

// Twelve items of three correlated factors (tests/fixtures/pca/somanxdep.txt), written by R:
//   set.seed(12); n <- 300; Phi <- matrix(c(1, .5, .5, .5, 1, .1, .5, .1, 1), 3)
//   f <- matrix(rnorm(n * 3), n) %*% chol(Phi)
//   item <- function(j, l) round(f[, j] * l + rnorm(n) * sqrt(1 - l^2), 3)
//   d <- data.frame(sapply(1:4, function(i) item(1, .6)), sapply(1:4, function(i) item(2, .8)),
//                   sapply(1:4, function(i) item(3, .75)))
//   names(d) <- c(paste0("som", 1:4), paste0("anx", 1:4), paste0("dep", 1:4))
//   d$som2[c(5, 17)] <- NA; d$anx3[40] <- NA; d$dep4[101] <- NA
// The Promax of the program's loadings puts som, anx and dep in this order, while
// psych::principal(x, nfactors = 3, rotate = "promax") orders them anx, dep, som and the pattern's
// reflection turns two of its columns: the tables and the saved scores are still one rotation.
TEST(PrincipalComponentsInR, PromaxTablesAndScoresShareTheirComponents) {
    test::FactorRunInR p(test::FixtureVariables("pca/somanxdep.txt", 300), PrincipalComponentsCode,
                         [](RAnalysisDialog& page) {
                             page.componentsByNumber.Click();
                             page.componentNumber.Text = "3";
                             page.componentPromax.Click();
                             page.saveComponents.Checked = true;
                         });
    // psych's columns matched to the factors by their marker items and signed so that these load
    // positively, then written by o().
    std::map<std::string, double> oracle;
    test::RunOracle(p.t.Program(), fs::canonical(p.t.Frame().RWorkFolder),
                    {
                        test::kOracleWriter,
                        "x <- na.omit(read.delim(" +
                            RString((fs::path(TESMORA_FIXTURES) / "pca" / "somanxdep.txt").string()).value() + "))",
                        "p <- psych::principal(x, nfactors = 3, rotate = \"promax\")",
                        "L <- unclass(p$loadings)",
                        "g <- sapply(0:2, function(f) which.max(abs(colSums(L[4 * f + 1:4, ]))))",
                        "s <- sapply(0:2, function(f) sign(sum(L[4 * f + 1:4, g[f + 1]])))",
                        "P <- L[, g] %*% diag(s); S <- p$Structure[, g] %*% diag(s)",
                        "F <- p$scores[, g] %*% diag(s); Phi <- diag(s) %*% p$Phi[g, g] %*% diag(s)",
                        "for (j in 1:3) { for (v in 1:12) { o(paste0('P', v, '.', j), P[v, j]); "
                        "o(paste0('S', v, '.', j), S[v, j]) }; for (i in 1:3) o(paste0('Phi', i, '.', j), Phi[i, j]); "
                        "for (c in 1:nrow(F)) o(paste0('F', rownames(x)[c], '.', j), F[c, j]) }",
                    },
                    oracle);
    const auto row = [&](const std::string& figure, int v) {
        std::string cells;
        for (int j = 1; j <= 3; ++j) {
            cells += (j > 1 ? "\t" : "") + LoadingCell(oracle.at(figure + std::to_string(v) + "." + std::to_string(j)));
        }
        return cells;
    };
    const std::vector<std::string> names{"som1", "som2", "som3", "som4", "anx1", "anx2",
                                         "anx3", "anx4", "dep1", "dep2", "dep3", "dep4"};
    const Lines pattern = test::From(p.report, "Rotated Component Matrix / Pattern matrix (Oblique Promax", 14);
    const Lines structure = test::From(p.report, "Structure matrix", 14);
    ASSERT_EQ(structure.size(), 14U) << ::testing::PrintToString(p.report);
    for (int v = 1; v <= 12; ++v) {
        char index[16];
        std::snprintf(index, sizeof index, "%3d\t", v);
        const std::string start = index + test::Padded(names[static_cast<std::size_t>(v - 1)]) + "\t";
        EXPECT_EQ(pattern[static_cast<std::size_t>(v + 1)], start + row("P", v));
        EXPECT_EQ(structure[static_cast<std::size_t>(v + 1)], start + row("S", v));
    }
    Lines phi{"Correlation Matrix of Rotated Components", "\tComp1\tComp2\tComp3"};
    for (int i = 1; i <= 3; ++i) {
        std::string line = "Comp" + std::to_string(i);
        for (int j = 1; j <= 3; ++j) {
            char cell[16];
            std::snprintf(cell, sizeof cell, "\t%.3f", oracle.at("Phi" + std::to_string(i) + "." + std::to_string(j)));
            line += cell;
        }
        phi.push_back(line);
    }
    EXPECT_EQ(test::From(p.report, "Correlation Matrix of Rotated Components", 5), phi);

    // The saved Comp1..Comp3 after the twelve items: psych's scores of the same components,
    // rounded to 4 decimals; a case with a missing item has none.
    for (int j = 1; j <= 3; ++j) {
        ASSERT_EQ(p.t.Data().Cell(12 + j, 0), "Comp" + std::to_string(j));
        for (int c = 1; c <= 300; ++c) {
            const std::string figure = "F" + std::to_string(c) + "." + std::to_string(j);
            const std::string cell = p.t.Data().Cell(12 + j, c);
            if (!oracle.contains(figure)) {
                EXPECT_EQ(cell, "") << figure;
                continue;
            }
            ASSERT_NE(cell, "") << figure;
            EXPECT_NEAR(std::stod(cell), oracle.at(figure), 5.0001e-5) << figure;
        }
    }
}

}  // namespace
}  // namespace tesmora::rbridge
