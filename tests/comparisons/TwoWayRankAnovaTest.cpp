#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/FileIo.hpp"

#include "app/tablewindows/ResetDialogs.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "comparisons/RankAnovaTables.hpp"
#include "comparisons/RoleMoves.hpp"
#include "comparisons/TwoWayRankAnova.hpp"
#include "run/FilteredReport.hpp"
#include "table/Coding.hpp"
#include "table/TestTable.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kRankAnovaTitle = "Two-way stochastic comparison of independent samples";
constexpr const char* kRankAnovaTitleHu = "Független minták kétszempontos sztochasztikus összehasonlítása";

struct RankTable : test::TestTable {
    explicit RankTable(const std::vector<test::TestVariable>& variables, bool english = true)
        : TestTable(variables, english), Dialog(Program().Window<ComparisonDialog>()) {
        tablewindows::ResetAnalysisDialogs(Program());
        Frame().AnalysisCode = TwoWayRankCode;
        Dialog.FormActivate();
    }
    // The filter level 0, 1, 2 for 10%, 5%, 1%; none without it.
    void Filter(int level) {
        Dialog.significanceFilter.Checked = true;
        Dialog.filterLevel10.Checked = level == 0;
        Dialog.filterLevel5.Checked = level == 1;
        Dialog.filterLevel1.Checked = level == 2;
    }
    Lines Run(const Lines& dependent, const Lines& grouping, const Lines& condition = {}) {
        if (!dependent.empty()) MoveToRole(Dialog, dependent, Dialog.dependentArrow);
        if (!grouping.empty()) MoveToRole(Dialog, grouping, Dialog.groupingArrow);
        if (!condition.empty()) MoveToRole(Dialog, condition, Dialog.conditionArrow);
        f.Data().MarkUnchanged();
        Dialog.runButton.Click();
        EXPECT_TRUE(f.Data().Unchanged());
        return ReportBody(Frame().UiEnglish ? kRankAnovaTitle : kRankAnovaTitleHu);
    }
    ComparisonDialog& Dialog;
};

// Cells of a 2 x 3 layout, row by row, as the variables Y, A (codes) and B (observed values).
std::vector<test::TestVariable> LayoutTable(const std::vector<std::vector<std::string>>& cells, int b) {
    test::TestVariable y{"Y", {}}, a{"A", {}, "1=low;/2=high;/", "codes"}, bVar{"B", {}};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        for (const std::string& value : cells[k]) {
            y.Cells.push_back(value);
            a.Cells.push_back(std::to_string(k / static_cast<std::size_t>(b) + 1));
            bVar.Cells.push_back(std::to_string(k % static_cast<std::size_t>(b) + 1));
        }
    }
    return {y, a, bVar};
}

// Six values per cell, non-integer, with ties within and across cells.
const std::vector<std::vector<std::string>> kCells = {
    {"1.5", "2.25", "3", "3", "4.1", "5"}, {"2", "3", "3.5", "4.1", "6", "6.5"},  {"3", "4.1", "5", "5.5", "7", "8"},
    {"1", "1.5", "2", "2.25", "3", "6"},   {"2.25", "3", "3.5", "5", "5", "7.2"}, {"4.1", "6", "7", "7.2", "8", "9.5"}};

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The figures of kCells, from the reference script:
//   source("tests/oracles/stochastic_anova.R")
//   d <- layout(list(c(1.5,2.25,3,3,4.1,5), c(2,3,3.5,4.1,6,6.5), c(3,4.1,5,5.5,7,8), c(1,1.5,2,2.25,3,6),
//                    c(2.25,3,3.5,5,5,7.2), c(4.1,6,7,7.2,8,9.5)), 2, 3)
//   r <- stochastic_anova(d$y, d$A, d$B, 2, 3)
//     p   0.3263888889 0.4768518519 0.6458333333 0.2337962963 0.5023148148 0.8148148148
//         (row means 0.4830246914 0.5169753086, column means 0.2800925926 0.4895833333 0.7303240741)
//     F   0.1899230890 13.8237869391 0.9271197236, df1 1 1.830003639 1.945775834, df2 30
//   pf(r$F, r$df1, r$df2, lower.tail = FALSE): 0.6661005065 8.268972506e-05 0.4043912590
TEST(TwoWayRankAnova, ReportsTheDominancesAndTestsOfATwoByThreeLayout) {
    // The test program's stattab folder is empty: the run needs no critical-value table.
    RankTable t(LayoutTable(kCells, 3));
    const Lines expected = {
        "Analysis performed: two-way rank ANOVA",
        "Total number of cases read:    36",
        "",
        "Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "1-st grouping variable: A",
        "2-nd grouping variable: B",
        "",
        "TABLE OF SAMPLE SIZES",
        "A" + Blanks(19) + "\tValues of variable \"B\"",
        "Index\tgroups        \t1\t2\t3\tTOTAL",
        "    1\tlow" + Blanks(18) + "\t6\t6\t6\t18",
        "    2\thigh" + Blanks(16) + "\t6\t6\t6\t18",
        "\tTOTAL" + Blanks(14) + "\t12\t12\t12\t36",
        "",
        "",
        "DEPENDENT VARIABLE: Y (var_1_long)",
        "Number of acceptable cases: 36",
        "",
        "Average sample size: n_average = 6.0",
        "",
        "Since n_average is less than 10, this may invalidate the results of the analysis.",
        "TABLE OF STOCHASTIC DOMINANCES for variable \"Y\"",
        Blanks(15) + "\tValues of variable \"B\"",
        "A" + Blanks(22) + "\t1\t2\t3\tAVERAGE",
        "low" + Blanks(18) + "\t0.326\t0.477\t0.646\t0.483",
        "high" + Blanks(16) + "\t0.234\t0.502\t0.815\t0.517",
        "AVERAGE:         \t0.280\t0.490\t0.730",
        "",
        "Analysis of two-way stochastic homogeneity (STH) (population weights proportional to sample sizes)",
        "",
        "SUMMARY TABLE OF TWO-WAY RANK ANOVA for variable \"Y\"",
        "Effect          \tNull hypothesis               \tdf1\tdf2\t    F\tp-value",
        "A" + Blanks(26) + "\tSTH of Factor A levels\t1.0\t30\t0.190\t0.6661",
        "B" + Blanks(26) + "\tSTH of Factor B levels\t1.8\t30\t13.824\t0.0001***",
        "A x B" + Blanks(13) + "\tNo stochastic interaction\t1.9\t30\t0.927\t0.4044",
    };
    EXPECT_EQ(t.Run({"Y"}, {"A", "B"}), expected);
    EXPECT_EQ(t.Dialog.statusBar.SimpleText, "") << "cleared after the last variable";
}

