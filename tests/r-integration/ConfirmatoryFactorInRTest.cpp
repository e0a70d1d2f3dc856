// Confirmatory factor analysis (code 77) run end to end by the installed R and lavaan, on the nine
// ability items of lavaan's HolzingerSwineford1939 (tests/fixtures/cfa/holzinger.kvd holds them as
// sprintf("%.15g") wrote them, which reads back as the same doubles).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/OpenData.hpp"
#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
#include "rbridge/EfaData.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/ROracle.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/factor/CfaResults.hpp"
#include "run/AnalysisRegistry.hpp"
#include "run/ReportFrame.hpp"
#include "support/ProgramFixture.hpp"
#include "support/ReportLines.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::rbridge::factor {
namespace {

namespace fs = std::filesystem;
using test::Lines;

// The same cfa(...) call on lavaan's own copy of the data, cells blanked as the run blanks them,
// with `paths` added to the model (lavaan syntax, a line each).
Lines OracleScript(const std::string& estimator, const std::string& blanks, const std::string& paths = "") {
    const bool ml = estimator == "MLMV" || estimator == "MLR";
    return {
        "library(lavaan)",
        test::kOracleWriter,
        "p <- function(name, value) if (!is.na(value)) o(name, value)",
        "d <- HolzingerSwineford1939",
        blanks,
        "model <- 'visual =~ x1 + x2 + x3\n textual =~ x4 + x5 + x6\n speed =~ x7 + x8 + x9" + paths + "'",
        "fit <- cfa(model, data = d, " + std::string(ml ? "likelihood = \"wishart\", " : "") +
            "mimic = \"Mplus\", estimator = \"" + estimator + "\")",
        "fm <- fitMeasures(fit); for (n in names(fm)) p(n, fm[[n]])",
        "ss <- standardizedSolution(fit)",
        "for (i in seq_len(nrow(ss))) p(paste0(ss$lhs[i], ss$op[i], ss$rhs[i]), ss$est.std[i])",
        "r <- lavInspect(fit, \"rsquare\"); for (n in names(r)) p(paste0(\"r2.\", n), r[[n]])",
        "p(\"patterns\", nrow(lavInspect(fit, \"patterns\")))",
    };
}

// How a run is set beyond its estimator: every modification-index threshold (none: the
// dialog's), and the cases split into two conditional groups (rows 1-150 and 151-301) by a
// variable G added after the items.
struct CfaInROptions {
    bool SaveScales = false;
    std::string Thresholds;
    bool Grouped = false;
    // A table in place of the nine ability items (its G groups the cases), the factor index of
    // each item and the names given to the factors.
    std::vector<test::TestVariable> Table;
    std::vector<std::string> Blocks{"1", "1", "1", "2", "2", "2", "3", "3", "3"};
    std::vector<std::string> FactorNames{"visual", "textual", "speed"};
    bool English = true;
    // The answer to the name box of the second-order factor; none: a model of the first order.
    std::optional<std::string> SecondOrderName;
};

// Adds G, coded 1 "first" for rows 1-150 and 2 "second" for the rest, as the tenth variable.
void AddGroupingVariable(test::ProgramFixture& f) {
    ui::StringGrid& data = f.Main().dataGrid;
    ui::StringGrid& vars = f.Main().variableGrid;
    const int rows = data.RowCount();
    data.SetSize(11, rows);
    vars.SetSize(table::VarColumnCount, 11);
    data.SetCell(10, 0, "G");
    for (int row = 1; row < rows; ++row) data.SetCell(10, row, row <= 150 ? "1" : "2");
    vars.SetCell(table::VarNumber, 10, "10");
    vars.SetCell(table::VarShortName, 10, "G");
    vars.SetCell(table::VarLongName, 10, "G");
    vars.SetCell(table::VarType, 10, "num=0_0;");
    vars.SetCell(table::VarLabels, 10, "1=first;/2=second;/");
    vars.SetCell(table::VarGroupKind, 10, "codes");
}

struct CfaInR {
    // Runs the three-factor model of the items with the estimator's button checked, after
    // blanking the cells `blank` (column, row).
    CfaInR(ui::RadioButton RAnalysisDialog::*estimator, const std::vector<std::pair<int, int>>& blank,
           const CfaInROptions& options = {}) {
        EXPECT_TRUE(f.Start());
        f.Frame().UiEnglish = options.English;
        fs::copy(fs::path(TESMORA_PROGRAM_DIR) / "R", f.ProgDir() / "R", fs::copy_options::recursive);
        if (options.Table.empty()) {
            EXPECT_TRUE(tablewindows::OpenDataFile(*f.program, fs::path(TESMORA_FIXTURES) / "cfa" / "holzinger.kvd"));
            if (options.Grouped) AddGroupingVariable(f);
        } else {
            test::FillTable(f, options.Table);
        }
        for (const auto& [col, row] : blank) f.Main().dataGrid.SetCell(col, row, "");
        tablewindows::ResetAnalysisDialogs(*f.program);
        f.Frame().AnalysisCode = ConfirmatoryFactorCode;
        RAnalysisDialog& dialog = f.program->Window<RAnalysisDialog>();
        dialog.FormActivate();
        const auto choose = [&](bool items, ui::SpeedButton& arrow) {
            for (int i = 0; i < dialog.offeredVariables.Count(); ++i) {
                const bool item = dialog.offeredVariables.Items[static_cast<std::size_t>(i)] != "G";
                dialog.offeredVariables.SetSelected(i, item == items);
            }
            arrow.Click();
        };
        choose(true, dialog.inputArrow);
        if (options.Grouped) choose(false, dialog.conditionArrow);
        dialog.blockIndexes.Items = options.Blocks;
        (dialog.*estimator).Click();
        dialog.saveFactorScales.Checked = options.SaveScales;
        dialog.secondOrder.Checked = options.SecondOrderName.has_value();
        if (!options.Thresholds.empty()) {
            for (ui::Edit* threshold : {&dialog.withinFactorsThreshold, &dialog.betweenFactorsThreshold,
                                        &dialog.modelCovarianceThreshold}) {
                threshold->Text = options.Thresholds;
            }
        }
        for (const std::string& name : options.FactorNames) {
            f.host.ExpectQuestion(ui::QuestionKind::Input, options.English ? "Name of factor" : "faktor neve", name);
        }
        if (options.SecondOrderName) {
            f.host.ExpectQuestion(ui::QuestionKind::Input,
                                  options.English ? "Give a name to the 2nd order factor"
                                                  : "Adj nevet a másodrendű faktornak",
                                  *options.SecondOrderName);
        }
        dialog.runButton.Click();
        report = io::ReadTextFile(f.Frame().ReportPath).value_or(Lines{});
        work = fs::canonical(f.Frame().RWorkFolder);
    }

