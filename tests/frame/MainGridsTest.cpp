/*
 * Drives the main window's data grid and variable grid through a started program. It covers copy
 * and paste, the parsing of clipboard blocks, undo and redo, the link to the program's DataTable,
 * the go-to commands, verification, key and mouse handling, link cells, deleting variables and the
 * cell controls. Before each test the Grids fixture gives both grids six numeric variables and
 * twenty cases, then marks the data unchanged, so a test can tell its own edits from the setup.
 * Type enters text one keystroke at a time, and this is why the undo list gets one step per
 * character.
 */
#include <gtest/gtest.h>

#include "app/GridCommands.hpp"
#include "app/tablewindows/DataFileCommands.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "run/ErrorListWindow.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"
#include "table/KvdFile.hpp"

namespace tesmora::test {
namespace {

using app::MainWindow;

// A started program with a table of `cols` numeric variables v1.. and `rows` empty cases.
class Grids : public ::testing::Test {
protected:
    // If the start fails, the assertion ends SetUp and the test body does not run.
    void SetUp() override {
        ASSERT_TRUE(f.Start());
        Resize(6, 20);
    }
    // The data grid gets cols + 1 columns and rows + 1 rows, with column 0 and row 0 as titles.
    // Row v of the variable grid describes data column v, and its type "num=0_0;" gives a number
    // without a range.
    void Resize(int cols, int rows) {
        ui::StringGrid& data = main().dataGrid;
        ui::StringGrid& vars = main().variableGrid;
        data.SetSize(cols + 1, rows + 1);
        vars.SetSize(table::VarColumnCount, cols + 1);
        for (int v = 1; v <= cols; ++v) {
            const std::string name = "v" + std::to_string(v);
            data.SetCell(v, 0, name);
            vars.SetCell(table::VarNumber, v, std::to_string(v));
            vars.SetCell(table::VarShortName, v, name);
            vars.SetCell(table::VarType, v, "num=0_0;");
            vars.SetCell(table::VarGroupKind, v, "nincs");
        }
        for (int r = 1; r <= rows; ++r) data.SetCell(0, r, std::to_string(r));
        // Marked last, so the setup's own writes do not count as edits.
        f.Data().MarkUnchanged();
    }
    MainWindow& main() { return f.Main(); }
    ui::StringGrid& data() { return main().dataGrid; }
    ui::StringGrid& vars() { return main().variableGrid; }
    // The cursor on a cell as the editor opens and the user types, one keystroke at a time.
    void Type(int col, int row, const std::string& text) {
        data().SelectCell(col, row);
        // Opening the editor on the selected cell comes before the typing, as it does when a user
        // starts typing into a cell.
        data().BeginEdit(col, row);
        // Writes every prefix of the text: "12" becomes "1" then "12", which gives undo two steps.
        for (std::size_t n = 1; n <= text.size(); ++n) data().EditCell(col, row, text.substr(0, n));
    }

    ProgramFixture f;
};

TEST_F(Grids, CopyingABlockGivesTabbedLinesAndPastingItIntoOneCellWritesTheSameBlock) {
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 2; ++r) data().SetCell(c, r, std::to_string(c) + "," + std::to_string(r));
    // The fields are Left, Top, Right and Bottom, so this is columns 1 to 3 of rows 1 and 2.
    data().Selection = {1, 1, 3, 2};
    main().copyItem.Click();
    // Cells are joined by tabs, and every line ends in CR LF, the last one included.
    EXPECT_EQ(f.host.ClipboardText(), "1,1\t2,1\t3,1\r\n1,2\t2,2\t3,2\r\n");

