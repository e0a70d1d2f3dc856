// Hierarchical regression (code 71) run end to end by the installed R: three independent variables
// in two blocks and one dependent variable with a missing value. The report's cells equal R's own
// figures, computed by base R beside each expected value.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "r-integration/RAnalysisInR.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/ROracle.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "run/ReportTexts.hpp"
#include "stats/NumberCell.hpp"
#include "table/DataTable.hpp"
#include "table/NumberTexts.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kHierCases = 40;

// x1 counts, x2 and x3 cycle, y depends on all three with a remainder; case 5 has no y.
std::vector<test::TestVariable> HierFixture() {
    // The four variables in table order; the oracle script calls them Xvar1 to Xvar3 and Yvar1,
    // and the test relies on that order when it pairs R's coefficient k with x(k-1).
    std::vector<test::TestVariable> v{{"x1", {}}, {"x2", {}}, {"x3", {}}, {"y", {}}};
    for (int i = 1; i <= kHierCases; ++i) {
        // x2 cycles through 0..10; for i = 2 it is 14 % 11 = 3.
        const double x2 = (i * 7) % 11;
        // Quarter steps are added to an integer cycle so that x3 follows neither x1 nor x2; for i
        // = 2 it is 6 % 5 + 0.5 = 1.5.
        const double x3 = (i * 3) % 5 + 0.25 * (i % 4);
        // The term ((i * 13) % 7) / 3 is the remainder that keeps R^2 below 1; for i = 2, y = 1 +
        // 1 + 0.9 + 3 + 5/3 ≈ 7.5667.
        const double y = 1 + 0.5 * i + 0.3 * x2 + 2 * x3 + ((i * 13) % 7) / 3.0;
        v[0].Cells.push_back(std::to_string(i));
        v[1].Cells.push_back(RNumber(x2));
        v[2].Cells.push_back(RNumber(x3));
        // The empty cell is case 5's missing y. lm drops that case, which leaves 39 complete cases
        // and df2 = 39 - 3 - 1 = 35, the values the checks below expect.
        v[3].Cells.push_back(i == 5 ? std::string() : RNumber(y));
    }
    return v;
}

// R's figures of the data file the run wrote, "name value" a line, each from the R call on its line.
const Lines kHierOracleScript = {
    "d <- read.delim(\"tmpdat.txt\")",
    test::kOracleWriter,
    "m1 <- lm(Yvar1 ~ Xvar1 + Xvar2, data = d); m2 <- lm(Yvar1 ~ Xvar1 + Xvar2 + Xvar3, data = d)",
    "s1 <- summary(m1); s2 <- summary(m2); a <- anova(m1, m2)",
    "o(\"R2.1\", s1$r.squared); o(\"R2.2\", s2$r.squared); o(\"adjR2.2\", s2$adj.r.squared)",
    "o(\"F.2\", s2$fstatistic[1]); o(\"cmpF\", a$F[2]); o(\"cmpP\", a[[\"Pr(>F)\"]][2])",
    "z <- as.data.frame(scale(na.omit(d)))",
    "b <- coef(lm(Yvar1 ~ Xvar1 + Xvar2 + Xvar3, data = z))",
    "for (k in 1:4) { o(paste0(\"est.\", k), s2$coefficients[k, 1]); o(paste0(\"se.\", k), s2$coefficients[k, 2]);",
    "  o(paste0(\"t.\", k), s2$coefficients[k, 3]); o(paste0(\"p.\", k), s2$coefficients[k, 4]); o(paste0(\"beta.\", k), b[k]) }",
    "v <- diag(solve(cor(na.omit(d)[c(\"Xvar1\", \"Xvar2\", \"Xvar3\")])))",
    "for (k in 1:3) o(paste0(\"tol.\", k), 1 / v[k])",
    "q <- cooks.distance(lm(Yvar1 ~ Xvar1 + Xvar2 + Xvar3, data = d))",
    "for (k in names(q)) o(paste0(\"cook.\", d$Index[as.integer(k)]), q[[k]] / (4 / length(q)))",
};

