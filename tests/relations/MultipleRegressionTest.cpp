#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "io/OrderedBlocks.hpp"
#include "relations/MultipleRegression.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "run/ReportFrame.hpp"
#include "table/DataTable.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::relations {
namespace {

using test::Lines;
using test::RelationshipTable;
using test::TestVariable;

using test::Has;
// The last line that starts with the prefix (the last dependent's); empty when there is none.
std::string LineStarting(const Lines& lines, const std::string& prefix) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->starts_with(prefix)) return *line;
    return {};
}
bool Contains(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// Ten complete cases; case 11 lacks its dependents, case 12 its x2.
const std::vector<TestVariable> kRegressionCases = {
    {"x1", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
    {"x2", {"3", "1", "4", "1", "5", "9", "2", "6", "5", "3", "4", ""}},
    {"Noise", {"5", "3", "6", "2", "7", "4", "4", "6", "3", "5", "", ""}},
    {"Y", {"2.1", "3.9", "6.2", "7.8", "10.1", "12.5", "13.8", "16.2", "18.1", "19.7", "", "20"}},
};

struct RegressionTable : RelationshipTable {
    explicit RegressionTable(bool english = true) : RelationshipTable(kRegressionCases, english) {}
    Lines Run(bool stepwise, bool save) {
        Activate(MultipleRegressionCode);
        Move({"x1", "x2"}, Dialog.xArrow);
        Move({"Noise", "Y"}, Dialog.yArrow);
        Dialog.stepwiseToggle.Caption = stepwise ? " Yes " : " No ";
        Dialog.saveEstimateToggle.Caption = save ? " Yes " : " No ";
        Dialog.estimateName.Text = "Becsl";
        Dialog.listCoefficients.Checked = true;
        Dialog.listPartialCorrelations.Checked = true;
        Dialog.runButton.Click();
        return ReportBody(Frame().UiEnglish ? "Multiple linear regression" : "Többszörös lineáris regresszió");
    }
};

TEST(MultipleRegression, SimultaneousModelEqualsLinearModel) {
    RegressionTable t;
    const Lines lines = t.Run(false, false);
    // f <- lm(y ~ x1 + x2) on the ten complete cases; anova(lm(y ~ 1), f): F = 46273.84095 on 2, 7 df.
    EXPECT_EQ(LineStarting(lines, "Test of the regression model: F(2; 7)"),
              "Test of the regression model: F(2; 7) = 46273.841   (p = 0.0000)***");
    // summary(f)$coefficients: (Intercept) -0.1404474273, SE 0.045448885277, t -3.090228208, p 0.01756;
    // x1 1.9617673378, SE 0.0069428113, t 282.56094729; x2 0.100186428, SE 0.008510913247, t 11.771525.
    EXPECT_EQ(LineStarting(lines, "Constant"), "Constant      \t-0.140\t0.045\t    .\t-3.090\t0.0176*");
    EXPECT_TRUE(LineStarting(lines, "x1").starts_with("x1                    \t 1.9618\t0.007\t")) << LineStarting(lines, "x1");
    EXPECT_TRUE(Contains(LineStarting(lines, "x1"), "\t 282.6\t0.0000***"));
    EXPECT_TRUE(LineStarting(lines, "x2").starts_with("x2                    \t 0.1002\t0.009\t"));
    EXPECT_TRUE(Contains(LineStarting(lines, "x2"), "\t 11.77\t0.0000***"));
    // The noise dependent before it gets its own tables.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "DEPENDENT VARIABLE:"), 2);
}

TEST(MultipleRegression, EachDescriptiveFigureStandsUnderItsHeading) {
    RegressionTable t;
    t.Vars().SetCell(table::VarLongName, 1, "first predictor");
    t.Dialog.basicStatistics.Checked = true;
    const Lines lines = t.Run(false, false);
    // The second dependent's table.
    auto header = lines.end();
    for (auto line = lines.begin(); line != lines.end(); ++line)
        if (*line == "Index\tVariable\tMean\tSD\tMin\tMax\tLong variable name") header = line;
    ASSERT_LT(header + 3, lines.end());
    // On the ten complete cases, c(mean(v), sd(v), min(v), max(v)) of v = x1, x2 and y (printed
    // to three decimals or more):
    // 5.5 3.027650354 1 10; 3.9 2.469817807 1 9; 11.04 6.027013264 2.1 19.7
    const struct {
        std::string Name;
        double Mean, SD, Min, Max;
        std::size_t Fields;  // a long name of at least two letters has its own
    } rows[] = {{"x1", 5.5, 3.027650354, 1, 10, 7}, {"x2", 3.9, 2.469817807, 1, 9, 6}, {"Y", 11.04, 6.027013264, 2.1, 19.7, 6}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].Name);
        const std::vector<std::string_view> fields = ui::TabFields(*(header + 1 + static_cast<std::ptrdiff_t>(i)));
        if (fields.size() != rows[i].Fields) {
            ADD_FAILURE() << "expected fields.size() == rows[i].Fields, got "
                          << ::testing::PrintToString(fields.size());
            continue;
        }
        EXPECT_EQ(fields[1], rows[i].Name);
        EXPECT_NEAR(std::stod(std::string(fields[2])), rows[i].Mean, 5e-4);
        EXPECT_NEAR(std::stod(std::string(fields[3])), rows[i].SD, 5e-4);
        EXPECT_NEAR(std::stod(std::string(fields[4])), rows[i].Min, 1e-9);
        EXPECT_NEAR(std::stod(std::string(fields[5])), rows[i].Max, 1e-9);
    }
    EXPECT_EQ(ui::TabFields(*(header + 1)).back(), " first predictor");
}

