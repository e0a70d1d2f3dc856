/*
 * Tests the crosstab module end to end through a RelationshipTable harness. Variables are loaded,
 * the crosstab dialog is activated and set through its checkboxes, radio buttons and move arrows,
 * and then RunCrosstabs returns the report as lines that each test searches by whole line or by
 * prefix. Helpers split TAB-separated report rows into cells, expand a counted table into per-case
 * codes, and snapshot the data grid so a test can prove the grid was left alone. The cases cover
 * refusal messages in English and Hungarian, the significance filter, the pairing layouts with a
 * grouping variable, the Jaccard matrix, frequency-table input, a missing statistics directory and
 * HTML escaping of labels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "relations/CrosstabModule.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "run/ReportWriter.hpp"
#include "run/SwitchWords.hpp"

namespace tesmora::relations {
namespace {

using test::Lines;
using test::RelationshipTable;
using test::TestVariable;

using test::Has;
using test::CountPrefix;

// The TAB-separated fields of a line, the first one without its trailing blanks.
Lines TrimmedFields(const std::string& line) {
    // Works for a line without any TAB too: the first find returns npos, and substr with npos
    // takes the rest of the line, giving one field.
    Lines fields;
    std::size_t start = 0;
    for (;;) {
        // Only the first field is trimmed, so later cells keep any blanks. For example "a
        // \t11\t3" gives {"a", "11", "3"}.
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // For a first field made only of blanks, find_last_not_of returns npos, and npos + 1 wraps to
    // 0, so the whole field is erased and the label compares as "".
    fields.front().erase(fields.front().find_last_not_of(' ') + 1);
    return fields;
}
// The cells of the first table row labelled `label`; empty when there is none.
Lines RowCells(const Lines& lines, const std::string& label) {
    // Headings and messages hold no TAB and are skipped. The first match wins, so a label that
    // appears again in a later table of the same report is never reached.
    for (const std::string& line : lines) {
        if (line.find('\t') == std::string::npos) continue;
        Lines fields = TrimmedFields(line);
        if (fields.front() == label) return Lines(fields.begin() + 1, fields.end());
    }
    return {};
}

// Row-major snapshot of the whole grid. Note that Cell takes the column first and the row second.
Lines AllCells(const ui::StringGrid& grid) {
    Lines cells;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cell(col, row));
    return cells;
}

// The cases of a counted table: the row and the column code of each, then `missing` empty cells.
void Expand(const std::vector<std::vector<int>>& counts, Lines& rows, Lines& columns, int missing = 0) {
    // Codes are 1-based positions in the counts matrix. For example {{11,3,5},{5,10,10}} gives 19
    // cases with row code "1" and 25 with row code "2", and their column codes are "1", "2" or
    // "3".
    for (std::size_t i = 0; i < counts.size(); ++i)
        for (std::size_t j = 0; j < counts[i].size(); ++j)
            for (int k = 0; k < counts[i][j]; ++k) {
                rows.push_back(std::to_string(i + 1));
                columns.push_back(std::to_string(j + 1));
            }
    // The same number of empty cells goes onto both lists, so the two variables keep equal lengths
    // and each padded case has neither a row nor a column code.
    rows.insert(rows.end(), static_cast<std::size_t>(missing), "");
    columns.insert(columns.end(), static_cast<std::size_t>(missing), "");
}

// Code-to-label strings: with kTwoCodes, code 1 shows as label "a" and code 2 as "b", which
// RowCells later looks up.
constexpr const char* kTwoCodes = "1=a;/2=b;/";
constexpr const char* kThreeCodes = "1=x;/2=y;/3=z;/";

// Each refusal must show up as report lines, checked as the exact tail of the report in both
// languages.
TEST(CrosstabModule, RefusalsAreReportLines) {
    const TestVariable a{"A", {"1", "2", "1"}, kTwoCodes, "codes"};
    const TestVariable b{"B", {"1", "1", "2"}, kTwoCodes, "codes"};
    const TestVariable c{"C", {"2", "1", "2"}, kTwoCodes, "codes"};
    const TestVariable d{"D", {"2", "2", "2"}, kTwoCodes, "codes"};
    const TestVariable e{"E", {"1", "2", "2"}, kTwoCodes, "codes"};
    const struct {
        const char* What;
        bool English;
        bool Pair;
        Lines X, Y, Expected;
    } cases[] = {
        {"pairs of 3 X and 2 Y", true, true, {"A", "B", "C"}, {"D", "E"},
         {"", "Since there are different number of X and Y variables, pairing is impossible, program stops."}},
        {"the same in Hungarian", false, true, {"A", "B", "C"}, {"D", "E"},
         {"", "Mivel az X- és az Y-változók száma különbözik, nem lehet őket összepárosítani."}},
        {"one X and no Y", true, false, {"A"}, {},
         {"Number of dependent variables is less than 2.", "No analysis will be performed."}},
        {"one Y and no X, in Hungarian", false, false, {}, {"A"},
         {"A függő változók száma kisebb 2-nél.", "Emiatt a program nem tud elemzést végezni."}},
    };
    // Every case builds a fresh table so that the dialog state of one case cannot carry over to
    // the next.
    for (const auto& c0 : cases) {
        SCOPED_TRACE(c0.What);
        RelationshipTable t({a, b, c, d, e}, c0.English);
        t.Activate(CrosstabCode);
        if (c0.Pair) t.Dialog.pairLayout.SetChecked(true);
        // Checking the cross layout only in the non-pair cases leaves exactly one layout chosen.
        t.Dialog.crossLayout.SetChecked(!c0.Pair);
        if (c0.Pair) t.Dialog.pairLayout.Checked = true;  // the lists changed after the check
        Lines lines = t.RunCrosstabs(c0.X, c0.Y);
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        EXPECT_EQ(lines, c0.Expected);
    }
}

// 100001 cases, one over the 100000 limit stated in the message, so no frequency table may be
// printed.
TEST(CrosstabModule, MoreThanOneHundredThousandCasesAreRefused) {
    TestVariable a{"A", Lines(100001, "1"), kTwoCodes, "codes"};
    TestVariable b{"B", Lines(100001, "2"), kTwoCodes, "codes"};
    RelationshipTable t({a, b});
    const Lines lines = t.RunCrosstabs({"A", "B"});
    EXPECT_TRUE(Has(lines, "Number of cases read = 100001"));
    EXPECT_TRUE(Has(lines, "Since N is greater than 100000, no analysis is performed."));
    EXPECT_EQ(CountPrefix(lines, "TWO-WAY FREQUENCY TABLE"), 0);
}

// Two pairs: R1 x S1 with chisq.test(matrix(c(11,3,5, 5,10,10), 2, byrow = TRUE), correct = FALSE)
// p = 0.03023, and R2 x S2 with chisq.test(matrix(c(12,7,5, 5,10,10), 2, byrow = TRUE),
// correct = FALSE) p = 0.07965.
std::vector<TestVariable> FilterPairs() {
    Lines r1, s1, r2, s2;
    // The 5 padding cases bring R1 and S1 to 11+3+5+5+10+10+5 = 49 cases, the same as the 49 cases
    // of R2 and S2, so all four variables fit one data table.
    Expand({{11, 3, 5}, {5, 10, 10}}, r1, s1, 5);
    Expand({{12, 7, 5}, {5, 10, 10}}, r2, s2);
    return {{"R1", r1, kTwoCodes, "codes"},
            {"S1", s1, kThreeCodes, "codes"},
            {"R2", r2, kTwoCodes, "codes"},
            {"S2", s2, kThreeCodes, "codes"}};
}

// The p values in the comment above FilterPairs, 0.030 and 0.080, decide each case: at 5% only R1
// passes, at 10% both pass, and at 1% neither passes. List-only mode prints every table whatever
// the filter says.
TEST(CrosstabModule, TheSignificanceFilterKeepsTheTablesOfSignificantTests) {
    const struct {
        const char* What;
        bool Filter;
        int Level;  // 0, 1, 2 for 10%, 5%, 1%
        bool ListOnly;
        bool ExpectFirst, ExpectSecond;
    } cases[] = {
        {"no filter", false, 1, false, true, true},
        {"5%: p = 0.03 in, p = 0.08 out", true, 1, false, true, false},
        {"10%: both in", true, 0, false, true, true},
        {"1%: neither", true, 2, false, false, false},
        {"list only tables: every table", true, 2, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        RelationshipTable t(FilterPairs());
        t.Activate(CrosstabCode);
        t.Dialog.significanceFilter.SetChecked(c.Filter);
        // The order of this array must match the Level index: 0 is 10%, 1 is 5% and 2 is 1%.
        ui::RadioButton* levels[] = {&t.Dialog.filterLevel10, &t.Dialog.filterLevel5, &t.Dialog.filterLevel1};
        levels[c.Level]->SetChecked(true);
        if (c.ListOnly) t.Dialog.listOnlyTables.SetChecked(true);
        // The lists are filled through the arrows, so RunCrosstabs is passed no names.
        t.Move({"R1", "R2"}, t.Dialog.xArrow);
        t.Move({"S1", "S2"}, t.Dialog.yArrow);
        t.Dialog.pairLayout.SetChecked(true);
        // Pair layout must stay checked with two X and two Y, because equal counts make pairing
        // possible.
        EXPECT_TRUE(t.Dialog.pairLayout.Checked);
        const Lines lines = t.RunCrosstabs({});
        EXPECT_EQ(CountPrefix(lines, "Row variable: R1"), c.ExpectFirst ? 1 : 0);
        EXPECT_EQ(CountPrefix(lines, "Row variable: R2"), c.ExpectSecond ? 1 : 0);
        // The notice that results are withheld only appears when the filter is on and list-only
        // mode is off.
        EXPECT_EQ(Has(lines, "Results for a dependent variable are not reported unless at least one"),
                  c.Filter && !c.ListOnly);
        EXPECT_TRUE(Has(lines, "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001"));
        // Pairs: R1 with S1 and R2 with S2 only.
        EXPECT_EQ(CountPrefix(lines, "Column variable: S1"), c.ExpectFirst ? 1 : 0);
        EXPECT_EQ(CountPrefix(lines, "Column variable: S2"), c.ExpectSecond ? 1 : 0);
        if (c.ExpectFirst) {
            // The counts the cases were made from, and their totals.
            EXPECT_EQ(RowCells(lines, "a"), (Lines{"11", "3", "5", "19"}));
            EXPECT_EQ(RowCells(lines, "b"), (Lines{"5", "10", "10", "25"}));
        }
    }
}

TEST(CrosstabModule, CrossAndOneListLayoutsFormTheirPairsAndEachGroupHasOneHeader) {
    std::vector<TestVariable> variables = FilterPairs();
    Lines groups;
    // Cases with an even index go to group 1, "even", and odd ones to group 2. Of the 49 cases, 25
    // fall in group 1 and 24 in group 2.
    for (std::size_t k = 0; k < variables.front().Cells.size(); ++k) groups.push_back(k % 2 == 0 ? "1" : "2");
    variables.push_back({"N", groups, "1=even;/2=odd;/", "codes"});
    RelationshipTable t(variables);
    t.Move({"N"}, t.Dialog.conditionArrow);
    // Cross layout pairs each X with each Y: R1×S1 and R2×S1, in two groups, for 4 tables.
    const Lines cross = t.RunCrosstabs({"R1", "R2"}, {"S1"});
    EXPECT_EQ(CountPrefix(cross, "GROUP INDEX: "), 2);
    EXPECT_EQ(CountPrefix(cross, "GROUP INDEX: 1.  GROUP NAME: even"), 1);
    EXPECT_EQ(CountPrefix(cross, "TWO-WAY FREQUENCY TABLE"), 4) << "R1 x S1, R2 x S1 in two groups";
    EXPECT_EQ(CountPrefix(cross, "Column variable: S2"), 0);

    RelationshipTable one(variables);
    one.Move({"N"}, one.Dialog.conditionArrow);
    // One list of three variables forms the pairs R1-S1, R1-R2 and S1-R2, which gives 6 tables
    // over the two groups. S1 is a row variable once per group, and R2 never is.
    const Lines pairs = one.RunCrosstabs({"R1", "S1", "R2"});
    EXPECT_EQ(CountPrefix(pairs, "TWO-WAY FREQUENCY TABLE"), 6) << "3 pairs in two groups";
    EXPECT_EQ(CountPrefix(pairs, "Row variable: S1"), 2);
    EXPECT_EQ(CountPrefix(pairs, "Row variable: R2"), 0) << "the last variable is only a column";
}

// K has only one code, so its table has a single column group and must be reported as a warning
// rather than analysed.
TEST(CrosstabModule, ALastRowVariableWithOneGroupHasItsLinesInTheReport) {
    const TestVariable a{"A", {"1", "2", "1", "2"}, kTwoCodes, "codes"};
    const TestVariable k{"K", {"1", "1", "1", "1"}, "1=only;/", "codes"};
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        RelationshipTable t({a, k}, english);
        const Lines lines = t.RunCrosstabs({"A", "K"});
        if (english) {
            EXPECT_TRUE(Has(lines, "Number of groups, g = 1, for variable: \"K\" is low."));
            EXPECT_TRUE(Has(lines, "No test can be performed for this variable."));
            EXPECT_TRUE(Has(lines, "Warning: Deformed frequency table found, no analysis can be performed."));
            EXPECT_TRUE(Has(lines, "Less than 2 valid groups detected for variable: K"));
        } else {
            EXPECT_TRUE(Has(lines, "Sorváltozó: \"K\""));
            EXPECT_TRUE(Has(lines, "Ehhez a változóhoz 2-nél kevesebb csoport van hozzárendelve."));
            EXPECT_TRUE(Has(lines, "2-nél kevesebb érvényes csoportja van ennek a változónak: K"));
        }
    }
}

// Three dichotomous variables (codes 1 and 2) and one of three categories. In R:
//   a <- c(1,2,2,1,2,2,1,1,2,2,1,2); b <- c(1,2,1,1,2,2,2,1,2,1,1,2); c <- c(2,2,1,1,2,1,1,2,2,2,1,1)
//   1 - dist(rbind(a == 2, b == 2, c == 2), method = "binary")   # 0.625, 0.444, 0.333
TEST(CrosstabModule, TheJaccardMatrixOfDichotomousVariables) {
    // Code 2 is the characteristic being compared. For a and b, code 2 appears together in 5 cases
    // and in either of them in 8 cases, so the index is 5/8 = 0.625. Variable d has three
    // categories, so every pair that includes it prints "...".
    const Lines a = {"1", "2", "2", "1", "2", "2", "1", "1", "2", "2", "1", "2"};
    const Lines b = {"1", "2", "1", "1", "2", "2", "2", "1", "2", "1", "1", "2"};
    const Lines c = {"2", "2", "1", "1", "2", "1", "1", "2", "2", "2", "1", "1"};
    const Lines d = {"1", "2", "3", "1", "2", "3", "1", "2", "3", "1", "2", "3"};
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english);
        RelationshipTable t({{"a", a, kTwoCodes, "codes"},
                             {"b", b, kTwoCodes, "codes"},
                             {"c", c, kTwoCodes, "codes"},
                             {"d", d, kThreeCodes, "codes"}},
                            english);
        t.Activate(CrosstabCode);
        // A single click must move the toggle's caption to the IfSignificant switch state, and the
        // assert stops the case if it does not.
        t.Dialog.jaccardToggle.OnClick();
        ASSERT_EQ(run::SwitchStateOf(t.Dialog.jaccardToggle.Caption), run::SwitchState::IfSignificant);
        const Lines lines = t.RunCrosstabs({"a", "b", "c", "d"});
        const auto title = std::find(lines.begin(), lines.end(),
                                     english ? "Proximity matrix based on Jaccard measure for the selected set of "
                                               "dichotomous variables"
                                             : "Jaccard-féle egyezési indexek mátrixa a kiválasztott dichotóm "
                                               "változókra");
        ASSERT_NE(title, lines.end());
        EXPECT_EQ(*(title + 1), english ? "The Jaccard index gives the probability that two objects agree in at least "
                                          "one of their characteristic fragments"
                                        : "A Jaccard index annak valószínűségét adja meg, hogy két vizsgált objektum "
                                          "megegyezik legalább egyikük jellemző fragmentumában");
        // The line at title + 2 lies between the explanation and the header row and is not
        // checked.
        EXPECT_EQ(TrimmedFields(*(title + 3)), (Lines{english ? "Variable" : "Változó", "a", "b", "c", "d"}));
        EXPECT_EQ(TrimmedFields(*(title + 4)), (Lines{"a", "1.000", "0.625", "0.444", "..."}));
        EXPECT_EQ(TrimmedFields(*(title + 5)), (Lines{"b", "0.625", "1.000", "0.333", "..."}));
        EXPECT_EQ(TrimmedFields(*(title + 6)), (Lines{"c", "0.444", "0.333", "1.000", "..."}));
        EXPECT_EQ(TrimmedFields(*(title + 7)), (Lines{"d", "...", "...", "...", "1.000"}));
    }
}

TEST(CrosstabModule, TheFrequencyTableMode) {
    const struct {
        const char* What;
        Lines First, Second;
        Lines Expected;                 // lines the report holds
        std::vector<Lines> ExpectedRows;  // label and cells of each row, then the totals row
    } cases[] = {
        {"rows 1-2 complete, row 3 missing a value", {"10", "30", "5"}, {"20", "40", ""}, {"TWO-WAY FREQUENCY TABLE"},
         {{"A", "10", "20", "30"}, {"B", "30", "40", "70"}}},
        {"three rows: the repeated string keeps row3", {"10", "30", "5"}, {"20", "40", "15"},
         {"TWO-WAY FREQUENCY TABLE"},
         {{"A", "10", "20", "30"}, {"B", "30", "40", "70"}, {"row3", "5", "15", "20"}}},
        {"a decimal", {"10", "2.5", "5"}, {"20", "40", "15"},
         {"Error! The data matrix is not a real frequency table since it contains one or more decimal numbers."},
         {}},
        {"a negative count", {"10", "30", "5"}, {"20", "-1", "15"},
         {"Error! The data matrix not a real frequency table since it contains one or more negative numbers."}, {}},
        {"one complete row", {"10", "", "5"}, {"20", "40", ""}, {"Error! No valid two-way frequency table was found."},
         {}},
        {"a text cell ends the table", {"10", "30", "x"}, {"20", "40", "15"}, {"TWO-WAY FREQUENCY TABLE"},
         {{"A", "10", "20", "30"}, {"B", "30", "40", "70"}}},
        {"no complete row", {"", "30", ""}, {"20", "", "15"},
         {"No valid two-way frequency table was found, no analysis could be done."}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // L is a string column whose repeated "A" in row 3 is expected to be reported as "row3".
        // c1 and c2 carry the counts.
        RelationshipTable t({{"L", {"A", "B", "A"}, "", "none", "", "string=8;"},
                             {"c1", c.First},
                             {"c2", c.Second}});
        t.Activate(CrosstabCode);
        t.Dialog.frequencyTableData.SetChecked(true);
        // Marking the data unchanged before the run lets the final check prove the analysis
        // neither edits the grid nor flags it as modified.
        t.f.Data().MarkUnchanged();
        const Lines before = AllCells(t.Data());
        const Lines lines = t.RunCrosstabs({"c1", "c2"});
        for (const std::string& line : c.Expected) EXPECT_TRUE(Has(lines, line)) << line;
        for (const Lines& row : c.ExpectedRows) EXPECT_EQ(RowCells(lines, row.front()), Lines(row.begin() + 1, row.end()));
        // When only two rows are expected, a third row must not appear under its fallback label.
        if (c.ExpectedRows.size() == 2) {
            EXPECT_TRUE(RowCells(lines, "row3").empty());
        }
        EXPECT_EQ(AllCells(t.Data()), before) << "the table is not changed";
        EXPECT_TRUE(t.f.Data().Unchanged());
    }
}

TEST(CrosstabModule, ABlockOfMoreThanOneHundredRowsGetsTheEnginesSizeMessage) {
    // 120 filled rows is more than the 100 rows the engine accepts, so its Hungarian size message
    // must appear.
    RelationshipTable t({{"c1", Lines(120, "3")}, {"c2", Lines(120, "4")}}, false);
    t.Activate(CrosstabCode);
    t.Dialog.frequencyTableData.SetChecked(true);
    const Lines lines = t.RunCrosstabs({"c1", "c2"});
    EXPECT_TRUE(Has(lines, "Túl sok sor van a gyakorisági táblázatban."));
    EXPECT_TRUE(Has(lines, "Emiatt nem lehet érvényes statisztikai számításokat végezni."));
}

TEST(CrosstabModule, AMissingChiSquareTableStopsTheRunWithTheKernelsMessage) {
    RelationshipTable t({{"A", {"1", "2"}, kTwoCodes, "codes"}, {"B", {"1", "2"}, kTwoCodes, "codes"}});
    // Removing the stattab directory leaves the analysis without its chi-square tables.
    std::filesystem::remove_all(t.f.ProgDir() / "stattab");
    t.f.Data().MarkUnchanged();
    // Clearing the messages first means any message found afterwards comes from this run.
    t.Host().ClearMessages();
    t.RunCrosstabs({"A", "B"});
    EXPECT_FALSE(t.Host().Messages().empty());
    EXPECT_TRUE(t.f.Data().Unchanged());
}

}  // namespace
}  // namespace tesmora::relations

namespace tesmora::relations {
namespace {

// A "/" would end the label in the labels' notation, so the markup is an opening tag.
TEST(CrosstabModule, AMarkupLabelShowsAsTextInAnHtmlReport) {
    // The label of code 1 contains markup characters and an ampersand, which the HTML report must
    // escape.
    RelationshipTable t({{"A", {"1", "2", "1", "2"}, "1=<b>x&y;/2=plain;/", "codes"},
                         {"B", {"1", "1", "2", "2"}, kTwoCodes, "codes"}});
    t.Frame().OutputFormat = run::ReportFormat::Html;
    const Lines lines = t.RunCrosstabs({"A", "B"});
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_NE(all.find("<TD>&lt;b&gt;x&amp;y "), std::string::npos) << all;
    // The raw opening tag must not appear anywhere, so it cannot be read as markup.
    EXPECT_EQ(all.find("<b>"), std::string::npos);
    EXPECT_NE(all.find("<TABLE"), std::string::npos) << "the counts are an HTML table";
}

}  // namespace
}  // namespace tesmora::relations