// Blocks {x1, x2} then {x3}, with the report's figures set against R's for m1 and m2 and their
// anova.
TEST(HierRegInR, TheReportHoldsRsFiguresOfTheFinalModel) {
    test::TestTable t(HierFixture());
    RAnalysisDialog& d = test::ChooseRAnalysis(t, HierarchicalRegressionCode, {"x1", "x2", "x3"}, {"y"});
    // x1 and x2 form block 1 and x3 forms block 2, the same split as m1 and m2 in the oracle
    // script.
    d.blockIndexes.Items = {"1", "1", "2"};
    // The question must be expected before runButton is clicked; answering No keeps the run a
    // plain hierarchical regression.
    t.Host().ExpectYesNo("Do you want to perform mediation analysis with the variable of Block 2 as mediator?",
                         ui::Answer::No);
    d.hierarchicalLevel5.Checked = true;
    d.influentialCases.Checked = true;
    // This setting adds the CookRD column that is checked at the end.
    d.saveInfluence.Checked = true;
    d.runButton.Click();
    const Lines report = t.ReportBody("Hierarchical Regression Analysis (HierReg)");
    const fs::path work = t.Frame().RWorkFolder;

    std::map<std::string, double> oracle;
    ASSERT_NO_FATAL_FAILURE(test::RunOracle(t.Program(), work, kHierOracleScript, oracle));
    const auto cell = [&](const std::string& name, int decimals) { return stats::FixedText(oracle.at(name), decimals, '.'); };
    // The value's text is prefixed with what run::CorrSignBlank gives for it, as in the report's
    // signed cells.
    const auto signedCell = [&](const std::string& name, int decimals) {
        return run::CorrSignBlank(oracle.at(name)) + cell(name, decimals);
    };
    const auto holds = [&](const std::string& line) {
        return std::find(report.begin(), report.end(), line) != report.end();
    };

    // This is a precondition on the fixture: unless block 2 adds significantly, the "blocks from 1
    // to 2" line and the change columns of model 2 cannot be expected.
    ASSERT_LT(oracle.at("cmpP"), 0.05) << "the fixture's second block adds significantly";
    const auto fitHead = std::find(report.begin(), report.end(),
                                   "Model\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp\tR^2+\tF\tdf1\tdf2\tp-value");
    ASSERT_NE(fitHead, report.end()) << ::testing::PrintToString(report);
    // The row two below the header is model 2. Its R is the square root of R's r.squared, printed
    // with four decimals.
    EXPECT_TRUE(fitHead[2].starts_with("  2\t" + stats::FixedText(std::sqrt(oracle.at("R2.2")), 4, '.') + "\t" +
                                       cell("R2.2", 4) + "\t" + cell("adjR2.2", 4)))
        << fitHead[2];
    // df1 is the 3 predictors and df2 is 39 - 4 = 35.
    EXPECT_NE(fitHead[2].find("\t" + cell("F.2", 3) + "\t3\t35\t"), std::string::npos) << fitHead[2];
    // The change columns compare model 2 with model 1: the anova F, df1 = 1 added variable, df2 =
    // 35. A p below 0.0001 is printed as "< 0,0001" with a comma.
    EXPECT_TRUE(fitHead[2].ends_with("\t" + cell("cmpF", 3) + "\t1\t35\t" +
                                     (oracle.at("cmpP") < 0.0001 ? std::string("< 0,0001") : cell("cmpP", 4))))
        << fitHead[2];
    EXPECT_TRUE(holds("Number of complete cases: N = 39"));
    EXPECT_TRUE(holds("The final HierReg model includes blocks from 1 to 2"));

    // Model 1 of the two variables of block 1 comes first, then the final model.
    EXPECT_TRUE(holds("Regression coefficients of model 1"));
    const auto finalModel = std::find(report.begin(), report.end(), "Regression coefficients of the final model");
    ASSERT_NE(finalModel, report.end());
    // This points at the column header, so coefficients[1] is the intercept and [2] to [4] are x1
    // to x3.
    const auto coefficients = finalModel + 1;
    ASSERT_EQ(*coefficients, run::PadName("Predict.") + "\tCoeff.\tSE\tStCoeff\tt\tp");
    const auto pCell = [&](const std::string& name) {
        return oracle.at(name) < 0.0001 ? std::string("< 0,0001") : cell(name, 4);
    };
    // The intercept has no standardized coefficient, hence the "-".
    EXPECT_EQ(coefficients[1], run::PadName("Intcept") + "\t" + signedCell("est.1", 4) + "\t" + cell("se.1", 4) +
                                   "\t   -\t" + signedCell("t.1", 3) + "\t" + pCell("p.1"));
    // k follows R's coefficient rows: 1 is the intercept and 2..4 are Xvar1..Xvar3, so row k names
    // x(k-1). Estimates use five decimals.
    for (int k = 2; k <= 4; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_EQ(coefficients[k], run::PadName("x" + std::to_string(k - 1)) + "\t" + signedCell("est." + n, 5) +
                                       "\t" + cell("se." + n, 4) + "\t" + signedCell("beta." + n, 4) + "\t" +
                                       signedCell("t." + n, 3) + "\t" + pCell("p." + n));
    }
    // Tolerance is the reciprocal of the diagonal of the inverse correlation matrix. The row's R^2
    // is 1 - TOL and its VIF is 1/TOL.
    const auto collinearity = std::find(report.begin(), report.end(), "Index\tVariable      \tR^2\tTOL\tVIF=1/TOL");
    ASSERT_NE(collinearity, report.end());
    for (int k = 1; k <= 3; ++k) {
        const double tolerance = oracle.at("tol." + std::to_string(k));
        EXPECT_EQ(collinearity[k], "  " + std::to_string(k) + "\t" + run::PadName("x" + std::to_string(k)) + "\t" +
                                       stats::FixedText(1 - tolerance, 3, '.') + "\t" +
                                       stats::FixedText(tolerance, 3, '.') + "\t" +
                                       stats::FixedText(1 / tolerance, 3, '.'));
    }
    // The saved relative distances, each on its own case; case 5 has no y and no distance.
    ASSERT_EQ(t.Program().Table.NI, 5);
    EXPECT_EQ(t.Program().Data.Dictionary.Cell(table::VarShortName, 5), "CookRD");
    for (int row = 1; row <= kHierCases; ++row) {
        const std::string name = "cook." + std::to_string(row);
        // R's value is Cook's distance divided by 4/n and cut to eight characters of its
        // four-decimal text. Case 5 has no oracle entry, because the names come from d$Index of
        // the kept rows, so it takes the empty text before oracle.at could throw.
        const std::string expected = row == 5 ? std::string() : table::FourDecimalText(oracle.at(name), '.').substr(0, 8);
        EXPECT_EQ(t.Program().Data.Cases.Cell(5, row), expected) << row;
    }
}

