// The binary logistic regression run (code 73) with recorded R runs: options, screening per
// group, blocks, the data file and scripts it gives R, the reading of R's printed results, the
// choice of the final model, its tables, and R failing in each way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "io/FileIo.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "rbridge/RRunFixture.hpp"
#include "rbridge/RScriptWriter.hpp"
#include "rbridge/RegressionRunFixture.hpp"
#include "rbridge/regression/BinLogRegReport.hpp"
#include "rbridge/regression/BinaryLogisticRegression.hpp"
#include "run/ReportTexts.hpp"
#include "support/PlaybackRProcess.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// The 72-dash rule that separates each table of the recorded sink.
const std::string kRule(72, '-');

// resize both pads and cuts the text; "Model 1 - Model 2" has 17 characters and gets 6 spaces,
// reaching the 23 columns that the comparison rows use.
std::string Padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// What a model section of the program's logistic function prints.
struct SinkModel {
    Lines Coefficients;  // the rows after the intercept, as printed
    Lines Collinearity;  // "Xvar1 1.25 0.8", ...
    // Each row gives the observed class, the counts predicted as 0 and as 1, and the percent
    // correct.
    std::string Classification[2] = {"0 20 5 80", "1 6 19 76"};
    std::string Predictive = "0.78 0.8 0.76";
};

// The sink of one dependent variable: fit rows "b deviance AIC McF CS Nag chi df p", the steps
// "chi df p" and the model sections.
Lines LogitSink(const Lines& fit, const Lines& steps, const std::vector<SinkModel>& models) {
    // The lines are built in the order the report reader meets them: heading, fit table, the
    // comparisons only when there are steps, then one section per model. Tests cut this list to
    // fake truncated sinks.
    Lines s{"", "BINOMIAL LOGISTIC REGRESSION", "", "Model Fit Measures", kRule,
            "Model Deviance AIC R2McF R2CS R2N Chi2 df p", kRule};
    s.insert(s.end(), fit.begin(), fit.end());
    s.push_back(kRule);
    // Without steps the comparison table is left out entirely, as with a single block.
    if (!steps.empty()) {
        s.insert(s.end(), {"", "Model Comparisons", kRule, "Models                 Chi2 df p", kRule});
        // Step c compares model c + 1 with model c + 2, so one step follows two fit rows.
        for (std::size_t c = 0; c < steps.size(); ++c) {
            s.push_back(Padded("Model " + std::to_string(c + 1) + " - Model " + std::to_string(c + 2), 23) + steps[c]);
        }
        s.push_back(kRule);
    }
    s.insert(s.end(), {"", "MODEL SPECIFIC RESULTS"});
    for (std::size_t m = 0; m < models.size(); ++m) {
        const SinkModel& model = models[m];
        // Every model section gets the same intercept row before its own coefficient rows.
        s.insert(s.end(), {"", "MODEL " + std::to_string(m + 1), "", "Model Coefficients", kRule,
                           "Predictor   Estimate SE Z p OddsRatio", kRule, "Intercept   -0.5 0.25 -2 0.0455 0.6065"});
        s.insert(s.end(), model.Coefficients.begin(), model.Coefficients.end());
        s.insert(s.end(), {kRule, "Note. Estimates represent the log odds of Yvar1: 1 vs. 0"});
        // The collinearity table is written only when rows are given; with none, the report's
        // multicollinearity part is expected to be absent, as the Hungarian test checks.
        if (!model.Collinearity.empty()) {
            s.insert(s.end(), {"", "Collinearity Statistics", kRule, "Predictor GVIF TOL", kRule});
            s.insert(s.end(), model.Collinearity.begin(), model.Collinearity.end());
            s.push_back(kRule);
        }
        s.insert(s.end(), {"", "Classification Table", kRule, "Observed 0 1 %Correct", kRule, model.Classification[0],
                           model.Classification[1], kRule, "", "Predictive Measures", kRule,
                           "Accuracy Specificity Sensitivity", kRule, model.Predictive, kRule});
    }
    return s;
}

// The lines of eigen.txt: a quoted "values" header, then one eigenvalue per line. An "NA" among
// them stands for a linear dependence in the failure test.
Lines Eigen(std::initializer_list<const char*> values) {
    Lines lines{"\"values\""};
    for (const char* v : values) lines.emplace_back(v);
    return lines;
}