TEST(MultipleRegression, StepwiseEntersByTheProgramsCriteria) {
    RegressionTable t;
    const Lines lines = t.Run(true, false);
    EXPECT_TRUE(Has(lines, "Type of regression: stepwise linear"));
    // The noise dependent: neither lm(n ~ x1) (p = 0.924) nor lm(n ~ x2) (p = 0.273) qualifies.
    EXPECT_TRUE(Has(lines, "No variable has significant predictive information on the dependent variable."));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Regression coefficients and their tests of significance"), 1);
    // r <- cor(x1, y); 8 * r^2 / (1 - r^2) = 5078.512023.
    EXPECT_TRUE(Contains(LineStarting(lines, "1\tx1\tEnter\t"), "\t5078.512***")) << LineStarting(lines, "1\tx1");
    // add1(lm(y ~ x1), ~ x1 + x2, test = "F"): Sum of Sq 0.4894562403, RSS 0.0247255779; the
    // program's F to enter is (N - k - 1) times their ratio: 8 * 0.4894562403 / 0.0247255779 = 158.3643439.
    EXPECT_TRUE(Contains(LineStarting(lines, "2\tx2\tEnter\t"), "\t158.364***")) << LineStarting(lines, "2\tx2");
    EXPECT_EQ(LineStarting(lines, "Test of the regression model: F(2; 7)"),
              "Test of the regression model: F(2; 7) = 46273.841   (p = 0.0000)***");
}

TEST(MultipleRegression, SavedEstimateAndStandardizedError) {
    RegressionTable t(false);
    t.Frame().DecimalSep = ',';
    t.Run(false, true);
    ui::StringGrid& data = t.Data();
    // Two pairs, one per dependent; the Y pair comes last.
    ASSERT_EQ(data.ColCount(), 9);
    EXPECT_EQ(data.Cell(7, 0), "Becsl1");
    EXPECT_EQ(data.Cell(8, 0), "StRHi1");
    // round(fitted(f), 4), round(resid(f) / sigma(f), 4) of case 1: 2.1219, -0.3681.
    EXPECT_EQ(data.Cell(7, 1), "2,1219");
    EXPECT_EQ(data.Cell(8, 1), "-0,3681");
    // round(predict(f, data.frame(x1 = 11, x2 = 4)), 4) = 21.8397, without a dependent no error.
    EXPECT_EQ(data.Cell(7, 11), "21,8397");
    EXPECT_EQ(data.Cell(8, 11), "");
    // Without x2 neither.
    EXPECT_EQ(data.Cell(7, 12), "");
    EXPECT_EQ(data.Cell(8, 12), "");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 8),
              "A Y változó regressziós becslésének standardizált hibája (Hiba/SH)");
}

