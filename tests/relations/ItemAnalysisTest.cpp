/*
 * Tests the item analysis of a scale at three levels: the ItemSums accumulator and its helper
 * functions against values computed in R, the full analysis run through the relationship dialog,
 * and batch runs that read scales from a file. ItemSums takes a negative flag per item and a
 * reversal constant, is fed raw cases with Add, and Result returns scale and per-item figures.
 * ItemTable activates the item-analysis code, moves positive items to the x arrow and negative
 * ones to the y arrow, sets the limits, clicks run and returns the report body. BatchTable also
 * writes a scale file and ITEMBETOLT.TXT naming it, so runs take their scales from that file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "relations/ItemAnalysis.hpp"
#include "relations/ItemStatistics.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "table/DataTable.hpp"

namespace tesmora::relations {
namespace {

using test::Lines;
using test::RelationshipTable;
using test::TestVariable;

// ReportBody looks for this English title; Run uses the Hungarian title when the frame's UI is not
// English.
constexpr const char* kItemTitle = "Scale reliability and item analysis";

// Items on a 1..5 scale; B1 is worded the other way.
const std::vector<std::vector<double>> kCases = {{1, 2, 1, 5}, {2, 2, 3, 4}, {3, 3, 2, 3}, {4, 5, 4, 2},
                                                 {5, 4, 5, 1}, {3, 3, 4, 2}, {2, 1, 2, 5}, {4, 5, 3, 1}};

// Returns one item's scores as whole-number strings in case order; for example, Column(3) gives 5
// 4 3 2 1 2 5 1. The int cast is exact because every score in kCases is whole.
Lines Column(std::size_t item) {
    Lines cells;
    for (const auto& c : kCases) cells.push_back(std::to_string(static_cast<int>(c[item])));
    return cells;
}

using test::Has;
using test::HasStart;

// The constant 6 is min + max of the 1..5 scale, so B1 enters the scale as 6 - x. The R reference
// values are computed on the reversed frame r, but the item means and SDs are taken from the raw
// frame d.
TEST(ItemStatistics, AgreesWithRAlphaOnReversedItems) {
    // d <- data.frame(A1=c(1,2,3,4,5,3,2,4), A2=c(2,2,3,5,4,3,1,5), A3=c(1,3,2,4,5,4,2,3),
    //                 B1=c(5,4,3,2,1,2,5,1)); r <- d; r$B1 <- 6 - r$B1
    // a <- psych::alpha(r, check.keys=FALSE)
    ItemSums sums({false, false, false, true}, 6);
    // Cases are passed with raw scores; ItemSums does the reversal itself.
    for (const auto& c : kCases) sums.Add(c);
    const ScaleResult r = sums.Result();
    EXPECT_EQ(r.N, 8);
    EXPECT_NEAR(r.Alpha, 0.9434599156, 1e-9);  // a$total$raw_alpha
    // The row sums with B1 reversed are 5 9 11 17 19 14 6 17, which total 98; 98 / 8 = 12.25.
    EXPECT_NEAR(r.Mean, 12.25, 1e-12);         // mean(rowSums(r))
    EXPECT_NEAR(r.SD, 5.311712126, 1e-9);      // sd(rowSums(r))
    const double rawR[] = {0.9654364353, 0.8994200876, 0.8627304315, 0.9786127720};    // a$item.stats$raw.r
    const double rDrop[] = {0.9401267914, 0.8194794258, 0.7730521080, 0.9558911214};   // a$item.stats$r.drop
    const double omitted[] = {0.9058441558, 0.9401523395, 0.9531872510, 0.8980645161}; // a$alpha.drop$raw_alpha
    const double means[] = {3.0, 3.125, 3.0, 2.875};                                   // sapply(d, mean)
    const double sds[] = {1.309307341, 1.457737974, 1.309307341, 1.642080562};         // sapply(d, sd)
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(r.Items[i].RIT, rawR[i], 1e-9);
        EXPECT_NEAR(r.Items[i].RIR, rDrop[i], 1e-9);
        EXPECT_NEAR(r.Items[i].AlphaIfOmitted, omitted[i], 1e-9);
        EXPECT_NEAR(r.Items[i].Mean, means[i], 1e-12);  // the raw mean, also of the negative item
        EXPECT_NEAR(r.Items[i].SD, sds[i], 1e-9);
    }
    // B1's minimum and maximum are taken from its raw scores, 1 and 5.
    EXPECT_DOUBLE_EQ(r.Items[3].Min, 1);
    EXPECT_DOUBLE_EQ(r.Items[3].Max, 5);
}

// All values are whole numbers far below 2^53, so the sums are exact and EXPECT_EQ can compare
// doubles. Reversing B by 6e9 gives case sums of 5.8e9, 4e9 and 7.4e9, so the expected scale
// limits are 4e9 and 7.4e9.
TEST(ItemStatistics, ExtremesBeyondABillionAreTheData) {
    // d <- data.frame(A = c(3e9, 2.5e9, 4e9), B = c(1.2e9, 1.5e9, 1.1e9), C = c(-2e9, -3e9, -1.5e9))
    // r <- d; r$B <- 6e9 - r$B; sapply(d, range) and range(rowSums(r)):
    //   A 2.5e9 4e9, B 1.1e9 1.5e9, C -3e9 -1.5e9; the scale 4e9 7.4e9
    ItemSums sums({false, true, false}, 6e9);
    for (const std::vector<double>& c : std::vector<std::vector<double>>{{3e9, 1.2e9, -2e9}, {2.5e9, 1.5e9, -3e9},
                                                                          {4e9, 1.1e9, -1.5e9}})
        sums.Add(c);
    const ScaleResult r = sums.Result();
    const double ranges[3][2] = {{2.5e9, 4e9}, {1.1e9, 1.5e9}, {-3e9, -1.5e9}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Items[i].Min, ranges[i][0]) << i;
        EXPECT_EQ(r.Items[i].Max, ranges[i][1]) << i;
    }
    EXPECT_EQ(r.Min, 4e9);
    EXPECT_EQ(r.Max, 7.4e9);
}

// Dropping one of two items leaves a single item, which has no alpha; the result reports 0 in that
// place.
TEST(ItemStatistics, TwoItemsHaveNoAlphaIfOmitted) {
    // a2 <- psych::alpha(d[, 1:2])
    ItemSums sums({false, false}, 6);
    for (const auto& c : kCases) sums.Add(std::vector<double>{c[0], c[1]});
    const ScaleResult r = sums.Result();
    EXPECT_NEAR(r.Alpha, 0.9002557545, 1e-9);                 // a2$total$raw_alpha
    EXPECT_NEAR(r.Items[0].RIT, 0.9497161599, 1e-9);          // a2$item.stats$raw.r[1]
    EXPECT_NEAR(r.Items[1].RIR, 0.8233293074, 1e-9);          // a2$item.stats$r.drop[2]
    EXPECT_DOUBLE_EQ(r.Items[0].AlphaIfOmitted, 0);
}

// When every case has the same scale score, the SD is zero. The expected alpha and item-total
// correlation are then 0, not a division by zero.
TEST(ItemStatistics, ConstantScaleGivesZeroAlphaAndCorrelations) {
    ItemSums sums({false, true}, 2);  // x + (2 - x) = 2 for every case
    for (double x : {0.0, 1.0, 1.0, 0.0}) sums.Add(std::vector<double>{x, x});
    const ScaleResult r = sums.Result();
    EXPECT_DOUBLE_EQ(r.SD, 0);
    EXPECT_DOUBLE_EQ(r.Alpha, 0);
    EXPECT_DOUBLE_EQ(r.Items[0].RIT, 0);
}

// The second vector flags missing items per position, where nonzero means missing. The complete
// case scores 3 + (6 - 2) = 7; with the second item flagged, the score has no value.
TEST(ItemStatistics, ScoreOfIncompleteCaseIsNone) {
    const std::vector<bool> negative{false, true};
    const std::vector<unsigned char> complete{0, 0};
    const std::vector<unsigned char> gap{0, 1};
    EXPECT_EQ(ScaleScore(std::vector<double>{3, 2}, complete, negative, 6), 7.0);
    EXPECT_FALSE(ScaleScore(std::vector<double>{3, 2}, gap, negative, 6).has_value());
}

TEST(ItemAnalysis, LongNameAndRoundedLimits) {
    // Positive names are joined with " + " and each negative is appended as " - name". When there
    // are negatives, the text starts with the reversal constant times their count, followed by "+
    // ".
    EXPECT_EQ(ScaleLongName({"A1", "A2"}, {"B1"}, 6), "6+ A1 + A2 - B1");
    EXPECT_EQ(ScaleLongName({"A1", "A2"}, {}, 6), "A1 + A2");
    // 12 is two negative items times 6. With no positive item the sum between the prefix and the
    // first " - " is empty, which leaves two spaces.
    EXPECT_EQ(ScaleLongName({}, {"B1", "B2"}, 6), "12+  - B1 - B2");
    const struct {
        double X;
        int Rounded;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {3.2, 3}, {3.7, 4}};
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.X), c.Rounded) << c.X;
}

struct ItemTable : RelationshipTable {
    explicit ItemTable(const std::vector<TestVariable>& variables, bool english = true)
        : RelationshipTable(variables, english) {}
    // The limits are given as text, so a test can enter a non-integer such as "1.5".
    Lines Run(const Lines& positive, const Lines& negative, const std::string& min = "1",
              const std::string& max = "5") {
        Activate(ItemAnalysisCode);
        // An empty list skips its move, so a scale can have only positive items.
        if (!positive.empty()) Move(positive, Dialog.xArrow);
        if (!negative.empty()) Move(negative, Dialog.yArrow);
        Dialog.itemMinimum.Text = min;
        Dialog.itemMaximum.Text = max;
        Dialog.runButton.Click();
        return ReportBody(Frame().UiEnglish ? kItemTitle : "Skála-reliabilitás és itemanalízis");
    }
};

// Four variables built from the kCases columns; B1 is the item worded the other way.
std::vector<TestVariable> FixtureItems() {
    return {{"A1", Column(0)}, {"A2", Column(1)}, {"A3", Column(2)}, {"B1", Column(3)}};
}

TEST(ItemAnalysis, ReportsScaleAndItems) {
    ItemTable t(FixtureItems());
    // Turning on basic statistics adds the descriptive block checked below.
    t.Dialog.basicStatistics.Checked = true;
    const Lines lines = t.Run({"A1", "A2", "A3"}, {"B1"});
    EXPECT_TRUE(Has(lines, "ITEM ANALYSIS PERFORMED FOR SCALE: \"Scale\"")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "Number of positive items in scale: 3"));
    EXPECT_TRUE(Has(lines, "Number of negative items in scale: 1"));
    EXPECT_TRUE(Has(lines, "Mean of the scale: 12.250"));
    EXPECT_TRUE(Has(lines, "SD of the scale: 5.312"));      // sd(rowSums(r))
    EXPECT_TRUE(Has(lines, "Cronbach-alpha: 0.943"));       // psych::alpha(r)$total$raw_alpha
    EXPECT_TRUE(Has(lines, "  4:\tB1"));
    EXPECT_TRUE(HasStart(lines, "BASIC DESCRIPTIVE STATISTICS"));
    // r(IT) 0.98, r(IR) 0.96 (a$item.stats), alpha if omitted 0.898 (a$alpha.drop)
    EXPECT_TRUE(HasStart(lines, " _\tB1" + std::string(24, ' ') + "\t 0.98\t 0.96***"));
    // The degrees-of-freedom note for the starred correlations; 6 is the eight cases minus 2.
    EXPECT_TRUE(HasStart(lines, "(df = 6|"));
}

TEST(ItemAnalysis, TwoItemsHaveNoOmittedColumn) {
    ItemTable t(FixtureItems());
    const Lines lines = t.Run({"A1", "A2"}, {});
    // With two items the header ends at r(IR); there is no alpha-if-omitted column.
    EXPECT_TRUE(Has(lines, "Sign\tItem" + std::string(20, ' ') + "\t r(IT)\t r(IR)"));
    EXPECT_TRUE(Has(lines, "Cronbach-alpha: 0.900"));  // psych::alpha(d[, 1:2])$total$raw_alpha
}

TEST(ItemAnalysis, RefusesNonIntegerLimitsAndTooFewItems) {
    for (const bool english : {true, false}) {
        ItemTable t(FixtureItems(), english);
        const Lines lines = t.Run({"A1", "A2"}, {}, "1.5", "5");
        EXPECT_TRUE(Has(lines, english ? "The item minimum and maximum must be whole numbers; no analysis is performed."
                                       : "Az itemek minimumának és maximumának egész számnak kell lennie; nem végezhető elemzés."));
        // A fresh table for the one-item run, so the refused first run leaves no state behind.
        ItemTable one(FixtureItems(), english);
        EXPECT_TRUE(Has(one.Run({"A1"}, {}), english ? "Number of selected items is less than 2." : "Az itemek száma kisebb 2-nél."));
    }
}

// With negative conversion on, the sample minimum of the items is compared with the scale minimum.
// In the first run B1's ones become twos, but A1 still reaches 1, so the minimums agree.
TEST(ItemAnalysis, RangeCheckOnConversionShowsItemTable) {
    std::vector<TestVariable> items = FixtureItems();
    for (std::string& cell : items[3].Cells)
        if (cell == "1") cell = "2";  // the sample minimum is 2
    ItemTable t(items);
    t.Dialog.basicStatistics.Checked = false;
    t.Dialog.convertNegativeItems.Checked = true;
    const Lines lines = t.Run({"A1", "A2"}, {"B1"});
    EXPECT_FALSE(HasStart(lines, "The sample minimum"));  // A1 reaches 1
    ItemTable low(FixtureItems());
    low.Dialog.basicStatistics.Checked = false;
    low.Dialog.convertNegativeItems.Checked = true;
    // A scale minimum of 0 against a sample minimum of 1 blocks the conversion. The item table is
    // still printed, even with basic statistics off.
    const Lines shifted = low.Run({"A1", "A2"}, {"B1"}, "0", "5");
    EXPECT_TRUE(Has(shifted, "The sample minimum of the specified items (xmin=1.00) and the specified scale minimum "
                             "(smin=0) are not equal."));
    EXPECT_TRUE(Has(shifted, "For this reason negative items are not converted in the data sheet."));
    EXPECT_TRUE(HasStart(shifted, "BASIC DESCRIPTIVE STATISTICS"));
}

TEST(ItemAnalysis, SavesScaleWithLongNameAndEmptyScoreOfIncompleteCase) {
    std::vector<TestVariable> items = FixtureItems();
    items[1].Cells[2] = "";  // case 3 misses A2
    items[0].Cells[0] = "12340";  // a large score keeps its digits
    ItemTable t(items);
    // The toggle is switched on by its caption text, not by a checked flag.
    t.Dialog.saveScaleToggle.Caption = " Yes ";
    t.Run({"A1", "A2"}, {"B1"});
    // NI counts variables: the four items plus the saved scale make 5.
    const int col = t.Program().Table.NI;
    ASSERT_EQ(col, 5);
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, col), "Scale");
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, col), "6+ A1 + A2 - B1");
    EXPECT_EQ(t.Data().Cell(col, 1), "12343");  // 12340 + 2 + (6 - 5)
    // Case 3 has no A2, so its score cell is left empty rather than set to a partial sum.
    EXPECT_EQ(t.Data().Cell(col, 3), "");
    EXPECT_EQ(t.Data().Cell(col, 2), "6");  // 2 + 2 + (6 - 4)
}

// Conversion overwrites B1 in the data sheet with 6 - x. The missing-value code 9 and the empty
// cell keep their places, and positive items are not touched.
TEST(ItemAnalysis, ConvertingTwiceRestoresTheNegativeItemsWithTheirMissingCodes) {
    std::vector<TestVariable> items = FixtureItems();
    items[3].Missing = "9";
    items[3].Cells[1] = "9";  // a missing-value code
    items[3].Cells[2] = "";
    const Lines before = items[3].Cells;
    ItemTable t(items);
    t.Dialog.convertNegativeItems.Checked = true;
    const Lines lines = t.Run({"A1", "A2"}, {"B1"});
    EXPECT_TRUE(Has(lines, "With item conversions the old scores have been overwrited in the data sheet."));
    // The run clears the checkbox, so the test has to check it again before converting a second
    // time.
    EXPECT_FALSE(t.Dialog.convertNegativeItems.Checked) << "the dialog unchecks it after the run";
    EXPECT_FALSE(t.f.Data().Unchanged());
    Lines once;
    for (int row = 1; row <= 8; ++row) once.push_back(t.Data().Cell(4, row));
    // The raw cells 5 9 "" 2 1 2 5 1 become 1 9 "" 4 5 4 1 5.
    EXPECT_EQ(once, (Lines{"1", "9", "", "4", "5", "4", "1", "5"}));
    t.Dialog.convertNegativeItems.Checked = true;
    t.Run({"A1", "A2"}, {"B1"});
    Lines twice;
    for (int row = 1; row <= 8; ++row) twice.push_back(t.Data().Cell(4, row));
    // Applying 6 - x twice gives back every original cell.
    EXPECT_EQ(twice, before);
    EXPECT_EQ(t.Data().Cell(1, 1), "1") << "positive items stay";
}

TEST(ItemAnalysis, EachConditionalGroupSavesItsOwnScoresAndConvertsNothing) {
    std::vector<TestVariable> items = FixtureItems();
    // G splits the cases: cases 1 to 4 have code 1, and cases 5 to 8 have code 2.
    items.push_back({"G", {"1", "1", "1", "1", "2", "2", "2", "2"}, "1=a;/2=b;/", "codes"});
    ItemTable t(items);
    t.Dialog.saveScaleToggle.Caption = " Yes ";
    t.Dialog.convertNegativeItems.Checked = true;
    t.Activate(ItemAnalysisCode);
    t.Move({"G"}, t.Dialog.conditionArrow);
    const Lines lines = t.Run({"A1", "A2"}, {"B1"});
    EXPECT_TRUE(Has(lines, "The negative items have not been converted because conditional grouping variable is specified."));
    // B1 of case 1 keeps its raw 5, because conversion is skipped with a condition variable.
    EXPECT_EQ(t.Data().Cell(4, 1), "5");
    // The four items, G and one saved scale per group make 7 columns.
    ASSERT_EQ(t.Program().Table.NI, 7);
    // Scores A1 + A2 + (6 - B1): 4 6 9 13 | 14 10 4 14
    Lines first;
    Lines second;
    for (int row = 1; row <= 8; ++row) {
        // Column 6 holds group 1's scores and column 7 holds group 2's; each is empty outside its
        // own group.
        first.push_back(t.Data().Cell(6, row));
        second.push_back(t.Data().Cell(7, row));
    }
    EXPECT_EQ(first, (Lines{"4", "6", "9", "13", "", "", "", ""}));
    EXPECT_EQ(second, (Lines{"", "", "", "", "14", "10", "4", "14"}));
    EXPECT_EQ(t.Vars().Cell(table::VarType, 6), "num=4_14;");  // 3.5 -> 4, 13.5 -> 14: halves to even
    EXPECT_EQ(t.Vars().Cell(table::VarType, 7), "num=4_14;");  // 3.5 -> 4, 14.5 -> 14
}


// The head line holds the minimum, the maximum and the item-name prefix, separated by any run of
// blanks. A non-integer limit clears LimitsValid.
TEST(ScaleFile, HeadLinesAndItems) {
    const ScaleFile head = ReadScaleFileHead("1 5 anx");
    EXPECT_TRUE(head.LimitsValid);
    EXPECT_EQ(head.Minimum, 1);
    EXPECT_EQ(head.Maximum, 5);
    EXPECT_EQ(head.Prefix, "anx");
    EXPECT_FALSE(ReadScaleFileHead("1 4.5 anx").LimitsValid);
    EXPECT_EQ(ReadScaleFileHead("0  1    item_").Prefix, "item_");
    const struct {
        const char* Line;
        const char* Tidy;
    } lines[] = {{"Anx: 1, 2, -3.", "Anx: 1, 2, -3,"}, {"Anx: 1, 2   ", "Anx: 1, 2,"}, {"A:1", "A:1"}, {"A:1,", "A:1,"}};
    for (const auto& c : lines) EXPECT_EQ(TidyScaleLine(c.Line), c.Tidy) << c.Line;
    // Items are split at commas and trimmed. A leading minus marks an item as negative and is
    // removed from its name.
    const std::vector<ScaleItem> items = ScaleItems(" 1, 2 ,  -3,");
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].Name, "2");
    EXPECT_FALSE(items[1].Negative);
    EXPECT_EQ(items[2].Name, "3");
    EXPECT_TRUE(items[2].Negative);
    EXPECT_TRUE(ScaleItems("1").empty()) << "an item not ended by a comma is not taken";
}

// Writes the scale file to BaseDir/scales/anx.txt and writes ITEMBETOLT.TXT in BaseDir with "1"
// and that path as CRLF lines. An empty scaleFile writes nothing, which leaves the named file
// missing.
struct BatchTable : ItemTable {
    BatchTable(const std::string& scaleFile, bool english = true) : ItemTable(AnxItems(), english) {
        ScalePath = Frame().BaseDir / "scales" / "anx.txt";
        std::filesystem::create_directories(ScalePath.parent_path());
        if (!scaleFile.empty()) std::ofstream(ScalePath, std::ios::binary) << scaleFile;
        std::ofstream(Frame().BaseDir / "ITEMBETOLT.TXT", std::ios::binary) << "1\r\n" << ScalePath.string() << "\r\n";
    }
    static std::vector<TestVariable> AnxItems() {
        // ANX1, ANX2 and ANX3 hold kCases columns 0, 1 and 3, so the prefix "anx" with item
        // numbers 1, 2 and 3 reaches them. OTHER only fills the dialog.
        return {{"ANX1", Column(0)}, {"ANX2", Column(1)}, {"ANX3", Column(3)}, {"OTHER", Column(2)}};
    }
    std::filesystem::path ScalePath;
};

TEST(ScaleFile, BatchRunsEveryScaleToTheEndOfTheFile) {
    // "Bad" names item 9, which no variable matches. "Second" is the last line and has no line
    // break after it.
    BatchTable t("1 5 anx\r\nAnx: 1, 2, -3.\r\nBad: 1, 9.\r\nSecond: 1, -3");
    t.Dialog.saveScaleToggle.Caption = " Yes ";
    // The dialog's selection is ignored because the file supplies the scales.
    const Lines lines = t.Run({"OTHER", "ANX1"}, {});
    EXPECT_TRUE(Has(lines, "Scales are parametrized from file \"" + t.ScalePath.string() + "\""));
    EXPECT_TRUE(Has(lines, "Common prefix of item names: anx"));
    EXPECT_TRUE(Has(lines, "ITEM ANALYSIS PERFORMED FOR SCALE: \"Anx\""));
    EXPECT_TRUE(Has(lines, "Cronbach-alpha: 0.953"));  // psych::alpha(cbind(d$A1, d$A2, 6 - d$B1))$total$raw_alpha
    EXPECT_TRUE(Has(lines, "The missing variable name: anx9"));
    EXPECT_TRUE(Has(lines, "Index of scale: 3"));
    EXPECT_TRUE(Has(lines, "ITEM ANALYSIS PERFORMED FOR SCALE: \"Second\"")) << "the last line needs no line after it";
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 5), "Anx: 6+ ANX1 + ANX2 - ANX3");
    // Only the scales that could be analysed are saved, so Anx and Second take columns 5 and 6.
    EXPECT_EQ(t.Vars().Cell(table::VarLongName, 6), "Second: 6+ ANX1 - ANX3");
}

TEST(ScaleFile, ALineWithoutColonEndsTheList) {
    BatchTable t("1 5 anx\r\nno colon here\r\nAnx: 1, 2.\r\n");
    const Lines lines = t.Run({"OTHER", "ANX1"}, {});
    EXPECT_TRUE(Has(lines, "Unexpected end of scale list."));
    // The report shows the line as tidied, with a comma appended. The valid Anx line after it is
    // never analysed.
    EXPECT_TRUE(Has(lines, "The last row read: no colon here,"));
    EXPECT_FALSE(HasStart(lines, "ITEM ANALYSIS PERFORMED"));
}

TEST(ScaleFile, AMissingScaleFileIsNamedAndTheDialogsItemsAreAnalysed) {
    BatchTable t("");
    const Lines lines = t.Run({"OTHER", "ANX1"}, {});
    // When the listed scale file is missing, the report names ITEMBETOLT.TXT and falls back to the
    // dialog's items under the default name "Scale".
    EXPECT_TRUE(Has(lines, "File specified in file " + (t.Frame().BaseDir / "ITEMBETOLT.TXT").string() + " not found."));
    EXPECT_TRUE(Has(lines, "ITEM ANALYSIS PERFORMED FOR SCALE: \"Scale\""));
}

TEST(ScaleFile, ANonIntegerLimitIsRefusedAndConvertsNothing) {
    for (const bool english : {true, false}) {
        BatchTable t("1 5.5 anx\r\nAnx: 1, 2, -3.\r\n", english);
        t.Dialog.convertNegativeItems.Checked = true;
        const Lines lines = t.Run({"OTHER", "ANX1"}, {});
        EXPECT_TRUE(Has(lines, english ? "The common minimum and maximum of the items must be whole numbers; no analysis is performed."
                                       : "A teszttételek közös minimumának és maximumának egész számnak kell lennie; nem végezhető elemzés."));
        // Column 3 is ANX3, whose first raw score of 5 is left unconverted.
        EXPECT_EQ(t.Data().Cell(3, 1), "5");
    }
}

}  // namespace
}  // namespace tesmora::relations