// Whether `wanted` stands in the report as consecutive lines.
bool HasLines(const Lines& report, const Lines& wanted) {
    return std::search(report.begin(), report.end(), wanted.begin(), wanted.end()) != report.end();
}

long Count(const Lines& report, const std::string& line) { return std::count(report.begin(), report.end(), line); }

bool Mentions(const Lines& report, const std::string& text) {
    return std::any_of(report.begin(), report.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST(TwoWayRankAnova, HungarianReportOfConditionalGroups) {
    // Group 1 holds kCells (figures as above); group 2 seven cases; group 3 none.
    std::vector<test::TestVariable> variables = LayoutTable(kCells, 3);
    test::TestVariable wave{"WAVE", std::vector<std::string>(36, "1"), "1=első;/2=második;/3=harmadik;/", "codes"};
    for (int i = 0; i < 7; ++i) {
        for (std::size_t v = 0; v < 3; ++v) variables[v].Cells.push_back(std::to_string(i % 2 + 1));
        wave.Cells.push_back("2");
    }
    variables.push_back(wave);
    RankTable t(variables, false);
    t.Frame().DecimalSep = ',';
    const Lines expected = {
        "Elvégzett elemzés: kétszempontos rang-varianciaanalízis",
        "Feltételes csoportosító változó: WAVE",
        "",
        "Feltételes csoportok gyakoriságai",
        "Index\tCsoportnév   \tGyakoriság",
        "1\telső" + Blanks(18) + "\t36",
        "2\tmásodik" + Blanks(7) + "\t7",
        "3\tharmadik" + Blanks(6) + "\t0",
        "",
        "",
        "CSOPORTINDEX: 1.  CSOPORTNÉV: első",
        "",
        "A beolvasott összes eset száma:    43",
        "Az aktuális csoport elemszáma:      36",
        "",
        "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "1. csoportosító változó: A",
        "2. csoportosító változó: B",
        "",
        "Mintaelemszámok táblázata",
        "\tA" + Blanks(19) + "\tA B változó értékei",
        "Index\tcsoport       \t1\t2\t3\tÖsszesen",  // only ASCII capitals turn small
        "    1\tlow" + Blanks(18) + "\t6\t6\t6\t18",
        "    2\thigh" + Blanks(16) + "\t6\t6\t6\t18",
        "\tÖSSZESEN" + Blanks(8) + "\t12\t12\t12\t36",
        "",
        "",
        "FÜGGŐ VÁLTOZÓ: Y (var_1_long)",
        "Érvényes esetek száma: 36",
        "",
        "Átlagos mintaelemszám: n_átlag = 6,0",
        "",
        "Mivel n_átlag < 10, a kétszempontos rang VA érvényessége megkérdőjelezhető.",
        "SZTOCHASZTIKUS DOMINANCIA ÉRTÉKEK TÁBLÁZATA (Y)",
        "\t" + Blanks(15) + "\tA B változó értékei",
        "A" + Blanks(22) + "\t1\t2\t3\tÁTLAG",
        "low" + Blanks(18) + "\t0,326\t0,477\t0,646\t0,483",
        "high" + Blanks(16) + "\t0,234\t0,502\t0,815\t0,517",
        "ÁTLAG:         \t0,280\t0,490\t0,730",
        "",
        "Sztochasztikus homogenitás (SZTH) elemzés (mintaelemszámokkal arányos populációsúlyok)",
        "",
        "Kétszempontos rang-VA ÖSSZEFOGLALÓ TÁBLÁZATA (Y)",
        "Hatás          \tNullhipotézis                \tf1\tf2\t    F\tp-érték",
        "A" + Blanks(26) + "\tEgyszempontos SZTH (A)\t1,0\t30\t0,190\t0,6661",
        "B" + Blanks(26) + "\tEgyszempontos SZTH (B)\t1,8\t30\t13,824\t0,0001***",
        "A x B" + Blanks(13) + "\tNincs sztoch. interakció\t1,9\t30\t0,927\t0,4044",
        "",
        "",
        "CSOPORTINDEX: 2.  CSOPORTNÉV: második",
        "",
        "A beolvasott összes eset száma:    43",
        "Az aktuális csoport elemszáma:       7",
        "Az érvényes esetek száma: N = 7",
        "Mivel N kisebb, mint 8, nem végezhető elemzés.",
    };
    EXPECT_EQ(t.Run({"Y"}, {"A", "B"}, {"WAVE"}), expected);
}

TEST(TwoWayRankAnova, HtmlReportsCarryTheTablesAsTables) {
    RankTable t(LayoutTable(kCells, 3));
    t.Frame().OutputFormat = run::ReportFormat::Html;
    t.Run({"Y"}, {"A", "B"});
    const auto lines = io::ReadTextFile(t.Frame().ReportPath);
    ASSERT_TRUE(lines);
    std::string all;
    for (const std::string& line : *lines) all += line + "\n";
    EXPECT_NE(all.find("<TD>low" + Blanks(18) + "</TD><TD ALIGN=\"right\">0.326</TD><TD ALIGN=\"right\">0.477</TD><TD ALIGN=\"right\">0.646</TD><TD ALIGN=\"right\">0.483</TD>"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("<TD>No stochastic interaction</TD><TD ALIGN=\"right\">1.9</TD><TD ALIGN=\"right\">30</TD><TD ALIGN=\"right\">0.927</TD><TD ALIGN=\"right\">0.4044</TD>"),
              std::string::npos);
    EXPECT_NE(all.find("Values of variable &quot;B&quot;"), std::string::npos);
}

// Each refusal in both languages: its lines end the report, and no variable is analysed.
TEST(TwoWayRankAnova, RefusesRunsAndGroupsItCannotAnalyse) {
    struct Case {
        const char* name;
        std::vector<test::TestVariable> variables;
        Lines dependent, grouping;
        Lines english, hungarian;  // the report's last lines
    };
    const auto layout = [](const std::vector<std::vector<std::string>>& cells, int b) { return LayoutTable(cells, b); };
    std::vector<test::TestVariable> oneGroupB = layout(kCells, 3);
    std::fill(oneGroupB[2].Cells.begin(), oneGroupB[2].Cells.end(), "2");
    std::vector<test::TestVariable> oneGroupA = layout(kCells, 3);
    oneGroupA[1].Labels = "1=low;/";
    std::vector<std::vector<std::string>> zeroCell = kCells;
    zeroCell[4].clear();
    std::vector<std::vector<std::string>> twoInACell = kCells;
    twoInACell[2].resize(2);
    // 21 values of factor A, three cases in each of its cells with the two groups of B.
    std::vector<test::TestVariable> wide = layout(std::vector<std::vector<std::string>>(42, {"1", "2", "3"}), 2);
    wide[1].Labels = "";
    wide[1].Kind = "none";
    const Lines oneGroupHu = {"Ehhez a változóhoz csak 1 csoport van hozzárendelve.", "Ez az elemzés nem lesz végrehajtva.", ""};
    const Case cases[] = {
        {"no dependent variable", layout(kCells, 3), {}, {"A", "B"},
         {"Number of dependent variables is less than 1.", "No analysis is performed."},
         {"Nincs függő változó kiválasztva.", "Enélkül a program nem tud elemzést végezni."}},
        {"one grouping variable", layout(kCells, 3), {"Y"}, {"A"},
         {"Two grouping variables have not been selected.", "No analysis is performed."},
         {"Nincs 2 csoportosító változó kiválasztva.", "Enélkül a program nem tud elemzést végezni."}},
        {"factor B of one group", oneGroupB, {"Y"}, {"A", "B"},
         {"Grouping variable: B", "Only one group is assigned to this variable.", "No analysis is performed.", ""},
         {"Csoportosító változó: B", oneGroupHu[0], oneGroupHu[1], ""}},
        {"factor A of one group", oneGroupA, {"Y"}, {"A", "B"},
         {"Grouping variable: A", "Only one group is assigned to this variable.", "No analysis is performed.", ""},
         {"Csoportosító változó: A", oneGroupHu[0], oneGroupHu[1], ""}},
        {"an empty cell in the first pass", layout(zeroCell, 3), {"Y"}, {"A", "B"},
         {"    2\thigh" + Blanks(16) + "\t6\t0\t6\t12", "\tTOTAL" + Blanks(14) + "\t12\t6\t12\t30",
          "Incomplete design: zero value in a nonempty row and nonempty column.", "No analysis is performed.",
          "Incomplete design: zero value in a nonempty row and nonempty column.", "No analysis is performed."},
         {"    2\thigh" + Blanks(16) + "\t6\t0\t6\t12", "\tÖSSZESEN" + Blanks(8) + "\t12\t6\t12\t30",
          "Nem teljes elrendezés: üres cella egy vagy több nem üres sorban és oszlopban.",
          "Emiatt nem végezhető statisztikai elemzés.",
          "Nem teljes elrendezés: üres cella egy vagy több nem üres sorban és oszlopban.",
          "Emiatt nem végezhető statisztikai elemzés."}},
        {"21 groups of factor A", wide, {"Y"}, {"A", "B"},
         {"One of the grouping variables has more than 20 groups.", "No statistical analysis can be performed."},
         {"Az egyik csoportosító változónak több mint 20 csoportja van.", "Statisztikai elemzés nem végezhető."}},
        {"a cell of two cases in the first pass", layout(twoInACell, 3), {"Y"}, {"A", "B"},
         {"\tTOTAL" + Blanks(14) + "\t12\t12\t8\t32", "", "The smallest cell size is less than 3. No statistical analysis can be performed."},
         {"\tÖSSZESEN" + Blanks(8) + "\t12\t12\t8\t32", "",
          "A legkisebb mintaelemszám kisebb, mint 3. Statisztikai elemzés nem végezhető."}},
    };
    for (const Case& c : cases) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (english ? " (English)" : " (Hungarian)"));
            RankTable t(c.variables, english);
            const Lines report = t.Run(c.dependent, c.grouping);
            const Lines& tail = english ? c.english : c.hungarian;
            if (report.size() < tail.size()) {
                ADD_FAILURE() << "expected report.size() >= tail.size(), got "
                              << ::testing::PrintToString(report.size());
                continue;
            }
            EXPECT_EQ(Lines(report.end() - static_cast<std::ptrdiff_t>(tail.size()), report.end()), tail);
            EXPECT_FALSE(Mentions(report, english ? "DEPENDENT VARIABLE" : "FÜGGŐ VÁLTOZÓ"));
            EXPECT_FALSE(t.Frame().OutText.IsOpen()) << "closed and shown";
        }
    }
}

