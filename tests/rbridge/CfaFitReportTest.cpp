// The fit report of a confirmatory factor model from figures set directly: its columns, the
// program's own chi-square p-values, the limits of the printed numbers and the warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rbridge/RRunFixture.hpp"
#include "rbridge/factor/CfaFitReport.hpp"
#include "support/ReportLines.hpp"

namespace tesmora::rbridge::factor {
namespace {

using Lines = std::vector<std::string>;

// The first figure fills the standard estimator's column and the second the robust one's, so with
// estimator 1 they print under ML and MLMV.
CfaMeasure Both(double standard, double robust) { return {standard, robust}; }

// Two factors of two items, fitted by ML and MLMV.
CfaModel TwoFactorModel() { return {{"a1", "a2", "b1", "b2"}, {{0, 1}, {2, 3}}, {"anx", "dep"}, "", "GenFac"}; }

// The figures are picked to reach the printing limits: AIC 123456.7 prints whole as 123457, BIC
// -12.34 prints as -12.3, and RMSEA 0.0123 prints to three places as 0.012.
CfaFigures Figures() {
    CfaFigures f;
    // Chi^2/df is derived by the report: 3.2 / 8 = 0.40 and 2.5 / 8 = 0.3125, printed as 0.31.
    f.ChiSquare = Both(3.2, 2.5);  // R: pchisq(3.2, 8, lower.tail = FALSE) = 0.9211865
    f.Df = Both(8, 8);             // R: pchisq(2.5, 8, lower.tail = FALSE) = 0.9617309
    // The baseline p-values straddle the cut: 0.000494 prints as "< .001", while 0.000603 rounds
    // up and prints as 0.001.
    f.BaselineChiSquare = Both(27.9, 27.4);  // R: pchisq(27.9, 8, lower.tail = FALSE) = 0.000494
    f.BaselineDf = Both(8, 8);               // R: pchisq(27.4, 8, lower.tail = FALSE) = 0.000603
    f.AIC = Both(123456.7, 123456.7);
    f.BIC = Both(-12.34, -12.34);
    f.RMSEA = Both(0.0123, 0.02);
    f.RMSEALower = Both(0, 0);
    // A kNoFigure value prints as NA, as the robust CI_upp cell expects.
    f.RMSEAUpper = Both(0.1, kNoFigure);
    // A pClose of 0.00005 prints as "< 0.001", a different form from the p-value rows' "< .001".
    f.RMSEAPClose = Both(0.00005, 0.5);
    f.CFI = Both(0.99, 1);
    f.TLI = Both(1.02, 1.01);
    f.SRMR = Both(0.031, 0.031);
    // The rows follow the model's factors and the entries follow each factor's items. A negative
    // loading keeps its minus sign where a positive one gets a leading space, as in "-0.400"
    // against " 0.800".
    f.Loadings = {{0.8, 0.6}, {-0.4, 0.7}};
    f.Communalities = {{0.64, 0.36}, {0.16, 0.49}};
    // Only the anx-dep entry is a figure, and the expected report lists that single pair with
    // 0.250.
    f.FactorCorrelations = {{kNoFigure, 0.25}, {kNoFigure, kNoFigure}};
    return f;
}

// A fresh program is built in the chosen language for each call, so reports never mix. The report
// is written from the given figures with the settings' estimator and its lines are returned. With
// improved left null, every table has only the initial model's two columns.
Lines FitReport(const CfaModel& model, const CfaFigures& initial, const CfaFigures* improved = nullptr,
             int estimator = 1, bool english = true) {
    test::RRunProgram p(english);
    const CfaSettings settings{.Estimator = estimator};
    WriteCfaFitReport(*p.f.program, {.Model = model, .Settings = settings, .Initial = initial, .Improved = improved});
    return p.Report();
}

// The lines from `first` to the next empty line.
Lines Section(const Lines& report, const std::string& first) {
    // If `first` is not in the report, begin is end and the result is empty, so a failed lookup
    // shows up as an unequal list rather than a crash.
    const auto begin = std::find(report.begin(), report.end(), first);
    // The search for the empty line starts at `first` itself, so the section stops at the first
    // blank line after it.
    return Lines(begin, std::find(begin, report.end(), std::string()));
}

TEST(CfaFitReport, TwoColumnsWithoutAnImprovedModel) {
    // Only the MLMV fit's standardized loadings, communalities and factor correlations appear, so
    // those tables carry MLMV in both column heads.
    const Lines report = FitReport(TwoFactorModel(), Figures());
    EXPECT_EQ(report, (Lines{"",
                             "In the subsequent sections we use the following notations:",
                             "ML: Starting model fitting with standard ML estimation",
                             "MLMV: Starting model fitting with robust MLMV estimation",
                             "",
                             "Testing the specified factor model",
                             "Measure\tML\tMLMV",
                             "Chi^2\t3.20\t2.50",
                             "df\t8\t8",
                             "Chi^2/df\t0.40\t0.31",
                             "p-value\t0.921\t0.962",
                             "",
                             "Testing the baseline model",
                             "Measure\tML\tMLMV",
                             "Chi^2\t27.90\t27.40",
                             "df\t8\t8",
                             "p-value\t< .001\t0.001",
                             "",
                             "Fit indices for the different methods/models",
                             "Measure\tML\tMLMV",
                             "AIC\t123457\t123457\t  - Akaike Information Criterion",
                             "BIC\t-12.3\t-12.3\t  - Bayesian Information Criterion",
                             "RMSEA\t0.012\t0.020\t  - Root Mean Square Error of Approximation",
                             "CI_low\t0.000\t0.000\t  - 90 Percent confidence interval - lower",
                             "CI_upp\t0.100\tNA\t  - 90 Percent confidence interval - upper",
                             "pClose\t< 0.001\t0.500\t  - p-value: RMSEA <= 0.05",
                             "CFI\t0.990\t1.000\t  - Comparative Fit Index",
                             "TLI\t1.020\t1.010\t  - Tucker-Lewis Index",
                             "SRMR\t0.031\t0.031\t  - Standardized Root Mean Square Residual",
                             "",
                             "Standardized factor loadings and communalities",
                             "\tMLMV\tMLMV",
                             "anx\tLoading\tCommun.",
                             "a1\t 0.800\t 0.640",
                             "a2\t 0.600\t 0.360",
                             "\tMLMV\tMLMV",
                             "dep\tLoading\tCommun.",
                             "b1\t-0.400\t 0.160",
                             "b2\t 0.700\t 0.490",
                             "",
                             "Pairwise standardized covariance (= correlation) estimates of the latent factors",
                             "F(i)\tF(j)\tMLMV",
                             "anx\tdep\t 0.250"}));
}

// What each kind of run leaves out or adds, in both languages where the words differ.
TEST(CfaFitReport, SaturationEstimatorsAndWarnings) {
    CfaFigures saturated = Figures();
    // With df zero, Chi^2/df and the p-value print as NA rather than dividing by zero, and a
    // warning about the zero df is added.
    saturated.Df = Both(0, 0);
    saturated.ChiSquare = Both(0, 0);
    const Lines s = FitReport(TwoFactorModel(), saturated);
    EXPECT_EQ(Section(s, "Chi^2\t0.00\t0.00"), (Lines{"Chi^2\t0.00\t0.00", "df\t0\t0", "Chi^2/df\tNA\tNA", "p-value\tNA\tNA"}));
    // In English the zero-df warning runs to five lines before the next blank line.
    EXPECT_EQ(Section(s, "The df of the chi-square statistics of the specified factor model is zero.").size(), 5U);
    const Lines hu = FitReport(TwoFactorModel(), saturated, nullptr, 1, false);
    // The Hungarian report renames the rows (Khi^2, f, p-érték) but prints the same numbers and
    // NAs.
    EXPECT_EQ(Section(hu, "Khi^2\t0.00\t0.00"), (Lines{"Khi^2\t0.00\t0.00", "f\t0\t0", "Khi^2/f\tNA\tNA", "p-érték\tNA\tNA"}));
    // The sentence is looked up exactly as the report spells it, and it is followed directly by a
    // blank line.
    EXPECT_EQ(Section(hu, "Ennnek oka az itemek kis száma és ez nem jó, mert a faktormodell ilyenkor nem tesztelhető."
                      ).size(), 1U);

    // Estimators 3, 4 and 5 drop the AIC and BIC rows but keep RMSEA.
    for (const int estimator : {3, 4, 5}) {
        const Lines r = FitReport(TwoFactorModel(), Figures(), nullptr, estimator);
        EXPECT_FALSE(test::HasStart(r, "AIC\t")) << estimator;
        EXPECT_FALSE(test::HasStart(r, "BIC\t")) << estimator;
        EXPECT_TRUE(test::HasStart(r, "RMSEA\t")) << estimator;
    }
    // Element [1] is the header line just after the title, so estimator 4 heads its columns DWLS
    // and WLSM.
    EXPECT_EQ(Section(FitReport(TwoFactorModel(), Figures(), nullptr, 4), "Testing the specified factor model")[1],
              "Measure\tDWLS\tWLSM");

    // A Heywood case, an undefined loading and a factor correlation above 1.
    CfaFigures heywood = Figures();
    // A communality of 1.08 lies outside 0-1. Its warning follows the last loading row, and the
    // value itself is still printed.
    heywood.Communalities[0][1] = 1.08;
    // A factor correlation of 1.02 adds a closing note, which the test expects as the report's
    // last line.
    heywood.FactorCorrelations[0][1] = 1.02;
    const Lines h = FitReport(TwoFactorModel(), heywood);
    EXPECT_EQ(Section(h, "b2\t 0.700\t 0.490"),
              (Lines{"b2\t 0.700\t 0.490",
                     "*** WARNING: The communality of at least one loading is NA or not within the 0-1 range.",
                     "*** Hence the estimation of the factor model and its parameters may not be reliable."}));
    EXPECT_TRUE(test::Has(h, "a2\t 0.600\t 1.080"));
    EXPECT_EQ(h.back(), "Note. The presence of a standardized covariance estimate greater than 1 or less than -1 "
                        "indicate an unreliable factor model.");
    CfaFigures undefined = Figures();
    // An undefined loading prints as NA and a communality of -0.2 falls outside the range.
    // Together they give both the loading warning and the communality warning ahead of the
    // reliability line.
    undefined.Loadings[1][0] = kNoFigure;
    undefined.Communalities[1][0] = -0.2;
    const Lines u = FitReport(TwoFactorModel(), undefined, nullptr, 1, false);
    EXPECT_EQ(Section(u, "b1\tNA\t-0.200"),
              (Lines{"b1\tNA\t-0.200", "b2\t 0.700\t 0.490",
                     "*** FIGYELEM: Legalább egy faktorsúly becslés meghatározatlan (NA) vagy abszolút értéke túl nagy "
                     "(> 1,5).",
                     "*** FIGYELEM: Legalább egy kommunalitás érték kívül esik a [0-1] tartományon vagy "
                     "meghatározatlan (NA).",
                     "*** Ez okból a faktormodell és paramétereinek becslése nem tekinthető megbízhatónak."}));
}

TEST(CfaFitReport, ASecondOrderBlockListsTheFactors) {
    // Naming G as the second-order factor adds a fourth row of figures for G over F1, F2 and F3.
    const CfaModel model{{"a1", "a2", "b1", "b2", "c1", "c2"}, {{0, 1}, {2, 3}, {4, 5}}, {"F1", "F2", "F3"}, "G", "GenFac"};
    CfaFigures f = Figures();
    f.Loadings = {{0.8, 0.6}, {0.4, 0.7}, {0.5, 0.5}, {0.9, 0.8, 0.7}};
    f.Communalities = {{0.64, 0.36}, {0.16, 0.49}, {0.25, 0.25}, {0.81, 0.64, 0.49}};
    const Lines r = FitReport(model, f);
    // In the second-order layout the columns are headed "estim." and "R-square", and G's rows name
    // the first-order factors in place of items.
    EXPECT_EQ(Section(r, "Standardized regression coefficient estimates of the 2nd order factor model"),
              (Lines{"Standardized regression coefficient estimates of the 2nd order factor model", "\tMLMV\tMLMV",
                     "F1\testim.\tR-square", "a1\t 0.800\t 0.640", "a2\t 0.600\t 0.360", "\tMLMV\tMLMV",
                     "F2\testim.\tR-square", "b1\t 0.400\t 0.160", "b2\t 0.700\t 0.490", "\tMLMV\tMLMV",
                     "F3\testim.\tR-square", "c1\t 0.500\t 0.250", "c2\t 0.500\t 0.250", "\tMLMV\tMLMV",
                     "G\testim.\tR-square", "F1\t 0.900\t 0.810", "F2\t 0.800\t 0.640", "F3\t 0.700\t 0.490"}));
    // A second-order model leaves out the pairwise factor correlation section.
    EXPECT_FALSE(test::Has(r, "Pairwise standardized covariance (= correlation) estimates of the latent factors"));
}

// With an improved model every table has four columns, and the improved model's largest
// modification indices follow: rows 1-9 always, 10-19 above 10, later ones above 20.
TEST(CfaFitReport, AnImprovedModelAddsItsColumnsAndLargestModIndices) {
    CfaFigures improved = Figures();
    improved.ChiSquare = Both(30.5, 24);
    // The improved Chi^2/df works out as 30.5 / 24 = 1.27 and 24 / 24 = 1.00.
    improved.Df = Both(24, 24);  // R: pchisq(30.5, 24, lower.tail = FALSE) = 0.1687282
                                 // R: pchisq(24, 24, lower.tail = FALSE) = 0.4615973
    improved.FactorCorrelations[0][1] = -0.5;
    std::vector<CfaModIndex> list;
    for (int m = 1; m <= 25; ++m) {
        // Indices 1-9 are 5. Indices 10-19 are 10.5 when even and 10 when odd. Indices 20-24 are
        // 20, and index 25 is 20.5. Only the even ones from 10 to 18 pass "above 10", and only x25
        // passes "above 20", which gives 9 + 5 + 1 = 15 rows.
        const double value = m <= 9 ? 5 : m <= 19 ? (m % 2 == 0 ? 10.5 : 10) : (m == 25 ? 20.5 : 20);
        list.push_back({"x" + std::to_string(m), "~~", "y", value});
    }
    improved.ModIndices = list;
    for (const bool english : {true, false}) {
        // The initial model keeps its own figures, and the improved ones fill the third and fourth
        // columns, headed ML+ and MLMV+.
        const Lines r = FitReport(TwoFactorModel(), Figures(), &improved, 1, english);
        if (english) {
            EXPECT_EQ(Section(r, "In the subsequent sections we use the following notations:"),
                      (Lines{"In the subsequent sections we use the following notations:",
                             "ML: Starting model fitting with standard ML estimation",
                             "MLMV: Starting model fitting with robust MLMV estimation",
                             "ML+: Improved model (with residual covariances) fitting with standard ML estimation",
                             "MLMV+: Improved model (with residual covariances) fitting with robust MLMV estimation"}));
            EXPECT_EQ(Section(r, "Testing the specified factor model"),
                      (Lines{"Testing the specified factor model", "Measure\tML\tMLMV\tML+\tMLMV+",
                             "Chi^2\t3.20\t2.50\t30.50\t24.00", "df\t8\t8\t24\t24", "Chi^2/df\t0.40\t0.31\t1.27\t1.00",
                             "p-value\t0.921\t0.962\t0.169\t0.462"}));
            EXPECT_TRUE(test::Has(r, "anx\tLoading\tCommun.\tLoading\tCommun."));
            EXPECT_TRUE(test::Has(r, "\tMLMV\tMLMV\tMLMV+\tMLMV+"));
            // The improved model's factor correlation of -0.5 appears beside the initial 0.250 in
            // the added column.
            EXPECT_TRUE(test::Has(r, "anx\tdep\t 0.250\t-0.500"));
        } else {
            // Element [4] is the fifth notation line, the one that defines MLMV+.
            EXPECT_EQ(Section(r, "A továbbiakban használjuk az alábbi jelöléseket:")[4],
                      "MLMV+: Reziduális kovarianciákkal javított modell robusztus MLMV becsléssel");
            EXPECT_TRUE(test::Has(r, "anx\tFaksúly\tKommun.\tFaksúly\tKommun."));
        }
        Lines expected{english ? "The largest modification indices of covariances in the improved model are as follows."
                               : "A kovarianciákra vonatkozó legnagyobb modifikációs indexek a javított modellben:",
                       english ? "Var_1\tVar_2\tMod.ind." : "Változó1\tVáltozó2\tMod.ind."};
        for (int m = 1; m <= 9; ++m) expected.push_back("x" + std::to_string(m) + "\ty\t5.00");
        for (int m = 10; m <= 18; m += 2) expected.push_back("x" + std::to_string(m) + "\ty\t10.50");
        expected.push_back("x25\ty\t20.50");
        // The modification index list ends the report, so it is compared against the report's last
        // lines.
        EXPECT_EQ(Lines(r.end() - static_cast<std::ptrdiff_t>(expected.size()), r.end()), expected);
    }
}

}  // namespace
}  // namespace tesmora::rbridge::factor
