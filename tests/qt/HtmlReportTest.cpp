/*
 * Tests that HTML reports match their text reports. Most tests run an analysis twice through
 * RunAsTextAndHtml: once as a text report, whose lines the run returns, and once as an HTML page
 * written to the frame's ReportPath. ShownLines reads that page back with Qt's XML reader and
 * fails the test when it is not well-formed. The tests then compare the page's lines with the text
 * lines, sometimes after WithoutGroupHeaders or WithoutLeadingBlanks, or look for particular lines
 * and cells. Labels and variable names carry "<", ">" and "&", so a page that did not escape them
 * would not parse, or would not show them as the expected text.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "comparisons/OneWayRun.hpp"
#include "comparisons/RepeatedMeasuresRun.hpp"
#include "comparisons/TwoWayGolden.hpp"
#include "comparisons/TwoWayRun.hpp"
#include "descriptives/Descriptives.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/densepoint/DensePoint.hpp"
#include "pattern/relocate/RelocateRun.hpp"
#include "pattern/residue/Residue.hpp"
#include "qt/HtmlReportLines.hpp"
#include "qt/QtConvert.hpp"
#include "stats/DescriptiveRun.hpp"

namespace tesmora::qt {
namespace {

using test::Lines;

// Shared by the descriptive test. The third variable has one empty value. The fourth has value
// labels of kind "codes" and becomes the grouping condition, so each report is also run split by
// sex.
const test::TestVariable kHtmlVariables[] = {
    {"ab", {"2.5", "3.1", "4.7", "5.0", "5.0", "6.2", "7.9", "8.4", "10.3", "12.6", "15.1", "1.2"}},
    {"őrség", {"1", "2", "2", "3", "3", "3", "4", "4", "4", "4", "5", "5"}},
    {"hűségesű", {"11", "", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22"}},
    {"sex", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=male;/2=female;/", "codes"},
};

TEST(HtmlReport, EveryDescriptiveReportIsWellFormedWithEveryFieldInItsOwnCellAndNoLineRunTogether) {
    // Matches a cell that begins with a number followed by blanks and the start of another number.
    // For example, "12.5   -3" matches and "12.5" does not, so a match means two fields were run
    // together into one cell.
    const QRegularExpression twoNumbers(QStringLiteral("^\\s*-?\\d+([.,]\\d+)?\\s+-?\\d"));
    for (bool english : {true, false}) {
        for (bool conditional : {false, true}) {
            // A fresh table for each language and condition, so no state from an earlier run
            // carries over.
            test::RunTable t({kHtmlVariables[0], kHtmlVariables[1], kHtmlVariables[2], kHtmlVariables[3]}, english);
            t.Choose({"ab", "őrség", "hűségesű"});
            if (conditional) t.Condition("sex");
            // Walks every code from BasicStatisticsCode through NormalityCode inclusive, one
            // report per code.
            for (int code = descriptives::BasicStatisticsCode; code <= descriptives::NormalityCode; ++code) {
                SCOPED_TRACE(std::to_string(code) + (english ? " English" : " Hungarian") +
                             (conditional ? " with groups" : ""));
                const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return t.Run(code); });
                // The twelfth text line is taken as the title; a report shorter than that gives an
                // empty title. TextBody then drops the title and the line after it.
                const std::string title = report.Text.size() > 11 ? report.Text[11] : "";
                // Requires at least six page lines, so an empty page cannot pass by matching an
                // empty text body.
                EXPECT_GT(report.Shown.size(), 5u);
                EXPECT_EQ(report.Shown, TextBody(report.Text, title));
                // Every TD cell the page held is checked, not only the joined lines.
                for (const QString& cell : report.Cells)
                    EXPECT_FALSE(twoNumbers.match(cell).hasMatch()) << ToUtf8(cell);
            }
        }
    }
}

// Writes only the HTML page, so nothing is compared with a text report. The first group's label
// holds markup that must come back as literal text.
TEST(HtmlReport, ADescribeReportWithGroupsIsWellFormedAndShowsLabelsAsText) {
    std::vector<test::TestVariable> variables{
        {"x", {"1", "2", "3", "4", "5", "6", "7", "8", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {"y", {"2", "1", "4", "3", "6", "5", "8", "7", "8", "6", "7", "", "3", "4", "1", "2"}},
        {"g", {"1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2", "2", "2"}, "1=<b>x<b>;/2=two;/",
         "codes"}};
    test::PatternTable t(pattern::DescribeCode, variables);
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Move({"x", "y"}, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    // Together with the next option, this turns on the pairwise section whose heading is looked
    // for below.
    t.Dialog.correlationMatrix.SetChecked(true);
    t.Dialog.compareGroupCorrelations.SetChecked(true);
    t.Run();
    std::vector<QString> cells;
    const Lines shown = ShownLines(t.Frame().ReportPath, cells);
    // Found only if the writer escaped the label. An unescaped "<b>" would be read as an element
    // and drop out of the text.
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), "GROUP INDEX: 1.  GROUP NAME: <b>x<b>") != shown.end());
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), "PAIRWISE COMPARISON OF CORRELATION MATRICES OF CONDITIONAL GROUPS") !=
                shown.end());
}

TEST(HtmlReport, ACfaReportWithGroupsIsWellFormedWithItsTablesAndShowsLabelsAsText) {
    // Builds 40 cases: in each group, ten "1"s then ten "2"s. The same list serves a and b, so
    // every case falls in configuration 11 or 22.
    std::vector<std::string> values, groups;
    for (const char* group : {"1", "2"}) {
        values.insert(values.end(), 10, "1");
        values.insert(values.end(), 10, "2");
        groups.insert(groups.end(), 20, group);
    }
    test::PatternTable t(pattern::CfaCode,
                         {{"a", values}, {"b", values}, {"g", groups, "1=<b>x</b>;/2=two;/", "codes"}});
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Run();
    std::vector<QString> cells;
    const Lines shown = ShownLines(t.Frame().ReportPath, cells);
    const auto has = [&](const std::string& line) { return std::find(shown.begin(), shown.end(), line) != shown.end(); };
    // The label's markup shows as text (the slash of "</b>" ends a label entry in the table's
    // label text, so the coding holds "<b>x<b>").
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const std::string& line) { return line.starts_with("Group index: 1.  Group name: <b>x"); }));
    // The table rows of both groups, a cell per field.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "11\t10\t5.00\t 2.324\t0.0139*\t0.028*\t(T)"), 2);
    // The table header appears once per group, each field in its own cell.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "Config.\tOBS\tEXP\t ZVAL\tBinProb\tAdjProb\tType/Antitype"), 2);
    // A row from another of the report's tables, with five fields.
    EXPECT_TRUE(has("1\t11\t10\t10\t0.0277"));
    // The antitype marker must stand alone in a cell.
    EXPECT_TRUE(std::find(cells.begin(), cells.end(), QStringLiteral("(A)")) != cells.end());
}

// The last y value is not a number. The third variable's labels hold markup and accented text.
TEST(HtmlReport, OneWayComparisonReportsAreWellFormedAndShowTheLinesOfTheTextReport) {
    const test::TestVariable variables[] = {
        {"y", {"2.1", "3.4", "1.9", "5.6", "4.4", "3.3", "2.8", "6.2", "5.1", "7.7", "4.9", "6.6", "8.1", "x"}},
        {"őrség", {"1", "2", "2", "3", "3", "3", "4", "4", "4", "4", "5", "5", "6", "6"}},
        {"csop", {"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3", "1", "2"}, "1=egy;/2=kettő <b>;/3=három;/", "codes"},
        {"sex", {"1", "1", "2", "2", "1", "1", "2", "2", "1", "1", "2", "2", "1", "2"}, "1=male;/2=female;/", "codes"},
    };
    for (bool english : {true, false}) {
        for (bool conditional : {false, true}) {
            SCOPED_TRACE(std::string(english ? "English" : "Hungarian") + (conditional ? " with groups" : ""));
            test::OneWayTable t({variables[0], variables[1], variables[2], variables[3]}, english);
            // With groups: a covariate and trimming too.
            const Lines roles = {"X", conditional ? "C" : "X", "G", conditional ? "N" : ""};
            // The trimming percentage is set only for the run with groups.
            if (conditional) t.Dialog.trimPercent.Text = "25";
            const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return t.Run(roles); });
            EXPECT_GT(report.Text.size(), 10u);
            // The whole text report is compared, title lines included, not just its body.
            EXPECT_EQ(report.Shown, report.Text);
        }
    }
}

// The label "b & c" has a bare ampersand, which the page must escape to stay well-formed XML.
TEST(HtmlReport, ExaconAndCentroidReportsAreWellFormedWithTheirTablesAsRows) {
    const std::vector<test::TestVariable> variables{
        {"x1", {"2", "4", "3", "5", "7", "6", "8", "9", "1", "3", "5", "7", "4", "6"}},
        {"x2", {"10", "12", "11", "9", "15", "14", "13", "18", "8", "10", "12", "16", "11", "13"}},
        {"c1", {"1", "1", "1", "1", "2", "2", "2", "2", "3", "3", "3", "3", "1", "2"}},
        {"c2", {"1", "2", "1", "2", "3", "3", "2", "3", "1", "1", "2", "3", "1", "3"}},
        {"g", {"1", "1", "2", "2", "1", "1", "2", "2", "1", "2", "1", "2", "1", "2"}, "1=<i>a;/2=b & c;/", "codes"}};
    for (const int code : {pattern::ExaconCode, pattern::CentroidCode}) {
        SCOPED_TRACE(code);
        test::PatternTable t(code, variables);
        t.Frame().OutputFormat = run::ReportFormat::Html;
        // Exacon analyses c1 and c2 conditioned on g. Centroid analyses x1 and x2, with c1 as the
        // selected variable and g as the grouping.
        if (code == pattern::ExaconCode) {
            t.Move({"c1", "c2"}, t.Dialog.analysedArrow);
            t.Move({"g"}, t.Dialog.conditionArrow);
        } else {
            t.Move({"x1", "x2"}, t.Dialog.analysedArrow);
            t.Move({"c1"}, t.Dialog.selectedArrow);
            t.Move({"g"}, t.Dialog.groupingArrow);
        }
        t.Run();
        std::vector<QString> cells;
        const Lines shown = ShownLines(t.Frame().ReportPath, cells);
        const auto has = [&](const std::string& line) { return std::find(shown.begin(), shown.end(), line) != shown.end(); };
        if (code == pattern::ExaconCode) {
            // The header row of the cross table, with one cell per category plus Total.
            EXPECT_TRUE(has("c1\t1\t2\t3\tTotal"));
            EXPECT_TRUE(has("TABLE OF EXPECTED FREQUENCIES"));
        } else {
            EXPECT_TRUE(has("BASIC DESCRIPTIVE STATISTICS FOR THE X VARIABLES")) << "the descriptive block in HTML too";
            // g has seven cases coded 1 (cases 1, 2, 5, 6, 9, 11 and 13), hence n = 7. The label's
            // "<i>" shows as text.
            EXPECT_TRUE(has("BASIC DESCRIPTIVE STATISTICS FOR GROUP:  <i>a  (n = 7)"));
            EXPECT_TRUE(has("g\t1\t2\t3\tTotal"));
            // The cell text keeps its leading blanks exactly as written.
            EXPECT_TRUE(std::find(cells.begin(), cells.end(), QStringLiteral("   5.000")) != cells.end())
                << "number cells right-aligned in their width";
        }
    }
}

TEST(HtmlReport, OneWaySummaryTablesAreTablesWithOneRowPerVariable) {
    // 18 cases each for y and z, which three puts into three groups of six.
    const Lines y = {"2.1", "3.4", "1.9", "5.6", "4.4", "3.3", "6.2", "5.1", "7.7", "4.9", "6.6", "8.1", "1.2", "9.8",
                     "4.4", "0.5", "7.7", "3.1"};
    const Lines z = {"1.1", "2.4", "0.9", "4.6", "3.4", "2.3", "7.2", "6.1", "8.7", "5.9", "7.6", "9.1", "1.7", "9.9",
                     "4.9", "0.2", "7.1", "3.6"};
    const Lines three = {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2", "3", "3", "3", "3", "3", "3"};
    Lines two = three;
    // Blanks the code of group 3, so its six cases belong to no group and only two groups remain.
    for (std::string& g : two) g = g == "3" ? "" : g;
    for (bool english : {true, false}) {
        for (const Lines& groups : {three, two}) {
            // Comparing with two tells the two grouping lists apart in the trace.
            SCOPED_TRACE(std::string(english ? "English" : "Hungarian") + (groups == two ? ", two groups" : ""));
            // y3 reuses y's values, so two of the three variables have identical summaries.
            test::OneWayTable t({{"y1", y}, {"y2", z}, {"y3", y}, {"g", groups, "1=egy;/2=kettő <b>;/3=három;/", "codes"}},
                                english);
            const Lines roles = {"X", "X", "X", "G"};
            const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return t.Run(roles); });
            const Lines& shown = report.Shown;
            EXPECT_EQ(shown, report.Text);
            // Each variable's summary row is a row of its own.
            const auto rows = std::count_if(shown.begin(), shown.end(), [](const std::string& line) {
                return line.starts_with("y") && line.find('\t') != std::string::npos;
            });
            EXPECT_EQ(rows, 3);
        }
    }
}

TEST(HtmlReport, TwoWayComparisonReportsAreWellFormedAndShowTheLinesOfTheTextReport) {
    // 23 cases; the last has no y value. The labels carry "<b>" and "&" to test escaping.
    const std::vector<test::TestVariable> variables = {
        {"y", {"4", "5", "6", "7", "8", "6", "9", "10", "3", "4", "6", "7", "8", "7", "9", "5", "6", "4", "8", "9", "10", "7", ""}},
        {"őrség", {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "2", "1"}},
        {"csop", {"1", "1", "1", "2", "2", "2", "2", "2", "3", "3", "1", "1", "1", "1", "1", "2", "2", "2", "3", "3", "3", "3", "1"},
         "1=egy <b>;/2=kettő;/3=három;/", "codes"},
        {"sex", {"1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1", "2", "1"},
         "1=male;/2=female & other;/", "codes"},
    };
    for (bool english : {true, false}) {
        for (bool conditional : {false, true}) {
            SCOPED_TRACE(std::string(english ? "English" : "Hungarian") + (conditional ? " with groups" : ""));
            test::TwoWayTable t(variables, english);
            // y is the analysed variable, őrség and csop are the two grouping factors, and sex is
            // given role N only in the run with groups.
            const test::Lines roles = {"X", "G", "G", conditional ? "N" : ""};
            const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return t.Run(roles); });
            EXPECT_GT(report.Text.size(), 20u);
            EXPECT_EQ(report.Shown, report.Text);
        }
    }
}

TEST(HtmlReport, TwoWayRobustAndTrimmedSectionsShowTheLinesOfTheTextReport) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        // Built from stored golden data, so the text report must equal the stored lines for the
        // language.
        test::GoldenTrimmedTable t(english);
        const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return t.Run({"X", "G", "G"}); });
        EXPECT_EQ(report.Text, english ? test::kGoldenEnglish : test::kGoldenHungarian);
        // The page is then compared with that same text, line for line.
        EXPECT_EQ(report.Shown, report.Text);
    }
}

TEST(HtmlReport, AClusteringReportShowsItsIntroductionAndTheLinesOfTheTextReport) {
    // Variable names with "<" and "&" test escaping in headings and table cells as well as in
    // labels.
    const std::vector<test::TestVariable> variables{
        {"a<b>", {"2", "4", "3", "5", "7", "6", "8", "9", "1", "3", "5", "7"}},
        {"c&d", {"10", "12", "11", "9", "15", "14", "13", "18", "8", "10", "12", "16"}},
        {"g", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=<i>one;/2=two;/", "codes"}};
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        test::PatternTable t(pattern::ClusterCode, variables, english);
        t.Move({"a<b>", "c&d"}, t.Dialog.analysedArrow);
        t.Move({"g"}, t.Dialog.conditionArrow);
        // Reports cluster solutions of sizes 2 to 3 and relocates after the hierarchy.
        t.Dialog.smallestReportedSize.Text = "2";
        t.Dialog.largestReportedSize.Text = "3";
        t.Dialog.relocateAfterHierarchy.SetChecked(true);
        const std::string title = english ? "CLUSTER: Agglomerative hierarchical cluster analysis with optional relocation"
                                          : "Hierarchikus klaszteranalízis";
        // The lambda trims the text run to its body, so report.Text holds only the lines after the
        // title and the line after it. The page lines are kept whole.
        const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return TextBody(t.Run(), title); });
        ASSERT_FALSE(report.Text.empty());
        // Apart from the group headers, which have an HTML form of their own, and empty lines,
        // the page shows the text report's lines.
        EXPECT_EQ(WithoutGroupHeaders(report.Shown), WithoutGroupHeaders(report.Text));
        const std::string intro = english ? "BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES"
                                          : "ALAPSTATISZTIKÁK a komplett esetekre";
        // Two because g has two coded groups, each introduced by its own descriptive block.
        EXPECT_EQ(std::count(report.Shown.begin(), report.Shown.end(), intro), 2) << "the introduction of each group";
    }
}

TEST(HtmlReport, ImputeReportsAreWellFormedAndShowTheLinesOfTheTextReport) {
    const std::vector<test::TestVariable> variables{
        {"x1", {"3", "5", "2", "8", "6", "", "4", "7", "5", "9", "1", "6"}},
        {"x2", {"10", "12", "9", "15", "", "11", "10", "14", "13", "16", "8", ""}},
        {"x3", {"1.5", "2", "1", "3.5", "2.5", "2", "", "3", "2.5", "4", "0.5", "2.5"}},
        {"g", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=<b>x & y;/2=kettő;/", "codes"}};
    for (const bool english : {true, false}) {
        // Runs both imputation methods by their index in the list, 1 and 2.
        for (const int method : {1, 2}) {
            SCOPED_TRACE(std::string(english ? "English" : "Hungarian") + (method == 1 ? " twin" : " regression"));
            test::PatternTable t(52, variables, english);
            t.Move({"x1", "x2", "x3"}, t.Dialog.analysedArrow);
            t.Move({"g"}, t.Dialog.conditionArrow);
            t.Dialog.imputationMethod.SetItemIndex(method);
            // Both usability limits are set to 50.
            t.Dialog.usablePerVariable.Text = "50";
            t.Dialog.usablePerCase.Text = "50";
            // The cells imputed by the first run would leave nothing to impute to the second.
            const Lines cells = {t.Data().Cell(2, 5), t.Data().Cell(1, 6), t.Data().Cell(3, 7), t.Data().Cell(2, 12)};
            const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] {
                const Lines lines = t.Run();
                // Puts the saved values back after each run, so the HTML run imputes the same
                // cells as the text run.
                for (const auto& [col, row, text] : {std::tuple{2, 5, cells[0]}, std::tuple{1, 6, cells[1]},
                                                     std::tuple{3, 7, cells[2]}, std::tuple{2, 12, cells[3]}})
                    t.Data().SetCell(col, row, text);
                return lines;
            });
            // The body is cut from the text report here, not inside the lambda, because the lambda
            // must return the run's lines unchanged.
            const Lines text = TextBody(report.Text, english ? "IMPUTE: Imputation of missing values" : "Hiányzó adatok pótlása");
            ASSERT_GT(text.size(), 20u);
            // Leading blanks are removed from each field, since HTML number cells keep blanks that
            // right-align them.
            EXPECT_EQ(WithoutLeadingBlanks(report.Shown), WithoutLeadingBlanks(text));
            // The group header in upper case, with the label's "<b>" and "&" shown as text.
            EXPECT_TRUE(std::find(report.Shown.begin(), report.Shown.end(),
                                  english ? "GROUP INDEX: 1.  GROUP NAME: <b>x & y" : "CSOPORTINDEX: 1.  CSOPORTNÉV: <b>x & y") !=
                        report.Shown.end());
        }
    }
}

TEST(HtmlReport, RepeatedMeasuresReportsAreWellFormedWithTheirTablesAsRows) {
    // Three variables of ten cases and, separately, two variables of twelve cases.
    const std::vector<test::TestVariable> three = test::NumberColumns(
        {"x1", "x2", "x3"},
        {{12, 15, 11, 18, 14, 16, 13, 17, 15, 19}, {14, 15, 13, 21, 15, 19, 14, 20, 18, 22}, {13, 17, 12, 22, 17, 18, 16, 21, 17, 25}});
    const std::vector<test::TestVariable> two = test::NumberColumns(
        {"x", "y"}, {{10, 12, 9, 14, 11, 13, 10, 15, 12, 11, 13, 14}, {12, 12, 11, 13, 14, 16, 10, 18, 15, 12, 15, 17}});
    for (bool english : {true, false}) {
        for (const auto& variables : {three, two}) {
            SCOPED_TRACE(std::string(english ? "English" : "Hungarian") + (variables.size() == 2 ? ", two" : ", three"));
            test::RepeatedTable t(variables, english);
            Lines dependent;
            for (const test::TestVariable& v : variables) dependent.push_back(v.Name);
            const TextAndHtml report = RunAsTextAndHtml(
                t.Frame(), [&] { return t.Run(dependent, test::RepeatedTable::Scale::Interval, 10); });
            EXPECT_GT(report.Text.size(), 30u);
            // As in the impute test, leading blanks are removed before the page and text lines are
            // compared.
            EXPECT_EQ(WithoutLeadingBlanks(report.Shown), WithoutLeadingBlanks(report.Text));
            // Each variable's row of the descriptive table is a table row of its own.
            const auto rows = std::count_if(report.Text.begin(), report.Text.end(), [&](const std::string& line) {
                return line.find("\t" + variables.front().Name + " ") != std::string::npos;
            });
            EXPECT_EQ(rows, 1);
        }
    }
}

TEST(HtmlReport, TheResidueGroupReportIsWellFormedWithItsTablesAsRows) {
    const std::vector<test::TestVariable> variables{
        {"a", {"0.30", "0.72", "0.31", "0.98", "1.75", "0.28", "2.48", "2.60", "0.36", "0.70"}},
        {"b", {"2.95", "1.18", "0.90", "1.89", "0.53", "2.48", "1.99", "1.09", "2.60", "1.09"}},
        {"g", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}, "1=<i>a;/2=b & c;/", "codes"}};
    test::PatternTable t(pattern::ResidueCode, variables);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    // twinCount 2 makes the report show distances from the 2nd nearest neighbour, which is checked
    // below.
    t.Dialog.saveTenBandZones.SetChecked(true);
    t.Dialog.twinCount.Text = "2";
    const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return t.Run(); });
    const auto has = [&](const std::string& line) {
        return std::find(report.Shown.begin(), report.Shown.end(), line) != report.Shown.end();
    };
    EXPECT_TRUE(has("Group index: 2.  Group name: b & c"));
    EXPECT_TRUE(has("Distribution of distances from 2nd nearest neighbor")) << "the group report in HTML too";
    EXPECT_TRUE(has("Distance\tFreq.\t%\tCum%\t100-Cum%"));
    // Each group has five cases, so a "Total\t5" row appears once per group.
    EXPECT_EQ(std::count(report.Shown.begin(), report.Shown.end(), "Total\t5"), 2);
    // The variable table's first row starts with blanks, then "1", then the name. Eight TABs mean
    // nine cells.
    const auto variableRow = std::find_if(report.Shown.begin(), report.Shown.end(),
                                          [](const std::string& line) { return line.starts_with("  1\ta"); });
    ASSERT_NE(variableRow, report.Shown.end());
    EXPECT_EQ(std::count(variableRow->begin(), variableRow->end(), '\t'), 8) << *variableRow;
}

TEST(HtmlReport, ARelocationReportShowsItsIntroductionAndTheLinesOfTheTextReport) {
    const std::vector<test::TestVariable> variables{
        {"a<b>", {"2", "4", "3", "5", "7", "6", "8", "9", "1", "3", "5", "7"}},
        {"c&d", {"10", "12", "11", "9", "15", "14", "13", "18", "8", "10", "12", "16"}},
        {"g", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=<i>one;/2=two;/", "codes"}};
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        test::PatternTable t(pattern::RelocateCode, variables, english);
        t.Move({"a<b>", "c&d"}, t.Dialog.analysedArrow);
        t.Move({"g"}, t.Dialog.conditionArrow);
        // Asks for a two-cluster solution.
        t.Dialog.clusterCount.Text = "2";
        const std::string title =
            english ? "RELOCATE: Nonhierarchical (K-means) cluster analysis: Improve on a cluster solution by "
                      "relocation of objects"
                    : "Nemhierarchikus, k-közép klaszteranalízis";
        const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return TextBody(t.Run(), title); });
        ASSERT_FALSE(report.Text.empty());
        EXPECT_EQ(WithoutGroupHeaders(report.Shown), WithoutGroupHeaders(report.Text));
        const std::string intro = english ? "BASIC DESCRIPTIVE STATISTICS FOR COMPLETE CASES"
                                          : "ALAPSTATISZTIKÁK a komplett esetekre";
        EXPECT_EQ(std::count(report.Shown.begin(), report.Shown.end(), intro), 2) << "the introduction of each group";
    }
}

TEST(HtmlReport, TheDensePointIntroductionAndTablesAreWellFormed) {
    const std::vector<test::TestVariable> variables{
        {"a", {"0.30", "0.72", "0.31", "0.98", "1.75", "0.28", "2.48", "2.60", "0.36", "0.70"}},
        {"b", {"2.95", "1.18", "0.90", "1.89", "0.53", "2.48", "1.99", "1.09", "2.60", "1.09"}},
        {"k", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}},
        {"g", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "2"}, "1=<i>a;/2=b & c;/", "codes"}};
    test::PatternTable t(pattern::DensePointCode, variables);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    // k is given the control role, alongside a and b analysed and g as condition.
    t.Move({"k"}, t.Dialog.controlArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    // Sets the neighbour threshold to 1.
    t.Dialog.neighbourThreshold.Text = "1";
    const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] { return t.Run(); });
    const auto has = [&](const std::string& line) {
        return std::find(report.Shown.begin(), report.Shown.end(), line) != report.Shown.end();
    };
    EXPECT_TRUE(has("Group index: 2.  Group name: b & c"));
    EXPECT_TRUE(has("FREQUENCY DISTRIBUTION OF THE NUMBER OF NEIGHBORS")) << "the introduction in HTML too";
    // The header row has an empty second cell, shown as two TABs in a row.
    EXPECT_TRUE(has("neighbors\t\tFreq.\t%\tCumfreq\tCum%"));
    EXPECT_TRUE(has("PERCENTAGES OF DP-NEIGHBORS FALLING IN DIFFERENT CLUSTERS"));
    const auto variableRow = std::find_if(report.Shown.begin(), report.Shown.end(),
                                          [](const std::string& line) { return line.starts_with("  1\ta"); });
    ASSERT_NE(variableRow, report.Shown.end());
    // As in the residue report, the variable row must split into nine cells.
    EXPECT_EQ(std::count(variableRow->begin(), variableRow->end(), '\t'), 8) << *variableRow;
}

}  // namespace
}  // namespace tesmora::qt