struct LogitTable : RegressionRunTable {
    // The run code and the title are fixed; english picks both the title and the language that the
    // report is expected in.
    explicit LogitTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : RegressionRunTable(variables, english, LogisticRegressionCode,
                             english ? "Binary Logistic Regression Analysis (BinLogReg)"
                                     : "Bináris logisztikus regresszióelemzés (BinLogReg)") {}
    // X variables with their block indices and scale words, dependent and condition variables.
    void Roles(const Lines& x, const Lines& y, const Lines& blocks = {}, const Lines& scales = {},
               const Lines& condition = {}) {
        // The base sets the X, Y and condition roles; the block and scale words are then written
        // by position, so the i-th entry belongs to the i-th X variable.
        RegressionRunTable::Roles(x, y, condition);
        for (std::size_t i = 0; i < blocks.size(); ++i) Dialog.blockIndexes.Items[i] = blocks[i];
        for (std::size_t i = 0; i < scales.size(); ++i) Dialog.scaleTypes.Items[i] = scales[i];
    }
    // The eigenvalue pre-check and the models of one group.
    void RecordGroup(int group, const Lines& eigen, const Lines& sink) {
        // Two responses are recorded for one group: the eigenvalue pre-check script yields
        // eigen.txt, and the model script yields oo<group>.txt, named by the group's code.
        Record("eigen.r", {{"eigen.txt", eigen}});
        Record("BinLogReg.r", {{"oo" + std::to_string(group) + ".txt", sink}});
    }
};

// x continuous, f a three-level factor, y 0/1.
std::vector<test::TestVariable> XFY(std::size_t cases = 40) {
    return {{"x", Counting(cases, 0.5)}, {"f", Cells({"1", "2", "3", "2"}, cases)}, {"y", Cells({"0", "1", "1", "0", "1"}, cases)}};
}

// One fit row in the sink's column order: model 1, deviance 50.5, AIC 54.5, the three R² values,
// χ² 5.25, df 1 and p 0.022.
const Lines kOneBlockFit{"1 50.5 54.5 0.1 0.12 0.16 5.25 1 0.022"};
// The predictor name is padded to 12 columns as the program prints it, so the reader splits the
// name from the numbers.
const SinkModel kContinuousModel{.Coefficients = {Padded("Xvar1", 12) + "0.25 0.125 2 0.0455 1.284"}};

TEST(BinLogReg, OptionsComeFromThePageWithTheirRanges) {
    LogitTable t(XFY());
    RAnalysisDialog& d = t.Dialog;
    struct Case {
        const char* edit;
        ui::RadioButton* level;
        double cutOff;
        double alpha;
    };
    // Expected results per case: "0,3" is read with a comma decimal; "abc" falls back to 0.5; 0.99
    // is limited to 0.95; 0.456 becomes 0.46; and with no level checked the entry alpha is 0.10.
    const std::vector<Case> cases{
        {"0,3", &d.logisticLevel10, 0.3, 0.10}, {"abc", &d.logisticLevel5, 0.5, 0.05},
        {"0.99", &d.logisticLevel1, 0.95, 0.01}, {"0.456", nullptr, 0.46, 0.10},
    };
    for (const Case& c : cases) {
        d.cutOff.Text = c.edit;
        // Exactly one level button is checked per case, or none when c.level is null.
        for (ui::RadioButton* level : {&d.logisticLevel10, &d.logisticLevel5, &d.logisticLevel1})
            level->Checked = level == c.level;
        const BinLogRegOptions options = ReadBinLogRegOptions(d);
        EXPECT_DOUBLE_EQ(options.ClassCutOff, c.cutOff) << c.edit;
        EXPECT_DOUBLE_EQ(options.BlockEntryAlpha, c.alpha) << c.edit;
    }
}

