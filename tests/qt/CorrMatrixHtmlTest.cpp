/*
 * Runs the correlation matrix module on three variables split by a two-valued grouping variable,
 * once for each language and for both Pearson and Kendall coefficients, and compares the HTML form
 * of its report with the text form. The lines shown in HTML must match the text lines once group
 * headers and leading blanks are removed. No HTML cell may hold two numbers, and the row of c in
 * the first group's matrix must appear with each coefficient in a cell of its own.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <string>

#include "io/FileIo.hpp"
#include "qt/HtmlReportLines.hpp"
#include "relations/CorrMatrixModule.hpp"
#include "relations/RelationshipTable.hpp"

namespace tesmora::qt {
namespace {

TEST(HtmlReport, CorrelationMatrixReportsShowTheLinesOfTheTextReportWithEveryCoefficientInItsOwnCell) {
    const Lines a = {"3.1", "0.2", "5.5", "2.2", "9.1", "4.4", "7.7", "1.3", "6.6", "8.8", "2.5", "4.0",
                     "1",   "2",   "3",   "4",   "5",   "6",   "7",   "8",   "9",   "10",  "11",  "12"};
    const Lines b = {"2.0", "1.1", "4.9", "3.3", "7.2", "6.1", "9.9", "0.5", "5.4", "8.1", "3.0", "2.2",
                     "5",   "3",   "8",   "1",   "9",   "2",   "7",   "4",   "12",  "6",   "10",  "11"};
    const Lines c = {"5", "3", "4", "4", "1", "2", "2", "6", "3", "1", "5", "4",
                     "2", "7", "1", "9", "3", "8", "5", "4", "6", "2", "9", "1"};
    // The first 12 rows are coded 1 and the last 12 are coded 2, so the condition on g splits the
    // table into two groups of 12; the coefficients expected below come from rows 1 to 12.
    Lines groups(12, "1");
    groups.insert(groups.end(), 12, "2");
    // Matches a cell holding two numbers, such as "0.12* 0.34": a number with either decimal mark,
    // any marks glued to it, whitespace, then the start of a second number. A single coefficient
    // like "-0.757**" does not match.
    const QRegularExpression twoNumbers(QStringLiteral("^\\s*-?\\d+([.,]\\d+)?\\S*\\s+-?\\d"));
    for (const bool english : {true, false}) {
        for (const bool rank : {false, true}) {
            SCOPED_TRACE(std::string(english ? "English" : "Hungarian") + (rank ? " Kendall" : " Pearson"));
            test::RelationshipTable t({{"a", a}, {"b", b}, {"c", c}, {"g", groups, "1=<b>x & y;/2=two;/", "codes"}}, english);
            t.Activate(relations::CorrMatrixCode);
            t.Dialog.kendall.SetChecked(rank);
            t.Dialog.pearson.SetChecked(!rank);
            t.Dialog.listPValues.Checked = true;
            t.Dialog.matrixBasicStatistics.Checked = true;
            t.Dialog.compareConditionalGroups.Checked = true;
            t.Dialog.sortedListToggle.Caption = " Yes ";
            t.Dialog.sortedListLength.Text = "3";
            t.Move({"g"}, t.Dialog.conditionArrow);
            t.Move({"a", "b", "c"}, t.Dialog.xArrow);
            const std::string title = rank ? (english ? "Construction of rank correlation matrices" : "Rangkorrelációs mátrix készítése")
                                           : (english ? "Construction of correlation matrices" : "Korrelációs mátrix készítése");
            // The lambda clicks Run and returns TextBody of the report file's lines and the title.
            // An unreadable file gives no lines, which the size check below then fails.
            const TextAndHtml report = RunAsTextAndHtml(t.Frame(), [&] {
                t.Dialog.runButton.Click();
                return TextBody(io::ReadTextFile(t.Frame().ReportPath).value_or(Lines{}), title);
            });
            ASSERT_GT(report.Text.size(), 40u);
            EXPECT_EQ(WithoutLeadingBlanks(WithoutGroupHeaders(report.Shown)),
                      WithoutLeadingBlanks(WithoutGroupHeaders(report.Text)));
            for (const QString& cell : report.Cells) EXPECT_FALSE(twoNumbers.match(cell).hasMatch()) << ToUtf8(cell);
            // The row of c in the first group's matrix is a table row with a cell per coefficient:
            // m <- cbind(a, b, c)[1:12, ]; cor(m)[3, 1:2] -0.757 -0.813; Kendall's tau-a (no ties
            // in a and b; taua <- function(x, y) { n <- length(x); s <- 0; for (i in 2:n)
            // for (j in 1:(i-1)) s <- s + sign((x[i]-x[j])*(y[i]-y[j])); s/(n*(n-1)/2) }) -0.591 -0.652
            const Lines expected = rank ? Lines{"c", "-0.591", "-0.652", "1"} : Lines{"c", "-0.757", "-0.813", "1"};
            // Trims a cell and strips any trailing run of * or + marks, so "-0.757**" compares as
            // "-0.757".
            const auto withoutMarks = [](const QString& cell) {
                return ToUtf8(cell.trimmed().remove(QRegularExpression(QStringLiteral("[*+]+$"))));
            };
            // Looks for a shown line whose tab-separated cells, with marks removed, are exactly
            // the expected row.
            const auto row = std::find_if(report.Shown.begin(), report.Shown.end(), [&](const std::string& line) {
                Lines cells;
                for (const QString& cell : QString::fromStdString(line).split(u'\t')) cells.push_back(withoutMarks(cell));
                return cells == expected;
            });
            EXPECT_NE(row, report.Shown.end());
            // Each coefficient must also stand as a whole HTML cell, not only inside a line joined
            // by tabs.
            for (const std::string& coefficient : {expected[1], expected[2]})
                EXPECT_TRUE(std::any_of(report.Cells.begin(), report.Cells.end(),
                                        [&](const QString& cell) { return withoutMarks(cell) == coefficient; }))
                    << coefficient << " has a cell of its own";
        }
    }
}

}  // namespace
}  // namespace tesmora::qt
