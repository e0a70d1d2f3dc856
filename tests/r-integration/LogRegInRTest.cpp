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

#include "frame/TextHelpers.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/ROracle.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/regression/RegressionFrame.hpp"
#include "stats/NumberCell.hpp"
#include "table/TestTable.hpp"
#include "tablewindows/ResetDialogs.hpp"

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
        return frame::CorrSignBlank(oracle["est." + n]) + fixed("est." + n, 3) + "\t" + fixed("se." + n, 4) + "\t" +
               frame::CorrSignBlank(oracle["z." + n]) + fixed("z." + n, 3) + "\t" +
               (oracle["p." + n] < 0.0001 ? std::string("< 0,0001") : fixed("p." + n, 4)) + "\t" + fixed("or." + n, 3);
    };
    EXPECT_TRUE(has(frame::PadName("Intcept") + "\t" + coefficients(1)));
    EXPECT_TRUE(has(frame::PadName("x") + "\t" + coefficients(2)));
    EXPECT_TRUE(has(frame::PadName("2 - 1") + "\t" + coefficients(3)));
    EXPECT_TRUE(has(frame::PadName("3 - 1") + "\t" + coefficients(4)));
    const auto count = [&](const std::string& name) { return std::to_string(std::llround(oracle[name])); };
    const double c00 = oracle["c00"], c01 = oracle["c01"], c10 = oracle["c10"], c11 = oracle["c11"];
    EXPECT_TRUE(has(frame::PadName("0") + "\t" + count("c00") + "\t" + count("c01") + "\t" +
                    stats::FixedText(100 * c00 / (c00 + c01), 2, '.')));
    EXPECT_TRUE(has(frame::PadName("1") + "\t" + count("c10") + "\t" + count("c11") + "\t" +
                    stats::FixedText(100 * c11 / (c10 + c11), 2, '.')));
    EXPECT_TRUE(has("     2\t" + stats::FixedText(100 * (c00 + c11) / 120, 2, '.') + "\t" +
                    stats::FixedText(100 * c00 / (c00 + c01), 2, '.') + "\t" +
                    stats::FixedText(100 * c11 / (c10 + c11), 2, '.')));
    EXPECT_TRUE(has("Number of cases used in the analysis: N = 120"));
}

}  // namespace
}  // namespace tesmora::rbridge::regression