TEST(BinLogReg, FractionDecimalsBlocksAndTheFinalModel) {
    const std::vector<std::pair<double, int>> decimals{{3, 0},      {-2.5, 1},   {1.25, 2},      {0.1234, 4},
                                                       {0.12345, 5}, {1.0 / 3, 6}, {2.99999, 0}, {1.5, 1}};
    // Expected decimals: 0.12345 needs 5 and 1/3 stops at 6, while 2.99999 counts as whole with 0
    // decimals.
    for (const auto& [x, d] : decimals) EXPECT_EQ(FractionDecimals(x), d) << x;

    const std::vector<int> indices{2, 2, 5};
    // Positions that share a block index form one block, in increasing index order: indices 2, 2,
    // 5 give blocks {0, 1} and {2}.
    EXPECT_EQ(BuildBlocks(indices), (std::vector<std::vector<std::size_t>>{{0, 1}, {2}}));

    struct Case {
        std::vector<double> steps;
        double nagelkerke;
        int final;
    };
    // steps holds the p of each block comparison. {0.03, 0.20} keeps 2 blocks; {0.20, 0.03} keeps
    // 3, so a later significant step still counts; {0.20, 0.30} keeps 1. Nagelkerke 0.995 with p
    // 0.001 keeps 1, and no steps keeps 1.
    const std::vector<Case> cases{
        {{0.03, 0.20}, 0.5, 2}, {{0.20, 0.03}, 0.5, 3}, {{0.20, 0.30}, 0.5, 1},
        {{0.001}, 0.995, 1},    {{}, 0.5, 1},           {{0.0, 2.0}, 0.5, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(FinalBlocks(c.nagelkerke, c.steps, 0.05), c.final) << c.steps.size();
}

TEST(BinLogReg, ARunGivesRTheDataAndScriptAndReportsTheFinalModel) {
    std::vector<test::TestVariable> variables = XFY();
    // Forty distinct values in a categorical role are expected to be flagged ">= 20 Many values"
    // and dropped.
    variables.push_back({"big", Counting(40, 1.0)});       // 40 values, categorical: dropped
    variables.push_back({"frac", Cells({"1", "2", "-1.5"}, 40)});  // non-whole codes: dropped
    // y3 has three values, so it is reported as NotDichot and only y is analysed.
    variables.push_back({"y3", Cells({"0", "1", "2"}, 40)});
    variables[2].Labels = "0=no;/1=yes;/";
    variables[2].Kind = "codes";
    variables[1].Labels = "1=low;/2=mid;/3=high;/";
    variables[1].Kind = "codes";
    LogitTable t(variables);
    // The blocks "1" of big and frac are dropped with those variables, leaving indices 2 and 5,
    // which become blocks 1 and 2.
    t.Roles({"x", "f", "big", "frac"}, {"y", "y3"}, {"2", "5", "1", "1"}, {"Cont.", "Categ", "Categ", "Categ"});
    t.Dialog.cutOff.Text = "0,3";
    // The coefficient 12345 checks the "> 9999" cap and NA passthrough; TOL 0.005 checks a VIF of
    // 200.
    SinkModel second{{Padded("Xvar1", 12) + "0.25 0.125 2 0.0455 1.284", "Xvar2:",
                      Padded("2 - 1", 12) + "-0.25 0.5 -0.5 0.617 0.7788",
                      Padded("3 - 1", 12) + "12345 NA NA NA NA"},
                     {"Xvar1 1.0050251256281406 0.995", "Xvar2 200 0.005"},
                     {"0 12 4 75", "1 5 19 79.166666666666671"},
                     "0.775 0.75 0.7916666666666667"};
    // Group 1's first fit row has χ² 12345 and p 0.00005, which are expected as "> 9999" and "<
    // 0,001"; the single step p is 0.03.
    t.RecordGroup(1, Eigen({"1.5", "0.5"}),
                  LogitSink({"1 50.5 54.5 0.1 0.12 0.16 12345 1 0.00005", "2 45.5 53.5 0.2 0.22 0.26 10.25 3 0.0004"},
                            {"5.25 2 0.03"}, {kContinuousModel, second}));
    const Lines report = t.Run();

    // The six rows after the roles header list every role variable with its block index and a
    // Yes/No for the categorical scale, and "---" for the Y variables.
    EXPECT_EQ(After(report, "Index\tVariable     \tX/Y var.\tBlock #\tCateg", 6),
              (Lines{"1\t" + run::PadName("x") + "\tX\t2\tNo", "2\t" + run::PadName("f") + "\tX\t5\tYes",
                     "3\t" + run::PadName("y") + "\tY\t---", "4\t" + run::PadName("big") + "\tX\t1\tYes",
                     "5\t" + run::PadName("frac") + "\tX\t1\tYes", "6\t" + run::PadName("y3") + "\tY\t---"}));
    // The four independent rows are x, f, big and frac, so big and frac are the third and fourth.
    const Lines independents = After(report, "Index\tVariable     \tCases\tMean\tSD\tMin\tMax\tDiffVal\tProblem", 4);
    ASSERT_EQ(independents.size(), 4U);
    EXPECT_TRUE(independents[2].ends_with("\t>= 20\tMany values")) << independents[2];
    EXPECT_TRUE(independents[3].ends_with("\t3\tNonInt")) << independents[3];
    EXPECT_TRUE(Holds(report, "  - NonInt = Variable specified as categorical has noninteger value"));
    EXPECT_TRUE(Holds(report, "BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED Y DEPENDENT VARIABLES"));
    // Only y3 fails the dichotomy check, so exactly one NotDichot row appears.
    EXPECT_EQ(std::count_if(report.begin(), report.end(), [](const std::string& l) { return l.ends_with("\t3\tNotDichot"); }), 1);
    // Block indices 2 and 5 become blocks 1 and 2.
    EXPECT_TRUE(Holds(report, "Block index: 2, Number of independent variables in the block = 1"));
    EXPECT_EQ(After(report, "Categorical independent variable", 1), (Lines{"  1\tf"}));

    // Only x, f and y survive screening, renamed Xvar1, Xvar2 and Yvar1; row 2 holds x = 0.5, f =
    // 2 and y = 1.
    const Lines data = io::ReadTextFile(t.WorkFile("tmpdat.txt")).value();
    EXPECT_EQ(data[0], "Index\tXvar1\tXvar2\tYvar1");
    EXPECT_EQ(data[2], "2\t0.5\t2\t1");
    const Lines script = io::ReadTextFile(t.WorkFile("BinLogReg.r")).value();
    // Covariates and factors are split by the scale words, each block lists its own variables, and
    // the comma cut-off is passed as 0.3.
    EXPECT_TRUE(Holds(script, "tesmora_logreg(dat, dep = \"Yvar1\", covs = c(\"Xvar1\"), factors = c(\"Xvar2\"), "
                              "blocks = list(c(\"Xvar1\"), c(\"Xvar2\")), cutOff = " + RNumber(0.3) + ")"))
        << script.back();

    // Model 2 gains the step columns: χ²+ 5.250, df 2 and p 0.0300. Its p of 0.0004 prints as
    // 0.000, while model 1's p is shown as "< 0,001".
    EXPECT_EQ(After(report, "Model\tAIC\tR2-McF\tR2-CS\tR2-Nag\tChi2\tdf\tp\tChi2+\tdf\tp-value", 3),
              (Lines{"  1\t54.5\t0.1000\t0.1200\t0.1600\t> 9999\t1\t< 0,001",
                     "  2\t53.5\t0.2000\t0.2200\t0.2600\t10.250\t3\t0.000\t5.250\t2\t0.0300", "Notes:"}));
    EXPECT_TRUE(Holds(report, "The final BinLogReg model includes blocks from 1 to 2"));
    // The coefficients of the final, second model are printed with R's Xvar names mapped back to x
    // and f, the intercept shortened, and the odds ratios rounded to three decimals.
    EXPECT_EQ(After(report, run::PadName("Predictor") + "\t Coeff.\tSE\t Z\tp\tOdds ratio", 5),
              (Lines{run::PadName("Intcept") + "\t-0.500\t0.2500\t-2.000\t0.0455\t0.607",
                     run::PadName("x") + "\t 0.250\t0.1250\t 2.000\t0.0455\t1.284", run::PadName("f") + ":",
                     run::PadName("2 - 1") + "\t-0.250\t0.5000\t-0.500\t0.6170\t0.779",
                     run::PadName("3 - 1") + "\t> 9999\tNA\tNA\tNA\tNA"}));
    EXPECT_TRUE(Holds(report, "  - NA: a meaningful value is not available"));
    EXPECT_TRUE(Holds(report, "  - Coefficient estimates represent the log odds (=logit) of value \"1=yes\" vs. value "
                              "\"0=no\" of the dependent variable (y)"));
    EXPECT_EQ(After(report, "Value labels of the categorical independent variable (if they exist)", 4),
              (Lines{"\tValue\tLabel", "\t1\tlow", "\t2\tmid", "\t3\thigh"}));
    // TOL and VIF per predictor: 0.005 gives VIF 200.000, and 0.995 gives 1.005.
    EXPECT_EQ(After(report, "Index\tVariable      \tTOL\tVIF=1/TOL", 5),
              (Lines{"  1\t" + run::PadName("x") + "\t0.995\t1.005", "  2\t" + run::PadName("f") + "\t0.005\t200.000", "Note.",
                     "  - Variables with TOL < 0.01 (VIF > 100) have to be dropped from the set of independent variables.",
                     ""}));
    // The classification rows are titled with the value labels; 79.166666… prints as 79.17, and
    // the note repeats the 0.30 cut-off.
    EXPECT_EQ(After(report, run::PadName("Group") + "\tno\tyes\tCorrect%", 3),
              (Lines{run::PadName("no") + "\t12\t4\t75.00", run::PadName("yes") + "\t5\t19\t79.17", "Note. The cut-off value is set to 0.30"}));
    // Predictive measures are printed as percents per model: 0.78 becomes 78.00.
    EXPECT_EQ(After(report, "Model\tAccur%\tSpecif%\tSensitivity%", 5),
              (Lines{"     1\t78.00\t80.00\t76.00", "     2\t77.50\t75.00\t79.17", "Note. The cut-off value is set to 0.30",
                     "", "Number of cases used in the analysis: N = 40"}));
    EXPECT_EQ(After(report, "References", 7).size(), 6U);
    // oo.txt merges the group sinks, each opened by its group number.
    const Lines merged = io::ReadTextFile(t.WorkFile("oo.txt")).value();
    EXPECT_EQ(merged[0], "Conditional group number: 1");
    // The eigenvalue script and its output are expected to be deleted after the run.
    EXPECT_FALSE(fs::exists(t.WorkFile("eigen.txt")));
    EXPECT_FALSE(fs::exists(t.WorkFile("eigen.r")));
}

TEST(BinLogReg, OneBlockGivesEightColumnsAndNumbersInTheNote) {
    // With english = false the report is expected in Hungarian.
    LogitTable t(XFY(), false);
    t.Roles({"x"}, {"y"});
    t.RecordGroup(1, Eigen({"1"}), LogitSink(kOneBlockFit, {}, {kContinuousModel}));
    const Lines report = t.Run();
    EXPECT_TRUE(t.Host().MessageShown("Program indul"));
    // With a single block there are no comparison columns, so the fit table has eight columns.
    EXPECT_EQ(After(report, "Modell\tAIC\tR2-McF\tR2-CS\tR2-Nag\tKhi2\tf\tp", 1),
              (Lines{"  1\t54.5\t0.1000\t0.1200\t0.1600\t5.250\t1\t0.022"}));
    EXPECT_FALSE(std::any_of(report.begin(), report.end(), [](const std::string& l) { return l.starts_with("  - Khi2+"); }));
    // Without value labels the note quotes the bare codes "1" and "0".
    EXPECT_TRUE(Holds(report, "  - Az együttható becslések a függő változó (y) \"1\" értékének \"0\" értékkel szembeni "
                              "logitjére vonatkoznak; logit=ln(odds)"));
    EXPECT_FALSE(Holds(report, "Multikollinearitás diagnosztika"));
    const auto references = std::find(report.begin(), report.end(), "Hivatkozások");
    ASSERT_NE(references, report.end());
    // Exactly 12 lines are expected after the references heading.
    EXPECT_EQ(report.end() - references - 1, 12);
}

TEST(BinLogReg, OnlyCategoriesCodedByLabelsAreListed) {
    std::vector<test::TestVariable> variables = XFY();
    variables[1].Labels = "1=low;/2=mid;/3=high;/";
    variables[1].Kind = "codes";
    // h carries interval labels, not code labels.
    variables.push_back({"h", Cells({"1", "2"}, 40), "0_1.5=low;/1.5_3=high;/", "intervals"});
    LogitTable t(variables);
    t.Roles({"f", "h"}, {"y"}, {}, {"Categ", "Categ"});
    const SinkModel factors{.Coefficients = {"Xvar1:", Padded("2 - 1", 12) + "0.5 0.25 2 0.0455 1.6487",
                                             Padded("3 - 1", 12) + "0.5 0.25 2 0.0455 1.6487", "Xvar2:",
                                             Padded("2 - 1", 12) + "0.5 0.25 2 0.0455 1.6487"},
                            .Collinearity = {"Xvar1 1.25 0.8", "Xvar2 1.25 0.8"}};
    t.RecordGroup(1, Eigen({"1.2", "0.8"}), LogitSink(kOneBlockFit, {}, {factors}));
    const Lines report = t.Run();
    // Only f, which has code labels, gets a value-label list; h still heads its own coefficient
    // rows.
    EXPECT_EQ(After(report, "Value labels of the categorical independent variables (if they exist)", 5),
              (Lines{"  - Value labels for variable f", "\tValue\tLabel", "\t1\tlow", "\t2\tmid", "\t3\thigh"}));
    EXPECT_FALSE(Holds(report, "  - Value labels for variable h"));
    EXPECT_TRUE(Holds(report, run::PadName("h") + ":"));
}

TEST(BinLogReg, ClassificationTitlesAreCutAndLowered) {
    std::vector<test::TestVariable> variables = XFY();
    variables[2].Labels = "0=EMPLOYED;/1=NO;/";
    variables[2].Kind = "codes";
    LogitTable t(variables);
    t.Roles({"x"}, {"y"});
    t.RecordGroup(1, Eigen({"1"}), LogitSink(kOneBlockFit, {}, {kContinuousModel}));
    // "EMPLOYED" is expected lowered to "employed" in the title, while "NO" stays as it is.
    EXPECT_TRUE(Holds(t.Run(), run::PadName("Group") + "\temployed\tNO\tCorrect%"));
}

TEST(BinLogReg, ADependentCodingWithABadCodeIsToldAndTheRunEnds) {
    std::vector<test::TestVariable> variables = XFY();
    // The code 'x' in y's labels is not a number, so the run must stop before any R request is
    // made.
    variables[2].Labels = "x=no;/1=yes;/";
    variables[2].Kind = "codes";
    LogitTable t(variables);
    t.Roles({"x"}, {"y"});
    const Lines report = t.Run();
    EXPECT_EQ(Lines(report.end() - 2, report.end()),
              (Lines{"Error in the group definition of variable y: 'x' is not a valid number.", "No analysis is performed."}));
    EXPECT_TRUE(t.Playback->Requests.empty());
    EXPECT_FALSE(t.Host().MessageShown("Program starts"));
}

// The Index columns of the descriptive and collinearity tables hold the variables' numbers in the
// table, whatever their places in the analysis.
TEST(BinLogReg, IndexColumnsHoldTheVariableNumbers) {
    // y comes first in the table, so x and z are expected with table numbers 2 and 3, although
    // they are the first two X variables.
    LogitTable t({{"y", Cells({"0", "1", "1", "0", "1"}, 40)}, {"x", Counting(40, 0.5)},
                  {"z", Cells({"1", "4", "2", "3", "5", "7"}, 40)}});
    t.Roles({"x", "z"}, {"y"}, {"1", "1"}, {"Cont.", "Cont."});
    const SinkModel both{.Coefficients = {Padded("Xvar1", 12) + "0.25 0.125 2 0.0455 1.284",
                                          Padded("Xvar2", 12) + "0.5 0.25 2 0.0455 1.6487"},
                         .Collinearity = {"Xvar1 1.25 0.8", "Xvar2 1.25 0.8"}};
    t.RecordGroup(1, Eigen({"1.2", "0.8"}), LogitSink(kOneBlockFit, {}, {both}));
    const Lines report = t.Run();
    const Lines independents = After(report, "Index\tVariable     \tCases\tMean\tSD\tMin\tMax\tDiffVal\tProblem", 2);
    ASSERT_EQ(independents.size(), 2U);
    EXPECT_TRUE(independents[0].starts_with("  2\t" + run::PadName("x"))) << independents[0];
    EXPECT_TRUE(independents[1].starts_with("  3\t" + run::PadName("z"))) << independents[1];
    const Lines dependents = After(report, "BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED Y DEPENDENT VARIABLE", 2);
    ASSERT_EQ(dependents.size(), 2U);
    EXPECT_TRUE(dependents[1].starts_with("  1\t" + run::PadName("y"))) << dependents[1];
    EXPECT_EQ(After(report, "Index\tVariable      \tTOL\tVIF=1/TOL", 2),
              (Lines{"  2\t" + run::PadName("x") + "\t0.800\t1.250", "  3\t" + run::PadName("z") + "\t0.800\t1.250"}));
}

// The first 30 cases are group 1, where y takes 0, 1 and 2; cases 30 to 62 are group 2; cases 63
// and 64 form group 3.
TEST(BinLogReg, ScreeningAndBlocksFollowEachGroup) {
    // y is dichotomous in groups 2 and 3 only; group 3 has 2 complete cases.
    std::vector<std::string> group;
    std::vector<std::string> y;
    for (int i = 0; i < 65; ++i) {
        group.push_back(i < 30 ? "1" : i < 63 ? "2" : "3");
        y.push_back(i < 30 ? std::to_string(i % 3) : std::to_string(i % 2));
    }
    LogitTable t({{"x", Counting(65, 0.5)}, {"z", Counting(65, 0.25)}, {"y", y}, {"g", group, "1=a;/2=b;/3=c;/", "codes"}});
    // A block index of 12 lies outside 1 to 9, so z is expected to be left out.
    t.Roles({"x", "z"}, {"y"}, {"1", "12"}, {}, {"g"});
    t.RecordGroup(2, Eigen({"1"}), LogitSink(kOneBlockFit, {}, {kContinuousModel}));
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "Block index of z is not between 1 and 9; the variable is left out."));
    EXPECT_FALSE(Holds(report, "Frequencies of conditional groups")) << "the groups are not listed first";
    EXPECT_TRUE(Holds(report, "Since there is no usable dichotomous dependent variable, binary logistic regression "
                              "analysis cannot be performed."));
    EXPECT_TRUE(Holds(report, "Number of cases without missing values: N = 2"));
    // Only group 2 reaches R, with the pre-check and the model script making two requests.
    EXPECT_EQ(t.Playback->Requests.size(), 2U);
    EXPECT_TRUE(Holds(io::ReadTextFile(t.WorkFile("BinLogReg.r")).value(), "sink(\"oo2.txt\")"));
    EXPECT_TRUE(Holds(report, "The final BinLogReg model includes blocks from 1 to 1"));
}