TEST(MultipleRegression, TheReportAndTheSavedEstimatesAreTheSameWithOneAndWithSeveralWorkerThreads) {
    // More cases than one block of the estimates in two alternating groups, with an empty cell
    // now and then.
    std::vector<std::string> x1, x2, y, g;
    for (int k = 1; k <= 9000; ++k) {
        x1.push_back(std::to_string(k % 17 + 0.001 * k));
        x2.push_back(k % 97 == 0 ? "" : std::to_string(std::sin(k)));
        y.push_back(k % 89 == 0 ? "" : std::to_string(2.0 * (k % 17) - std::sin(k) + std::cos(0.3 * k)));
        g.push_back(k % 2 == 0 ? "2" : "1");
    }
    struct Saved {
        Lines Report;
        std::vector<Lines> Columns;  // each group's estimates and errors
    };
    const auto run = [&](std::size_t workers) {
        const io::WorkerCountOverride threads(workers);
        RelationshipTable t({{"x1", x1}, {"x2", x2}, {"Y", y}, {"G", g, "1=a;/2=b;/", "codes"}});
        t.Activate(MultipleRegressionCode);
        t.Move({"x1", "x2"}, t.Dialog.xArrow);
        t.Move({"Y"}, t.Dialog.yArrow);
        t.Move({"G"}, t.Dialog.conditionArrow);
        t.Dialog.stepwiseToggle.Caption = " No ";
        t.Dialog.saveEstimateToggle.Caption = " Yes ";
        t.Dialog.estimateName.Text = "Est";
        t.Dialog.listCoefficients.Checked = true;
        t.Dialog.runButton.Click();
        Saved saved{t.ReportBody("Multiple linear regression"), std::vector<Lines>(4)};
        for (int column = 5; column <= 8; ++column)
            for (int row = 1; row <= 9000; ++row)
                saved.Columns[static_cast<std::size_t>(column - 5)].push_back(t.Data().Cell(column, row));
        return saved;
    };
    const Saved one = run(1);
    // Each group's cases with x2, and of those the ones with Y.
    const long filled[] = {4454, 4404, 4454, 4404};
    for (std::size_t c = 0; c < 4; ++c)
        EXPECT_EQ(9000 - std::count(one.Columns[c].begin(), one.Columns[c].end(), ""), filled[c]) << c;
    EXPECT_EQ(one.Columns[0][1], "") << "the second case is in the other group";
    const Saved several = run(5);
    EXPECT_EQ(several.Report, one.Report);
    EXPECT_EQ(several.Columns, one.Columns);
}

TEST(MultipleRegression, AStepwiseModelWithoutIndependentsStillSavesItsEstimate) {
    RegressionTable t;
    const Lines lines = t.Run(true, true);
    // The noise dependent: no independent qualifies (lm(noise ~ x1): p = 0.924, lm(noise ~ x2):
    // p = 0.273), so no tables; an empty line closes its part before the next dependent's header.
    const auto none = std::find(lines.begin(), lines.end(),
                                "No variable has significant predictive information on the dependent variable.");
    ASSERT_NE(none, lines.end());
    ASSERT_GE(lines.end() - none, 4);
    EXPECT_EQ(Lines(none + 1, none + 4), (Lines{"", "", "DEPENDENT VARIABLE:"}));
    // Both dependents save their pair; the noise pair comes first.
    ui::StringGrid& data = t.Data();
    ASSERT_EQ(data.ColCount(), 9);
    // f <- lm(noise ~ 1) on the ten complete cases: round(fitted(f), 4) = 4.5;
    // round(resid(f) / sigma(f), 4)[c(1, 4)] = 0.3162, -1.5811.
    EXPECT_EQ(data.Cell(5, 1), "4.5");
    EXPECT_EQ(data.Cell(6, 1), "0.3162");
    EXPECT_EQ(data.Cell(6, 4), "-1.5811");
    // Without an independent in the model every case gets the estimate; without noise, no error.
    for (const int row : {11, 12}) {
        EXPECT_EQ(data.Cell(5, row), "4.5") << row;
        EXPECT_EQ(data.Cell(6, row), "") << row;
    }
}

