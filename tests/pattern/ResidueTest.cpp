// RESIDUE run from the pattern dialog: the residual cases, the distribution of the k-th
// neighbour distances, the indicator and density variables and the limits, checked against R.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainWindow.hpp"
#include "pattern/PatternDialog.hpp"
#include "pattern/PatternTable.hpp"
#include "pattern/residue/Residue.hpp"
#include "run/Program.hpp"
#include "run/ReportTexts.hpp"
#include "table/DataTable.hpp"

namespace tesmora::pattern {
namespace {

using test::From;
using test::Has;
using test::Lines;

// Test fixture that opens the pattern dialog on the residue analysis. Every test here starts from
// a threshold of 0.7 unless it sets its own.
struct ResidueTable : test::PatternTable {
    // `english` picks the report language and `sep` the decimal separator. Both go on to
    // PatternTable, so a test can check the Hungarian texts and the comma-written values.
    explicit ResidueTable(const std::vector<test::TestVariable>& variables, bool english = true, char sep = '.')
        : PatternTable(ResidueCode, variables, english, sep) {
        // The threshold is typed with the table's own separator, so "0,7" is what a comma-using
        // table reads as 0.7. A period there would make the dialog's number check fail.
        Dialog.residueThreshold.Text = sep == '.' ? "0.7" : "0,7";
    }
    // The page starts with standardized values.
    void RawValues() { ui::Fire(Dialog.residueStandardize.OnClick); }
};

// set.seed(29); x <- matrix(round(runif(30, 0, 3), 2), 10, 3); w <- c(1, 2, 1) / 4
std::vector<test::TestVariable> ResidueCases() {
    // Ten complete cases of three variables, written as text cells with two decimals. They are the
    // rounded uniform draws from the R line above, so every expected figure below can be
    // recomputed from that script.
    return {{"a", {"0.30", "0.72", "0.31", "0.98", "1.75", "0.28", "2.48", "2.60", "0.36", "0.70"}},
            {"b", {"2.95", "1.18", "0.90", "1.89", "0.53", "2.48", "1.99", "1.09", "2.60", "1.09"}},
            {"c", {"2.00", "1.85", "2.92", "2.95", "1.87", "1.05", "1.46", "2.70", "2.04", "0.48"}}};
}

// Weights 1, 2, 1 on raw values. In the R check the columns are scaled by the square roots of w =
// weights / 4, so each squared distance is a weighted mean of squared differences with weights
// summing to 1, matching the "Average Squared Euclidian" measure.
TEST(Residue, ResidualCasesDistributionAndSavedVariablesAgreeWithR) {
    ResidueTable t(ResidueCases());
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    // Weights pair with the analysed list by position: "2" goes to b, so b's squared differences
    // count twice as much as a's or c's.
    t.Dialog.variableWeights.Items = {"1", "2", "1"};
    t.Dialog.saveResidualIndicator.SetChecked(true);
    t.Dialog.saveDensityVariables.SetChecked(true);
    t.Dialog.saveTenBandZones.SetChecked(true);
    // The standardize box starts checked, so one click turns it off. Only raw values print VarT
    // and the "***" hint of the 0.7*VarT alternative threshold that the checks below expect.
    t.RawValues();
    const Lines report = t.Run();
    // colMeans(x): 1.048 1.670 1.932; apply(x, 2, sd): 0.9038658 0.8243246 0.7984819; range(x[, j])
    EXPECT_EQ(From(report, "Index\tVariable       \t", 4),
              (Lines{"Index\tVariable       \tWeight\tN_used\tMean\tSD\tMin\tMax\tMissing",
                     "  1\t" + run::PadName("a") + "\t1.00\t10\t1.048\t0.904\t0.280\t2.600\t0",
                     "  2\t" + run::PadName("b") + "\t2.00\t10\t1.670\t0.824\t0.530\t2.950\t0",
                     "  3\t" + run::PadName("c") + "\t1.00\t10\t1.932\t0.798\t0.480\t2.950\t0"}));
    // mean(apply(x, 2, var)) = 0.7113526
    EXPECT_TRUE(Has(report, "Mean variance (VarT) = 0.71135"));
    // xs <- sweep(x, 2, sqrt(w), "*"); FNN::get.knn(xs, k = 1)$nn.dist^2, sorted: 0.06255 0.06255
    // 0.253825 0.36745 0.36745 0.473375 0.476575 0.50965 0.555175 0.793
    EXPECT_EQ(From(report, "Distribution of distances from 1st nearest neighbor", 14),
              (Lines{"Distribution of distances from 1st nearest neighbor", "", "Distance\tFreq.\t%\tCum%\t100-Cum%",
                     "0.063\t2\t20.0\t20.0\t80.0", "0.254\t1\t10.0\t30.0\t70.0", "0.367\t2\t20.0\t50.0\t50.0",
                     "0.473\t1\t10.0\t60.0\t40.0", "0.477\t1\t10.0\t70.0\t30.0", "0.510\t1\t10.0\t80.0\t20.0",
                     "0.555\t1\t10.0\t90.0\t10.0", "0.793\t1\t10.0\t100.0\t0.0", "Total\t10", "",
                     "Number of residual cases for the specified threshold value (= 0.700): Nresid = 1"}));
    // 0.7 * 0.7113526 = 0.4979468; case 7's five neighbours: get.knn(xs, k = 5) row 7,
    // nn.dist^2 0.793 1.122525 1.140475 1.24105 1.372075, nn.index 8 4 2 5 6
    EXPECT_EQ(From(report, "*** As variables", 6),
              (Lines{"*** As variables are not standardized, a reasonable alternative threshold may be d = 0.7*VarT = 0.498", "",
                     "Distances of residual cases from 5 nearest neighbors (NNs)",
                     "Case\tNN_1\t\tNN_2\t\tNN_3\t\tNN_4\t\tNN_5",
                     "index\tDistance\tCase\tDistance\tCase\tDistance\tCase\tDistance\tCase\tDistance\tCase",
                     "7\t0.79\t8\t1.12\t4\t1.14\t2\t1.24\t5\t1.37\t6"}));
    // The lines on the new variables come right after the group header, earlier in the report, so
    // the report ends with case 7's row of the neighbour table.
    EXPECT_EQ(report.back(), "7\t0.79\t8\t1.12\t4\t1.14\t2\t1.24\t5\t1.37\t6");

    // The indicator, then Dense1 and Dense2 at radii 11 and 12 (averages 1.2 and 1.8):
    // D <- as.matrix(dist(xs))^2; cnt <- sapply(c(.5, .6), function(r) rowSums(D < r) - 1);
    // round(sweep(cnt, 2, colMeans(cnt), "/"), 4)
    ASSERT_EQ(t.Program().Table.NI, 6);
    // New variables are appended after the analysed ones, so the indicator takes index 4 and the
    // two densities 5 and 6.
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, 4), "Resid1");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 4), "Residual/outliar indicator variable");
    EXPECT_EQ(t.Vars().Cell(table::VarType, 4), "num=0_1;");
    // The labels make 1 the ordinary case and 0 the residual one, which is why case 7 is stored as
    // "0" below.
    EXPECT_EQ(t.Vars().Cell(table::VarLabels, 4), "1=Nonoutliar;/0=Outliar;/");
    // Neighbour counts within radius 0.5 divided by their mean 1.2. For example, row 1 has 2
    // neighbours, giving 2 / 1.2 = 1.6667, and row 2 has 3, giving 2.5. The counts add up to 12
    // over the ten rows.
    const Lines dense1 = {"1.6667", "2.5", "0.8333", "0", "0.8333", "1.6667", "0", "0", "1.6667", "0.8333"};
    // The same at radius 0.6 with mean 1.8. Row 2's 4 neighbours give 2.2222 and row 9's 3 give
    // 1.6667. The counts add up to 18.
    const Lines dense2 = {"1.1111", "2.2222", "0.5556", "1.1111", "1.1111", "1.1111", "0", "0.5556", "1.6667", "0.5556"};
    // Data rows are numbered from 1, so row - 1 indexes the expected lists.
    for (int row = 1; row <= 10; ++row) {
        // Case 7 is the only residual case (Nresid = 1), so every other analysed row holds "1".
        EXPECT_EQ(t.Data().Cell(4, row), row == 7 ? "0" : "1") << row;
        EXPECT_EQ(t.Data().Cell(5, row), dense1[static_cast<std::size_t>(row - 1)]) << row;
        EXPECT_EQ(t.Data().Cell(6, row), dense2[static_cast<std::size_t>(row - 1)]) << row;
    }
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, 5), "Dense1");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 6), "Density_2");
    // The density type allows 0 to 100, while the indicator's type allows only 0 and 1.
    EXPECT_EQ(t.Vars().Cell(table::VarType, 6), "num=0_100;");
    // The report names which two of the twelve radii were saved (11 and 12) and prints each radius
    // with its average neighbour count. Those averages, 1.20 and 1.80, are the divisors of dense1
    // and dense2.
    EXPECT_EQ(From(report, "Total number of cases read:", 9),
              (Lines{"Total number of cases read:    10", "",
                     "Created new variable: Density_1. Index in the list of all 12 densities: 11",
                     "Radius of neighborhood: 0.50. Average number of neighbors for this radius: r = 1.20", "",
                     "Created new variable: Density_2. Index in the list of all 12 densities: 12",
                     "Radius of neighborhood: 0.60. Average number of neighbors for this radius: r = 1.80", "",
                     "Distance measure: Average Squared Euclidian (ASED)"}))
        << "lines of the computations come after the group's header, before its report";
    // Zones of a: range 0.28 .. 2.6 within 3.5 SD of the mean, so bands of 0.232.
    EXPECT_TRUE(Has(report, "  1\ta\t0.18_0.5119=K1;/0.512_0.7439=K2;/0.744_0.9759=K3;/0.976_1.2079=K4;/1.208_1.4399=K5;/"
                            "1.44_1.6719=K6;/1.672_1.9039=K7;/1.904_2.1359=K8;/2.136_2.3679=K9;/2.368_2.7=K10;/"));
}