    // Pasting at one cell spreads the block from there, over columns 4 to 6 of rows 10 and 11.
    // This is inside the 6 by 20 grid, so no question about growing the grid is asked.
    data().SelectCell(4, 10);
    main().pasteItem.Click();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) EXPECT_EQ(data().Cell(4 + c, 10 + r), data().Cell(1 + c, 1 + r));
    EXPECT_EQ(data().Selection.Right, 6);
    EXPECT_EQ(data().Selection.Bottom, 11);
    EXPECT_TRUE(main().selectModeButton.Down) << "paste leaves the data grid in select mode";
    EXPECT_FALSE(f.Data().Unchanged());
    // The paste also writes the replaced block under the work folder's undo file, each cell
    // followed by a bar and each row ending in CR LF.
    EXPECT_EQ(ProgramFixture::ReadFile(f.Frame().BaseDir / "undo" / "undo.txt"), "1,1|2,1|3,1|\r\n1,2|2,2|3,2|\r\n");
}

TEST(BlockText, LinesCellsAndShortLastLines) {
    struct Case {
        const char* Text;
        int Width;
        std::vector<std::vector<std::string>> Rows;
    };
    const Case cases[] = {
        {"a\tb\r\nc\td\r\n", 2, {{"a", "b"}, {"c", "d"}}},          // a closing break adds no row
        {"a\tb\r\nc\td\r\ne", 2, {{"a", "b"}, {"c", "d"}}},        // a short last line is dropped
        {"a\tb\r\nc\r\ne\tf", 2, {{"a", "b"}, {"c", ""}, {"e", "f"}}},  // a short middle line leaves cells empty
        {"a\nb\tc\r\n", 2, {{"a", "b"}}},                          // LF ends a cell; cells beyond the width go
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        app::PastedBlock block = app::ParseBlockText(c.Text);
        EXPECT_EQ(block.Rows, c.Rows) << c.Text;
        // The width is compared only when rows were parsed, since the empty text yields none.
        if (!c.Rows.empty()) {
            EXPECT_EQ(block.Width, c.Width) << c.Text;
        }
    }
}

TEST_F(Grids, PasteIntoTheVariableGridResetsTheGroupKindFromTheLabels) {
    // This table name makes the paste go to the variable grid; column 4 of row 1 receives the
    // three label lines.
    f.Frame().CurrentTable = "VarTabl";
    vars().Selection = {4, 1, 4, 1};
    // A range label (1_3) and a single-code label (1) give two different group kinds, and the
    // empty third line leaves the kind that Resize set.
    f.host.SetClipboardText("1_3=low;/\r\n1=yes;/\r\n\r\n");
    main().pasteItem.Click();
    EXPECT_EQ(vars().Cell(table::VarGroupKind, 1), "övezetekkel");
    EXPECT_EQ(vars().Cell(table::VarGroupKind, 2), "kódokkal");
    EXPECT_EQ(vars().Cell(table::VarGroupKind, 3), "nincs");
}

TEST_F(Grids, PasteBeyondTheDataGridAsksFirstAndByDefaultChangesNothing) {
    // With the last cell selected, a block two cells wide would need a seventh variable column.
    data().SelectCell(6, 20);
    data().SetCell(6, 20, "keep");
    f.host.SetClipboardText("1\t2\r\n");
    main().pasteItem.Click();
    EXPECT_EQ(f.host.ShownForms().back(), "TPasteForm");
    EXPECT_EQ(data().Cell(6, 20), "keep");
    // Seven columns are six variables plus the title column, so the grid did not grow.
    EXPECT_EQ(data().ColCount(), 7);
}

TEST_F(Grids, UndoWalksBackTheKeystrokesAndRedoForward) {
    Type(2, 3, "12");
    main().undoItem.Click();
    EXPECT_EQ(data().Cell(2, 3), "1");
    main().undoItem.Click();
    EXPECT_EQ(data().Cell(2, 3), "");
    // The third undo finds nothing left to undo, and the cell stays empty.
    main().undoItem.Click();
    EXPECT_EQ(data().Cell(2, 3), "");
    main().redoItem.Click();
    main().redoItem.Click();
    EXPECT_EQ(data().Cell(2, 3), "12");
}