    // The figures of the run's results file as the module reads them (of the improved model:
    // its own files).
    CfaFigures Figures(int estimator, CfaFit fit = CfaFit::Initial) {
        const CfaModel model{{"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9"},
                             {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}},
                             {"visual", "textual", "speed"},
                             "",
                             "GenFac"};
        CfaFigures figures;
        const bool improved = fit == CfaFit::Improved;
        EXPECT_TRUE(test::OpenRReport(*f.program, "figures"));
        EXPECT_EQ(ReadCfaFigures(*f.program,
                                 ReadLavaanResults(work / (improved ? ImprovedResultFile(1) : CfaResultFile(1)),
                                                   work / (improved ? ImprovedModIndexFile(1) : CfaModIndexFile(1))),
                                 model, CfaSettings{.Estimator = estimator}, work, figures, fit),
                  CfaReading::Read);
        EXPECT_TRUE(run::CloseOutput(*f.program));
        return figures;
    }

    test::ProgramFixture f;
    Lines report;
    fs::path work;
};

// The cells of the report's first row labelled `label`.
Lines RowCells(const Lines& report, const std::string& label) {
    const auto row = std::find_if(report.begin(), report.end(),
                                  [&](const std::string& line) { return line.starts_with(label + "\t"); });
    if (row == report.end()) return Lines{};
    const std::vector<std::string_view> fields = ui::TabFields(*row);
    return Lines(fields.begin(), fields.end());
}

