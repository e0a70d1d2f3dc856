// The polynomial regression run (code 72) with recorded R runs: options, limits, screening per
// group, the data files and scripts it gives R, the pre-check of the correlations, the reading of
// R's printed results, the choice of the final power and the report, and R failing in each way.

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
#include "rbridge/regression/PolynomialRegression.hpp"
#include "support/PlaybackRProcess.hpp"
#include "table/TestTable.hpp"

namespace tesmora::rbridge::regression {
namespace {

namespace fs = std::filesystem;
using namespace fixture;

// A rule of 72 hyphens. PairSink puts it above and below each table's column header and after each
// table's rows, and the half-written-sink cases cut the text at headings that sit between these
// rules.
const std::string kSinkRule(72, '-');

// What the program's R regression function prints for a pair whose models reach power `powers`:
// R² of model p is firstR2 + 0.01 (p - 1), the step from power p to p + 1 has p-value stepP[p - 1].
Lines PairSink(int powers, const std::vector<double>& stepP, double firstR2 = 0.3, int cases = 50) {
    // The sink opens with a blank line, the title, and the fit table's heading, rule, column
    // header and rule. These six lines are why the cut fit table below takes whole.begin() + 7: it
    // keeps the header and only model 1's row.
    Lines s{"", "LINEAR REGRESSION", "Model Fit Measures", kSinkRule, "Model R R2 AdjR2 RMSE F df1 df2 p", kSinkRule};
    // There is one fit row per model. Model p has df1 = p and df2 = cases - p - 1, so with the
    // default 50 cases model 1 prints 1 and 48. Then df1 + df2 + 1 gives back the N = 50 that the
    // report states. The overall p is a fixed 1.5e-06, which the report shows as < 0,001.
    for (int p = 1; p <= powers; ++p) {
        // R² grows by 0.01 per power and the adjusted R² is 0.01 below it. With firstR2 0.3, model
        // 2 has R² 0.31, adjusted R² 0.30 and R = sqrt(0.31) = 0.5568, the second report row
        // checked below.
        const double r2 = firstR2 + 0.01 * (p - 1);
        s.push_back(std::to_string(p) + " " + RNumber(std::sqrt(r2)) + " " + RNumber(r2) + " " + RNumber(r2 - 0.01) +
                    " 0.75 12.5 " + std::to_string(p) + " " + std::to_string(cases - p - 1) + " 1.5e-06");
    }
    // The comparison table follows the fit table's closing rule and a blank line. Its heading is
    // where the no-comparisons case cuts the sink.
    s.insert(s.end(), {kSinkRule, "", "Model Comparisons", kSinkRule, "Models DeltaR2 F df1 df2 p", kSinkRule});
    // There is one comparison row per step, powers - 1 rows in all, so stepP must hold at least
    // that many p-values. Step p has ΔR² 0.01, F 4.25, df1 1 and df2 = cases - p - 2, e.g. 47 for
    // the step from power 1 to 2 with 50 cases.
    for (int p = 1; p < powers; ++p) {
        std::string label = "Model " + std::to_string(p) + " - Model " + std::to_string(p + 1);
        // The label is padded, or cut, to 23 characters, so every row's numbers start in the same
        // column. 'Model 1 - Model 2' gets six blanks, the width the NaN test copies when it
        // rewrites a row.
        label.resize(23, ' ');
        s.push_back(label + "0.01 4.25 1 " + std::to_string(cases - p - 2) + " " + RNumber(stepP[p - 1]));
    }
    // The per-model section follows. The no-model-coefficients case cuts just before this heading.
    s.insert(s.end(), {kSinkRule, "", "MODEL SPECIFIC RESULTS"});
    // Each model m gets a block headed MODEL m holding a coefficient table. The table has an
    // intercept of 1.25 (SE 0.5, t 2.5, p 0.015) and then one row per power.
    for (int m = 1; m <= powers; ++m) {
        s.insert(s.end(), {"", "MODEL " + std::to_string(m), "Model Coefficients", kSinkRule,
                           "Predictor   Estimate SE t p Stand.Estimate", kSinkRule, "Intercept   1.25 0.5 2.5 0.015"});
        // Rows run from Xvar1_1 to Xvar1_m, each name padded to 12 characters. Every power has
        // estimate -0.5, SE 0.25, t -2, p 0.05 and standardized estimate -0.125, so the report's
        // Zx and Zx^2 rows carry these same figures.
        for (int p = 1; p <= m; ++p) {
            std::string label = "Xvar1_" + std::to_string(p);
            label.resize(12, ' ');
            s.push_back(label + "-0.5 0.25 -2 0.05 -0.125");
        }
        // A closing rule and a blank line end each model's block.
        s.insert(s.end(), {kSinkRule, ""});
    }
    return s;
}

// The correlation matrix as R's write.table writes it.
Lines CorrelationTable(const std::vector<std::string>& names, const std::vector<std::vector<std::string>>& rows) {
    // The header quotes each name and joins them with semicolons, with no leading cell for row
    // names: {Xvar1, Yvar1} gives "Xvar1";"Yvar1".
    std::string header;
    for (const std::string& name : names) header += (header.empty() ? "\"" : ";\"") + name + "\"";
    Lines lines{header};
    // Each row's cells are joined with semicolons, unquoted and as given. A row given fewer cells
    // than there are names stays short, which the unreadable pre-check cases rely on.
    for (const std::vector<std::string>& row : rows) {
        std::string line;
        for (const std::string& cell : row) line += (line.empty() ? "" : ";") + cell;
        lines.push_back(line);
    }
    return lines;
}

// The pre-check for one X with one Y: r = 0.5 between them, which is neither 1 when squared nor
// NA. In the tests that use it, the pair goes on to the model run.
const Lines kTwoVariableCorrelations = CorrelationTable({"Xvar1", "Yvar1"}, {{"1", "0.5"}, {"0.5", "1"}});

// Binds the regression fixture to the polynomial analysis code and its page title. The second
// constructor argument picks the English or the Hungarian report.
struct PolRegTable : RegressionRunTable {
    explicit PolRegTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : RegressionRunTable(variables, english, PolynomialRegressionCode, "Polynomial Regression Analysis (PolReg)") {}
    // The pre-check and the models of one group.
    void RecordGroup(int group, const Lines& correlations, const Lines& sink) {
        // The pre-check run: the PolReg0.r script is answered with an r.txt holding the given
        // correlations.
        Record("PolReg0.r", {{"r.txt", correlations}});
        // The model run: PolReg.r is answered with the group's sink. The sink's name carries the
        // group number, e.g. oo1.txt for group 1 and oo100.txt for group 100.
        Record("PolReg.r", {{"oo" + std::to_string(group) + ".txt", sink}});
    }
};

// x1..xn, variable k counting in steps of k.
std::vector<test::TestVariable> Independents(int count, std::size_t cases) {
    // Each x_k counts in a step of its own, so no variable is constant and none is screened out
    // for lack of variance.
    std::vector<test::TestVariable> variables;
    for (int k = 1; k <= count; ++k) variables.push_back({"x" + std::to_string(k), Counting(cases, k)});
    return variables;
}

// Returns the short names in the order given, the form the role lists of Roles take.
Lines NamesOf(const std::vector<test::TestVariable>& variables) {
    Lines names;
    for (const test::TestVariable& v : variables) names.push_back(v.Name);
    return names;
}

// x counts from 0 to cases - 1, which gives the mean 24.5 and the sd(0:49) used in the data-file
// check. y's third cell is empty, and that case is written with NA.
std::vector<test::TestVariable> XAndY(std::size_t cases = 50) {
    return {{"x", Counting(cases)}, {"y", Cells({"2.5", "1.25", "", "3", "7"}, cases)}};
}

TEST(PolReg, OptionsComeFromThePageWithTheirRanges) {
    PolRegTable t(XAndY());
    RAnalysisDialog& d = t.Dialog;
    struct Case {
        const char* edit;
        ui::RadioButton* level;
        int maxPower;
        double alpha;
    };
    // Text above 5 is brought down to 5, 1 is raised to 2, and text that is not a number gives 4.
    // The 10% and 1% buttons give 0.10 and 0.01, while the 5% button, or no button checked, gives
    // 0.05.
    const std::vector<Case> cases{
        {"7", &d.polynomialLevel10, 5, 0.10}, {"abc", &d.polynomialLevel1, 4, 0.01},
        {"3", &d.polynomialLevel5, 3, 0.05},  {"1", nullptr, 2, 0.05},
    };
    for (const Case& c : cases) {
        // Only the case's own button is checked and the others are cleared. A nullptr clears all
        // three, so the last case reads the level with no button checked.
        d.highestPower.Text = c.edit;
        for (ui::RadioButton* level : {&d.polynomialLevel10, &d.polynomialLevel5, &d.polynomialLevel1})
            level->Checked = level == c.level;
        const PolRegOptions options = ReadPolRegOptions(d);
        EXPECT_EQ(options.MaxPower, c.maxPower) << c.edit;
        EXPECT_DOUBLE_EQ(options.EntryAlpha, c.alpha) << c.edit;
    }
}

// The four pairs fit the rule "the smaller of the first value less one and the second": 3 and 5
// give 2, 6 and 5 give 5, 6 and 3 give 3, and 4 and 4 give 3.
TEST(PolReg, PowerLimitAndFinalPowerFollowTheValuesAndTheSteps) {
    EXPECT_EQ(PowerLimit(3, 5), 2);
    EXPECT_EQ(PowerLimit(6, 5), 5);
    EXPECT_EQ(PowerLimit(6, 3), 3);
    EXPECT_EQ(PowerLimit(4, 4), 3);
    struct Case {
        std::vector<double> steps;
        double firstR2;
        int finalPower;
    };
    // With alpha 0.05, the expectations fit this rule: the final power is one above the highest
    // step whose p-value is at most alpha, otherwise 1. {0.01, 0.3, 0.4, 0.02} reaches 5 through
    // its last step, and {0.01, 0.3, 0.4, 0.2} stops at 2. A step p of exactly 0.05 counts but
    // 0.0500001 does not, and 2.0 is not significant. A first R² of 0.9995 keeps power 1 even with
    // every step significant.
    const std::vector<Case> cases{
        {{0.2}, 0.5, 1},
        {{0.01}, 0.5, 2},
        {{0.01, 0.3, 0.4, 0.02}, 0.5, 5},
        {{0.01, 0.3, 0.4, 0.2}, 0.5, 2},
        {{0.01, 0.01, 0.01, 0.01}, 0.9995, 1},
        {{0.3, 0.4, 2.0, 0.05}, 0.5, 5},
        {{0.3, 0.4, 2.0, 0.0500001}, 0.5, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(FinalPower(c.firstR2, c.steps, 0.05), c.finalPower) << c.steps.size();
}

TEST(PolReg, ARunGivesRTheDataAndScriptsAndReportsTheFinalModel) {
    PolRegTable t(XAndY());
    t.Roles({"x"}, {"y"});
    // The script models powers up to 4, yet the data file below holds five powers of x. The sink
    // recorded next matches the four models.
    t.Dialog.highestPower.Text = "4";
    // The step p-values are 0.01, 0.5 and 0.2. Only the step to power 2 is at or under 0.05, so
    // the final model holds powers 1 to 2.
    t.RecordGroup(1, kTwoVariableCorrelations, PairSink(4, {0.01, 0.5, 0.2}));
    const Lines report = t.Run();

    EXPECT_TRUE(t.Host().MessageShown("Program starts"));
    // There is one pre-check request and one model request for the single group.
    ASSERT_EQ(t.Playback->Requests.size(), 2U);
    // The pre-check's files are gone; the data file and the model script stay.
    EXPECT_FALSE(fs::exists(t.WorkFile("tmpdat0.txt")));
    EXPECT_FALSE(fs::exists(t.WorkFile("PolReg0.r")));
    EXPECT_FALSE(fs::exists(t.WorkFile("r.txt")));
    const Lines data = io::ReadTextFile(t.WorkFile("tmpdat.txt")).value();
    // The file's columns use R-side names, not the table's: an Index column, five powers of x as
    // Xvar1_1 to Xvar1_5, then Yvar1.
    EXPECT_EQ(data[0], "Index\tXvar1_1\tXvar1_2\tXvar1_3\tXvar1_4\tXvar1_5\tYvar1");
    // The header plus 50 rows: a case without y stays in the file rather than being dropped.
    ASSERT_EQ(data.size(), 51U);
    // Case 3 has no y; z of x = 2 is (2 - 24.5) / sd(0:49), its powers follow from it.
    const std::vector<std::string> fields = [&] {
        std::vector<std::string> split;
        std::size_t start = 0;
        for (std::size_t tab = data[3].find('\t'); ; tab = data[3].find('\t', start)) {
            split.push_back(data[3].substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        return split;
    }();
    ASSERT_EQ(fields.size(), 7U);
    const double z = std::stod(fields[1]);
    // x = 2 is the third case. mean(0:49) = 24.5 and var(0:49) = 50·51/12 = 212.5, so z = -22.5 /
    // 14.577 ≈ -1.5435.
    EXPECT_NEAR(z, (2 - 24.5) / std::sqrt(212.5), 1e-14);
    // The expected powers are built with the same grouping of products (z³ as z·(z·z), z⁵ as
    // z·((z·z)·(z·z))), so the rounding agrees digit for digit with the file. The empty y is
    // written as NA.
    EXPECT_EQ(fields, (std::vector<std::string>{"3", RNumber(z), RNumber(z * z), RNumber(z * (z * z)),
                                                RNumber((z * z) * (z * z)), RNumber(z * ((z * z) * (z * z))), "NA"}));
    const Lines script = io::ReadTextFile(t.WorkFile("PolReg.r")).value();
    // Only the first four powers are named, both as covariates and as one block each, so model k
    // adds power k to model k - 1.
    EXPECT_TRUE(Holds(script, "tesmora_linreg(dat, dep = \"Yvar1\", covs = c(\"Xvar1_1\", \"Xvar1_2\", \"Xvar1_3\", "
                              "\"Xvar1_4\"), blocks = list(\"Xvar1_1\", \"Xvar1_2\", \"Xvar1_3\", \"Xvar1_4\"), "
                              "collinearity = FALSE)"));
    // The script's first line reads the data file through the data writer's own read call. Its
    // third line sends the printed results to the group's sink, oo1.txt.
    EXPECT_EQ(script.front(), "dat <- " + RDataWriter::ReadCall("tmpdat.txt"));
    EXPECT_EQ(script[2], "sink(\"oo1.txt\")");

    // Takes five lines after the fit header: the rows for powers 1 to 4, then the notes.
    const Lines fit = After(report, "X-power\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp\tR^2+\tF\tdf1\tdf2\tp-value", 5);
    ASSERT_EQ(fit.size(), 5U);
    // The power 1 row has nine cells because it has no comparison. Its p of 1.5e-06 is shown as <
    // 0,001.
    EXPECT_EQ(fit[0], "  1\t0.5477\t0.3000\t0.2900\t0.7500\t12.500\t1\t48\t< 0,001");
    EXPECT_EQ(CellsOf(fit[0]), 9U);
    for (int row = 1; row < 4; ++row) EXPECT_EQ(CellsOf(fit[static_cast<std::size_t>(row)]), 14U);
    // Rows from power 2 on add the five comparison cells: R² change 0.0100, F 4.250, df 1 and 47,
    // and p 0.0100.
    EXPECT_EQ(fit[1], "  2\t0.5568\t0.3100\t0.3000\t0.7500\t12.500\t2\t47\t< 0,001\t0.0100\t4.250\t1\t47\t0.0100");
    EXPECT_EQ(fit[4], "Notes:") << "no NA note without an NA cell";
    // N = 50 agrees with the first fit row's df1 1 plus df2 48 plus one.
    EXPECT_TRUE(Holds(report, "Number of complete cases: N = 50"));
    EXPECT_TRUE(Holds(report, "The final PolReg model includes powers of the standardized independent variable from 1 to 2"));
    // These are the final model's coefficients. The constant has no standardized value, and Zx and
    // Zx^2 take the Xvar1_1 and Xvar1_2 rows of MODEL 2 in the sink.
    EXPECT_EQ(After(report, "Predict.\tCoeff.\tSE\tStCoeff\tt\tp", 4),
              (Lines{"Constant\t 1.2500\t0.5000\t   -\t 2.500\t0.0150", "Zx\t-0.50000\t0.2500\t-0.1250\t-2.000\t0.0500",
                     "Zx^2\t-0.50000\t0.2500\t-0.1250\t-2.000\t0.0500", "Notes"}));
    // Seven lines are asked for after References but six come back, because the English report
    // ends six lines after that heading.
    EXPECT_EQ(After(report, "References", 7).size(), 6U);
    // The groups' sinks are merged.
    const Lines merged = io::ReadTextFile(t.WorkFile("oo.txt")).value();
    // oo.txt gathers the groups' sinks, each under a group-number line. The per-group oo1.txt is
    // removed once it has been merged.
    EXPECT_EQ(merged[0], "Conditional group number: 1");
    EXPECT_FALSE(fs::exists(t.WorkFile("oo1.txt")));
}

TEST(PolReg, TheHungarianReportHasTwelveReferenceLines) {
    PolRegTable t(XAndY(), false);
    t.Roles({"x"}, {"y"});
    // Every step is at 0.5, so none is significant and the final model is power 1 alone, written 1
    // - 1.
    t.RecordGroup(1, kTwoVariableCorrelations, PairSink(5, {0.5, 0.5, 0.5, 0.5}));
    const Lines report = t.Run();
    EXPECT_TRUE(t.Host().MessageShown("Program indul"));
    const auto references = std::find(report.begin(), report.end(), "Hivatkozások");
    ASSERT_NE(references, report.end());
    // Twelve lines follow the Hungarian references heading, against six in English.
    EXPECT_EQ(report.end() - references - 1, 12);
    EXPECT_TRUE(Holds(report, "A végső PolReg modell a standardizált független változó következő hatványait "
                              "tartalmazza: 1 - 1"));
}

TEST(PolReg, NonNumbersOfRAreShownAsNAWithItsNote) {
    PolRegTable t(XAndY());
    t.Roles({"x"}, {"y"});
    // Only powers 1 and 2 are modelled, so the sink has a single comparison row: the one replaced
    // below.
    t.Dialog.highestPower.Text = "2";
    Lines sink = PairSink(2, {0.5});
    const auto comparison = std::find_if(sink.begin(), sink.end(), [](const std::string& l) { return l.starts_with("Model 1 - "); });
    *comparison = "Model 1 - Model 2      0.01 NaN 1 47 NA";
    t.RecordGroup(1, kTwoVariableCorrelations, sink);
    const Lines report = t.Run();
    const Lines fit = After(report, "X-power\tR\tR^2\tR^2adj\tRMSE\tF\tdf1\tdf2\tp\tR^2+\tF\tdf1\tdf2\tp-value", 4);
    // The four lines are the rows of powers 1 and 2, the notes heading and the NA note.
    ASSERT_EQ(fit.size(), 4U);
    EXPECT_EQ(fit[1], "  2\t0.5568\t0.3100\t0.3000\t0.7500\t12.500\t2\t47\t< 0,001\t0.0100\tNA\t1\t47\tNA");
    EXPECT_EQ(fit[3], "  - NA: a meaningful value is not available");
    // An NA step p-value is not taken as significant, so the final power stays 1.
    EXPECT_TRUE(Holds(report, "The final PolReg model includes powers of the standardized independent variable from 1 to 1"));
}

TEST(PolReg, TooManyVariablesOrNoDependentOneEndTheRunBeforeAnyGroup) {
    // 101 variables of five cases each: 60 go to X and 41 to Y, so V = 101.
    const std::vector<test::TestVariable> many = Independents(101, 5);
    const Lines names = NamesOf(many);
    const Lines x(names.begin(), names.begin() + 60);
    const Lines y(names.begin() + 60, names.end());
    PolRegTable t(many);
    t.Roles(x, y);
    const Lines report = t.Run();
    // The count of X and Y variables is checked against 100 before any group. No R request is made
    // and the start message never appears.
    EXPECT_EQ(After(report, "The main purpose of PolReg to find nonlinear relationship between an independent and a "
                            "dependent variable.",
                    3),
              (Lines{"", "Total number of selected X and Y variables: V = 101",
                     "Since V is greater than 100, no analysis is performed."}));
    EXPECT_TRUE(t.Playback->Requests.empty());
    EXPECT_FALSE(t.Host().MessageShown("Program starts"));

    PolRegTable none(XAndY());
    // With every variable an X and none a Y, the run ends with the no-dependent line as its last
    // line.
    none.Roles({"x", "y"}, {});
    const Lines refused = none.Run();
    EXPECT_EQ(refused.back(), "No dependent variable has been specified, regression analysis cannot be performed.");
}


// Each group screens the whole selection again: a variable constant or empty in group 1 is still
// analysed in group 2, and the cases counted for a group are its own.
TEST(PolReg, EachGroupScreensTheWholeSelectionAndCountsItsOwnCases) {
    // Forty cases: the first 20 form group 1 and the rest group 2.
    constexpr std::size_t kCases = 40;
    std::vector<std::string> group;
    std::vector<std::string> x1;
    std::vector<std::string> x2;
    for (std::size_t i = 0; i < kCases; ++i) {
        const bool first = i < kCases / 2;
        group.push_back(first ? "1" : "2");
        // In group 1, x1 is the constant 4 and x2 is empty. In group 2, x1 cycles through i % 7
        // and x2 through i % 5, so both vary there.
        x1.push_back(first ? "4" : RNumber(static_cast<double>(i % 7)));
        x2.push_back(first ? "" : RNumber(static_cast<double>(i % 5)));
    }
    PolRegTable t({{"x1", x1}, {"x2", x2}, {"x3", Counting(kCases)}, {"y", Counting(kCases, 0.5)},
                   {"g", group, "1=one;/2=two;/", "codes"}});
    t.Roles({"x1", "x2", "x3"}, {"y"}, {"g"});
    // In group 1 only x3 passes the screening, so its pre-check and sink cover a single pair.
    t.RecordGroup(1, kTwoVariableCorrelations, PairSink(5, {0.5, 0.5, 0.5, 0.5}));
    // Group 2's sink holds three pairs' models one after another: x1 to power 5, x2 to power 4 and
    // x3 to power 5. In group 2, x2 takes only the five values 0 to 4.
    Lines second = PairSink(5, {0.5, 0.5, 0.5, 0.5});
    for (const Lines& more : {PairSink(4, {0.5, 0.5, 0.5}), PairSink(5, {0.5, 0.5, 0.5, 0.5})})
        second.insert(second.end(), more.begin(), more.end());
    // Group 2's pre-check covers all three X with Y. Each X is uncorrelated with the other two and
    // at r = 0.5 with Y.
    t.RecordGroup(2, CorrelationTable({"Xvar1", "Xvar2", "Xvar3", "Yvar1"},
                                      {{"1", "0", "0", "0.5"}, {"0", "1", "0", "0.5"}, {"0", "0", "1", "0.5"},
                                       {"0.5", "0.5", "0.5", "1"}}),
                  second);
    const Lines report = t.Run();

    // Everything before group 2's heading is group 1's part of the report.
    const auto group2 = std::find(report.begin(), report.end(), "GROUP INDEX: 2.  Group name: two");
    ASSERT_NE(group2, report.end());
    const Lines first(report.begin(), group2);
    EXPECT_FALSE(Holds(first, "Frequencies of conditional groups")) << "the groups are not listed first";
    // x1 in group 1 has 20 cases, mean 4, SD 0 and one distinct value, and is flagged Var = 0.
    EXPECT_TRUE(Holds(first, "  1\tx1                    \t20\t4.000\t0.0000\t4\t4\t1\tVar = 0"));
    EXPECT_TRUE(Holds(first, "Index\tVariable     \tCases\tMean\tSD\tMin\tMax\tDiffVal\tProblem"));
    // x2 in group 1 has no cases, so its statistics are shown as dots.
    EXPECT_TRUE(Holds(first, "  2\tx2                    \t0\t...\t...\t...\t...\t0\tVar = 0"));
    // Only x3 is analysed in group 1.
    EXPECT_EQ(CountOf(first, "Independent variable: x3"), 1U);
    const Lines later(group2, report.end());
    // Each of the three X is analysed once in group 2; group 1's screening shuts none of them out.
    for (const char* name : {"x1", "x2", "x3"}) EXPECT_EQ(CountOf(later, std::string("Independent variable: ") + name), 1U) << name;
    // Two R requests per group.
    EXPECT_EQ(t.Playback->Requests.size(), 4U);
}

TEST(PolReg, AGroupWithTooFewCompleteCasesIsRefusedWhateverTheTableHolds) {
    // There are 1000 cases. Only the first five are coded 1, and code 9 has no label.
    std::vector<std::string> group(1000, "9");
    std::fill(group.begin(), group.begin() + 5, "1");
    std::vector<test::TestVariable> variables = Independents(5, 1000);
    const Lines x = NamesOf(variables);
    variables.push_back({"y", Counting(1000)});
    variables.push_back({"g", group, "1=small;/", "codes"});
    PolRegTable t(variables);
    t.Roles(x, {"y"}, {"g"});
    const Lines report = t.Run();
    // Five complete cases are not more than the six X and Y variables, so the group is refused
    // before any R request.
    EXPECT_TRUE(Holds(report, "Number of cases without missing values: N = 5"));
    EXPECT_TRUE(Holds(report, "Since N is not greater than the number of X and Y variables, regression analysis will not "
                              "be performed."));
    EXPECT_TRUE(t.Playback->Requests.empty());
}

TEST(PolReg, MoreThanTwentyUsableIndependentVariablesWriteNoDataFiles) {
    // 21 non-constant X variables of 30 cases each, with one Y.
    std::vector<test::TestVariable> variables = Independents(21, 30);
    const Lines x = NamesOf(variables);
    variables.push_back({"y", Counting(30)});
    PolRegTable t(variables);
    t.Roles(x, {"y"});
    const Lines report = t.Run();
    // Two blank lines precede the refusal. The data file is not written and R is not asked.
    EXPECT_EQ(After(report, "Each suitable dependent variable will be analyzed separately with each suitable independent "
                            "variable.",
                    4),
              (Lines{"", "", "Since the number of usable independent variables (=21) exceeds 20 PolReg will not be performed.",
                     "Please decrease the number of independent variables and rerun PolReg."}));
    EXPECT_FALSE(fs::exists(t.WorkFile("tmpdat.txt")));
    EXPECT_TRUE(t.Playback->Requests.empty());
}

// More than 20 usable dependent variables: the reason under the variables, in either language, and
// no data files for the group.
TEST(PolReg, MoreThanTwentyUsableDependentVariablesAreRefusedWithTheReason) {
    std::vector<test::TestVariable> variables{{"x", Counting(30)}};
    Lines y;
    // One X and 21 Y variables, each Y counting in its own step so that all of them are usable.
    for (int k = 1; k <= 21; ++k) {
        variables.push_back({"y" + std::to_string(k), Counting(30, k)});
        y.push_back(variables.back().Name);
    }
    // The same refusal is checked in each language, with a fresh table each time.
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        PolRegTable t(variables, english);
        t.Roles({"x"}, y);
        const Lines report = t.Run();
        EXPECT_EQ(After(report, english ? "Each suitable dependent variable will be analyzed separately with each "
                                          "suitable independent variable."
                                        : "Minden alkalmas függő változót külön elemzünk minden alkalmas független "
                                          "változóval.",
                        3),
                  (Lines{"", "",
                         english ? "Since the number of dependent variables, 21, is greater than 20, no analysis is "
                                   "performed."
                                 : "Mivel a függő változók száma, 21, nagyobb mint 20, elemzést most nem végzünk."}));
        EXPECT_FALSE(fs::exists(t.WorkFile("tmpdat.txt")));
        EXPECT_TRUE(t.Playback->Requests.empty());
    }
}

// Pairs that cannot be analysed are all named, and the run ends without models.
TEST(PolReg, ThePreCheckNamesEveryUnusablePairAndEndsTheRun) {
    // xcopy repeats x's values, while y and w count in steps of their own.
    PolRegTable t({{"x", Counting(30)}, {"xcopy", Counting(30)}, {"y", Counting(30, 0.5)}, {"w", Counting(30, 2)}});
    t.Roles({"x", "xcopy"}, {"y", "w"});
    // The recorded correlations: x–y is 0.99999999, xcopy–w is NA, x–w is 0.3 and xcopy–y is 0.5.
    // The r of 1 between the two X variables is not one of the X–Y pairs.
    t.Record("PolReg0.r", {{"r.txt", CorrelationTable({"Xvar1", "Xvar2", "Yvar1", "Yvar2"},
                                                       {{"1", "1", "0.99999999", "0.3"},
                                                        {"1", "1", "0.5", "NA"},
                                                        {"0.99999999", "0.5", "1", "0.2"},
                                                        {"0.3", "NA", "0.2", "1"}})}});
    const Lines report = t.Run();
    // x with y is named because 0.99999999 squared is reported as 1, and xcopy with w because its
    // r is NA. The pairs at 0.3 and 0.5 are not named. Twelve lines are asked for and eleven come
    // back, so the report ends after the last pair's advice.
    EXPECT_EQ(After(report, "Each suitable dependent variable will be analyzed separately with each suitable independent "
                            "variable.",
                    12),
              (Lines{"", "Independent variable: x", "Dependent variable: y",
                     "  - For this pair of variables the squared Pearson r is 1.",
                     "  - Omit one of them and repeat the analysis.", "", "Independent variable: xcopy",
                     "Dependent variable: w",
                     "  - For this pair of variables the Pearson r correlation coefficient cannot be computed.",
                     "  - Omit one of them and repeat the analysis.", ""}));
    // Only the pre-check reached R; no model script ran.
    EXPECT_EQ(t.Playback->Requests.size(), 1U);
    EXPECT_FALSE(Holds(report, "References"));
    const Lines merged = io::ReadTextFile(t.WorkFile("oo.txt")).value();
    // The merged file still gets group 1's heading, followed by the unsuccessful-run line.
    EXPECT_EQ(merged, (Lines{"Conditional group number: 1", "Unsuccessful run", ""}));
}

// Correlations that R's output lacks or that cannot be read are R's failure, told with the runner's
// lines, never advice to omit a variable; R's NA stays a pair whose r cannot be computed. The
// garbled and the cut cell are the X-Y correlation the check reads.
TEST(PolReg, AnUnreadablePreCheckIsRsFailureNotAdviceAboutTheData) {
    struct Case {
        const char* what;
        Lines correlations;
    };
    // The garbled cell has a control byte after 0.5. The cut row has only the header's first
    // value. The missing row leaves one data row for two names.
    const std::vector<Case> cases{
        {"a garbled cell", CorrelationTable({"Xvar1", "Yvar1"}, {{"1", "0.5\x01"}, {"0.5", "1"}})},
        {"a cut row", CorrelationTable({"Xvar1", "Yvar1"}, {{"1"}, {"0.5", "1"}})},
        {"a missing row", CorrelationTable({"Xvar1", "Yvar1"}, {{"1", "0.5"}})},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (english ? " English" : " Hungarian"));
            PolRegTable t(XAndY(), english);
            t.Roles({"x"}, {"y"});
            t.Record("PolReg0.r", {{"r.txt", c.correlations}});
            const Lines report = t.Run();
            // Each fault is reported with the runner's lines for a failed script and with the
            // incomplete-output line naming r.txt.
            EXPECT_TRUE(Holds(report, english ? "The R script of the module did not run properly, the following message "
                                                "was obtained."
                                              : "A modul R-szkriptje nem futott le normálisan, az alábbi hibaüzenetet "
                                                "kaptuk."));
            EXPECT_TRUE(Holds(report, english ? "R's output was incomplete: r.txt" : "Az R kimenete hiányos: r.txt"));
            EXPECT_FALSE(Holds(report, english ? "  - Omit one of them and repeat the analysis."
                                               : "  - Hagyd el az egyiküket és ismételd meg az elemzést."));
            // The run stops after the pre-check, and r.txt is removed even though it could not be
            // read.
            EXPECT_EQ(t.Playback->Requests.size(), 1U);
            EXPECT_FALSE(fs::exists(t.WorkFile("r.txt")));
        }
    }
}

// A results file R left half-written says which section is missing, in both languages, and the
// models of the pair are not reported as if complete.
TEST(PolReg, AHalfWrittenSinkSaysWhichSectionIsMissing) {
    // Three powers with steps 0.01 and 0.5: the complete sink would give final power 2, so MODEL 2
    // is the final model's block.
    const Lines whole = PairSink(3, {0.01, 0.5});
    auto cutBefore = [&](const std::string& line) {
        return Lines(whole.begin(), std::find(whole.begin(), whole.end(), line));
    };
    struct Case {
        const char* what;
        Lines sink;
        std::string missing;
    };
    // The final model's coefficients end after its first power.
    const auto finalModel = std::find(whole.begin(), whole.end(), "MODEL 2");
    // From MODEL 2, seven lines take in the heading, Model Coefficients, rule, column header,
    // rule, intercept and the Xvar1_1 row. The end iterator excludes the Xvar1_2 row.
    const Lines cutCoefficients(whole.begin(), finalModel + 7);
    ASSERT_TRUE(cutCoefficients.back().starts_with("Xvar1_1 "));
    // Each case names what went missing. When the MODEL 2 heading never comes, the case names
    // MODEL 2; the other cuts name the section they break off.
    const std::vector<Case> cases{
        {"a cut coefficient table", cutCoefficients, "oo1.txt: Model Coefficients"},
        {"no model coefficients", cutBefore("MODEL SPECIFIC RESULTS"), "oo1.txt: MODEL 2"},
        {"no comparisons", cutBefore("Model Comparisons"), "oo1.txt: Model Comparisons"},
        {"a cut fit table", Lines(whole.begin(), whole.begin() + 7), "oo1.txt: Model Fit Measures"},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (english ? " English" : " Hungarian"));
            PolRegTable t(XAndY(), english);
            t.Roles({"x"}, {"y"});
            t.RecordGroup(1, kTwoVariableCorrelations, c.sink);
            const Lines report = t.Run();
            EXPECT_TRUE(Holds(report, (english ? "R's output was incomplete: " : "Az R kimenete hiányos: ") + c.missing))
                << c.missing;
            // No final model of the pair is reported, of whatever power, nor a coefficient of one.
            for (const std::string& line : report) {
                for (const char* start : {"The final PolReg model", "A végső PolReg modell",
                                          "Regression coefficients of the final model",
                                          "A végső modell regressziós együtthatói", "Constant\t", "Konstans\t"})
                    EXPECT_FALSE(line.starts_with(start)) << line;
            }
        }
    }
}

// A failed R run is told by the runner; nothing an earlier run left is read.
TEST(PolReg, AFailedRRunIsToldAndNothingOldIsRead) {
    {
        SCOPED_TRACE("stale r.txt");
        PolRegTable t(XAndY());
        t.Roles({"x"}, {"y"});
        // An r.txt left from an earlier run, with r = 1, sits in the work folder before the run
        // starts.
        ASSERT_TRUE(io::WriteTextFile(t.WorkFile("r.txt"), CorrelationTable({"Xvar1", "Yvar1"}, {{"1", "1"}, {"1", "1"}})));
        // The pre-check run leaves no files, so the only r.txt at hand is the old one.
        t.Record("PolReg0.r", {});
        const Lines report = t.Run();
        EXPECT_TRUE(Holds(report, "The R script of the module did not run properly, the following message was obtained."));
        // The old r = 1 is never turned into advice about the pair, and no references are written.
        EXPECT_FALSE(Holds(report, "  - For this pair of variables the squared Pearson r is 1."));
        EXPECT_FALSE(Holds(report, "References"));
    }
    {
        SCOPED_TRACE("no sink");
        PolRegTable t(XAndY(), false);
        t.Roles({"x"}, {"y"});
        t.Record("PolReg0.r", {{"r.txt", kTwoVariableCorrelations}});
        // The pre-check succeeds but the model run leaves no sink.
        t.Record("PolReg.r", {});
        const Lines report = t.Run();
        // The Rreport.txt path goes through the canonical work folder, the same path the report
        // writes.
        const std::string path = (fs::canonical(t.Frame().RWorkFolder) / "Rreport.txt").string();
        // The last four lines give the Hungarian reason and the path of Rreport.txt; an earlier
        // line gives the same path with 'is'.
        EXPECT_EQ(Lines(report.end() - 4, report.end()),
                  (Lines{"", "Az elemzéshez tartozó R-szkript nem futott le normálisan,",
                         "melynek oka egy hiányzó R-csomag, esetleg egy vagy több problémás változó.",
                         "A probléma részleteiről informál a következő fájl: " + path}));
        EXPECT_TRUE(Holds(report, "A probléma részleteiről informál a következő fájl is: " + path));
    }
    {
        SCOPED_TRACE("no R");
        PolRegTable t(XAndY());
        t.Roles({"x"}, {"y"});
        // R is looked for at a path that does not exist, and then on a PATH holding only a test
        // folder, so it is found nowhere.
        t.Frame().RProgPath = t.f.Path("nowhere/R").string();
        const test::ScopedEnv searchPath("PATH", t.f.Path("nothing").string());
        const Lines report = t.Run();
        // The report ends with the settings hint, no R request is made, and the message box says
        // the same in two lines.
        EXPECT_EQ(report.back(), "Set it with the Settings/R-path command of the main menu.");
        EXPECT_TRUE(t.Playback->Requests.empty());
        EXPECT_TRUE(t.Host().MessageShown(
            "The path of your R program is unknown.\nSet it with the Settings/R-path command of the main menu."));
    }
    {
        SCOPED_TRACE("a program folder no script can name");
        PolRegTable t(XAndY());
        t.Roles({"x"}, {"y"});
        // The program folder's path holds a control byte.
        t.Frame().ProgDir = t.f.Path("prog\x01");
        // Earlier messages are cleared so that the count below holds only the run's own message.
        t.Host().ClearMessages();
        // The run button is clicked directly rather than going through Run, since this run
        // produces no report.
        t.Dialog.runButton.Click();
        EXPECT_TRUE(t.Playback->Requests.empty());
        // The message shows the folder with the control byte printed as '?' and with /R appended.
        const std::string told = "The path of the program's folder cannot be written into an R script (it is not UTF-8 "
                                 "text or holds a control character), so R analyses do not run: " +
                                 t.f.Path("prog?").string() + "/R";
        // There is a single message only: the run ends before any R request or report file.
        ASSERT_EQ(t.Host().Messages().size(), 1U) << "the run ends there";
        EXPECT_EQ(t.Host().Messages()[0].Text, told);
        EXPECT_FALSE(fs::exists(t.Frame().LastOutputPath)) << "no report";
    }
    {
        SCOPED_TRACE("a package missing");
        PolRegTable t(XAndY());
        t.Roles({"x"}, {"y"});
        t.Record("PolReg0.r", {{"r.txt", kTwoVariableCorrelations}});
        // The model run's log shows library() failing for stats4, while the run still leaves a
        // complete sink.
        t.Record("PolReg.r", {{"PolReg.r.Rout", {"> library(stats4)", "Error in library(stats4) : there is no package "
                                                                         "called 'stats4'"}},
                              {"oo1.txt", PairSink(5, {0.5, 0.5, 0.5, 0.5})}});
        const Lines report = t.Run();
        // The report ends with the install line for the named package, and the sink is not read.
        EXPECT_EQ(report.back(), "install.packages(\"stats4\", dependencies = TRUE)");
        EXPECT_FALSE(Holds(report, "Dependent variable: y")) << "nothing of the run is read";
    }
    {
        SCOPED_TRACE("a sink without the regression");
        PolRegTable t(XAndY());
        t.Roles({"x"}, {"y"});
        // The sink holds only an error line, without the regression's output.
        t.RecordGroup(1, kTwoVariableCorrelations, {"Error: something else"});
        const Lines report = t.Run();
        // The last three lines point to a missing R package and name jmv.
        EXPECT_EQ(Lines(report.end() - 3, report.end()),
                  (Lines{"", "The R script of the analysis did not run properly.",
                         "This may probably be due to a missing R package (jmv)."}));
    }
}

// Every value goes to R at full precision with a decimal point, whatever the user's separator.
TEST(PolReg, TheDataFilesHoldEveryValueAsRReadsItBack) {
    // The same values are written twice: once with a decimal point in the table and once with a
    // decimal comma.
    for (const char separator : {'.', ','}) {
        SCOPED_TRACE(separator);
        std::vector<std::string> y{"2.5", "1.25", "", "0.33333333333333331", "1.2e-7", "3e-11", "7"};
        if (separator == ',') {
            // Every dot becomes a comma, mantissas of exponent forms included, e.g. 1,2e-7.
            for (std::string& cell : y) std::replace(cell.begin(), cell.end(), '.', ',');
        }
        PolRegTable t({{"x", Counting(7)}, {"y", y}});
        // The frame's separator is set to match the cells.
        t.Frame().DecimalSep = separator;
        t.Roles({"x"}, {"y"});
        // An NA correlation ends the run at the pre-check. tmpdat.txt has already been written by
        // then and stays, so its values can be read.
        t.Record("PolReg0.r", {{"r.txt", CorrelationTable({"Xvar1", "Yvar1"}, {{"1", "NA"}, {"NA", "1"}})}});
        t.Run();
        const Lines data = io::ReadTextFile(t.WorkFile("tmpdat.txt")).value();
        Lines column;
        // Each row's last field is the Yvar1 value.
        for (std::size_t row = 1; row < data.size(); ++row) column.push_back(data[row].substr(data[row].rfind('\t') + 1));
        // The empty cell is written as NA, 0.33333333333333331 as 0.3333333333333333 (the shorter
        // text of the same double) and 1.2e-7 as 1.2e-07. The comma cells come out exactly like
        // the dot cells.
        EXPECT_EQ(column, (Lines{"2.5", "1.25", "NA", "0.3333333333333333", "1.2e-07", "3e-11", "7"}));
    }
}

TEST(PolReg, ARunCancelledInGroupTwoKeepsGroupOneAndShowsTheReport) {
    std::vector<std::string> group;
    // 60 cases, 20 each in groups 1, 2 and 3.
    for (int i = 0; i < 60; ++i) group.push_back(std::to_string(1 + i / 20));
    PolRegTable t({{"x", Counting(60)}, {"y", Counting(60, 0.25)}, {"g", group, "1=a;/2=b;/3=c;/", "codes"}});
    t.Roles({"x"}, {"y"}, {"g"});
    // Group 1's steps are 0.5, 0.5, 0.5 and 0.01. Only the last step passes, so its final model
    // reaches power 5.
    t.RecordGroup(1, kTwoVariableCorrelations, PairSink(5, {0.5, 0.5, 0.5, 0.01}));
    // Group 2's pre-check ends as cancelled with exit code -1 and leaves no files.
    t.Record("PolReg0.r", {}, {ui::ProcessOutcome::Cancelled, -1, {}});
    const Lines report = t.Run();
    EXPECT_TRUE(Holds(report, "The final PolReg model includes powers of the standardized independent variable from 1 to 5"));
    // The report closes with the cancellation and group 3 is never started.
    EXPECT_EQ(report.back(), "The R run was cancelled.");
    EXPECT_FALSE(Holds(report, "GROUP INDEX: 3.  Group name: c"));
    EXPECT_TRUE(t.Host().MessageShown("The R run was cancelled."));
    // Three requests: group 1's two and group 2's pre-check.
    EXPECT_EQ(t.Playback->Requests.size(), 3U);
}

TEST(PolReg, GroupOneHundredUsesItsOwnSinkFile) {
    std::string labels;
    // Labels run for codes 1 to 100. Every case is coded 100, so the single group is group 100.
    for (int k = 1; k <= 100; ++k) labels += std::to_string(k) + "=g" + std::to_string(k) + ";/";
    PolRegTable t({{"x", Counting(30)}, {"y", Counting(30, 0.5)}, {"g", Cells({"100"}, 30), labels, "codes"}});
    t.Roles({"x"}, {"y"}, {"g"});
    t.RecordGroup(100, kTwoVariableCorrelations, PairSink(5, {0.5, 0.5, 0.5, 0.5}));
    const Lines report = t.Run();
    ASSERT_EQ(t.Playback->Requests.size(), 2U);
    // The sink's name carries all three digits of the group number.
    EXPECT_TRUE(Holds(io::ReadTextFile(t.WorkFile("PolReg.r")).value(), "sink(\"oo100.txt\")"));
    // N = 50 agrees with the sink's df1 1 plus df2 48 plus one, not with the table's 30 cases.
    EXPECT_TRUE(Holds(report, "Number of complete cases: N = 50"));
    const Lines merged = io::ReadTextFile(t.WorkFile("oo.txt")).value();
    const auto group100 = std::find(merged.begin(), merged.end(), "Conditional group number: 100");
    ASSERT_NE(group100, merged.end());
    // The sink's title comes two lines below the group line, because the sink's own first line is
    // blank.
    EXPECT_EQ(group100[2], "LINEAR REGRESSION");
}

}  // namespace
}  // namespace tesmora::rbridge::regression
