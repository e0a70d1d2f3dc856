/*
 * Tests the rename dialog opened from the variable grid's name columns, the string-list dialog
 * that imports name lists into it, and the help-text editor. RenameFixture builds four variables,
 * selects rows 1..3 of the short-name column and opens the dialog through the main window. The
 * prefix and start-number fields fill the new-name lists, and ApplyNames checks those lists and
 * writes them to the variable grid. HelpFixture selects three variables and shows the variable
 * info, so the help editor can be driven directly or through the type dialog.
 */
#include <gtest/gtest.h>

#include "app/MainWindow.hpp"
#include "app/tablewindows/HelpTextEditor.hpp"
#include "app/tablewindows/RenameDialog.hpp"
#include "app/tablewindows/StringListDialog.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

using table::VarHelp;
using table::VarLongName;
using table::VarShortName;

using NameList = std::vector<std::string>;

// Four variables, rows 1..3 selected, as the "..." button of the name columns leaves them.
struct RenameFixture {
    // Variable grid row 0 is a header, so variables a..d occupy rows 1..4.
    TestTable t{{{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}, {"d", {"4"}}}};
    // The same window object serves every opening, so this reference stays valid when the dialog
    // is opened again.
    tablewindows::RenameDialog& dialog = t.Program().Window<tablewindows::RenameDialog>();
    RenameFixture() {
        t.Vars().Selection = {VarShortName, 1, VarShortName, 3};
        t.Vars().Col = VarShortName;
        t.Vars().Row = 1;
        t.f.Main().OpenVariableCellDialog();
    }
    NameList ShortNames() {
        NameList names;
        // Starts at row 1 to skip the header row.
        for (int row = 1; row < t.Vars().RowCount(); ++row) names.push_back(t.Vars().Cell(VarShortName, row));
        return names;
    }
};

TEST(RenameDialog, APrefixAndStartNumberNameTheSelectedVariablesInTurn) {
    RenameFixture r;
    EXPECT_EQ(r.t.Host().ShownForms().back(), "TsNevForm");
    EXPECT_EQ(r.t.Frame().SelectedVarCount, 3);
    r.dialog.shortNamePrefix.SetText("item");
    r.dialog.shortNameStart.SetText("7");
    // Numbers count up from the start value, one for each selected row: 7, 8 and 9 for the three
    // rows.
    EXPECT_EQ(r.dialog.newShortNames.Items, (NameList{"item7", "item8", "item9"}));
    // "01" is read as 1, so the leading zero does not appear in the names.
    r.dialog.shortNameStart.SetText("01");
    EXPECT_EQ(r.dialog.newShortNames.Items, (NameList{"item1", "item2", "item3"}));

    // A letter empties the start number; the list keeps what it had.
    r.dialog.shortNameStart.SetText("1x");
    EXPECT_TRUE(r.t.Host().MessageShown("You can write in only number!"));
    EXPECT_EQ(r.dialog.shortNameStart.Text, "");
    EXPECT_EQ(r.dialog.newShortNames.Items, (NameList{"item1", "item2", "item3"}));

    r.dialog.ApplyNames();
    EXPECT_EQ(r.ShortNames(), (NameList{"item1", "item2", "item3", "d"}));
    // The data grid's header row mirrors the short names: row 0 of column 2 holds the second
    // variable's new name.
    EXPECT_EQ(r.t.Data().Cell(2, 0), "item2");
    EXPECT_EQ(r.dialog.Result, ui::ModalResult::Ok);
}

TEST(RenameDialog, OnlyTheLongNamesChangeWhenTheShortNameListIsEmpty) {
    RenameFixture r;
    r.dialog.longNamePrefix.SetText("Question ");
    r.dialog.longNameStart.SetText("1");
    r.dialog.ApplyNames();
    // An empty short-name list leaves the short names untouched.
    EXPECT_EQ(r.ShortNames(), (NameList{"a", "b", "c", "d"}));
    EXPECT_EQ(r.t.Vars().Cell(VarLongName, 3), "Question 3");
    // Row 4 was not selected, so its long name stays empty.
    EXPECT_EQ(r.t.Vars().Cell(VarLongName, 4), "");
}