TEST(MultipleRegression, ShortNamesOfTheStepTablesAreShownFromTheirSecondLetterInLowerCase) {
    // Names longer than four letters, counted in letters, not bytes.
    std::vector<TestVariable> variables = kRegressionCases;
    variables[1].Name = "XSECOND";
    variables[2].Name = "ÁBCD";
    RelationshipTable t(variables);
    t.Activate(MultipleRegressionCode);
    t.Move({"x1", "XSECOND", "ÁBCD"}, t.Dialog.xArrow);
    t.Move({"Y"}, t.Dialog.yArrow);
    t.Dialog.stepwiseToggle.Caption = " Yes ";
    t.Dialog.listPartialCorrelations.Checked = true;
    t.Dialog.basicStatistics.Checked = true;
    t.Dialog.runButton.Click();
    const Lines lines = t.ReportBody("Multiple linear regression");
    // The step variables named above the columns as in the rows below them.
    EXPECT_TRUE(Has(lines, "Variable\tStep = 0\tx1\tXsecond\tLong variable name"));
    EXPECT_EQ(test::CountPrefix(lines, "Xsecond\t"), 1);
    EXPECT_EQ(test::CountPrefix(lines, "2\tXsecond\tEnter\t"), 1);
    EXPECT_EQ(test::CountPrefix(lines, "ÁBCD\t"), 1);
    EXPECT_EQ(test::CountPrefix(lines, "  3\tÁBCD\t"), 1);
}

TEST(MultipleRegression, RDialogEntryWritesTheSameReportWithoutLongNames) {
    for (const bool stepwise : {false, true}) {
        SCOPED_TRACE(stepwise ? "stepwise" : "simultaneous");
        RegressionTable t;
        Lines expected = t.Run(stepwise, false);
        // The roles stay as the relationship dialog wrote them; the R dialog writes the same.
        t.Frame().AnalysisCode = RDialogRegressionCode;
        RunStepwiseLinReg(t.Program());
        const Lines lines = t.ReportBody("Multiple linear regression");
        for (std::string& line : expected) {
            for (const std::string column : {"\tLong variable name", "\t var_1_long", "\t var_2_long"})
                if (line.ends_with(column)) line.erase(line.size() - column.size());
        }
        EXPECT_EQ(lines, expected);
    }
}

TEST(MultipleRegression, NeedsTwoCasesMoreThanIndependents) {
    struct Case {
        int Cases;
        bool Refused;
    };
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.Cases);
        const std::vector<std::string> x1 = {"1", "2", "3", "4"}, x2 = {"2", "1", "4", "3"}, y = {"1", "3", "2", "5"};
        const auto first = [&](const std::vector<std::string>& v) {
            return std::vector<std::string>(v.begin(), v.begin() + c.Cases);
        };
        RelationshipTable t({{"x1", first(x1)}, {"x2", first(x2)}, {"Y", first(y)}});
        t.Activate(MultipleRegressionCode);
        t.Move({"x1", "x2"}, t.Dialog.xArrow);
        t.Move({"Y"}, t.Dialog.yArrow);
        t.Dialog.stepwiseToggle.Caption = " No ";
        t.Dialog.runButton.Click();
        const Lines lines = t.ReportBody("Multiple linear regression");
        EXPECT_EQ(Has(lines, "Number of acceptable cases, N = 3"), c.Refused);
        EXPECT_EQ(!LineStarting(lines, "Test of the regression model: F(2; 1)").empty(), !c.Refused);
    }
}

