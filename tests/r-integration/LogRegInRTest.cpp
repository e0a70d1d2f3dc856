// Binary logistic regression (code 73) run end to end by the installed R on 120 cases made by
//   i <- 0:119; x <- ((i * 37) %% 101) / 10; f <- 1 + (i * 7) %% 3
//   y <- as.integer((i * 13) %% 11 + x + 4 * (f == 3) - 2 * (f == 2) > 10)
// with x in block 1 and the three-level factor f in block 2. The figures that the program's R
// function printed and the report shows equal those of glm, computed directly beside each
// expected value.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "r-integration/RAnalysisInR.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/ROracle.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/regression/RegressionFrame.hpp"
#include "run/ReportTexts.hpp"
#include "stats/NumberCell.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::vector<test::TestVariable> LogitFixture() {
    std::vector<test::TestVariable> variables{{"x", {}}, {"f", {}}, {"y", {}}};
    for (int i = 0; i < 120; ++i) {
        const double x = ((i * 37) % 101) / 10.0;
        const int f = 1 + (i * 7) % 3;
        const double score = (i * 13) % 11 + x + 4 * (f == 3) - 2 * (f == 2);
        variables[0].Cells.push_back(RNumber(x));
        variables[1].Cells.push_back(std::to_string(f));
        variables[2].Cells.push_back(score > 10 ? "1" : "0");
    }
    return variables;
}

// glm's figures of the group's data file, "name value" a line, each from the R call on its line.
const Lines kLogitOracleScript = {
    "d <- read.delim(\"tmpdat.txt\"); d$f <- factor(d$Xvar2); n <- nrow(d)",
    test::kOracleWriter,
    "m <- list(glm(Yvar1 ~ Xvar1, family = binomial, data = d), glm(Yvar1 ~ Xvar1 + f, family = binomial, data = d))",
    "for (b in 1:2) { dev <- deviance(m[[b]]); null <- m[[b]]$null.deviance; cs <- 1 - exp(-(null - dev) / n)",
    "  o(paste0(\"dev.\", b), dev); o(paste0(\"aic.\", b), AIC(m[[b]])); o(paste0(\"mcf.\", b), 1 - dev / null)",
    "  o(paste0(\"cs.\", b), cs); o(paste0(\"nag.\", b), cs / (1 - exp(-null / n))) }",
    "a <- anova(m[[1]], m[[2]], test = \"Chisq\"); o(\"step.chi\", a$Deviance[2]); o(\"step.p\", a[[\"Pr(>Chi)\"]][2])",
    "s <- summary(m[[2]])$coefficients",
    "for (k in 1:4) { o(paste0(\"est.\", k), s[k, 1]); o(paste0(\"se.\", k), s[k, 2]); o(paste0(\"z.\", k), s[k, 3])",
    "  o(paste0(\"p.\", k), s[k, 4]); o(paste0(\"or.\", k), exp(s[k, 1])) }",
    "R <- cov2cor(vcov(m[[2]])[-1, -1]); J <- 2:3",
    "g <- function(J) det(R[J, J, drop = FALSE]) * det(R[-J, -J, drop = FALSE]) / det(R)",
    "o(\"gvif.x\", g(1)); o(\"gvif.f\", g(J))",
    "t <- table(d$Yvar1, fitted(m[[2]]) > 0.5); o(\"c00\", t[1, 1]); o(\"c01\", t[1, 2]); o(\"c10\", t[2, 1]); o(\"c11\", t[2, 2])",
};

// The two rows of a classification table: the observed low and high values under their titles,
// the cases classified low and high, and the percentage classified right; the counts are R's
// c00, c01, c10 and c11 (observed, then classified).
Lines ClassificationRows(const std::map<std::string, double>& oracle, const std::string& low, const std::string& high) {
    const auto count = [&](const std::string& name) { return std::to_string(std::llround(oracle.at(name))); };
    const double c00 = oracle.at("c00"), c01 = oracle.at("c01"), c10 = oracle.at("c10"), c11 = oracle.at("c11");
    return {run::PadName(low) + "\t" + count("c00") + "\t" + count("c01") + "\t" +
                stats::FixedText(100 * c00 / (c00 + c01), 2, '.'),
            run::PadName(high) + "\t" + count("c10") + "\t" + count("c11") + "\t" +
                stats::FixedText(100 * c11 / (c10 + c11), 2, '.')};
}