// The same cases in Hungarian with the decimal comma, measured by Pearson correlation, judged at
// the third neighbour, with values left standardized.
TEST(Residue, StandardizedPearsonRunInHungarianWithTheThirdNeighbour) {
    ResidueTable t(ResidueCases(), false, ',');
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    // Item 1 of the distance list is the correlation measure, as the report line checked below
    // confirms.
    t.Dialog.residueDistance.SetItemIndex(1);
    t.Dialog.twinCount.Text = "3";
    t.Dialog.residueThreshold.Text = "1";  // works as r = 0.9999
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Reziduálanalízis: Kilógó (kakukktojás) személyek azonosítása"));
    EXPECT_TRUE(Has(report, "Távolságmérték: Pearson korreláció (r)"));
    // No RawValues call here, so the page's default standardization is what gets reported.
    EXPECT_TRUE(Has(report, "A változókat standardizáljuk."));
    EXPECT_TRUE(Has(report, "A 3. legközelebbi szomszédtól való távolság gyakorisági eloszlása"));
    // With correlation, the frequency table's first column is headed r instead of a distance.
    EXPECT_TRUE(Has(report, "r\tGyak.\t%\tKum%\t100-Kum%"));
    // The report prints the threshold with a period and three decimals although the table uses the
    // decimal comma.
    EXPECT_TRUE(Has(report, "A megadott küszöb (1.000) szerinti reziduális (kilógó) esetek száma: Nrezid = 10"))
        << "no third neighbour correlates at 0.9999";
    EXPECT_FALSE(Has(report, "Átlagvariancia (VarT) = 0.71135")) << "no VarT when standardized";
    // No line starts with "***": the alternative-threshold hint belongs only to raw values.
    for (const std::string& line : report) EXPECT_FALSE(line.starts_with("***")) << line;
    // The residual-case table still lists five neighbours though k is 3, just as the first test
    // lists five with the default k.
    EXPECT_TRUE(Has(report, "Eset-\tLSz_1\t\tLSz_2\t\tLSz_3\t\tLSz_4\t\tLSz_5"));
    // No save box is checked, so the table keeps its three variables.
    EXPECT_EQ(t.Program().Table.NI, 3) << "nothing saved unless asked";
}