TEST_F(Grids, UndoRestoresTextsThatHoldTheEntrySeparators) {
    // Each text holds a semicolon or a bracket; the undo step must bring it back exactly.
    for (const std::string text : {"a;b", "x]y[1;2]", "]"}) {
        Type(1, 1, text);
        // Written directly, so the undo step below restores the typed text.
        data().EditCell(1, 1, "other");
        main().undoItem.Click();
        EXPECT_EQ(data().Cell(1, 1), text);
    }
}

TEST_F(Grids, EditsAndUndoInTheGridsLandInTheProgramsTable) {
    table::DataTable& table = f.program->Data;
    Type(2, 3, "12");
    EXPECT_EQ(table.Cases.Cell(2, 3), "12");
    main().undoItem.Click();
    EXPECT_EQ(table.Cases.Cell(2, 3), "1");
    main().redoItem.Click();
    EXPECT_EQ(table.Cases.Cell(2, 3), "12");

    // Page 1 is the variable page, so the edit below goes to the dictionary.
    main().gridPages.ActivePageIndex = 1;
    vars().SelectCell(table::VarLongName, 2);
    vars().EditCell(table::VarLongName, 2, "second");
    EXPECT_EQ(table.Dictionary.Cell(table::VarLongName, 2), "second");
    EXPECT_FALSE(f.Data().Unchanged());
}

TEST_F(Grids, ChangesMadeThroughTheTableShowInTheGrids) {
    table::DataTable& table = f.program->Data;
    const std::uint64_t shown = data().Revision();
    table.Cases.SetCell(4, 5, "7");
    EXPECT_EQ(data().Cell(4, 5), "7");
    // A grid change shows as a new revision number, and the renderer watches that number.
    EXPECT_NE(data().Revision(), shown) << "the renderer redraws on a new revision";
    table.Dictionary.SetCell(table::VarLongName, 1, "first");
    EXPECT_EQ(vars().Cell(table::VarLongName, 1), "first");

    // A table that shrinks under the current cell moves it to the last cell left.
    data().SelectCell(6, 20);
    // Deleting 11 rows from row 10 leaves cases 1 to 9, and deleting 3 columns from column 4
    // leaves variables 1 to 3. The cursor at (6, 20) therefore ends at (3, 9).
    table.Cases.DeleteRows(10, 11);
    table.Cases.DeleteCols(4, 3);
    EXPECT_EQ(data().Row, 9);
    EXPECT_EQ(data().Col, 3);

    // Undo after a change of shape made through the table changes no cell.
    Type(1, 2, "5");
    // The inserted row pushes the typed "5" from row 2 to row 3, and the undo step that follows
    // changes no cell.
    table.Cases.InsertRows(1, 1);
    main().undoItem.Click();
    EXPECT_EQ(table.Cases.Cell(1, 3), "5");
    EXPECT_EQ(data().Cell(1, 3), "5");
}

TEST_F(Grids, ATableThatReplacesTheWholeOneShowsWithItsTitlesAndNothingToUndo) {
    Type(2, 3, "12");
    main().gridPages.ActivePageIndex = 1;
    vars().SelectCell(table::VarLongName, 2);
    vars().EditCell(table::VarLongName, 2, "second");
    const std::string title = vars().Cell(table::VarLongName, 0);

    // The replacing model is smaller than the fixture's table: two data columns (title plus one
    // variable) by three rows, and two definition rows.
    table::TableModel model{ui::GridStore(2, 3), ui::GridStore(table::VarColumnCount, 2)};
    model.Data.Set(1, 0, "w");
    model.Data.Set(1, 2, "5");
    model.Vars.Set(table::VarShortName, 1, "w");
    f.Data().Replace(std::move(model));

    EXPECT_EQ(data().Cell(1, 2), "5");
    // Column 0 of the data is filled with the row numbers, though the model left it empty.
    EXPECT_EQ(data().Cell(0, 2), "2") << "the cases are numbered by their rows";
    EXPECT_EQ(vars().Cell(table::VarShortName, 1), "w");
    EXPECT_EQ(vars().Cell(table::VarLongName, 0), title) << "the definitions keep their column titles";
    // One entry is left in each undo list, and the undo below changes no cell.
    EXPECT_EQ(main().dataGridUndo.Entries().size(), 1u) << "the edits of the old table are forgotten";
    EXPECT_EQ(main().variableGridUndo.Entries().size(), 1u);
    main().undoItem.Click();
    EXPECT_EQ(data().Cell(1, 2), "5");
}