std::string Fixed2(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", x);
    return text;
}

// Where the report's first line starting with `start` stands; the report's end when none does.
std::size_t LineOf(const Lines& report, const std::string& start) {
    return static_cast<std::size_t>(std::find_if(report.begin(), report.end(),
                                                 [&](const std::string& l) { return l.starts_with(start); }) -
                                    report.begin());
}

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
    EXPECT_EQ(test::FiguresMissing(run.report), Lines{}) << "every figure named is there";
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
    CfaInR run(&RAnalysisDialog::estimatorMlr, blank, {.SaveScales = true});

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

// With every threshold at 5, the modification indices of the ULSMV model above 5 are built into
// CFA2.r (tests/fixtures/cfa/CFA2.r), whose fit fills the report's columns 3 and 4; the
// cross-loadings and residual correlations are those of its standardizedSolution. (Under ML the
// fifteen paths above 5 leave lavaan without a solution.)
TEST(ConfirmatoryFactorInR, ImprovedModelOfThresholdsFive) {
    CfaInR run(&RAnalysisDialog::estimatorUlsmv, {}, {.Thresholds = "5"});
    ASSERT_TRUE(run.f.host.AllQuestionsAsked());
    std::string script = test::ProgramFixture::ReadFile(run.work / "CFA2.r");
    const std::string progDir = fs::canonical(run.f.ProgDir()).string();
    for (auto at = script.find(progDir); at != std::string::npos; at = script.find(progDir, at))
        script.replace(at, progDir.size(), "@PROGDIR@");
    EXPECT_EQ(script, test::ProgramFixture::ReadFile(fs::path(TESMORA_FIXTURES) / "cfa" / "CFA2.r"));

    // The model of CFA2.r: lavaan's modification indices of at least 5 (modindices(fit, sort = TRUE,
    // maximum.number = 50) of the initial ULSMV fit), a foreign factor's as a loading.
    Lines oracle = OracleScript("ULSMV", "",
                                "\n visual =~ x9\n x7 ~~ x8\n visual =~ x7\n x2 ~~ x7\n textual =~ x3\n x8 ~~ x9"
                                "\n x3 ~~ x5\n textual =~ x1\n x2 ~~ x3\n x1 ~~ x7\n x3 ~~ x9");
    oracle.erase(oracle.end() - 1);  // no missing-value patterns
    std::map<std::string, double> fitted;
    test::RunOracle(*run.f.program, run.work, oracle, fitted);
    const CfaFigures improved = run.Figures(3, CfaFit::Improved);
    ExpectPair(fitted, "chisq", improved.ChiSquare, "chisq.scaled");
    ExpectPair(fitted, "df", improved.Df, "df.scaled");
    ExpectPair(fitted, "baseline.chisq", improved.BaselineChiSquare, "baseline.chisq.scaled");
    ExpectPair(fitted, "cfi", improved.CFI, "cfi.scaled");
    ExpectPair(fitted, "tli", improved.TLI, "tli.scaled");
    ExpectPair(fitted, "rmsea", improved.RMSEA, "rmsea.scaled");
    ExpectPair(fitted, "rmsea.ci.lower", improved.RMSEALower, "rmsea.ci.lower.scaled");
    ExpectPair(fitted, "rmsea.ci.upper", improved.RMSEAUpper, "rmsea.ci.upper.scaled");
    ExpectPair(fitted, "srmr", improved.SRMR, "srmr");
    test::ExpectR(fitted, "visual~~textual", improved.FactorCorrelations[0][1]);
    test::ExpectR(fitted, "textual~~speed", improved.FactorCorrelations[1][2]);
    test::ExpectR(fitted, "npar", improved.NP);

    // The report's columns 3 and 4 and its tables, as printed from lavaan's figures.
    const auto cells = [&](const std::string& label) { return RowCells(run.report, label); };
    EXPECT_TRUE(test::Has(run.report, "Measure\tULS\tULSMV\tULS+\tULSMV+")) << ::testing::PrintToString(run.report);
    char chi[64];
    std::snprintf(chi, sizeof chi, "%.2f", fitted.at("chisq.scaled"));
    EXPECT_EQ(cells("Chi^2").at(4), chi);
    std::snprintf(chi, sizeof chi, "%.3f", fitted.at("cfi"));
    EXPECT_EQ(cells("CFI").at(3), chi);

    ASSERT_EQ(improved.ResidualCorrelations.size(), 7U);
    for (const CfaModIndex& r : improved.ResidualCorrelations) {
        test::ExpectR(fitted, r.Left + "~~" + r.Right, r.Value);
        char line[64];
        std::snprintf(line, sizeof line, "%s\t%s\t%s%.3f", r.Left.c_str(), r.Right.c_str(), r.Value < 0 ? "" : " ", r.Value);
        EXPECT_TRUE(test::Has(run.report, line)) << line;
    }
    ASSERT_EQ(improved.StandardizedLoadings.size(), 13U);
    for (const CfaModIndex& loading : improved.StandardizedLoadings) {
        test::ExpectR(fitted, loading.Left + "=~" + loading.Right, loading.Value);
    }
    EXPECT_TRUE(test::Has(run.report, "Table of standardized factor loadings of latent factors including also "
                                      "cross-loadings for the improved model of ULSMV+"));
    EXPECT_TRUE(test::ProgramFixture::ReadFile(run.work / "pathplotR1.pdf").starts_with("%PDF"));
    EXPECT_TRUE(test::Has(io::ReadTextFile(run.work / "ooR.txt").value_or(Lines{}), "Conditional group number: 1"));
    EXPECT_FALSE(fs::exists(run.work / "CFA2.r.Rout"));
}