TEST(MultipleRegression, PerfectFitAndTheDecimalsOfTheConstant) {
    // y = b0 + 2 x1 + x2 exactly: lm() leaves no residual, so every t is infinite.
    struct Case {
        double B0;
        std::string Constant;  // the constant row
    };
    const Case cases[] = {
        {12345.678, "Constant      \t 12345.7\t0.000\t    .\t 99999.0\t0.0000***"},
        {123.4567, "Constant      \t 123.457\t0.000\t    .\t 99999.0\t0.0000***"},
    };
    const std::vector<double> x1 = {1, 2, 3, 4, 5, 6}, x2 = {3, 1, 4, 1, 5, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.B0);
        std::vector<std::string> a, b, y;
        for (std::size_t q = 0; q < x1.size(); ++q) {
            a.push_back(std::to_string(static_cast<int>(x1[q])));
            b.push_back(std::to_string(static_cast<int>(x2[q])));
            std::ostringstream value;
            value.precision(10);
            value << c.B0 + 2 * x1[q] + x2[q];
            y.push_back(value.str());
        }
        RelationshipTable t({{"x1", a}, {"x2", b}, {"Y", y}});
        t.Activate(MultipleRegressionCode);
        t.Move({"x1", "x2"}, t.Dialog.xArrow);
        t.Move({"Y"}, t.Dialog.yArrow);
        t.Dialog.stepwiseToggle.Caption = " No ";
        t.Dialog.listCoefficients.Checked = true;
        t.Dialog.runButton.Click();
        const Lines lines = t.ReportBody("Multiple linear regression");
        EXPECT_EQ(LineStarting(lines, "Test of the regression model"),
                  "Test of the regression model: F(2; 3) = 99999.000   (p = 0.0000)***");
        EXPECT_EQ(LineStarting(lines, "Constant"), c.Constant);
        EXPECT_TRUE(Contains(LineStarting(lines, "x1"), "\t 2.0000\t0.000\t")) << LineStarting(lines, "x1");
        EXPECT_TRUE(Contains(LineStarting(lines, "x1"), "\t 99999.0\t0.0000***"));
    }
}

