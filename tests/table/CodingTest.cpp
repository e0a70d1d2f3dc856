/*
 * Tests group coding of a variable. run::LoadCoding fills a CodingSlot from the variable's label
 * text and kind word: as codes, as intervals, or otherwise as the distinct observed values.
 * GroupOf and GroupMap give 1-based group numbers, with 0 for none. CondGroupFrequencies counts
 * the cases per group, its entry 0 being 0 in every case shown. Definitions and value sets beyond
 * MaxCodes are cut with a report warning, and an unreadable number fails the load with an error in
 * the report and in a dialog message.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "run/RunCoding.hpp"
#include "table/Coding.hpp"
#include "table/TestTable.hpp"

namespace tesmora::table {
namespace {

using test::TestTable;
using test::TestVariable;

// This builds a variable "g" with the given labels and kind word; the default single cell "1"
// suffices where only the definition matters.
TestVariable Grouped(std::string kind, std::string labels, std::vector<std::string> cells = {"1"}) {
    return {"g", std::move(cells), std::move(labels), std::move(kind)};
}

// The returned reference points into CodingSlots and stays valid only while that vector is not
// resized.
const CodingSlot& Load(TestTable& t, int variable = 1, int slot = 0) {
    EXPECT_TRUE(run::LoadCoding(t.Program(), variable, slot));
    return t.Program().Table.CodingSlots[static_cast<std::size_t>(slot)];
}

std::vector<std::string> CodeNames(const CodingSlot& slot) {
    std::vector<std::string> names;
    for (const LabelEntry& code : slot.Codes) names.push_back(code.Name);
    return names;
}

TEST(Coding, CodesWithEqualLabelsFormOneGroupNamedByTheFirst) {
    TestTable t({Grouped("codes", "1=yes;/2=yes;/3=no;/", {"1", "2", "3", "3", "", "4"})});
    const CodingSlot& slot = Load(t);
    EXPECT_EQ(slot.Kind, CodingKind::Codes);
    ASSERT_EQ(slot.Count(), 3);
    EXPECT_EQ(CodeNames(slot), (std::vector<std::string>{"yes", "yes", "no"}));
    // GroupMap is indexed by code position after a leading 0. Codes 1 and 2 share "yes" and form
    // group 1; code 3 forms group 2.
    EXPECT_EQ(slot.GroupMap, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(slot.GroupNames, (std::vector<std::string>{"yes", "no"}));
    // 1 and 2 are "yes", the 3s are "no"; the empty cell and the uncoded 4 are in no group.
    EXPECT_EQ(CondGroupFrequencies(t.Program(), slot), (std::vector<int>{0, 2, 2}));
}

TEST(Coding, LabelsAreComparedWholeNotByTheirReportWidth) {
    TestTable t({Grouped("codes", "1=Budapest district 1;/2=Budapest district 2;/3=Budapest district 1;/")});
    const CodingSlot& slot = Load(t);
    // Codes 1 and 3 have identical full labels and share group 1. Code 2 differs only near the end
    // yet still gets group 2.
    EXPECT_EQ(slot.GroupMap, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(slot.GroupCount(), 2);
    EXPECT_EQ(slot.GroupName(2), "Budapest district 2");
}

TEST(Coding, IntervalsHoldTheirLimitsAsDocumented) {
    struct Case {
        std::string Labels;
        double Value;
        int Group;
    };
    // Limits are inclusive at both ends, and a value on a shared limit goes to the earlier
    // interval: 10 falls in "low". A value in a gap, such as 9.5, belongs to no group.
    const Case cases[] = {
        {"0_10=low;/10_20=high;/", 0, 1},
        {"0_10=low;/10_20=high;/", 10, 1},
        {"0_10=low;/10_20=high;/", 10.5, 2},
        {"0_10=low;/10_20=high;/", 20, 2},
        {"0_10=low;/10_20=high;/", 20.1, 0},
        {"0_10=low;/10_20=high;/", -0.1, 0},
        {"0_9=a;/10_19=b;/", 9, 1},
        {"0_9=a;/10_19=b;/", 10, 2},
        {"0_9=a;/10_19=b;/", 9.5, 0},
        {"0_9=a;/10_19=b;/", 19, 2},
        {"0,5_1,5=x;/", 0.5, 1},
        {"-5_-1=neg;/0_5=pos;/", -3, 1},
    };
    for (const Case& c : cases) {
        TestTable t({Grouped("intervals", c.Labels)});
        const CodingSlot& slot = Load(t);
        EXPECT_EQ(slot.Kind, CodingKind::Intervals) << c.Labels;
        EXPECT_EQ(slot.GroupOf(c.Value), c.Group) << c.Labels << " value " << c.Value;
    }
}

TEST(Coding, CondGroupFrequenciesCountIntervalGroups) {
    // 0, 10 and 5 fall in "low"; 10.5 and 20 fall in "high"; 20.1, the empty cell and "x" belong
    // to no group.
    TestTable t({Grouped("intervals", "0_10=low;/10_20=high;/", {"0", "10", "10.5", "20", "20.1", "", "x", "5"})});
    EXPECT_EQ(CondGroupFrequencies(t.Program(), Load(t)), (std::vector<int>{0, 3, 2}));
}

TEST(Coding, BothIntervalReadersUseEachEntrysOwnLimits) {
    TestTable t({Grouped("intervals", "1_3=low;/4_6=mid;/")});
    // 3.5 lies between the 1_3 and 4_6 entries, so the slot puts it in no group, while 4 falls in
    // the second.
    LabelParse labels = LoadIntervalLabels(t.Program(), 1);
    ASSERT_EQ(labels.Entries.size(), 2u);
    EXPECT_DOUBLE_EQ(labels.Entries[1].Low, 4);
    EXPECT_DOUBLE_EQ(labels.Entries[1].High, 6);
    EXPECT_EQ(labels.Entries[1].Name, "mid");
    const CodingSlot& slot = Load(t);
    EXPECT_EQ(slot.GroupOf(3.5), 0);
    EXPECT_EQ(slot.GroupOf(4), 2);
}

TEST(Coding, LabelNumbersFollowEitherSeparatorWithFourDecimals) {
    // The extra arguments are the language switch and the decimal separator. Label numbers accept
    // either separator and are cut to four decimals, so 0.12344 becomes 0.1234. LabelTextOf writes
    // them back with ','.
    TestTable t({Grouped("codes", "1,5=a;/2.5=b;/0.12344=c;/1&0=d;/")}, true, ',');
    LabelParse labels = LoadValueLabels(t.Program(), 1);
    ASSERT_EQ(labels.Entries.size(), 4u);
    EXPECT_DOUBLE_EQ(labels.Entries[0].Low, 1.5);
    EXPECT_DOUBLE_EQ(labels.Entries[1].High, 2.5);
    EXPECT_DOUBLE_EQ(labels.Entries[2].Low, 0.1234);
    EXPECT_DOUBLE_EQ(labels.Entries[3].Low, 10);
    EXPECT_EQ(LabelTextOf(labels.Entries, false, ','), "1,5=a;/2,5=b;/0,1234=c;/10=d;/");
}

TEST(Coding, KindWordsOfBothLanguagesAndNoOther) {
    TestTable hungarianCodes({Grouped("kódokkal", "1=a;/")});
    EXPECT_EQ(Load(hungarianCodes).Kind, CodingKind::Codes);
    TestTable hungarianIntervals({Grouped("övezetekkel", "1_2=a;/")});
    EXPECT_EQ(Load(hungarianIntervals).Kind, CodingKind::Intervals);
    // Only the exact kind words count; "Codes" with a capital letter falls back to observed
    // values. The label text is then ignored, so the one code is the observed "7".
    for (std::string word : {"Codes", "none", "nincs", ""}) {
        TestTable t({Grouped(word, "1=a;/", {"7"})});
        const CodingSlot& slot = Load(t);
        EXPECT_EQ(slot.Kind, CodingKind::Observed) << word;
        EXPECT_EQ(CodeNames(slot), std::vector<std::string>{"7"}) << word;
    }
    // The kind word "codes" with no label entries also falls back to observed values.
    TestTable noEntries({Grouped("codes", "", {"7"})});
    EXPECT_EQ(Load(noEntries).Kind, CodingKind::Observed);
}

TEST(Coding, ObservedValuesAreTheDistinctUsableValuesInOrder) {
    // The fifth field, "9", makes 9 user-missing, so it is left out of the codes.
    TestTable t({{"g", {"3", "1", "3", "2", "", "9", "2.00000001"}, "", "none", "9"}});
    const CodingSlot& slot = Load(t);
    EXPECT_EQ(slot.Kind, CodingKind::Observed);
    EXPECT_EQ(CodeNames(slot), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(slot.GroupNames, CodeNames(slot));
    // CodeIndexOf gives the 1-based position of a value among the codes: 2 is second in 1, 2, 3.
    EXPECT_EQ(CodeIndexOf(slot, 2), 2);
    // The user-missing 9 is no code; 2.00000001 is 2 within the tolerance.
    EXPECT_EQ(CondGroupFrequencies(t.Program(), slot), (std::vector<int>{0, 1, 2, 2}));
}

TEST(Coding, AVariableWithoutUsableValuesHasNoGroups) {
    TestTable t({Grouped("none", "", {"", "", "x"})});
    const CodingSlot& slot = Load(t);
    EXPECT_EQ(slot.Kind, CodingKind::Observed);
    EXPECT_EQ(slot.Count(), 0);
    EXPECT_EQ(CodeIndexOf(slot, 0), 0);
    EXPECT_EQ(CondGroupFrequencies(t.Program(), slot), std::vector<int>{0});
}

TEST(Coding, ValuesBeyondTheLimitAreReportedWithTheirCases) {
    // 120 distinct values falling from 200, so the kept ones are the first 101 met, sorted.
    std::vector<std::string> cells;
    // This gives 120 distinct values from 200 down to 81, plus a second 90. The first 101 met are
    // 200 to 100, sorted to run from 100 to 200. That leaves 99 to 81 uncoded: 19 values in 20
    // cases, counting both 90s.
    for (int v = 200; v > 80; --v) cells.push_back(std::to_string(v));
    cells.push_back("90");
    for (bool english : {true, false}) {
        TestTable t({Grouped("none", "", cells)}, english);
        std::vector<std::string> report = t.Report([&] { Load(t); });
        const CodingSlot& slot = t.Program().Table.CodingSlots[0];
        ASSERT_EQ(slot.Count(), MaxCodes);
        EXPECT_DOUBLE_EQ(slot.Code(1).Low, 100);
        EXPECT_DOUBLE_EQ(slot.Code(MaxCodes).Low, 200);
        EXPECT_EQ(slot.GroupOf(99), 0);
        std::vector<int> sizes = CondGroupFrequencies(t.Program(), slot);
        EXPECT_EQ(std::accumulate(sizes.begin(), sizes.end(), 0), MaxCodes);
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report[0], english ? "Warning: variable g has more than 101 distinct values; 19 further values in 20 "
                                       "cases are not coded, and these cases belong to no group."
                                     : "Figyelem: a g változónak több mint 101 különböző értéke van; további 19 érték "
                                       "(20 eset) nincs kódolva, ezek az esetek egyik csoportba sem tartoznak.");
    }
}

TEST(Coding, ADefinitionBeyondTheLimitIsCutAndReported) {
    std::string labels;
    // 150 entries exceed MaxCodes, so the first 101 are kept and 49 are counted beyond the limit.
    for (int code = 1; code <= 150; ++code) labels += std::to_string(code) + "=c" + std::to_string(code) + ";/";
    TestTable t({Grouped("codes", labels)});
    std::vector<std::string> report = t.Report([&] { Load(t); });
    const CodingSlot& slot = t.Program().Table.CodingSlots[0];
    EXPECT_EQ(slot.Count(), MaxCodes);
    EXPECT_EQ(slot.GroupOf(101), 101);
    EXPECT_EQ(slot.GroupOf(102), 0);
    EXPECT_EQ(LoadValueLabels(t.Program(), 1).EntriesBeyondLimit, 49);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0],
              "Warning: the group definition of variable g has more than 101 entries; only the first 101 "
              "are used.");
}

TEST(Coding, ANumberThatDoesNotConvertStopsTheRunWithItsReason) {
    struct Case {
        std::string Kind, Labels, Bad;
    };
    // Bad is the text quoted in the error. An interval entry without "_" is quoted whole ("20=b"),
    // and an empty code is quoted with its label ("=b").
    const Case cases[] = {
        {"codes", "1=a;/x=b;/", "x"},
        {"intervals", "0_10=a;/10_2o=b;/", "2o"},
        {"intervals", "0_10=a;/20=b;/", "20=b"},
        {"codes", "1=a;/=b;/", "=b"},
    };
    for (const Case& c : cases) {
        for (bool english : {true, false}) {
            TestTable t({Grouped(c.Kind, c.Labels)}, english);
            bool loaded = true;
            std::vector<std::string> report = t.Report([&] { loaded = run::LoadCoding(t.Program(), 1, 0); });
            EXPECT_FALSE(loaded) << c.Labels;
            EXPECT_FALSE(t.Frame().OutText.IsOpen()) << "the report is closed";
            std::string error =
                english ? "Error in the group definition of variable g: '" + c.Bad + "' is not a valid number."
                        : "Hiba a g változó csoportdefiníciójában: '" + c.Bad + "' nem érvényes szám.";
            EXPECT_EQ(report, (std::vector<std::string>{
                                  error, english ? "No analysis is performed." : "Emiatt elemzés nem végezhető."}))
                << c.Labels;
            // After the failed load, the slot puts 1 in no group.
            EXPECT_EQ(t.Program().Table.CodingSlots[0].GroupOf(1), 0);

            // A dialog shows the same reason and stays open.
            t.Host().ClearMessages();
            // CheckGroupDefinition reports the same text as a single host message and returns
            // false.
            EXPECT_FALSE(CheckGroupDefinition(t.Program(), 1));
            if (t.Host().Messages().size() != 1u) {
                ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                              << ::testing::PrintToString(t.Host().Messages().size());
                continue;
            }
            EXPECT_EQ(t.Host().Messages()[0].Text, error);
        }
    }
    // The kind "none" ignores the label text, so "garbage;/" passes the check.
    TestTable sound({Grouped("codes", "1=a;/"), Grouped("none", "garbage;/")});
    EXPECT_TRUE(CheckGroupDefinition(sound.Program(), 1));
    EXPECT_TRUE(CheckGroupDefinition(sound.Program(), 2));
    EXPECT_TRUE(sound.Host().Messages().empty());
}

TEST(Coding, SlotsAreKeptApart) {
    // Two loads into different slots leave each slot with its own variable and groups: 2 is group
    // 2 of the codes, 7 group 2 of the intervals.
    TestTable t({Grouped("codes", "1=a;/2=b;/"), Grouped("intervals", "0_5=lo;/5_9=hi;/")});
    Load(t, 1, 0);
    Load(t, 2, 1);
    const auto& slots = t.Program().Table.CodingSlots;
    EXPECT_EQ(slots[0].Variable, 1);
    EXPECT_EQ(slots[0].GroupOf(2), 2);
    EXPECT_EQ(slots[1].Variable, 2);
    EXPECT_EQ(slots[1].GroupOf(7), 2);
}

}  // namespace
}  // namespace tesmora::table