// Items named x1 .. x9 (lavaan's own names) make every factor propose x: the boxes offer the default
// names for the factors whose offers, made R-safe, would be items' names (x_1 and x_2 give x1 and x2),
// and a user who takes every name offered, of a second-order model too, gets the fit report.
// Its figures are lavaan's of the same model:
//   fitMeasures(cfa('visual =~ x1 + x2 + x3
//                    textual =~ x4 + x5 + x6
//                    speed =~ x7 + x8 + x9', HolzingerSwineford1939, likelihood = "wishart",
//                   mimic = "Mplus", estimator = "MLMV"))[c("chisq", "cfi")]         85.02, 0.931
// and, of the second-order model, with g =~ visual + textual + speed added to the model, the same
// (a second-order factor over three factors is just identified: its model fits as the first one).
TEST(ConfirmatoryFactorInR, EveryNameOfferedIsTakenInBothLanguages) {
    for (const bool english : {true, false}) {
        for (const bool secondOrder : {false, true}) {
            SCOPED_TRACE(std::string(english ? "English" : "Hungarian") + (secondOrder ? ", second order" : ""));
            const std::string offered = ui::kOffered;
            CfaInROptions options{.FactorNames = {offered, offered, offered}, .English = english};
            if (secondOrder) options.SecondOrderName = offered;
            CfaInR run(&RAnalysisDialog::estimatorMlmv, {}, options);
            ASSERT_TRUE(run.f.host.AllQuestionsAsked());
            const std::string factor = english ? "Factor" : "Faktor";
            const Lines names{factor + "1", factor + "2", "x"};
            for (std::size_t f = 0; f < names.size(); ++f) {
                const std::string index = std::to_string(f + 1);
                EXPECT_TRUE(test::Has(run.report, english ? "Factor index: " + index + ", Factor name: " + names[f] +
                                                                ", Number of variables (items) in this factor = 3"
                                                          : "Faktorindex: " + index + ", faktornév: " + names[f] +
                                                                ", a faktorba tartozó változók (tételek) száma = 3"))
                    << ::testing::PrintToString(run.report);
            }
            EXPECT_EQ(test::CountOf(run.report, english ? "*** ERROR" : "*** HIBA"), 0U);

            const std::string secondOrderName = english ? "Fac2nd" : "F2rend";
            std::map<std::string, double> oracle;
            const std::string secondOrderLine = "\n " + secondOrderName + " =~ visual + textual + speed";
            test::RunOracle(*run.f.program, run.work, OracleScript("MLMV", "", secondOrder ? secondOrderLine : ""),
                            oracle);
            EXPECT_NEAR(oracle.at("chisq"), 85.02, 0.005);
            EXPECT_NEAR(oracle.at("cfi"), 0.931, 0.0005);
            EXPECT_EQ(test::CountOf(run.report, english ? "Measure\tML\tMLMV" : "Mutató\tML\tMLMV"), 3U);
            const std::string chi = english ? "Chi^2" : "Khi^2";
            EXPECT_EQ(RowCells(run.report, chi),
                      (Lines{chi, Fixed2(oracle.at("chisq")), Fixed2(oracle.at("chisq.scaled"))}));
            char cfi[16];
            std::snprintf(cfi, sizeof cfi, "%.3f", oracle.at("cfi"));
            const Lines cfiCells = RowCells(run.report, "CFI");
            ASSERT_GE(cfiCells.size(), 2U) << ::testing::PrintToString(run.report);
            EXPECT_EQ(cfiCells[1], cfi);
            if (secondOrder) {
                EXPECT_TRUE(test::HasStart(run.report, secondOrderName + "\t")) << "the second-order block";
                EXPECT_TRUE(test::Has(io::ReadTextFile(run.work / "CFA.r").value_or(Lines{}),
                                      secondOrderName + "=~ " + names[0] + "+" + names[1] + "+x'"));
            }
            EXPECT_EQ(test::CountOf(run.report, english ? "Problem with Bifactor" : "Hiba a bifaktoros"), 0U);
            EXPECT_TRUE(test::Has(run.report, english ? "References" : "Hivatkozások"));
        }
    }
}

