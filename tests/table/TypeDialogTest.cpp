/*
 * Drives the variable-type dialog and the missing-values dialog the way the variable grid's "..."
 * button does, on a three-variable TestTable. A test first registers, through the host's modal
 * hook, what a dialog is to do while shown, then calls Press, which moves the grid's cursor and
 * selection and opens the dialog; the hook runs inside that call, so it must be in place
 * beforehand. A registered handler stays for later shows until it is replaced. The fixture also
 * holds the program's instances of both dialogs, so their fields can be read after Press returns
 * or driven directly.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/MissingValuesDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "table/CellTexts.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

using table::VarGroupKind;
using table::VarLabels;
using table::VarMissing;
using table::VarType;

// The variable grid's "..." pressed on a cell of the type or missing-value column with the
// rows first..last selected, and what the dialogs do while they are shown.
class TypeDialog : public ::testing::Test {
protected:
    // The current cell becomes (col, first) and the selection one column wide over rows
    // first..last; row 0 holds the column titles, so variables start at row 1.
    void Press(int col, int first, int last) {
        app::MainWindow& main = t.f.Main();
        t.Vars().Col = col;
        t.Vars().Row = first;
        t.Vars().Selection = {col, first, col, last};
        main.OpenVariableCellDialog();
    }
    // The missing-value dialog, when it is shown, takes one discrete code.
    void DiscreteCodeWhenShown(const std::string& code) {
        // The code goes into the first discrete field after discrete codes are chosen; continue
        // hands it back to the type dialog, whose missing-value field the tests read afterwards.
        t.Host().OnShowModal("TMissingForm", [code](ui::Form& form) {
            auto& dialog = static_cast<tablewindows::MissingValuesDialog&>(form);
            dialog.discreteMissingValues.Click();
            dialog.firstDiscrete.Text = code;
            dialog.continueButton.Click();
            return form.Result;
        });
    }
    void WhileShown(std::function<void(tablewindows::VariableTypeDialog&)> act) {
        // act runs with the shown form cast to the type dialog, and the Result that the buttons it
        // clicks leave behind is handed back as the modal result.
        t.Host().OnShowModal("TTipusokForm", [act](ui::Form& form) {
            act(static_cast<tablewindows::VariableTypeDialog&>(form));
            return form.Result;
        });
    }

    // Variable n has missing code 9 and no type text, and opens as numeric without limits; s is
    // text of length 8 with two of its three cells non-numeric; m is text without a length limit,
    // with one text cell among numbers.
    TestTable t{{{"n", {"1", "2", "3"}, "", "none", "9"},
                 {"s", {"a", "b", "3"}, "", "none", "", "string=8;"},
                 {"m", {"1", "2", "x"}, "", "none", "", "string=0;"}}};
    tablewindows::VariableTypeDialog& type = t.Program().Window<tablewindows::VariableTypeDialog>();
    tablewindows::MissingValuesDialog& missing = t.Program().Window<tablewindows::MissingValuesDialog>();
};

TEST_F(TypeDialog, NumericLimitsMustAscendAndNoLimitGivesZeros) {
    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        EXPECT_TRUE(dialog.numericType.Checked);
        EXPECT_TRUE(dialog.unlimitedRange.Checked);
        EXPECT_EQ(dialog.missingValues.Text, "9");
        dialog.minimumField.SetText("5");
        dialog.maximumField.SetText("5");
        // Typing a limit unchecks the no-limit box.
        EXPECT_FALSE(dialog.unlimitedRange.Checked);
        dialog.okButton.Click();
        // Equal limits are refused because the maximum 5 must exceed the minimum 5, so OK leaves
        // the result None and the handler goes on to lower the minimum.
        EXPECT_EQ(dialog.Result, ui::ModalResult::None) << "the dialog stays open";
        dialog.minimumField.SetText("1");
        dialog.okButton.Click();
    });
    Press(VarType, 1, 1);
    EXPECT_TRUE(t.Host().MessageShown("Maximal value must be greater then minimal value."));
    // The accepted 1 and 5 are written as "num=1_5;".
    EXPECT_EQ(t.Vars().Cell(VarType, 1), "num=1_5;");
    EXPECT_EQ(type.Caption, "Type of variable: n");

    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        dialog.minimumField.SetText("0");
        dialog.maximumField.SetText("0");
        dialog.okButton.Click();
    });
    Press(VarType, 1, 1);
    // With both limits 0 the range is written as 0_0, the form that stands for no limit.
    EXPECT_EQ(t.Vars().Cell(VarType, 1), "num=0_0;");
}

TEST_F(TypeDialog, TextLengthEmptyGivesNoLimitAndALengthThatIsNoNumberIsRefused) {
    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        EXPECT_EQ(dialog.textLength.Text, "8");
        // "1;0" is refused as an integer; an empty length with the no-limit box unchecked then
        // still writes length 0, meaning no limit.
        dialog.unlimitedLength.Checked = false;
        dialog.textLength.Text = "1;0";
        dialog.okButton.Click();
        dialog.textLength.Text = "";
        dialog.okButton.Click();
    });
    Press(VarType, 2, 2);
    EXPECT_TRUE(t.Host().MessageShown("'1;0' is not a valid integer value"));
    EXPECT_EQ(t.Vars().Cell(VarType, 2), "string=0;");
}

TEST_F(TypeDialog, ATextColumnRetypedAsNumericBecomesCodesWhenMostCellsAreTexts) {
    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        // s holds "a", "b" and "3": two of three cells are texts, so retyping to numeric turns the
        // texts into codes 1 and 2, labels every value including 3, sets the group kind to codes
        // and the range to 1..3.
        dialog.numericType.Click();
        dialog.okButton.Click();
    });
    Press(VarType, 2, 2);
    EXPECT_EQ(t.Data().Cell(2, 1), "1");
    EXPECT_EQ(t.Data().Cell(2, 2), "2");
    // Only the first 13 characters are compared, which cover the three labels and their
    // separators.
    EXPECT_EQ(t.Vars().Cell(VarLabels, 2).substr(0, 13), "1=a;/2=b;/3=3");
    EXPECT_EQ(t.Vars().Cell(VarGroupKind, 2), "codes");
    EXPECT_EQ(t.Vars().Cell(VarType, 2), "num=1_3;");

    // The handler above is still registered, so m is retyped numeric too; with only "x" of its
    // three cells a text, no codes are made, no labels written and the range stays 0_0.
    Press(VarType, 3, 3);
    EXPECT_EQ(t.Vars().Cell(VarType, 3), "num=0_0;");
    EXPECT_EQ(t.Data().Cell(3, 3), "x") << "a text among numbers stays for the error list";
    EXPECT_EQ(t.Data().Cell(3, 1), "1");
    EXPECT_EQ(t.Vars().Cell(VarLabels, 3), "");
}

TEST_F(TypeDialog, FromTheMissingColumnOnlyThatColumnOfTheSelectedRowsChanges) {
    // Registered first because pressing in the missing column opens the missing-value dialog
    // before the type dialog.
    DiscreteCodeWhenShown("8");
    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        EXPECT_EQ(dialog.missingValues.Text, "8") << "the missing-value dialog opened with the type dialog";
        dialog.okButton.Click();
    });
    Press(VarMissing, 1, 3);
    // The label counts the three selected rows.
    EXPECT_EQ(missing.variablesLabel.Caption, "3 variables' missing codes");
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(t.Vars().Cell(VarMissing, row), "8");
    EXPECT_EQ(t.Vars().Cell(VarType, 1), "num=0_0;");
    // The text types are untouched by the change of missing codes.
    EXPECT_EQ(t.Vars().Cell(VarType, 2), "string=8;");
    EXPECT_EQ(t.Vars().Cell(VarType, 3), "string=0;");
}

TEST_F(TypeDialog, OKWritesTheVariablesOwnMissingCodesNotThoseOfTheVariableOpenedBefore) {
    WhileShown([](tablewindows::VariableTypeDialog& dialog) { dialog.okButton.Click(); });
    // n's code 9 fills the shared dialog's missing field; opening s afterwards must replace it
    // with s's empty codes instead of carrying 9 into s.
    Press(VarType, 1, 1);
    EXPECT_EQ(type.missingValues.Text, "9");
    Press(VarType, 2, 2);
    EXPECT_EQ(t.Vars().Cell(VarMissing, 2), "");
    EXPECT_EQ(t.Vars().Cell(VarType, 2), "string=8;");
}

TEST_F(TypeDialog, EveryTypeOpensAsItIsAndOkWithoutChangesKeepsIt) {
    // Each variable is opened right after a numeric one with limits, whose limits must not stay behind.
    for (const char* typeString : {"date=;", "link=;", "sep=;", "string=12;", "num=2_7;"}) {
        // Each round first opens row 1 with limits 10_20, so stale limits would surface in row 2's
        // dialog or in the type it writes.
        t.Vars().SetCell(VarType, 1, "num=10_20;");
        t.Vars().SetCell(VarType, 2, typeString);
        WhileShown([](tablewindows::VariableTypeDialog& dialog) { dialog.okButton.Click(); });
        Press(VarType, 1, 1);
        WhileShown([&](tablewindows::VariableTypeDialog& dialog) {
            // GetKeyPart gives the type word before '=', e.g. "string" for "string=12;".
            const std::string word = table::GetKeyPart(typeString);
            EXPECT_EQ(dialog.dateType.Checked, word == "date") << typeString;
            EXPECT_EQ(dialog.linkType.Checked, word == "link") << typeString;
            EXPECT_EQ(dialog.separatorType.Checked, word == "sep") << typeString;
            EXPECT_EQ(dialog.textType.Checked, word == "string") << typeString;
            EXPECT_EQ(dialog.numericType.Checked, word == "num") << typeString;
            // Only numeric shows the limit panel and only text the length panel.
            EXPECT_EQ(dialog.numericPanel.Visible, word == "num") << typeString;
            EXPECT_EQ(dialog.textPanel.Visible, word == "string") << typeString;
            dialog.okButton.Click();
        });
        Press(VarType, 2, 2);
        // OK without changes writes back exactly the text opened, so "date=;" keeps its empty
        // part.
        EXPECT_EQ(t.Vars().Cell(VarType, 2), typeString);
    }
    // Changed to numeric, a date variable shows no limits of the variable opened before.
    t.Vars().SetCell(VarType, 2, "date=;");
    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        // Switching a date variable to numeric starts from zero limits with no-limit checked, not
        // from the 2_7 of the numeric variable opened just before.
        dialog.numericType.Click();
        EXPECT_EQ(dialog.minimumField.Text, "0");
        EXPECT_EQ(dialog.maximumField.Text, "0");
        EXPECT_TRUE(dialog.unlimitedRange.Checked);
        dialog.okButton.Click();
    });
    Press(VarType, 2, 2);
    EXPECT_EQ(t.Vars().Cell(VarType, 2), "num=0_0;");
}

TEST_F(TypeDialog, OnSeveralRowsOnlyWhatTheUserChangedIsWrittenOrTheUserIsAsked) {
    // Rows 2 and 3 get different numeric ranges, and all three rows different missing codes.
    t.Vars().SetCell(VarType, 2, "num=0_0;");
    t.Vars().SetCell(VarType, 3, "num=1_5;");
    t.Vars().SetCell(VarMissing, 1, "99");
    t.Vars().SetCell(VarMissing, 2, "1_5");
    t.Vars().SetCell(VarMissing, 3, "9");
    // A new type: the different missing codes are kept when the user says no.
    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        // The dialog opens with the first selected row's codes.
        EXPECT_EQ(dialog.missingValues.Text, "99");
        dialog.maximumField.SetText("100");
        dialog.okButton.Click();
    });
    // The answer is queued before Press because the question comes while Press runs;
    // AllQuestionsAsked then confirms it came.
    t.Host().ExpectRiskyYesNo("do not all have the same missing-value codes", ui::Answer::No);
    Press(VarType, 1, 3);
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    // The changed maximum 100 with minimum 0 reaches every row as num=0_100, while the answer No
    // keeps each row's own codes.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(t.Vars().Cell(VarType, row), "num=0_100;");
    EXPECT_EQ(t.Vars().Cell(VarMissing, 1), "99");
    EXPECT_EQ(t.Vars().Cell(VarMissing, 2), "1_5");
    EXPECT_EQ(t.Vars().Cell(VarMissing, 3), "9");

    // New codes go into every row; the type, unchanged but different, only when the user agrees.
    t.Vars().SetCell(VarType, 3, "num=1_5;");
    DiscreteCodeWhenShown("7");
    WhileShown([](tablewindows::VariableTypeDialog& dialog) {
        // The missing-values button opens the missing dialog, where the handler registered above
        // enters code 7.
        dialog.missingValuesButton.Click();
        dialog.okButton.Click();
    });
    // The question quotes the first row's type, num=0_100; answering No keeps row 3's 1_5 while
    // the new code 7 goes to all rows.
    t.Host().ExpectRiskyYesNo("do not all have the same type.\nGive all of them the type \"num=0_100;\"?", ui::Answer::No);
    Press(VarType, 1, 3);
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(t.Vars().Cell(VarMissing, row), "7");
    EXPECT_EQ(t.Vars().Cell(VarType, 3), "num=1_5;");

    // The same situation answered Yes, so row 3 takes num=0_100.
    t.Host().ExpectRiskyYesNo("Give all of them the type", ui::Answer::Yes);
    WhileShown([](tablewindows::VariableTypeDialog& dialog) { dialog.okButton.Click(); });
    Press(VarType, 1, 3);
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
    EXPECT_EQ(t.Vars().Cell(VarType, 3), "num=0_100;");

    // Rows that agree already are not asked about.
    WhileShown([](tablewindows::VariableTypeDialog& dialog) { dialog.okButton.Click(); });
    Press(VarType, 1, 3);
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(t.Vars().Cell(VarType, row), "num=0_100;");
}

TEST_F(TypeDialog, MissingValueTextsFromTheDialog) {
    struct Case {
        int Choice;  // 2 discrete, 3 range
        std::array<const char*, 3> Edits;
        const char* Text;     // nullptr: refused
        const char* Message;  // the refusal
    };
    // Traced: the duplicate 9 is kept once; empty edits are skipped; a range writes low_high, then
    // its extra code after '/'; a code inside the range, a range with one end, or a high below the
    // low is refused; lo and HI are open ends written in upper case, and LO_HI covers every value,
    // so -7 falls inside it.
    const Case cases[] = {
        {2, {"9", "9", "8"}, "9/8", nullptr},
        {2, {"", "7", ""}, "7", nullptr},
        {2, {"1", "", "3"}, "1/3", nullptr},
        {2, {"1", "2;3", ""}, nullptr, "'2;3' is not a valid floating point value"},
        {3, {"1", "3", "9"}, "1_3/9", nullptr},
        {3, {"1", "3", "2"}, nullptr, "Error: the entered discrete value is within the specified range."},
        {3, {"1", "", ""}, nullptr, "Low or high value missing."},
        {3, {"3", "1", ""}, nullptr, "High value must be greater then low value."},
        {3, {"", "", "9"}, "9", nullptr},
        // Open ends, as an import brings them.
        {3, {"lo", "0", "9"}, "LO_0/9", nullptr},
        {3, {"5", "HI", ""}, "5_HI", nullptr},
        {3, {"HI", "5", ""}, nullptr, "High value must be greater then low value."},
        {3, {"LO", "HI", "-7"}, nullptr, "Error: the entered discrete value is within the specified range."},
    };
    for (const Case& c : cases) {
        // The marker shows whether AcceptMissingValues wrote into the type dialog's field, since a
        // refusal leaves it as it is.
        type.missingValues.Text = "unchanged";
        // Empty text resets the form before each case.
        missing.Fill("");
        // Row 0 holds the discrete edits and row 1 the range edits, so Choice - 2 picks the row of
        // the chosen form.
        ui::Edit* edits[2][3] = {{&missing.firstDiscrete, &missing.secondDiscrete, &missing.thirdDiscrete},
                                 {&missing.rangeLow, &missing.rangeHigh, &missing.rangeDiscrete}};
        (c.Choice == 2 ? missing.discreteMissingValues : missing.rangeMissingValues).Click();
        for (int i = 0; i < 3; ++i) edits[c.Choice - 2][i]->Text = c.Edits[static_cast<std::size_t>(i)];
        // Messages are cleared so a refusal is matched to its own case.
        t.Host().ClearMessages();
        missing.AcceptMissingValues();
        if (c.Text != nullptr) {
            EXPECT_EQ(type.missingValues.Text, c.Text);
        } else {
            EXPECT_EQ(type.missingValues.Text, "unchanged");
            EXPECT_TRUE(t.Host().MessageShown(c.Message)) << c.Message;
        }
    }
}

TEST_F(TypeDialog, AMissingValueTextOpensInItsForm) {
    // A range text fills low, high and the extra discrete code, and checks the range choice.
    missing.Fill("1_3/9");
    EXPECT_TRUE(missing.rangeMissingValues.Checked);
    EXPECT_EQ(missing.rangeLow.Text, "1");
    EXPECT_EQ(missing.rangeHigh.Text, "3");
    EXPECT_EQ(missing.rangeDiscrete.Text, "9");
    missing.Fill("LO_0");
    // Leaving the low field leaves LO as typed, and accepting gives the same text back.
    missing.rangeLow.OnExit();
    EXPECT_EQ(missing.rangeLow.Text, "LO") << "an open end stays as it is";
    missing.AcceptMissingValues();
    EXPECT_EQ(type.missingValues.Text, "LO_0");
    missing.Fill("7/8/9/10");
    EXPECT_TRUE(missing.discreteMissingValues.Checked);
    EXPECT_TRUE(missing.discretePanel.Visible);
    // Only three discrete edits exist, so of 7/8/9/10 they show 7, 8 and 9, while the type
    // dialog's parts list holds all four codes.
    EXPECT_EQ(missing.firstDiscrete.Text + missing.secondDiscrete.Text + missing.thirdDiscrete.Text, "789");
    EXPECT_EQ(type.missingValueParts.Items, (std::vector<std::string>{"7", "8", "9", "10"}));
}

}  // namespace
}  // namespace tesmora::test