TEST(TwoWayRankAnova, TakesTheFirstAndLastGroupingVariablesAsFactors) {
    // Long short names are printed with their first letter only capital.
    std::vector<test::TestVariable> variables = LayoutTable(kCells, 3);
    variables[1].Name = "SEX";
    variables[2].Name = "GENDER";
    test::TestVariable middle{"MID", std::vector<std::string>(36, "")};
    middle.Cells[0] = "1";
    middle.Cells[1] = "2";
    variables.insert(variables.begin() + 2, middle);
    RankTable t(variables);
    const Lines summary = {"SEX" + Blanks(22) + "\tSTH of Factor A levels\t1.0\t30\t0.190\t0.6661",
                           "Gender" + Blanks(16) + "\tSTH of Factor B levels\t1.8\t30\t13.824\t0.0001***",
                           "SEX x Gend." + Blanks(7) + "\tNo stochastic interaction\t1.9\t30\t0.927\t0.4044"};
    const Lines report = t.Run({"Y"}, {"SEX", "GENDER"});
    EXPECT_TRUE(HasLines(report, {"1-st grouping variable: SEX", "2-nd grouping variable: Gender"}));
    EXPECT_TRUE(HasLines(report, summary));
    // The dialog takes two grouping variables; a third mark between them, with its missing values,
    // changes nothing.
    t.Program().Table.VariableRoleTable[3] = 'G';
    RunTwoWayRankAnova(t.Program());
    EXPECT_EQ(t.ReportBody(kRankAnovaTitle), report);
}