TEST(MultipleRegression, AnIndependentKeptOutIsNamedByItsReasonAndGetsNoCoefficient) {
    // Collinear: x2 = 2 x1, so lm(y ~ x1 + x2) gives x2 no coefficient (NA); the model is lm(y ~ x1).
    // Fit: y = 3 x1 + e with tiny e; summary(lm(y ~ x1))$r.squared = 0.99999985, so x2 (whose
    // |r| with y, 0.8286, is below x1's) has nothing left to explain. Either way F(1; 4).
    const std::vector<TestVariable> collinear = {{"x1", {"1", "2", "3", "4", "5", "6"}},
                                                 {"x2", {"2", "4", "6", "8", "10", "12"}},
                                                 {"Y", {"1", "3", "2", "5", "4", "6"}}};
    const std::vector<TestVariable> fitting = {{"x1", {"1", "2", "3", "4", "5", "6"}},
                                               {"x2", {"1", "3", "2", "5", "4", "6"}},
                                               {"Y", {"3.001", "5.999", "9.002", "12", "14.998", "18.001"}}};
    struct Case {
        const std::vector<TestVariable>& Variables;
        bool English;
        std::string Line;
    };
    const Case cases[] = {
        {collinear, true, "Not entered because of collinearity: x2"},
        {collinear, false, "Kollinearitás miatt nem léptek be: x2"},
        // A text report cannot hold "²": the square is written "^2".
        {fitting, true, "Not entered because the model already fits almost perfectly (1 - R^2 < 0.0001): x2"},
        {fitting, false, "Nem léptek be, mert a modell már szinte tökéletesen illeszkedik (1 - R^2 < 0,0001): x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        RelationshipTable t(c.Variables, c.English);
        t.Activate(MultipleRegressionCode);
        t.Move({"x1", "x2"}, t.Dialog.xArrow);
        t.Move({"Y"}, t.Dialog.yArrow);
        t.Dialog.stepwiseToggle.Caption = " No ";
        t.Dialog.listCoefficients.Checked = true;
        t.Dialog.runButton.Click();
        const Lines lines = t.ReportBody(c.English ? "Multiple linear regression" : "Többszörös lineáris regresszió");
        EXPECT_TRUE(Has(lines, c.Line));
        EXPECT_EQ(test::CountPrefix(lines, c.English ? "Not entered" : "Nem léptek") +
                      test::CountPrefix(lines, "Kollinearitás"),
                  1);
        EXPECT_TRUE(LineStarting(lines, "x2").empty());
        EXPECT_FALSE(LineStarting(lines, "x1").empty());
        EXPECT_EQ(test::CountPrefix(lines, c.English ? "Test of the regression model: F(1; 4)"
                                                     : "A regressziós modell tesztje: F(1; 4)"),
                  1)
            << "once, at the end of the summary";
    }
}

TEST(MultipleRegression, AStrongPartialCorrelationIsMarkedWithTwoStars) {
    RegressionTable t;
    const Lines lines = t.Run(true, false);
    // The Y dependent's table. cor(x1, y) = 0.99921, whose t test on 8 df has p = 1.7e-12; after x1,
    // cor(resid(lm(y ~ x1)), resid(lm(x2 ~ x1))) = 0.97566, p = 7.2e-6 on 7 df: the cell keeps two
    // of the three stars. cor(x2, y) = 0.37053 (p = 0.29) has none.
    const auto partialRow = [&](const std::string& name) {
        std::string row;
        for (const std::string& line : lines)
            if (line.starts_with(name) && Contains(line, "\t     .")) row = line;
        return row;
    };
    EXPECT_TRUE(partialRow("x1").starts_with("x1\t 0.999**\t     .")) << partialRow("x1");
    EXPECT_TRUE(partialRow("x2").starts_with("x2\t 0.371\t 0.976**\t     .")) << partialRow("x2");
    EXPECT_FALSE(Contains(partialRow("x2"), "***"));
}

TEST(MultipleRegression, ADependentWithoutSpreadOrNumbersGetsItsLineAndTheNextFollows) {
    struct Case {
        std::vector<std::string> Cells;
        std::string Line;
    };
    const Case cases[] = {
        {{"5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5", "5"},
         "The variance of the dependent variable is zero. No analysis can be performed."},
        {{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, "Number of acceptable cases, N = 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        std::vector<TestVariable> variables = kRegressionCases;
        variables[2] = {"Bad", c.Cells};
        RelationshipTable t(variables);
        t.Activate(MultipleRegressionCode);
        t.Move({"x1", "x2"}, t.Dialog.xArrow);
        t.Move({"Bad", "Y"}, t.Dialog.yArrow);
        t.Dialog.stepwiseToggle.Caption = " No ";
        t.Dialog.runButton.Click();
        const Lines lines = t.ReportBody("Multiple linear regression");
        EXPECT_TRUE(Has(lines, c.Line));
        // The Y dependent after it, as lm(y ~ x1 + x2) of the ten complete cases.
        EXPECT_EQ(LineStarting(lines, "Test of the regression model: F(2; 7)"),
                  "Test of the regression model: F(2; 7) = 46273.841   (p = 0.0000)***");
    }
}

TEST(MultipleRegression, AnEmptyConditionalGroupIsPassedOver) {
    // Codes 1, 2 and 3; no case has code 2.
    std::vector<TestVariable> variables = kRegressionCases;
    variables.push_back({"Cond", {"1", "3", "1", "3", "1", "3", "1", "3", "1", "3", "1", "3"}, "1=a;/2=b;/3=c;/",
                         "codes"});
    RelationshipTable t(variables);
    t.Activate(MultipleRegressionCode);
    t.Move({"x1", "x2"}, t.Dialog.xArrow);
    t.Move({"Y"}, t.Dialog.yArrow);
    t.Move({"Cond"}, t.Dialog.conditionArrow);
    t.Dialog.stepwiseToggle.Caption = " No ";
    t.Dialog.runButton.Click();
    const Lines lines = t.ReportBody("Multiple linear regression");
    EXPECT_EQ(test::CountPrefix(lines, "GROUP INDEX: 1."), 1);
    EXPECT_EQ(test::CountPrefix(lines, "GROUP INDEX: 2."), 0);
    EXPECT_EQ(test::CountPrefix(lines, "GROUP INDEX: 3."), 1);
    // Each group with cases gets its model, five complete cases each, and one model test.
    EXPECT_EQ(test::CountPrefix(lines, "DEPENDENT VARIABLE:"), 2);
    EXPECT_EQ(test::CountPrefix(lines, "Test of the regression model: F(2; 2)"), 2);
}

TEST(MultipleRegression, TheRDialogEntryWithoutADependentSaysSo) {
    struct Case {
        bool English;
        Lines Expected;
    };
    const Case cases[] = {
        {true, {"No dependent variable has been selected.", "No analysis can be performed."}},
        {false, {"Nincs függő változó kiválasztva,  ezért elemzés nem végezhető."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.English);
        // The R dialog's role marks: its independents only.
        RegressionTable t(c.English);
        for (int row = 1; row <= 4; ++row) t.Vars().SetCell(table::VarRole, row, row <= 2 ? "X" : "");
        t.Frame().AnalysisCode = RDialogRegressionCode;
        t.Dialog.selection.FillSelectionTables();
        run::SetRunReportPaths(t.Program());
        RunStepwiseLinReg(t.Program());
        const Lines lines = t.ReportBody(c.English ? "Multiple linear regression" : "Többszörös lineáris regresszió");
        const auto first = std::find(lines.begin(), lines.end(), c.Expected.front());
        if (first == lines.end()) {
            ADD_FAILURE() << "expected first != lines.end()";
            continue;
        }
        EXPECT_EQ(Lines(first, first + static_cast<std::ptrdiff_t>(c.Expected.size())), c.Expected);
        EXPECT_EQ(test::CountPrefix(lines, c.English ? "Test of the regression model" : "A regressziós modell"), 0);
    }
}

TEST(MultipleRegression, AFullTableGetsTheTwoCapacityLinesAndNoVariable) {
    // One variable short of the limit: the two result variables would not fit.
    std::vector<TestVariable> variables = kRegressionCases;
    for (int i = static_cast<int>(variables.size()); i < table::MaxVariables - 1; ++i)
        variables.push_back({"f" + std::to_string(i), {"1"}});
    RelationshipTable t(variables);
    for (int row = 1; row <= 4; ++row) t.Vars().SetCell(table::VarRole, row, row <= 2 ? "X" : row == 4 ? "Y" : "");
    t.Frame().AnalysisCode = MultipleRegressionCode;
    t.Dialog.stepwiseToggle.Caption = " No ";
    t.Dialog.saveEstimateToggle.Caption = " Yes ";
    t.Dialog.selection.FillSelectionTables();
    run::SetRunReportPaths(t.Program());
    MultipleRegressionAnalysis(t.Program());
    const Lines lines = t.ReportBody("Multiple linear regression");
    EXPECT_TRUE(Has(lines, "The regression estimation as a new variable cannot be created"));
    EXPECT_TRUE(Has(lines, "since the total number of variables would be over 1000."));
    EXPECT_EQ(t.Data().ColCount(), table::MaxVariables);
}

}  // namespace
}  // namespace tesmora::relations