TEST_F(Grids, TheWindowsShowWhatTheTableAnnouncesOnceTheCommandIsDone) {
    ui::ListBox& stale = f.program->Window<datamgmt::RecodeDialog>().recodedVariables;
    // Setting every column width to 1 shows which columns the announcement widens again.
    auto narrowColumns = [&] { data().ColWidths.assign(static_cast<std::size_t>(data().ColCount()), 1); };
    data().SelectCell(3, 7);
    // Deliberately differs from the cursor, so the check below shows that the announcement copies
    // the cursor into Current.
    f.Data().Current = {1, 1};
    stale.Add("stale");
    narrowColumns();

    // Cells written: the columns fit their texts and the cursor's cell is the current one; the
    // dialogs keep their choices, since no variable changed.
    data().SetCell(2, 5, "a long text in a cell");
    // A change of cells only: the current cell follows the cursor, the columns are refitted and
    // the dialogs' lists are kept.
    f.Data().Announce({.Cells = ui::GridRect{2, 5, 2, 5}});
    EXPECT_EQ(f.Data().Current.Col, 3);
    EXPECT_EQ(f.Data().Current.Row, 7);
    EXPECT_GT(data().ColWidths[2], data().ColWidths[1]);
    EXPECT_EQ(stale.Count(), 1);

    const table::TableChange variableChanges[] = {
        {.VariablesAdded = true}, {.VariablesRemoved = true}, {.VariablesRenamed = true}, {.VariablesRedefined = true}};
    for (const table::TableChange& change : variableChanges) {
        stale.Clear();
        stale.Add("stale");
        {
            // While the batch lives, announcements are held back; the refresh happens when it ends
            // at the closing brace.
            table::ChangeBatch command(f.Data());
            f.Data().Announce(change);
            EXPECT_EQ(stale.Count(), 1) << "nothing is refreshed in the middle of the command";
        }
        EXPECT_EQ(stale.Count(), 0) << "the dialogs are reset after the command";
    }

    // A new table: the variable list shows its names.
    table::TableModel model{ui::GridStore(3, 2), ui::GridStore(table::VarColumnCount, 3)};
    model.Vars.Set(table::VarShortName, 1, "x");
    model.Vars.Set(table::VarShortName, 2, "y");
    f.Data().Replace(std::move(model));
    EXPECT_EQ(f.program->Window<tablewindows::VariableListWindow>().shortNames.Items,
              (std::vector<std::string>{"x", "y"}));
}

TEST_F(Grids, AfterAnInsertOrAMoveUndoChangesNoCell) {
    Type(2, 3, "12");
    // The inserted row moves the typed "12" from row 3 to row 4; "moved" is then written to row 3
    // without the editor.
    data().InsertRows(1, 1);
    data().SetCell(2, 3, "moved");
    main().undoItem.Click();
    // Both undo steps belong to the shape before the insert, so neither touches a cell.
    main().undoItem.Click();
    EXPECT_EQ(data().Cell(2, 3), "moved");
    EXPECT_EQ(data().Cell(2, 4), "12");

    Type(1, 1, "ab");
    // The typed "ab" moves to column 3, and column 1 takes the former column 2, which is empty;
    // the undo then leaves both alone.
    data().MoveColumn(1, 3);
    main().undoItem.Click();
    EXPECT_EQ(data().Cell(3, 1), "ab");
    EXPECT_EQ(data().Cell(1, 1), "");
}

