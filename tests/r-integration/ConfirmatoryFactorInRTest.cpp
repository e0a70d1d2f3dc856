// Confirmatory factor analysis (code 77) run end to end by the installed R and lavaan, on the nine
// ability items of lavaan's HolzingerSwineford1939 (tests/fixtures/cfa/holzinger.kvd holds them as
// sprintf("%.15g") wrote them, which reads back as the same doubles).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "frame/AnalysisRegistry.hpp"
#include "frame/ReportFrame.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/ROracle.hpp"
#include "rbridge/factor/CfaResults.hpp"
#include "support/ProgramFixture.hpp"
#include "support/ReportLines.hpp"
#include "table/DataTable.hpp"
#include "frame/MainWindow.hpp"
#include "tablewindows/OpenData.hpp"
#include "tablewindows/ResetDialogs.hpp"

namespace tesmora::rbridge::factor {
namespace {

namespace fs = std::filesystem;
using test::Lines;

// The same cfa(...) call on lavaan's own copy of the data, cells blanked as the run blanks them.
Lines OracleScript(const std::string& estimator, const std::string& blanks) {
    return {
        "library(lavaan)",
        test::kOracleWriter,
        "p <- function(name, value) if (!is.na(value)) o(name, value)",
        "d <- HolzingerSwineford1939",
        blanks,
        "model <- 'visual =~ x1 + x2 + x3\n textual =~ x4 + x5 + x6\n speed =~ x7 + x8 + x9'",
        "fit <- cfa(model, data = d, likelihood = \"wishart\", mimic = \"Mplus\", estimator = \"" + estimator + "\")",
        "fm <- fitMeasures(fit); for (n in names(fm)) p(n, fm[[n]])",
        "ss <- standardizedSolution(fit)",
        "for (i in seq_len(nrow(ss))) p(paste0(ss$lhs[i], ss$op[i], ss$rhs[i]), ss$est.std[i])",
        "r <- lavInspect(fit, \"rsquare\"); for (n in names(r)) p(paste0(\"r2.\", n), r[[n]])",
        "p(\"patterns\", nrow(lavInspect(fit, \"patterns\")))",
    };
}

struct CfaInR {
    // Runs the three-factor model of the items with the estimator's button checked, after
    // blanking the cells `blank` (column, row).
    CfaInR(ui::RadioButton RAnalysisDialog::*estimator, const std::vector<std::pair<int, int>>& blank,
           bool saveScales = false) {
        EXPECT_TRUE(f.Start());
        f.Frame().UiEnglish = true;
        fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", f.ProgDir() / "R", fs::copy_options::recursive);
        EXPECT_TRUE(tablewindows::OpenDataFile(*f.program, fs::path(TESMORA_FIXTURES) / "cfa" / "holzinger.kvd"));
        for (const auto& [col, row] : blank) f.Main().dataGrid.SetCell(col, row, "");
        tablewindows::ResetAnalysisDialogs(*f.program);
        f.Frame().AnalysisCode = ConfirmatoryFactorCode;
        RAnalysisDialog& dialog = f.program->Window<RAnalysisDialog>();
        dialog.FormActivate();
        for (int i = 0; i < dialog.offeredVariables.Count(); ++i) dialog.offeredVariables.SetSelected(i, true);
        dialog.inputArrow.Click();
        dialog.blockIndexes.Items = {"1", "1", "1", "2", "2", "2", "3", "3", "3"};
        (dialog.*estimator).Click();
        dialog.saveFactorScales.Checked = saveScales;
        for (const char* name : {"visual", "textual", "speed"}) {
            f.host.ExpectQuestion(ui::QuestionKind::Input, "Name of factor", name);
        }
        dialog.runButton.Click();
        report = io::ReadTextFile(f.Frame().ReportPath).value_or(Lines{});
        work = fs::canonical(f.Frame().RWorkFolder);
    }

