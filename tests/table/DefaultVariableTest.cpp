/*
 * Tests the default variable dialog and the default.var file in the base directory. The file holds
 * three lines: type, value labels and group kind. A missing file is written with default values,
 * and a short file takes defaults for the lines it lacks. The kind word is saved in the interface
 * language and read back in either. The dialog asks before a kind and labels that do not fit
 * together. Its type and label sub-dialogs write only into the window. The insert variables dialog
 * uses the saved values as its template.
 */
#include <gtest/gtest.h>

#include "app/tablewindows/DefaultVariableDialog.hpp"
#include "app/tablewindows/InsertVariablesDialog.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "io/FileIo.hpp"
#include "table/TestTable.hpp"

namespace tesmora::test {
namespace {

// Items 3 to 5 of the insert dialog's template are the three default lines, so the list must hold
// at least six items.
std::vector<std::string> DefaultTemplate(run::Program& program) {
    const std::vector<std::string>& items = program.Window<tablewindows::InsertVariablesDialog>().defaultTemplate.Items;
    return {items.begin() + 3, items.begin() + 6};
}

// Group kind item 2 is the none kind, "nincs", which is also the third line of the file written at
// first start.
TEST(DefaultVariable, AMissingFileIsWrittenAndAShortOneTakesDefaultsForWhatItLacks) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    tablewindows::DefaultVariableDialog& window = f.program->Window<tablewindows::DefaultVariableDialog>();
    const std::filesystem::path file = f.Frame().BaseDir / "default.var";
    EXPECT_EQ(io::ReadTextFile(file), (std::vector<std::string>{"num=0_0;", "", "nincs"}));
    EXPECT_EQ(window.groupKind.ItemIndex, 2);

    // A file with only the type line keeps that type. Its labels come out empty and its kind is
    // none.
    ProgramFixture::WriteFile(file, "num=1_5;\r\n");
    f.Recreate();
    ASSERT_TRUE(f.Start());
    tablewindows::DefaultVariableDialog& again = f.program->Window<tablewindows::DefaultVariableDialog>();
    EXPECT_EQ(again.defaultType.Text, "num=1_5;");
    EXPECT_EQ(again.defaultLabels.Text, "");
    EXPECT_EQ(again.groupKind.ItemIndex, 2);
    EXPECT_EQ(DefaultTemplate(*f.program), (std::vector<std::string>{"num=1_5;", "", "nincs"}));
}

// Item 0 is the codes kind. It is saved as "codes" or "kódokkal" depending on the interface
// language.
TEST(DefaultVariable, SavedInTheInterfaceLanguageAndReadBackInEither) {
    for (bool english : {true, false}) {
        TestTable t({TestVariable{"a", {"1"}}}, english);
        tablewindows::DefaultVariableDialog& window = t.Program().Window<tablewindows::DefaultVariableDialog>();
        window.ApplyKindWords();
        window.groupKind.SetItemIndex(0);
        window.defaultLabels.Text = "1=yes;/2=no;/";
        window.saveButton.Click();
        const std::string codes = english ? "codes" : "kódokkal";
        EXPECT_EQ(io::ReadTextFile(t.Frame().BaseDir / "default.var"),
                  (std::vector<std::string>{"num=0_0;", "1=yes;/2=no;/", codes}));
        // FormCreate reads the file again, so the changed selection goes back to the saved item 0.
        window.groupKind.SetItemIndex(2);
        window.FormCreate();
        EXPECT_EQ(window.groupKind.ItemIndex, 0);

        // A variable inserted after the last one gets the saved labels and kind in its table row,
        // which is row 2.
        tablewindows::InsertVariablesDialog& insert = t.Program().Window<tablewindows::InsertVariablesDialog>();
        t.Host().ShowModal(insert);
        insert.afterLastVariable.Click();
        insert.okButton.Click();
        EXPECT_EQ(t.Vars().Cell(table::VarLabels, 2), "1=yes;/2=no;/");
        EXPECT_EQ(t.Vars().Cell(table::VarGroupKind, 2), codes);
    }
}

// Items 0, 1 and 2 are codes, intervals and none. Answering No to a question keeps the earlier
// kind. With empty labels any kind is taken without a question.
TEST(DefaultVariable, KindAndLabelsMustFit) {
    TestTable t({TestVariable{"a", {"1"}}});
    tablewindows::DefaultVariableDialog& window = t.Program().Window<tablewindows::DefaultVariableDialog>();
    window.ApplyKindWords();

    window.defaultLabels.Text = "0_5=low;/";
    window.groupKind.SetItemIndex(1);
    t.Host().ExpectRiskyYesNo("Value labels are not OK for a coded variable", ui::Answer::No);
    window.groupKind.Choose(0);
    EXPECT_EQ(window.groupKind.ItemIndex, 1);
    EXPECT_EQ(window.defaultLabels.Text, "0_5=low;/");

    window.defaultLabels.Text = "1=a;/";
    t.Host().ExpectRiskyYesNo("Default variable has redundant value labels", ui::Answer::No);
    window.groupKind.Choose(2);
    EXPECT_EQ(window.groupKind.ItemIndex, 0);

    window.defaultLabels.Text.clear();
    window.groupKind.Choose(1);
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
}

// The type dialog gets only a numeric range, so its minimum 1 and maximum 7 come back as
// "num=1_7;".
TEST(DefaultVariable, TheTypeAndLabelDialogsWriteIntoTheWindowAndCancelKeepsTheSavedTemplate) {
    TestTable t({TestVariable{"a", {"1"}}});
    tablewindows::DefaultVariableDialog& window = t.Program().Window<tablewindows::DefaultVariableDialog>();
    t.Host().OnShowModal("TTipusokForm", [](ui::Form& form) {
        auto& type = static_cast<tablewindows::VariableTypeDialog&>(form);
        EXPECT_FALSE(type.textType.Enabled) << "the default variable is numeric or a separator";
        type.minimumField.SetText("1");
        type.maximumField.SetText("7");
        type.okButton.Click();
        return form.Result;
    });
    window.EditType();
    EXPECT_EQ(window.defaultType.Text, "num=1_7;");

    window.groupKind.SetItemIndex(0);
    t.Host().OnShowModal("TCimkekForm", [](ui::Form& form) {
        auto& labels = static_cast<tablewindows::ValueLabelsDialog&>(form);
        labels.codeValue.Text = "1";
        labels.codeLabel.Text = "one";
        labels.addCodeButton.Click();
        labels.okButton.Click();
        return form.Result;
    });
    // A click into the label field acts as its "..." button.
    window.defaultLabels.OnClick();
    EXPECT_EQ(window.defaultLabels.Text, "1=one;/");
    EXPECT_EQ(t.Vars().Cell(table::VarLabels, 1), "") << "the table is not touched";

    // Cancel drops what the sub-dialogs wrote, and the insert template keeps the saved default
    // lines.
    window.cancelButton.Click();
    EXPECT_EQ(DefaultTemplate(t.Program()), (std::vector<std::string>{"num=0_0;", "", "nincs"}));
}

}  // namespace
}  // namespace tesmora::test