TEST_F(Grids, UndoNeverWritesOutsideTheGrid) {
    // The arguments are column, row, text and shape revision. The list itself accepts a cell far
    // outside any grid and hands it back.
    app::CellUndoList list;
    list.Record(1, 1, "a", 7);
    list.Record(50, 50, "b", 7);
    list.Record(50, 50, "c", 7);
    EXPECT_EQ(list.Undo(7)->Col, 50);
    const auto before = data().Revision();
    Type(1, 1, "x");
    // Records cells beyond the grid under the current shape, so only the grid's undo command
    // stands between them and the grid.
    main().dataGridUndo.Record(99, 99, "far", data().ShapeRevision());
    main().dataGridUndo.Record(99, 99, "farther", data().ShapeRevision());
    main().undoItem.Click();
    // The grid has not grown to reach the far cell, and the typed cell's revision change is still
    // seen.
    EXPECT_EQ(data().ColCount(), 7);
    EXPECT_GT(data().Revision(), before);
}

TEST(GoToVariable, PatternsFollowTheStarRules) {
    struct Case {
        const char* Pattern;
        const char* Name;
        bool Matches;
    };
    // A star may stand only at the start or the end: "po*p" does not match "pop". A pattern of
    // stars alone, or an empty one, matches nothing. "*ab" matching "abab" shows a suffix test.
    const Case cases[] = {
        {"*pop*", "xpopy", true}, {"*pop*", "pxoxp", false}, {"pop*", "popular", true}, {"pop*", "xpop", false},
        {"*pop", "xpop", true},   {"*pop", "popx", false},   {"pop", "pop", true},      {"pop", "popx", false},
        {"*ab", "abab", true},    {"po*p", "pop", false},    {"*", "pop", false},       {"**", "pop", false},
        {"", "", false},
    };
    for (const Case& c : cases) EXPECT_EQ(app::VariableNameMatches(c.Pattern, c.Name), c.Matches) << c.Pattern << " " << c.Name;
}

TEST_F(Grids, GoToVariableListsTheHitsInColumnOrderAndKeepsTheText) {
    data().SetCell(2, 0, "POPul");
    data().SetCell(5, 0, "xpop");
    // The text is trimmed and compared case-insensitively. Hits come out as "column=lowercased
    // name;" in column order.
    EXPECT_EQ(app::FindVariables(data(), "  *POP* "), (std::vector<std::string>{"2=popul;", "5=xpop;"}));
    EXPECT_TRUE(app::FindVariables(data(), "   ").empty());
    // The menu item asks for the pattern, answered here with "pop*"; only "POPul" in column 2
    // matches it.
    f.host.ExpectQuestion(ui::QuestionKind::Input, "", "pop*");
    main().goToVariableItem.Click();
    EXPECT_TRUE(f.host.MessageShown("A kereséshez használhatja a * karaktert is."));
    EXPECT_EQ(f.Frame().VariableSearchText, "pop*");
    // The error list window is shown modeless in the variable-search mode.
    EXPECT_EQ(f.host.ShownModeless(), std::vector<std::string>{"THibakForm"}) << "the list stays beside the grid";
    EXPECT_EQ(f.Frame().ErrorListMode, "VarFind");
    EXPECT_EQ(data().Col, 2) << "the list jumps to its first hit";
    f.program->Window<run::ErrorListWindow>().closeButton.Click();
    EXPECT_TRUE(f.Frame().ErrorListMode.empty()) << "closing the list ends the search mode";
    EXPECT_FALSE(f.program->Window<run::ErrorListWindow>().Visible);
}