// Under ML with every threshold at 5 the fifteen paths above 5 leave lavaan without a solution of
// the improved model, whose modification indices it then cannot compute:
//   lavInspect(cfa(<the model with the paths>, d, likelihood = "wishart", mimic = "Mplus",
//                  estimator = "MLMV"), "converged")                    FALSE
// The initial model's report stands, lavaan's failure is told under it, and the saved scales are
// said to come from the initial model.
TEST(ConfirmatoryFactorInR, AnImprovedModelWithoutSolutionKeepsTheInitialReport) {
    CfaInR run(&RAnalysisDialog::estimatorMlmv, {}, {.SaveScales = true, .Thresholds = "5"});
    ASSERT_TRUE(run.f.host.AllQuestionsAsked());
    EXPECT_TRUE(test::Has(run.report, "There are 15 modification indices exceeding the specified threshold (designated "
                                      "with + sign)."))
        << ::testing::PrintToString(run.report);
    std::map<std::string, double> oracle;
    test::RunOracle(*run.f.program, run.work, OracleScript("MLMV", ""), oracle);
    EXPECT_EQ(test::CountOf(run.report, "Measure\tML\tMLMV"), 3U);
    EXPECT_EQ(RowCells(run.report, "Chi^2"), (Lines{"Chi^2", Fixed2(oracle.at("chisq")), Fixed2(oracle.at("chisq.scaled"))}));
    const std::string sorry = "*** Sorry, the CFA with lavaan did NOT end normally";
    EXPECT_LT(LineOf(run.report, "Fit indices for the different methods/models"), LineOf(run.report, sorry));
    EXPECT_TRUE(test::Has(run.report, "*** The specified factor model or the chosen method of CFA is probably inadequate."));
    EXPECT_TRUE(test::Has(run.report, "The scales defined by the factor indices were saved on the grounds of the initial "
                                      "model: visual, textual, speed"));
    EXPECT_TRUE(test::ProgramFixture::ReadFile(run.work / "pathplot1.pdf").starts_with("%PDF"));
    EXPECT_TRUE(test::Has(run.report, "References"));
}

