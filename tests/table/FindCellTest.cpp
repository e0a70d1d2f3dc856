/*
 * Tests the find and replace window on the main window's data and variable grids. The fixture
 * fills three variables, ab, cd and ef, and gives two columns of sample cells. The tests cover
 * case folding, whole-content matching, search scopes and the result list in both languages. They
 * also cover replacing one result or all of them, and the two helpers that read a result address
 * and replace occurrences. Hungarian results read "sor: r; oszlop: c" and English ones "row: r;
 * column: c".
 */
#include <gtest/gtest.h>

#include "app/MainWindow.hpp"
#include "app/tablewindows/FindWindow.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::table {
namespace {

using test::ProgramFixture;

// Each test starts with a started program, the filled grids, and "ab" in the search field.
class FindCell : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(f.Start());
        app::MainWindow& main = f.Main();
        main.dataGrid.SetSize(4, 6);
        main.variableGrid.SetSize(VarColumnCount, 4);
        // Index 0 is the header column, so names start at index 1.
        const char* names[] = {"", "ab", "cd", "ef"};
        for (int v = 1; v <= 3; ++v) {
            main.dataGrid.SetCell(v, 0, names[v]);
            main.variableGrid.SetCell(VarShortName, v, names[v]);
        }
        // Column 1: capitals, mixed case, inside a longer text, none; column 2 an accented capital.
        const char* first[] = {"", "AB", "Ab", "xaby", "zz", ""};
        const char* second[] = {"", "ÁRVÍZ", "árvíz", "", "b", "x"};
        for (int row = 1; row <= 5; ++row) {
            main.dataGrid.SetCell(1, row, first[row]);
            main.dataGrid.SetCell(2, row, second[row]);
        }
        form.searchField.SetText("ab");
    }

    ProgramFixture f;
    // form is set from f.program in its initializer, so f must stay declared before it.
    tablewindows::FindWindow& form = f.program->Window<tablewindows::FindWindow>();
};

// Ignoring case, "ab" matches rows 1 to 3 of column 1. Whole content leaves rows 1 and 2. Matching
// case as well leaves none, because no cell is exactly "ab".
TEST_F(FindCell, IgnoringCaseFindsCapitalsMixedCaseAndSubstringsAndWholeContentOnlyExactCells) {
    form.findButton.Click();
    EXPECT_EQ(form.results.Items,
              (std::vector<std::string>{"sor: 1; oszlop: 1", "sor: 2; oszlop: 1", "sor: 3; oszlop: 1"}));
    EXPECT_EQ(form.matchCountLabel.Caption, "3 találat");
    EXPECT_TRUE(form.replacePanel.Visible);
    EXPECT_EQ(form.results.ItemIndex, 0);
    EXPECT_EQ(f.Main().dataGrid.Col, 1);
    EXPECT_EQ(f.Main().dataGrid.Row, 1);

    form.wholeContentOnly.Click();
    EXPECT_TRUE(form.results.Items.empty()) << "a changed option empties the list";
    EXPECT_FALSE(form.replacePanel.Visible);
    form.findButton.Click();
    EXPECT_EQ(form.results.Items, (std::vector<std::string>{"sor: 1; oszlop: 1", "sor: 2; oszlop: 1"}));

    form.matchCase.Click();
    form.findButton.Click();
    EXPECT_TRUE(form.results.Items.empty()) << "case sensitive: no cell is exactly ab";
    EXPECT_FALSE(form.replacePanel.Visible);

    form.matchCase.Click();
    form.wholeContentOnly.Click();
    form.searchField.SetText("árv");
    form.findButton.Click();
    EXPECT_EQ(form.results.Items, (std::vector<std::string>{"sor: 1; oszlop: 2", "sor: 2; oszlop: 2"}))
        << "accented capitals fold too";
}

// "b" occurs in AB, Ab, xaby and b, so it is counted 4 times. With cell (2,4) selected, row 4
// holds zz and b, and column 2 holds only b, so both scopes find just row 4, column 2.
TEST_F(FindCell, CountsAndScopesInBothLanguages) {
    form.searchField.SetText("zz");
    form.findButton.Click();
    EXPECT_EQ(form.matchCountLabel.Caption, "1 találat");
    f.Main().SwitchToEnglish();
    EXPECT_EQ(form.results.Items, std::vector<std::string>{"row: 4; column: 1"}) << "the language switch lists again";
    EXPECT_EQ(form.matchCountLabel.Caption, "1 match found");
    form.searchField.SetText("nothing like it");
    form.findButton.Click();
    EXPECT_EQ(form.matchCountLabel.Caption, "0 match found");
    form.searchField.SetText("b");
    form.findButton.Click();
    EXPECT_EQ(form.matchCountLabel.Caption, "4 matches found");

    f.Main().dataGrid.SelectCell(2, 4);
    form.inCurrentRow.Click();
    form.findButton.Click();
    EXPECT_EQ(form.results.Items, std::vector<std::string>{"row: 4; column: 2"});
    form.inCurrentColumn.Click();
    form.findButton.Click();
    EXPECT_EQ(form.results.Items, std::vector<std::string>{"row: 4; column: 2"});
}

