/*
 * Tests pasting a clipboard block that reaches past the data grid's last column or row. Paste
 * builds a three-variable, ten-case table, selects column 2, row 9 and puts a 3-column, 4-row
 * tab-separated block on the clipboard. Choose registers modal handlers that click one option in
 * the paste-beyond window and let the insert dialogs confirm, recording the counts they offered;
 * Run then pastes. The handlers must be registered before Run, because they answer the windows
 * that open during the paste.
 */
#include <gtest/gtest.h>

#include "app/MainWindow.hpp"
#include "app/tablewindows/InsertCasesDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "app/tablewindows/PasteBeyondDialog.hpp"
#include "support/ProgramFixture.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

std::vector<std::string> TenCases(const std::string& prefix) {
    std::vector<std::string> cells;
    for (int i = 1; i <= 10; ++i) cells.push_back(prefix + std::to_string(i));
    return cells;
}

// Three variables, ten cases, the selection at column 2, row 9; a block of 3 columns, 4 rows.
struct Paste {
    // Column 0 and row 0 are headers, so the grid is 4 columns by 11 rows: variables a..c sit in
    // columns 1..3 and cases 1..10 in rows 1..10.
    TestTable t{{{"a", TenCases("a")}, {"b", TenCases("b")}, {"c", TenCases("c")}}};
    Paste() {
        t.Data().SelectCell(2, 9);
        // Each "\r\n" ends a row; the trailing one adds no empty fifth row, since the enlarged
        // grid gets exactly 13 rows.
        t.Host().SetClipboardText("11\t12\t13\r\n21\t22\t23\r\n31\t32\t33\r\n41\t42\t43\r\n");
    }
    // Answers the window with a choice; the insert dialogs confirm what they are offered.
    void Choose(ui::RadioButton tablewindows::PasteBeyondDialog::*choice) {
        // The radio button is clicked inside the modal handler, while the paste-beyond window is
        // open, through the member pointer passed in.
        t.Host().OnShowModal("TPasteForm", [this, choice](ui::Form&) {
            (t.Program().Window<tablewindows::PasteBeyondDialog>().*choice).Click();
            return ui::ModalResult::Ok;
        });
        t.Host().OnShowModal("TBeszurVForm", [this](ui::Form&) {
            tablewindows::InsertVariablesDialog& insert = t.Program().Window<tablewindows::InsertVariablesDialog>();
            offeredVariables = insert.variableCount.Text;
            // New variables must be offered after the last one, so the block's extra column lands
            // at the right edge.
            EXPECT_TRUE(insert.afterLastVariable.Checked);
            insert.InsertNewVariables();
            return ui::ModalResult::Ok;
        });
        t.Host().OnShowModal("TBeszurEForm", [this](ui::Form&) {
            tablewindows::InsertCasesDialog& insert = t.Program().Window<tablewindows::InsertCasesDialog>();
            offeredCases = insert.caseCount.Text;
            EXPECT_TRUE(insert.atBottom.Checked);
            insert.InsertRequestedCases();
            return ui::ModalResult::Ok;
        });
    }
    void Run() { t.f.Main().PasteBlock(); }
    // Stays empty when the insert-variables dialog never opens, as in the cut case.
    std::string offeredVariables;
    std::string offeredCases;
};

TEST(PasteBeyondTheGrid, EnlargingAddsTheMissingVariablesAndCasesAndWritesTheWholeBlock) {
    Paste p;
    p.Choose(&tablewindows::PasteBeyondDialog::enlargeTable);
    p.Run();
    // The block spans columns 2..4 and rows 9..12. That is one column past column 3 and two rows
    // past row 10, so the table grows to 5 by 13.
    EXPECT_EQ(p.offeredVariables, "1");
    EXPECT_EQ(p.offeredCases, "2");
    ASSERT_EQ(p.t.Data().ColCount(), 5);
    ASSERT_EQ(p.t.Data().RowCount(), 13);
    EXPECT_EQ(p.t.Data().Cell(2, 9), "11");
    EXPECT_EQ(p.t.Data().Cell(4, 9), "13");
    EXPECT_EQ(p.t.Data().Cell(2, 12), "41");
    EXPECT_EQ(p.t.Data().Cell(4, 12), "43");
    // A cell left of the block keeps its original value.
    EXPECT_EQ(p.t.Data().Cell(1, 9), "a9");
}