TEST(TwoWayRankAnova, AnalysesAGroupOfTwentyThousandCasesAndRefusesOneMore) {
    test::TestVariable y{"Y", {}}, a{"A", {}}, b{"B", {}};
    for (int row = 0; row < 20001; ++row) {
        y.Cells.push_back(std::to_string(row % 97));
        a.Cells.push_back(std::to_string(row % 2 + 1));
        b.Cells.push_back(std::to_string(row / 2 % 2 + 1));
    }
    b.Cells.back() = "";
    RankTable t({y, a, b});
    const Lines limit = t.Run({"Y"}, {"A", "B"});
    EXPECT_TRUE(HasLines(limit, {"Number of acceptable cases: 20000"}));
    EXPECT_TRUE(Mentions(limit, "SUMMARY TABLE OF TWO-WAY RANK ANOVA"));
    t.Data().SetCell(3, 20001, "1");
    const Lines beyond = t.Run({}, {});
    EXPECT_EQ(Lines(beyond.end() - 2, beyond.end()),
              (Lines{"Number of cases without missing values: N = 20001", "Since N is too big (> 20000), no analysis is performed."}));
    EXPECT_FALSE(Mentions(beyond, "TABLE OF SAMPLE SIZES"));
}

TEST(TwoWayRankAnova, AverageCellSizeBelowSixRefusesTheVariable) {
    // 2 x 5 cells of six cases, one of five: n_average = 59 / 10.
    std::vector<std::vector<std::string>> cells(10, {"1", "2", "3", "4", "5", "6"});
    cells[9].pop_back();
    RankTable t(LayoutTable(cells, 5));
    const Lines report = t.Run({"Y"}, {"A", "B"});
    EXPECT_EQ(Lines(report.end() - 3, report.end()),
              (Lines{"Average sample size: n_average = 5.9", "",
                     "Since n_average is less than 6, a meaningful analysis cannot be performed."}));
}

