// Polynomial regression (code 72) run end to end by the installed R on a committed fixture of 200
// cases, made in R by
//   set.seed(1); x <- round(rnorm(200, 50, 10), 2); z <- (x - mean(x)) / sd(x)
//   y <- round(1 + z + 0.5 * z^2 + rnorm(200), 4)
// (tests/fixtures/polreg/quadratic200.tsv). The figures the run read back and reported equal R's
// own, computed directly beside each expected value.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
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

const fs::path kQuadratic = fs::path(TESMORA_FIXTURES) / "polreg" / "quadratic200.tsv";

std::vector<test::TestVariable> QuadraticFixture() {
    std::vector<test::TestVariable> variables{{"x", {}}, {"y", {}}};
    const Lines lines = io::ReadTextFile(kQuadratic).value();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::size_t tab = lines[i].find('\t');
        variables[0].Cells.push_back(lines[i].substr(0, tab));
        variables[1].Cells.push_back(lines[i].substr(tab + 1));
    }
    return variables;
}

// R's figures of the fixture, "name value" a line, each from the R call on its line.
const Lines kPolRegOracleScript = {
    "d <- read.delim(" + RString(kQuadratic.string()).value() + ")",
    "z <- (d$x - mean(d$x)) / sd(d$x)",
    test::kOracleWriter,
    "m <- list(lm(y ~ z, data = d), lm(y ~ z + I(z^2), data = d), lm(y ~ z + I(z^2) + I(z^3), data = d),",
    "          lm(y ~ z + I(z^2) + I(z^3) + I(z^4), data = d), lm(y ~ z + I(z^2) + I(z^3) + I(z^4) + I(z^5), data = d))",
    "for (p in 1:5) { s <- summary(m[[p]]); o(paste0(\"R2.\", p), s$r.squared); o(paste0(\"adjR2.\", p), s$adj.r.squared);",
    "  o(paste0(\"RMSE.\", p), sqrt(mean(resid(m[[p]])^2))); o(paste0(\"F.\", p), s$fstatistic[1]);",
    "  o(paste0(\"p.\", p), pf(s$fstatistic[1], s$fstatistic[2], s$fstatistic[3], lower.tail = FALSE)) }",
    "for (p in 1:4) { a <- anova(m[[p]], m[[p + 1]]); o(paste0(\"cmpF.\", p), a$F[2]); o(paste0(\"cmpP.\", p), a[[\"Pr(>F)\"]][2]) }",
    "o(\"est.0\", coef(m[[2]])[1]); o(\"est.1\", coef(m[[2]])[2]); o(\"est.2\", coef(m[[2]])[3])",
};