TEST(RenameDialog, ListsOfAnEarlierUseAreNotAppliedAgain) {
    RenameFixture r;
    auto open = [&](int first, int last) {
        r.t.Vars().Selection = {VarShortName, first, VarShortName, last};
        r.t.Vars().Row = first;
        r.t.f.Main().OpenVariableCellDialog();
    };
    open(1, 2);
    r.dialog.longNamePrefix.SetText("Question ");
    r.dialog.longNameStart.SetText("1");
    r.dialog.ApplyNames();
    // Reopening clears the prefix, the start number and the lists, so the second apply writes only
    // the new short names.
    open(3, 4);
    EXPECT_EQ(r.dialog.longNamePrefix.Text, "");
    EXPECT_EQ(r.dialog.longNameStart.Text, "");
    EXPECT_TRUE(r.dialog.newLongNames.Items.empty());
    r.dialog.shortNamePrefix.SetText("item");
    r.dialog.shortNameStart.SetText("3");
    r.dialog.ApplyNames();
    EXPECT_EQ(r.ShortNames(), (NameList{"a", "b", "item3", "item4"}));
    // The long name written by the first apply stays.
    EXPECT_EQ(r.t.Vars().Cell(VarLongName, 2), "Question 2");
    EXPECT_EQ(r.t.Vars().Cell(VarLongName, 3), "") << "the long names of the second selection stay";
    EXPECT_EQ(r.t.Vars().Cell(VarLongName, 4), "");
}

TEST(RenameDialog, AListOfTheWrongLengthOrABadNameIsRefusedAndNothingChanges) {
    struct Case {
        NameList ShortNames;
        const char* Message;
    };
    const Case cases[] = {
        // A list left from an earlier use with two variables selected.
        {{"x1", "x2"}, "as many lines as variables are selected (3)"},
        {{"x1", "x2", "x3", "x4"}, "as many lines as variables are selected (3)"},
        {{"x1", "D", "x3"}, "\"D\" is already in use"},
        {{"x1", "x2", "X1"}, "\"X1\" is already in use"},
        {{"x1", "toolongname", "x3"}, "\"toolongname\" must have 1 to 8 characters"},
        {{"x1", "", "x3"}, "\"\" must have 1 to 8 characters"},
    };
    // Each case gets a fresh fixture, and Result is reset to None to show that a refused apply
    // never sets it to Ok.
    for (const Case& c : cases) {
        RenameFixture r;
        const std::string longName = r.t.Vars().Cell(VarLongName, 1);
        r.dialog.newShortNames.Items = c.ShortNames;
        r.dialog.newLongNames.Items = {"l1", "l2", "l3"};
        r.dialog.Result = ui::ModalResult::None;
        r.dialog.ApplyNames();
        EXPECT_TRUE(r.t.Host().MessageShown(c.Message)) << c.Message;
        EXPECT_EQ(r.dialog.Result, ui::ModalResult::None) << c.Message;
        EXPECT_EQ(r.ShortNames(), (NameList{"a", "b", "c", "d"})) << c.Message;
        EXPECT_EQ(r.t.Vars().Cell(VarLongName, 1), longName) << c.Message;
    }
}

TEST(RenameDialog, SwappingNamesAmongTheSelectedVariablesIsAllowed) {
    RenameFixture r;
    // Names held by other selected variables may be reused, because those variables are renamed in
    // the same step.
    r.dialog.newShortNames.Items = {"c", "a", "b"};
    r.dialog.ApplyNames();
    EXPECT_EQ(r.ShortNames(), (NameList{"c", "a", "b", "d"}));
}