TEST_F(Grids, GoToCaseMovesToAnExistingCaseOnly) {
    data().SelectCell(3, 1);
    // Case 20 is the last of the twenty, so the move succeeds and keeps column 3.
    f.host.ExpectQuestion(ui::QuestionKind::Input, "", "20");
    main().goToCaseItem.Click();
    EXPECT_EQ(data().Row, 20);
    EXPECT_EQ(data().Col, 3);
    // Case 21 does not exist, and the message gives the valid range; "x" is refused as not a
    // positive integer. The row stays 20 both times.
    f.host.ExpectQuestion(ui::QuestionKind::Input, "", "21");
    main().goToCaseItem.Click();
    EXPECT_TRUE(f.host.MessageShown("Az esetek sorszámai az adattáblában 1-től 20-ig mennek."));
    f.host.ExpectQuestion(ui::QuestionKind::Input, "", "x");
    main().goToCaseItem.Click();
    EXPECT_TRUE(f.host.MessageShown("Csak pozitív egész számot írhat be."));
    EXPECT_EQ(data().Row, 20);
}

TEST_F(Grids, MovingADataColumnMovesItsDefinitionAndRenumbers) {
    // Moving data column 2 to place 5 shifts columns 3 to 5 left by one, and their definitions
    // move with them.
    data().MoveColumn(2, 5);
    EXPECT_EQ(vars().Cell(table::VarShortName, 5), "v2");
    EXPECT_EQ(vars().Cell(table::VarShortName, 2), "v3");
    EXPECT_EQ(data().Cell(5, 0), "v2");
    for (int v = 1; v <= 6; ++v) EXPECT_EQ(vars().Cell(table::VarNumber, v), std::to_string(v));
}

TEST_F(Grids, VerificationChecksNumericColumnsOnlyUnderEitherSeparator) {
    // The same cells must give the same results under either decimal separator.
    for (char sep : {'.', ','}) {
        f.Frame().DecimalSep = sep;
        // Columns 1 and 2 are text and date types, so their "abc" values are not checked.
        vars().SetCell(table::VarType, 1, "string=8;");
        vars().SetCell(table::VarType, 2, "date=;");
        vars().SetCell(table::VarType, 3, sep == ',' ? "num=0,5_2,5;" : "num=0.5_2.5;");
        data().SetCell(1, 1, "abc");
        data().SetCell(2, 1, "abc");
        data().SetCell(3, 11, "2,6");   // above 2.5: a comparison by integer part would let it pass
        data().SetCell(3, 12, "2.4");
        data().SetCell(3, 13, "0.4");
        data().SetCell(3, 14, "x");
        data().SetCell(4, 2, "y");       // num=0_0;: only "nonnumeric value"
        data().SetCell(4, 3, "-99999");
        // The last argument makes the check rewrite in-range numbers with the current separator,
        // as the check of cell (3, 12) shows.
        const std::vector<std::string> entries = app::VerifyData(data(), vars(), sep, true);
        // In column 3 (range 0.5 to 2.5), 2.6 is above the range, 2.4 inside it, 0.4 below it and
        // "x" not a number. Column 4 has no range, so only "y" is reported and -99999 passes.
        EXPECT_EQ(entries, (std::vector<std::string>{"Col=3;  Row=11; out of specified range",
                                                     "Col=3;  Row=13; out of specified range",
                                                     "Col=3;  Row=14; nonnumeric value",
                                                     "Col=4;  Row=2; nonnumeric value"}))
            << sep;
        EXPECT_EQ(data().Cell(3, 12), sep == ',' ? "2,4" : "2.4");
    }
}

TEST_F(Grids, TabRewritesNumbersInNumericColumnsOnly) {
    vars().SetCell(table::VarType, 2, "string=8;");
    data().SetCell(1, 1, "007");
    data().SetCell(2, 1, "007");
    data().SelectCell(2, 1);
    // Column 2 was made a text column, so Tab keeps its leading zeros; in numeric column 1 the
    // number is rewritten.
    data().OnKeyDown(ui::KeyTab);
    EXPECT_EQ(data().Cell(2, 1), "007");
    data().SelectCell(1, 1);
    data().OnKeyDown(ui::KeyTab);
    EXPECT_EQ(data().Cell(1, 1), "7");
}

