// Uniting the working table with an added data file in the merge window: by cases and by a key.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/MainWindow.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "datamgmt/FileMerging.hpp"
#include "datamgmt/MergeWindow.hpp"
#include "io/OrderedBlocks.hpp"
#include "run/DataFiles.hpp"
#include "table/TestTable.hpp"

namespace tesmora::datamgmt {
namespace {

using test::TestVariable;

constexpr const char* kText = "string=10;";

// A data file of text variables: names, then one line of TAB-separated cells per case.
std::string DataFile(const std::vector<std::string>& names, const std::vector<std::string>& cases,
                     const std::string& firstBlockExtra = "<help>=;\r\n<missing>=;\r\n") {
    // The header gives the variable and case counts, and every record ends in CR LF. The case
    // count is the size of cases, so a line of only TABs still counts as a case.
    std::string text = "<Tesmora_for_windows>=2.0;\r\n<variables>=" + std::to_string(names.size()) +
                       ";\r\n<cases>=" + std::to_string(cases.size()) + ";\r\n";
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Variables are numbered from 1 in their blocks. The long name is the short name plus "
        // added", so a test can tell an added definition from a working one; the paired b shows "b
        // added".
        text += "#=" + std::to_string(k + 1) + ";\r\n<name>=" + names[k] + ";\r\n<longname>=" + names[k] +
                " added;\r\n$string=10;\r\n<assign>=none;\r\n<labels>=;\r\n";
        // Only the first variable's block takes firstBlockExtra, so a test can give help and
        // missing text to one variable. Every other block gets empty help and missing lines.
        text += k == 0 ? firstBlockExtra : "<help>=;\r\n<missing>=;\r\n";
    }
    // Each case line holds one TAB-separated cell per name, in name order. For 399 names that is a
    // line of 398 TABs.
    text += "<datamatrix>=;\r\n";
    for (const std::string& line : cases) text += line + "\r\n";
    return text;
}

// A test table whose program already has the merge window open on an added file that has been read
// in. The mode, adding cases or adding variables, is set before reading.
struct MergeTable : test::TestTable {
    MergeTable(const std::vector<TestVariable>& working, const std::string& addedFile, bool addVariables,
               bool english = true)
        : TestTable(working, english), Window(Program().Window<MergeWindow>()) {
        // The added file is written into the fixture's folder and then read through the same
        // command the menu uses.
        const std::filesystem::path path = f.Path("added.kvd");
        test::ProgramFixture::WriteFile(path, addedFile);
        // The tag is set before the file is read, so the window comes up in the chosen mode. With
        // the add-variables tag the key panel shows; with the add-cases tag the button reads "Add
        // cases".
        Window.mergeButton.Tag = addVariables ? AddVariablesTag : AddCasesTag;
        EXPECT_TRUE(tablewindows::ReadMergeFile(Program(), path));
        // Marking the data unchanged here means later Unchanged checks reflect only what the merge
        // and its acceptance do.
        f.Data().MarkUnchanged();
        // Firing OnActivate imitates the window being shown. Firing it again later is what hides
        // the merge progress bar.
        ui::Fire(Window.OnActivate);
    }

    // Selects exactly the listed names and clears every other item; names not in the list are
    // skipped. OnClick is then fired as a user click would, so the window updates its buttons and
    // yellow frames.
    static void Select(ui::ListBox& list, const std::vector<std::string>& names) {
        for (int i = 0; i < list.Count(); ++i) {
            const std::string& item = list.Items[static_cast<std::size_t>(i)];
            list.SetSelected(i, std::find(names.begin(), names.end(), item) != names.end());
        }
        ui::Fire(list.OnClick);
    }
    // Moves the named working variables into the united list as singles, which appear there with a
    // [0] prefix.
    void Working(const std::vector<std::string>& names) {
        Select(Window.workingVariables, names);
        Window.workingArrow.Click();
    }
    // Moves the named added variables into the united list as singles, which appear there with a
    // [1] prefix.
    void Added(const std::vector<std::string>& names) {
        Select(Window.addedVariables, names);
        Window.addedArrow.Click();
    }
    // Selects one variable in each file list before clicking. "Pair ->" is enabled only when
    // exactly one variable of each file is selected.
    void Pair(const std::string& working, const std::string& added) {
        Select(Window.workingVariables, {working});
        Select(Window.addedVariables, {added});
        Window.pairButton.Click();
    }
    // Clicks the key arrow with one name selected in the given list. From a file list it makes
    // that name the key. From the key list it sends the key back to both file lists.
    void Key(ui::ListBox& from, const std::string& name) {
        Select(from, {name});
        Window.keyArrow.Click();
    }
    // Row 0 holds the titles, so cells are taken from row 1 on, and the result has RowCount - 1
    // entries.
    std::vector<std::string> Column(const ui::StringGrid& grid, int col) {
        std::vector<std::string> cells;
        for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
        return cells;
    }
    std::vector<std::string> Names(const ui::StringGrid& vars) { return Column(vars, table::VarShortName); }