TEST(TwoWayRankAnova, AVariablesMissingValuesCanEmptyItsCells) {
    // Seven cases per cell. Y2 keeps two cases of cell (1, 1); Y3 has no case in column 3.
    std::vector<std::vector<std::string>> cells;
    for (int k = 0; k < 6; ++k) {
        cells.push_back({});
        for (int i = 0; i < 7; ++i) cells.back().push_back(std::to_string((k * 7 + i * 3) % 11));
    }
    std::vector<test::TestVariable> variables = LayoutTable(cells, 3);
    test::TestVariable y2 = variables[0], y3 = variables[0];
    y2.Name = "Y2";
    y3.Name = "Y3";
    for (int i = 2; i < 7; ++i) y2.Cells[static_cast<std::size_t>(i)] = "";
    for (std::size_t row = 0; row < y3.Cells.size(); ++row) {
        if (variables[2].Cells[row] == "3") y3.Cells[row] = "";
    }
    variables.push_back(y2);
    variables.push_back(y3);
    RankTable t(variables);
    const Lines report = t.Run({"Y2", "Y3"}, {"A", "B"});
    const auto y3At = std::find(report.begin(), report.end(), "DEPENDENT VARIABLE: Y3");
    ASSERT_NE(y3At, report.end());
    const Lines y2Lines(report.begin(), y3At), y3Lines(y3At, report.end());
    // The frequency table of the acceptable cases says it, and so does the analysis.
    EXPECT_EQ(Count(y2Lines, "The smallest cell size is less than 3. No statistical analysis can be performed."), 2);
    EXPECT_TRUE(HasLines(y2Lines, {"Number of acceptable cases: 37", "Number of cases excluded: 5", "",
                                   "Average sample size: n_average = 6.2", "",
                                   "Since n_average is less than 10, this may invalidate the results of the analysis.",
                                   "TWO-WAY FREQUENCY TABLE OF ACCEPTABLE CASES"}));
    EXPECT_TRUE(HasLines(y2Lines, {"    1\tlow" + Blanks(18) + "\t2\t7\t7\t16"}));
    EXPECT_EQ(Lines(y3Lines.end() - 2, y3Lines.end()),
              (Lines{"Incomplete design: empty row or empty column.", "No analysis is performed."}));
    EXPECT_FALSE(Mentions(report, "SUMMARY TABLE"));
}

