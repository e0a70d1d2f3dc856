/*
 * Drives the descriptive-statistics dialog through a RunTable and checks what it leaves on the
 * frame, the host and the variable table: help and notes paths, hints and the hint editor on right
 * clicks, multiplier steps, group definitions, popup-menu captions in both languages, and the
 * description line. Each test builds its own table from the variables below, so no dialog state
 * carries from one test to the next. The host records shown forms and messages, and the checks
 * read them afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/tablewindows/GroupKindDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "io/FileIo.hpp"
#include "run/UserCopies.hpp"
#include "stats/DescriptiveRun.hpp"
#include "table/DataTable.hpp"

namespace tesmora::descriptives {
namespace {

using test::Lines;
using test::RunTable;
using test::TestVariable;

const TestVariable kScores{"score", {"2.5", "3.1", "4.7", "5.0"}};
// Coded variable with a group definition of kind "codes", which the hint test expects to appear as
// "2: Group def. with codes".
const TestVariable kSex{"sex", {"1", "1", "2", "2"}, "1=male;/2=female;/", "codes"};

TEST(DescriptivesDialog, HelpOpensTheTopicOfTheDialog) {
    RunTable t({kScores});
    t.Dialog().ShowHelp();
    // Help and notes use the same topic file name, one under the help folder and one under megj.
    EXPECT_EQ(t.Frame().HelpPath, t.Frame().LangDir / "help" / "alapstat.hlp");
    EXPECT_EQ(t.Frame().NotesPath, t.Frame().LangDir / "megj" / "alapstat.hlp");
}

TEST(DescriptivesDialog, ARightClickShowsTheLongHintOrOpensTheHintEditor) {
    RunTable t({kScores});
    DescriptivesDialog& dialog = t.Dialog();
    // The text after the bar is the long hint that a right click shows as a balloon; with the
    // hint-edit switch down, the same click opens the hint editor form instead.
    dialog.resetButton.Hint = "Reset|Offers every variable again";
    ASSERT_TRUE(dialog.resetButton.OnRightClick);
    dialog.resetButton.OnRightClick();
    EXPECT_EQ(dialog.BalloonRequest.Text, "Offers every variable again");
    dialog.hintEditSwitch.Down = true;
    dialog.resetButton.OnRightClick();
    EXPECT_EQ(t.Host().ShownForms().back(), "THintEdForm");
}

TEST(DescriptivesDialog, ARightClickOnTheMultipliersButtonsStepsByOne) {
    RunTable t({kScores});
    DescriptivesDialog& dialog = t.Dialog();
    dialog.classMultiplier.Text = "5.5";
    // The plus step lands on the next whole number rather than adding one: 5.5 gives 6, two minus
    // steps give 4, and 1.5 minus one gives 1.
    dialog.multiplierPlus.OnRightClick();
    EXPECT_EQ(dialog.classMultiplier.Text, "6") << "6, not 6.5";
    dialog.multiplierMinus.OnRightClick();
    dialog.multiplierMinus.OnRightClick();
    EXPECT_EQ(dialog.classMultiplier.Text, "4");
    dialog.classMultiplier.Text = "1.5";
    dialog.multiplierMinus.OnRightClick();
    EXPECT_EQ(dialog.classMultiplier.Text, "1");
    EXPECT_TRUE(dialog.BalloonRequest.Text.empty()) << "no hint";
}

TEST(DescriptivesDialog, ARightClickOnAnOfferedVariableOpensItsGroupDefinition) {
    RunTable t({kScores, kSex});
    DescriptivesDialog& dialog = t.Dialog();
    const int sex = dialog.offeredVariables.IndexOf("sex");
    ASSERT_GE(sex, 0);
    const int score = dialog.offeredVariables.IndexOf("score");
    // Index -1 lies off the items, and row 1 is the score variable, whose kind cell now holds text
    // that is no kind word; neither case may open a form.
    dialog.offeredVariables.OnItemRightClick(-1);
    t.Vars().SetCell(table::VarGroupKind, 1, "something else");
    dialog.offeredVariables.OnItemRightClick(score);
    EXPECT_TRUE(t.Host().ShownForms().empty()) << "off the items, or a kind text that is no kind word";
    t.Vars().SetCell(table::VarGroupKind, 1, "none");
    dialog.offeredVariables.OnItemRightClick(score);
    // Kind "none" opens the group-kind dialog with the without-groups choice set.
    EXPECT_TRUE(t.Program().Window<tablewindows::GroupKindDialog>().withoutGroups.Checked);

    dialog.offeredVariables.OnItemRightClick(sex);
    // Two forms are expected: one from the score click with kind "none" and one from the sex
    // click.
    EXPECT_EQ(t.Host().ShownForms(), (std::vector<std::string>{"TGDvalForm", "TGDvalForm"}));
    EXPECT_EQ(dialog.offeredVariables.SelectedItems(), std::vector<std::string>{"sex"});
    tablewindows::GroupKindDialog& kinds = t.Program().Window<tablewindows::GroupKindDialog>();
    EXPECT_EQ(kinds.variableName.Caption, "sex");
    EXPECT_TRUE(kinds.withCodes.Checked);
    // The variable table's cursor moves to the labels column on sex's row.
    EXPECT_EQ(t.Vars().Col, table::VarLabels);
    EXPECT_EQ(t.Vars().Cell(table::VarShortName, t.Vars().Row), "sex");
}

// The mouse resting on a variable of any of the three lists shows its long name and group definition.
TEST(DescriptivesDialog, TheMouseOverAListedVariableShowsItsLongNameAndGroupDefinition) {
    RunTable t({kScores, kSex});
    DescriptivesDialog& dialog = t.Dialog();
    // Row 2 is sex; its long name becomes the first hint line, followed by the group-definition
    // line.
    t.Vars().SetCell(table::VarLongName, 2, "Sex of the respondent");
    const int sex = dialog.offeredVariables.IndexOf("sex");
    ASSERT_GE(sex, 0);
    EXPECT_EQ(dialog.offeredVariables.ItemHint(sex), "Sex of the respondent\n2: Group def. with codes");
    t.Choose({"sex"});
    ASSERT_EQ(dialog.analysedVariables.Count(), 1);
    EXPECT_EQ(dialog.analysedVariables.ItemHint(0), "Sex of the respondent\n2: Group def. with codes");
    ASSERT_TRUE(dialog.conditionVariable.ItemHint);
}

TEST(DescriptivesDialog, PopupMenusSetScaleTypesAndOpenTheHypotheticalValues) {
    RunTable t({kScores, kSex});
    DescriptivesDialog& d = t.Dialog();
    EXPECT_EQ(d.scaleTypes.ContextMenu, &d.scaleTypeMenu);
    EXPECT_EQ(d.hypotheticalValues.ContextMenu, &d.hypotheticalValueMenu);
    t.Choose({"score", "sex"});
    // Only the second row is selected, so the discrete item changes sex alone, while the "all"
    // item changes every row.
    d.scaleTypes.SetSelected(0, false);
    d.scaleTypes.SetSelected(1, true);
    d.discreteItem.Click();
    EXPECT_EQ(d.scaleTypes.Items, (std::vector<std::string>{"continuous", "discrete"}));
    d.allGroupDefinedItem.Click();
    EXPECT_EQ(d.scaleTypes.Items, (std::vector<std::string>{"group.def.", "group.def."}));

    // A language switch re-activates the dialog: the menus and the listed types follow.
    t.Frame().UiEnglish = false;
    // Reactivation after the language switch rewrites both the menu captions and the listed scale
    // types.
    d.FormActivate();
    EXPECT_EQ(d.scaleTypes.Items, (std::vector<std::string>{"csop.def.", "csop.def."}));
    const std::vector<std::pair<const ui::MenuItem*, std::string>> hungarian = {
        {&d.continuousItem, "folytonos"},      {&d.discreteItem, "diszkrét"},
        {&d.groupDefinedItem, "csop.def."},    {&d.allContinuousItem, "mind folytonos"},
        {&d.allDiscreteItem, "mind diszkrét"}, {&d.allGroupDefinedItem, "mind csop.def."},
        {&d.whatIsThisItem, "Mi ez?"},         {&d.hypotheticalValueItem, "Hipotetikus érték"}};
    for (const auto& [item, caption] : hungarian) EXPECT_EQ(item->Caption, caption) << item->Name();
    d.allContinuousItem.Click();
    EXPECT_EQ(d.scaleTypes.Items, (std::vector<std::string>{"folytonos", "folytonos"}));

    d.whatIsThisItem.Click();
    ASSERT_FALSE(t.Host().Messages().empty());
    EXPECT_TRUE(t.Host().Messages().back().Text.starts_with("Hogyan kezelik"));

    std::string shownCaption;
    // The stub records the caption and cancels, so no hypothetical value is stored; the caption
    // names the selected row's variable.
    t.Host().OnShowModal("THypValForm", [&](ui::Form& form) {
        shownCaption = form.Caption;
        return ui::ModalResult::Cancel;
    });
    d.hypotheticalValues.SetSelected(1, true);
    d.hypotheticalValueItem.Click();
    EXPECT_EQ(shownCaption, "A hipotetikus érték, változó: sex");
}

TEST(DescriptivesDialog, TheDescriptionLineIsEditedAsOneLineAndSavedToTheUsersCopy) {
    RunTable t({kScores});
    DescriptivesDialog& d = t.Dialog();
    // As when the program folder cannot be written: the work folder is the user's.
    t.Frame().BaseDir = t.f.UserDataDir() / "";
    const std::filesystem::path shipped = t.Frame().LangDir / "help" / "alaps.inf";
    const Lines lines = {"basic", "detailed", "frequencies", "tests", "normality"};
    std::filesystem::create_directories(shipped.parent_path());
    ASSERT_TRUE(io::WriteTextFile(shipped, lines));
    // Code 13 selects the third line of the file, "frequencies".
    t.Frame().AnalysisCode = 13;
    d.FormActivate();
    EXPECT_EQ(d.description.Lines, (Lines{"frequencies"}));

    // A line break typed into it is refused with the message and taken out.
    d.description.SetText("class\nes");
    ASSERT_FALSE(t.Host().Messages().empty());
    EXPECT_EQ(t.Host().Messages().back().Text, "You cannot use the ENTER key in this window!");
    EXPECT_EQ(d.description.Lines, (Lines{"classes"}));

    d.description.SetText("counts and classes");
    d.SaveDescription();
    // Saving leaves the shipped file unchanged and writes a user copy that replaces only the third
    // line.
    EXPECT_EQ(io::ReadTextFile(shipped), lines);
    const Lines saved = {"basic", "detailed", "counts and classes", "tests", "normality"};
    EXPECT_EQ(io::ReadTextFile(run::UserCopyPath(t.Frame(), shipped)), saved);

    // The user's copy is what the dialog reads from then on.
    d.descriptionLines.Clear();
    d.FormActivate();
    EXPECT_EQ(d.description.Lines, (Lines{"counts and classes"}));
}

}  // namespace
}  // namespace tesmora::descriptives
