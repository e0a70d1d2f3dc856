/*
 * Checks the frequency report and its class-count rule against reference R computations. Small
 * helpers build a 1000-value continuous variable, split the tab-separated rows under a table
 * heading and pull out their count column. Each test drives a RunTable in the same order: Choose
 * the variables, set dialog options, Run, then read the report lines or the data and variable
 * tables. The tests cover class counts, bar lengths, percentages and totals, a discrete tally that
 * keeps at most 10000 values plus an "Other:" row, binarized and percentile columns appended to
 * the data, and HTML output per conditional group.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "descriptives/Descriptives.hpp"
#include "run/ReportWriter.hpp"
#include "stats/ClassTally.hpp"
#include "stats/DescriptiveRun.hpp"

namespace tesmora::descriptives {
namespace {

using test::Contains;
using test::Lines;
using test::LineStarting;
using test::RunTable;
using test::TestVariable;

// Six decimals give the cells the same rounding as the R expression that the test comments use, so
// both sides see identical values.
std::string Number(double x) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6f", x);
    return buffer;
}

// x = round(((1:1000 * 37) %% 1000) + sqrt(1:1000), 6): continuous, no value on a class limit.
TestVariable Continuous() {
    TestVariable v{"cont", {}};
    // 37 and 1000 share no factor, so (i * 37) % 1000 takes each of 0..999 exactly once for i =
    // 1..1000. The sqrt(i) term, at most about 31.6, spreads the values apart.
    for (int i = 1; i <= 1000; ++i) v.Cells.push_back(Number((i * 37) % 1000 + std::sqrt(i)));
    return v;
}

// The TAB-separated fields of the table rows after the heading that starts with `heading`.
std::vector<std::vector<std::string>> TableRows(const Lines& report, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    auto line =
        std::find_if(report.begin(), report.end(), [&](const std::string& l) { return l.starts_with(heading); });
    // When the heading is absent the result is empty, and a later rows.at(...) throws, which fails
    // the test.
    if (line == report.end()) return rows;
    // The pre-increment skips the heading itself. Collection stops at the report's end, at an
    // empty line or at the "TOTAL:" line, so the total is never read as a class row.
    for (++line; line != report.end() && !line->empty() && !line->starts_with("TOTAL:"); ++line) {
        std::vector<std::string> fields;
        std::stringstream stream(*line);
        // Adjacent tabs yield empty fields, which keeps the column positions stable.
        for (std::string field; std::getline(stream, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::vector<int> Counts(const std::vector<std::vector<std::string>>& rows) {
    std::vector<int> counts;
    // Field 1 is the Freq. column. std::stoi throws on a non-numeric field, so a misaligned row
    // fails the test.
    for (const auto& row : rows) counts.push_back(std::stoi(row.at(1)));
    return counts;
}

TEST(ClassTally, ClassCountsFollowTheSampleSize) {
    struct Case {
        int n;
        double multiplier;
        bool discrete;
        bool normality;
        int expected;
    };
    for (const Case& c : std::vector<Case>{{1000, 1.0, false, false, 15},  // round(2.1715 * log(1000)) = 15
                                           {1000, 1.5, false, false, 22},  // 22.5 to even
                                           {10, 1.0, false, false, 6},     // round(5.0) = 5, raised to 6
                                           {12000, 1.0, true, false, 10000},
                                           {50, 1.0, false, true, 100},
                                           {150, 1.0, false, true, 10},
                                           {100000, 1.0, false, true, 2000}}) {
        // Streaming n and the multiplier names the failing case within the loop.
        EXPECT_EQ(stats::ClassCount(c.n, c.multiplier, c.discrete, c.normality), c.expected)
            << c.n << " " << c.multiplier;
    }
}

// table(c(1, 1 + 1e-9, 1 + 1e-9, 2)): three values; one more within rounding noise of 1 + 1e-9
// joins it. The same in any unit.
TEST(ClassTally, ValuesApartBy1e9AreDistinctInAnyUnit) {
    for (const double unit : {1.0, 1e-9, 1e9}) {
        // The bounds and every added value are scaled by unit, so only the magnitude changes
        // between rounds while the relative spacing stays fixed.
        stats::ClassTally tally(unit, 2 * unit, 10, false);
        for (const double x : {1.0, 1 + 1e-9, 1 + 1e-9, 1 + 1e-9 + 4e-15, 2.0}) tally.Add(x * unit);
        const std::vector<stats::TallyEntry> entries = tally.Entries();
        // The three entries are 1, the group at 1 + 1e-9, and 2.
        ASSERT_EQ(entries.size(), 3u) << unit;
        // The middle entry gets the two copies of 1 + 1e-9 plus the value 4e-15 above them.
        EXPECT_EQ(entries[1].Count, 3) << unit;
    }
}

TEST(Frequencies, ClassCountsAgreeWithHist) {
    RunTable t({Continuous()});
    t.Choose({"cont"});
    Lines report = t.Run(FrequenciesCode);
    // The "Midpoint" heading marks a classed table; a discrete table is headed "Value".
    const auto rows = TableRows(report, "Midpoint\tFreq.\t%\tCum%");
    // b <- min(x) + (0:15) * (max(x) - min(x))/15;
    // hist(x, breaks = b, right = FALSE, include.lowest = TRUE, plot = FALSE)$counts
    EXPECT_EQ(Counts(rows), (std::vector<int>{75, 74, 58, 54, 73, 74, 61, 53, 71, 74, 65, 50, 70, 74, 74}));
    // $mids[1] = 64.12694, with one decimal for values near 1000
    EXPECT_EQ(rows.at(0).at(0), "64.1");
    // The largest count 75 draws 45 characters; 50 draws round(45 * 50/75) = 30.
    EXPECT_EQ(rows.at(0).at(4), "|" + std::string(44, '='));
    // Row 11 holds the count 50.
    EXPECT_EQ(rows.at(11).at(4), "|" + std::string(29, '='));
    // After the last class the cumulative percentage has reached 100.0.
    EXPECT_EQ(rows.at(14).at(3), "100.0");
    EXPECT_EQ(LineStarting(report, "TOTAL:"), "TOTAL:\t1000");

    t.Choose({"cont"});
    // Multiplier 1.5 gives 1.5 × 15.0 = 22.5, rounded to even 22 classes, as in the ClassTally
    // case {1000, 1.5}.
    t.Dialog().classMultiplier.Text = "1.5";
    report = t.Run(FrequenciesCode);
    // the same with 22 classes
    EXPECT_EQ(
        Counts(TableRows(report, "Midpoint\tFreq.\t%\tCum%")),
        (std::vector<int>{52, 60, 37, 37, 37, 49, 62, 37, 37, 37, 48, 63, 37, 37, 37, 47, 64, 37, 37, 37, 46, 65}));
}

TEST(Frequencies, DiscreteVariableKeepsTenThousandValues) {
    // 1..11000, then 1..1000 again: 12000 cases with 11000 distinct values
    TestVariable v{"many", {}};
    // Values 1..11000 once each, with 1..1000 appended again, so those first 1000 values have
    // count 2.
    for (int i = 1; i <= 11000; ++i) v.Cells.push_back(std::to_string(i));
    for (int i = 1; i <= 1000; ++i) v.Cells.push_back(std::to_string(i));
    RunTable t({v});
    t.Choose({"many"});
    // Forcing discrete treatment gives one row per value instead of classes.
    t.Dialog().allDiscreteItem.Click();
    Lines report = t.Run(FrequenciesCode);
    const auto rows = TableRows(report, "Value\tFreq.\t%\tCum%");
    // 10000 value rows plus the single "Other:" row.
    ASSERT_EQ(rows.size(), 10001u);
    // 2 of 12000 is 0.017%, printed as 0.0. Against the largest count of 1000, its bar rounds to
    // zero '=' characters.
    EXPECT_EQ(rows.front(), (std::vector<std::string>{"1", "2", "0.0", "0.0", "|"}));
    EXPECT_EQ(rows.at(9999).at(0), "10000");
    // 1000 values beyond the first 10000 met: their bar is one character longer than a value's.
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"Other:", "1000", "8.3", "100.0", "|" + std::string(45, '=')}));
}

TEST(Frequencies, BinarizedAndPercentileVariables) {
    // The empty cell is missing, so percentages use 11 valid cases.
    const TestVariable grade{"grade", {"1", "2", "2", "3", "3", "3", "5", "5", "8", "1", "", "3"}};
    RunTable t({grade});
    t.Choose({"grade"});
    t.Dialog().allDiscreteItem.Click();
    t.Dialog().binarizedVariables.Checked = true;
    t.Dialog().percentileVariables.Checked = true;
    Lines report = t.Run(FrequenciesCode);
    // 2/11 = 18.2%.
    EXPECT_EQ(LineStarting(report, "1\t"), "1\t2\t18.2\t18.2\t|=");
    // Count 4 gives 4/11 = 36.4%, and the cumulative (2 + 2 + 4)/11 = 72.7%.
    EXPECT_EQ(LineStarting(report, "3\t"), "3\t4\t36.4\t72.7\t|===");
    // The variables occupy columns 1..7, so a count of 8 includes index 0.
    EXPECT_EQ(t.Data().ColCount(), 8);
    const std::vector<std::string> names{"grade", "grade_1", "grade_2", "grade_3", "grade_5", "grade_8", "gradeP"};
    // There is one 0/1 column per distinct valid value (1, 2, 3, 5 and 8), then the percentile
    // column.
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(t.Data().Cell(c, 0), names[static_cast<std::size_t>(c - 1)]);
    // grade_3 marks the fours cases with 3; the missing case stays empty.
    std::vector<std::string> binary;
    // Column 4 is grade_3.
    for (int r = 1; r <= 12; ++r) binary.push_back(t.Data().Cell(4, r));
    EXPECT_EQ(binary, (std::vector<std::string>{"0", "0", "0", "1", "1", "1", "0", "0", "0", "0", "", "1"}));
    // round(100 * ecdf(v)(g), 1)
    std::vector<std::string> percentiles;
    // Column 7 is gradeP. Value 8 is at the top (11/11), so it prints as 100 with no decimal.
    for (int r = 1; r <= 12; ++r) percentiles.push_back(t.Data().Cell(7, r));
    EXPECT_EQ(percentiles, (std::vector<std::string>{"18.2", "36.4", "36.4", "72.7", "72.7", "72.7", "90.9", "90.9",
                                                     "100", "18.2", "", "72.7"}));
    EXPECT_EQ(t.Vars().Cell(table::VarType, 7), "num=0_100;");
    // The run clears the binarization option after use.
    EXPECT_FALSE(t.Dialog().binarizedVariables.Checked);
    // Binarized once: a second run adds no more 0/1 variables, only a new percentile variable.
    t.Choose({"grade"});
    t.Dialog().allDiscreteItem.Click();
    t.Dialog().binarizedVariables.Checked = true;
    t.Dialog().percentileVariables.Checked = true;
    t.Run(FrequenciesCode);
    // Only the percentile column is added.
    EXPECT_EQ(t.Data().ColCount(), 9);
    // The existing gradeP forces a suffixed name.
    EXPECT_EQ(t.Data().Cell(8, 0), "gradeP0");
}

TEST(Frequencies, HtmlReportPerConditionalGroup) {
    const TestVariable score{"score",
                             {"2.5", "3.1", "4.7", "5.0", "5.0", "6.2", "7.9", "8.4", "10.3", "12.6", "15.1", "1.2"}};
    const TestVariable sex{
        "sex", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=male;/2=female;/", "codes"};
    RunTable t({score, sex}, false);
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Choose({"score"});
    t.Condition("sex");
    t.Dialog().binarizedVariables.Checked = true;
    Lines report = t.Run(FrequenciesCode);
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    // Binarization was requested together with a conditional group, so the report must carry this
    // escaped notice.
    EXPECT_NE(all.find(run::HtmlEscape("Mivel feltételes csoport ki lett jelölve, binarizálást nem végeztünk.")),
              std::string::npos)
        << all;
    // Group 1 has 5 distinct values, fewer than its 6 classes: one row per value.
    EXPECT_NE(all.find(test::HtmlCells({"5.0", "2", "33.3", "83.3", "|="})), std::string::npos) << all;
    // Group 2 has 6: hist(y, breaks = min(y) + (0:6) * (max(y) - min(y))/6, right = FALSE,
    // include.lowest = TRUE)$counts = 1 0 1 2 1 1, $mids[4] = 9.308333
    EXPECT_NE(all.find(test::HtmlCells({"Oszt.köz.", "Gyak", "%", "Kum%"})), std::string::npos) << all;
    // The fourth class midpoint 9.308333 is shown with two decimals, holding 2 of 6 cases.
    EXPECT_NE(all.find(test::HtmlCells({"9.31", "2", "33.3", "66.7", "|="})), std::string::npos) << all;
    EXPECT_NE(all.find(test::HtmlCells({"Össz.:", "6"})), std::string::npos) << all;
}

}  // namespace
}  // namespace tesmora::descriptives
