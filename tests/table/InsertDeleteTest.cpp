/*
 * Tests of the dialogs that insert and delete cases and variables, run on a TestTable that holds
 * the data grid and the variables grid. Each test sets the current cell, a selection or the active
 * page, fills a dialog's fields and clicks its buttons, then reads back columns, header names and
 * the messages the host showed. In the data grid, row 0 holds variable names and column 0 holds
 * case numbers, so the helpers below skip them.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/DeleteCasesDialog.hpp"
#include "app/tablewindows/DeleteVariablesDialog.hpp"
#include "app/tablewindows/InsertCasesDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "table/TestTable.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::test {
namespace {

using table::VarGroupKind;
using table::VarHelp;
using table::VarLabels;
using table::VarLongName;
using table::VarShortName;
using table::VarType;

// Builds prefix plus 1 up to count, e.g. Numbered(3, "b") gives b1, b2, b3; a count below 1 gives
// an empty vector.
std::vector<std::string> Numbered(int count, const std::string& prefix = "") {
    std::vector<std::string> cells;
    for (int i = 1; i <= count; ++i) cells.push_back(prefix + std::to_string(i));
    return cells;
}

// Reads one column from row 1 down, leaving out the header row.
std::vector<std::string> Column(ui::StringGrid& grid, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
    return cells;
}

// Reads row 0 from column 1 on, the variable names above the data, skipping the case-number
// column.
std::vector<std::string> Names(ui::StringGrid& data) {
    std::vector<std::string> names;
    for (int col = 1; col < data.ColCount(); ++col) names.push_back(data.Cell(col, 0));
    return names;
}

TEST(InsertCases, BeforeTheCurrentCaseTheLaterCasesMoveDownAndTheNumbersFollow) {
    TestTable t({{"a", Numbered(10)}, {"b", Numbered(10, "b")}});
    // Marking the data unchanged first lets the last check show that the insert itself set the
    // changed state.
    t.f.Data().MarkUnchanged();
    tablewindows::InsertCasesDialog& dialog = t.Program().Window<tablewindows::InsertCasesDialog>();
    t.Program().Data.Current.Row = 5;
    dialog.caseCount.Text = "3";
    dialog.beforeCurrentCase.Click();
    dialog.okButton.Click();

    // With the current row 5 and three cases inserted before it, rows 1-4 stay, rows 5-7 are new
    // and empty, and old case 5 lands on row 8, which is why b5 is looked for at (2, 8).
    std::vector<std::string> expected = {"1", "2", "3", "4", "", "", "", "5", "6", "7", "8", "9", "10"};
    EXPECT_EQ(Column(t.Data(), 1), expected);
    EXPECT_EQ(Column(t.Data(), 0), Numbered(13));
    EXPECT_EQ(t.Data().Cell(2, 8), "b5");
    EXPECT_FALSE(t.f.Data().Unchanged());
}

TEST(InsertCases, AfterTheLastCaseAndAtTheEndsOfTheTable) {
    struct Case {
        // A pointer to a radio-button member lets one loop click a different position choice for
        // each entry.
        ui::RadioButton tablewindows::InsertCasesDialog::*Choice;
        int Current;
        std::vector<std::string> Expected;
    };
    // The current row changes between entries while atTop and atBottom still insert at the table's
    // ends.
    const Case cases[] = {
        // After the last case: at the bottom.
        {&tablewindows::InsertCasesDialog::afterCurrentCase, 3, {"1", "2", "3", "", ""}},
        {&tablewindows::InsertCasesDialog::atTop, 2, {"", "", "1", "2", "3"}},
        {&tablewindows::InsertCasesDialog::atBottom, 1, {"1", "2", "3", "", ""}},
    };
    for (const Case& c : cases) {
        TestTable t({{"a", Numbered(3)}});
        tablewindows::InsertCasesDialog& dialog = t.Program().Window<tablewindows::InsertCasesDialog>();
        t.Program().Data.Current.Row = c.Current;
        dialog.caseCount.Text = "2";
        (dialog.*c.Choice).Click();
        dialog.okButton.Click();
        EXPECT_EQ(Column(t.Data(), 1), c.Expected);
    }
}

TEST(InsertCases, TheCountIsKeptWithinItsRangeAndTheTableWithinItsCapacity) {
    // The table starts one case short of MaxCases, so the checks below can step just past and then
    // exactly onto the limit.
    TestTable t({{"a", std::vector<std::string>(table::MaxCases - 1, "")}});
    tablewindows::InsertCasesDialog& dialog = t.Program().Window<tablewindows::InsertCasesDialog>();
    dialog.caseCount.Text = "250000";
    // CleanCaseCount brings the typed 250000 down to 100000.
    dialog.CleanCaseCount();
    EXPECT_EQ(dialog.caseCount.Text, "100000");

    dialog.caseCount.Text = "2";
    // Two more cases would make 1000001, so a message is shown and the case count stays as it was;
    // one more then fills the table exactly.
    dialog.okButton.Click();
    EXPECT_TRUE(
        t.Host().MessageShown("The increased number of cases = 1000001.\r\nThis version can handle at most "
                              "1000000 cases."));
    EXPECT_EQ(t.Data().RowCount() - 1, table::MaxCases - 1);
    dialog.caseCount.Text = "1";
    dialog.okButton.Click();
    EXPECT_EQ(t.Data().RowCount() - 1, table::MaxCases);
}

TEST(DeleteCases, TheSelectedCasesGoAndDeletingEveryCaseKeepsOneEmptyCase) {
    TestTable t({{"a", Numbered(10)}});
    tablewindows::DeleteCasesDialog& dialog = t.Program().Window<tablewindows::DeleteCasesDialog>();
    // The selected rows 4 and 2 are shown lower first in the caption, "2 - 4".
    t.Data().Selection = {1, 4, 1, 2};
    t.Host().ShowModal(dialog);
    EXPECT_EQ(dialog.casesLabel.Caption, "Delete cases 2 - 4.");
    dialog.deleteButton.Click();
    EXPECT_EQ(Column(t.Data(), 1), (std::vector<std::string>{"1", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(Column(t.Data(), 0), Numbered(7));

    // Selecting all seven remaining cases and deleting them leaves one empty case, numbered 1.
    t.Data().Selection = {1, 1, 1, 7};
    dialog.deleteButton.Click();
    EXPECT_EQ(Column(t.Data(), 1), std::vector<std::string>{""});
    EXPECT_EQ(t.Data().Cell(0, 1), "1");

    // With UiEnglish off, FormActivate rebuilds the caption in Hungarian without showing the
    // dialog again.
    t.Frame().UiEnglish = false;
    t.Data().Selection = {1, 1, 1, 1};
    dialog.FormActivate();
    EXPECT_EQ(dialog.casesLabel.Caption, "Törlendő: 1. sorszámú eset.");
}

TEST(DeleteCases, AChangeOfShapeStartsTheCellUndoListAfresh) {
    TestTable t({{"a", Numbered(5)}});
    app::MainWindow& main = t.f.Main();
    t.Data().SelectCell(1, 5);
    t.Data().BeginEdit(1, 5);
    t.Data().EditCell(1, 5, "x");
    t.Data().Selection = {1, 1, 1, 1};
    t.Program().Window<tablewindows::DeleteCasesDialog>().DeleteSelectedCases();
    // Case 5 was edited to "x" before case 1 was deleted; the undo after the deletion leaves "x"
    // in place, so the edit made before the change of shape is not undone.
    main.UndoCellEdit();
    EXPECT_EQ(Column(t.Data(), 1), (std::vector<std::string>{"2", "3", "4", "x"}));
}

class DeleteVariables : public ::testing::Test {
protected:
    // Five variables, a to e, with one case each.
    TestTable t{{{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}, {"d", {"4"}}, {"e", {"5"}}}};
    tablewindows::DeleteVariablesDialog& dialog = t.Program().Window<tablewindows::DeleteVariablesDialog>();
};

TEST_F(DeleteVariables, TheSelectedColumnsGoFromBothGrids) {
    t.Vars().SetCell(VarLongName, 4, "dee");
    t.f.Main().gridPages.ActivePageIndex = 0;
    // On the data page (index 0) the selection spans columns 2 to 4, variables b, c and d.
    t.Data().Selection = {4, 1, 2, 1};
    // The handler stands in for the user when the form of that class name is shown modally, and it
    // returns the dialog's Result to the code that showed it.
    t.Host().OnShowModal("TValtTorolForm", [](ui::Form& form) {
        auto& window = static_cast<tablewindows::DeleteVariablesDialog&>(form);
        EXPECT_FALSE(window.shortNameLabel.Visible);
        EXPECT_EQ(window.shortNameValue.Caption, "From variable b...");
        EXPECT_EQ(window.longNameValue.Caption, "...to variable d");
        window.deleteButton.Click();
        return window.Result;
    });
    t.f.Main().deleteVariablesItem.Click();
    EXPECT_EQ(Names(t.Data()), (std::vector<std::string>{"a", "e"}));
    EXPECT_EQ(Column(t.Vars(), VarShortName), (std::vector<std::string>{"a", "e"}));
    // The variable numbers are renumbered 1, 2 after the deletion, and the data column 2 now holds
    // e's value 5.
    EXPECT_EQ(Column(t.Vars(), table::VarNumber), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(t.Data().Cell(2, 1), "5");
}

TEST_F(DeleteVariables, OnTheVariablesPageTheRowsGoAndTheCurrentVariableIsNamed) {
    t.Vars().SetCell(VarLongName, 2, "bee");
    t.f.Main().gridPages.ActivePageIndex = 1;
    // On the variables page (index 1) rows are selected, and Current.Col names the variable the
    // dialog shows.
    t.Vars().Selection = {1, 2, 1, 2};
    t.Program().Data.Current.Col = 2;
    t.Host().ShowModal(dialog);
    EXPECT_TRUE(dialog.shortNameLabel.Visible);
    EXPECT_EQ(dialog.shortNameValue.Caption, "b");
    EXPECT_EQ(dialog.longNameValue.Caption, "bee");
    dialog.deleteButton.Click();
    EXPECT_EQ(Names(t.Data()), (std::vector<std::string>{"a", "c", "d", "e"}));
}

TEST_F(DeleteVariables, EveryVariableCannotBeDeleted) {
    for (int page : {0, 1}) {
        t.f.Main().gridPages.ActivePageIndex = page;
        // Both grids select all five variables, so the request covers every variable on either
        // page.
        t.Data().Selection = {1, 1, 5, 1};
        t.Vars().Selection = {1, 1, 1, 5};
        t.Host().ClearMessages();
        t.f.Main().variablesDropDownDeleteItem.Click();
        EXPECT_TRUE(t.Host().MessageShown("You cannot delete all variables."));
        // Six columns means the five variables plus the case-number column are all still there.
        EXPECT_EQ(t.Data().ColCount(), 6);
    }
    // No form was shown, so the refusal comes before any dialog opens.
    EXPECT_TRUE(t.Host().ShownForms().empty());
}

class InsertVariables : public ::testing::Test {
protected:
    // Shows the dialog, types the count, clicks the given position and confirms.
    void Insert(const std::string& count, ui::RadioButton tablewindows::InsertVariablesDialog::*position) {
        t.Host().ShowModal(dialog);
        dialog.variableCount.Text = count;
        (dialog.*position).Click();
        dialog.okButton.Click();
    }
    TestTable t{{{"A", {"1", "2"}}, {"B", {"3", "4"}}, {"C", {"5", "6"}}}};
    tablewindows::InsertVariablesDialog& dialog = t.Program().Window<tablewindows::InsertVariablesDialog>();
};

TEST_F(InsertVariables, NewVariablesTakeTheLowestFreeNumbersWhateverTheCase) {
    // Var_1 and Var_3 are taken, so the two new variables get Var_2 and Var_4.
    table::SetShortName(t.Program(), 1, "Var_1");
    table::SetShortName(t.Program(), 3, "Var_3");
    Insert("2", &tablewindows::InsertVariablesDialog::afterLastVariable);
    EXPECT_EQ(Column(t.Vars(), VarShortName), (std::vector<std::string>{"Var_1", "B", "Var_3", "Var_2", "Var_4"}));
    EXPECT_EQ(Names(t.Data()), Column(t.Vars(), VarShortName));

    // "var_5" differs only in case, yet it still blocks 5, and the next new name is Var_6.
    table::SetShortName(t.Program(), 2, "var_5");
    Insert("1", &tablewindows::InsertVariablesDialog::afterLastVariable);
    EXPECT_EQ(t.Vars().Cell(VarShortName, 6), "Var_6");
}

TEST_F(InsertVariables, BeforeAVariableTheOthersMoveRightWithTheirCells) {
    t.Program().Data.Current.Col = 2;
    // With the current column 2 (B), three empty columns go before B, and B's cells move to column
    // 5.
    Insert("3", &tablewindows::InsertVariablesDialog::beforeChosenVariable);
    EXPECT_EQ(Names(t.Data()), (std::vector<std::string>{"A", "Var_1", "Var_2", "Var_3", "B", "C"}));
    EXPECT_EQ(Column(t.Data(), 2), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Column(t.Data(), 5), (std::vector<std::string>{"3", "4"}));
    EXPECT_EQ(Column(t.Vars(), table::VarNumber), Numbered(6));
    EXPECT_EQ(t.Program().Table.FirstNewVarName, "Var_1");
    // A new default variable gets the type num=0_0; and the group kind none.
    EXPECT_EQ(t.Vars().Cell(VarType, 2), "num=0_0;");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 2), "none");
}

TEST_F(InsertVariables, AfterTheLastVariable) {
    Insert("1", &tablewindows::InsertVariablesDialog::afterLastVariable);
    EXPECT_EQ(Names(t.Data()), (std::vector<std::string>{"A", "B", "C", "Var_1"}));
    EXPECT_EQ(t.Program().Table.FirstNewVarName, "Var_1");
}

TEST_F(InsertVariables, ACopyTakesTheVariablesPropertiesAndOnlyACopySaysWhereItComesFrom) {
    t.Vars().SetCell(VarType, 2, "num=1_5;");
    t.Vars().SetCell(VarLabels, 2, "1=a;/2=b;/");
    t.Vars().SetCell(VarGroupKind, 2, "codes");
    t.Vars().SetCell(VarHelp, 2, "help of B");
    t.Host().ShowModal(dialog);
    // Choosing existing properties shows the list of variables; confirming with none chosen shows
    // a message and inserts nothing (still 4 columns).
    dialog.existingProperties.Click();
    EXPECT_TRUE(dialog.existingVariables.Visible);
    dialog.okButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("Select a variable or choose the default option."));
    EXPECT_EQ(t.Data().ColCount(), 4);

    // Item 1 copies B, whose properties were set on row 2; the copy's long name says where it
    // comes from, and the help is not copied.
    dialog.existingVariables.ItemIndex = 1;
    dialog.afterLastVariable.Click();
    dialog.okButton.Click();
    EXPECT_EQ(t.Vars().Cell(VarType, 4), "num=1_5;");
    EXPECT_EQ(t.Vars().Cell(VarLabels, 4), "1=a;/2=b;/");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 4), "codes");
    EXPECT_EQ(t.Vars().Cell(VarLongName, 4), "Var as B");
    EXPECT_EQ(t.Vars().Cell(VarHelp, 4), "");

    t.Host().ShowModal(dialog);
    dialog.defaultProperties.Click();
    dialog.okButton.Click();
    // A default insert after a copy gets an empty long name.
    EXPECT_EQ(t.Vars().Cell(VarLongName, 5), "") << "no long name is left over from the copy";
    EXPECT_EQ(t.Vars().Cell(VarType, 5), "num=0_0;");
}

TEST_F(InsertVariables, TextDateAndLinkVariablesHaveFixedTypes) {
    const std::pair<ui::RadioButton tablewindows::InsertVariablesDialog::*, const char*> kinds[] = {
        {&tablewindows::InsertVariablesDialog::stringKind, "string=0;"},
        {&tablewindows::InsertVariablesDialog::dateKind, "date=;"},
        {&tablewindows::InsertVariablesDialog::linkKind, "link=;"},
    };
    // Each kind hides the properties panel and gives the new variable a fixed type with the group
    // kind none.
    for (const auto& [kind, type] : kinds) {
        t.Host().ShowModal(dialog);
        (dialog.*kind).Click();
        EXPECT_FALSE(dialog.propertiesPanel.Visible);
        dialog.afterLastVariable.Click();
        dialog.okButton.Click();
        // The new variable is the last row of the variables grid.
        const int last = t.Vars().RowCount() - 1;
        EXPECT_EQ(t.Vars().Cell(VarType, last), type);
        EXPECT_EQ(t.Vars().Cell(VarGroupKind, last), "none");
    }
}

TEST(InsertVariablesCapacity, TheTableHoldsAtMostAThousandVariables) {
    std::vector<TestVariable> variables;
    // 998 variables: three more would make 1001 and are refused; two more reach MaxVariables
    // exactly.
    for (int i = 1; i <= 998; ++i) variables.push_back({"v" + std::to_string(i), {""}});
    TestTable t(variables);
    tablewindows::InsertVariablesDialog& dialog = t.Program().Window<tablewindows::InsertVariablesDialog>();
    t.Host().ShowModal(dialog);
    dialog.variableCount.Text = "3";
    dialog.okButton.Click();
    EXPECT_TRUE(t.Host().MessageShown("The increased number of variables = 1001."));
    EXPECT_EQ(t.Vars().RowCount() - 1, 998);
    dialog.variableCount.Text = "2";
    dialog.okButton.Click();
    EXPECT_EQ(t.Vars().RowCount() - 1, table::MaxVariables);
}

}  // namespace
}  // namespace tesmora::test