TEST(BinLogReg, ADependentVariableMissingInTheGroupIsShownAndDropped) {
    // y is empty in every case, so it is expected with 0 cases and "Var = 0", and no R request is
    // made.
    LogitTable t({{"x", Counting(30)}, {"y", Cells({""}, 30)}, {"y2", Counting(30)}});
    t.Roles({"x"}, {"y", "y2"});
    const Lines report = t.Run();
    const Lines dependents = After(report, "BASIC DESCRIPTIVE STATISTICS FOR THE SPECIFIED Y DEPENDENT VARIABLES", 3);
    ASSERT_EQ(dependents.size(), 3U);
    EXPECT_EQ(dependents[1], "  2\t" + run::PadName("y") + "\t0\t...\t...\t...\t...\t0\tVar = 0");
    EXPECT_TRUE(dependents[2].ends_with("\t20\tNotDichot")) << dependents[2];
    EXPECT_TRUE(t.Playback->Requests.empty());
}

TEST(BinLogReg, AFailedRRunIsToldAndNothingOldIsRead) {
    const Lines goodSink = LogitSink(kOneBlockFit, {}, {kContinuousModel});
    {
        SCOPED_TRACE("no eigen.txt");
        LogitTable t(XFY());
        t.Roles({"x"}, {"y"});
        // The pre-check writes nothing, so the run fails after one request.
        t.Record("eigen.r", {});
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "The R script of the module did not run properly, the following message was obtained."));
        EXPECT_FALSE(Holds(report, "*** WARNING"));
        EXPECT_EQ(t.Playback->Requests.size(), 1U);
    }
    {
        SCOPED_TRACE("a linear dependence");
        LogitTable t(XFY());
        t.Roles({"x", "f"}, {"y"});
        // An NA eigenvalue gives a warning, and the model script is never run.
        t.Record("eigen.r", {{"eigen.txt", Eigen({"2", "NA"})}});
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "*** WARNING"));
        EXPECT_EQ(t.Playback->Requests.size(), 1U);
    }
    {
        SCOPED_TRACE("stale oo1.txt");
        LogitTable t(XFY());
        t.Roles({"x"}, {"y"});
        // An oo1.txt left from before the run must not be read when the model script writes
        // nothing.
        ASSERT_TRUE(io::WriteTextFile(t.WorkFile("oo1.txt"), goodSink));
        t.Record("eigen.r", {{"eigen.txt", Eigen({"1"})}});
        t.Record("BinLogReg.r", {});
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "The R script of the module did not run properly, the following message was obtained."));
        EXPECT_FALSE(Holds(report, "The final BinLogReg model includes blocks from 1 to 1"));
    }
    {
        SCOPED_TRACE("a short sink");
        LogitTable t(XFY());
        t.Roles({"x"}, {"y"});
        t.RecordGroup(1, Eigen({"1"}), {"Error"});
        const Lines report = t.Run();
        EXPECT_EQ(Lines(report.end() - 4, report.end() - 2), (Lines{"The R script of the analysis did not run properly that may be due to one "
                                               "or more problematic variables. ",
                                               "Try to drop a suspicious independent variable and repeat the analysis."}));
    }
    {
        SCOPED_TRACE("a sink without the regression");
        LogitTable t(XFY());
        t.Roles({"x"}, {"y"});
        // Ten lines with none of the sink's headings are expected to be taken as a missing jmv
        // package.
        t.RecordGroup(1, Eigen({"1"}), Lines(10, std::string(20, 'x')));
        const Lines report = t.Run();
        EXPECT_EQ(Lines(report.end() - 3, report.end()),
                  (Lines{"", "The R script of the analysis did not run properly.",
                         "This may probably be due to a missing R package (jmv)."}));
    }
    {
        SCOPED_TRACE("a sink ending after the fit table");
        LogitTable t(XFY());
        t.Roles({"x"}, {"y"});
        // The first 12 sink lines end just after the fit table and the results heading, so the
        // final model is known but no coefficients are.
        t.RecordGroup(1, Eigen({"1"}), Lines(goodSink.begin(), goodSink.begin() + 12));
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "The final BinLogReg model includes blocks from 1 to 1"));
        EXPECT_FALSE(Holds(report, "Regression coefficients of the final model (Y = y)"));
        EXPECT_TRUE(Holds(report, "References"));
    }
    {
        SCOPED_TRACE("no R");
        LogitTable t(XFY());
        t.Roles({"x"}, {"y"});
        // Neither the set path nor the emptied PATH leads to R, so no request is made.
        t.Frame().RProgPath = t.f.Path("nowhere/R").string();
        const test::ScopedEnv searchPath("PATH", t.f.Path("nothing").string());
        const Lines report = t.Run();
        EXPECT_EQ(report.back(), "Set it with the Settings/R-path command of the main menu.");
        EXPECT_TRUE(t.Playback->Requests.empty());
    }
    {
        SCOPED_TRACE("a package missing");
        LogitTable t(XFY());
        t.Roles({"x"}, {"y"});
        t.Record("eigen.r", {{"eigen.txt", Eigen({"1"})}});
        // The R log names the missing package; its install command ends the report, and the
        // present oo1.txt is not read.
        t.Record("BinLogReg.r", {{"BinLogReg.r.Rout", {"> library(stats4)", "Error in library(stats4) : there is no "
                                                                            "package called 'stats4'"}},
                                 {"oo1.txt", goodSink}});
        const Lines report = t.Run();
        EXPECT_EQ(report.back(), "install.packages(\"stats4\", dependencies = TRUE)");
        EXPECT_FALSE(Holds(report, "Dependent variable: y"));
    }
}

