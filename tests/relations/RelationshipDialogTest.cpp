/*
 * Tests the relationship analysis dialog through a RelationshipTable fixture built from six test
 * variables. Each test builds a fresh fixture, activates an analysis code, then drives the
 * dialog's arrows, buttons, toggles and boxes and checks list contents, captions, visibility,
 * colours and host messages. Later tests check which panels each analysis entry shows, what a run
 * writes to the table state and globals, and how the per-analysis description is read from and
 * saved to a user copy of the shipped file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/MainWindow.hpp"
#include "app/tablewindows/GroupKindDialog.hpp"
#include "io/FileIo.hpp"
#include "relations/RelationshipDialog.hpp"
#include "relations/RelationshipTable.hpp"
#include "run/SwitchWords.hpp"
#include "run/UserCopies.hpp"
#include "table/DataTable.hpp"
#include "table/TableState.hpp"

namespace tesmora::relations {
namespace {

using test::Lines;
using test::RelationshipTable;
using test::TestVariable;

// Six variables of four cases each: A, B and N have coded value labels, C and LongNamed have none,
// and S is an 8-wide string. The tests rely on this order: offered index 2 is C and 3 is N, and
// variable row 5 is S.
std::vector<TestVariable> Variables() {
    return {{"A", {"1", "2", "1", "2"}, "1=a;/2=b;/", "codes"},
            {"B", {"1", "1", "2", "2"}, "1=a;/2=b;/", "codes"},
            {"C", {"5", "6", "7", "8"}},
            {"N", {"1", "1", "1", "2"}, "1=low;/2=high;/", "codes"},
            {"S", {"a", "b", "c", "d"}, "", "none", "", "string=8;"},
            {"LongNamed", {"1", "2", "3", "4"}}};
}

// Each case gets its own fixture with correlation/regression active, so no case sees another's
// moves or settings.
TEST(RelationshipDialog, EdgeCasesOfTheListsAndOptions) {
    struct Case {
        const char* What;
        std::function<void(RelationshipTable&)> Check;
    };
    const Case cases[] = {
        {"moving back restores the variable order",
         [](RelationshipTable& t) {
             t.Move({"B", "C"}, t.Dialog.xArrow);
             t.Move({"A"}, t.Dialog.xArrow);
             // After A, B and C go to X, index 1 of the offered list is the string S, which is
             // listed but disabled.
             EXPECT_EQ(t.Dialog.offeredVariables.Items, (Lines{"N", "S", "LongNamed"}));
             EXPECT_FALSE(t.Dialog.offeredVariables.ItemEnabled(1)) << "a string is offered greyed";
             // Moved-back variables return to their place in the original order (A before C before
             // N), not to the end of the list.
             t.MoveBack(t.Dialog.xVariables, {"A", "C"}, t.Dialog.xArrow);
             EXPECT_EQ(t.Dialog.offeredVariables.Items, (Lines{"A", "C", "N", "S", "LongNamed"}));
             EXPECT_EQ(t.Dialog.xVariables.Items, (Lines{"B"}));
         }},
        {"the conditional list holds one variable: its arrow is disabled then",
         [](RelationshipTable& t) {
             // Moving two variables into the conditional list leaves just one of them there, C.
             t.Move({"N", "C"}, t.Dialog.conditionArrow);
             EXPECT_EQ(t.Dialog.conditionVariable.Items, (Lines{"C"}));
             t.Move({"N"}, t.Dialog.xArrow);
             // With the conditional list full, its arrow is disabled and a further move leaves the
             // list as it was.
             t.Move({"A"}, t.Dialog.conditionArrow);
             EXPECT_FALSE(t.Dialog.conditionArrow.Enabled);
             EXPECT_EQ(t.Dialog.conditionVariable.Items, (Lines{"C"}));
         }},
        {"an arrow with nothing selected says so in the language",
         [](RelationshipTable& t) {
             t.Move({}, t.Dialog.xArrow);
             EXPECT_TRUE(t.Host().MessageShown("Nothing to move!"));
             // Turning UiEnglish off switches the same empty-selection warning to the Hungarian
             // text.
             t.Frame().UiEnglish = false;
             t.Host().ClearMessages();
             t.Move({}, t.Dialog.conditionArrow);
             EXPECT_TRUE(t.Host().MessageShown("Nincs mozgatásra kijelölt változó!"));
             t.Host().ClearMessages();
             // A move with a real selection raises no message at all.
             t.Move({"A"}, t.Dialog.yArrow);
             EXPECT_TRUE(t.Host().Messages().empty());
         }},
        {"a right click on an offered variable opens its group definition with its kind",
         [](RelationshipTable& t) {
             // Index 3 is N, which gets selected; N has coded labels, so the group-kind window
             // opens with codes checked.
             t.Dialog.offeredVariables.OnItemRightClick(3);
             EXPECT_EQ(t.Dialog.offeredVariables.SelectedItems(), (Lines{"N"}));
             tablewindows::GroupKindDialog& kinds = t.Program().Window<tablewindows::GroupKindDialog>();
             EXPECT_EQ(kinds.variableName.Caption, "N");
             EXPECT_TRUE(kinds.withCodes.Checked);
             EXPECT_EQ(t.Host().ShownForms().back(), "TGDvalForm");
             // Index 2 is C, which has no value labels, so the same window switches to no groups.
             t.Dialog.offeredVariables.OnItemRightClick(2);
             EXPECT_TRUE(kinds.withoutGroups.Checked) << "C has no group definition";
         }},
        {"the X and Y lists are ordered by their up and down buttons",
         [](RelationshipTable& t) {
             t.Move({"A", "B", "C"}, t.Dialog.xArrow);
             // Index 2 selects C; Up swaps it with B and the selection follows it to index 1.
             t.Dialog.xVariables.ItemIndex = 2;
             t.Dialog.xUp.Click();
             EXPECT_EQ(t.Dialog.xVariables.Items, (Lines{"A", "C", "B"}));
             EXPECT_EQ(t.Dialog.xVariables.ItemIndex, 1);
             // The first Down puts C back at the end; the second leaves it there.
             t.Dialog.xDown.Click();
             t.Dialog.xDown.Click();
             EXPECT_EQ(t.Dialog.xVariables.Items, (Lines{"A", "B", "C"})) << "the last stays last";
             t.Dialog.xVariables.ItemIndex = 0;
             // Up on the first item changes nothing.
             t.Dialog.xUp.Click();
             EXPECT_EQ(t.Dialog.xVariables.Items, (Lines{"A", "B", "C"}));
         }},
        {"Pair with 2 X and 3 Y: the message, Cross stays",
         [](RelationshipTable& t) {
             t.Move({"A", "B"}, t.Dialog.xArrow);
             t.Move({"C", "N", "LongNamed"}, t.Dialog.yArrow);
             // Pair layout needs equal X and Y counts; with 2 against 3 the check is refused with
             // a message and Cross stays checked.
             t.Dialog.pairLayout.SetChecked(true);
             EXPECT_TRUE(t.Host().MessageShown("The number of X and Y variables must be equal."));
             EXPECT_TRUE(t.Dialog.crossLayout.Checked);
             EXPECT_FALSE(t.Dialog.pairLayout.Checked);
             // Moving N back leaves 2 X and 2 Y, so the second attempt is accepted silently.
             t.MoveBack(t.Dialog.yVariables, {"N"}, t.Dialog.yArrow);
             t.Host().ClearMessages();
             t.Dialog.pairLayout.SetChecked(true);
             EXPECT_TRUE(t.Host().Messages().empty());
             EXPECT_TRUE(t.Dialog.pairLayout.Checked);
         }},
        {"code 35: the item range shows with a negative item",
         [](RelationshipTable& t) {
             // In item analysis the Y list holds negative items; the item range box shows only
             // while at least one is there.
             t.Activate(ItemAnalysisCode);
             EXPECT_FALSE(t.Dialog.itemRangeBox.Visible);
             t.Move({"C"}, t.Dialog.yArrow);
             EXPECT_TRUE(t.Dialog.itemRangeBox.Visible);
             t.MoveBack(t.Dialog.yVariables, {"C"}, t.Dialog.yArrow);
             EXPECT_FALSE(t.Dialog.itemRangeBox.Visible);
         }},
        {"confidence: - at 90 and + at 99 stay",
         [](RelationshipTable& t) {
             // From the default 95, Minus reaches 90 and stays there; Plus then steps 90 to 95 to
             // 99 and stays at 99.
             const std::pair<ui::Button*, Lines> steps[] = {{&t.Dialog.confidenceMinus, {"90", "90"}},
                                                            {&t.Dialog.confidencePlus, {"95", "99", "99"}}};
             EXPECT_EQ(t.Dialog.confidence.Text, "95");
             for (const auto& [button, expected] : steps)
                 for (const std::string& value : expected) {
                     button->Click();
                     EXPECT_EQ(t.Dialog.confidence.Text, value);
                 }
         }},
        {"the local range stops at -3 and 9",
         [](RelationshipTable& t) {
             // Enough clicks either way show the clamps: five Minus clicks end at -3, fifteen Plus
             // clicks at 9.
             for (int k = 0; k < 5; ++k) t.Dialog.localRangeMinus.Click();
             EXPECT_EQ(t.Dialog.localRange.Text, "-3");
             for (int k = 0; k < 15; ++k) t.Dialog.localRangePlus.Click();
             EXPECT_EQ(t.Dialog.localRange.Text, "9");
         }},
        {"a two-state toggle to Yes frees a taken scale name; it shows its panel",
         [](RelationshipTable& t) {
             // The scale name C clashes with variable C; switching the toggle to Yes replaces it
             // with another name that still starts with C.
             t.Dialog.scaleName.Text = "C";
             t.Dialog.localCorrelationToggle.OnClick();
             EXPECT_EQ(t.Dialog.localCorrelationToggle.Caption, " Yes ");
             EXPECT_NE(t.Dialog.scaleName.Text, "C");
             EXPECT_TRUE(t.Dialog.scaleName.Text.starts_with("C"));
             EXPECT_TRUE(t.Dialog.localRangePanel.Visible);
             t.Dialog.localCorrelationToggle.OnClick();
             EXPECT_EQ(t.Dialog.localCorrelationToggle.Caption, " No ");
             EXPECT_FALSE(t.Dialog.localRangePanel.Visible);
         }},
        {"the list length: 1 -> 3, abc -> 100",
         [](RelationshipTable& t) {
             // On exit the length is clamped: 1 rises to the minimum 3, text falls back to 100,
             // and 2500 is cut to the maximum 2000.
             const std::pair<const char*, const char*> values[] = {{"1", "3"}, {"abc", "100"}, {"2500", "2000"}};
             for (const auto& [typed, kept] : values) {
                 t.Dialog.sortedListLength.Text = typed;
                 t.Dialog.sortedListLength.OnExit();
                 EXPECT_EQ(t.Dialog.sortedListLength.Text, kept) << typed;
             }
         }},
        {"a taken name in the estimate's box: the message, the focus stays",
         [](RelationshipTable& t) {
             // Lower-case c counts as taken because of variable C; the dialog warns and asks to
             // keep focus on the box.
             t.Dialog.estimateName.Text = "c";
             t.Dialog.estimateName.OnExit();
             EXPECT_FALSE(t.Host().Messages().empty());
             EXPECT_EQ(t.Dialog.FocusRequest, &t.Dialog.estimateName);
         }},
        {"list only tables and the filter exclude each other",
         [](RelationshipTable& t) {
             // The filter shows its level box; checking list-only tables clears the filter and
             // hides the box, and checking the filter again clears list-only tables.
             t.Dialog.significanceFilter.SetChecked(true);
             EXPECT_TRUE(t.Dialog.filterLevelBox.Visible);
             t.Dialog.listOnlyTables.SetChecked(true);
             EXPECT_FALSE(t.Dialog.significanceFilter.Checked);
             EXPECT_FALSE(t.Dialog.filterLevelBox.Visible);
             t.Dialog.significanceFilter.SetChecked(true);
             EXPECT_FALSE(t.Dialog.listOnlyTables.Checked);
         }},
        {"toggles: red No, green Yes, yellow If signif.",
         [](RelationshipTable& t) {
             // The three-state toggle starts at red No and cycles through yellow If signif., lime
             // Yes and back to red No.
             ui::StaticText& three = t.Dialog.expectedToggle;
             const std::pair<const char*, ui::Color> cycle[] = {
                 {" If signif. ", ui::clYellow}, {" Yes ", ui::clLime}, {" No ", ui::clRed}};
             EXPECT_EQ(three.ControlColor, ui::clRed);
             for (const auto& [caption, color] : cycle) {
                 three.OnClick();
                 EXPECT_EQ(three.Caption, caption);
                 EXPECT_EQ(three.ControlColor, color);
             }
             // The two-state stepwise toggle starts switched on and is drawn lime.
             EXPECT_TRUE(run::SwitchIsOn(t.Dialog.stepwiseToggle.Caption));
             EXPECT_EQ(t.Dialog.stepwiseToggle.ControlColor, ui::clLime);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        RelationshipTable t(Variables());
        t.Activate(CorrelationRegressionCode);
        c.Check(t);
    }
}

// Chooses each of the five list entries in turn and checks the analysis code it sets, which option
// controls it shows and the captions of the two variable lists.
TEST(RelationshipDialog, EachEntryOfTheListSetsItsCodeAndShowsItsOptions) {
    RelationshipTable t(Variables());
    RelationshipDialog& d = t.Dialog;
    const struct {
        const char* Name;
        ui::Control& Control;
        const char* Shown;  // for the entries 31, 32, 34, 35, 33
    } controls[] = {
        {"CheckBox11", d.convertNegativeItems, "00010"}, {"Panel3", d.conditionPanel, "11111"},
        {"Panel5", d.partialledPanel, "01000"},          {"Panel4", d.confidencePanel, "10000"},
        {"Panel8", d.briefOutputPanel, "10000"},         {"Panel9", d.crosstabOptionsPanel, "00100"},
        {"Panel13", d.filterPanel, "00100"},             {"GroupBox2", d.measureBox, "01000"},
        {"Panel10", d.saveEstimatePanel, "00001"},       {"Panel14", d.stepwisePanel, "00001"},
        {"Panel15", d.saveScalePanel, "00010"},          {"Panel18", d.matrixOptionsPanel, "01000"},
        {"Panel19", d.localCorrelationPanel, "10000"},   {"Panel21", d.sortedListPanel, "01000"},
        {"Panel23", d.regressionListsPanel, "00001"},    {"CheckBox4", d.frequencyTableData, "00100"},
        {"CheckBox7", d.basicStatistics, "00011"},       {"GroupBox1", d.correspondenceBox, "11100"},
        {"GroupBox3", d.itemRangeBox, "00000"},
    };
    // The fourth entry (35) names the lists as positive and negative items, the fifth (33) as
    // independent and dependent variables.
    const Lines xCaptions = {"X variables", "X variables", "X variables", "Positive items", "Independent variables"};
    const Lines yCaptions = {"Y variables", "Y variables", "Y variables", "Negative items", "Dependent variable"};
    for (int entry = 0; entry < 5; ++entry) {
        SCOPED_TRACE(entry);
        d.analysis.Choose(entry);
        EXPECT_EQ(t.Frame().AnalysisCode, AnalysisCodeOfListEntry[entry]);
        for (const auto& c : controls) EXPECT_EQ(c.Control.Visible, c.Shown[entry] == '1') << c.Name;
        EXPECT_EQ(d.xCaption.Caption, xCaptions[static_cast<std::size_t>(entry)]);
        EXPECT_EQ(d.yCaption.Caption, yCaptions[static_cast<std::size_t>(entry)]);
    }
}

// Sets up a crosstab run with roles, local range, sorted-list and item options, runs it, and
// checks the role table, table sizes, stored globals and that the data is not marked changed.
TEST(RelationshipDialog, RunWritesTheRunsLettersAndNamesAndLeavesTheTableUnchanged) {
    RelationshipTable t(Variables());
    RelationshipDialog& d = t.Dialog;
    t.Activate(CrosstabCode);
    // Gives S an old X role so the run can be seen to clear it.
    t.Vars().SetCell(table::VarRole, 5, "X");  // the string variable, from an earlier run
    t.Move({"A"}, d.xArrow);
    t.Move({"B"}, d.yArrow);
    t.Move({"N"}, d.conditionArrow);
    // Two Plus clicks show up after the run as a local range change of 2.
    for (int k = 0; k < 2; ++k) d.localRangePlus.Click();
    d.sortedListToggle.OnClick();
    d.sortedListLength.Text = "50";
    d.ascending.SetChecked(true);
    d.sortByAbsoluteValue.SetChecked(false);
    d.convertNegativeItems.SetChecked(true);
    // Marking the data unchanged just before the run lets the last checks prove the run does not
    // modify the data.
    t.f.Data().MarkUnchanged();
    d.runButton.Click();

    const table::TableState& table = t.Program().Table;
    // Expected roles for rows 1 to 5: A is X, B is Y, C blank, N conditional, S blank; row 6 falls
    // past the string and is blank as well.
    const std::string roles = "XY N ";
    for (int row = 1; row <= 6; ++row) {
        const char role = row <= 5 ? roles[static_cast<std::size_t>(row - 1)] : ' ';
        EXPECT_EQ(table.VariableRoleTable[static_cast<std::size_t>(row)], role) << row;
    }
    EXPECT_EQ(t.Vars().Cell(table::VarRole, 5), "") << "the string variable's old letter is gone";
    // Mx matches the four cases and NI the six variables.
    EXPECT_EQ(table.Mx, 4);
    EXPECT_EQ(table.NI, 6);
    // The nine-letter name LongNamed is stored cut to eight characters.
    EXPECT_EQ(table.vnam[6], "LongName");
    EXPECT_EQ(d.Globals.LocalRangeChange, 2);
    EXPECT_TRUE(d.Globals.SortedListOn);
    EXPECT_EQ(d.Globals.SortedListLength, 50);
    // Ascending maps to SortedDescending false, and an unchecked absolute-value sort maps to
    // SortedBySign true.
    EXPECT_FALSE(d.Globals.SortedDescending);
    EXPECT_TRUE(d.Globals.SortedBySign);
    // The negative-item conversion box is unchecked again after the run.
    EXPECT_FALSE(d.convertNegativeItems.Checked);
    EXPECT_TRUE(t.f.Data().Unchanged()) << "Close does not ask to save";
    EXPECT_FALSE(t.ReportBody(test::CrosstabTitle).empty());
}

// Checks that editing the current analysis's description writes only to the user's copy and that
// later activations read it back from there.
TEST(RelationshipDialog, TheDescriptionIsSavedToTheUsersCopy) {
    RelationshipTable t(Variables());
    RelationshipDialog& d = t.Dialog;
    // Points the base directory at the fixture's user data folder.
    t.Frame().BaseDir = t.f.UserDataDir() / "";
    const std::filesystem::path shipped = t.Frame().LangDir / "help" / "relsh.inf";
    // One line per analysis in entry order; crosstabs use the third line, so the dialog first
    // shows 34.
    const Lines lines = {"31", "32", "34", "35", "33"};
    ASSERT_TRUE(io::WriteTextFile(shipped, lines));
    t.Activate(CrosstabCode);
    EXPECT_EQ(d.description.Lines, (Lines{"34"}));
    d.description.SetText("crosstabs");
    d.saveDescriptionButton.Click();
    EXPECT_EQ(io::ReadTextFile(shipped), lines) << "the program folder stays as it was";
    // Saving rewrites only the active analysis's line in the user copy and keeps the other four
    // shipped lines.
    EXPECT_EQ(io::ReadTextFile(run::UserCopyPath(t.Frame(), shipped)), (Lines{"31", "32", "crosstabs", "35", "33"}));
    t.Activate(ItemAnalysisCode);
    // Item analysis still shows its own line; returning to crosstabs shows the saved text.
    EXPECT_EQ(d.description.Lines, (Lines{"35"}));
    t.Activate(CrosstabCode);
    EXPECT_EQ(d.description.Lines, (Lines{"crosstabs"}));
}

// Checks that both language folders under the program directory ship a five-line description file
// and the k31.hlp help file.
TEST(RelationshipDialog, TheShippedDescriptionsAndHelpExistInBothLanguages) {
    for (const char* language : {"angol", "magyar"}) {
        const std::filesystem::path help = std::filesystem::path(TESMORA_PROGRAM_DIR) / "language" / language / "help";
        const auto lines = io::ReadTextFile(help / "relsh.inf");
        ASSERT_TRUE(lines) << language;
        EXPECT_EQ(lines->size(), 5u) << "one line per analysis";
        EXPECT_TRUE(std::filesystem::is_regular_file(help / "k31.hlp")) << language;
    }
}

}  // namespace
}  // namespace tesmora::relations
