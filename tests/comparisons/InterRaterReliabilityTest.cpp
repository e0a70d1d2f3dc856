/*
 * Drives the inter-rater reliability analysis end to end through the comparison dialog.
 * RatingTable builds a test table, resets the analysis dialogs, selects the inter-rater analysis
 * and activates the dialog. Its Run moves the named variables into the rating, case-code and
 * conditional roles, clicks run and returns the report body that follows the ICC title. The tests
 * compare whole reports, or only their last lines, with figures checked in R, in English and
 * Hungarian and as text and HTML, and they cover the refusals for missing roles and too few
 * ratings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/InterRaterReliability.hpp"
#include "comparisons/RoleMoves.hpp"
#include "io/FileIo.hpp"
#include "table/DataTable.hpp"
#include "table/TestTable.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;

// The report body is read from just after this title; Run picks the English or the Hungarian one
// by Frame().UiEnglish, so it must match the language the table was built with.
constexpr const char* kIccTitle = "Computation of intraclass correlation coefficient (ICC) for assessing inter-rater reliability";
constexpr const char* kIccTitleHu = "Intraclass korrelációs együttható (ICC) számítása inter-rater reliabilitás méréséhez";

// A TestTable with the comparison dialog prepared for the inter-rater analysis; Dialog is bound in
// the initialiser list before the constructor body runs, so the body can already use it.
struct RatingTable : test::TestTable {
    RatingTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : TestTable(variables, english), Dialog(Program().Window<ComparisonDialog>()) {
        // The dialogs are reset before the analysis code is set and the form activated, so
        // FormActivate sees the inter-rater code and starts from reset dialogs.
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = InterRaterCode;
        Dialog.FormActivate();
    }
    // Moves the listed variable names into the role behind the given arrow button of this table's
    // dialog.
    void Move(const Lines& names, ui::SpeedButton& arrow) { MoveToRole(Dialog, names, arrow); }
    // Ratings always go through the dependent arrow, even as an empty list, which is how the
    // refusal test runs without a rating scale; an empty case-code or condition list skips its
    // move, leaving that role unset.
    Lines Run(const Lines& ratings, const Lines& caseCode, const Lines& condition = {}) {
        Move(ratings, Dialog.dependentArrow);
        if (!caseCode.empty()) Move(caseCode, Dialog.groupingArrow);
        if (!condition.empty()) Move(condition, Dialog.conditionArrow);
        // Marking the data unchanged just before the click lets a test check afterwards that the
        // analysis did not flag the table as edited.
        f.Data().MarkUnchanged();
        Dialog.runButton.Click();
        // Only the report lines after the title are returned, so expected lines start at the case
        // count or the conditional-group header.
        return ReportBody(Frame().UiEnglish ? kIccTitle : kIccTitleHu);
    }
    // The program's own comparison dialog, so role moves and the run button act on the same window
    // the run reads.
    ComparisonDialog& Dialog;
};

// Four cases rated twice each (case 5 once, row 10 without a case code); R2 lacks the first rating.
std::vector<test::TestVariable> SmallRatings() {
    // R1 keeps a rating in all ten rows but row 10 has no case code, giving 9 acceptable cases;
    // case 5 has one rating, so only cases 1 to 4 with eight ratings enter the ANOVA.
    return {{"R1", {"1", "1", "2", "2", "3", "3", "4", "4", "9", "5"}},
            {"R2", {"", "2", "3", "4", "5", "5", "7", "8", "1", "5"}},
            {"CASE", {"1", "1", "2", "2", "3", "3", "4", "4", "5", ""}}};
}

// Two scales in one run: R1 is analysed fully, while R2 loses its first rating, so case 1 keeps
// one rating and cases 2 to 4 leave six ratings with two or more raters, under the minimum of
// eight.
TEST(InterRaterReliability, AnalysesEachRatingScaleOfTheRatedCases) {
    RatingTable t(SmallRatings());
    const Lines report = t.Run({"R1", "R2"}, {"CASE"});
    const Lines expected = {
        "Total number of cases read:    10",
        "",
        "Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "",
        "DEPENDENT VARIABLE: R1 (var_1_long)",
        "Number of acceptable cases: 9",
        "",
        "Number of different cases with at least two raters = 4",
        "Number of different ratings = 8",
        // Case means 1..4 around 2.5: 2 * (2.25 + 0.25 + 0.25 + 2.25) / 3 between, nothing within.
        "MSB = \t3.333\tMSW = \t0.000",
        "ANOVA:    \tF(3; 4) = \t999.000\tp = 0.0000***",
        "Intraclass correlation:\tICC = \t1.000\tp = 0.0000***",
        "Adjusted ICC:             \tICC(U) = \t1.000\tp = 0.0000***",
        "",
        "",
        "DEPENDENT VARIABLE: R2",
        "Number of acceptable cases: 8",
        "Number of cases excluded: 1",
        "",
        "",
        "Number of cases with at least two raters: N = 6",
        "Since N is less than 8, no analysis is performed.",
    };
    // Whole-report equality also pins the blank lines between the two scales' blocks.
    EXPECT_EQ(report, expected);
    // The status bar is checked after the second scale, which is refused, so it is emptied even
    // when the last scale stops early.
    EXPECT_EQ(t.Dialog.statusBar.SimpleText, "") << "cleared after the last scale";
    // The run must leave the table as marked unchanged in Run.
    EXPECT_TRUE(t.f.Data().Unchanged());
}

// psych::ICC(wide, lmer = FALSE) on eight cases rated three times; a second conditional group of
// seven rows and a third without rows.
std::vector<test::TestVariable> BalancedRatings() {
    // The 24 ratings of the eight cases, three consecutive values per case, the same matrix as in
    // the ICC unit test.
    const std::vector<double> wide = {1, 2, 1, 2, 2, 3, 3, 4, 3, 4, 3, 5, 5, 6, 5, 6, 5, 7, 7, 8, 6, 8, 9, 9};
    // WAVE carries a code label list of three groups, so the third group is listed in the
    // frequency table with 0 rows.
    test::TestVariable rating{"RATING", {}}, code{"RATED", {}}, group{"WAVE", {}, "1=first;/2=second;/3=third;/", "codes"};
    for (std::size_t i = 0; i < wide.size(); ++i) {
        rating.Cells.push_back(std::to_string(static_cast<int>(wide[i])));
        // i / 3 + 1 numbers the cases: rows 0 to 2 are case 1 and rows 21 to 23 are case 8.
        code.Cells.push_back(std::to_string(i / 3 + 1));
        group.Cells.push_back("1");
    }
    // Seven extra rows in wave 2 with codes 0, 0, 1, 1, 2, 2, 3; seven rows is one short of eight,
    // so that group is refused after its counts are printed.
    for (int i = 0; i < 7; ++i) {
        rating.Cells.push_back(std::to_string(i));
        code.Cells.push_back(std::to_string(i / 2));
        group.Cells.push_back("2");
    }
    return {rating, code, group};
}

// The same run in both languages: the first group reproduces the R figures and the second is
// refused with N = 7.
TEST(InterRaterReliability, AgreesWithRPerConditionalGroupInBothLanguages) {
    // psych::ICC(wide, lmer = FALSE)$results["Single_raters_absolute", c("ICC", "F", "p")]
    //   ICC 0.9094827586, F 31.14285714, p 3.627644101e-08 (wide as in BalancedRatings);
    // anova(lm(rating ~ factor(case), long)): Mean Sq 18.166666667, 0.583333333.
    // ICC(U): n-bar = 3, c = 8 * 2 / (8 * 2 - 2) = 8 / 7, (18.16667 - 8/7 * 0.58333) / (18.16667 + 2 * 8/7 * 0.58333)
    //   = 0.8974359: (18.166666667 - 8/7 * 0.583333333) / (18.166666667 + 16/7 * 0.583333333) in R.
    struct Language {
        bool English;
        Lines Expected;
    };
    const Language languages[] = {
        {true,
         {"Conditional grouping variable: WAVE", "", "Frequencies of conditional groups", "Index\tGroup name   \tFrequency",
          "1\tfirst" + std::string(11, ' ') + "\t24", "2\tsecond" + std::string(10, ' ') + "\t7",
          "3\tthird" + std::string(11, ' ') + "\t0", "", "", "GROUP INDEX: 1.  GROUP NAME: first", "",
          "Total number of cases read:    31", "Number of cases in this group:   24", "",
          "Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001", "", "", "DEPENDENT VARIABLE: RATING (var_1_long)",
          "Number of acceptable cases: 24", "", "Number of different cases with at least two raters = 8",
          "Number of different ratings = 24", "MSB = \t18.167\tMSW = \t0.583",
          "ANOVA:    \tF(7; 16) = \t31.143\tp = 0.0000***", "Intraclass correlation:\tICC = \t0.909\tp = 0.0000***",
          "Adjusted ICC:             \tICC(U) = \t0.897\tp = 0.0000***", "", "",
          "GROUP INDEX: 2.  GROUP NAME: second", "", "Total number of cases read:    31",
          "Number of cases in this group:    7", "", "Number of cases without missing values: N = 7",
          "Since N is less than 8, no analysis is performed."}},
        {false,
         {"Feltételes csoportosító változó: WAVE", "", "Feltételes csoportok gyakoriságai", "Index\tCsoportnév   \tGyakoriság",
          "1\tfirst" + std::string(11, ' ') + "\t24", "2\tsecond" + std::string(10, ' ') + "\t7",
          "3\tthird" + std::string(11, ' ') + "\t0", "", "", "CSOPORTINDEX: 1.  CSOPORTNÉV: first", "",
          "A beolvasott összes eset száma:    31", "Az aktuális csoport elemszáma:      24", "",
          "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001", "", "", "FÜGGŐ VÁLTOZÓ: RATING (var_1_long)",
          "Érvényes esetek száma: 24", "", "A legalább két bíráló által értékelt személyek száma = 8",
          "Az érvényes bírálatok összes száma = 24", "MSB = \t18,167\tMSW = \t0,583",
          "ANOVA:    \tF(7; 16) = \t31,143\tp = 0,0000***", "Intraclass korreláció:\tICC = \t0,909\tp = 0,0000***",
          "Korrigált ICC:            \tICC(U) = \t0,897\tp = 0,0000***", "", "",
          "CSOPORTINDEX: 2.  CSOPORTNÉV: second", "", "A beolvasott összes eset száma:    31",
          "Az aktuális csoport elemszáma:       7", "", "Az érvényes esetek száma: N = 7",
          "Mivel N kisebb, mint 8, nem végezhető elemzés."}},
    };
    // Each language builds a fresh table, so no dialog state from the English run reaches the
    // Hungarian one.
    for (const Language& language : languages) {
        SCOPED_TRACE(language.English);
        RatingTable t(BalancedRatings(), language.English);
        // The decimal separator is a frame setting of its own; setting it to a comma for Hungarian
        // is what makes the expected 18,167 and 0,909 appear.
        t.Frame().DecimalSep = language.English ? '.' : ',';
        EXPECT_EQ(t.Run({"RATING"}, {"RATED"}, {"WAVE"}), language.Expected);
    }
}

// With HTML output the figures are read back from the report file, not from ReportBody.
TEST(InterRaterReliability, HtmlReportsCarryTheBlockAsATable) {
    RatingTable t(BalancedRatings());
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Run({"RATING"}, {"RATED"}, {"WAVE"});
    const auto lines = io::ReadTextFile(t.Frame().ReportPath);
    // ReadTextFile yields an empty result when the file cannot be read; stopping here keeps the
    // dereference below from running on it.
    ASSERT_TRUE(lines);
    std::string all;
    // Lines are joined with newlines so a search can match across the whole file.
    for (const std::string& line : *lines) all += line + "\n";
    EXPECT_NE(all.find("31.143"), std::string::npos);
    // The ICC value sits in its own right-aligned cell after the label cell; the whole file is
    // printed on failure.
    EXPECT_NE(all.find("<TD>ICC = </TD><TD ALIGN=\"right\">0.909</TD>"), std::string::npos) << all;
}

// Each case keeps only the report's final lines, which hold the refusal message, so the earlier
// counts need not be spelled out.
TEST(InterRaterReliability, RefusesWithoutItsRolesAndTooFewRatings) {
    struct Case {
        const char* name;
        Lines ratings, caseCode;
        std::vector<test::TestVariable> variables;
        // The expected final lines, compared against the same number of lines taken from the end
        // of the report.
        Lines tail;  // the report's last lines
    };
    std::vector<test::TestVariable> seven = SmallRatings();
    // Truncating every variable to seven rows leaves R1 with seven rows that all have a case code,
    // one short of eight.
    for (auto& v : seven) v.Cells.resize(7);
    // Every case rated once: no case has two raters, so N = 0.
    std::vector<test::TestVariable> allDifferent = {{"R", {"1", "2", "3", "4", "5", "6", "7", "8"}},
                                                    {"CASE", {"1", "2", "3", "4", "5", "6", "7", "8"}}};
    // All eight ratings belong to one case, so the design has too few cases for a between-case
    // mean square.
    std::vector<test::TestVariable> oneCase = {{"R", {"1", "2", "3", "4", "5", "6", "7", "8"}},
                                               {"CASE", {"1", "1", "1", "1", "1", "1", "1", "1"}}};
    // Four cases rated twice, but every rating is 5, so the total variance is zero.
    std::vector<test::TestVariable> equal = {{"R", {"5", "5", "5", "5", "5", "5", "5", "5"}},
                                             {"CASE", {"1", "1", "2", "2", "3", "3", "4", "4"}}};
    const Case cases[] = {
        {"no rating scale", {}, {"CASE"}, SmallRatings(),
         {"Number of dependent variables is less than 1.", "No analysis is performed."}},
        {"seven rows", {"R1"}, {"CASE"}, seven,
         {"", "Number of cases without missing values: N = 7", "Since N is less than 8, no analysis is performed."}},
        {"eight different cases", {"R"}, {"CASE"}, allDifferent,
         {"", "Number of cases with at least two raters: N = 0", "Since N is less than 8, no analysis is performed."}},
        {"one rated case", {"R"}, {"CASE"}, oneCase,
         {"Number of different ratings = 8", "Only one rated case: no analysis is made."}},
        {"equal ratings", {"R"}, {"CASE"}, equal,
         {"Number of different ratings = 8", "For this dependent variable the variance is 0, no analysis is made."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new table per case, since the cases differ in their variables.
        RatingTable t(c.variables);
        const Lines report = t.Run(c.ratings, c.caseCode);
        // A short report would make report.end() minus the tail size point before begin(), so the
        // case is failed and skipped instead.
        if (report.size() < c.tail.size()) {
            ADD_FAILURE() << "expected report.size() >= c.tail.size(), got " << ::testing::PrintToString(report.size());
            continue;
        }
        // The report's last lines, as many as the tail holds, compared in order.
        EXPECT_EQ(Lines(report.end() - static_cast<std::ptrdiff_t>(c.tail.size()), report.end()), c.tail);
    }
}

// 101 identical scales S1 to S101 run in one go; every scale must be analysed, and nothing may be
// printed before the case count.
TEST(InterRaterReliability, HasNoLimitOnTheRatingScalesAndListsNoneBeforeTheGroups) {
    std::vector<test::TestVariable> variables;
    Lines scales;
    for (int i = 1; i <= 101; ++i) {
        scales.push_back("S" + std::to_string(i));
        // Values 1, 1, 2, 2, 3, 3, 4, 5 with case codes 1, 1, 2, 2, 3, 3, 4, 4: case 4 disagrees
        // by one point, so each scale has a nonzero within-case variance.
        variables.push_back({scales.back(), {"1", "1", "2", "2", "3", "3", "4", "5"}});
    }
    variables.push_back({"CASE", {"1", "1", "2", "2", "3", "3", "4", "4"}});
    RatingTable t(variables);
    const Lines report = t.Run(scales, {"CASE"});
    ASSERT_FALSE(report.empty());
    // The first body line is the case count, so no list of the selected scales comes before it.
    EXPECT_EQ(report.front(), "Total number of cases read:     8");
    // One count line per scale shows all 101 were analysed with none refused over their number.
    EXPECT_EQ(std::count(report.begin(), report.end(), "Number of different ratings = 8"), 101);
    // a <- anova(lm(rating ~ factor(case), data.frame(case = rep(1:4, each = 2), rating = c(1, 1, 2, 2, 3, 3, 4, 5))))
    // gives MSB 4.458333, MSW 0.125, p 0.0024054; c = 4 / (4 - 2) = 2, so ICC(U) =
    // (a[1, 3] - 2 * a[2, 3]) / (a[1, 3] + 2 * a[2, 3]) = 0.8938053.
    EXPECT_EQ(report.back(), "Adjusted ICC:             \tICC(U) = \t0.894\tp = 0.0024**");
}

// Runs the analysis without the dialog, on a role table set by hand that has no case code.
TEST(InterRaterReliability, WithoutACaseCodeVariableTheRunSaysSoInBothLanguages) {
    for (bool english : {true, false}) {
        RatingTable t(SmallRatings(), english);
        // Four blank role entries with only entry 1 marked 'X'; no entry holds a grouping role.
        t.Program().Table.VariableRoleTable.assign(4, ' ');
        t.Program().Table.VariableRoleTable[1] = 'X';
        t.Program().Table.NI = 3;
        t.Program().Table.Mx = 10;
        // RunInterRaterIcc is called directly, so the message comes from the run itself rather
        // than from the dialog's checks.
        RunInterRaterIcc(t.Program());
        const Lines report = t.ReportBody(english ? kIccTitle : kIccTitleHu);
        const Lines expected = english ? Lines{"No grouping variable has been selected.", "No analysis is performed."}
                                       : Lines{"Nincs csoportosító változó kiválasztva.",
                                               "Enélkül a program nem tud elemzést végezni."};
        EXPECT_EQ(report, expected);
    }
}

}  // namespace
}  // namespace tesmora::comparisons