    // Refers to the merge window owned by the program, so it stays valid as long as the fixture
    // does.
    MergeWindow& Window;
};

TEST(AddCases, SinglesAndPairsStackTheCasesUnderOneStructureAndTheAcceptedTableReplacesTheWorkingOne) {
    // Working file: a (1, 2) and text b (p, q). Added file: b and c with three cases. Its b
    // carries help "1 = never" and missing "9/8".
    MergeTable t({{"a", {"1", "2"}}, {"b", {"p", "q"}, "", "none", "", kText}},
                 DataFile({"b", "c"}, {"r\tu", "s\tv", "t\tw"}, "<help>=1 = never;\r\n<missing>=9/8;\r\n"), false);
    // The merge panel stays hidden until at least one added variable is in the united list.
    EXPECT_FALSE(t.Window.mergePanel.Visible);
    EXPECT_EQ(t.Window.mergeButton.Caption, "Add cases");
    t.Working({"a"});
    EXPECT_FALSE(t.Window.mergePanel.Visible) << "no added variable has been used yet";
    t.Pair("b", "b");
    t.Added({"c"});
    EXPECT_TRUE(t.Window.mergePanel.Visible);
    // The united list marks working singles [0] and added singles [1], and shows a pair as
    // "working & added".
    EXPECT_EQ(t.Window.unitedList.Items, (std::vector<std::string>{"[0]a", "b & b", "[1]c"}));
    t.Window.indicatorBox.Click();
    EXPECT_TRUE(t.Window.indicatorPanel.Visible);
    // Ticking the indicator box proposes a variable named source01, which records where each case
    // came from.
    EXPECT_EQ(t.Window.indicatorName.Text, "source01");
    EXPECT_FALSE(t.Window.mergeProgress.Visible);
    t.Window.mergeButton.Click();
    EXPECT_TRUE(t.Window.mergeProgress.Visible);
    // A Max above 1 shows the merge ran in several steps, and Position equal to Max shows it
    // finished.
    EXPECT_GT(t.Window.mergeProgress.Max, 1);
    EXPECT_EQ(t.Window.mergeProgress.Position, t.Window.mergeProgress.Max);

    const ui::StringGrid& vars = t.Window.unitedDefinitions;
    const ui::StringGrid& data = t.Window.unitedData;
    EXPECT_EQ(t.Names(vars), (std::vector<std::string>{"a", "b", "c", "source01"}));
    // Column 0 numbers the cases and the variables start at column 1. Because a exists only in the
    // working file, the three added cases are empty under it.
    EXPECT_EQ(t.Column(data, 1), (std::vector<std::string>{"1", "2", "", "", ""}));
    // The pair stacks both files' b under one column: the two working cases first, then the three
    // added ones.
    EXPECT_EQ(t.Column(data, 2), (std::vector<std::string>{"p", "q", "r", "s", "t"}));
    EXPECT_EQ(t.Column(data, 3), (std::vector<std::string>{"", "", "u", "v", "w"}));
    // The indicator is 0 for the two working cases and 1 for the three added ones.
    EXPECT_EQ(t.Column(data, 4), (std::vector<std::string>{"0", "0", "1", "1", "1"}));
    EXPECT_EQ(t.Column(data, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    // The pair takes the added file's definition; its help text stays help text.
    EXPECT_EQ(vars.Cell(table::VarLongName, 2), "b added");
    // The missing text comes from the extra first block given to the added b.
    EXPECT_EQ(vars.Cell(table::VarMissing, 2), "9/8");
    EXPECT_EQ(vars.Cell(table::VarHelp, 2), "1 = never");
    // The indicator's definition sits in row 4, after a, b and c.
    EXPECT_EQ(vars.Cell(table::VarLongName, 4), "Indicates the case source");
    // Row 0 of the united definitions carries the same titles as the main variable grid.
    EXPECT_EQ(vars.Cell(table::VarShortName, 0), t.Vars().Cell(table::VarShortName, 0)) << "under the titles";
    // The indicator is numeric, not text.
    EXPECT_EQ(vars.Cell(table::VarType, 4), "num=0_0;");
    // After merging, page 2 shows the united table.
    EXPECT_EQ(t.Window.pages.ActivePageIndex, 2);
    EXPECT_TRUE(t.f.Data().Unchanged()) << "nothing changes before acceptance";

    // A cell-undo entry is recorded before acceptance. The count checked afterwards then reflects
    // what acceptance does to that list.
    t.f.Main().dataGridUndo.Record(1, 1, "old", t.Data().ShapeRevision());
    t.Window.acceptButton.Click();
    EXPECT_EQ(t.Window.Result, ui::ModalResult::Ok);
    EXPECT_FALSE(t.f.Data().Unchanged());
    EXPECT_EQ(t.Names(t.Vars()), (std::vector<std::string>{"a", "b", "c", "source01"}));
    EXPECT_EQ(t.Column(t.Data(), 3), (std::vector<std::string>{"", "", "u", "v", "w"}));
    // Row 0 of the data grid holds the variable names as column titles, so column 4 is titled
    // source01.
    EXPECT_EQ(t.Data().Cell(4, 0), "source01");
    EXPECT_EQ(t.Vars().Cell(table::VarHelp, 2), "1 = never");
    EXPECT_EQ(t.f.Main().dataGridUndo.Entries().size(), 1u) << "the cell-undo list starts afresh";
}

// Names "<prefix>1" .. "<prefix><count>", each a text variable with one case.
std::vector<TestVariable> ManyVariables(const std::string& prefix, int count) {
    std::vector<TestVariable> variables;
    // Each variable is text, has one case "1", no help, and no missing values.
    for (int i = 1; i <= count; ++i) variables.push_back({prefix + std::to_string(i), {"1"}, "", "none", "", kText});
    return variables;
}

TEST(AddCases, AUnitedTableBeyondTheTablesLimitsIsRefusedAndOneAtTheLimitSavesAndOpensAgain) {
    // Both counts merge with 600 working variables and the indicator: 400 gives 1001 variables,
    // 399 gives exactly 1000.
    for (const int added : {400, 399}) {
        std::vector<std::string> names;
        for (const TestVariable& variable : ManyVariables("y", added)) names.push_back(variable.Name);
        // The working file has one case of "1"s. The added file has one case whose cells are all
        // empty: added - 1 TABs.
        MergeTable t(ManyVariables("x", 600), DataFile(names, {std::string(static_cast<std::size_t>(added) - 1, '\t')}), false);
        t.Window.SelectAllWorking();
        t.Window.workingArrow.Click();
        t.Window.SelectAllAdded();
        t.Window.addedArrow.Click();
        t.Window.indicatorBox.Click();
        t.Window.mergeButton.Click();
        // The refused merge shows a message, keeps Accept disabled, stays off the result page, and
        // leaves the working table untouched.
        if (added == 400) {
            // 600 + 400 variables and the indicator: one more than the reader of the saved file takes.
            EXPECT_TRUE(t.Host().MessageShown(
                "The increased number of variables = 1001.\r\nThis version can handle at most 1000 variables."));
            EXPECT_FALSE(t.Window.acceptButton.Enabled);
            EXPECT_NE(t.Window.pages.ActivePageIndex, 2);
            // 601 rows are the title row plus the 600 working variables.
            EXPECT_EQ(t.Vars().RowCount(), 601) << "the working table is as it was";
            continue;
        }
        ASSERT_TRUE(t.Window.acceptButton.Enabled);
        t.Window.acceptButton.Click();
        // 1001 rows are the title row plus 1000 variables: 600 + 399 + the indicator.
        ASSERT_EQ(t.Vars().RowCount(), 1001);
        const std::filesystem::path saved = t.f.Path("merged.kvd");
        // Saving and reading the file back shows that a table at the limit survives the file
        // reader.
        ASSERT_TRUE(run::SaveDataFile(t.Program(), saved));
        ASSERT_TRUE(run::ReadDataFile(t.Program(), saved));
        EXPECT_EQ(t.Vars().RowCount(), 1001);
        // Three rows: the title row, the working case, and the added case.
        EXPECT_EQ(t.Data().RowCount(), 3);
        EXPECT_EQ(t.Data().Cell(1000, 0), "source01");
        // The indicator is the last column, 1000. It is 0 for the working case and 1 for the added
        // one.
        EXPECT_EQ(t.Column(t.Data(), 1000), (std::vector<std::string>{"0", "1"}));
    }
}

TEST(AddCases, TheCaseLimitIsCheckedOnTheCountsBeforeTheTableIsMade) {
    // Working keys are 1 and 2; added keys are 2, 3 and 4. Both are text.
    MergeTable t({{"key", {"1", "2"}, "", "none", "", kText}}, DataFile({"key"}, {"2", "3", "4"}), false);
    const app::MainWindow& main = t.f.Main();
    // The sources are the working data and definitions, then the added data and definitions, all
    // taken straight from their grids.
    const MergeSources sources{main.dataGrid.Store(), main.variableGrid.Store(), t.Window.addedData.Store(),
                               t.Window.addedDefinitions.Store()};
    // A united variable gives its column in the working file, its column in the added file, and
    // its name. Judging by the calls below, a column of 0 means the file lacks it.
    const std::vector<UnitedVariable> pair{{1, 1, "key"}};
    // The last argument gives the limits as {variables, cases}. Stacking gives 2 + 3 = 5 cases
    // against 4 allowed.
    const UnitedTable stacked = UniteCases(sources, pair, {}, {}, {10, 4});
    // When the limit is exceeded, no Model is built, yet Cases and Variables still report the
    // counts that were checked.
    EXPECT_FALSE(stacked.Model) << "2 + 3 cases, 4 allowed";
    EXPECT_EQ(stacked.Cases, 5u);
    EXPECT_EQ(stacked.Variables, 1u);
    EXPECT_TRUE(UniteCases(sources, pair, {}, {}, {10, 5}).Model);
    // With the indicator there are 2 variables against a limit of 1, so the merge is refused even
    // though the cases fit.
    EXPECT_FALSE(UniteCases(sources, pair, {"source01", true}, {}, {1, 5}).Model) << "the indicator is a variable";
    // By the key: the working cases and the two added ones whose key no working case has.
    const UnitedTable byKey = UniteByKey(sources, {1, 1, "key"}, {}, {}, {}, {10, 3});
    EXPECT_FALSE(byKey.Model);
    EXPECT_EQ(byKey.Cases, 4u);
    EXPECT_TRUE(UniteByKey(sources, {1, 1, "key"}, {}, {}, {}, {10, 4}).Model);
}

TEST(AddCases, TheSourceIndicatorTakesAFreeNameBesideAVariableOfItsName) {
    // The added file already has a variable named Source01.
    MergeTable t({{"a", {"1"}}}, DataFile({"Source01"}, {"0"}), false);
    t.Working({"a"});
    t.Added({"Source01"});
    t.Window.indicatorBox.Click();
    t.Window.mergeButton.Click();
    // Source01 differs from the default source01 only in case. Since names clash regardless of
    // case, the indicator takes source1 instead.
    EXPECT_EQ(t.Names(t.Window.unitedDefinitions), (std::vector<std::string>{"a", "Source01", "source1"}));
    EXPECT_EQ(t.Window.unitedData.Cell(3, 0), "source1");
    EXPECT_EQ(t.Column(t.Window.unitedData, 3), (std::vector<std::string>{"0", "1"}));
}

TEST(AddCases, MovesBackRestoreFileOrderAndPairsSplitIntoBothLists) {
    MergeTable t({{"a", {"1"}}, {"b", {"2"}}, {"x", {"3"}}}, DataFile({"b", "c", "d"}, {"4\t5\t6"}), false);
    // The hint shows the long name, then the variable's place in the file and its type.
    EXPECT_EQ(t.Window.addedVariables.ItemHint(1), "c added\n2: text, maximal length=10");
    t.Working({"a"});
    // Moving a back from the united list returns it to its place in the file order, before b, and
    // leaves it selected.
    t.Select(t.Window.unitedList, {"[0]a"});
    t.Window.workingArrow.Click();
    EXPECT_EQ(t.Window.workingVariables.Items, (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_TRUE(t.Window.workingVariables.Selected(0));

    // Pairing b with d takes d out of the added list and b out of the working list.
    t.Pair("b", "d");
    EXPECT_EQ(t.Window.unitedList.Items, (std::vector<std::string>{"b & d"}));
    EXPECT_EQ(t.Window.addedVariables.Items, (std::vector<std::string>{"b", "c"}));
    t.Select(t.Window.unitedList, {"b & d"});
    // With a pair selected in the united list, the button turns to "<- Pair". Clicking it splits
    // the pair back into both lists at their file places.
    EXPECT_EQ(t.Window.pairButton.Caption, "<- Pair");
    t.Window.pairButton.Click();
    EXPECT_EQ(t.Window.workingVariables.Items, (std::vector<std::string>{"a", "b", "x"}));
    EXPECT_EQ(t.Window.addedVariables.Items, (std::vector<std::string>{"b", "c", "d"}));

    // "Pair ->" waits for one variable of each file.
    t.Select(t.Window.workingVariables, {"a", "b"});
    t.Select(t.Window.addedVariables, {"c"});
    EXPECT_FALSE(t.Window.pairButton.Enabled);
    t.Select(t.Window.workingVariables, {"a"});
    EXPECT_TRUE(t.Window.pairButton.Enabled);

    // Select all marks every added variable. With three selected, pairing is disabled again.
    t.Window.selectAllAddedItem.Click();
    EXPECT_EQ(t.Window.addedVariables.SelCount(), 3);
    EXPECT_FALSE(t.Window.pairButton.Enabled);
    t.Window.addedArrow.Click();
    // All three added variables become singles with the [1] prefix. They are then selected and
    // moved back.
    EXPECT_EQ(t.Window.unitedList.Items, (std::vector<std::string>{"[1]b", "[1]c", "[1]d"}));
    t.Select(t.Window.unitedList, {"[1]b", "[1]c", "[1]d"});
    t.Window.addedArrow.Click();

    t.Working({"a", "x"});
    t.Select(t.Window.unitedList, {"[0]x"});
    // Up moves the selected x above a. A second click at the top leaves the order as it is.
    t.Window.upButton.Click();
    EXPECT_EQ(t.Window.unitedList.Items, (std::vector<std::string>{"[0]x", "[0]a"}));
    t.Window.upButton.Click();
    EXPECT_EQ(t.Window.unitedList.Items, (std::vector<std::string>{"[0]x", "[0]a"}));
}

TEST(AddCases, RenamesNameTheUnitedVariableUnlessTheNameIsTaken) {
    MergeTable t({{"a", {"1"}}, {"b", {"2"}}}, DataFile({"b", "c"}, {"3\t4"}), false);
    t.Select(t.Window.addedVariables, {"c"});
    // ExpectQuestion queues "d" as the answer to the rename prompt, which the next click consumes.
    t.Host().ExpectQuestion(ui::QuestionKind::Input, "Rename variable c", "d");
    t.Window.renameAddedButton.Click();
    EXPECT_EQ(t.Window.addedVariables.Items, (std::vector<std::string>{"b", "d"}));

    t.Select(t.Window.addedVariables, {"d"});
    t.Host().ExpectQuestion(ui::QuestionKind::Input, "Rename variable d", "B");
    t.Window.renameAddedButton.Click();
    // B is refused because the added list already holds b, which shows that name clashes ignore
    // case.
    EXPECT_TRUE(t.Host().MessageShown("The new variable name duplicates an existing variable name.\r\n"
                                      "Change the new name: B."));
    t.Select(t.Window.workingVariables, {"a"});
    // Renaming a to its own name is refused as well, so the list stays a, b.
    t.Host().ExpectQuestion(ui::QuestionKind::Input, "Rename variable a", "a");
    t.Window.renameWorkingButton.Click();
    EXPECT_EQ(t.Window.workingVariables.Items, (std::vector<std::string>{"a", "b"})) << "the old name is taken";
    // Nor can two working variables take one new name.
    t.Select(t.Window.workingVariables, {"a", "b"});
    t.Host().ExpectQuestion(ui::QuestionKind::Input, "Rename variable a", "z");
    t.Host().ExpectQuestion(ui::QuestionKind::Input, "Rename variable b", "Z");
    t.Window.renameWorkingButton.Click();
    EXPECT_EQ(t.Window.workingVariables.Items, (std::vector<std::string>{"z", "b"}));
    EXPECT_TRUE(t.Host().MessageShown("Change the new name: Z."));

    t.Working({"z"});
    t.Added({"d"});
    t.Window.mergeButton.Click();
    EXPECT_EQ(t.Names(t.Window.unitedDefinitions), (std::vector<std::string>{"z", "d"}));
    // The added variable renamed d is empty for the working case and 4 for the added one.
    EXPECT_EQ(t.Column(t.Window.unitedData, 2), (std::vector<std::string>{"", "4"}));
    // Every queued answer has been consumed by a prompt.
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
}

TEST(AddVariables, CasesMatchByTheKeysExactTextAndUnmatchedAddedCasesFollow) {
    // w <- data.frame(key = c(1, 2, 3), x = c("p", "q", "r")); a <- data.frame(key = c(2, 4), y = c("u", "v"))
    // merge(w, a, by = "key", all = TRUE)
    //   key    x    y
    //     1    p <NA>
    //     2    q    u
    //     3    r <NA>
    //     4 <NA>    v
    MergeTable t({{"key", {"1", "2", "3"}, "", "none", "", kText}, {"x", {"p", "q", "r"}, "", "none", "", kText}},
                 DataFile({"key", "y"}, {"2\tu", "4\tv"}), true);
    // The key panel is shown only when adding variables.
    EXPECT_TRUE(t.Window.keyVariablesPanel.Visible);
    t.Working({"x"});
    t.Added({"y"});
    EXPECT_FALSE(t.Window.mergePanel.Visible) << "no key yet";
    t.Key(t.Window.workingVariables, "key");
    EXPECT_EQ(t.Window.keyList.Items, (std::vector<std::string>{"key"}));
    // y has gone to the united list, and the key has been taken from both files, so the added list
    // is empty.
    EXPECT_EQ(t.Window.addedVariables.Count(), 0);
    EXPECT_TRUE(t.Window.mergePanel.Visible);
    t.Window.indicatorBox.Click();
    t.Window.mergeButton.Click();
    const ui::StringGrid& data = t.Window.unitedData;
    EXPECT_EQ(t.Names(t.Window.unitedDefinitions), (std::vector<std::string>{"key", "x", "y", "source01"}));
    // The key column lists the working cases in order, then the added case keyed 4, which no
    // working case matches.
    EXPECT_EQ(t.Column(data, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(t.Column(data, 2), (std::vector<std::string>{"p", "q", "r", ""}));
    EXPECT_EQ(t.Column(data, 3), (std::vector<std::string>{"", "u", "", "v"}));
    EXPECT_EQ(t.Column(data, 4), (std::vector<std::string>{"0", "0", "0", "1"}));
    // No added key repeats, so no warning about repeated keys appears.
    EXPECT_FALSE(t.Host().MessageShown("more than once"));
}

TEST(AddVariables, KeysMatchAsTextsEmptyOnesTooAndTheLastOfRepeatedKeysStandsWithAWarning) {
    for (const bool english : {true, false}) {
        // Working keys are "2", "", "2,0" and "5". The added file repeats 2 and 5 and has one
        // empty key. The loop runs once in English and once in Hungarian.
        MergeTable t({{"key", {"2", "", "2,0", "5"}, "", "none", "", kText}, {"x", {"a", "b", "c", "d"}, "", "none", "", kText}},
                     DataFile({"key", "y"}, {"2\tfirst", "\tempty", "2\tlater", "5\tfive", "5\tfive again"}), true,
                     english);
        EXPECT_EQ(t.Window.mergeButton.Caption, english ? "Add variables" : "Változók hozzáadása");
        t.Key(t.Window.addedVariables, "key");
        t.Working({"x"});
        t.Added({"y"});
        t.Window.mergeButton.Click();
        // "2" takes the later of its two added cases. The empty key matches the empty key. "2,0"
        // matches nothing, even with Hungarian texts. "5" takes "five again".
        EXPECT_EQ(t.Column(t.Window.unitedData, 3), (std::vector<std::string>{"later", "empty", "", "five again"}));
        // Five rows are the title row plus the four working cases; every added key found a working
        // match.
        EXPECT_EQ(t.Window.unitedData.RowCount(), 5) << "no added case is appended";
        // The warning counts two repeated keys, 2 and 5.
        EXPECT_TRUE(t.Host().MessageShown(english ? "Keys that occur more than once in the added file: 2."
                                                  : "A hozzáadott állományban többször előforduló kulcsok száma: 2."));
    }
}

TEST(AddVariables, YellowFramesShowTheListTheKeyArrowTakesFromAndAllThreeAfterAClickOnTheKeys) {
    // Reads, in order, whether the frame around the working list, the added list and the key list
    // is shown.
    const auto shown = [](MergeWindow& w) {
        return std::vector<bool>{w.workingKeyMark.Visible, w.addedKeyMark.Visible, w.keyListMark.Visible};
    };
    using Marks = std::vector<bool>;
    MergeTable t({{"key", {"1"}}, {"x", {"2"}}}, DataFile({"key", "y"}, {"1	3"}), true);
    EXPECT_EQ(t.Window.workingKeyMark.Around, &t.Window.workingVariables);
    EXPECT_EQ(t.Window.addedKeyMark.Around, &t.Window.addedVariables);
    EXPECT_EQ(t.Window.keyListMark.Around, &t.Window.keyList);
    EXPECT_EQ(t.Window.workingKeyMark.PenColor, ui::clYellow);
    EXPECT_EQ(shown(t.Window), (Marks{false, false, false}));
    t.Select(t.Window.addedVariables, {"key"});
    // A selection in the added list frames that list alone. Selecting in the working list moves
    // the frame there.
    EXPECT_EQ(shown(t.Window), (Marks{false, true, false}));
    t.Select(t.Window.workingVariables, {"x"});
    EXPECT_EQ(shown(t.Window), (Marks{true, false, false}));
    // The key taken from the marked list, the key list is clicked: every list the arrow joins.
    t.Key(t.Window.workingVariables, "key");
    EXPECT_EQ(t.Window.keyList.Items, (std::vector<std::string>{"key"}));
    // Once the key is in the key list, all three lists are framed.
    EXPECT_EQ(shown(t.Window), (Marks{true, true, true}));
    // Reset clears every frame.
    t.Window.resetButton.Click();
    EXPECT_EQ(shown(t.Window), (Marks{false, false, false}));

    // Adding cases has no key: no frames.
    MergeTable cases({{"key", {"1"}}}, DataFile({"key"}, {"1"}), false);
    cases.Select(cases.Window.workingVariables, {"key"});
    cases.Select(cases.Window.addedVariables, {"key"});
    EXPECT_EQ(shown(cases.Window), (Marks{false, false, false}));
}

// Keys over many blocks of rows: each working case takes the last added case with its key text,
// the unmatched added cases follow in file order, and one worker gives what several give.
TEST(AddVariables, ManyKeysMatchByTheRulesOnOneWorkerAndOnSeveral) {
    // 40000 cases per file, enough rows to be split into many blocks.
    constexpr std::size_t kCases = 40000;
    const auto table = [](const std::string& variable) {
        // Builds a data store with 3 columns (case number, key, variable) and a title row, and a
        // definitions store with a title row and two variables: a numeric key and a text variable.
        std::pair<ui::GridStore, ui::GridStore> made{ui::GridStore(3, kCases + 1),
                                                     ui::GridStore(table::VarColumnCount, 3)};
        for (std::size_t col = 1; col <= 2; ++col) {
            made.second.Set(table::VarShortName, col, col == 1 ? "key" : variable);
            made.second.Set(table::VarType, col, col == 1 ? "num=0_0;" : kText);
        }
        return made;
    };
    auto [workingData, workingVars] = table("x");
    auto [addedData, addedVars] = table("y");
    std::map<std::string, std::size_t> lastAdded;
    for (std::size_t row = 1; row <= kCases; ++row) {
        // Working keys fall in 1 .. 40000.
        workingData.Set(1, row, std::to_string(row * 7919 % kCases + 1));
        workingData.Set(2, row, "x" + std::to_string(row));
        // Every fifth added key repeats the one before it.
        const std::size_t keyRow = row % 5 == 0 ? row - 1 : row;
        // Added keys fall in 20001 .. 60000, so only keys 20001 .. 40000 can meet working keys.
        const std::string key = std::to_string(kCases / 2 + keyRow * 104729 % kCases + 1);
        addedData.Set(1, row, key);
        addedData.Set(2, row, "y" + std::to_string(row));
        // Later rows overwrite earlier ones, so the map keeps the last added row for each key, as
        // the merge must.
        lastAdded[key] = row;
    }
    std::vector<std::string> keys, y;
    std::set<std::string> matchedKeys;
    // Expected output: each working case in order, with y from the last added case sharing its
    // key, or empty if there is none.
    for (std::size_t row = 1; row <= kCases; ++row) {
        const std::string key(workingData.Get(1, row).View());
        keys.push_back(key);
        const auto added = lastAdded.find(key);
        y.push_back(added == lastAdded.end() ? "" : "y" + std::to_string(added->second));
        if (added != lastAdded.end()) matchedKeys.insert(key);
    }
    // Then every added row whose key no working case matched, in file order, with repeats of an
    // unmatched key kept.
    for (std::size_t row = 1; row <= kCases; ++row) {
        const std::string key(addedData.Get(1, row).View());
        if (matchedKeys.contains(key)) continue;
        keys.push_back(key);
        y.push_back("y" + std::to_string(row));
    }

    const MergeSources sources{workingData, workingVars, addedData, addedVars};
    // One worker and eight workers must give the same rows.
    for (const std::size_t workers : {1U, 8U}) {
        io::WorkerCountOverride override(workers);
        // x exists only in the working file and y only in the added one. No indicator is added.
        const UnitedTable united = UniteByKey(sources, {1, 1, "key"}, {{2, 0, "x"}, {0, 2, "y"}}, {});
        ASSERT_TRUE(united.Model) << workers;
        const ui::GridStore& data = united.Model->Data;
        // The expected row count is the title row plus every expected case.
        ASSERT_EQ(data.RowCount(), keys.size() + 1) << workers;
        for (std::size_t row = 1; row < data.RowCount(); ++row) {
            ASSERT_EQ(data.Get(1, row).View(), keys[row - 1]) << workers << " row " << row;
            ASSERT_EQ(data.Get(3, row).View(), y[row - 1]) << workers << " row " << row;
        }
        // One added row in five repeats a key, which makes 8000 repeats.
        EXPECT_EQ(united.RepeatedKeys, static_cast<int>(kCases / 5)) << workers;
    }
}

TEST(AddVariables, TheMergeProgressRisesStepByStepToTheWhole) {
    MergeTable t({{"key", {"1", "2", "3"}, "", "none", "", kText}, {"x", {"p", "q", "r"}, "", "none", "", kText}},
                 DataFile({"key", "y", "z"}, {"2	u	1", "4	v	2"}), true);
    t.Key(t.Window.workingVariables, "key");
    t.Working({"x"});
    t.Added({"y", "z"});
    // Paints counted before the click show that the bar is redrawn during the merge itself.
    const int paints = t.Host().ProgressPaints();
    t.Window.mergeButton.Click();
    EXPECT_GT(t.Host().ProgressPaints(), paints) << "the bar is painted while the merge runs";
    EXPECT_TRUE(t.Window.mergeProgress.Visible);
    EXPECT_EQ(t.Window.mergeProgress.Position, t.Window.mergeProgress.Max);
    // Reactivating the window hides the progress bar again.
    ui::Fire(t.Window.OnActivate);
    EXPECT_FALSE(t.Window.mergeProgress.Visible);

    // Told directly, with and without the indicator: one step at a time up to the whole.
    const app::MainWindow& main = t.f.Main();
    const MergeSources sources{main.dataGrid.Store(), main.variableGrid.Store(), t.Window.addedData.Store(),
                               t.Window.addedDefinitions.Store()};
    // x exists only in the working file; y and z only in the added one.
    const std::vector<UnitedVariable> variables{{2, 0, "x"}, {0, 2, "y"}, {0, 3, "z"}};
    for (const std::string& indicator : {std::string(), std::string("source01")}) {
        for (const bool byKey : {false, true}) {
            std::vector<std::pair<int, int>> told;
            // Records each (done, steps) report in order.
            const StepProgress progress = [&](int done, int steps) { told.emplace_back(done, steps); };
            if (byKey)
                UniteByKey(sources, {1, 1, "key"}, variables, {indicator, true}, progress);
            else
                UniteCases(sources, variables, {indicator, true}, progress);
            ASSERT_FALSE(told.empty());
            for (std::size_t i = 0; i < told.size(); ++i) {
                // Reports count 1, 2, 3 and so on with no gaps, and each one carries the same
                // total, equal to the last done.
                EXPECT_EQ(told[i].first, static_cast<int>(i) + 1) << indicator << byKey;
                EXPECT_EQ(told[i].second, told.back().first) << indicator << byKey;
            }
            EXPECT_GE(told.size(), variables.size()) << "at least a step per variable";
        }
    }
}

TEST(AddVariables, AKeyNeedsOneVariableWhoseNameBothFilesCarry) {
    for (const bool english : {true, false}) {
        MergeTable t({{"id", {"1"}}, {"x", {"2"}}}, DataFile({"ident", "x"}, {"1\t3"}), true, english);
        // id and ident differ, so the key is refused with a message and the key list stays empty.
        t.Key(t.Window.workingVariables, "id");
        EXPECT_TRUE(t.Host().MessageShown(english ? "Key variables must be with same short name"
                                                  : "A kulcs változóknak azonos nevet kell viselni"));
        EXPECT_EQ(t.Window.keyList.Count(), 0);
        t.Select(t.Window.workingVariables, {"id", "x"});
        // Two variables are selected, so the key arrow refuses them.
        t.Window.keyArrow.Click();
        EXPECT_TRUE(t.Host().MessageShown(english ? "You can select one variable as key variable."
                                                  : "Csak egy változót jelölhet ki kulcsváltozónak."));

        // Renamed to the working key's name, the added variable can be the key.
        t.Select(t.Window.addedVariables, {"ident"});
        // After ident is renamed to id, both files carry id and the key is accepted.
        t.Host().ExpectQuestion(ui::QuestionKind::Input, "Rename variable ident", "id");
        t.Window.renameAddedButton.Click();
        t.Key(t.Window.addedVariables, "id");
        EXPECT_EQ(t.Window.keyList.Items, (std::vector<std::string>{"id"}));

        t.Select(t.Window.keyList, {"id"});
        // Sending the key back returns id to its file place in both lists.
        t.Window.keyArrow.Click();
        EXPECT_EQ(t.Window.workingVariables.Items, (std::vector<std::string>{"id", "x"}));
        EXPECT_EQ(t.Window.addedVariables.Items, (std::vector<std::string>{"id", "x"}));
    }
}

}  // namespace
}  // namespace tesmora::datamgmt