// Each dependent variable's model on its own complete cases, by lm.
const Lines kHierTwoDependentsOracleScript = {
    "d <- read.delim(\"tmpdat.txt\")",
    test::kOracleWriter,
    "for (j in 1:2) { m <- lm(as.formula(paste0(\"Yvar\", j, \" ~ Xvar1 + Xvar2\")), data = d); s <- summary(m); f <- s$fstatistic",
    "  o(paste0(\"R2.\", j), s$r.squared); o(paste0(\"adjR2.\", j), s$adj.r.squared)",
    "  o(paste0(\"rmse.\", j), sqrt(mean(resid(m)^2))); o(paste0(\"F.\", j), f[1]); o(paste0(\"df2.\", j), f[3])",
    "  o(paste0(\"p.\", j), pf(f[1], f[2], f[3], lower.tail = FALSE)); o(paste0(\"n.\", j), nobs(m)) }",
};

// Two dependent variables missing in different cases (no case has both): each is regressed on
// the cases it has, as lm regresses it alone.
TEST(HierRegInR, DependentsMissingInDifferentCasesGetTheirOwnModels) {
    std::vector<test::TestVariable> v{{"x1", {}}, {"x2", {}}, {"y1", {}}, {"y2", {}}};
    for (int i = 1; i <= kHierCases; ++i) {
        const double x2 = (i * 7) % 11;
        v[0].Cells.push_back(std::to_string(i));
        v[1].Cells.push_back(RNumber(x2));
        // y1 exists only for cases 21..40 and y2 only for 1..20, so each dependent has 20 complete
        // cases and no case has both.
        v[2].Cells.push_back(i <= 20 ? std::string() : RNumber(1 + 0.5 * i + 0.3 * x2 + ((i * 13) % 7) / 3.0));
        v[3].Cells.push_back(i > 20 ? std::string() : RNumber(3 - 0.2 * i + x2 + ((i * 5) % 9) / 4.0));
    }
    test::TestTable t(v);
    RAnalysisDialog& d = test::ChooseRAnalysis(t, HierarchicalRegressionCode, {"x1", "x2"}, {"y1", "y2"});
    // Both predictors are in a single block, so each dependent has only model 1.
    d.blockIndexes.Items = {"1", "1"};
    d.runButton.Click();
    const Lines report = t.ReportBody("Hierarchical Regression Analysis (HierReg)");
    std::map<std::string, double> oracle;
    ASSERT_NO_FATAL_FAILURE(test::RunOracle(t.Program(), t.Frame().RWorkFolder, kHierTwoDependentsOracleScript, oracle));
    const auto cell = [&](const std::string& name, int decimals) { return stats::FixedText(oracle.at(name), decimals, '.'); };

    for (const std::string j : {"1", "2"}) {
        const auto heading = std::find(report.begin(), report.end(), "Dependent variable: y" + j);
        ASSERT_NE(heading, report.end()) << ::testing::PrintToString(report);
        // The search starts at the dependent's heading, so it finds the fit table under that
        // dependent and not the other one.
        const auto columns = std::find(heading, report.end(), "Model\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp");
        // At least the header and one model row must follow; otherwise columns[1] would read past
        // the end.
        ASSERT_GE(std::distance(columns, report.end()), 2) << "no fit table of y" << j;
        // The fit table shows p with three decimals and a floor of "< 0,001", unlike the
        // four-decimal p of the first test.
        const std::string p = oracle.at("p." + j) < 0.0001 ? std::string("< 0,001") : cell("p." + j, 3);
        EXPECT_EQ(columns[1], "  1\t" + stats::FixedText(std::sqrt(oracle.at("R2." + j)), 4, '.') + "\t" +
                                  cell("R2." + j, 4) + "\t" + cell("adjR2." + j, 4) + "\t" + cell("rmse." + j, 4) +
                                  "\t" + cell("F." + j, 3) + "\t2\t" + cell("df2." + j, 0) + "\t" + p);
        // The N line must come after this dependent's fit table, and it takes its count from R's
        // nobs.
        EXPECT_NE(std::find(columns, report.end(), "Number of complete cases: N = " + cell("n." + j, 0)), report.end());
    }
}

}  // namespace
}  // namespace tesmora::rbridge::regression
