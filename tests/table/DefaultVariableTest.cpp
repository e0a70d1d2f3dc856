#include <gtest/gtest.h>

#include "io/FileIo.hpp"
#include "table/InsertVariablesDialog.hpp"
#include "table/ValueLabelsDialog.hpp"
#include "table/DefaultVariableDialog.hpp"
#include "table/TestTable.hpp"
#include "table/VariableTypeDialog.hpp"

namespace tesmora::test {
namespace {

std::vector<std::string> DefaultTemplate(frame::Program& program) {
    const std::vector<std::string>& items = program.InsertVariablesDialog().defaultTemplate.Items;
    return {items.begin() + 3, items.begin() + 6};
}

TEST(DefaultVariable, AMissingFileIsWrittenAndAShortOneTakesDefaultsForWhatItLacks) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    table::DefaultVariableDialog& window = f.program->DefaultVariableDialog();
    const std::filesystem::path file = f.Frame().BaseDir / "default.var";
    EXPECT_EQ(io::ReadTextFile(file), (std::vector<std::string>{"num=0_0;", "", "nincs"}));
    EXPECT_EQ(window.ComboBox1.ItemIndex, 2);

    ProgramFixture::WriteFile(file, "num=1_5;\r\n");
    f.Recreate();
    ASSERT_TRUE(f.Start());
    table::DefaultVariableDialog& again = f.program->DefaultVariableDialog();
    EXPECT_EQ(again.tipus.Text, "num=1_5;");
    EXPECT_EQ(again.Edit1.Text, "");
    EXPECT_EQ(again.ComboBox1.ItemIndex, 2);
    EXPECT_EQ(DefaultTemplate(*f.program), (std::vector<std::string>{"num=1_5;", "", "nincs"}));
}

TEST(DefaultVariable, SavedInTheInterfaceLanguageAndReadBackInEither) {
    for (bool english : {true, false}) {
        TestTable t({TestVariable{"a", {"1"}}}, english);
        table::DefaultVariableDialog& window = t.Program().DefaultVariableDialog();
        window.ApplyKindWords();
        window.ComboBox1.SetItemIndex(0);
        window.Edit1.Text = "1=yes;/2=no;/";
        window.BitBtn1.Click();
        const std::string codes = english ? "codes" : "kódokkal";
        EXPECT_EQ(io::ReadTextFile(t.Frame().BaseDir / "default.var"),
                  (std::vector<std::string>{"num=0_0;", "1=yes;/2=no;/", codes}));
        window.ComboBox1.SetItemIndex(2);
        window.FormCreate();
        EXPECT_EQ(window.ComboBox1.ItemIndex, 0);

        table::InsertVariablesDialog& insert = t.Program().InsertVariablesDialog();
        t.Host().ShowModal(insert);
        insert.afterLastVariable.Click();
        insert.okButton.Click();
        EXPECT_EQ(t.Vars().Cell(table::VarLabels, 2), "1=yes;/2=no;/");
        EXPECT_EQ(t.Vars().Cell(table::VarGroupKind, 2), codes);
    }
}

TEST(DefaultVariable, KindAndLabelsMustFit) {
    TestTable t({TestVariable{"a", {"1"}}});
    table::DefaultVariableDialog& window = t.Program().DefaultVariableDialog();
    window.ApplyKindWords();

    window.Edit1.Text = "0_5=low;/";
    window.ComboBox1.SetItemIndex(1);
    t.Host().ExpectYesNo("Value labels are not OK for a coded variable", ui::Answer::No);
    window.ComboBox1.Choose(0);
    EXPECT_EQ(window.ComboBox1.ItemIndex, 1);
    EXPECT_EQ(window.Edit1.Text, "0_5=low;/");

    window.Edit1.Text = "1=a;/";
    t.Host().ExpectYesNo("Default variable has redundant value labels", ui::Answer::No);
    window.ComboBox1.Choose(2);
    EXPECT_EQ(window.ComboBox1.ItemIndex, 0);

    window.Edit1.Text.clear();
    window.ComboBox1.Choose(1);
    EXPECT_TRUE(t.Host().AllQuestionsAsked());
}

TEST(DefaultVariable, TheTypeAndLabelDialogsWriteIntoTheWindowAndCancelKeepsTheSavedTemplate) {
    TestTable t({TestVariable{"a", {"1"}}});
    table::DefaultVariableDialog& window = t.Program().DefaultVariableDialog();
    t.Host().OnShowModal("TTipusokForm", [](ui::Form& form) {
        auto& type = static_cast<table::VariableTypeDialog&>(form);
        EXPECT_FALSE(type.RadioButton3.Enabled) << "the default variable is numeric or a separator";
        type.Edit1.SetText("1");
        type.Edit2.SetText("7");
        type.Button1.Click();
        return form.Result;
    });
    window.BitBtn5Click();
    EXPECT_EQ(window.tipus.Text, "num=1_7;");

    window.ComboBox1.SetItemIndex(0);
    t.Host().OnShowModal("TCimkekForm", [](ui::Form& form) {
        auto& labels = static_cast<table::ValueLabelsDialog&>(form);
        labels.Edit1.Text = "1";
        labels.Edit2.Text = "one";
        labels.Button4.Click();
        labels.Button1.Click();
        return form.Result;
    });
    window.BitBtn6Click();
    EXPECT_EQ(window.Edit1.Text, "1=one;/");
    EXPECT_EQ(t.Vars().Cell(table::VarLabels, 1), "") << "the table is not touched";

    window.BitBtn2.Click();
    EXPECT_EQ(DefaultTemplate(t.Program()), (std::vector<std::string>{"num=0_0;", "", "nincs"}));
}

}  // namespace
}  // namespace tesmora::test