TEST(LogRegInR, TheModelsAreGlmsAndTheFactorBlockIsChosen) {
    test::TestTable t(LogitFixture());
    fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", t.f.ProgDir() / "R", fs::copy_options::recursive);
    RAnalysisDialog& d = t.Program().Window<RAnalysisDialog>();
    tablewindows::ResetAnalysisDialogs(t.Program());
    t.Frame().AnalysisCode = LogisticRegressionCode;
    d.FormActivate();
    for (const auto& [names, arrow] : {std::pair{Lines{"x", "f"}, &d.inputArrow}, std::pair{Lines{"y"}, &d.dependentArrow}}) {
        for (int i = 0; i < d.offeredVariables.Count(); ++i) {
            const std::string& item = d.offeredVariables.Items[static_cast<std::size_t>(i)];
            d.offeredVariables.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        arrow->Click();
    }
    d.blockIndexes.Items = {"1", "2"};
    d.scaleTypes.Items = {"Cont.", "Categ"};
    d.runButton.Click();
    const Lines report = t.ReportBody("Binary Logistic Regression Analysis (BinLogReg)");
    const fs::path work = t.Frame().RWorkFolder;
    std::optional<SinkReader> sink = SinkReader::Open(work / "oo.txt");
    ASSERT_TRUE(sink) << ::testing::PrintToString(report);

    std::map<std::string, double> oracle;
    ASSERT_NO_FATAL_FAILURE(test::RunOracle(t.Program(), work, kLogitOracleScript, oracle));
    const auto near = [&](double value, const std::string& name) { test::ExpectR(oracle, name, value); };

    ASSERT_TRUE(sink->AdvanceTo("Model Fit Measures"));
    const auto fit = sink->TableRows(2, 0, 9);
    ASSERT_TRUE(fit);
    for (std::size_t b = 1; b <= 2; ++b) {
        const std::vector<double>& row = (*fit)[b - 1];
        const std::string n = std::to_string(b);
        near(row[1], "dev." + n);
        near(row[2], "aic." + n);
        near(row[3], "mcf." + n);
        near(row[4], "cs." + n);
        near(row[5], "nag." + n);
    }
    ASSERT_TRUE(sink->AdvanceTo("Model Comparisons"));
    const auto steps = sink->TableRows(1, 23, 3);
    ASSERT_TRUE(steps);
    near((*steps)[0][0], "step.chi");
    near((*steps)[0][2], "step.p");
    ASSERT_TRUE(sink->AdvanceTo("MODEL 2"));
    ASSERT_TRUE(sink->AdvanceTo("Collinearity Statistics"));
    const auto collinearity = sink->TableRows(2, 4, 3);
    ASSERT_TRUE(collinearity);
    near((*collinearity)[0][1], "gvif.x");
    near((*collinearity)[1][1], "gvif.f");

    const auto has = [&](const std::string& line) { return std::find(report.begin(), report.end(), line) != report.end(); };
    EXPECT_TRUE(has("The final BinLogReg model includes blocks from 1 to 2")) << ::testing::PrintToString(report);
    const auto fixed = [&](const std::string& name, int decimals) { return stats::FixedText(oracle[name], decimals, '.'); };
    const auto coefficients = [&](int k) {
        const std::string n = std::to_string(k);
        return run::CorrSignBlank(oracle["est." + n]) + fixed("est." + n, 3) + "\t" + fixed("se." + n, 4) + "\t" +
               run::CorrSignBlank(oracle["z." + n]) + fixed("z." + n, 3) + "\t" +
               (oracle["p." + n] < 0.0001 ? std::string("< 0,0001") : fixed("p." + n, 4)) + "\t" + fixed("or." + n, 3);
    };
    EXPECT_TRUE(has(run::PadName("Intcept") + "\t" + coefficients(1)));
    EXPECT_TRUE(has(run::PadName("x") + "\t" + coefficients(2)));
    EXPECT_TRUE(has(run::PadName("2 - 1") + "\t" + coefficients(3)));
    EXPECT_TRUE(has(run::PadName("3 - 1") + "\t" + coefficients(4)));
    const double c00 = oracle["c00"], c01 = oracle["c01"], c10 = oracle["c10"], c11 = oracle["c11"];
    for (const std::string& row : ClassificationRows(oracle, "0", "1")) EXPECT_TRUE(has(row)) << row;
    EXPECT_TRUE(has("     2\t" + stats::FixedText(100 * (c00 + c11) / 120, 2, '.') + "\t" +
                    stats::FixedText(100 * c00 / (c00 + c01), 2, '.') + "\t" +
                    stats::FixedText(100 * c11 / (c10 + c11), 2, '.')));
    EXPECT_TRUE(has("Number of cases used in the analysis: N = 120"));
}

// The logistic regression of `dependents` on continuous `inputs`, each in the block of that
// number, as the user runs it: its report, and R's figures of the data file the run wrote, by
// `oracleScript`.
struct LogitRun {
    Lines Report;
    std::map<std::string, double> Oracle;
};
void RunContinuousLogit(test::TestTable& t, const Lines& inputs, const Lines& dependents, const Lines& blocks,
                        const Lines& oracleScript, LogitRun& run) {
    RAnalysisDialog& d = test::ChooseRAnalysis(t, LogisticRegressionCode, inputs, dependents);
    d.blockIndexes.Items = blocks;
    d.scaleTypes.Items = Lines(inputs.size(), "Cont.");
    d.runButton.Click();
    run.Report = t.ReportBody("Binary Logistic Regression Analysis (BinLogReg)");
    ASSERT_NO_FATAL_FAILURE(test::RunOracle(t.Program(), t.Frame().RWorkFolder, oracleScript, run.Oracle));
}

// The final model of x alone and its classification at the cut-off 0.5.
const Lines kClassificationOracleScript = {
    "d <- read.delim(\"tmpdat.txt\")",
    test::kOracleWriter,
    "m <- glm(Yvar1 ~ Xvar1, family = binomial, data = d)",
    "t <- table(factor(d$Yvar1, levels = 0:1), factor(fitted(m) > 0.5, levels = c(FALSE, TRUE)))",
    "o(\"c00\", t[1, 1]); o(\"c01\", t[1, 2]); o(\"c10\", t[2, 1]); o(\"c11\", t[2, 2])",
};

// Whatever order the dependent variable's coding lists its values in, and whichever of them it
// names, each row and column of the classification table bears the label of the value it counts.
TEST(LogRegInR, TheClassificationTableIsTitledByTheValuesItCounts) {
    struct Coding {
        std::string Labels;
        std::string Low;   // the title of value 0
        std::string High;  // the title of value 1
    };
    for (const Coding& c : {Coding{"1=igen;/0=nem;/", "nem", "igen"}, Coding{"9=missing;/0=no;/1=yes;/", "no", "yes"},
                            Coding{"1=yes;/", "0", "yes"}}) {
        std::vector<test::TestVariable> variables = LogitFixture();
        variables[2].Labels = c.Labels;
        variables[2].Kind = "codes";
        test::TestTable t(variables);
        LogitRun run;
        ASSERT_NO_FATAL_FAILURE(RunContinuousLogit(t, {"x"}, {"y"}, {"1"}, kClassificationOracleScript, run));
        const Lines& report = run.Report;

        const auto head = std::find(report.begin(), report.end(),
                                    run::PadName("Group") + "\t" + c.Low + "\t" + c.High + "\tCorrect%");
        ASSERT_NE(head, report.end()) << c.Labels << ::testing::PrintToString(report);
        ASSERT_GE(std::distance(head, report.end()), 3);
        EXPECT_EQ(Lines(head + 1, head + 3), ClassificationRows(run.Oracle, c.Low, c.High)) << c.Labels;
    }
}

// Each dependent variable's model of x on its own complete cases, by glm.
const Lines kLogitTwoDependentsOracleScript = {
    "d <- read.delim(\"tmpdat.txt\")",
    test::kOracleWriter,
    "for (j in 1:2) { m <- glm(as.formula(paste0(\"Yvar\", j, \" ~ Xvar1\")), family = binomial, data = d)",
    "  n <- nobs(m); dev <- deviance(m); null <- m$null.deviance; chi <- null - dev; cs <- 1 - exp(-chi / n)",
    "  o(paste0(\"aic.\", j), AIC(m)); o(paste0(\"mcf.\", j), 1 - dev / null); o(paste0(\"cs.\", j), cs)",
    "  o(paste0(\"nag.\", j), cs / (1 - exp(-null / n))); o(paste0(\"chi.\", j), chi)",
    "  o(paste0(\"p.\", j), anova(m, test = \"Chisq\")[[\"Pr(>Chi)\"]][2]); o(paste0(\"n.\", j), n) }",
};

// Two dependent variables missing in different cases (no case has both): each gets the model
// glm fits to the cases it has.
TEST(LogRegInR, DependentsMissingInDifferentCasesGetTheirOwnModels) {
    std::vector<test::TestVariable> variables = LogitFixture();
    variables.push_back({"y2", {}});
    for (int i = 0; i < 120; ++i) {
        const double x = ((i * 37) % 101) / 10.0;
        variables[3].Cells.push_back(i < 60 ? ((i * 5) % 7 + x > 8 ? "1" : "0") : std::string());
        if (i < 60) variables[2].Cells[static_cast<std::size_t>(i)].clear();
    }
    test::TestTable t(variables);
    LogitRun run;
    ASSERT_NO_FATAL_FAILURE(RunContinuousLogit(t, {"x"}, {"y", "y2"}, {"1"}, kLogitTwoDependentsOracleScript, run));
    const Lines& report = run.Report;
    const std::map<std::string, double>& oracle = run.Oracle;
    const auto cell = [&](const std::string& name, int decimals) { return stats::FixedText(oracle.at(name), decimals, '.'); };

    for (const auto& [name, j] : {std::pair{"y", "1"}, std::pair{"y2", "2"}}) {
        const std::string n(j);
        const auto heading = std::find(report.begin(), report.end(), "Dependent variable: " + std::string(name));
        ASSERT_NE(heading, report.end()) << ::testing::PrintToString(report);
        const auto columns = std::find(heading, report.end(), "Model\tAIC\tR2-McF\tR2-CS\tR2-Nag\tChi2\tdf\tp");
        ASSERT_GE(std::distance(columns, report.end()), 2) << "no fit table of " << name;
        const std::string p = oracle.at("p." + n) < 0.0001 ? std::string("< 0,001") : cell("p." + n, 3);
        EXPECT_EQ(columns[1], "  1\t" + cell("aic." + n, 1) + "\t" + cell("mcf." + n, 4) + "\t" + cell("cs." + n, 4) +
                                  "\t" + cell("nag." + n, 4) + "\t" + cell("chi." + n, 3) + "\t1\t" + p);
        EXPECT_NE(std::find(columns, report.end(), "Number of cases used in the analysis: N = " + cell("n." + n, 0)),
                  report.end());
    }
}

// Whether glm warned of models 1 (x0) and 2 (x0 and x1): fitted probabilities of 0 or 1 (the
// predictors separate y) and whether it converged.
const Lines kSeparationOracleScript = {
    "Sys.setenv(LANGUAGE = \"en\"); d <- read.delim(\"tmpdat.txt\")",
    test::kOracleWriter,
    "fit <- function(f) { separated <- 0",
    "  m <- withCallingHandlers(glm(f, family = binomial, data = d), warning = function(w) {",
    "    if (grepl(\"fitted probabilities numerically 0 or 1\", conditionMessage(w))) separated <<- 1",
    "    invokeRestart(\"muffleWarning\") })",
    "  c(separated, m$converged) }",
    "for (b in 1:2) { r <- fit(list(Yvar1 ~ Xvar1, Yvar1 ~ Xvar1 + Xvar2)[[b]])",
    "  o(paste0(\"separated.\", b), r[1]); o(paste0(\"converged.\", b), r[2]) }",
};

// A predictor that separates the dependent variable: the report says so under the fit of the
// model it enters, and that glm did not converge, as R's glm warns of that model.
TEST(LogRegInR, SeparationAndNonConvergenceAreToldUnderTheirModel) {
    std::vector<test::TestVariable> variables{{"x0", {}}, {"x1", {}}, {"y", {}}};
    for (int i = 1; i <= 40; ++i) {
        variables[0].Cells.push_back(std::to_string((i * 7) % 11));
        variables[1].Cells.push_back(std::to_string(i));
        variables[2].Cells.push_back(i > 20 ? "1" : "0");
    }
    test::TestTable t(variables);
    LogitRun run;
    ASSERT_NO_FATAL_FAILURE(RunContinuousLogit(t, {"x0", "x1"}, {"y"}, {"1", "2"}, kSeparationOracleScript, run));
    const Lines& report = run.Report;
    const std::map<std::string, double>& oracle = run.Oracle;
    ASSERT_EQ(oracle.at("separated.1"), 0);
    ASSERT_EQ(oracle.at("separated.2"), 1) << "x1 separates y";

    const auto has = [&](const std::string& line) { return std::find(report.begin(), report.end(), line) != report.end(); };
    const std::string separated = "Warning (model 2): the independent variables separate the two values of the "
                                  "dependent variable (fitted probabilities of 0 or 1 occurred), so the model's "
                                  "coefficients and tests cannot be trusted.";
    const std::string unconverged = "Warning (model 2): the fitting did not converge, so the model's coefficients and "
                                    "tests cannot be trusted.";
    EXPECT_TRUE(has(separated)) << ::testing::PrintToString(report);
    EXPECT_EQ(has(unconverged), oracle.at("converged.2") == 0);
    EXPECT_EQ(std::count_if(report.begin(), report.end(), [](const std::string& l) { return l.starts_with("Warning"); }),
              oracle.at("converged.2") == 0 ? 2 : 1);
    // The warnings follow the fit table, before the final model is named.
    const auto warning = std::find(report.begin(), report.end(), separated);
    const auto fitTable = std::find(report.begin(), report.end(),
                                    "Model Fit Measures of the cumulative models (a higher level model includes all "
                                    "lower level models");
    const auto finalModel = std::find(report.begin(), report.end(), "The final BinLogReg model includes blocks from 1 to 2");
    EXPECT_LT(fitTable, warning);
    EXPECT_LT(warning, finalModel);
}

}  // namespace
}  // namespace tesmora::rbridge::regression
