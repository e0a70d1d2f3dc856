// Enter and Escape in the dialogs: Escape cancels every dialog, with or without a Cancel button;
// Enter presses the default button, or does what the window's own key handling says.

#include <gtest/gtest.h>

#include "app/tablewindows/InsertCasesDialog.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

TEST(DialogKeys, EscapeCancelsADialogWithACancelButtonAndOneWithout) {
    TestTable t({{"a", {"1", "2"}}});
    t.f.Data().MarkUnchanged();
    tablewindows::InsertCasesDialog& insert = t.Program().Window<tablewindows::InsertCasesDialog>();
    t.Host().OnShowModal("TBeszurEForm", [&](ui::Form& form) {
        EXPECT_TRUE(ui::PressKey(form, ui::Key::Escape));
        return form.Result;
    });
    EXPECT_EQ(t.Host().ShowModal(insert), ui::ModalResult::Cancel);
    EXPECT_EQ(t.Data().RowCount(), 3) << "nothing was inserted";

    // The descriptive dialog has no Cancel button: Escape closes it as its close box does.
    descriptives::DescriptivesDialog& descriptives = t.Program().Window<descriptives::DescriptivesDialog>();
    t.Host().OnShowModal("TKijelolForm", [&](ui::Form& form) {
        EXPECT_TRUE(ui::PressKey(form, ui::Key::Escape));
        EXPECT_FALSE(form.Visible);
        return ui::ModalResult::None;
    });
    EXPECT_EQ(t.Host().ShowModal(descriptives), ui::ModalResult::Cancel);
    EXPECT_TRUE(t.f.Data().Unchanged());
}

TEST(DialogKeys, EnterPressesTheDefaultButton) {
    TestTable t({{"a", {"1", "2"}}});
    tablewindows::InsertCasesDialog& insert = t.Program().Window<tablewindows::InsertCasesDialog>();
    t.Host().OnShowModal("TBeszurEForm", [&](ui::Form& form) {
        insert.caseCount.Text = "2";
        EXPECT_TRUE(ui::PressKey(form, ui::Key::Enter));
        return form.Result;
    });
    EXPECT_EQ(t.Host().ShowModal(insert), ui::ModalResult::Ok);
    EXPECT_EQ(t.Data().RowCount(), 5) << "two cases were inserted";

    // A window without a default button leaves Enter to its controls.
    tablewindows::ValueLabelsDialog& labels = t.Program().Window<tablewindows::ValueLabelsDialog>();
    labels.OnKeyPreview = nullptr;
    EXPECT_FALSE(ui::PressKey(labels, ui::Key::Enter));
}

// The group-definition dialog sees Enter first, wherever the focus is: it adds the entry of the part
// shown and goes back to its first field; Escape still closes it.
TEST(DialogKeys, EnterInTheGroupDefinitionDialogAddsTheEntryOfThePartShown) {
    TestTable t({{"c", {"1"}, "", "codes"}, {"i", {"1"}, "", "intervals", "", "num=0_100;"}});
    tablewindows::ValueLabelsDialog& dialog = t.Program().Window<tablewindows::ValueLabelsDialog>();
    t.Host().OnShowModal("TCimkekForm", [&](ui::Form& form) {
        dialog.codeValue.Text = "1";
        dialog.codeLabel.Text = "male";
        EXPECT_TRUE(ui::PressKey(form, ui::Key::Enter));
        EXPECT_EQ(dialog.codeEntries.Items, std::vector<std::string>{"1=male;"});
        EXPECT_EQ(dialog.FocusRequest, &dialog.codeValue);
        EXPECT_EQ(form.Result, ui::ModalResult::None) << "Enter does not close the window";
        return form.Result;
    });
    t.Vars().Col = table::VarLabels;
    t.Vars().Row = 1;
    t.Vars().Selection = {table::VarLabels, 1, table::VarLabels, 1};
    t.f.Main().OpenVariableCellDialog();

    t.Host().OnShowModal("TCimkekForm", [&](ui::Form& form) {
        dialog.intervalFrom.Text = "0";
        dialog.intervalTo.Text = "10";
        dialog.groupName.Text = "low";
        EXPECT_TRUE(ui::PressKey(form, ui::Key::Enter));
        EXPECT_EQ(dialog.intervalEntries.Count(), 1);
        EXPECT_EQ(dialog.FocusRequest, &dialog.intervalFrom);
        // Escape does what Cancel does: the entry added goes only when the user agrees, and then
        // nothing is written.
        t.Host().ExpectRiskyYesNo("Do you want to exit however?", ui::Answer::Yes);
        EXPECT_TRUE(ui::PressKey(form, ui::Key::Escape));
        EXPECT_TRUE(t.Host().AllQuestionsAsked());
        return form.Result;
    });
    t.Vars().Row = 2;
    t.Vars().Selection = {table::VarLabels, 2, table::VarLabels, 2};
    t.f.Main().OpenVariableCellDialog();
    EXPECT_EQ(t.Vars().Cell(table::VarLabels, 2), "");
}

}  // namespace
}  // namespace tesmora::test
