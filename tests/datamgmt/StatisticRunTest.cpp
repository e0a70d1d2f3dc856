/*
 * Tests the row-statistics dialog through FunctionTable. Each test opens the dialog for a menu
 * item, moves variables into the chosen list, clicks run, and then checks the one message, the new
 * variable's short name and long name, and its cells. The same dialog's information text is also
 * checked. A line break typed into it is refused with a warning, the text is saved without breaks,
 * and a failed save leaves the loaded lines as they were.
 */
#include <gtest/gtest.h>

#include "datamgmt/FunctionTable.hpp"
#include "datamgmt/StatisticalFunctions.hpp"
#include "io/FileIo.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {
namespace {

using test::FunctionTable;

// Cases: 1, 2, empty | 4, 1, 3 with 2 in d | all missing | 1e8+1 .. 1e8+3 | 0, 0.0001, "abc".
// b's 9 is user-missing.
FunctionTable StatisticTable(bool english = true) {
    return FunctionTable({{"a", {"1", "4", "", "100000001", "0"}},
                          {"b", {"2", "1", "9", "100000002", "0.0001"}, "", "none", "9"},
                          {"c", {"", "3", "", "100000003", "abc"}},
                          {"d", {"", "2", "", "", ""}}},
                         english);
}

// A fresh table for every case keeps the new variable fifth: ShortNames()[4] is that variable and
// Column(5) holds its cells. Case 3 has no valid value, so every statistic but MISS and VALID is
// empty. Case 5's "abc" counts as missing, giving MISS 2.
TEST(StatisticRun, EveryStatisticAgreesWithR) {
    struct Case {
        int MenuItem;
        const char* ShortName;
        std::vector<std::string> Cells;
    };
    // m <- rbind(c(1,2,NA,NA), c(4,1,3,2), c(NA,NA,NA,NA), c(1e8+1,1e8+2,1e8+3,NA), c(0,1e-4,NA,NA))
    const Case cases[] = {
        // rowMeans(m, na.rm=TRUE): 1.5 2.5 NaN 100000002 5e-05
        {0, "MEAN", {"1.5", "2.5", "", "100000002", "5e-05"}},
        // apply(m, 1, median, na.rm=TRUE): 1.5 2.5 NA 100000002 5e-05
        {1, "MED", {"1.5", "2.5", "", "100000002", "5e-05"}},
        // apply(m, 1, sd, na.rm=TRUE): 0.707106781186548 1.29099444873581 NA 1 7.07106781186548e-05
        {2, "SD", {"0.7071067812", "1.2909944487", "", "1", "7.071068e-05"}},
        // apply(m, 1, var, na.rm=TRUE): 0.5 1.66666666666667 NA 1 5e-09
        {3, "VARI", {"0.5", "1.6666666667", "", "1", "5e-09"}},
        {4, "MIN", {"1", "1", "", "100000001", "0"}},
        {5, "MAX", {"2", "4", "", "100000003", "0.0001"}},
        // rowSums(is.na(m)): 2 0 4 1 2
        {6, "MISS", {"2", "0", "4", "1", "2"}},
        {7, "VALID", {"2", "4", "0", "3", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ShortName);
        FunctionTable t = StatisticTable();
        t.OpenStatistic(c.MenuItem);
        t.Move(t.Statistics, t.Statistics.chosenArrow, {"d", "a", "b", "c"});
        t.Statistics.runButton.Click();
        // The guard stops Messages()[0] from being read when the run gave no message or several.
        if (t.Host().Messages().size() != 1u) {
            ADD_FAILURE() << "expected t.Host().Messages().size() == 1u, got "
                          << ::testing::PrintToString(t.Host().Messages().size());
            continue;
        }
        EXPECT_EQ(t.Host().Messages()[0].Text, "The new variable has been successfully created.");
        if (t.ShortNames().size() != 5u) {
            ADD_FAILURE() << "expected t.ShortNames().size() == 5u, got "
                          << ::testing::PrintToString(t.ShortNames().size());
            continue;
        }
        EXPECT_EQ(t.ShortNames()[4], c.ShortName);
        EXPECT_EQ(t.Column(5), c.Cells);
    }
}

// A table of many thousand cases is computed in parts side by side: every case must get its own
// result, also at the edges of the parts and where a cell is held as text or is user-missing.
TEST(StatisticRun, ALargeTableGetsEveryCasesOwnMean) {
    // Column(3) is the new third variable. Case 16384 sits at index 16383, and there b's 99999 is
    // user-missing, so the mean is a alone: 16384. Index 16384 has an empty a, so the mean is b's
    // 16386. The last case's "abc" leaves b's 40001.
    constexpr int kCases = 40000;
    std::vector<std::string> a;
    std::vector<std::string> b;
    for (int k = 1; k <= kCases; ++k) {
        a.push_back(std::to_string(k));
        b.push_back(std::to_string(k + 1));
    }
    // m <- cbind(1:40000, 2:40001); m[129, 1] read from "+129"; m[16384, 2] <- NA (b's 99999 is
    // user-missing); m[16385, 1] <- NA; m[40000, 1] <- NA ("abc"); rowMeans(m, na.rm = TRUE)
    // gives k + 0.5 in case k but 16384, 16386 and 40001 in the last three.
    a[128] = "+129";
    b[16383] = "99999";
    a[16384] = "";
    a[kCases - 1] = "abc";
    FunctionTable t({{"a", a}, {"b", b, "", "none", "99999"}});
    t.OpenStatistic(0);
    t.Move(t.Statistics, t.Statistics.chosenArrow, {"a", "b"});
    t.Statistics.runButton.Click();
    std::vector<std::string> expected;
    for (int k = 1; k <= kCases; ++k) expected.push_back(std::to_string(k) + ".5");
    expected[16383] = "16384";
    expected[16384] = "16386";
    expected[kCases - 1] = "40001";
    EXPECT_EQ(t.Column(3), expected);
}

// Both runs add a variable, so the table grows from 4 to 6. The second name differs from "MEAN"
// even after upper-casing ASCII letters. The long name of the later variable is in the table's
// language.
TEST(StatisticRun, NamesInBothLanguagesAndASecondRunGetsAFreeName) {
    for (bool english : {true, false}) {
        FunctionTable t = StatisticTable(english);
        for (int run = 0; run < 2; ++run) {
            t.OpenStatistic(0);
            t.Move(t.Statistics, t.Statistics.chosenArrow, {"b", "a"});
            t.Statistics.runButton.Click();
        }
        ASSERT_EQ(t.ShortNames().size(), 6u);
        EXPECT_EQ(t.ShortNames()[4], "MEAN");
        EXPECT_NE(table::UpperCaseAscii(t.ShortNames()[5]), "MEAN");
        EXPECT_EQ(t.Vars().Cell(table::VarLongName, 5), english ? "MEAN of variables: a, b" : "Átlag(a, b)");
    }
    EXPECT_EQ(StatisticLongName(CaseStatistic::Missing, {"a", "b"}, false), "a, b hiányzó értékeinek a száma");
}

// Running with nothing moved gives one refusal message in the table's language, and no variable is
// added, so the count stays at 4.
TEST(StatisticRun, NoVariableIsRefused) {
    for (bool english : {true, false}) {
        FunctionTable t = StatisticTable(english);
        t.OpenStatistic(0);
        t.Statistics.runButton.Click();
        ASSERT_EQ(t.Host().Messages().size(), 1u);
        EXPECT_EQ(t.Host().Messages()[0].Text, english ? "No variable has been selected. Program stops."
                                                       : "Nincs kiválasztott változó, ezért a program megáll.");
        EXPECT_EQ(t.ShortNames().size(), 4u);
    }
}

// Setting a text with a line break shows the warning at once, even in an English table. After
// saving and reopening, the text reads back joined without the break.
TEST(StatisticRun, TheInformationLineIsSavedWithoutLineBreaks) {
    FunctionTable t = StatisticTable();
    t.OpenStatistic(2);
    t.Statistics.information.SetText("first\nsecond");
    ASSERT_EQ(t.Host().Messages().size(), 1u);
    EXPECT_EQ(t.Host().Messages()[0].Text, "Ebben az ablakban nem használhatsz \"ENTER\" billentyűt!");
    t.Statistics.saveButton.Click();
    t.OpenStatistic(2);
    EXPECT_EQ(t.Statistics.information.Text(), "firstsecond") << "read back from the user's copy";
    EXPECT_EQ(t.Statistics.informationLines.size(), 8u);
}

// A regular file stands where the base folder should be, so the user's copy cannot be created
// below it. rfind(…, 0) == 0 checks that the message starts with the given prefix.
TEST(StatisticRun, AFailedSaveSaysSoAndKeepsTheLines) {
    FunctionTable t = StatisticTable();
    t.OpenStatistic(0);
    const std::vector<std::string> before = t.Statistics.informationLines;
    // The user's copy would go below a file.
    const std::filesystem::path blocker = t.f.UserDataDir() / "blocker";
    std::filesystem::create_directories(blocker.parent_path());
    ASSERT_TRUE(io::WriteTextFile(blocker, {"x"}));
    t.Frame().BaseDir = blocker;
    t.Statistics.information.SetText("changed");
    t.Statistics.saveButton.Click();
    ASSERT_EQ(t.Host().Messages().size(), 1u);
    EXPECT_EQ(t.Host().Messages()[0].Text.rfind("The information file could not be saved: ", 0), 0u);
    EXPECT_EQ(t.Statistics.informationLines, before);
}

}  // namespace
}  // namespace tesmora::datamgmt
