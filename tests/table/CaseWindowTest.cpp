/*
 * Tests three table windows on a TestTable. The current-case window shows one data row as a grid
 * of variable names and values and writes it back. The entry check opens when a typed value falls
 * outside the limits of a variable's type, and the error list reads "column, row" items and moves
 * the data grid's cursor to them. Modal dialogs are scripted through Host().OnShowModal: its
 * callback acts on the window and returns the dialog's result. Host().MessageShown checks which
 * messages were shown.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/CurrentCaseWindow.hpp"
#include "app/tablewindows/EntryCheckWindow.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "run/ErrorListWindow.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

using table::VarType;

TEST(CurrentCaseWindow, EnterOnTheLastVariableWritesTheCaseAndAddsOneAtTheEnd) {
    TestTable t({{"a", {"1", "2"}}, {"b", {"x", "y"}}, {"c", {"p", "q"}}});
    tablewindows::CurrentCaseWindow& window = t.Program().Window<tablewindows::CurrentCaseWindow>();
    // Current.Row selects data row 2. FormActivate fills the case grid with a header row plus one
    // row per variable, so three variables give 4 rows, with names in column 1 and values in
    // column 2.
    t.Program().Data.Current.Row = 2;
    window.FormActivate();
    EXPECT_TRUE(t.Frame().CurrentCaseOpen);
    ASSERT_EQ(window.caseGrid.RowCount(), 4);
    EXPECT_EQ(window.caseGrid.Cell(1, 2), "b");
    EXPECT_EQ(window.caseGrid.Cell(2, 2), "y");

    // Each Enter advances to the next variable. On the last one it writes the case, and because
    // row 2 was the table's last row, it appends row 3 numbered "3" and shows it empty.
    const char* typed[] = {"5", "6", "7"};
    for (const char* value : typed) {
        window.caseGrid.EditCell(2, window.caseGrid.Row, value);
        char enter = '\r';
        window.AdvanceOnEnter(enter);
    }
    EXPECT_EQ(t.Data().Cell(1, 2), "5");
    EXPECT_EQ(t.Data().Cell(2, 2), "6");
    EXPECT_EQ(t.Data().Cell(3, 2), "7");
    // The next case did not exist: it was added, numbered and shown, the cursor on its first value.
    ASSERT_EQ(t.Data().RowCount(), 4);
    EXPECT_EQ(t.Data().Cell(0, 3), "3");
    EXPECT_EQ(t.Program().Data.Current.Row, 3);
    EXPECT_EQ(window.caseGrid.Row, 1);
    EXPECT_EQ(window.caseGrid.Cell(2, 1), "");
}

TEST(CurrentCaseWindow, CancelWritesNothingAndApplyWritesEveryValue) {
    TestTable t({{"a", {"1"}}, {"b", {"x"}}});
    // The "|" in this cell splits into separate lines in the cell text. ApplyCase writes it back
    // unchanged.
    t.Data().SetCell(2, 1, "x|y");
    tablewindows::CurrentCaseWindow& window = t.Program().Window<tablewindows::CurrentCaseWindow>();
    t.Program().Data.Current.Row = 1;

    // The edit is made inside the dialog, and Cancel drops it, so the data grid keeps "1".
    t.Host().OnShowModal("TAktEsetForm", [&](ui::Form&) {
        window.caseGrid.EditCell(2, 1, "9");
        return ui::ModalResult::Cancel;
    });
    t.Host().ShowModal(window);
    window.FormClose();
    EXPECT_EQ(t.Data().Cell(1, 1), "1");
    EXPECT_FALSE(t.Frame().CurrentCaseOpen);

    window.FormActivate();
    // Case-grid row 2 is variable b, so the current column of the data follows it to 2.
    window.caseGrid.Row = 2;
    window.ShowCurrentVariable();
    EXPECT_EQ(window.cellText.Lines, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(t.Program().Data.Current.Col, 2);
    window.caseGrid.EditCell(2, 1, "9");
    window.ApplyCase();
    EXPECT_EQ(t.Data().Cell(1, 1), "9");
    EXPECT_EQ(t.Data().Cell(2, 1), "x|y");
    EXPECT_FALSE(t.Frame().CurrentCaseOpen);
}

// With "Labels in local menu" down, a press on the value of a coded variable offers its labels
// beside the mouse; the label chosen enters its code. Without the switch, or on a variable without
// codes, nothing pops up; with the window closed a chosen label goes to the data grid.
TEST(CurrentCaseWindow, ThePressedValueOfACodedVariableOffersItsLabels) {
    // Only "sex" has value labels with the kind word "codes"; "n" has none, which gives the first
    // refusal below.
    TestTable t({{"n", {"4"}}, {"sex", {"1"}, "1=male;/2=female;/", "codes"}});
    tablewindows::CurrentCaseWindow& window = t.Program().Window<tablewindows::CurrentCaseWindow>();
    t.Program().Data.Current.Row = 1;
    window.FormActivate();
    window.OfferLabelMenu(2, 1);
    EXPECT_EQ(window.PopupRequest, nullptr) << "no codes";
    window.labelsInMenuButton.Down = false;
    window.OfferLabelMenu(2, 2);
    EXPECT_EQ(window.PopupRequest, nullptr) << "the switch is up";
    window.labelsInMenuButton.Down = true;
    window.OfferLabelMenu(1, 2);
    EXPECT_EQ(window.PopupRequest, nullptr) << "the name, not the value";

    window.OfferLabelMenu(2, 2);
    EXPECT_EQ(window.PopupRequest, &window.labelMenu);
    EXPECT_EQ(window.PopupOffset, 60);
    // The menu lists each label entry without its "/" separator; choosing item 1 enters its code
    // "2".
    EXPECT_EQ(window.labelMenu.ListedItems, (std::vector<std::string>{"1=male;", "2=female;"}));
    window.caseGrid.SelectCell(2, 2);
    window.labelMenu.ChooseListedItem(1);
    EXPECT_EQ(window.caseGrid.Cell(2, 2), "2");
    EXPECT_EQ(window.cellText.Lines, std::vector<std::string>{"2"}) << "the cell text follows";

    window.FormClose();
    t.Data().SelectCell(2, 1);
    // With the window closed, the chosen label goes to the data grid's selected cell (2, 1).
    window.labelMenu.ChooseListedItem(0);
    EXPECT_EQ(t.Data().Cell(2, 1), "1");
}

// The cell check of the data grid on a value typed outside num=1_5;
struct EntryCheck {
    // The fields after the cells are labels, kind, missing text and type. The type "num=1_5;" sets
    // limits 1 and 5, and the value 7 lies above them. Leave calls CheckDataCell as leaving the
    // cell would, which needs CellControlOn.
    TestTable t{{{"num", {"7"}, "", "none", "", "num=1_5;"}}};
    EntryCheck() {
        t.Frame().CellControlOn = true;
        t.Data().Col = 1;
        t.Data().Row = 1;
    }
    void Leave() {
        bool canSelect = true;
        t.f.Main().CheckDataCell(1, 1, canSelect);
    }
};

TEST(EntryCheckWindow, OffersTheMaximumForAValueAboveIt) {
    EntryCheck check;
    tablewindows::EntryCheckWindow& window = check.t.Program().Window<tablewindows::EntryCheckWindow>();
    check.t.Host().OnShowModal("TEllenor2Form", [&](ui::Form&) {
        EXPECT_EQ(window.shortName.Text, "num");
        EXPECT_EQ(window.enteredValue.Text, "7");
        EXPECT_TRUE(window.numericType.Checked);
        EXPECT_FALSE(window.toMinimumButton.Enabled);
        EXPECT_TRUE(window.toMaximumButton.Enabled);
        EXPECT_TRUE(window.toMaximumFrame.Visible);
        // The minimum button is disabled, but calling ValueToMinimum directly still leaves 7 in
        // place.
        window.ValueToMinimum();  // the value is not below the minimum: nothing moves
        EXPECT_EQ(window.enteredValue.Text, "7");
        // The value moves to the maximum, 5, and WriteValue stores it while the type text stays
        // "num=1_5;".
        window.ValueToMaximum();
        window.WriteValue();
        return ui::ModalResult::Ok;
    });
    check.Leave();
    EXPECT_EQ(check.t.Data().Cell(1, 1), "5");
    EXPECT_EQ(check.t.Vars().Cell(VarType, 1), "num=1_5;");
}

TEST(EntryCheckWindow, TheLimitsAreSplitAtTheLastUnderscore) {
    TestTable t({TestVariable{"num", {"7"}}});
    tablewindows::EntryCheckWindow& window = t.Program().Window<tablewindows::EntryCheckWindow>();
    struct Case {
        const char* Limits;
        const char* Min;
        const char* Max;
    };
    for (const Case& c : {Case{"0_10", "0", "10"}, Case{"-5_-1", "-5", "-1"}, Case{"1,5_2,5", "1,5", "2,5"},
                          Case{"5", "", "5"}, Case{"", "", ""}}) {
        // The last case leaves both fields empty. With no underscore, the whole text becomes the
        // maximum and the minimum is left empty, as "5" shows. The underscore is found at the last
        // position, so "-5_-1" splits into -5 and -1.
        tablewindows::ParseTypeLimits(t.Program(), c.Limits);
        EXPECT_EQ(window.minimumField.Text, c.Min) << c.Limits;
        EXPECT_EQ(window.maximumField.Text, c.Max) << c.Limits;
    }
}

TEST(EntryCheckWindow, WideningTheLimitsKeepsTheValue) {
    EntryCheck check;
    tablewindows::EntryCheckWindow& window = check.t.Program().Window<tablewindows::EntryCheckWindow>();
    check.t.Host().OnShowModal("TEllenor2Form", [&](ui::Form&) {
        // Widening raises the maximum to the entered 7, so the type becomes "num=1_7;" and the
        // cell keeps its value.
        window.WidenLimits();
        window.WriteValue();
        return ui::ModalResult::Ok;
    });
    check.Leave();
    EXPECT_EQ(check.t.Data().Cell(1, 1), "7");
    EXPECT_EQ(check.t.Vars().Cell(VarType, 1), "num=1_7;");
}

TEST(EntryCheckWindow, ALimitThatIsNoNumberStopsTheButtonWithItsMessage) {
    EntryCheck check;
    tablewindows::EntryCheckWindow& window = check.t.Program().Window<tablewindows::EntryCheckWindow>();
    check.t.Host().OnShowModal("TEllenor2Form", [&](ui::Form&) {
        // "five" does not convert, so ValueToMaximum stops after showing its message and leaves 7
        // in place.
        window.maximumField.Text = "five";
        window.ValueToMaximum();
        EXPECT_EQ(window.enteredValue.Text, "7");
        return ui::ModalResult::Ok;
    });
    check.Leave();
    EXPECT_TRUE(check.t.Host().MessageShown("'five' is not a valid floating point value"));
}

TEST(EntryCheckWindow, AVariableWithoutLimitsOrInsideThemIsNeverChecked) {
    // "num=0_0;" counts as having no limits, and 7 lies inside "num=1_9;", so neither case opens a
    // form.
    for (const char* type : {"num=0_0;", "num=1_9;"}) {
        TestTable t({{"num", {"7"}, "", "none", "", type}});
        t.Frame().CellControlOn = true;
        bool canSelect = true;
        t.f.Main().CheckDataCell(1, 1, canSelect);
        EXPECT_TRUE(t.Host().ShownForms().empty()) << type;
    }
}

TEST(ErrorList, EveryItemFormIsRead) {
    struct Case {
        const char* Item;
        bool ByName;
        std::optional<std::pair<int, int>> Expected;
    };
    // The items come in three forms: "Col=c; Row=r; text" (also with other-language field words),
    // "c=r;" and "c=name;". A name, or any item read with ByName true, puts the row at 1. A
    // non-numeric column, or no fields at all, gives no target.
    const Case cases[] = {
        {"Col=3;  Row=12; nonnumeric value", false, std::pair{3, 12}},
        {"Oszl=3;  Sor=12; megadott határokon kívüli érték", false, std::pair{3, 12}},
        {"4=17;", false, std::pair{4, 17}},
        {"4=17; Ln(X+c)", false, std::pair{4, 17}},
        {"2=age;", true, std::pair{2, 1}},
        {"2=age;", false, std::pair{2, 1}},
        {"2=17;", true, std::pair{2, 1}},
        {"x=17;", false, std::nullopt},
        {"Col=a;  Row=2; nonnumeric value", false, std::nullopt},
        {"no fields", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<run::ErrorListTarget> target = run::ParseErrorListItem(c.Item, c.ByName);
        if (target.has_value() != c.Expected.has_value()) {
            ADD_FAILURE() << "expected target.has_value() == c.Expected.has_value(), got "
                          << ::testing::PrintToString(target.has_value())
                          << "; " << c.Item;
            continue;
        }
        if (target) {
            EXPECT_EQ(std::pair(target->Col, target->Row), *c.Expected) << c.Item;
        }
    }
}

TEST(ErrorList, ShowingJumpsToTheFirstItemAndAClickToAnother) {
    TestTable t({{"a", {"1", "2", "3"}}, {"b", {"1", "2", "3"}}, {"c", {"1", "2", "3"}}});
    run::ErrorListWindow& window = t.Program().Window<run::ErrorListWindow>();
    t.Host().OnShowModal("THibakForm", [&](ui::Form&) {
        EXPECT_EQ(t.Data().Col, 3);
        EXPECT_EQ(t.Data().Row, 2);
        window.entries.ItemIndex = 1;
        window.GoToEntry();
        return ui::ModalResult::Cancel;
    });
    // ShowErrorList jumps to the first item, column 3 row 2, before the dialog appears. Choosing
    // item 1, "2=3;", then moves both the cursor and the selection corner to column 2, row 3.
    run::ShowErrorList(t.Program(), {"Col=3;  Row=2; nonnumeric value", "2=3;", "9=1;"}, true);
    EXPECT_EQ(t.Data().Col, 2);
    EXPECT_EQ(t.Data().Row, 3);
    EXPECT_EQ(t.Data().Selection.Left, 2);
    EXPECT_EQ(t.Data().Selection.Top, 3);

    // An item of a table that has since shrunk moves nothing; one that does not read says so.
    window.entries.ItemIndex = 2;
    window.GoToEntry();
    EXPECT_EQ(t.Data().Col, 2);
    window.entries.Items = {"x=1;"};
    window.entries.ItemIndex = 0;
    window.GoToEntry();
    EXPECT_TRUE(t.Host().MessageShown("'x=1;' is not a valid integer value"));
    EXPECT_EQ(t.Data().Col, 2);
}

TEST(ErrorList, TheVariableSearchJumpsToTheNamedVariableAndClosingEndsItsMode) {
    TestTable t({{"age", {"1"}}, {"height", {"2"}}});
    // Page index 1 is the variables page, where the jump also selects the variable's short name.
    // The "VarFind" mode lasts until the close button is clicked.
    t.f.Main().gridPages.ActivePageIndex = 1;
    t.Frame().ErrorListMode = "VarFind";
    run::ShowErrorList(t.Program(), {"2=height;"}, false);
    EXPECT_EQ(t.Data().Col, 2);
    EXPECT_EQ(t.Data().Row, 1);
    // On the variables page the variable's short name is selected.
    EXPECT_EQ(t.Vars().Row, 2);
    EXPECT_EQ(t.Vars().Col, 1);
    EXPECT_EQ(t.Frame().ErrorListMode, "VarFind") << "while the list stays open";
    t.Program().Window<run::ErrorListWindow>().closeButton.Click();
    EXPECT_TRUE(t.Frame().ErrorListMode.empty());
}

}  // namespace
}  // namespace tesmora::test
