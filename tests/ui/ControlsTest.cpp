/*
 * Exercises the control model behind forms: controls register with the form or group box they are
 * built in, and buttons run handlers or end modal showing. Grouped radio and speed buttons exclude
 * each other. List boxes, close queries, string grids and memos keep their selection and cursor
 * consistent with their content. SampleForm declares its controls as members, so they are built,
 * and registered, in declaration order.
 */
#include <gtest/gtest.h>

#include "ui/Controls.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::ui {
namespace {

class SampleForm : public Form {
public:
    SampleForm() : Form("TSampleForm") {
        BitBtn1.OnClick = [this] { BitBtn1Click(); };
        BitBtn2.ModalResultValue = ModalResult::Ok;
    }
    GroupBox GroupBox1{*this, "GroupBox1", 1100};
    RadioButton RadioButton1{GroupBox1, "RadioButton1"};
    RadioButton RadioButton2{GroupBox1, "RadioButton2"};
    ListBox ListBox1{*this, "ListBox1"};
    BitBtn BitBtn1{*this, "BitBtn1", 1504};
    BitBtn BitBtn2{*this, "BitBtn2"};
    SpeedButton SpeedButton1{*this, "SpeedButton1"};
    SpeedButton SpeedButton2{*this, "SpeedButton2"};
    int clicks = 0;
    void BitBtn1Click() { ++clicks; }
};

TEST(Controls, RecordNameTagParentAndDeclarationOrder) {
    SampleForm form;
    // The radio buttons are children of GroupBox1, not of the form, which leaves six direct
    // children. FindControl still finds RadioButton2, and OwnerForm reaches the form through the
    // group box.
    ASSERT_EQ(form.Children().size(), 6u);
    EXPECT_EQ(form.Children()[0]->Name(), "GroupBox1");
    EXPECT_EQ(form.Children()[1]->Name(), "ListBox1");
    EXPECT_EQ(form.GroupBox1.Tag, 1100);
    EXPECT_EQ(form.RadioButton2.Parent(), &form.GroupBox1);
    EXPECT_EQ(form.RadioButton2.OwnerForm(), &form);
    EXPECT_EQ(form.FindControl("RadioButton2"), &form.RadioButton2);
    EXPECT_EQ(form.FindControl("Nothing"), nullptr);
}

// BitBtn1 has a handler but no modal result, so Result stays None. A disabled button's Click runs
// nothing, which leaves clicks at 1.
TEST(Controls, ButtonsRunHandlersAndEndModalShowing) {
    SampleForm form;
    form.BitBtn1.Click();
    EXPECT_EQ(form.clicks, 1);
    EXPECT_EQ(form.Result, ModalResult::None);
    form.BitBtn2.Click();
    EXPECT_EQ(form.Result, ModalResult::Ok);
    form.BitBtn1.Enabled = false;
    form.BitBtn1.Click();
    EXPECT_EQ(form.clicks, 1);
}

// The speed buttons exclude each other only once both are put in group 1.
TEST(Controls, RadioButtonsAndSpeedButtonsOfAGroupExcludeEachOther) {
    SampleForm form;
    form.RadioButton1.Click();
    form.RadioButton2.Click();
    EXPECT_FALSE(form.RadioButton1.Checked);
    EXPECT_TRUE(form.RadioButton2.Checked);

    form.SpeedButton1.GroupIndex = form.SpeedButton2.GroupIndex = 1;
    form.SpeedButton1.Click();
    form.SpeedButton2.Click();
    EXPECT_FALSE(form.SpeedButton1.Down);
    EXPECT_TRUE(form.SpeedButton2.Down);
}

// Deleting item 1 removes its selection and moves item 2's selection with it, so only "c" stays
// selected. A sorted list places added items in order, and Clear leaves no selection.
TEST(Controls, ListBoxKeepsSelectionWithItems) {
    SampleForm form;
    ListBox& list = form.ListBox1;
    list.MultiSelect = true;
    list.Items = {"a", "b", "c"};
    list.SetSelected(1, true);
    list.SetSelected(2, true);
    list.Delete(1);
    EXPECT_EQ(list.SelectedItems(), std::vector<std::string>{"c"});
    list.Sorted = true;
    list.Clear();
    for (const char* name : {"zeta", "alpha", "mid"}) list.Add(name);
    EXPECT_EQ(list.Items, (std::vector<std::string>{"alpha", "mid", "zeta"}));
    EXPECT_EQ(list.SelCount(), 0);
}

// A refused close keeps the form visible and skips OnClose, which runs once, on the allowed close.
TEST(Controls, FormCloseQueryCanKeepTheWindowOpen) {
    SampleForm form;
    form.Visible = true;
    bool allow = false;
    int closes = 0;
    form.OnCloseQuery = [&](bool& canClose) { canClose = allow; };
    form.OnClose = [&] { ++closes; };
    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(form.Visible);
    allow = true;
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(form.Visible);
    EXPECT_EQ(closes, 1);
}

// OnSelectCell refuses column 2, so the cursor stays at column 1, row 3. Deleting three rows from
// row 1 leaves only row 0, and the cursor row follows it.
TEST(Controls, StringGridCursorAsksBeforeMovingAndEditFiresItsEvent) {
    Form form("TGridForm");
    StringGrid grid(form, "StringGrid1");
    grid.SetSize(3, 4);
    grid.OnSelectCell = [](int col, int, bool& canSelect) { canSelect = col != 2; };
    EXPECT_TRUE(grid.SelectCell(1, 3));
    EXPECT_FALSE(grid.SelectCell(2, 1));
    EXPECT_EQ(grid.Col, 1);
    EXPECT_EQ(grid.Row, 3);
    std::string edited;
    grid.OnSetEditText = [&](int, int, const std::string& text) { edited = text; };
    grid.EditCell(1, 3, "4,5");
    EXPECT_EQ(grid.Cell(1, 3), "4,5");
    EXPECT_EQ(edited, "4,5");
    grid.DeleteRows(1, 3);
    EXPECT_EQ(grid.Row, 0);  // the cursor stays inside the grid
}

// "Kő\r\nár" is kept as "Kő\nár", with K one byte and ő two, so offset 3 is the break and
// Select(3, 3) takes it plus the two bytes of á. A selection that is too long ends at the end of
// the text, and a start beyond the text becomes its end.
TEST(Controls, AMemoKeepsItsSelectionInsideItsText) {
    Form form("TMemoForm");
    Memo memo(form, "Memo1");
    int moves = 0;
    memo.OnSelectionChange = [&] { ++moves; };
    memo.SetText("Kő\r\nár");
    EXPECT_EQ(memo.Lines, (std::vector<std::string>{"Kő", "ár"}));

    // Offsets count the bytes of the UTF-8 text, a line break as one.
    memo.Select(3, 3);
    EXPECT_EQ(memo.SelText(), "\ná");
    memo.Select(3, 3);
    EXPECT_EQ(moves, 1) << "selecting the same again is no move";
    memo.Select(4, 100);
    EXPECT_EQ(memo.SelText(), "ár");
    memo.Select(100, 1);
    EXPECT_EQ(memo.SelStart, memo.Text().size());
    EXPECT_EQ(memo.SelLength, 0u);

    // Text put in for the selection may bring CR LF breaks; the caret ends up after it.
    memo.Select(1, 3);
    // Replacing bytes 1 to 3, "ő\n", with "a\r\nb" gives "Ka\nbár". The caret at 4 then stands
    // after "Ka\nb", with the break counted as one byte.
    memo.SetSelText("a\r\nb");
    EXPECT_EQ(memo.Lines, (std::vector<std::string>{"Ka", "bár"}));
    EXPECT_EQ(memo.SelStart, 4u);
    EXPECT_EQ(memo.SelLength, 0u);

    memo.SelectAll();
    EXPECT_EQ(memo.SelText(), memo.Text());
    memo.SetLines({"new"});
    EXPECT_EQ(memo.SelStart, 0u);
    EXPECT_EQ(memo.SelLength, 0u);
}

}  // namespace
}  // namespace tesmora::ui