// Each k from 1 to 5 must show its English ordinal in the distribution title.
TEST(Residue, TheEnglishSuffixOfEachNeighbour) {
    const char* titles[] = {"1st", "2nd", "3rd", "4th", "5th"};
    ResidueTable t(ResidueCases());
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    // The same table is run five times. Nothing is saved, so each run starts from the same
    // variables.
    for (int k = 1; k <= 5; ++k) {
        t.Dialog.twinCount.Text = std::to_string(k);
        EXPECT_TRUE(Has(t.Run(), std::string("Distribution of distances from ") + titles[k - 1] + " nearest neighbor"));
    }
}

// The indicator is one shared variable. Rows outside any analysed group, or not listwise complete,
// stay empty.
TEST(Residue, TheIndicatorMarksOnlyTheAnalysedCasesOfItsGroup) {
    // Group 1: rows 1-6 (row 3 incomplete, row 5 far from the rest); group 2: rows 7-11 close
    // together; row 12 without a group.
    ResidueTable t({{"a", {"1", "1.1", "", "1.05", "5", "1.2", "3", "3.1", "3.2", "3.3", "3.4", "1"}},
                    {"b", {"2", "2.1", "2", "2.05", "9", "2.2", "1", "1.1", "1.2", "1.3", "1.4", "2"}},
                    {"g", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", ""}, "1=első;/2=második;/", "codes"}},
                   false);
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    // g goes to the condition list, so each of its codes forms a group analysed on its own. Row
    // 12, with no code, falls in no group.
    t.Move({"g"}, t.Dialog.conditionArrow);
    t.Dialog.saveResidualIndicator.SetChecked(true);
    t.RawValues();
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "CSOPORTINDEX: 1.  CSOPORTNÉV: első"));
    // Only group 1 has a residual case, row 5 at (5, 9). The five close cases of group 2 give
    // none.
    EXPECT_TRUE(Has(report, "A megadott küszöb (0.700) szerinti reziduális (kilógó) esetek száma: Nrezid = 1"));
    EXPECT_TRUE(Has(report, "A megadott küszöb (0.700) szerinti reziduális (kilógó) esetek száma: Nrezid = 0"));
    // The one indicator column comes from group 1. Group 2 has no residual case and adds no
    // column.
    ASSERT_EQ(t.Program().Table.NI, 4) << "no indicator for a group without residual cases";
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, 4), "Kilóg1");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 4), "Kilógó eset indikátor változó");
    EXPECT_EQ(t.Vars().Cell(table::VarLabels, 4), "1=Nemlógki;/0=Kilóg;/");
    // Row 3 is incomplete, rows 7 to 11 belong to group 2 and row 12 has no group, so all of them
    // stay empty. Row 5 alone is "0".
    const Lines expected = {"1", "1", "", "1", "0", "1", "", "", "", "", "", ""};
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(t.Data().Cell(4, row), expected[static_cast<std::size_t>(row - 1)]) << row;
}