// Y as kCells; Y2 at best "*" (factor A), Y3 "+" on all three tests:
//   source("tests/oracles/stochastic_anova.R"); A <- rep(1:2, each = 18); B <- rep(rep(1:3, each = 6), 2)
//   r <- stochastic_anova(y, A, B, 2, 3); pf(r$F, r$df1, r$df2, lower.tail = FALSE)
//     Y2: F 4.7281672817 2.5751270370 0.1044785921, p 0.03769026309 0.09448891131 0.89754108817
//     Y3: F 3.842496766 3.018598356 2.615973707, df1 1 1.963653917 1.864117609,
//         p 0.05931435588 0.06476504442 0.09303137593
std::vector<test::TestVariable> FilterTable() {
    std::vector<test::TestVariable> variables = LayoutTable(kCells, 3);
    variables.push_back({"Y2", {"0.4", "-1.5", "-0.3", "0.2", "-0.5", "0.3", "-0.9", "-0.4", "0.7", "0.7", "1", "0.4",
                                "-1.2", "0.2", "0", "-1.4", "-0.7", "0.8", "-0.5", "0.2", "1.1", "-0.4", "-1.2", "1.6",
                                "1.7", "0.4", "0.8", "0.5", "0.4", "1.2", "1.2", "-0.1", "0.5", "0.9", "0.5", "-1.7"}});
    variables.push_back({"Y3", {"-1.2", "-0.2", "0.3", "-1.7", "-2", "-2.4", "0.3", "0", "1.4", "0.4", "-0.3", "0.7",
                                "1.8", "-0.7", "0.3", "0.5", "0.4", "-0.2", "-0.7", "1.3", "-0.5", "-3.9", "-0.4", "-0.7",
                                "0.5", "-1.5", "-2.4", "1.9", "-0.2", "-0.8", "-0.3", "-1", "-1.3", "-0.2", "-2.2", "-0.6"}});
    return variables;
}

TEST(TwoWayRankAnova, TheSignificanceFilterKeepsVariablesWithAMarkAboveItsLevel) {
    struct Level {
        int level;
        std::string percent;
        bool y2, y3;  // copied into the report (Y always is)
    };
    for (const Level& l : {Level{0, "10%", true, true}, Level{1, "5%", true, false}, Level{2, "1%", false, false}}) {
        SCOPED_TRACE(l.percent);
        RankTable t(FilterTable());
        t.Filter(l.level);
        const Lines report = t.Run({"Y", "Y2", "Y3"}, {"A", "B"});
        EXPECT_TRUE(HasLines(report, {"Results for a dependent variable are not reported unless at least one",
                                      "test of group comparison is significant at level " + l.percent + ".",
                                      "Lack of significance can also be due to incomplete designs.", ""}));
        EXPECT_TRUE(Mentions(report, "DEPENDENT VARIABLE: Y (var_1_long)"));
        EXPECT_EQ(Mentions(report, "DEPENDENT VARIABLE: Y2"), l.y2);
        EXPECT_EQ(Mentions(report, "DEPENDENT VARIABLE: Y3"), l.y3);
        if (l.y3) {
            EXPECT_TRUE(HasLines(report, {"A" + Blanks(26) + "\tSTH of Factor A levels\t1.0\t30\t3.842\t0.0593+",
                                          "B" + Blanks(26) + "\tSTH of Factor B levels\t2.0\t30\t3.019\t0.0648+",
                                          "A x B" + Blanks(13) + "\tNo stochastic interaction\t1.9\t30\t2.616\t0.0930+"}));
        }
    }
}

// Long form for the inter-rater mode: eight cases rated three times (as in the inter-rater
// module's tests, psych::ICC figures there), case 9 rated once, and a row without its rater.
// Case 2's codes include 2.5 and case 4's 3.5: halves go to the even neighbour. The case code's
// group definition has a single group, which the inter-rater mode does not read.
std::vector<test::TestVariable> RatingVariables() {
    const std::vector<double> wide = {1, 2, 1, 2, 2, 3, 3, 4, 3, 4, 3, 5, 5, 6, 5, 6, 5, 7, 7, 8, 6, 8, 9, 9};
    test::TestVariable r1{"R1", {}}, r2{"R2", {}}, r3{"R3", {}}, code{"CASE", {}, "1=one;/", "codes"}, rater{"RATER", {}};
    for (std::size_t i = 0; i < wide.size(); ++i) {
        r1.Cells.push_back(std::to_string(static_cast<int>(wide[i])));
        const std::size_t c = i / 3 + 1;
        // R2: cases 1-4 rated twice; R3: case 1 three times, cases 2-3 twice and case 4 once.
        r2.Cells.push_back(c <= 4 && i % 3 < 2 ? std::to_string(static_cast<int>(wide[i]) + static_cast<int>(i % 2)) : "");
        r3.Cells.push_back(c == 1 || (c <= 3 && i % 3 < 2) ? std::to_string(static_cast<int>(wide[i])) : (c == 4 && i % 3 == 0 ? "4" : ""));
        code.Cells.push_back(c == 2 && i % 3 == 1 ? "2.5" : c == 4 && i % 3 == 2 ? "3.5" : std::to_string(c));
        rater.Cells.push_back(std::to_string(i % 3 + 1));
    }
    for (test::TestVariable* v : {&r1, &r2, &r3}) v->Cells.push_back("5");
    code.Cells.push_back("9");
    rater.Cells.push_back("1");
    for (test::TestVariable* v : {&r1, &r2, &r3}) v->Cells.push_back("1");
    code.Cells.push_back("1");
    rater.Cells.push_back("");
    return {r1, r2, r3, code, rater};
}

