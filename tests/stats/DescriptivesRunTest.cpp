/*
 * Drives the descriptives dialog and its runs through a RunTable fixture, which builds a data
 * table from test variables, picks analysed and condition variables in the dialog and runs it with
 * a numeric code. Each run returns the report as lines, which the tests search by prefix or
 * substring and compare with reference values worked out in R. Codes 11 and 12 give the basic and
 * the detailed report, while codes 13 and 14 write dialog choices back into the variable grid. The
 * tests also check the grid cells, the host's messages and the dialog's lists and steppers that
 * the same fixture owns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "run/ReportTexts.hpp"
#include "stats/DescriptiveRun.hpp"
#include "table/DataTable.hpp"

namespace tesmora::descriptives {
namespace {

using test::Contains;
using test::Lines;
using test::LineStarting;
using test::RunTable;
using test::TestVariable;

// Twelve scores with the smallest value last, so the reported minimum 1.200 does not come from the
// first case; mean 6.833, sd 4.192.
const TestVariable kRunScores{"score",
                           {"2.5", "3.1", "4.7", "5.0", "5.0", "6.2", "7.9", "8.4", "10.3", "12.6", "15.1", "1.2"}};
// A string column: the dialog lists it greyed and it is never chosen for analysis.
const TestVariable kName{"name",      {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}, "", "none", "",
                         "string=10;"};
// Coded grouping variable: the first six cases are male and the last six female, which gives two
// conditional groups of 6.
const TestVariable kRunSex{
    "sex", {"1", "1", "1", "1", "1", "1", "2", "2", "2", "2", "2", "2"}, "1=male;/2=female;/", "codes"};
// Only two cells hold values, so the run counts 2 cases for it, against 12 cases read.
const TestVariable kPair{"pair", {"5", "7", "", "", "", "", "", "", "", "", "", ""}};

TEST(DescriptivesRun, BasicStatisticsAgreeWithR) {
    RunTable t({kRunScores, kName, kPair});
    t.Choose({"score", "pair"});
    Lines report = t.Run(11);
    EXPECT_TRUE(Contains(report, "Basic descriptive statistics"));
    EXPECT_TRUE(Contains(report, " - Rel.SD = Relative SD = Coefficient of variation = SD/Mean"));
    // The count of cases read is the table's row count, not the number of values any one variable
    // has.
    EXPECT_EQ(LineStarting(report, "Number of cases read:"), "Number of cases read:     12");
    // mean(x) = 6.833, sd(x) = 4.192, sd/mean = 0.6135, (min - mean)/sd = -1.34, (max - mean)/sd = 1.97
    EXPECT_EQ(LineStarting(report, "  1. "), "  1. \t" + run::PadName("score") +
                                                 "\t12\t6.833\t4.192\t0.614\t1.200\t15.10\t-1.34\t1.97\t var_1_long");
    // sd(c(5, 7)) = 1.414: two values have a standard deviation
    EXPECT_EQ(LineStarting(report, "  3. ").substr(0, 60),
              ("  3. \t" + run::PadName("pair") + "\t2\t6.000\t1.414\t0.236\t5\t7\t-0.71\t0.71").substr(0, 60));
    // Rows of the variable grid are numbered from 1; the run marks the analysed score with role X
    // and leaves the unchosen name column empty.
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 1), "X");
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 2), "");
}

TEST(DescriptivesRun, AVariableBehindOthersIsReadFromItsOwnColumn) {
    // One analysed variable in the third column: the run's column list has two entries, and
    // the variable's number must not be taken for a place in that list.
    RunTable t({kName, kPair, kRunScores});
    // The report index is the variable's number in the grid (3), not its place in the run's list
    // of chosen columns.
    t.Choose({"score"});
    Lines report = t.Run(11);
    // mean(x) = 6.833, sd(x) = 4.192 as above
    EXPECT_EQ(LineStarting(report, "  3. ").substr(0, 30), ("  3. \t" + run::PadName("score") + "\t12\t6.833").substr(0, 30));
}

TEST(DescriptivesRun, DetailedStatisticsAgreeWithR) {
    RunTable t({kRunScores, kPair});
    t.Choose({"score", "pair"});
    Lines report = t.Run(12);
    EXPECT_TRUE(Contains(report, "Index\tVariable        \tCases\tMedian\tMean\tSt.Err.\t95% C.I.\tlimits"));
    // quantile(x, .5, type = 2) = 5.6; mean 6.833; sd/sqrt(12) = 1.2102; t.test(x)$conf.int = 4.170 9.497
    // (the critical value comes from the table of squared t, so the limits agree to the third digit);
    // skewness 0.694, kurtosis -0.194 (G1, G2 formulas)
    const std::string row = LineStarting(report, "  1\t");
    // Only the part before the lower confidence limit is compared exactly; the limits are checked
    // loosely below.
    EXPECT_EQ(row.substr(0, row.find("\t4.1")), "  1\t" + run::PadName("score") + "\t   12\t5.600\t6.833\t1.210");
    EXPECT_TRUE(row.find("\t4.17") != std::string::npos || row.find("\t4.16") != std::string::npos) << row;
    EXPECT_TRUE(row.find("\t9.49") != std::string::npos || row.find("\t9.50") != std::string::npos) << row;
    EXPECT_NE(row.find("\t 0.694"), std::string::npos) << row;
    EXPECT_NE(row.find("\t-0.194"), std::string::npos) << row;
    // Two values: median 6 (not 5), no skewness or kurtosis and no mark.
    const std::string pair = LineStarting(report, "  2\t");
    // Standard error 1.000 = 1.414 / sqrt(2).
    EXPECT_NE(pair.find("\t6\t6.000\t1.000\t"), std::string::npos) << pair;
    // The dots stand where skewness and kurtosis cannot be computed from two values.
    EXPECT_NE(pair.find("\t......      \t......"), std::string::npos) << pair;
    EXPECT_TRUE(
        Contains(report, "Notation in testing normality via skewness and kurtosis:  *: p<.05  **: p<.01  ***: p<.001"));
}

TEST(DescriptivesRun, TrimmedDetailedStatisticsWriteTheEstimates) {
    RunTable t({kRunScores});
    t.Choose({"score"});
    // A trim of 10 percent adds the trimmed mean and Winsorized SD lines to the detailed report.
    t.Dialog().trimPercent.Text = "10";
    Lines report = t.Run(12);
    // mean(x, trim = 0.1) = 6.57; Winsorized SD 3.6328 (shown with two decimals)
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    EXPECT_TRUE(LineStarting(report, "Trimmed mean:").find("\t6.57") != std::string::npos) << all;
    EXPECT_TRUE(LineStarting(report, "Winsorized SD:").find("\t3.63") != std::string::npos);
    EXPECT_TRUE(LineStarting(report, "Median:").find("\t5.60") != std::string::npos);
}

TEST(DescriptivesRun, ConditionalGroupsGetHeadersAndTheirTable) {
    RunTable t({kRunScores, kRunSex}, false);
    t.Choose({"score"});
    // Makes sex the conditional grouping variable, so the report is split by its codes.
    t.Condition("sex");
    ui::Fire(t.Dialog().offeredVariables.OnClick);
    // With a condition already set, a click in the offered list leaves the condition arrow
    // disabled.
    EXPECT_FALSE(t.Dialog().conditionArrow.Enabled);
    Lines report = t.Run(11);
    EXPECT_TRUE(Contains(report, "Feltételes csoportosító változó: sex"));
    EXPECT_TRUE(Contains(report, "Index\tCsoportnév   \tGyakoriság"));
    // Short group names are padded to 22 letters: 4 letters of male plus 18 blanks.
    EXPECT_EQ(LineStarting(report, "1\tmale"), "1\tmale" + std::string(18, ' ') + "\t6");
    EXPECT_TRUE(Contains(report, "CSOPORTINDEX: 2.  Csoportnév: female"));
    EXPECT_TRUE(Contains(report, "Az aktuális csoport elemszáma:       6"));
    // mean(x[1:6]) = 4.4166..., mean(x[7:12]) = 9.25
    EXPECT_TRUE(Contains(report, "\t4.417\t"));
    EXPECT_TRUE(Contains(report, "\t9.250\t"));
    // The condition variable gets role N in the grid.
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 2), "N");
}

TEST(DescriptivesDialog, ListsRolesAndMessages) {
    RunTable t({kRunScores, kName, kRunSex, kPair});
    DescriptivesDialog& d = t.Dialog();
    EXPECT_EQ(d.offeredVariables.Items, (std::vector<std::string>{"score", "name", "sex", "pair"}));
    EXPECT_FALSE(d.offeredVariables.ItemEnabled(1)) << "strings are listed greyed";
    // Empty Run: the message and no change.
    d.RunAnalysis();
    ASSERT_FALSE(t.Host().Messages().empty());
    EXPECT_EQ(t.Host().Messages().back().Text, "At least one variable has to be selected.");
    // Hypothetical values follow their variables: remembered, else 1.
    d.hypotheticalMemory.Add("pair=3,5;");
    t.Choose({"score", "sex", "pair"});
    // Score and sex have no remembered value and get 1; pair takes its remembered 3,5.
    EXPECT_EQ(d.hypotheticalValues.Items, (std::vector<std::string>{"1", "1", "3,5"}));
    // Choosing adds memory entries for the two new variables, giving three.
    EXPECT_EQ(d.hypotheticalMemory.Count(), 3);
    // Moving back restores grid order and drops the parallel entries.
    for (int i = 0; i < d.analysedVariables.Count(); ++i) d.analysedVariables.SetSelected(i, i != 1);
    ui::Fire(d.analysedVariables.OnClick);
    d.analysedArrow.Click();
    EXPECT_EQ(d.offeredVariables.Items, (std::vector<std::string>{"score", "name", "pair"}));
    EXPECT_EQ(d.analysedVariables.Items, (std::vector<std::string>{"sex"}));
    EXPECT_EQ(d.hypotheticalValues.Items, (std::vector<std::string>{"1"}));
    // Code 14 writes the hypothetical values, code 13 the scale texts.
    t.Choose({"pair"});
    d.allDiscreteItem.Click();
    t.Run(14);
    // Code 14 writes pair's hypothetical value into its grid row 4 but leaves the option cell
    // untouched.
    EXPECT_EQ(t.Vars().Cell(table::VarHypothetical, 4), "3,5");
    EXPECT_EQ(t.Vars().Cell(table::VarOption, 4), "");
    t.Run(13);
    // Code 13 writes the scale text chosen by the all-discrete item and sets the program's scale
    // code to 1.
    EXPECT_EQ(t.Vars().Cell(table::VarOption, 4), "discrete");
    EXPECT_EQ(t.Program().Table.ScaleCode[4], 1);
    // The steppers.
    for (const char* expected : {"99", "99"}) {
        d.RaiseConfidence();
        // 99 is the top of the range: a second raise leaves it unchanged.
        EXPECT_EQ(d.confidenceLevel.Text, expected);
    }
    d.LowerConfidence();
    d.LowerConfidence();
    d.LowerConfidence();
    // Three lowers from 99 end at 90.
    EXPECT_EQ(d.confidenceLevel.Text, "90");
    for (int i = 0; i < 5; ++i) d.ChangeMultiplier(0.1);
    EXPECT_EQ(d.classMultiplier.Text, "1.5");
    d.classMultiplier.Text = "5.5";
    d.ChangeMultiplier(1);
    // From 5.5 a step of 1 shows 6, not 6.5.
    EXPECT_EQ(d.classMultiplier.Text, "6");
}

TEST(DescriptivesRun, NamesAndLabelsAreCutAndPaddedByCharactersNotBytes) {
    RunTable t({{"magasság", {"150", "160", "170", "180", "175", "165"}},
                {"iskola", {"1", "1", "1", "2", "2", "2"}, "1=Középiskolát végzett;/2=Fő;/", "codes"}},
               false);
    // Gives the first variable a one-letter long name that has two bytes in UTF-8.
    t.Vars().SetCell(table::VarLongName, 1, "é");
    t.Choose({"magasság"});
    t.Condition("iskola");
    Lines report = t.Run(11);
    std::string all;
    for (const std::string& line : report) all += line + "\n";
    // The group name is cut to 15 letters; the blanks after it count letters too.
    EXPECT_TRUE(Contains(report, "1\tKözépiskolát vé \t3")) << all;
    // Fő has three bytes but counts as two letters, so 20 blanks fill the column to 22 letters.
    EXPECT_TRUE(Contains(report, "2\tFő" + std::string(20, ' ') + "\t3")) << all;
    EXPECT_TRUE(Contains(report, "Csoportnév: Középiskolát vé")) << all;
    // The whole short name of eight letters, and no long name of one letter.
    const std::string row = LineStarting(report, "  1. \t");
    EXPECT_NE(row.find(run::PadName("magasság")), std::string::npos) << all;
    // The long name is not written after the padded short name.
    EXPECT_EQ(row.find(" é"), std::string::npos) << row;

    t.Dialog().trimPercent.Text = "10";
    report = t.Run(12);
    // Átlag: is six letters and is followed by 18 blanks, counted in letters although Á takes two
    // bytes.
    EXPECT_TRUE(LineStarting(report, "Átlag:").starts_with("Átlag:" + std::string(18, ' ') + "\t"));
}

TEST(DescriptivesDialog, HypotheticalValueWindow) {
    RunTable t({kRunScores, kRunSex});
    DescriptivesDialog& d = t.Dialog();
    t.Choose({"score", "sex"});
    // A comma decimal separator makes the typed 2.5 show as 2,5.
    t.Frame().DecimalSep = ',';
    HypotheticalValuesDialog& window = t.Program().Window<HypotheticalValuesDialog>();
    for (int i = 0; i < 2; ++i) d.hypotheticalValues.SetSelected(i, true);
    // The window is activated before the value is applied to the entries selected in the dialog.
    window.FormActivate();
    window.hypotheticalValue.Text = "2.5";
    window.ApplyValue();
    EXPECT_EQ(d.hypotheticalValues.Items, (std::vector<std::string>{"2,5", "2,5"}));
    // Applying also stores each selected variable's value in the memory as name=value;.
    EXPECT_EQ(d.hypotheticalMemory.Items, (std::vector<std::string>{"score=2,5;", "sex=2,5;"}));
}

}  // namespace
}  // namespace tesmora::descriptives