    // The figures of the run's results file as the module reads them.
    CfaFigures Figures(int estimator) {
        const CfaModel model{{"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9"},
                             {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}},
                             {"visual", "textual", "speed"},
                             "",
                             "GenFac"};
        CfaFigures figures;
        EXPECT_TRUE(frame::OpenOutput(*f.program, "#figures"));
        EXPECT_EQ(ReadCfaFigures(*f.program, ReadLavaanResults(work / "cfares1.txt", work / "cfami1.txt"), model,
                                 CfaSettings{.Estimator = estimator}, work, figures),
                  CfaReading::Read);
        EXPECT_TRUE(frame::CloseOutput(*f.program));
        return figures;
    }

    test::ProgramFixture f;
    Lines report;
    fs::path work;
};

void ExpectPair(const std::map<std::string, double>& oracle, const std::string& name, const CfaMeasure& measure,
                const std::string& robust) {
    test::ExpectR(oracle, name, measure.Standard);
    test::ExpectR(oracle, robust, measure.Robust);
}

TEST(ConfirmatoryFactorInR, MlmvFiguresAreLavaansOwn) {
    CfaInR run(&RAnalysisDialog::estimatorMlmv, {});
    ASSERT_TRUE(run.f.host.AllQuestionsAsked());
    EXPECT_TRUE(test::Has(run.report, "Number of usable observations: N = 301")) << ::testing::PrintToString(run.report);
    // Under mimic = "Mplus" the means are parameters too: npar = 30.
    EXPECT_TRUE(test::Has(run.report, "Number of model parameters = 30"));
    EXPECT_TRUE(test::Has(run.report, "lavaan 0.6.14 ended normally after 35 iterations"));

    std::map<std::string, double> oracle;
    test::RunOracle(*run.f.program, run.work, OracleScript("MLMV", ""), oracle);
    const CfaFigures figures = run.Figures(1);
    test::ExpectR(oracle, "ntotal", figures.N);
    test::ExpectR(oracle, "npar", figures.NP);
    EXPECT_FALSE(figures.MissingPatterns);
    ExpectPair(oracle, "chisq", figures.ChiSquare, "chisq.scaled");
    ExpectPair(oracle, "df", figures.Df, "df.scaled");
    ExpectPair(oracle, "pvalue", figures.PValue, "pvalue.scaled");
    ExpectPair(oracle, "baseline.chisq", figures.BaselineChiSquare, "baseline.chisq.scaled");
    ExpectPair(oracle, "baseline.df", figures.BaselineDf, "baseline.df.scaled");
    ExpectPair(oracle, "baseline.pvalue", figures.BaselinePValue, "baseline.pvalue.scaled");
    ExpectPair(oracle, "cfi", figures.CFI, "cfi.scaled");
    ExpectPair(oracle, "tli", figures.TLI, "tli.scaled");
    ExpectPair(oracle, "aic", figures.AIC, "aic");
    ExpectPair(oracle, "bic", figures.BIC, "bic");
    ExpectPair(oracle, "rmsea", figures.RMSEA, "rmsea.scaled");
    ExpectPair(oracle, "rmsea.ci.lower", figures.RMSEALower, "rmsea.ci.lower.scaled");
    ExpectPair(oracle, "rmsea.ci.upper", figures.RMSEAUpper, "rmsea.ci.upper.scaled");
    ExpectPair(oracle, "rmsea.pvalue", figures.RMSEAPClose, "rmsea.pvalue.scaled");
    ExpectPair(oracle, "srmr", figures.SRMR, "srmr");

    const std::vector<std::string> factors{"visual", "textual", "speed"};
    ASSERT_EQ(figures.Loadings.size(), 3U);
    for (std::size_t f = 0; f < 3; ++f) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string item = "x" + std::to_string(3 * f + i + 1);
            test::ExpectR(oracle, factors[f] + "=~" + item, figures.Loadings[f][i]);
            test::ExpectR(oracle, "r2." + item, figures.Communalities[f][i]);
        }
    }
    // The path diagram: every standardized loading with 2 decimals on its arrow, drawn as a pdf.
    const std::string dot = test::ProgramFixture::ReadFile(run.work / "pathplot1.dot");
    for (std::size_t f = 0; f < 3; ++f) {
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string loading = factors[f] + "=~x" + std::to_string(3 * f + i + 1);
            ASSERT_TRUE(oracle.contains(loading)) << loading;
            char label[32];
            std::snprintf(label, sizeof label, "[label=\"%.2f\"]", oracle.at(loading));
            EXPECT_NE(dot.find(label), std::string::npos) << loading << "\n" << dot;
        }
    }
    EXPECT_TRUE(test::ProgramFixture::ReadFile(run.work / "pathplot1.pdf").starts_with("%PDF"));
    EXPECT_TRUE(test::Has(run.report, "The path diagram for model MLMV has been saved to file " +
                                          (run.work / "pathplot1.pdf").string()));
    test::ExpectR(oracle, "visual~~textual", figures.FactorCorrelations[0][1]);
    test::ExpectR(oracle, "visual~~speed", figures.FactorCorrelations[0][2]);
    test::ExpectR(oracle, "textual~~speed", figures.FactorCorrelations[1][2]);
    EXPECT_FALSE(figures.LoadingSignsDiffer);

    // The printout stays for the user; the script names no folder.
    EXPECT_TRUE(test::Has(io::ReadTextFile(run.work / "oo.txt").value_or(Lines{}), "Model Test User Model:"));
    const std::string script = test::ProgramFixture::ReadFile(run.work / "CFA.r");
    EXPECT_EQ(script.find(run.work.string()), std::string::npos) << script;
}