TEST_F(Grids, EntryCheckReadsTheCommaAndOpensTheCheckOnlyOutsideLimits) {
    f.Frame().DecimalSep = ',';
    f.Frame().CellControlOn = true;
    vars().SetCell(table::VarType, 1, "num=0_3,4;");
    data().SetCell(1, 1, "3,5");
    data().SelectCell(1, 1);
    // Leaving cell (1, 1) runs the entry check. 3,5 lies above the maximum 3,4, read with the
    // comma, so the check window opens and the value is kept.
    data().SelectCell(1, 2);
    EXPECT_EQ(data().Cell(1, 1), "3,5");
    EXPECT_DOUBLE_EQ(f.Frame().CurrentTypeMax, 3.4);
    EXPECT_EQ(f.host.ShownForms().back(), "TEllenor2Form");
    const std::size_t shown = f.host.ShownForms().size();

    f.host.ClearMessages();
    // A type with no range opens no check window for any number, and only a non-numeric value
    // gives a message.
    vars().SetCell(table::VarType, 2, "num=0_0;");
    data().SetCell(2, 1, "1000");
    data().SelectCell(2, 1);
    data().SelectCell(2, 2);
    EXPECT_TRUE(f.host.Messages().empty());
    EXPECT_EQ(f.host.ShownForms().size(), shown);
    data().SetCell(2, 2, "abc");
    data().SelectCell(2, 3);
    EXPECT_TRUE(f.host.MessageShown("Hiba: nem numerikus adat!"));
    // The error message does not stop the cursor from moving to row 3.
    EXPECT_EQ(data().Row, 3);
}

// Enter moves down a case in its column; in the last column it goes to the first empty cell of the
// next case; on the last case it stays.
TEST_F(Grids, EnterMovesToTheNextCaseAndInTheLastColumnToItsFirstEmptyCell) {
    char enter = '\r';
    data().SelectCell(2, 3);
    data().OnKeyPress(enter);
    EXPECT_EQ(data().Col, 2);
    EXPECT_EQ(data().Row, 4);
    // On the last case Enter keeps the cursor where it is.
    data().SelectCell(2, data().RowCount() - 1);
    data().OnKeyPress(enter);
    EXPECT_EQ(data().Row, data().RowCount() - 1);

    // Case 4 is filled except column 3, so Enter from the last column of case 3 lands on column 3
    // of case 4.
    for (int c = 1; c <= 6; ++c) data().SetCell(c, 4, "1");
    data().SetCell(3, 4, "");
    data().SelectCell(6, 3);
    data().OnKeyPress(enter);
    EXPECT_EQ(data().Col, 3);
    EXPECT_EQ(data().Row, 4);
    // With case 4 full, only the column is checked, and it goes back to 1.
    data().SetCell(3, 4, "1");
    data().SelectCell(6, 3);
    data().OnKeyPress(enter);
    EXPECT_EQ(data().Col, 1);
}

TEST_F(Grids, ALinkCellOpensOnlyAFileInsideTheWorkFolderAfterConfirmation) {
    vars().SetCell(table::VarType, 1, "link=;");
    ProgramFixture::WriteFile(f.Frame().BaseDir / "dat" / "photo.txt", "x");
    ProgramFixture::WriteFile(f.Path("outside.txt"), "x");
    // The path leaves the work folder, so the file is treated as missing even though it exists.
    data().SetCell(1, 1, "../outside.txt");
    data().SelectCell(1, 1);
    main().OpenDataCell();
    EXPECT_TRUE(f.host.MessageShown("Az aktuális cella tartalma nemlétező fájl."));
    data().SetCell(1, 1, "dat/photo.txt");
    // The confirmation names the file, and a No opens nothing.
    f.host.ExpectYesNo("photo.txt", ui::Answer::No);
    main().OpenDataCell();
    EXPECT_TRUE(f.host.OpenedDocuments().empty());
    f.host.ExpectYesNo("photo.txt", ui::Answer::Yes);
    main().OpenDataCell();
    ASSERT_EQ(f.host.OpenedDocuments().size(), 1u);
    EXPECT_EQ(f.host.OpenedDocuments().front().filename(), "photo.txt");
}