// Five items of two factors in two groups (tests/fixtures/cfa/noisyfirst.txt), written by R:
//   set.seed(3); n <- 60; f <- rnorm(n)
//   g1 <- data.frame(a1 = f + rnorm(n, sd = .6), a2 = f + rnorm(n, sd = .6), a3 = f + rnorm(n, sd = .6),
//                    b1 = rnorm(n), b2 = rnorm(n))
//   n <- 240; f <- matrix(rnorm(n * 2), n) %*% chol(matrix(c(1, .3, .3, 1), 2))
//   g2 <- data.frame(a1 = f[, 1] + rnorm(n, sd = .6), a2 = f[, 1] + rnorm(n, sd = .6),
//                    a3 = f[, 1] + rnorm(n, sd = .6), b1 = f[, 2] + rnorm(n, sd = .6),
//                    b2 = f[, 2] + rnorm(n, sd = .6))
//   d <- round(rbind(g1, g2), 3); d$G <- rep(1:2, c(60, 240))
// The second factor of group 1 is two uncorrelated noise items: lavaan finds no solution there.
TEST(ConfirmatoryFactorInR, AGroupWithoutSolutionLeavesTheNextGroupItsReport) {
    std::vector<test::TestVariable> table = test::FixtureVariables("cfa/noisyfirst.txt", 300);
    table.back().Labels = "1=first;/2=second;/";
    table.back().Kind = "codes";
    CfaInR run(&RAnalysisDialog::estimatorMlmv, {},
               {.Grouped = true, .Table = table, .Blocks = {"1", "1", "1", "2", "2"}, .FactorNames = {"sound", "noisy"}});
    ASSERT_TRUE(run.f.host.AllQuestionsAsked());
    std::map<std::string, double> oracle;
    test::RunOracle(*run.f.program, run.work,
                    {
                        "library(lavaan)",
                        test::kOracleWriter,
                        "d <- read.delim(" + RString((fs::path(TESMORA_FIXTURES) / "cfa" / "noisyfirst.txt").string()).value() + ")",
                        "model <- 'sound =~ a1 + a2 + a3\n noisy =~ b1 + b2'",
                        "fit <- function(k) cfa(model, data = d[d$G == k, ], likelihood = \"wishart\", mimic = \"Mplus\", "
                        "estimator = \"MLMV\")",
                        "o('converged1', lavInspect(fit(1), 'converged'))",
                        "fm <- fitMeasures(fit(2)); for (n in names(fm)) o(n, fm[[n]])",
                    },
                    oracle);
    ASSERT_EQ(oracle.at("converged1"), 0.0);
    const std::size_t second = LineOf(run.report, "GROUP INDEX: 2");
    ASSERT_LT(second, run.report.size()) << ::testing::PrintToString(run.report);
    const Lines first(run.report.begin(), run.report.begin() + static_cast<std::ptrdiff_t>(second));
    EXPECT_TRUE(test::Has(first, "*** The specified factor model or the chosen method of CFA is probably inadequate."));
    EXPECT_EQ(test::CountOf(first, "Measure\t"), 0U);
    const Lines rest(run.report.begin() + static_cast<std::ptrdiff_t>(second), run.report.end());
    EXPECT_EQ(test::CountOf(rest, "Measure\tML\tMLMV"), 3U);
    EXPECT_EQ(RowCells(rest, "Chi^2"), (Lines{"Chi^2", Fixed2(oracle.at("chisq")), Fixed2(oracle.at("chisq.scaled"))}));
    EXPECT_TRUE(test::Has(rest, "Number of usable observations: N = 240"));
    EXPECT_TRUE(test::Has(rest, "References"));
}

// The second conditional group fits group 1's improved model through CFA3.r, a copy of CFA2.r
// that reads the group's data and draws the group's diagram.
TEST(ConfirmatoryFactorInR, ASecondGroupGetsCfa3) {
    CfaInR run(&RAnalysisDialog::estimatorMlmv, {}, {.Thresholds = "5", .Grouped = true});
    ASSERT_TRUE(run.f.host.AllQuestionsAsked());
    EXPECT_TRUE(test::Has(run.report, "GROUP INDEX: 2.  Group name: second")) << ::testing::PrintToString(run.report);
    EXPECT_EQ(test::CountOf(run.report, "Measure\tML\tMLMV\tML+\tMLMV+"), 6U);
    EXPECT_TRUE(test::Has(run.report, "In each conditional group covariances specified in the first group are to be "
                                      "built in the factor model."));
    const Lines first = io::ReadTextFile(run.work / "CFA2.r").value_or(Lines{});
    const Lines second = io::ReadTextFile(run.work / "CFA3.r").value_or(Lines{});
    ASSERT_EQ(first.size(), second.size());
    Lines differing;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (first[i] != second[i]) differing.push_back(second[i]);
    }
    ASSERT_EQ(differing.size(), 3U) << ::testing::PrintToString(differing);
    EXPECT_NE(differing[0].find("\"tmpdat2.txt\""), std::string::npos);
    EXPECT_NE(differing[1].find("\"cfaresR2.txt\", \"cfamiR2.txt\""), std::string::npos);
    EXPECT_NE(differing[2].find("\"pathplotR2.dot\""), std::string::npos);
    EXPECT_TRUE(test::ProgramFixture::ReadFile(run.work / "pathplotR2.pdf").starts_with("%PDF"));
    EXPECT_TRUE(test::Has(run.report, "References"));
}


