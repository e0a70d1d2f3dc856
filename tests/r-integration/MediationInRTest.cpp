// The mediation analysis of the hierarchical regression run end to end by the installed R and
// graphviz: one X, one mediator and a dependent variable with a missing value. The report's rows
// equal lavaan's estimates of the same model fitted beside the test, and the path diagram shows
// its standardized paths.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "support/ReportLines.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr int kMediationCases = 40;

// m follows x, y follows x and m, each with a remainder; case 5 has no y.
std::vector<test::TestVariable> MediationFixture(const std::string& mediator = "m") {
    std::vector<test::TestVariable> v{{"x", {}}, {mediator, {}}, {"y", {}}};
    for (int i = 1; i <= kMediationCases; ++i) {
        const double x = (i * 7) % 13 + 0.5 * (i % 3);
        const double m = 0.6 * x + ((i * 5) % 11) / 2.0;
        const double y = 0.2 * x + 0.5 * m + ((i * 13) % 7) / 1.5;
        v[0].Cells.push_back(RNumber(x));
        v[1].Cells.push_back(RNumber(m));
        v[2].Cells.push_back(i == 5 ? std::string() : RNumber(y));
    }
    return v;
}

// lavaan's estimates of the model on the data file the run wrote, by label, "name value" a line.
const Lines kMediationOracleScript = {
    "d <- read.delim(\"tmpdat.txt\")",
    test::kOracleWriter,
    "library(lavaan)",
    "model <- 'Yvar1 ~ c*Xvar1\n Xvar2 ~ a*Xvar1\n Yvar1 ~ b*Xvar2\n ab := a*b\n total := c + a*b'",
    "fit <- sem(model, data = d, estimator = \"MLR\", se = \"robust\")",
    "pe <- parameterEstimates(fit, standardized = TRUE)",
    "for (l in c(\"c\", \"a\", \"b\", \"ab\", \"total\")) { r <- pe[pe$label == l, ]",
    "  o(paste0(\"est.\", l), r$est); o(paste0(\"se.\", l), r$se); o(paste0(\"z.\", l), r$z)",
    "  o(paste0(\"p.\", l), r$pvalue); o(paste0(\"std.\", l), r$std.all) }",
};

TEST(MediationInR, TheTablesHoldLavaansEstimatesAndTheDiagramItsPaths) {
    test::TestTable t(MediationFixture());
    RAnalysisDialog& d = test::ChooseRAnalysis(t, HierarchicalRegressionCode, {"x", "m"}, {"y"});
    d.blockIndexes.Items = {"1", "2"};
    t.Host().ExpectYesNo("Do you want to perform mediation analysis with the variable of Block 2 as mediator?",
                         ui::Answer::Yes);
    d.runButton.Click();
    const Lines report = t.ReportBody("Hierarchical Regression Analysis (HierReg)");
    const fs::path work = t.Frame().RWorkFolder;

    std::map<std::string, double> oracle;
    ASSERT_NO_FATAL_FAILURE(test::RunOracle(t.Program(), work, kMediationOracleScript, oracle));
    const auto cells = [&](const std::string& label) {
        std::string text;
        for (const char* figure : {"std.", "est.", "se.", "z."}) {
            const double value = oracle.at(figure + label);
            text += "\t" + run::CorrSignBlank(value) + stats::FixedText(value, 3, '.');
        }
        const double p = oracle.at("p." + label);
        return text + "\t" + (p < 0.0001 ? std::string("< 0.001") : stats::FixedText(p, 3, '.'));
    };
    const auto holds = [&](const std::string& line) {
        return std::find(report.begin(), report.end(), line) != report.end();
    };
    EXPECT_TRUE(holds("(c)" + cells("c") + "\tx -> y")) << ::testing::PrintToString(report);
    EXPECT_TRUE(holds("(a)" + cells("a") + "\tx -> m"));
    EXPECT_TRUE(holds("(b)" + cells("b") + "\tm -> y"));
    EXPECT_TRUE(holds("ab" + cells("ab") + "\t" + stats::FixedText(100 * oracle.at("est.ab") / oracle.at("est.total"), 1, '.') +
                      "\tx -> m -> y"));
    EXPECT_TRUE(holds("total" + cells("total")));

    // The diagram's three paths with their standardized coefficients and stars.
    const std::string dot = test::ProgramFixture::ReadFile(work / "modplot1_1.dot");
    for (const char* label : {"c", "a", "b"}) {
        const double p = oracle.at(std::string("p.") + label);
        const std::string stars = p < 0.001 ? "***" : p < 0.01 ? "**" : p < 0.05 ? "*" : "";
        EXPECT_NE(dot.find("[label=\"" + stats::FixedText(oracle.at(std::string("std.") + label), 3, '.') + stars + "\"]"),
                  std::string::npos)
            << label << "\n"
            << dot;
    }
    EXPECT_TRUE(test::ProgramFixture::ReadFile(work / "modplot1_x.m.y.pdf").starts_with("%PDF"));
    EXPECT_TRUE(holds("The path diagram for the specified mediator model has been saved to file " +
                      (fs::canonical(work) / "modplot1_x.m.y.pdf").string()));
    EXPECT_EQ(test::FiguresMissing(report), std::vector<std::string>{}) << "every figure named is there";
}

// The Hungarian interface runs the accent probe, which this R passes: the mediator keeps its
// accented name in lavaan's model and the report, and its list position stands for it in the
// diagram's file name.
TEST(MediationInR, AnAccentedNameGoesThroughTheProbeAndTheModel) {
    test::TestTable t(MediationFixture("mérő"), false);
    RAnalysisDialog& d = test::ChooseRAnalysis(t, HierarchicalRegressionCode, {"x", "mérő"}, {"y"});
    d.blockIndexes.Items = {"1", "2"};
    t.Host().ExpectYesNo("Végrehajtsunk mediációs elemzést a 2. blokk változójával mint mediátorral?", ui::Answer::Yes);
    d.runButton.Click();
    const Lines report = t.ReportBody("Hierarchikus regresszióelemzés (HierReg)");
    const auto row = std::find_if(report.begin(), report.end(), [](const std::string& l) { return l.starts_with("(a)\t"); });
    ASSERT_NE(row, report.end()) << ::testing::PrintToString(report);
    EXPECT_TRUE(row->ends_with("\tx -> mérő"));
    EXPECT_NE(std::find(report.begin(), report.end(), "mérő ~"), report.end());
    EXPECT_TRUE(test::ProgramFixture::ReadFile(t.Frame().RWorkFolder / "modplot1_x.2.y.pdf").starts_with("%PDF"));
    for (const char* file : {"dt.txt", "Rchk.r", "Rchk.r.Rout"}) EXPECT_FALSE(fs::exists(t.Frame().BaseDir / file));
}

}  // namespace
}  // namespace tesmora::rbridge::regression