TEST(TwoWayRankAnova, TwentyThreeInTheTrimmingFieldComputesTheIntraclassCorrelation) {
    RankTable t(RatingVariables());
    t.Dialog.trimPercent.Text = "23";
    t.Filter(2);
    const Lines report = t.Run({"R1", "R2", "R3"}, {"CASE", "RATER"});
    // psych::ICC(wide, lmer = FALSE)$results["Single_raters_absolute", c("ICC", "F", "p")]
    //   0.9094827586 31.14285714 3.627644101e-08; anova(lm(rating ~ factor(case), long)): Mean Sq
    //   18.166666667 and 0.583333333; ICC(U) (18.166666667 - 8/7 * 0.583333333) / (18.166666667 + 16/7 * 0.583333333)
    const Lines expected = {
        "Analysis performed: intraclass correlation of ratings (23 in the trimming field)",
        "Total number of cases read:    26",
        "",
        "Notation:  +: p < 0.10  *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "",
        "DEPENDENT VARIABLE: R1 (var_1_long)",
        "Number of acceptable cases: 25",
        "",
        "Number of different cases with at least two raters = 8",
        "Number of different ratings = 24",
        "MSB = \t18.167\tMSW = \t0.583",
        "ANOVA:    \tF(7; 16) = \t31.143\tp = 0.0000***",
        "Intraclass correlation:\tICC = \t0.909\tp = 0.0000***",
        "Adjusted ICC:             \tICC(U) = \t0.897\tp = 0.0000***",
        "",
        "",
        "DEPENDENT VARIABLE: R2",
        "Number of acceptable cases: 9",
        "Number of cases excluded: 16",
        "",
        "Number of different cases with at least two raters = 4",
        "Number of different ratings = 8",
    };
    ASSERT_GE(report.size(), expected.size());
    EXPECT_EQ(Lines(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // R3's seven ratings of cases rated twice do not pass the filter; nor does the notice show.
    EXPECT_FALSE(Mentions(report, "R3"));
    EXPECT_FALSE(Mentions(report, "Results for a dependent variable"));
    EXPECT_FALSE(Mentions(report, "TABLE"));

    t.Dialog.significanceFilter.Checked = false;
    const Lines unfiltered = t.Run({}, {});
    EXPECT_EQ(Lines(unfiltered.end() - 7, unfiltered.end()),
              (Lines{"DEPENDENT VARIABLE: R3", "Number of acceptable cases: 9", "Number of cases excluded: 16", "", "",
                     "Number of cases with at least two raters: N = 7", "Since N is less than 8, no analysis is performed."}));
}

TEST(TwoWayRankAnova, ATrimmingPercentLeftByAnotherAnalysisDoesNotCarryOver) {
    RankTable t(RatingVariables());
    const auto choose = [&](int code) { t.Dialog.analysis.Choose(code - FirstAnalysisCode); };
    const auto firstLine = [&] {
        const Lines report = t.Run({}, {});
        return report.empty() ? std::string() : report.front();
    };
    // 23% trimming used by a two-way comparison, then the rank comparison chosen: back to 0.
    choose(TwoWayIndependentCode);
    t.Dialog.trimPercent.Text = "23";
    MoveToRole(t.Dialog, {"R1"}, t.Dialog.dependentArrow);
    MoveToRole(t.Dialog, {"CASE", "RATER"}, t.Dialog.groupingArrow);
    t.Dialog.runButton.Click();
    choose(TwoWayRankCode);
    EXPECT_EQ(t.Dialog.trimPercent.Text, "0");
    EXPECT_EQ(firstLine(), "Analysis performed: two-way rank ANOVA");
    // 23 set after that run, while another analysis shows: the user's choice, kept.
    choose(TwoWayIndependentCode);
    t.Dialog.trimPercent.Text = "23";
    choose(TwoWayRankCode);
    EXPECT_EQ(t.Dialog.trimPercent.Text, "23");
    EXPECT_EQ(firstLine(), "Analysis performed: intraclass correlation of ratings (23 in the trimming field)");
    // A run of the rank comparison itself keeps its value.
    t.Dialog.FormActivate();
    EXPECT_EQ(t.Dialog.trimPercent.Text, "23");
}

TEST(TwoWayRankAnova, OtherTrimmingValuesKeepTheRankAnalysis) {
    for (const char* trim : {"22", "24"}) {
        SCOPED_TRACE(trim);
        RankTable t(LayoutTable(kCells, 3));
        t.Dialog.trimPercent.Text = trim;
        EXPECT_TRUE(Mentions(t.Run({"Y"}, {"A", "B"}), "SUMMARY TABLE OF TWO-WAY RANK ANOVA"));
    }
}

// Factor B of `groups` groups of observed values, the first labelled Female; factor A low and high.
struct TableWriters : test::TestTable {
    explicit TableWriters(int groups) : TestTable({}) {
        Program().Table.vnam = {"", "GROUP", "Sex"};
        a.Kind = table::CodingKind::Codes;
        a.GroupNames = {"low", "high"};
        b.Kind = table::CodingKind::Observed;
        for (int g = 1; g <= groups; ++g) b.GroupNames.push_back(g == 1 ? "Female" : std::to_string(g));
        factors = {1, 2, &a, &b, 2, groups};
    }
    table::CodingSlot a, b;
    RankFactors factors;
    run::FilteredReport out{false, 0};
};

TEST(RankAnovaTables, CountTablesComeInBlocksOfSevenColumnsWithLongLabelsInSmallLetters) {
    TableWriters t(8);
    CellCounts n(2, 8);
    for (int j = 0; j < 8; ++j) n(0, j) = n(1, j) = 3;
    t.out.Begin();
    EXPECT_TRUE(WriteRankCountTable(t.Program(), t.out, t.factors, n, 48));
    const std::string low = "    1\tlow" + Blanks(18), high = "    2\thigh" + Blanks(16), total = "\tTOTAL" + Blanks(14);
    const Lines expected = {"Index\tgroups        \tfemale\t2\t3\t4\t5\t6\t7",
                            low + "\t3\t3\t3\t3\t3\t3\t3",
                            high + "\t3\t3\t3\t3\t3\t3\t3",
                            total + "\t6\t6\t6\t6\t6\t6\t6",
                            "",
                            "Index\tgroups        \t8\tTOTAL",
                            low + "\t3\t24",
                            high + "\t3\t24",
                            total + "\t6\t48"};
    EXPECT_EQ(t.out.Lines(), expected);

    n(1, 3) = 0;
    t.out.Begin();
    EXPECT_FALSE(WriteRankCountTable(t.Program(), t.out, t.factors, n, 45)) << "an empty cell inside the design";
    n(1, 3) = 3;
    for (int j = 0; j < 8; ++j) n(1, j) = 0;
    t.out.Begin();
    EXPECT_TRUE(WriteRankCountTable(t.Program(), t.out, t.factors, n, 24)) << "an empty row is outside it";
}

TEST(RankAnovaTables, DominanceTablesComeInBlocksOfSixColumnsTheLastWithTheAverages) {
    TableWriters t(12);
    std::vector<double> effects;
    for (int k = 0; k < 24; ++k) effects.push_back(k < 12 ? 0.25 : 0.75);
    effects[0] = 0.000004;  // below 1e-5: zero
    t.out.Begin();
    WriteDominanceTable(t.Program(), t.out, t.factors, "Y", effects);
    const std::string groups = Blanks(15) + "\tValues of variable \"Sex\"";
    const std::string quarters = "\t0.250\t0.250\t0.250\t0.250\t0.250";
    const Lines expected = {
        "TABLE OF STOCHASTIC DOMINANCES for variable \"Y\"",
        groups,
        "GROUP" + Blanks(14) + "\tFemale\t2\t3\t4\t5\t6",
        "low" + Blanks(18) + "\t0" + quarters,
        "high" + Blanks(16) + "\t0.750\t0.750\t0.750\t0.750\t0.750\t0.750",
        "AVERAGE:         \t0.375\t0.500\t0.500\t0.500\t0.500\t0.500",
        groups,
        "GROUP" + Blanks(14) + "\t7\t8\t9\t10\t11\t12\tAVERAGE",
        "low" + Blanks(18) + "\t0.250" + quarters + "\t0.229",
        "high" + Blanks(16) + "\t0.750\t0.750\t0.750\t0.750\t0.750\t0.750\t0.750",
        "AVERAGE:         \t0.500\t0.500\t0.500\t0.500\t0.500\t0.500",
        "",
    };
    EXPECT_EQ(t.out.Lines(), expected);
}

TEST(RankAnovaTables, InteractionNamesKeepFiveLettersTheFifthAFullStop) {
    const std::pair<std::string, std::string> names[] = {
        {"Sex", "Sex"}, {"GROUP", "GROU."}, {"ABC_D", "ABC_D"}, {"Gender", "Gend."}, {"Schooling", "Scho."}};
    for (const auto& [name, part] : names) EXPECT_EQ(InteractionNamePart(name), part) << name;
}

}  // namespace
}  // namespace tesmora::comparisons
