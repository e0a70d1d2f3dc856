// Exploratory factor analysis (code 76) run end to end by the installed R, against psych called
// directly. In R: d <- read.delim("tests/fixtures/efa/nine.txt"); d1 <- d[d$G == 1, 1:9].
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "io/FileIo.hpp"
#include "r-integration/FactorRunInR.hpp"
#include "rbridge/EfaData.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge {
namespace {

namespace fs = std::filesystem;
using test::Lines;

// These tests run exploratory factor analysis through the installed R and compare the report lines
// and saved factor-score columns with the psych or factanal figures quoted in the comments beside
// each check. EfaInR fixes the analysis code to ExploratoryFactorCode, and a callback sets the
// options on the dialog before the run; the report is ready once the constructor returns. EfaRow
// rebuilds the indexed, padded row format the report tables use, so expectations can be written as
// cells alone. The checks read the report through Has, From, HasStart and CountOf, and read saved
// scores through Column.
struct EfaInR : test::FactorRunInR {
    EfaInR(const std::vector<test::TestVariable>& variables, const std::function<void(RAnalysisDialog&)>& set,
           bool english = true)
        : FactorRunInR(variables, ExploratoryFactorCode, set, english) {}
};

// The result is two spaces, the index, a tab, the padded name, a tab, then the cells unchanged,
// e.g. EfaRow("x1", 1, "0.489\t0.511\t1.956") gives "  1\t" + Padded("x1") +
// "\t0.489\t0.511\t1.956". Cells carry their own leading space on non-negative loadings, so the
// caller must write the sign column exactly as the report does.
std::string EfaRow(const std::string& name, int index, const std::string& cells) {
    return "  " + std::to_string(index) + "\t" + test::Padded(name) + "\t" + cells;
}

TEST(ExploratoryFactorsInR, DiagnosticsAndThePromaxModelOfMaximumLikelihoodAreRs) {
    // These are 80 rows of nine variables. Checking saveFactors makes the run write the factor
    // scores back into the table; the column checks below depend on it.
    EfaInR e(test::NineFactorVariables(80, false), [](RAnalysisDialog& page) {
        page.maximumLikelihood.Click();
        page.factorPromax.Click();
        page.saveFactors.Checked = true;
    });
    const Lines& report = e.report;
    // On failure, PrintToString dumps the whole report, which shows where the wording or figures
    // went astray.
    EXPECT_TRUE(test::Has(report, "Method of EFA: Maximum Likelihood (ML)")) << ::testing::PrintToString(report);
    // psych::KMO(d1)$MSA 0.7185337
    EXPECT_TRUE(test::Has(report, "Kaiser-Meyer-Olkin adequacy measure: KMO = 0.719 (good)"));
    // round(eigen(cor(d1))$values, 3): 3.035 1.837 1.377 0.662 0.562 0.517 0.376 0.318 0.315
    EXPECT_EQ(test::From(report, "Index\tvalue", 4),
              (Lines{"Index\tvalue\tvar. (%)\tCum%", "  1\t3.035\t33.72\t33.72", "  2\t1.837\t20.41\t54.13",
                     "  3\t1.377\t15.30\t69.44"}));
    // set.seed(20231); psych::fa.parallel(d1, fm = "ml", fa = "fa", plot = FALSE)$nfact 3
    // round(psych::fa(cor(d1), fm = "ml")$values, 3): 2.441 0.91 0.675 -0.008 ... -0.52
    EXPECT_EQ(test::From(report, "Initial eigenvalues of primary", 6),
              (Lines{"Initial eigenvalues of primary extracted factor structure (EFA eigenvalues)", "Factor\tEigenvalue",
                     "1\t2.441", "2\t0.910", "3\t0.675", "4\t-0.008"}));
    // The number of factors is not fixed here, so the run adopts the 3 offered by parallel
    // analysis. That is why the loading tables below have three factor columns and match
    // psych::fa(d1, 3, ...).
    EXPECT_EQ(test::From(report, "Number of factors offered", 2),
              (Lines{"Number of factors offered by the method of parallel analysis: 3",
                     "QEV-R sets the number of factors to this value."}));
    // 1 - TOL is summary(lm(d1[[j]] ~ ., d1[-j]))$r.squared: 0.489 0.515 ... 0.336
    EXPECT_EQ(test::From(report, "Collinearity diagnostics", 4),
              (Lines{"Collinearity diagnostics", "Index\tVariable      \tR^2\tTOL\tVIF=1/TOL",
                     EfaRow("x1", 1, "0.489\t0.511\t1.956"), EfaRow("x2", 2, "0.515\t0.485\t2.063")}));
    // u <- psych::fa(d1, 3, SMC = TRUE, fm = "ml", rotate = "none", max.iter = 100)
    // round(unclass(u$loadings), 3) and round(u$uniquenesses, 3)
    EXPECT_EQ(test::From(report, "Matrix of Unrotated Factor Loadings", 4),
              (Lines{"Matrix of Unrotated Factor Loadings",
                     "Index\tVariable      \tFactor1\tFactor2\tFactor3\tUniqueness\tCommunality",
                     EfaRow("x1", 1, " 0.654\t-0.089\t-0.501\t0.313\t0.687"),
                     EfaRow("x2", 2, " 0.717\t-0.062\t-0.337\t0.368\t0.632")}));
    // From only returns the first rows of a table, so later variables are looked up anywhere in
    // the report with Has.
    EXPECT_TRUE(test::Has(report, EfaRow("x9", 9, " 0.380\t 0.441\t 0.239\t0.603\t0.397")));
    // The same model by factanal(d1, 3, rotation = "none"), whose own optimizer agrees to 0.001:
    //   x4 0.775 -0.061 0.127; x7 0.312 0.798 0.159
    EXPECT_TRUE(test::Has(report, EfaRow("x4", 4, " 0.775\t-0.060\t 0.127\t0.380\t0.620")));
    // This is also within 0.001 of factanal: 0.311 here against 0.312.
    EXPECT_TRUE(test::Has(report, EfaRow("x7", 7, " 0.311\t 0.798\t 0.159\t0.241\t0.759")));
    // p <- psych::fa(d1, 3, SMC = TRUE, fm = "ml", rotate = "promax", max.iter = 100):
    // STATISTIC 6.178476, dof 12, PVAL 0.906819, rms 0.0245727, RMSEA 0 (0; 0.04682313),
    // TLI 1.099636, null.chisq 217.0599 on null.dof 36;
    // CFI: 1 - max(6.178 - 12, 0) / max(217.06 - 36, 6.178 - 12, 0) = 1
    EXPECT_EQ(test::From(report, "Test of model fit", 8),
              (Lines{"Test of model fit via chi-square statistic C", "C = 6.178, df = 12, p = 0.9068", "",
                     "Some adequacy measures of the explored model", "RMSEA =\t0.000\t\tCI_90 for RMSEA: (0.000; 0.047)",
                     "RMSR =\t0.025\t\tRoot Mean Square of Residuals", "CFI =\t1.000\t\tComparative Fit Index",
                     "TLI =\t1.100\t\tTucker-Lewis Index"}));
    // round(unclass(p$loadings), 3)
    EXPECT_EQ(test::From(report, "Matrix of Rotated Factor Loadings", 3)[2],
              EfaRow("x1", 1, " 0.919\t-0.185\t-0.120\t0.313\t0.687"));
    EXPECT_TRUE(test::Has(report, EfaRow("x6", 6, "-0.163\t 0.856\t-0.066\t0.374\t0.626")));
    // round(p$Phi, 3); round(unclass(p$loadings) %*% p$Phi, 3)
    EXPECT_EQ(test::From(report, "Correlation Matrix of Rotated Latent Factors", 3)[2], "Factor1\t1.000\t0.450\t0.269");
    // The structure matrix is loadings times Phi. Index [3] is its second variable row, x2.
    EXPECT_EQ(test::From(report, "Structure matrix", 4)[3], EfaRow("x2", 2, " 0.795\t 0.339\t 0.195"));
    // round(p$scores[1:5, 1], 4): 1.3325 -1.1129 -0.3644 -0.2487 -1.0684
    EXPECT_EQ(e.t.Data().Cell(10, 0), "Fac1");
    // Column joins the cells with a comma after each one. Scores are rounded to 4 places with
    // trailing zeros dropped, as -0.605 shows.
    EXPECT_TRUE(e.Column(10).starts_with("1.3325,-1.1129,-0.3644,-0.2487,-1.0684,")) << e.Column(10);
    EXPECT_EQ(e.t.Vars().Cell(table::VarLongName, 12), "Factor 3");
    // round(p$scores[76:80, 3], 4): 0.3617 -0.8448 -0.3446 -0.605 2.3454
    EXPECT_TRUE(e.Column(12).ends_with(",0.3617,-0.8448,-0.3446,-0.605,2.3454,")) << e.Column(12);
    EXPECT_EQ(test::CountOf(report, "References"), 1U);
    EXPECT_TRUE(test::HasStart(report, "A scree plot of the initial eigenvalues has been saved to file "));
    // FiguresMissing returns the figure names in the report whose files do not exist, so an empty
    // list means the scree plot was written.
    EXPECT_EQ(test::FiguresMissing(report), Lines{}) << "every figure named is there";
}

// The Hungarian report of the same run says what its fit measures are in Hungarian, with R's
// figures (as above), and nowhere in English.
TEST(ExploratoryFactorsInR, TheHungarianReportNamesItsFitMeasuresInHungarian) {
    // Passing false as the third argument runs the analysis in Hungarian. Saving scores is left
    // off because only the text is checked.
    EfaInR e(
        test::NineFactorVariables(80, false),
        [](RAnalysisDialog& page) {
            page.maximumLikelihood.Click();
            page.factorPromax.Click();
        },
        false);
    const Lines& report = e.report;
    EXPECT_EQ(test::From(report, "A feltárt modell", 5),
              (Lines{"A feltárt modell néhány kiszámítható adekvációs mutatója",
                     "RMSEA =\t0.000\t\tCI_90 RMSEA elméleti értékére: (0.000; 0.047)",
                     "RMSR =\t0.025\t\tA reziduumok négyzetes átlagának gyöke",
                     "CFI =\t1.000\t\tÖsszehasonlító illeszkedési mutató", "TLI =\t1.100\t\tTucker-Lewis-féle mutató"}))
        << ::testing::PrintToString(report);
    // Each line is searched for the English phrases, including "adequacy" from the English
    // heading, so no untranslated wording may appear anywhere.
    for (const std::string& line : report) {
        for (const char* english : {"Root Mean Square", "Comparative Fit", "Tucker-Lewis Index", "adequacy"})
            EXPECT_EQ(line.find(english), std::string::npos) << line;
    }
}

TEST(ExploratoryFactorsInR, PrincipalAxesAndMinimumResidualAreRs) {
    {
        // v <- psych::fa(d1, 2, SMC = TRUE, fm = "pa", rotate = "varimax", max.iter = 100)
        // round(unclass(v$loadings), 3): x1 0.586 0.093; colSums(unclass(v$loadings)^2) 2.334 1.473
        // STATISTIC 56.2813, dof 19, PVAL 1.476428e-05, rms 0.1009503, RMSEA 0.1561056 (0.1109835;
        // 0.2060113), TLI 0.601386; CFI 1 - max(56.2813 - 19, 0) / max(217.0599 - 36, 56.2813 - 19, 0)
        // = 0.7941; round(v$scores[1:4, 2], 4): 2.1487 1.2696 -1.2864 -0.237
        EfaInR e(test::NineFactorVariables(80, false), [](RAnalysisDialog& page) {
            // Principal axis extraction with varimax and a fixed number of factors is used to
            // match fm = "pa", rotate = "varimax" with 2 factors.
            page.principalAxis.Click();
            page.factorVarimax.Click();
            page.factorsByNumber.Click();
            // The number is entered as text, as the dialog field holds it.
            page.factorNumber.Text = "2";
            page.saveFactors.Checked = true;
        });
        EXPECT_EQ(test::From(e.report, "Matrix of Rotated Factor Loadings", 3),
                  (Lines{"Matrix of Rotated Factor Loadings (Varimax rotation, correlations between variables and the "
                         "latent factors of the model)",
                         "Index\tVariable      \tFactor1\tFactor2\tUniqueness\tCommunality",
                         EfaRow("x1", 1, " 0.586\t 0.093\t0.648\t0.352")}))
            << ::testing::PrintToString(e.report);
        EXPECT_EQ(test::From(e.report, "Number of factors used", 1)[0],
                  "Number of factors used in the analysis (fixed by the user): 2");
        // The variance row is the column sums of squared rotated loadings, 2.334 and 1.473 as in
        // R.
        EXPECT_TRUE(test::Has(e.report, " - variance:      \t\t 2.334\t 1.473"));
        // A p value of 1.476e-05 prints as 0.0000 at four decimals.
        EXPECT_EQ(test::From(e.report, "Test of model fit", 8),
                  (Lines{"Test of model fit via chi-square statistic C", "C = 56.281, df = 19, p = 0.0000", "",
                         "Some adequacy measures of the explored model",
                         "RMSEA =\t0.156\t\tCI_90 for RMSEA: (0.111; 0.206)",
                         "RMSR =\t0.101\t\tRoot Mean Square of Residuals", "CFI =\t0.794\t\tComparative Fit Index",
                         "TLI =\t0.601\t\tTucker-Lewis Index"}));
        // With two factors saved, column 11 holds the second factor's scores.
        EXPECT_TRUE(e.Column(11).starts_with("2.1487,1.2696,-1.2864,-0.237,")) << e.Column(11);
        // Varimax keeps the factors uncorrelated, so no factor correlation matrix is printed.
        EXPECT_FALSE(test::HasStart(e.report, "Correlation Matrix of Rotated Latent Factors"));
    }
    {
        // o <- psych::fa(d1, 3, SMC = TRUE, fm = "minres", rotate = "oblimin", max.iter = 100)
        // round(unclass(o$loadings), 3): x4 0.436 0.467 0.177; round(o$Phi, 3)[1, ] 1 0.31 0.202;
        // round(psych::fa(d1, 3, SMC = TRUE, fm = "minres", rotate = "none", max.iter = 100)$uniquenesses, 3)[4]
        // 0.391; STATISTIC 6.521074, dof 12, PVAL 0.8875752, rms 0.0227311, TLI 1.093772
        EfaInR e(test::NineFactorVariables(80, false), [](RAnalysisDialog&) {});
        // The empty callback leaves the dialog defaults, which give MinRes with oblimin and three
        // factors, per the R call above.
        EXPECT_TRUE(test::Has(e.report, "Method of EFA: Minimum Residual (MinRes)"));
        // Uniqueness 0.391 comes from the unrotated fit. Communality is 1 - 0.391 = 0.609, and
        // rotation leaves both unchanged.
        EXPECT_TRUE(test::Has(e.report, EfaRow("x4", 4, " 0.436\t 0.467\t 0.177\t0.391\t0.609")))
            << ::testing::PrintToString(e.report);
        EXPECT_EQ(test::From(e.report, "Correlation Matrix of Rotated Latent Factors", 3)[2],
                  "Factor1\t1.000\t0.310\t0.202");
        EXPECT_TRUE(test::Has(e.report, "C = 6.521, df = 12, p = 0.8876"));
        EXPECT_TRUE(test::Has(e.report, "TLI =\t1.094\t\tTucker-Lewis Index"));
    }
}

// A variable that is the sum of two others: eigen(cor(d)) has a value below 1e-6.
TEST(ExploratoryFactorsInR, ALinearlyDependentVariableEndsTheRunWithTheWarning) {
    // This test appends a tenth variable, s = x1 + x2, so the correlation matrix is singular.
    std::vector<test::TestVariable> variables = test::NineFactorVariables(80, false);
    test::TestVariable sum{"s", {}};
    for (std::size_t c = 0; c < 80; ++c) {
        // Each cell goes through stod and to_string, so s keeps six decimals per cell. The loop
        // bound of 80 must match the row count passed to NineFactorVariables.
        sum.Cells.push_back(std::to_string(std::stod(variables[0].Cells[c]) + std::stod(variables[1].Cells[c])));
    }
    variables.push_back(sum);
    EfaInR e(variables, [](RAnalysisDialog&) {});
    EXPECT_EQ(test::From(e.report, "*** WARNING", 3),
              (Lines{"*** WARNING",
                     "  - Among the input variables there is at least one that is a linear function of the others.",
                     "  - Omit these variables and repeat the analysis."}))
        << ::testing::PrintToString(e.report);
    // The run stops at the warning, before the adequacy measure and everything after it.
    EXPECT_FALSE(test::HasStart(e.report, "Kaiser-Meyer-Olkin"));
    // A run that ends on this warning prints no references.
    EXPECT_EQ(test::CountOf(e.report, "References"), 0U);
}

// Rule 3 with the threshold 9 above every eigenvalue of the nine variables.
TEST(ExploratoryFactorsInR, NoEigenvalueAboveTheThresholdEndsTheGroup) {
    // The eigenvalues of a nine-variable correlation matrix sum to 9 and the largest is 3.035, so
    // none exceeds a threshold of 9 and zero factors are chosen.
    EfaInR e(test::NineFactorVariables(80, false), [](RAnalysisDialog& page) {
        page.factorsByComponentEigenvalue.Click();
        page.componentEigenvalueLimit.Text = "9";
    });
    EXPECT_EQ(test::From(e.report, "Number of factors used", 2),
              (Lines{"Number of factors used in the analysis (number of PCA eigenvalues > specified threshold): 0",
                     "Threshold of eigenvalues = 9.00"}))
        << ::testing::PrintToString(e.report);
    EXPECT_TRUE(test::Has(e.report, "No eigenvalue exceeds the threshold, so there is no factor to extract."));
    // With zero factors, nothing is extracted, so no loading table appears.
    EXPECT_FALSE(test::HasStart(e.report, "Matrix of Unrotated Factor Loadings"));
    // Unlike the singular case, this run still reaches the references, which are printed once.
    EXPECT_EQ(test::CountOf(e.report, "References"), 1U);
}

}  // namespace
}  // namespace tesmora::rbridge