TEST(BinLogReg, ARunCancelledInGroupTwoKeepsGroupOneAndShowsTheReport) {
    std::vector<std::string> group;
    for (int i = 0; i < 60; ++i) group.push_back(std::to_string(1 + i / 30));
    LogitTable t({{"x", Counting(60)}, {"y", Cells({"0", "1", "1"}, 60)}, {"g", group, "1=a;/2=b;/", "codes"}});
    t.Roles({"x"}, {"y"}, {}, {}, {"g"});
    t.RecordGroup(1, Eigen({"1"}), LogitSink(kOneBlockFit, {}, {kContinuousModel}));
    // Group 2's pre-check is cancelled after group 1's two requests, making three, and group 1's
    // results stay in the report.
    t.Record("eigen.r", {}, {ui::ProcessOutcome::Cancelled, -1, {}});
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "Number of cases used in the analysis: N = 50"));
    EXPECT_EQ(report.back(), "The R run was cancelled.");
    EXPECT_EQ(t.Playback->Requests.size(), 3U);
}

TEST(BinLogReg, GroupOneHundredUsesItsOwnSinkFile) {
    std::string labels;
    for (int k = 1; k <= 100; ++k) labels += std::to_string(k) + "=g" + std::to_string(k) + ";/";
    // Every case is in group 100, so the sink name uses the full code rather than a fixed width.
    LogitTable t({{"x", Counting(30)}, {"y", Cells({"0", "1"}, 30)}, {"g", Cells({"100"}, 30), labels, "codes"}});
    t.Roles({"x"}, {"y"}, {}, {}, {"g"});
    t.RecordGroup(100, Eigen({"1"}), LogitSink(kOneBlockFit, {}, {kContinuousModel}));
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(io::ReadTextFile(t.WorkFile("BinLogReg.r")).value(), "sink(\"oo100.txt\")"));
    EXPECT_TRUE(Holds(report, "Number of cases used in the analysis: N = 50"));
    const Lines merged = io::ReadTextFile(t.WorkFile("oo.txt")).value();
    const auto group100 = std::find(merged.begin(), merged.end(), "Conditional group number: 100");
    ASSERT_NE(group100, merged.end());
    // The group heading is followed by the sink's empty first line, then its title.
    EXPECT_EQ(group100[2], "BINOMIAL LOGISTIC REGRESSION");
}

TEST(BinLogReg, TheDataFileKeepsEveryValue) {
    LogitTable t({{"x", Cells({"2.99999", "0.00004", "1", "", "7"}, 30)}, {"y", Cells({"0", "1"}, 30)}});
    t.Roles({"x"}, {"y"});
    // The run is cancelled at the pre-check, since only the data file written before it matters
    // here.
    t.Record("eigen.r", {}, {ui::ProcessOutcome::Cancelled, -1, {}});
    t.Run();
    const Lines data = io::ReadTextFile(t.WorkFile("tmpdat.txt")).value();
    // Values are written as given: 2.99999 is not rounded, 0.00004 appears as 4e-05, and an empty
    // cell becomes NA.
    EXPECT_EQ(Lines(data.begin() + 1, data.begin() + 5), (Lines{"1\t2.99999\t0", "2\t4e-05\t1",
                                                               "3\t1\t0", "4\tNA\t1"}));
}

}  // namespace
}  // namespace tesmora::rbridge::regression