TEST(ConfirmatoryFactorInR, MlrReportsTheMissingValuePatterns) {
    // d$x1[1:5] <- NA; d$x4[3:9] <- NA
    std::vector<std::pair<int, int>> blank;
    for (int row = 1; row <= 5; ++row) blank.emplace_back(1, row);
    for (int row = 3; row <= 9; ++row) blank.emplace_back(4, row);
    CfaInR run(&RAnalysisDialog::estimatorMlr, blank, true);

    std::map<std::string, double> oracle;
    Lines script = OracleScript("MLR", "d$x1[1:5] <- NA; d$x4[3:9] <- NA");
    script.push_back("for (f in list(c('visual', 'x1', 'x2', 'x3'), c('speed', 'x7', 'x8', 'x9'))) "
                     "{ m <- rowMeans(d[f[-1]]); for (i in which(complete.cases(d[paste0('x', 1:9)]))) "
                     "o(paste0(f[1], i), m[i]) }");
    test::RunOracle(*run.f.program, run.work, script, oracle);
    const CfaFigures figures = run.Figures(2);
    test::ExpectR(oracle, "patterns", figures.MissingPatterns.value_or(-1));
    test::ExpectR(oracle, "ntotal", figures.N);
    ExpectPair(oracle, "chisq", figures.ChiSquare, "chisq.scaled");
    ExpectPair(oracle, "rmsea", figures.RMSEA, "rmsea.scaled");
    EXPECT_TRUE(test::Has(run.report, "Number of missing value patterns = " + std::to_string(*figures.MissingPatterns)))
        << ::testing::PrintToString(run.report);
    EXPECT_TRUE(test::Has(run.report, "Number of usable observations: N = 301"));

    // The scales: each complete case's mean of its factor's items, rounded to 4 decimals; an
    // incomplete case has none.
    const ui::CellTable& cases = run.f.program->Data.Cases;
    const ui::CellTable& names = run.f.program->Data.Dictionary;
    ASSERT_EQ(names.Cell(table::VarShortName, 10), "visual");
    ASSERT_EQ(names.Cell(table::VarShortName, 12), "speed");
    for (int row = 1; row <= 301; ++row) {
        for (const auto& [column, factor] : {std::pair{10, "visual"}, std::pair{12, "speed"}}) {
            const std::string name = factor + std::to_string(row);
            const std::string cell = cases.Cell(column, row);
            if (!oracle.contains(name)) {
                EXPECT_EQ(cell, "") << name;
                continue;
            }
            EXPECT_NEAR(std::stod(cell), oracle.at(name), 5.0001e-5) << name;
        }
    }
}

}  // namespace
}  // namespace tesmora::rbridge::factor