// Each case is refused before any distance is computed. The refusal must sit between the case
// count and the distance-measure line.
TEST(Residue, SmallAndFlatGroupsEndAfterTheCompleteCaseCount) {
    struct Case {
        std::string Name;
        Lines A, B;
        Lines Refusal;
    };
    // Rows 1 and 4 are the only complete pairs in the first case, giving N = 2, and no row is
    // complete in the second. The third has two constant variables.
    const Case cases[] = {
        {"two complete cases", {"1", "2", "", "4"}, {"5", "", "7", "8"},
         {"Number of cases without missing values: N = 2", "Since N is less than 3, no analysis is performed."}},
        {"no complete case", {"1", "", "", ""}, {"", "6", "7", "8"},
         {"Number of cases without missing values: N = 0", "Since N is less than 3, no analysis is performed."}},
        {"zero variance", {"3", "3", "3", "3"}, {"5", "5", "5", "5"},
         {"Each variable has zero variance. No analysis is performed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Zones are asked for in each case, to show that a refused group prints none.
        ResidueTable t({{"a", c.A}, {"b", c.B}});
        t.Move({"a", "b"}, t.Dialog.analysedArrow);
        t.Dialog.saveTenBandZones.SetChecked(true);
        const Lines report = t.Run();
        // Every run reads four cases, so the count line is the same across the cases.
        Lines expected{"Total number of cases read:     4", ""};
        expected.insert(expected.end(), c.Refusal.begin(), c.Refusal.end());
        expected.push_back("Distance measure: Average Squared Euclidian (ASED)");
        EXPECT_EQ(From(report, "Total number of cases read:", expected.size()), expected)
            << "the refusal under the group's header, before its report";
        EXPECT_TRUE(Has(report, "Distance measure: Average Squared Euclidian (ASED)"));
        // Only N = 0 ends the whole report with the stop line. The other refusals end on the note
        // about listwise complete cases.
        EXPECT_EQ(report.back(), c.Name == "no complete case" ? "Since N = 0 program stops."
                                                              : "Only listwise complete cases are used in the analysis");
        EXPECT_FALSE(Has(report, "Index\tVariable\tGroup definer string with 10 categories")) << "no zones";
    }
    // A single constant variable: its summary row shows a weight of 0, the SD with four decimals
    // and the bounds with none.
    ResidueTable flat({{"a", {"3", "3", "3", "3"}}});
    flat.Move({"a"}, flat.Dialog.analysedArrow);
    const Lines report = flat.Run();
    EXPECT_TRUE(Has(report, "  1\t" + run::PadName("a") + "\t0\t4\t3.000\t0.0000\t3\t3\t0")) << "a weight of 0";
}

// Five cases of one variable on raw values, judged at the fourth neighbour, which is the farthest
// each case has.
TEST(Residue, AtMostKCompleteCasesHaveNoKthNeighbour) {
    ResidueTable t({{"a", {"1", "2", "4", "7", "11"}}});
    t.Move({"a"}, t.Dialog.analysedArrow);
    t.Dialog.saveResidualIndicator.SetChecked(true);
    t.Dialog.twinCount.Text = "4";
    t.RawValues();
    // From case 1 the squared distances are 1, 9, 36 and 100, and from case 3 the fourth is 49. No
    // fourth neighbour lies within 0.7, so all five cases are residual.
    Lines report = t.Run();
    // Every fourth neighbour lies beyond 0.7: (a - a[j])^2 of the farthest cases.
    EXPECT_TRUE(Has(report, "Number of residual cases for the specified threshold value (= 0.700): Nresid = 5"));
    // The neighbour table has only four columns here, since each case has just four others.
    EXPECT_EQ(From(report, "Case\t", 3),
              (Lines{"Case\tNN_1\t\tNN_2\t\tNN_3\t\tNN_4", "index\tDistance\tCase\tDistance\tCase\tDistance\tCase\tDistance\tCase",
                     "1\t1.00\t2\t9.00\t3\t36.00\t4\t100.00\t5"}));
    // The first run's indicator is added as variable 2.
    EXPECT_EQ(t.Program().Table.NI, 2);

    // With k = 5 no case has a fifth neighbour. The distribution shows "." for all five, and none
    // of them counts as residual.
    t.Dialog.twinCount.Text = "5";
    t.Dialog.saveResidualIndicator.SetChecked(true);
    report = t.Run();
    EXPECT_EQ(From(report, "Distance\tFreq.", 3), (Lines{"Distance\tFreq.\t%\tCum%\t100-Cum%", ".\t5\t100.0\t100.0\t0.0", "Total\t5"}));
    EXPECT_TRUE(Has(report, "Number of residual cases for the specified threshold value (= 0.700): Nresid = 0"));
    EXPECT_FALSE(Has(report, "Distances of residual cases from 5 nearest neighbors (NNs)"));
    // The count stays 2: the first run's indicator remains and the second run adds none.
    EXPECT_EQ(t.Program().Table.NI, 2) << "no indicator without residual cases";
}

// Five spread-out values on raw scale. No radius reaches an average of one neighbour, so neither
// the densities nor the zones are made.
TEST(Residue, NoRadiusWithNeighboursLeavesNoDensityAndNoZones) {
    ResidueTable t({{"a", {"1", "2", "4", "7", "11"}}});
    t.Move({"a"}, t.Dialog.analysedArrow);
    t.Dialog.saveDensityVariables.SetChecked(true);
    t.Dialog.saveTenBandZones.SetChecked(true);
    t.RawValues();
    const Lines report = t.Run();
    EXPECT_EQ(From(report, "No density variable", 3),
              (Lines{"No density variable is to be saved since the average number of neighbors",
                     "for all radius values are less than 1. Maybe you can increase the threshold value.", ""}));
    EXPECT_FALSE(Has(report, "Index\tVariable\tGroup definer string with 10 categories"));
    // Only the analysed variable remains.
    EXPECT_EQ(t.Program().Table.NI, 1);
}

// The fixture's variables and `fillers` empty ones after them.
std::vector<test::TestVariable> FixtureWith(int fillers) {
    std::vector<test::TestVariable> variables = ResidueCases();
    // Each filler has ten empty cells to match the fixture's ten rows.
    for (int k = 1; k <= fillers; ++k) variables.push_back({"f" + std::to_string(k), Lines(10, "")});
    return variables;
}

TEST(Residue, NewVariablesStopAtTheVariableLimit) {
    // The table starts with MaxVariables - 4 variables. The indicator brings it to MaxVariables -
    // 3, and then the densities are refused with the message checked below.
    ResidueTable nearlyFull(FixtureWith(table::MaxVariables - 3 - 4));
    nearlyFull.Move({"a", "b", "c"}, nearlyFull.Dialog.analysedArrow);
    nearlyFull.Dialog.variableWeights.Items = {"1", "2", "1"};
    nearlyFull.RawValues();
    nearlyFull.Dialog.saveResidualIndicator.SetChecked(true);
    nearlyFull.Dialog.saveDensityVariables.SetChecked(true);
    Lines report = nearlyFull.Run();
    EXPECT_EQ(nearlyFull.Program().Table.NI, table::MaxVariables - 3) << "the indicator, not the densities";
    EXPECT_TRUE(Has(report, "The density variables cannot be created since the total number of variables would be over 1000."));

    // The table starts at MaxVariables, so even the single indicator is refused, here with the
    // Hungarian message.
    ResidueTable full(FixtureWith(table::MaxVariables - 3), false);
    full.Move({"a", "b", "c"}, full.Dialog.analysedArrow);
    full.RawValues();
    full.Dialog.saveResidualIndicator.SetChecked(true);
    report = full.Run();
    EXPECT_EQ(full.Program().Table.NI, table::MaxVariables);
    // Only the first line from the message's start is compared.
    EXPECT_EQ(From(report, "A Kilógó eset", 1)[0],
              "A Kilógó eset indikátor változó nem hozható létre, mert az összes változók száma így meghaladná a "
              "megengedett felső limitet (1000).");
}

// The five complete cases sit at rows 24999 to 25003 of 30,000. The test checks that rows that far
// down are read, analysed and written back.
TEST(Residue, ACompleteCaseFarDownALargeTableIsAnalysedAndSaved) {
    Lines a(30000), b(30000);
    const char* values[] = {"1", "9", "1.01", "1.02", "1.03"};
    // The chained assignment puts the same value in a and b. Index 24998 + k is data row 24999 +
    // k, so the far value 9 lands in row 25000.
    for (int k = 0; k < 5; ++k) a[static_cast<std::size_t>(24998 + k)] = b[static_cast<std::size_t>(24998 + k)] = values[k];
    ResidueTable t({{"a", a}, {"b", b}});
    t.Move({"a", "b"}, t.Dialog.analysedArrow);
    t.RawValues();
    t.Dialog.saveResidualIndicator.SetChecked(true);
    t.Dialog.saveDensityVariables.SetChecked(true);
    const Lines report = t.Run();
    EXPECT_TRUE(Has(report, "Number of listwise complete cases: N =     5"));
    // The two analysed variables, the indicator and five density variables.
    ASSERT_EQ(t.Program().Table.NI, 2 + 1 + 5);
    EXPECT_EQ(t.Data().Cell(3, 25000), "0") << "row 25,000 is residual";
    EXPECT_EQ(t.Data().Cell(3, 25001), "1");
    // Rows outside the complete cases get no indicator value.
    EXPECT_EQ(t.Data().Cell(3, 1), "");
    // The four close cases are within radius 1 of each other: 12 neighbours in 5 cases, 3 / 2.4.
    EXPECT_EQ(t.Data().Cell(4, 25000), "0");
    EXPECT_EQ(t.Data().Cell(4, 25003), "1.25");
    // The density, like the indicator, is left empty on the rows that were not analysed.
    EXPECT_EQ(t.Data().Cell(4, 30000), "");
}

// One variable over ResidueVariableLimit. The two groups each refuse it, and a run that computes
// must leave no work file either.
TEST(Residue, TooManyVariablesAreRefusedInEveryGroupAndNoWorkFileIsLeft) {
    std::vector<test::TestVariable> variables;
    std::vector<std::string> names;
    for (int v = 1; v <= ResidueVariableLimit + 1; ++v) {
        names.push_back("v" + std::to_string(v));
        variables.push_back({names.back(), {"1", "2", "3", "4"}});
    }
    variables.push_back({"g", {"1", "2", "1", "2"}, "1=one;/2=two;/", "codes"});
    ResidueTable t(variables);
    t.Move(names, t.Dialog.analysedArrow);
    t.Move({"g"}, t.Dialog.conditionArrow);
    const Lines report = t.Run();
    // Each message appears twice, once under each group's header.
    EXPECT_EQ(test::CountOf(report, "Number of selected variables: V = 201"), 2u);
    EXPECT_EQ(test::CountOf(report, "Since V is greater than 200, no analysis is performed."), 2u);
    EXPECT_EQ(From(report, "GROUP INDEX: 2.", 7),
              (Lines{"GROUP INDEX: 2.  GROUP NAME: two", "", "Total number of cases read:     4",
                     "Cases in current group:     2", "", "Number of selected variables: V = 201",
                     "Since V is greater than 200, no analysis is performed."}))
        << "each group's refusal under its header";

    // A run that computes leaves nothing behind either.
    ResidueTable computed(ResidueCases());
    computed.Move({"a", "b", "c"}, computed.Dialog.analysedArrow);
    computed.Dialog.saveDensityVariables.SetChecked(true);
    computed.Run();
    // The log and spreadsheet files must exist neither in the working folder nor in the frame's
    // base folder, for the refused run and for the computing one alike.
    for (ResidueTable* run : {&t, &computed}) {
        for (const std::filesystem::path& folder : {std::filesystem::current_path(), run->Frame().BaseDir}) {
            EXPECT_FALSE(std::filesystem::exists(folder / "resid.log")) << folder;
            EXPECT_FALSE(std::filesystem::exists(folder / "temp1.xls")) << folder;
        }
    }
    // The work files go into the host's temporary folder. It must exist after the run and hold
    // nothing.
    const std::filesystem::path temporary = computed.Host().TempDir();
    ASSERT_TRUE(std::filesystem::is_directory(temporary)) << "the work files' folder was made there";
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "and is gone";
}

// An unparsable threshold stops the run before any report is written or any variable is saved.
TEST(Residue, AThresholdThatIsNoNumberRunsNothing) {
    ResidueTable t(ResidueCases());
    t.Move({"a", "b", "c"}, t.Dialog.analysedArrow);
    t.Dialog.saveResidualIndicator.SetChecked(true);
    t.Dialog.residueThreshold.Text = "0.7x";
    // The run button is clicked directly, since this run writes no report to read back.
    t.Dialog.runButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("'0.7x' is not a valid floating point value"));
    EXPECT_FALSE(std::filesystem::exists(t.Frame().ReportPath)) << "no report";
    // The indicator box was checked, yet the table keeps its three variables.
    EXPECT_EQ(t.Program().Table.NI, 3);
}

// Renaming the variable leaves the analysed list naming a variable the table no longer has.
TEST(Residue, AnAnalysedVariableRenamedAwayStopsTheRunWithTheReportShown) {
    ResidueTable t(ResidueCases(), false);
    t.Move({"a"}, t.Dialog.analysedArrow);
    t.Vars().SetCell(table::VarShortName, 1, "z");  // the list still names "a"
    const Lines report = t.Run();
    // The run stops with the Hungarian message, but the report is still closed and holds its
    // title.
    EXPECT_TRUE(t.Host().MessageShown("Nincs változó kiválasztva. A program megáll."));
    EXPECT_TRUE(Has(report, "Reziduálanalízis: Kilógó (kakukktojás) személyek azonosítása")) << "the report is closed";
    // No distance-measure line, so the analysis never began.
    EXPECT_EQ(test::CountOf(report, "Távolságmérték"), 0u);
}

}  // namespace
}  // namespace tesmora::pattern