// A Hungarian run whose typed factor names R cannot take as they are: the report says the name each
// factor runs under, in Hungarian, and holds no English line but the literature's. Its figures are
// lavaan's of the model (the factors' names change none of them):
//   fitMeasures(cfa('visual =~ x1 + x2 + x3
//                    textual =~ x4 + x5 + x6
//                    speed =~ x7 + x8 + x9
//                    True =~ visual + textual + speed', HolzingerSwineford1939, likelihood = "wishart",
//                   mimic = "Mplus", estimator = "MLMV"))[c("chisq", "chisq.scaled")]
TEST(ConfirmatoryFactorInR, AHungarianReportNamesTheRenamedFactorsAndHoldsNoEnglishLine) {
    CfaInR run(&RAnalysisDialog::estimatorMlmv, {},
               {.FactorNames = {"functional", "a b", "in"}, .English = false, .SecondOrderName = "TRUE"});
    ASSERT_TRUE(run.f.host.AllQuestionsAsked());
    const std::string header = "Faktor\tBeírt név\tHasznált név";
    const auto table = std::find(run.report.begin(), run.report.end(), header);
    ASSERT_NE(table, run.report.end()) << ::testing::PrintToString(run.report);
    EXPECT_EQ(Lines(table + 1, table + 5), (Lines{"1\t\"functional\"\tFunction", "2\t\"a b\"\tab", "3\t\"in\"\tIn",
                                                 "másodrendű\t\"TRUE\"\tTrue"}));
    EXPECT_TRUE(test::Has(io::ReadTextFile(run.work / "CFA.r").value_or(Lines{}), "True=~ Function+ab+In'"));

    std::map<std::string, double> oracle;
    test::RunOracle(*run.f.program, run.work,
                    OracleScript("MLMV", "", "\n True =~ visual + textual + speed"), oracle);
    EXPECT_EQ(RowCells(run.report, "Khi^2"),
              (Lines{"Khi^2", Fixed2(oracle.at("chisq")), Fixed2(oracle.at("chisq.scaled"))}));

    // Before the literature every line is Hungarian, and the warning on open pdf files stands once.
    const std::size_t references = LineOf(run.report, "Hivatkozások");
    ASSERT_LT(references, run.report.size());
    for (std::size_t i = 0; i < references; ++i) {
        for (const char* english : {" the ", " of ", " with ", "estimation", "Criterion", "Approximation", "Fit Index",
                                    "Lewis Index", "Residual", "Do not"}) {
            EXPECT_EQ(run.report[i].find(english), std::string::npos) << run.report[i];
        }
    }
    EXPECT_TRUE(test::Has(run.report, "ML és robusztus MLMV (ML becslés robusztus SH-val és egy átlagában és "
                                      "varianciájában korrigált próbastatisztikával)"));
    EXPECT_EQ(std::count_if(run.report.begin(), run.report.end(),
                            [](const std::string& l) { return l.starts_with("Ne indíts el új CFA elemzést"); }),
              1);
    EXPECT_TRUE(test::Has(run.report, "Tesmora: asztali statisztikai program, amelynek konfirmatív faktorelemzését az R "
                                      "lavaan csomagja illeszti a program saját R-kódjával."));
}

}  // namespace
}  // namespace tesmora::rbridge::factor