// Runs the polynomial regression from the R dialog with the named independents and dependents
// and returns the report's body.
Lines RunPolRegInR(test::TestTable& t, const Lines& independents, const Lines& dependents) {
    fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", t.f.ProgDir() / "R", fs::copy_options::recursive);
    RAnalysisDialog& d = t.Program().Window<RAnalysisDialog>();
    tablewindows::ResetAnalysisDialogs(t.Program());
    t.Frame().AnalysisCode = PolynomialRegressionCode;
    d.FormActivate();
    const auto move = [&](const Lines& names, ui::SpeedButton* arrow) {
        for (int i = 0; i < d.offeredVariables.Count(); ++i) {
            const std::string& item = d.offeredVariables.Items[static_cast<std::size_t>(i)];
            d.offeredVariables.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        arrow->Click();
    };
    move(independents, &d.inputArrow);
    move(dependents, &d.dependentArrow);
    d.runButton.Click();
    return t.ReportBody("Polynomial Regression Analysis (PolReg)");
}

TEST(PolRegInR, TheModelsOfAQuadraticRelationAreRsAndThePowerTwoIsChosen) {
    test::TestTable t(QuadraticFixture());
    const Lines report = RunPolRegInR(t, {"x"}, {"y"});
    const fs::path work = t.Frame().RWorkFolder;
    // The group's sink stays as the merged oo.txt; it is read back at full precision.
    std::optional<SinkReader> sink = SinkReader::Open(work / "oo.txt");
    ASSERT_TRUE(sink) << ::testing::PrintToString(report);

    std::map<std::string, double> oracle;
    ASSERT_NO_FATAL_FAILURE(test::RunOracle(t.Program(), work, kPolRegOracleScript, oracle));
    const auto near = [&](double value, const std::string& name) { test::ExpectR(oracle, name, value); };

    ASSERT_TRUE(sink->AdvanceTo("Model Fit Measures"));
    const auto fit = sink->TableRows(5, 0, 9);
    ASSERT_TRUE(fit);
    for (int p = 1; p <= 5; ++p) {
        const std::vector<double>& row = (*fit)[static_cast<std::size_t>(p - 1)];
        const std::string n = std::to_string(p);
        near(row[2], "R2." + n);
        near(row[3], "adjR2." + n);
        near(row[4], "RMSE." + n);
        near(row[5], "F." + n);
        near(row[8], "p." + n);
    }
    ASSERT_TRUE(sink->AdvanceTo("Model Comparisons"));
    const auto comparisons = sink->TableRows(4, 23, 5);
    ASSERT_TRUE(comparisons);
    for (int p = 1; p <= 4; ++p) {
        near((*comparisons)[static_cast<std::size_t>(p - 1)][1], "cmpF." + std::to_string(p));
        near((*comparisons)[static_cast<std::size_t>(p - 1)][4], "cmpP." + std::to_string(p));
    }
    // The report shows R's figures at its decimals, and the final model is the quadratic one.
    const auto cell = [&](const std::string& name, int decimals) { return stats::FixedText(oracle[name], decimals, '.'); };
    const std::string r1 = stats::FixedText(std::sqrt(oracle["R2.1"]), 4, '.');
    auto row1 = std::find(report.begin(), report.end(),
                          "X-power\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp\tR^2+\tF\tdf1\tdf2\tp-value");
    ASSERT_NE(row1, report.end());
    ++row1;
    EXPECT_TRUE(row1->starts_with("  1\t" + r1 + "\t" + cell("R2.1", 4) + "\t" + cell("adjR2.1", 4) + "\t" +
                                  cell("RMSE.1", 4) + "\t" + cell("F.1", 3) + "\t1\t198\t"))
        << *row1;
    EXPECT_NE(std::find(report.begin(), report.end(),
                        "The final PolReg model includes powers of the standardized independent variable from 1 to 2"),
              report.end());
    EXPECT_NE(std::find(report.begin(), report.end(), "Number of complete cases: N = 200"), report.end());
    const auto coefficients = std::find(report.begin(), report.end(), "Predict.\tCoeff.\tSE\tStCoeff\tt\tp");
    ASSERT_NE(coefficients, report.end());
    EXPECT_TRUE(coefficients[2].starts_with("Zx\t" + run::CorrSignBlank(oracle["est.1"]) + cell("est.1", 5)))
        << coefficients[2];
}

// The pre-check stops a pair whose pairwise Pearson r R cannot give or gives as +-1, and lets the
// others through. Of 30 cases x is known in the first 20 only: y1 = 2x + 3 there (r = 1), y2 is
// 5 there and varies only where x is missing (no r), y3 varies with x. The verdict for each pair
// follows R's own cor(d, use = "pairwise.complete.obs") on the same cells.
TEST(PolRegInR, ThePreCheckStopsExactlyThePairsWhoseRIsMissingOrOneInR) {
    std::vector<test::TestVariable> variables{{"x", {}}, {"y1", {}}, {"y2", {}}, {"y3", {}}};
    for (int i = 1; i <= 30; ++i) {
        const bool known = i <= 20;
        variables[0].Cells.push_back(known ? std::to_string(i) : "");
        variables[1].Cells.push_back(std::to_string(known ? 2 * i + 3 : i));
        variables[2].Cells.push_back(std::to_string(known ? 5 : i));
        variables[3].Cells.push_back(std::to_string(i * 7 % 11));
    }
    test::TestTable t(variables);
    const Lines report = RunPolRegInR(t, {"x"}, {"y1", "y2", "y3"});

    const Lines rScript{"d <- data.frame(x = c(1:20, rep(NA, 10)), y1 = c(2 * (1:20) + 3, 21:30),",
                        "                y2 = c(rep(5, 20), 21:30), y3 = ((1:30) * 7) %% 11)",
                        test::kOracleWriter,
                        "r <- suppressWarnings(cor(d, use = \"pairwise.complete.obs\"))",
                        "for (y in c(\"y1\", \"y2\", \"y3\")) o(y, ifelse(is.na(r[\"x\", y]), 2, r[\"x\", y]))"};
    std::map<std::string, double> r;
    ASSERT_NO_FATAL_FAILURE(test::RunOracle(t.Program(), t.Frame().RWorkFolder, rScript, r));
    ASSERT_EQ(r.size(), 3u);
    for (const auto& [name, value] : r) {
        // The independent's line ends with its label.
        const Lines heading{"Independent variable: x ", "Dependent variable: " + name};
        const auto pair = std::search(report.begin(), report.end(), heading.begin(), heading.end(),
                                      [](const std::string& line, const std::string& start) { return line.starts_with(start); });
        const bool stopped = pair != report.end();
        EXPECT_EQ(stopped, std::fabs(value) > 1.5 || std::fabs(std::fabs(value) - 1.0) < 1e-4)
            << name << " r = " << value;
        if (!stopped) continue;
        EXPECT_EQ(pair[2], std::fabs(value) > 1.5
                               ? "  - For this pair of variables the Pearson r correlation coefficient cannot be computed."
                               : "  - For this pair of variables the squared Pearson r is 1.")
            << name;
    }
}

}  // namespace
}  // namespace tesmora::rbridge::regression
