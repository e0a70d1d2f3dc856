// The run of the two-way comparison of independent samples (code 23): the whole report, the
// refusals, the design checks of groups and variables, the layouts of the ANOVA table and of wide
// tables, the conditional groups and the significance filter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comparisons/TwoWayRun.hpp"

namespace tesmora::comparisons {
namespace {

using test::Has;
using test::Lines;
using test::twoway::Section;
using test::TwoWayTable;

// The unbalanced 2 x 3 design of tests/oracles/twoway_unweighted_means.R and a 23rd case whose
// dependent value is missing. A is coded by its values, SCHOOL by labels.
std::vector<test::TestVariable> Unbalanced() {
    // The 23 Y values follow the case order of the factors below, which are written as runs of a
    // value and a count: A is 1 for cases 1–10, 2 for cases 11–22 and 1 again for case 23. Case 23
    // falls in cell (1, LOWER) with an empty Y, so the table of sample sizes shows 4 there and 11
    // in row 1, while the frequency table of acceptable cases shows 3 and 10, with 22 acceptable
    // cases and 1 excluded.
    return {{"Y", {"4", "5", "6", "7", "8", "6", "9", "10", "3", "4", "6", "7", "8", "7", "9", "5", "6", "4", "8", "9",
                   "10", "7", ""}},
            test::Factor("A", {{"1", 10}, {"2", 12}, {"1", 1}}),
            test::Factor("SCHOOL", {{"1", 3}, {"2", 5}, {"3", 2}, {"1", 5}, {"2", 3}, {"3", 4}, {"1", 1}},
                   "1=LOWER;/2=MIDDLE;/3=HIGHEST;/")};
}

// A 2 x 2 design of two cases per cell: A = 1 1 1 1 2 2 2 2, B = 1 1 2 2 1 1 2 2.
std::vector<test::TestVariable> TwoByTwo(const std::vector<std::pair<std::string, Lines>>& dependents) {
    // Each dependent comes first, in the given order, so callers give one "X" role per dependent
    // before the two "G" roles of A and B.
    std::vector<test::TestVariable> variables;
    for (const auto& [name, values] : dependents) variables.push_back({name, values});
    // A runs as four cases of 1, then four of 2; with B's runs of two this puts exactly two cases
    // in each of the four cells, e.g. cases 1–2 in (1, 1) and cases 7–8 in (2, 2).
    variables.push_back(test::Factor("A", {{"1", 4}, {"2", 4}}));
    variables.push_back(test::Factor("B", {{"1", 2}, {"2", 2}, {"1", 2}, {"2", 2}}));
    return variables;
}

// The same data and long names are run once per language; the expected reports differ in wording,
// in the decimal separator and in a few header layouts, while every number is the same.
TEST(TwoWayComparison, ReportsTheDesignTablesMeansAndTheAnovaInBothLanguages) {
    // The mean squares, F and p: MS_A, MS_B by the script's unweighted means, MS_AB =
    // anova(lm(y ~ A + B), lm(y ~ A * B))[2, "Sum of Sq"] / 2 = 27.4835040984, MS_E 1.54375 of
    // anova(lm(y ~ A * B)) (tests/oracles/twoway_unweighted_means.R, "unbalanced 2 x 3").
    const Lines english = {
        "Total number of cases read:    23",
        "",
        "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "1-ST GROUPING VARIABLE: A",
        "2-ND GROUPING VARIABLE: School (school type)",
        "",
        "TABLE OF SAMPLE SIZES",
        "A                   \tGroups/categories of variable: \"School\"",
        "Index\tvalues        \tLOWER\tmiddle\thighest\tTOTAL",
        "    1\t1                      \t4\t5\t2\t11",
        "    2\t2                      \t5\t3\t4\t12",
        "\tTOTAL              \t9\t8\t6\t23",
        "",
        "",
        "DEPENDENT VARIABLE: Y (score)",
        "Number of acceptable cases: 22",
        "Number of cases excluded: 1",
        "",
        "TWO-WAY FREQUENCY TABLE OF ACCEPTABLE CASES",
        "A                   \tGroups/categories of variable: \"School\"",
        "Index\tvalues        \tLOWER\tmiddle\thighest\tTOTAL",
        "    1\t1                      \t3\t5\t2\t10",
        "    2\t2                      \t5\t3\t4\t12",
        "\tTOTAL              \t8\t8\t6\t22",
        "",
        "TABLE OF MEANS for variable\"Y\"",
        "                    \t\tGroups/categories of variable: \"School\"",
        "Index\tA                      \tLOWER\tMIDDLE\tHIGHEST\tAVERAGE",
        "    1\t1                      \t5.000\t8.000\t3.500\t5.500",
        "    2\t2                      \t7.400\t5.000\t8.500\t6.967",
        "\tAVERAGE:         \t6.200\t6.500\t6.000",
        "",
        "TABLE OF STANDARD DEVIATIONS for variable \"Y\"",
        "                    \t\tGroups/categories of variable: \"School\"",
        "Index\tA                      \tLOWER\tMIDDLE\tHIGHEST",
        "    1\t1                      \t1.000\t1.581\t0.707",
        "    2\t2                      \t1.140\t1.000\t1.291",
        "TABLE OF TWO-WAY ANOVA (unweighted-means analysis) for variable \"Y\"",
        "Source of variation\tdf\tMean square\t    F\tp-value\tOmega2\tEta2_partial",
        "A                          \t1\t10.657        \t6.903\t0.018*\t 0.098\t 0.301",
        "School                \t2\t0.410          \t0.265\t0.770\t 0.000\t 0.032",
        "A x Schoo           \t2\t27.484        \t17.803\t0.000***\t 0.560\t 0.690",
        "Error term \t16\t1.544",
        "--------------------",
        "Omega2 is the adjusted R square if the between-subjects factor of the ANOVA is measured (that is not "
        "manipulated).",
        "Eta2_partial = partial eta squared, is the explained variance proportion (that is R square)",
        "belonging to the effect if both factors of the 2-way ANOVA are manipulated/extrinsic.",
        // tests/oracles/twoway_robust.R, "unbalanced 2 x 3": the cell (1, 3) of 3 and 4 has no spread
        // of deviations and takes 0.33 x the smallest SD of the others ("with the substitute SD")
        "",
        "Testing the homogeneity of variances -- Levene test: F(5; 16.0) = 0.557   (p = 0.7311)",
        "Cell statistics",
        "Index: \t(1, 1)\t(1, 2)\t(1, 3)\t(2, 1)\t(2, 2)\t(2, 3)",
        "Size:\t3\t5\t2\t5\t3\t4",
        "Mean:\t5.000\t8.000\t3.500\t7.400\t5.000\t8.500",
        "SD:\t1.000\t1.581\t0.707\t1.140\t1.000\t1.291",
        "",
        // welchA, welchB and johansen regression of the same
        "ROBUST TWO-WAY ANOVA for variable \"Y\"",
        " - Welch's test for the main effect of A: F(1; 14.1) = 9.248   (p = 0.0087)**",
        " - Welch's test for the main effect of School: F(2; 9.4) = 0.312   (p = 0.7392)",
        " - Johansen's test for the A x School interaction: Chi2(2) = 20.286 (p = 0.0000)***",
    };
    // Besides the translated words, the Hungarian report writes decimals with a comma, matching
    // the ',' separator passed to the table below.
    const Lines hungarian = {
        "A beolvasott összes eset száma:    23",
        "",
        "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
        "",
        "1. csoportosító változó: A",
        "2. csoportosító változó: School (school type)",
        "",
        "Mintaelemszámok táblázata",
        "\tA                   \t'School' szerinti csoportok",
        "Index\tértékek       \tLOWER\tmiddle\thighest\tÖSSZESEN",
        "    1\t1                      \t4\t5\t2\t11",
        "    2\t2                      \t5\t3\t4\t12",
        "\tÖSSZESEN        \t9\t8\t6\t23",
        "",
        "",
        "FÜGGŐ VÁLTOZÓ: Y (score)",
        "Érvényes esetek száma: 22",
        "Érvénytelen esetek száma: 1",
        "",
        "AZ ÉRVÉNYES ESETEK KÉTSZEMPONTOS GYAKORISÁGI TÁBLÁZATA",
        "\tA                   \t'School' szerinti csoportok",
        "Index\tértékek       \tLOWER\tmiddle\thighest\tÖSSZESEN",
        "    1\t1                      \t3\t5\t2\t10",
        "    2\t2                      \t5\t3\t4\t12",
        "\tÖSSZESEN        \t8\t8\t6\t22",
        "",
        "MINTAÁTLAGOK TÁBLÁZATA (Y)",
        "                    \t\t'School' szerinti csoportok",
        "Index\tA                      \tLOWER\tMIDDLE\tHIGHEST\tÁTLAG",
        "    1\t1                      \t5,000\t8,000\t3,500\t5,500",
        "    2\t2                      \t7,400\t5,000\t8,500\t6,967",
        "\tÁTLAG:         \t6,200\t6,500\t6,000",
        "",
        "MINTASZÓRÁSOK TÁBLÁZATA (Y)",
        "                    \t\t'School' szerinti csoportok",
        "Index\tA                      \tLOWER\tMIDDLE\tHIGHEST",
        "    1\t1                      \t1,000\t1,581\t0,707",
        "    2\t2                      \t1,140\t1,000\t1,291",
        "Varianciaanalízis összefoglaló táblázata (súlyozatlan átlagok módszere)",
        "Szóródás oka\tf\tSzórásnégyzet\t    F\tp-érték\tOmega2\tEta2_parc",
        "A                          \t1\t10,657        \t6,903\t0,018*\t 0,098\t 0,301",
        "School                \t2\t0,410          \t0,265\t0,770\t 0,000\t 0,032",
        "A x Schoo           \t2\t27,484        \t17,803\t0,000***\t 0,560\t 0,690",
        "Hibatag     \t16\t1,544",
        "--------------------",
        "Omega2 lényegében korrigált R-négyzet, ha a VA mindkét szempontja mért (vagyis nem manipulált).",
        "Eta2_parc = parciális eta-négyzet, mely megegyezik a hatás által megmagyarázott varianciaaránnyal",
        "(azaz R-négyzettel), ha a VA mindkét szempontja manipulált (extrinzik).",
        "",
        "Szóráshomogenitás tesztelése -- Levene-próba: F(5; 16,0) = 0,557   (p = 0,7311)",
        "Cellastatisztikák",
        "Index: \t(1, 1)\t(1, 2)\t(1, 3)\t(2, 1)\t(2, 2)\t(2, 3)",
        "n:\t3\t5\t2\t5\t3\t4",
        "Átlag:\t5,000\t8,000\t3,500\t7,400\t5,000\t8,500",
        "Szórás:\t1,000\t1,581\t0,707\t1,140\t1,000\t1,291",
        "",
        "ROBUSZTUS kétszempontos varianciaanalízis (Y)",
        " - Welch-próba az A csoporthatás tesztelésére: F(1; 14,1) = 9,248   (p = 0,0087)**",
        " - Welch-próba a School csoporthatás tesztelésére: F(2; 9,4) = 0,312   (p = 0,7392)",
        " - Johansen-próba az A x School interakció tesztelésére: Khi2(2) = 20,286 (p = 0,0000)***",
    };
    // The separator is chosen together with the language, so the Hungarian pass writes its numbers
    // with a comma.
    for (const bool inEnglish : {true, false}) {
        SCOPED_TRACE(inEnglish ? "English" : "Hungarian");
        TwoWayTable t(Unbalanced(), inEnglish, inEnglish ? '.' : ',');
        // Long names are given by the variable's position, counting from 1: position 1 is Y and
        // position 3 is SCHOOL. They appear in parentheses after the name in the headings.
        t.LongName(1, "score");
        t.LongName(3, "school type");
        // In the roles, "X" marks a dependent and "G" a grouping variable, in the variables'
        // order; the first "G" is the row factor and the second the column factor.
        EXPECT_EQ(t.Run({"X", "G", "G"}), inEnglish ? english : hungarian);
        // Beyond the report, the run must leave the data as it was, clear the status text after
        // the last variable and leave no temporary output file in the program directory.
        EXPECT_TRUE(t.f.Data().Unchanged());
        EXPECT_EQ(t.Dialog.statusBar.SimpleText, "") << "cleared after the last variable";
        EXPECT_FALSE(std::filesystem::exists(t.f.ProgDir() / "$QEVoutt.tmp"));
    }
}

// Each refusal is checked in both languages. The expected lines are the whole report after its
// title, so nothing may follow the refusal message.
TEST(TwoWayComparison, RefusesWithoutItsRolesOrGroups) {
    struct Case {
        const char* name;
        Lines roles;
        std::vector<test::TestVariable> variables;
        Lines english, hungarian;  // the whole report after the title
    };
    // With every A value set to 1, the row factor has a single group, and the run stops at the
    // design check before any table is written.
    std::vector<test::TestVariable> oneGroupOfA = Unbalanced();
    std::fill(oneGroupOfA[1].Cells.begin(), oneGroupOfA[1].Cells.end(), "1");
    // All SCHOOL values become 2 and only label 2 is kept, so the column factor has one group; the
    // refusal still names the variable with its long name.
    std::vector<test::TestVariable> oneGroupOfB = Unbalanced();
    std::fill(oneGroupOfB[2].Cells.begin(), oneGroupOfB[2].Cells.end(), "2");
    oneGroupOfB[2].Labels = "2=MIDDLE;/";
    // 20,001 cases of Y = 1 with A cycling over 0, 1 and B over 0, 1, 2 give a full design. The
    // only reason to refuse is the case count, which is one above the 20,000 limit named in the
    // message.
    std::vector<test::TestVariable> tooMany = {{"Y", Lines(20001, "1")}, {"A", {}}, {"B", {}}};
    for (int c = 0; c < 20001; ++c) {
        tooMany[1].Cells.push_back(std::to_string(c % 2));
        tooMany[2].Cells.push_back(std::to_string(c % 3));
    }
    // The two role-based refusals stop before any header. The one-group refusals end with a blank
    // line. The size refusal first prints the case count and the notation line.
    const Case cases[] = {
        {"no dependent variable", {"", "G", "G"}, Unbalanced(),
         {"Number of dependent variables is less than 1.", "No analysis is performed."},
         {"Nincs függő változó kiválasztva.", "Enélkül a program nem tud elemzést végezni."}},
        {"one grouping variable", {"X", "G", ""}, Unbalanced(),
         {"Two grouping variables have not been selected.", "No analysis is performed."},
         {"Nincs 2 csoportosító változó kiválasztva.", "Enélkül a program nem tud elemzést végezni."}},
        {"factor A of one group", {"X", "G", "G"}, oneGroupOfA,
         {"Grouping variable: A", "Only one group is assigned to this variable.", "No analysis is performed.", ""},
         {"Csoportosító változó: A", "Ehhez a változóhoz csak 1 csoport van hozzárendelve.",
          "Ez az elemzés nem lesz végrehajtva.", ""}},
        {"factor B of one group", {"X", "G", "G"}, oneGroupOfB,
         {"Grouping variable: School (school type)", "Only one group is assigned to this variable.",
          "No analysis is performed.", ""},
         {"Csoportosító változó: School (school type)", "Ehhez a változóhoz csak 1 csoport van hozzárendelve.",
          "Ez az elemzés nem lesz végrehajtva.", ""}},
        {"20,001 usable cases", {"X", "G", "G"}, tooMany,
         {"Total number of cases read: 20001", "", "Notation:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
          "Number of cases without missing values: N = 20001", "Since N is too big (> 20000), no analysis is performed."},
         {"A beolvasott összes eset száma: 20001", "", "Jelölés:  +: p < 0.10   *: p < 0.05   **: p < 0.01   ***: p < 0.001",
          "Az érvényes esetek száma: N = 20001", "Mivel N nagyobb, mint 20000, nem végezhető elemzés."}},
    };
    // Every case runs in both languages. Each run builds a fresh table, so no state carries over
    // from one refusal to the next.
    for (const Case& c : cases) {
        for (const bool inEnglish : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (inEnglish ? " English" : " Hungarian"));
            TwoWayTable t(c.variables, inEnglish);
            t.LongName(3, "school type");
            EXPECT_EQ(t.Run(c.roles), inEnglish ? c.english : c.hungarian);
            // Even a refused run ends by showing the report form, so the last form shown must be
            // the text editor.
            EXPECT_EQ(t.f.host.ShownForms().back(), "TTextEdForm") << "the report is closed and shown";
            EXPECT_TRUE(t.f.Data().Unchanged());
        }
    }
}

// Three incomplete designs are covered: an empty inner cell in a 2 x 3, the same in a 12 x 2 whose
// table is wide, and a single-case row that is dropped instead of refusing the analysis.
TEST(TwoWayComparison, IncompleteDesigns) {
    // A 2 x 3 whose cell (1, 3) is empty while row 1 and column 3 have cases: the table of means
    // shows 0 there, then the four note lines, and no ANOVA.
    TwoWayTable emptyCell({{"Y", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
                           test::Factor("A", {{"1", 4}, {"2", 6}}),
                           test::Factor("B", {{"1", 2}, {"2", 2}, {"1", 2}, {"2", 2}, {"3", 2}})});
    // The runs of B put cases 1–4 in (1, 1) and (1, 2), and cases 5–10 in (2, 1), (2, 2) and (2,
    // 3). So row 1 means are (1 + 2) / 2 = 1.5 and (3 + 4) / 2 = 3.5, and row 2 means are 5.5, 7.5
    // and 9.5. The empty cell is printed as 0.0000.
    EXPECT_EQ(Section(emptyCell.Run({"X", "G", "G"}), "TABLE OF MEANS for variable\"Y\""),
              (Lines{"TABLE OF MEANS for variable\"Y\"",
                     "                    \t\tValues of variable \"B\"",
                     "Index\tA                      \t1\t2\t3",
                     "    1\t1                      \t1.500\t3.500\t0.0000",
                     "    2\t2                      \t5.500\t7.500\t9.500",
                     "",
                     "Incomplete design: zero value in a nonempty row and nonempty column.",
                     "No analysis is performed.",
                     "Warning: In the table of means for empty cells the indicated cell mean is 0.",
                     "Rows and/or columns having a frequency TOTAL less than 2 have been omitted."}));

    // The same in a 12 x 2 (row 12 lacks column 2): the group is refused after its table.
    std::vector<std::pair<std::string, int>> rows, columns;
    // Rows 1–11 hold four cases each and row 12 only two, 46 in all. Column runs give each of rows
    // 1–11 two cases in column 1 and two in column 2, and row 12 only its two in column 1.
    for (int i = 1; i <= 12; ++i) {
        rows.push_back({std::to_string(i), i == 12 ? 2 : 4});
        columns.push_back({"1", 2});
        if (i < 12) columns.push_back({"2", 2});
    }
    // The 46 Y values cycle through 0 to 6. Only the design counts here, so the values only need
    // to fill every case.
    test::TestVariable y{"Y", {}};
    for (int c = 0; c < 46; ++c) y.Cells.push_back(std::to_string(c % 7));
    TwoWayTable wide({y, test::Factor("A", rows), test::Factor("B", columns)});
    const Lines refused = wide.Run({"X", "G", "G"});
    // Column totals are 11 × 2 + 2 = 24 and 11 × 2 = 22. The report must end right after the
    // refusal lines that follow this total row, with no table of means or ANOVA.
    EXPECT_EQ(Lines(refused.end() - 4, refused.end()),
              (Lines{"\tTOTAL              \t24\t22\t46", "",
                     "Incomplete design: zero value in a nonempty row and nonempty column.", "No analysis is performed."}));

    // A row of a single case makes the group's design incomplete but is left out: the variable's
    // WARNING, then the full analysis of the remaining 2 x 2 (the "two cases per cell" design of
    // the oracle script: anova(lm(y ~ A * B)) gives MS 18, 12.5, 2 and 2.75 on 4 df).
    TwoWayTable singleRow({{"Y", {"1", "3", "2", "5", "4", "4", "9", "6", "7"}},
                           test::Factor("A", {{"1", 4}, {"2", 4}, {"3", 1}}),
                           test::Factor("B", {{"1", 2}, {"2", 2}, {"1", 2}, {"2", 2}, {"1", 1}})});
    // A runs 4, 4, 1, so rows 1 and 2 form a 2 x 2 of two cases per cell and row 3 holds only case
    // 9 (Y = 7, B = 1). Its row total of 1 is below 2, so row 3 is left out.
    const Lines analysed = singleRow.Run({"X", "G", "G"});
    EXPECT_EQ(Section(analysed, "DEPENDENT VARIABLE: Y", "TABLE OF MEANS for variable\"Y\""),
              (Lines{"DEPENDENT VARIABLE: Y", "Number of acceptable cases: 9", "",
                     "WARNING: The analysis will be performed only for nonempty rows and columns.", ""}));
    // The interaction row matches the oracle's two-cases-per-cell design: MS 2 over MS_E 2.75
    // gives F 0.727. This holds only because case 9 is not part of the analysis.
    EXPECT_TRUE(Has(analysed, "A x B               \t1\t2.000         \t0.727\t0.442\t 0.000\t 0.154"));
    EXPECT_TRUE(Has(analysed, "Error term \t4\t2.750"));
    // Case 9's Y of 7 would appear as row 3's mean if the dropped row were still listed.
    EXPECT_FALSE(Has(analysed, "    3\t3                      \t7.000")) << "row 3 has no place among the means";
}

// Each dependent gets its own acceptable cases and its own design check, so one variable's refusal
// or reduced design does not affect the next.
TEST(TwoWayComparison, EachDependentVariableOnItsOwnCases) {
    // Y1 lacks every case of column 2 and of column 3: one analysed column, its error lines; Y2
    // is analysed next. Y3 lacks column 3 only: the warning and the table of its acceptable cases
    // without column 3.
    std::vector<test::TestVariable> variables = {
        {"Y1", {"1", "2", "", "", "", "", "3", "4", "", "", "", ""}},
        {"Y2", {"1", "3", "2", "5", "7", "7", "4", "4", "9", "6", "7", "8"}},
        {"Y3", {"1", "3", "2", "5", "", "", "4", "4", "9", "6", "", ""}},
        test::Factor("A", {{"1", 6}, {"2", 6}}),
        test::Factor("B", {{"1", 2}, {"2", 2}, {"3", 2}, {"1", 2}, {"2", 2}, {"3", 2}})};
    // Each of the three Y columns is checked in turn. Y1's values are present only in cases 1–2 (A
    // 1, B 1) and 7–8 (A 2, B 1), which leaves one analysed column.
    TwoWayTable t(variables);
    const Lines report = t.Run({"X", "X", "X", "G", "G"});
    // Y1's section ends with its error lines and two blank lines before Y2's heading, so Y2 is
    // still analysed after Y1 is refused.
    EXPECT_EQ(Section(report, "DEPENDENT VARIABLE: Y1", "DEPENDENT VARIABLE: Y2"),
              (Lines{"DEPENDENT VARIABLE: Y1", "Number of acceptable cases: 4", "Number of cases excluded: 8", "",
                     "ERROR: Number of nonempty columns is less than 2.", "No analysis is performed.", "", ""}));
    EXPECT_TRUE(Has(report, "TABLE OF TWO-WAY ANOVA (unweighted-means analysis) for variable \"Y2\""));
    // Y3 lacks cases 5–6 and 11–12, the B = 3 cases of both rows. The frequency table of
    // acceptable cases then shows only columns 1 and 2, with 2 cases per cell and 8 in total.
    EXPECT_EQ(Section(report, "DEPENDENT VARIABLE: Y3", "TABLE OF MEANS for variable\"Y3\""),
              (Lines{"DEPENDENT VARIABLE: Y3", "Number of acceptable cases: 8", "Number of cases excluded: 4", "",
                     "WARNING: The analysis will be performed only for nonempty rows and columns.", "",
                     "TWO-WAY FREQUENCY TABLE OF ACCEPTABLE CASES", "A                   \tValues of variable \"B\"",
                     "Index\tvalues        \t1\t2\tTOTAL", "    1\t1                      \t2\t2\t4",
                     "    2\t2                      \t2\t2\t4", "\tTOTAL              \t4\t4\t8", ""}));
    EXPECT_TRUE(Has(report, "TABLE OF TWO-WAY ANOVA (unweighted-means analysis) for variable \"Y3\""));

    // In Hungarian the error lines begin with a blank.
    TwoWayTable hu(variables, false);
    // The same data in Hungarian checks only the text and leading blank of Y1's two error lines.
    const Lines magyar = hu.Run({"X", "X", "X", "G", "G"});
    EXPECT_TRUE(Has(magyar, " HIBA: A nem üres oszlopok száma kisebb, mint 2."));
    EXPECT_TRUE(Has(magyar, " Emiatt elemzés nem végezhető."));
}

// Three designs drive the layout of the ANOVA table: one case per cell, two cases per cell, and
// equal values.
TEST(TwoWayComparison, AnovaTablesOfSmallCells) {
    // One case per cell: the interaction is the error term. anova(lm(y ~ A + B)) of y = 1, 4, 2,
    // 3, 3, 8: A 8.1666666667, F 1.3243243243, p 0.3688312557; B 4.5, F 0.7297297297, p 0.578125;
    // Residuals 2 df, 6.1666666667.
    TwoWayTable single({{"Y", {"1", "4", "2", "3", "3", "8"}}, test::Factor("A", {{"1", 3}, {"2", 3}}),
                        test::Factor("B", {{"1", 1}, {"2", 1}, {"3", 1}, {"1", 1}, {"2", 1}, {"3", 1}})});
    // With one case per cell the table drops the Omega2 and Eta2_partial columns, and its p-values
    // have four decimals. The untestable-interaction note replaces the interaction row. The robust
    // tests are printed with Undefined statistics.
    EXPECT_EQ(Section(single.Run({"X", "G", "G"}), "TABLE OF TWO-WAY ANOVA (unweighted-means analysis) for variable \"Y\""),
              (Lines{"TABLE OF TWO-WAY ANOVA (unweighted-means analysis) for variable \"Y\"",
                     "Source of variation\tdf\tMean square\t    F\tp-value",
                     "A                          \t1\t8.167         \t1.324\t0.3688",
                     "B                          \t2\t4.500         \t0.730\t0.5781",
                     "Error term \t2\t6.167",
                     "Note. The interaction term is untestable due to the small sample sizes.",
                     // No cell has deviations for Levene's test; no level and no cell has a
                     // variance of its mean for the robust tests.
                     "",
                     "ROBUST TWO-WAY ANOVA for variable \"Y\"",
                     " - Welch's test for the main effect of A: F(1; 2.0) = Undefined",
                     " - Welch's test for the main effect of B: F(2; 2.0) = Undefined",
                     " - Johansen's test for the A x B interaction: Chi2(2) = Undefined"}));

    // Two cases per cell: anova(lm(y ~ A * B)) of the oracle's "two cases per cell" design.
    TwoWayTable two(TwoByTwo({{"Y", {"1", "3", "2", "5", "4", "4", "9", "6"}}}));
    // With two cases per cell the interaction has its own row, and the effect-size columns are
    // back. A's p of 0.063 and B's of 0.100 are each marked "+" as below 0.10.
    EXPECT_EQ(Section(two.Run({"X", "G", "G"}), "Source of variation\tdf\tMean square\t    F\tp-value\tOmega2\tEta2_partial",
                      "--------------------"),
              (Lines{"Source of variation\tdf\tMean square\t    F\tp-value\tOmega2\tEta2_partial",
                     "A                          \t1\t18.000        \t6.545\t0.063+\t 0.330\t 0.621",
                     "B                          \t1\t12.500        \t4.545\t0.100+\t 0.211\t 0.532",
                     "A x B               \t1\t2.000         \t0.727\t0.442\t 0.000\t 0.154", "Error term \t4\t2.750"}));

    // All values equal: every F and effect size 0, the interaction tested like the others.
    TwoWayTable flat(TwoByTwo({{"Y", Lines(8, "-2")}}));
    // Eight values of −2 leave nothing to explain. Every mean square is printed as 0.000000 with F
    // 0, p 1 and both effect sizes 0, and the interaction row is still printed.
    const Lines report = flat.Run({"X", "G", "G"});
    EXPECT_TRUE(Has(report, "A                          \t1\t0.000000             \t0.000\t1.000\t 0.000\t 0.000"));
    EXPECT_TRUE(Has(report, "A x B               \t1\t0.000000             \t0.000\t1.000\t 0.000\t 0.000"));
    // Two cases per cell leave error degrees of freedom, so the equal values must not turn the
    // interaction into the error term.
    EXPECT_FALSE(Has(report, "Note. The interaction term is untestable due to the small sample sizes."));
}

// The 13 columns of B come as two cases each under A = 1 (cases 1–26) and again under A = 2 (cases
// 27–52).
TEST(TwoWayComparison, ThirteenColumnsComeInBlocksOfElevenAndTwo) {
    std::vector<std::pair<std::string, int>> columns;
    for (int i = 0; i < 2; ++i) {
        for (int j = 1; j <= 13; ++j) columns.push_back({std::to_string(j), 2});
    }
    test::TestVariable y{"Y", {}};
    // Y is 7c mod 11 for case index c. Column 12 of row 1 holds cases 22 and 23, that is 0 and 7,
    // mean 3.5. Column 13 holds 3 and 10, mean 6.5.
    for (int c = 0; c < 52; ++c) y.Cells.push_back(std::to_string((c * 7) % 11));
    TwoWayTable t({y, test::Factor("A", {{"1", 26}, {"2", 26}}), test::Factor("B", columns)});
    const Lines report = t.Run({"X", "G", "G"});
    const Lines means = Section(report, "TABLE OF MEANS for variable\"Y\"", "TABLE OF STANDARD DEVIATIONS for variable \"Y\"");
    const std::string heading = "                    \t\tValues of variable \"B\"";
    // The column heading line is printed once per block, and two blocks are expected for 13
    // columns.
    EXPECT_EQ(std::count(means.begin(), means.end(), heading), 2);
    EXPECT_TRUE(Has(means, "Index\tA                      \t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11"));
    // The row AVERAGE column comes only with the last block, after columns 12 and 13.
    EXPECT_TRUE(Has(means, "Index\tA                      \t12\t13\tAVERAGE"));
    // Row 1's average is the mean of its 26 values, since all its cells hold two cases: indices
    // 0–21 cover residues 0–10 twice (110), and 0 + 7 + 3 + 10 = 20 more, giving 130 / 26 = 5.
    EXPECT_TRUE(Has(means, "    1\t1                      \t3.500\t6.500\t5.000"));
    // The AVERAGE row of column means closes each block, so it appears twice.
    EXPECT_EQ(std::count_if(means.begin(), means.end(), [](const std::string& l) { return l.starts_with("\tAVERAGE:"); }), 2);
    const Lines sds = Section(report, "TABLE OF STANDARD DEVIATIONS for variable \"Y\"",
                              "TABLE OF TWO-WAY ANOVA (unweighted-means analysis) for variable \"Y\"");
    // The table of standard deviations splits its columns the same way but has no average row or
    // column.
    EXPECT_TRUE(Has(sds, "Index\tA                      \t12\t13"));
    EXPECT_FALSE(std::any_of(sds.begin(), sds.end(), [](const std::string& l) { return l.find("AVERAGE") != std::string::npos; }));
    // The table of sample sizes: the 13 columns and the totals in blocks of 11 and 3.
    EXPECT_TRUE(Has(report, "Index\tvalues        \t12\t13\tTOTAL"));
}

// A fourth variable with role "N" splits the cases into conditional groups. Each listed group is
// then reported on its own cases.
TEST(TwoWayComparison, ConditionalGroups) {
    // Group 2 of the coding has no case: no header. Group 3 has three usable cases.
    std::vector<test::TestVariable> variables = Unbalanced();
    // G is 1 for cases 1–20 and 3 for cases 21–23. Label 2 has no case but is still listed with
    // frequency 0.
    variables.push_back(test::Factor("G", {{"1", 20}, {"3", 3}}, "1=first;/2=second;/3=third;/"));
    TwoWayTable t(variables);
    const Lines report = t.Run({"X", "G", "G", "N"});
    // The report opens with the conditional frequency table, listing every coded group including
    // the empty one, before any group header.
    EXPECT_EQ(Lines(report.begin(), report.begin() + 8),
              (Lines{"Conditional grouping variable: G", "", "Frequencies of conditional groups",
                     "Index\tGroup name   \tFrequency", "1\tfirst           \t20", "2\tsecond          \t0",
                     "3\tthird           \t3", ""}));
    EXPECT_TRUE(Has(report, "GROUP INDEX: 1.  GROUP NAME: first"));
    EXPECT_FALSE(Has(report, "GROUP INDEX: 2.  GROUP NAME: second"));
    // Group 3's section ends at the case-count refusal, since its N of 3 is below the minimum of
    // 4.
    EXPECT_EQ(Section(report, "GROUP INDEX: 3.  GROUP NAME: third"),
              (Lines{"GROUP INDEX: 3.  GROUP NAME: third", "", "Total number of cases read:    23",
                     "Number of cases in this group:    3", "Number of cases without missing values: N = 3",
                     "Since N is less than 4, no analysis is performed."}));
}

// Three dependents on the 2 x 2 design of two cases per cell are run with no filter, at 5%, at 10%
// and in Hungarian.
TEST(TwoWayComparison, TheSignificanceFilterCountsTheMainEffectsAndTheirRobustTests) {
    // On the 2 x 2 design of two cases per cell, anova(lm(y ~ A * B)) gives:
    //   INTER: A and B F = 0, A:B p 0.001324 (**);
    //   PLUS:  A p 0.06468 (+), B 1, A:B 0.56144;
    //   STAR:  A p 0.01417 (*), B 0.32019, A:B 0.72466.
    // The ANOVA's interaction does not count, Johansen's test does: INTER's p is 0.0000163731,
    // PLUS's Welch test of A has p 0.0871121354 (tests/oracles/twoway_robust.R, robust() of each).
    const auto variables = TwoByTwo({{"INTER", {"1", "2", "5", "6", "5", "6", "1", "2"}},
                                     {"PLUS", {"2", "3", "2", "4", "4", "6", "4", "5"}},
                                     {"STAR", {"1", "2", "2", "3", "4", "5", "4", "6"}}});
    // The lambda collects which dependents were reported by reading the name after the
    // 20-character heading prefix "DEPENDENT VARIABLE: ".
    const auto reported = [](const Lines& report) {
        Lines names;
        for (const std::string& line : report) {
            if (line.starts_with("DEPENDENT VARIABLE: ")) names.push_back(line.substr(20));
        }
        return names;
    };
    {
        // With no filter all three variables are reported. Each heading is preceded by two blank
        // lines, checked below.
        SCOPED_TRACE("off");
        TwoWayTable t(variables);
        const Lines report = t.Run({"X", "X", "X", "G", "G"});
        EXPECT_EQ(reported(report), (Lines{"INTER", "PLUS", "STAR"}));
        for (const char* name : {"INTER", "PLUS", "STAR"}) {
            const auto head = std::find(report.begin(), report.end(), std::string("DEPENDENT VARIABLE: ") + name);
            // This assertion also guards the two lookups before the heading, which would read
            // before the report's start if the heading were missing or among its first two lines.
            ASSERT_GE(head - report.begin(), 2);
            EXPECT_EQ(*(head - 1), "");
            EXPECT_EQ(*(head - 2), "");
        }
    }
    {
        SCOPED_TRACE("5%");
        TwoWayTable t(variables);
        // Filter level 1 keeps a variable only if a counted test reaches 5%. The report first
        // prints the three notice lines and a blank before the case count.
        t.Filter(1);
        const Lines report = t.Run({"X", "X", "X", "G", "G"});
        EXPECT_EQ(Lines(report.begin(), report.begin() + 5),
                  (Lines{"Results for a dependent variable are not reported unless at least one",
                         "test of group comparison is significant at level 5%.",
                         "Lack of significance can also be due to incomplete designs.", "",
                         "Total number of cases read:     8"}));
        // PLUS is dropped because its best counted p-values, 0.0647 for A and 0.0871 for Welch's
        // test of A, both miss 5%. INTER stays only through Johansen's p of 0.0000164, and STAR
        // through A's 0.0142.
        EXPECT_EQ(reported(report), (Lines{"INTER", "STAR"}));
    }
    {
        SCOPED_TRACE("10%");
        TwoWayTable t(variables);
        // Filter level 0 is the 10% level of the trace name. PLUS's A, at p 0.0647, passes it, so
        // all three variables are reported.
        t.Filter(0);
        EXPECT_EQ(reported(t.Run({"X", "X", "X", "G", "G"})), (Lines{"INTER", "PLUS", "STAR"}));
    }
    {
        SCOPED_TRACE("Hungarian notice");
        TwoWayTable t(variables, false);
        // Only the Hungarian notice's three lines are compared; its third line is worded
        // differently from the English one.
        t.Filter(1);
        const Lines report = t.Run({"X", "X", "X", "G", "G"});
        EXPECT_EQ(Lines(report.begin(), report.begin() + 3),
                  (Lines{"Az eredményeket csak azon függő változókra listázzuk ki, amelyek",
                         "esetében a kijelölt csoportok szignifikánsan különböznek 5%-os szinten.",
                         "Az eredményeket hiányos elrendezések esetén sem közöljük."}));
    }
}

// Y has values only in cases 1, 3 and 7, three acceptable cases, one below the minimum of 4. Z is
// complete.
TEST(TwoWayComparison, AVariableOfTooFewCases) {
    // Y has three acceptable cases: its lines without the filter, nothing with it.
    const auto variables = TwoByTwo({{"Y", {"1", "", "2", "", "", "", "3", ""}}, {"Z", {"1", "3", "2", "5", "4", "4", "9", "6"}}});
    TwoWayTable t(variables);
    const Lines report = t.Run({"X", "X", "G", "G"});
    // Without the filter, the case-count refusal for Y follows the total row of 4, 4 and 8, with
    // two blank lines before Z.
    EXPECT_EQ(Section(report, "\tTOTAL              \t4\t4\t8", "DEPENDENT VARIABLE: Z"),
              (Lines{"\tTOTAL              \t4\t4\t8", "", "Number of cases without missing values: N = 3",
                     "Since N is less than 4, no analysis is performed.", "", ""}));
    TwoWayTable filtered(variables);
    // At the 10% filter a variable with no test is never significant, so none of its lines, the
    // refusal included, may appear.
    filtered.Filter(0);
    EXPECT_FALSE(Has(filtered.Run({"X", "X", "G", "G"}), "Since N is less than 4, no analysis is performed."));
}

}  // namespace
}  // namespace tesmora::comparisons
