/*
 * Tests the value-labels dialog opened from the label cell of the variable grid, and the
 * group-kind dialog it asks first for a variable without groups. Each test calls Press, which
 * registers a handler for the modal form "TCimkekForm", points the grid at one label cell and
 * opens its dialog. The handler then drives the dialog through AddCode and AddInterval, which fill
 * the entry fields and click the add buttons, and it ends with OK or Cancel. Once the modal
 * returns, the test checks what was written back into the label and group-kind columns of that
 * variable's row.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

using table::VarGroupKind;
using table::VarLabels;

class LabelDialog : public ::testing::Test {
protected:
    // The variable grid's "..." on the label cell of row `row`, and what the dialog does meanwhile.
    void Press(int row, std::function<void(tablewindows::ValueLabelsDialog&)> act) {
        // The handler must be registered before the dialog opens, because the modal runs inside
        // OpenVariableCellDialog and the test can act only from within it; returning form.Result
        // lets the button the handler clicked decide the outcome.
        t.Host().OnShowModal("TCimkekForm", [act](ui::Form& form) {
            act(static_cast<tablewindows::ValueLabelsDialog&>(form));
            return form.Result;
        });
        // Column, row and a one-cell selection all name the label cell, so the dialog that opens
        // is the one for that variable.
        t.Vars().Col = VarLabels;
        t.Vars().Row = row;
        t.Vars().Selection = {VarLabels, row, VarLabels, row};
        t.f.Main().OpenVariableCellDialog();
    }
    void AddCode(const std::string& code, const std::string& label) {
        // Nothing is returned; a refused entry shows up only as a host message and an unchanged
        // list.
        dialog.codeValue.Text = code;
        dialog.codeLabel.Text = label;
        dialog.addCodeButton.Click();
    }
    void AddInterval(const std::string& from, const std::string& to, const std::string& name) {
        dialog.intervalFrom.Text = from;
        dialog.intervalTo.Text = to;
        dialog.groupName.Text = name;
        dialog.addIntervalButton.Click();
    }

    // Row 1 has codes, row 2 has intervals within num=0_100, and row 3 has no group kind, so
    // opening row 3 first asks for the kind.
    TestTable t{{{"c", {"1"}, "", "codes"}, {"i", {"1"}, "", "intervals", "", "num=0_100;"}, {"n", {"1"}}}};
    // AddCode and AddInterval act on this reference while the handlers check their argument, so
    // the tests rely on both naming the one window the program keeps.
    tablewindows::ValueLabelsDialog& dialog = t.Program().Window<tablewindows::ValueLabelsDialog>();
};

// Entries are sorted by numeric value rather than as text: 9 comes before 10. Each entry is stored
// in the cell followed by "/", so the three kept entries give "1=a;/2=b;/9=nine;/".
TEST_F(LabelDialog, CodesAreKeptInOrderOfValueAndWrittenWithTheirKind) {
    Press(1, [this](tablewindows::ValueLabelsDialog& d) {
        EXPECT_TRUE(d.codesBox.Visible);
        EXPECT_FALSE(d.intervalsBox.Visible);
        AddCode("2", "b");
        AddCode("1", "a");
        EXPECT_EQ(d.codeEntries.Items, (std::vector<std::string>{"1=a;", "2=b;"}));
        // The duplicate is refused with a message, and the list still holds two entries until 9
        // and 10 are added.
        AddCode("1", "again");
        EXPECT_TRUE(t.Host().MessageShown("Duplicated code value: 1"));
        AddCode("10", "ten");
        AddCode("9", "nine");
        EXPECT_EQ(d.codeEntries.Items, (std::vector<std::string>{"1=a;", "2=b;", "9=nine;", "10=ten;"}));
        // Index 3 of the sorted list is "10=ten;", so that is the entry dropped before OK.
        d.codeEntries.ItemIndex = 3;
        d.deleteCodeButton.Click();
        d.okButton.Click();
    });
    EXPECT_EQ(t.Vars().Cell(VarLabels, 1), "1=a;/2=b;/9=nine;/");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 1), "codes");
    EXPECT_EQ(dialog.Caption, "Value labels: c");
}

// ";" ends an entry and "/" separates entries in the stored cell, so labels containing either are
// refused whole and the list stays empty.
TEST_F(LabelDialog, TextsTheLabelListCannotHoldAreRefusedNotCut) {
    Press(1, [this](tablewindows::ValueLabelsDialog& d) {
        for (const char* label : {"yes/no", "a;b"}) {
            t.Host().ClearMessages();
            AddCode("1", label);
            EXPECT_TRUE(t.Host().MessageShown("cannot contain \";\" or \"/\"")) << label;
            EXPECT_EQ(d.codeEntries.Count(), 0) << label;
        }
        AddCode("", "x");
        EXPECT_TRUE(t.Host().MessageShown("Value missing."));
        d.codeValue.Text.clear();
        d.codeLabel.Text.clear();
        // Enter with both fields empty adds nothing; it only sends focus back to the value field.
        ui::PressKey(d, ui::Key::Enter);
        EXPECT_EQ(d.FocusRequest, &d.codeValue);
    });
}

// A Cancel with no changes asks nothing, and no question is expected here. After a delete, Cancel
// asks about the pending change; answering Yes leaves the dialog without writing, so the cell
// keeps its two entries.
TEST_F(LabelDialog, CancelAsksOnlyWhenTheListChanged) {
    t.Vars().SetCell(VarLabels, 1, "1=a;/2=b;/");
    Press(1, [](tablewindows::ValueLabelsDialog& d) { d.cancelButton.Click(); });
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    t.Host().ExpectRiskyYesNo("pending Add or Change", ui::Answer::Yes);
    Press(1, [](tablewindows::ValueLabelsDialog& d) {
        d.codeEntries.ItemIndex = 0;
        d.deleteCodeButton.Click();
        d.cancelButton.Click();
    });
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    EXPECT_EQ(t.Vars().Cell(VarLabels, 1), "1=a;/2=b;/");
}

TEST_F(LabelDialog, IntervalsWithOneDecimalAreCutOverlapsRefusedAndTheNextOneProposed) {
    Press(2, [this](tablewindows::ValueLabelsDialog& d) {
        EXPECT_TRUE(d.intervalsBox.Visible);
        // One more decimal place sets the step to 0.1. After 0 to 9.9, the next From is proposed
        // as 9.9 + 0.1 = 10, and the next To as the type's upper limit, 100.
        d.moreDecimalsButton.Click();
        EXPECT_EQ(d.decimalPlaces.Text, "1");
        AddInterval("0", "9.9", "a");
        EXPECT_EQ(d.intervalFrom.Text, "10") << "the next interval is proposed up to the upper limit";
        EXPECT_EQ(d.intervalTo.Text, "100");
        AddInterval("10", "19.9", "b");
        EXPECT_EQ(d.intervalEntries.Count(), 2);

        // A limit with more decimals than the set count is cut, not rounded: 9.95 becomes 9.9, and
        // a message says so.
        d.intervalFrom.Text = "9.95";
        d.CleanIntervalLimit(d.intervalFrom);
        EXPECT_EQ(d.intervalFrom.Text, "9.9");
        EXPECT_TRUE(t.Host().MessageShown("Number of decimals is greater than the above specified value."));

        // 9.9 is already the top of "a", so a start at 9.9 overlaps it and the entry is refused.
        AddInterval("9.9", "12", "c");
        EXPECT_TRUE(t.Host().MessageShown("Overlapped with next interval: a"));
        EXPECT_EQ(d.intervalEntries.Count(), 2);

        d.intervalEntries.ItemIndex = 0;
        // Loading the chosen entry fills the fields and keeps it selected, so Change replaces it
        // and its own old range does not count as an overlap.
        d.LoadChosenInterval();
        EXPECT_EQ(d.groupName.Text, "a");
        d.intervalTo.Text = "8";
        d.changeIntervalButton.Click();
        EXPECT_EQ(d.intervalEntries.Items.front(), "0_8=a;") << "changing the selected entry is no overlap with itself";
        d.okButton.Click();
    });
    EXPECT_EQ(t.Vars().Cell(VarLabels, 2), "0_8=a;/10_19.9=b;/");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 2), "intervals");
}

// An interval that starts where the previous one ends counts as an overlap. The sort also checks
// hand-set lists: it selects the entry at index 1 and loads its From, 10, which belongs to the
// later of the two touching intervals.
TEST_F(LabelDialog, TouchingIntervalsOverlap) {
    Press(2, [this](tablewindows::ValueLabelsDialog& d) {
        AddInterval("0", "10", "low");
        AddInterval("10", "20", "high");
        EXPECT_TRUE(t.Host().MessageShown("Overlapped with next interval: low"));
        d.intervalEntries.Items = {"10_20=high;", "0_10=low;"};
        t.Host().ClearMessages();
        d.sortIntervalsButton.Click();
        EXPECT_TRUE(t.Host().MessageShown("Intervalls overlapped."));
        EXPECT_EQ(d.intervalEntries.ItemIndex, 1);
        EXPECT_EQ(d.intervalFrom.Text, "10");
    });
}

TEST_F(LabelDialog, AVariableWithoutGroupsAsksForTheKindFirst) {
    // "TGDvalForm" opens before the labels dialog and shows the variable's short name. Choosing
    // intervals decides which box the labels dialog shows and the kind that OK writes.
    t.Host().OnShowModal("TGDvalForm", [](ui::Form& form) {
        auto& kind = static_cast<tablewindows::GroupKindDialog&>(form);
        EXPECT_EQ(kind.variableName.Caption, "n");
        kind.withIntervals.Click();
        kind.continueButton.Click();
        return form.Result;
    });
    Press(3, [this](tablewindows::ValueLabelsDialog& d) {
        EXPECT_TRUE(d.intervalsBox.Visible);
        AddInterval("0", "5", "low");
        d.okButton.Click();
    });
    EXPECT_EQ(t.Vars().Cell(VarLabels, 3), "0_5=low;/");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 3), "intervals");
}

}  // namespace
}  // namespace tesmora::test
