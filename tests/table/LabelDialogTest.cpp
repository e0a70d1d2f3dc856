#include <gtest/gtest.h>

#include "table/ValueLabelsDialog.hpp"
#include "table/GroupKindDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

using table::VarGroupKind;
using table::VarLabels;

class LabelDialog : public ::testing::Test {
protected:
    // The variable grid's "..." on the label cell of row `row`, and what the dialog does meanwhile.
    void Press(int row, std::function<void(table::ValueLabelsDialog&)> act) {
        t.Host().OnShowModal("TCimkekForm", [act](ui::Form& form) {
            act(static_cast<table::ValueLabelsDialog&>(form));
            return form.Result;
        });
        t.Vars().Col = VarLabels;
        t.Vars().Row = row;
        t.Vars().Selection = {VarLabels, row, VarLabels, row};
        t.f.Main().OpenVariableCellDialog();
    }
    void AddCode(const std::string& code, const std::string& label) {
        dialog.Edit1.Text = code;
        dialog.Edit2.Text = label;
        dialog.Button4.Click();
    }
    void AddInterval(const std::string& from, const std::string& to, const std::string& name) {
        dialog.Edit12.Text = from;
        dialog.Edit5.Text = to;
        dialog.Edit11.Text = name;
        dialog.Button8.Click();
    }

    TestTable t{{{"c", {"1"}, "", "codes"}, {"i", {"1"}, "", "intervals", "", "num=0_100;"}, {"n", {"1"}}}};
    table::ValueLabelsDialog& dialog = t.Program().ValueLabelsDialog();
};

TEST_F(LabelDialog, CodesAreKeptInOrderOfValueAndWrittenWithTheirKind) {
    Press(1, [this](table::ValueLabelsDialog& d) {
        EXPECT_TRUE(d.GroupBox1.Visible);
        EXPECT_FALSE(d.GroupBox2.Visible);
        AddCode("2", "b");
        AddCode("1", "a");
        EXPECT_EQ(d.ListBox1.Items, (std::vector<std::string>{"1=a;", "2=b;"}));
        AddCode("1", "again");
        EXPECT_TRUE(t.Host().MessageShown("Duplicated code value: 1"));
        AddCode("10", "ten");
        AddCode("9", "nine");
        EXPECT_EQ(d.ListBox1.Items, (std::vector<std::string>{"1=a;", "2=b;", "9=nine;", "10=ten;"}));
        d.ListBox1.ItemIndex = 3;
        d.Button6.Click();
        d.Button1.Click();
    });
    EXPECT_EQ(t.Vars().Cell(VarLabels, 1), "1=a;/2=b;/9=nine;/");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 1), "codes");
    EXPECT_EQ(dialog.Caption, "Value labels: c");
}

TEST_F(LabelDialog, TextsTheLabelListCannotHoldAreRefusedNotCut) {
    Press(1, [this](table::ValueLabelsDialog& d) {
        for (const char* label : {"yes/no", "a;b"}) {
            t.Host().ClearMessages();
            AddCode("1", label);
            EXPECT_TRUE(t.Host().MessageShown("cannot contain \";\" or \"/\"")) << label;
            EXPECT_EQ(d.ListBox1.Count(), 0) << label;
        }
        AddCode("", "x");
        EXPECT_TRUE(t.Host().MessageShown("Value missing."));
        d.Edit1.Text.clear();
        d.Edit2.Text.clear();
        d.FormKeyDown('\r');
        EXPECT_EQ(d.FocusRequest, &d.Edit1);
    });
}

TEST_F(LabelDialog, CancelAsksOnlyWhenTheListChanged) {
    t.Vars().SetCell(VarLabels, 1, "1=a;/2=b;/");
    Press(1, [](table::ValueLabelsDialog& d) { d.Button2.Click(); });
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    t.Host().ExpectYesNo("pending Add or Change", ui::Answer::Yes);
    Press(1, [](table::ValueLabelsDialog& d) {
        d.ListBox1.ItemIndex = 0;
        d.Button6.Click();
        d.Button2.Click();
    });
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    EXPECT_EQ(t.Vars().Cell(VarLabels, 1), "1=a;/2=b;/");
}

TEST_F(LabelDialog, IntervalsWithOneDecimalAreCutOverlapsRefusedAndTheNextOneProposed) {
    Press(2, [this](table::ValueLabelsDialog& d) {
        EXPECT_TRUE(d.GroupBox2.Visible);
        d.Button12.Click();
        EXPECT_EQ(d.Edit3.Text, "1");
        AddInterval("0", "9.9", "a");
        EXPECT_EQ(d.Edit12.Text, "10") << "the next interval is proposed up to the upper limit";
        EXPECT_EQ(d.Edit5.Text, "100");
        AddInterval("10", "19.9", "b");
        EXPECT_EQ(d.ListBox4.Count(), 2);

        d.Edit12.Text = "9.95";
        d.IntervalEditExit(d.Edit12);
        EXPECT_EQ(d.Edit12.Text, "9.9");
        EXPECT_TRUE(t.Host().MessageShown("Number of decimals is greater than the above specified value."));

        AddInterval("9.9", "12", "c");
        EXPECT_TRUE(t.Host().MessageShown("Overlapped with next interval: a"));
        EXPECT_EQ(d.ListBox4.Count(), 2);

        d.ListBox4.ItemIndex = 0;
        d.ListBox4Click();
        EXPECT_EQ(d.Edit11.Text, "a");
        d.Edit5.Text = "8";
        d.Button10.Click();
        EXPECT_EQ(d.ListBox4.Items.front(), "0_8=a;") << "changing the selected entry is no overlap with itself";
        d.Button1.Click();
    });
    EXPECT_EQ(t.Vars().Cell(VarLabels, 2), "0_8=a;/10_19.9=b;/");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 2), "intervals");
}

TEST_F(LabelDialog, TouchingIntervalsOverlap) {
    Press(2, [this](table::ValueLabelsDialog& d) {
        AddInterval("0", "10", "low");
        AddInterval("10", "20", "high");
        EXPECT_TRUE(t.Host().MessageShown("Overlapped with next interval: low"));
        d.ListBox4.Items = {"10_20=high;", "0_10=low;"};
        t.Host().ClearMessages();
        d.Button7.Click();
        EXPECT_TRUE(t.Host().MessageShown("Intervalls overlapped."));
        EXPECT_EQ(d.ListBox4.ItemIndex, 1);
        EXPECT_EQ(d.Edit12.Text, "10");
    });
}

TEST_F(LabelDialog, AVariableWithoutGroupsAsksForTheKindFirst) {
    t.Host().OnShowModal("TGDvalForm", [](ui::Form& form) {
        auto& kind = static_cast<table::GroupKindDialog&>(form);
        EXPECT_EQ(kind.Label2.Caption, "n");
        kind.RadioButton2.Click();
        kind.Button1.Click();
        return form.Result;
    });
    Press(3, [this](table::ValueLabelsDialog& d) {
        EXPECT_TRUE(d.GroupBox2.Visible);
        AddInterval("0", "5", "low");
        d.Button1.Click();
    });
    EXPECT_EQ(t.Vars().Cell(VarLabels, 3), "0_5=low;/");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 3), "intervals");
}

}  // namespace
}  // namespace tesmora::test