TEST_F(Grids, DeleteRemovesEmptyVariablesButNeverTheLastOne) {
    main().gridPages.ActivePageIndex = 1;
    // Rows 2 and 3 hold variables v2 and v3, whose columns are empty; the confirmation counts two
    // variables.
    vars().Selection = {1, 2, 10, 3};
    f.host.ExpectRiskyYesNo("Valóban törölni akar 2 változót az adattábláról?", ui::Answer::Yes);
    main().deleteItem.Click();
    // Five rows are four variables plus the title row, and the data keeps five columns, so v4
    // moves to column 2 and the numbers run 1 to 4 again.
    EXPECT_EQ(vars().RowCount(), 5);
    EXPECT_EQ(data().ColCount(), 5);
    EXPECT_EQ(data().Cell(2, 0), "v4");
    EXPECT_EQ(vars().Cell(table::VarNumber, 2), "2");

    // Selecting all four remaining variables is refused with a message, and nothing is deleted.
    vars().Selection = {1, 1, 10, 4};
    main().deleteItem.Click();
    EXPECT_TRUE(f.host.MessageShown("Az összes változót nem lehet kitörölni."));
    EXPECT_EQ(vars().RowCount(), 5);
}

TEST_F(Grids, ANameCellStaysEditableAndItsButtonOpensTheRenaming) {
    // The name cell keeps its editor and shows the dialog button; the renaming window opens only
    // through OpenVariableCellDialog.
    main().ShowVariableCellControls(table::VarShortName, 1);
    EXPECT_TRUE(vars().Editing);
    EXPECT_TRUE(main().cellDialogButton.Visible);
    EXPECT_TRUE(f.host.ShownForms().empty()) << "a press on a name opens no window";
    main().OpenVariableCellDialog();
    EXPECT_EQ(f.host.ShownForms(), std::vector<std::string>{"TsNevForm"});
}

TEST_F(Grids, GroupKindListRefusesLabelsOfTheOtherKindWhenTheUserSaysNo) {
    // A range label; choosing entry 0 gives the single-code kind, so the program asks whether to
    // drop the list.
    vars().SetCell(table::VarLabels, 1, "1_3=low;/");
    main().ShowVariableCellControls(table::VarGroupKind, 1);
    EXPECT_TRUE(main().groupKindBox.Visible);
    f.host.ExpectRiskyYesNo("Akarja törölni a listát?", ui::Answer::No);
    // No keeps both the old kind and the labels.
    main().groupKindBox.Choose(0);
    EXPECT_EQ(vars().Cell(table::VarGroupKind, 1), "övezetekkel");
    EXPECT_EQ(vars().Cell(table::VarLabels, 1), "1_3=low;/");
    f.host.ExpectRiskyYesNo("Akarja törölni a listát?", ui::Answer::Yes);
    // Yes sets the new kind and empties the labels.
    main().groupKindBox.Choose(0);
    EXPECT_EQ(vars().Cell(table::VarGroupKind, 1), "kódokkal");
    EXPECT_EQ(vars().Cell(table::VarLabels, 1), "");
}

TEST_F(Grids, SelectModeAndWholeRowAndColumnSelection) {
    main().selectModeButton.Click();
    EXPECT_FALSE(data().Editing);
    // A mouse-up on a row title selects the whole case across columns 1 to 6; on a column title it
    // selects rows 1 to 20.
    data().OnMouseUp(0, 5);
    EXPECT_EQ(data().Selection.Left, 1);
    EXPECT_EQ(data().Selection.Right, 6);
    EXPECT_EQ(data().Selection.Top, 5);
    data().OnMouseUp(3, 0);
    EXPECT_EQ(data().Selection.Top, 1);
    EXPECT_EQ(data().Selection.Bottom, 20);
    main().selectTableItem.Click();
    EXPECT_EQ(data().Selection.Right, 6);
    main().editModeButton.Click();
    EXPECT_TRUE(data().Editing);
}

}  // namespace
}  // namespace tesmora::test