TEST(StringListDialog, TheLineCountMustMatchTheSelection) {
    RenameFixture r;
    tablewindows::StringListDialog& strings = r.t.Program().Window<tablewindows::StringListDialog>();
    r.t.Host().OnShowModal("TStrListForm", [&](ui::Form&) {
        // The required count shows the three selected variables.
        EXPECT_EQ(strings.requiredCount.Text, "3");
        // The trailing "\r\n" adds no empty line, so four lines are counted.
        strings.stringList.SetText("n1\r\nn2\r\nn3\r\nn4\r\n");
        EXPECT_EQ(strings.lineCount.Text, "4");
        strings.HandOverLines();
        EXPECT_TRUE(r.t.Host().MessageShown("The two values above must be identical!"));
        EXPECT_EQ(strings.Result, ui::ModalResult::None);
        strings.stringList.SetText("n1\r\nn2\r\nn3");
        strings.HandOverLines();
        // HandOverLines sets Result only when the counts match, and that value closes the window.
        return strings.Result;
    });
    r.dialog.ImportShortNames();
    EXPECT_EQ(strings.Caption, "Import of short names from a string list (from clipboard)");
    EXPECT_EQ(r.dialog.newShortNames.Items, (NameList{"n1", "n2", "n3"}));
    // Importing short names leaves the long-name list untouched.
    EXPECT_TRUE(r.dialog.newLongNames.Items.empty());

    r.t.Host().OnShowModal("TStrListForm", [&](ui::Form&) {
        // A bare "\n" also splits lines.
        strings.stringList.SetText("Long 1\nLong 2\nLong 3");
        strings.HandOverLines();
        return strings.Result;
    });
    r.dialog.ImportLongNames();
    EXPECT_EQ(r.dialog.newLongNames.Items, (NameList{"Long 1", "Long 2", "Long 3"}));
}

TEST(StringListDialog, ACountThatIsNoNumberStopsTheOk) {
    RenameFixture r;
    tablewindows::StringListDialog& strings = r.t.Program().Window<tablewindows::StringListDialog>();
    // A required count that is not a number makes HandOverLines show a conversion message.
    strings.requiredCount.Text = "three";
    strings.HandOverLines();
    EXPECT_TRUE(r.t.Host().MessageShown("'three' is not a valid integer value"));
}

struct HelpFixture {
    TestTable t{{{"a", {"1"}}, {"b", {"2"}}, {"c", {"3"}}}};
    tablewindows::HelpTextEditor& editor = t.Program().Window<tablewindows::HelpTextEditor>();
    HelpFixture() {
        // A stored help text ends each line with a backslash, so "Old\\" appears in the editor as
        // the single line "Old".
        t.Vars().SetCell(VarHelp, 1, "Old\\");
        t.Vars().Selection = {table::VarType, 1, table::VarType, 3};
        t.Vars().Row = 1;
        // The count is set here because showing the variable info does not open the rename dialog.
        t.Frame().SelectedVarCount = 3;
        tablewindows::ShowVariableInfo(t.Program(), 1);
    }
};

TEST(HelpTextEditor, ACommonTextIsStoredInEverySelectedRowWithALineEndAfterEachLine) {
    HelpFixture h;
    h.t.Host().OnShowModal("TSugoEdForm", [&](ui::Form&) {
        EXPECT_EQ(h.editor.Caption, "3 variable' help-strings");
        EXPECT_EQ(h.editor.commonText.Lines, (NameList{"Old"}));
        h.editor.commonText.SetText("Age in years\r\nat entry");
        h.editor.WriteCommonText();
        return h.editor.Result;
    });
    h.t.Program().Window<tablewindows::VariableTypeDialog>().EditVariableHelp();
    // Every line, the last one included, is stored followed by a backslash.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(h.t.Vars().Cell(VarHelp, row), "Age in years\\at entry\\");
}

TEST(HelpTextEditor, ImportedLinesGoOneToAVariableAndTheRestGetAnEmptyText) {
    HelpFixture h;
    h.editor.helpLines.SetText("first\nsecond");
    EXPECT_EQ(h.editor.lineCountLabel.Caption, "2 lines");
    // Lines go to the selected rows in order. Row 3 has no line left, so its text is emptied, and
    // imported lines get no trailing backslash.
    h.editor.WriteLinePerVariable();
    EXPECT_EQ(h.t.Vars().Cell(VarHelp, 1), "first");
    EXPECT_EQ(h.t.Vars().Cell(VarHelp, 2), "second");
    EXPECT_EQ(h.t.Vars().Cell(VarHelp, 3), "");
}

}  // namespace
}  // namespace tesmora::test