// Searching with an empty text turns on whole-content matching, so only empty cells match. In
// column 1 that is row 5.
TEST_F(FindCell, AnEmptySearchListsTheEmptyCellsAndReplaceAllFillsThem) {
    form.searchField.SetText("");
    form.inCurrentColumn.Click();
    f.Main().dataGrid.SelectCell(1, 1);
    form.findButton.Click();
    EXPECT_TRUE(form.wholeContentOnly.Checked);
    EXPECT_EQ(form.results.Items, std::vector<std::string>{"sor: 5; oszlop: 1"});
    form.replacementField.SetText("filled");
    form.replaceAllButton.Click();
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 5), "filled");
    EXPECT_TRUE(form.results.Items.empty());
}

// Result item 2 is row 3, "xaby", which becomes "xxabxy". Each occurrence is replaced once, and
// the text put in is not searched again, so replacing all in "AB ab aB" stops at three
// replacements.
TEST_F(FindCell, ReplacingOneOrAllEndsEvenWhenTheReplacementHoldsTheSearchText) {
    form.findButton.Click();
    form.replacementField.SetText("xabx");
    form.results.ItemIndex = 2;
    form.GoToResult();
    form.replaceThisButton.Click();
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 3), "xxabxy");
    EXPECT_EQ(form.results.Items, (std::vector<std::string>{"sor: 1; oszlop: 1", "sor: 2; oszlop: 1"}));
    EXPECT_EQ(form.results.ItemIndex, 0) << "after the last entry the first is selected";

    f.Main().dataGrid.SetCell(1, 1, "AB ab aB");
    form.replaceAllButton.Click();
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 1), "xabx xabx xabx");
    EXPECT_EQ(f.Main().dataGrid.Cell(1, 2), "xabx");
    EXPECT_TRUE(form.results.Items.empty());

    f.host.ClearMessages();
    form.replaceThisButton.Click();
    EXPECT_TRUE(f.host.MessageShown("Válasszon egy elemet a találat-listán!"));
    EXPECT_FALSE(f.Data().Unchanged());
}

// Page 1 shows the variable grid. A short name replaced there is also written into row 0 of the
// matching data column.
TEST_F(FindCell, ReplacingAShortNameRenamesTheDataHeaderToo) {
    app::MainWindow& main = f.Main();
    main.gridPages.SelectPage(1);
    form.searchField.SetText("cd");
    form.wholeContentOnly.Click();
    form.findButton.Click();
    ASSERT_EQ(form.results.Items, std::vector<std::string>{"sor: 2; oszlop: 1"});
    form.replacementField.SetText("score");
    form.replaceThisButton.Click();
    EXPECT_EQ(main.variableGrid.Cell(VarShortName, 2), "score");
    EXPECT_EQ(main.dataGrid.Cell(2, 0), "score");
}

// Either language's words are read. A part that cannot be read comes back as -1.
TEST(CellAddressParse, ReadsBothWordsAndGivesMinusOneForWhatIsMissing) {
    EXPECT_EQ(tablewindows::CellAddressParse("row: 12; column: 3").Row, 12);
    EXPECT_EQ(tablewindows::CellAddressParse("row: 12; column: 3").Col, 3);
    EXPECT_EQ(tablewindows::CellAddressParse("sor: 7; oszlop: 10").Col, 10);
    EXPECT_EQ(tablewindows::CellAddressParse("nonsense").Row, -1);
    EXPECT_EQ(tablewindows::CellAddressParse("nonsense").Col, -1);
}

// The fourth argument matches case and the fifth replaces every occurrence rather than the first.
// "aaa" becomes "aaaaaa" because each original "a" is replaced once. An empty search text replaces
// the whole text.
TEST(ReplaceOccurrences, CaseRulesAndOccurrences) {
    EXPECT_EQ(tablewindows::ReplaceOccurrences("Ab ab", "ab", "x", false, false), "x ab");
    EXPECT_EQ(tablewindows::ReplaceOccurrences("Ab ab", "ab", "x", true, true), "Ab x");
    EXPECT_EQ(tablewindows::ReplaceOccurrences("ŐSZ ősz", "ősz", "tél", false, true), "tél tél");
    EXPECT_EQ(tablewindows::ReplaceOccurrences("aaa", "a", "aa", false, true), "aaaaaa");
    EXPECT_EQ(tablewindows::ReplaceOccurrences("whole", "", "new", false, true), "new");
}

}  // namespace
}  // namespace tesmora::table