TEST(PasteBeyondTheGrid, CuttingWritesOnlyTheCellsInsideAndLeavesNothingForLater) {
    Paste p;
    p.Choose(&tablewindows::PasteBeyondDialog::cutCells);
    p.Run();
    // Cutting never opens the insert-variables dialog.
    EXPECT_TRUE(p.offeredVariables.empty());
    ASSERT_EQ(p.t.Data().ColCount(), 4);
    ASSERT_EQ(p.t.Data().RowCount(), 11);
    EXPECT_EQ(p.t.Data().Cell(2, 9), "11");
    EXPECT_EQ(p.t.Data().Cell(3, 10), "22");
    // Cases and variables added afterwards are empty.
    p.t.Data().SetSize(5, 13);
    for (int row = 11; row <= 12; ++row) EXPECT_EQ(p.t.Data().Cell(2, row), "");
    EXPECT_EQ(p.t.Data().Cell(4, 9), "");
}

TEST(PasteBeyondTheGrid, DontInsertChangesNothing) {
    Paste p;
    p.Choose(&tablewindows::PasteBeyondDialog::dontInsert);
    p.Run();
    EXPECT_EQ(p.t.Data().ColCount(), 4);
    EXPECT_EQ(p.t.Data().RowCount(), 11);
    EXPECT_EQ(p.t.Data().Cell(2, 9), "b9");
    EXPECT_EQ(p.t.Data().Cell(3, 10), "c10");
}

TEST(PasteBeyondTheGrid, ABlockThatFitsExactlyOrGoesToTheVariableGridNeverAsks) {
    Paste p;
    // From column 1, row 7 the block covers columns 1..3 and rows 7..10, exactly up to the grid's
    // edge, so its last cell "43" lands at (3,10).
    p.t.Data().SelectCell(1, 7);
    p.Run();
    EXPECT_EQ(p.t.Data().Cell(3, 10), "43");
    EXPECT_TRUE(p.t.Host().ShownForms().empty());

    // Switching both the current-table name and the visible page makes the paste go to the
    // variable grid, which shows no window either.
    p.t.Frame().CurrentTable = "VarTabl";
    p.t.f.Main().gridPages.ActivePageIndex = 1;
    p.t.Vars().SelectCell(9, 3);
    p.Run();
    EXPECT_TRUE(p.t.Host().ShownForms().empty());
}

TEST(PasteBeyondTheGrid, TheWindowShowsThePictureOfEachChoiceAndAMissingOneStopsNothing) {
    Paste p;
    const std::filesystem::path pictures = p.t.Frame().BaseDir / "pic";
    // Only two of the three picture files exist.
    ProgramFixture::WriteFile(pictures / "eredeti.bmp", "BM");
    ProgramFixture::WriteFile(pictures / "levag.bmp", "BM");
    tablewindows::PasteBeyondDialog& window = p.t.Program().Window<tablewindows::PasteBeyondDialog>();
    std::vector<std::filesystem::path> shown;
    p.t.Host().OnShowModal("TPasteForm", [&](ui::Form&) {
        shown.push_back(window.picture.Picture);
        window.enlargeTable.Click();  // tagit.bmp is missing
        shown.push_back(window.picture.Picture);
        window.cutCells.Click();
        shown.push_back(window.picture.Picture);
        return ui::ModalResult::Ok;
    });
    p.Run();
    // The missing picture's path is still assigned, and showing it does not stop the dialog.
    EXPECT_EQ(shown, (std::vector<std::filesystem::path>{pictures / "eredeti.bmp", pictures / "tagit.bmp",
                                                          pictures / "levag.bmp"}));
    // The last click wins, so the block is cut rather than enlarged and "22" lands at (3,10).
    EXPECT_EQ(p.t.Data().Cell(3, 10), "22");
}

}  // namespace
}  // namespace tesmora::test
