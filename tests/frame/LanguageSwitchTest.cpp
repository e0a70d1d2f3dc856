/*
 * Drives the language buttons of a started program and checks that every window's words follow.
 * Helpers walk every form's control tree into a map of captions, hints and list items, keyed by
 * the dotted path of control names. Snapshots taken before and after a switch can then be compared
 * key by key. Further tests cover reset buttons and on/off switches found by their captions,
 * controls without a tag, and the two settings files rewritten on a switch. They also cover
 * missing or short caption files, star line breaks in hint lines, and visible dialogs that rebuild
 * their texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "app/Language.hpp"
#include "app/ReportViewer.hpp"
#include "app/tablewindows/GroupKindDialog.hpp"
#include "comparisons/ComparisonDialog.hpp"
#include "datamgmt/BivariateFunctionDialog.hpp"
#include "datamgmt/RandomVariableDialog.hpp"
#include "datamgmt/RecodeDialog.hpp"
#include "datamgmt/StatisticalFunctionDialog.hpp"
#include "datamgmt/UnivariateFunctionDialog.hpp"
#include "descriptives/DescriptivesDialog.hpp"
#include "io/FileIo.hpp"
#include "pattern/PatternDialog.hpp"
#include "rbridge/RAnalysisDialog.hpp"
#include "relations/RelationshipDialog.hpp"
#include "run/HintEditor.hpp"
#include "run/SwitchWords.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using ui::ControlKind;

// Everything a window shows in words: captions, hints and list items with their selection.
using Texts = std::map<std::string, std::string>;

// Button and BitBtn both read through ui::Button, Label and StaticText through ui::Label. Every
// other kind gives an empty string, so each control still gets a caption key.
std::string CaptionOf(const ui::Control& control) {
    switch (control.Kind()) {
        case ControlKind::Form: return static_cast<const ui::Form&>(control).Caption;
        case ControlKind::Button:
        case ControlKind::BitBtn: return static_cast<const ui::Button&>(control).Caption;
        case ControlKind::SpeedButton: return static_cast<const ui::SpeedButton&>(control).Caption;
        case ControlKind::Label:
        case ControlKind::StaticText: return static_cast<const ui::Label&>(control).Caption;
        case ControlKind::CheckBox: return static_cast<const ui::CheckBox&>(control).Caption;
        case ControlKind::RadioButton: return static_cast<const ui::RadioButton&>(control).Caption;
        case ControlKind::GroupBox: return static_cast<const ui::GroupBox&>(control).Caption;
        case ControlKind::Panel: return static_cast<const ui::Panel&>(control).Caption;
        case ControlKind::TabSheet: return static_cast<const ui::TabSheet&>(control).Caption;
        case ControlKind::MenuItem: return static_cast<const ui::MenuItem&>(control).Caption;
        default: return {};
    }
}

// Only these three kinds expose an item list; a null result means the control gets no items key.
const ui::ItemList* ItemsOf(const ui::Control& control) {
    switch (control.Kind()) {
        case ControlKind::ListBox: return &static_cast<const ui::ListBox&>(control);
        case ControlKind::ComboBox: return &static_cast<const ui::ComboBox&>(control);
        case ControlKind::RadioGroup: return &static_cast<const ui::RadioGroup&>(control);
        default: return nullptr;
    }
}

// Writes a caption and a hint entry for every control, and an items entry for list controls, then
// recurses depth first. Items are each followed by "|", then "#" and the selected index, e.g.
// items A and B with index 1 give "A|B|#1", so comparing entries also compares selections.
void Collect(const ui::Control& control, const std::string& path, Texts& texts) {
    texts[path + " caption"] = CaptionOf(control);
    texts[path + " hint"] = control.Hint;
    if (const ui::ItemList* list = ItemsOf(control)) {
        std::string items;
        for (const std::string& item : list->Items) items += item + "|";
        texts[path + " items"] = items + "#" + std::to_string(list->ItemIndex);
    }
    for (const ui::Control* child : control.Children()) Collect(*child, path + "." + child->Name(), texts);
}

Texts AllTexts(const Program& program) {
    Texts texts;
    // Each form is the root of its own paths, starting with the form's name.
    for (const ui::Form* form : program.Forms()) Collect(*form, form->Name(), texts);
    return texts;
}

// Non-default selections are set in many dialogs before the English snapshot, so the return to
// English must restore the chosen entries as well as the words.
TEST(LanguageSwitch, EnglishToHungarianAndBackRestoresEveryTextAndKeepsTheSelections) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    Program& program = *f.program;
    app::MainWindow& main = f.Main();
    main.englishButton.Click();
    ASSERT_TRUE(f.Frame().UiEnglish);
    // The entries chosen here are checked by their Hungarian text below.
    program.Window<relations::RelationshipDialog>().analysis.SetItemIndex(3);
    program.Window<comparisons::ComparisonDialog>().analysis.SetItemIndex(2);
    program.Window<descriptives::DescriptivesDialog>().analysis.SetItemIndex(4);
    program.Window<datamgmt::RandomVariableDialog>().distributions.ItemIndex = 5;
    program.Window<datamgmt::StatisticalFunctionDialog>().statistic.SetItemIndex(6);
    program.Window<datamgmt::UnivariateFunctionDialog>().usedFunction.SetItemIndex(8);
    program.Window<datamgmt::BivariateFunctionDialog>().usedFunction.SetItemIndex(1);
    program.Window<pattern::PatternDialog>().fusionMethod.SetItemIndex(6);
    program.Window<pattern::PatternDialog>().clusterDistance.SetItemIndex(1);
    program.Window<rbridge::RAnalysisDialog>().linkageMethod.SetItemIndex(7);
    program.Window<rbridge::RAnalysisDialog>().divisiveDistance.SetItemIndex(5);
    main.groupKindBox.SetItemIndex(1);
    const Texts english = AllTexts(program);

    main.hungarianButton.Click();
    ASSERT_FALSE(f.Frame().UiEnglish);
    const Texts hungarian = AllTexts(program);
    EXPECT_EQ(main.fileMenu.Caption, "Fájl");
    EXPECT_EQ(main.casesDropDownInsertItem.Caption, "Új esetek beillesztése") << "the drop-down item shares Tag 26";
    EXPECT_TRUE(main.multipleRegressionItem.Hint.starts_with("Többszörös"));
    EXPECT_EQ(main.editModeButton.Caption, "S&zerkesztés");
    EXPECT_EQ(program.Window<relations::RelationshipDialog>().analysis.Text, "Itemanalízis");
    EXPECT_EQ(program.Window<datamgmt::RandomVariableDialog>().distributions.CurrentText(), "Poisson");
    EXPECT_EQ(program.Window<pattern::PatternDialog>().fusionMethod.Text, "Béta-flexibilis");
    EXPECT_EQ(program.Window<rbridge::RAnalysisDialog>().linkageMethod.Text, "Mcquitty");
    EXPECT_EQ(program.Window<rbridge::RAnalysisDialog>().divisiveDistance.Text, "Minkowski");
    EXPECT_EQ(main.groupKindBox.Text, "övezetekkel");
    std::size_t changed = 0;
    // hungarian.at throws for a key absent from the Hungarian snapshot, so both snapshots must
    // hold the same controls. More than 300 of the texts must differ.
    for (const auto& [key, text] : english) changed += hungarian.at(key) != text ? 1 : 0;
    EXPECT_GT(changed, 300u);

    main.englishButton.Click();
    const Texts back = AllTexts(program);
    // Every English entry, including each "#index" of a list, must come back exactly.
    for (const auto& [key, text] : english) EXPECT_EQ(back.at(key), text) << key;
    EXPECT_EQ(program.Window<datamgmt::BivariateFunctionDialog>().usedFunction.Items.back(), "")
        << "the English list has an empty fifth entry";
}

// The report viewer's find bar and complete-output buttons and the group-kind choice speak the
// language of the screen.
TEST(LanguageSwitch, TheViewersFindBarAndButtonsAndTheGroupKindChoiceFollowTheLanguage) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::ReportViewer& viewer = f.program->Window<app::ReportViewer>();
    tablewindows::GroupKindDialog& groupKind = f.program->Window<tablewindows::GroupKindDialog>();
    // The struct holds references to the Caption strings, not copies, so each check after a click
    // reads the current caption.
    const struct {
        const std::string& Caption;
        const char* English;
        const char* Hungarian;
    } captions[] = {
        {viewer.findLabel.Caption, "Text to find:", "Keresett szöveg:"},
        {viewer.findNextButton.Caption, "Find next", "Következő keresése"},
        {viewer.caseSensitive.Caption, "Case sensitive", "Kis- és nagybetű különbözik"},
        {viewer.replaceLabel.Caption, "Replace with:", "Csere erre:"},
        {viewer.replaceButton.Caption, "Replace", "Csere"},
        {viewer.replaceAllButton.Caption, "Replace all", "Mindet cseréli"},
        {viewer.saveAndExitButton.Caption, "Save output and exit", "Output mentése és kilépés"},
        {viewer.exitWithoutSavingButton.Caption, "Exit without saving", "Kilépés mentés nélkül"},
        {groupKind.withoutGroups.Caption, "none", "nincs"},
    };
    // Starting with Hungarian, then English, then Hungarian again checks each direction of the
    // switch, the first one from the start state.
    for (bool english : {false, true, false}) {
        (english ? f.Main().englishButton : f.Main().hungarianButton).Click();
        for (const auto& caption : captions) EXPECT_EQ(caption.Caption, english ? caption.English : caption.Hungarian);
    }
}

// The caption without its accelerator sign.
std::string WithoutAccelerator(std::string caption) {
    // Every '&' goes, e.g. "S&zerkesztés" becomes "Szerkesztés".
    std::erase(caption, '&');
    return caption;
}

// Every button that empties a dialog's lists says so in one word, capitalised, in Hungarian.
TEST(LanguageSwitch, EveryResetButtonReadsAlaphelyzetInHungarian) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // In English the reset buttons can be found by the caption "Reset" or "reset".
    f.Main().englishButton.Click();
    std::vector<const ui::Button*> resets;
    // The walk calls itself, so it is held in a std::function rather than a plain lambda.
    const std::function<void(const ui::Control&)> walk = [&](const ui::Control& control) {
        for (const ui::Control* child : control.Children()) {
            if (child->Kind() == ControlKind::Button || child->Kind() == ControlKind::BitBtn) {
                const auto& button = static_cast<const ui::Button&>(*child);
                const std::string caption = WithoutAccelerator(button.Caption);
                if (caption == "Reset" || caption == "reset") resets.push_back(&button);
            }
            walk(*child);
        }
    };
    for (const ui::Form* form : f.program->Forms()) walk(*form);
    // The pointers found in English are checked again after the Hungarian switch, so the same
    // buttons are tested.
    ASSERT_GE(resets.size(), 10u);
    f.Main().hungarianButton.Click();
    for (const ui::Button* button : resets) EXPECT_EQ(WithoutAccelerator(button->Caption), "Alaphelyzet") << button->Name();
}

// Every switch of every window, with the state its caption shows.
std::vector<std::pair<const ui::StaticText*, SwitchState>> Switches(const Program& program) {
    std::vector<std::pair<const ui::StaticText*, SwitchState>> switches;
    const std::function<void(const ui::Control&)> walk = [&](const ui::Control& control) {
        for (const ui::Control* child : control.Children()) {
            if (child->Kind() == ControlKind::StaticText) {
                const auto& text = static_cast<const ui::StaticText&>(*child);
                // A StaticText counts as a switch only when its caption survives the round trip:
                // reading its state and building the caption for that state in English (true) or
                // Hungarian (false) gives the caption back. Labels that do not map back drop out.
                const bool isSwitch = text.Caption == SwitchCaption(SwitchStateOf(text.Caption), true) ||
                                      text.Caption == SwitchCaption(SwitchStateOf(text.Caption), false);
                if (isSwitch) switches.emplace_back(&text, SwitchStateOf(text.Caption));
            }
            walk(*child);
        }
    };
    for (const ui::Form* form : program.Forms()) walk(*form);
    return switches;
}

TEST(LanguageSwitch, EverySwitchShowsTheWordsOfTheLanguageAndKeepsItsState) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.Main().englishButton.Click();
    Program& program = *f.program;
    auto& relationship = program.Window<relations::RelationshipDialog>();
    // Two toggles are clicked once so that not every switch is at its starting state.
    ui::Fire(relationship.saveEstimateToggle.OnClick);
    ui::Fire(relationship.jaccardToggle.OnClick);
    const auto english = Switches(program);
    ASSERT_GE(english.size(), 20u);
    for (const auto& [text, state] : english) EXPECT_EQ(text->Caption, SwitchCaption(state, true)) << text->Name();

    f.Main().hungarianButton.Click();
    // One click gave " Igen "; the Jaccard toggle shows a third state, " Ha szignif. ".
    EXPECT_EQ(relationship.saveEstimateToggle.Caption, " Igen ");
    EXPECT_EQ(relationship.jaccardToggle.Caption, " Ha szignif. ");
    EXPECT_EQ(program.Window<comparisons::ComparisonDialog>().distributionSwitch.Caption, " Nem ");
    // Closing without a run is "Cancel" in the relationship dialog as in the others.
    EXPECT_EQ(relationship.cancelButton.Caption, program.Window<comparisons::ComparisonDialog>().cancelButton.Caption);
    EXPECT_EQ(relationship.cancelButton.Caption, "Mégse");
    // Each switch must show the Hungarian caption of the state it had in English, so the switch
    // keeps every state.
    for (const auto& [text, state] : english) EXPECT_EQ(text->Caption, SwitchCaption(state, false)) << text->Name();
    // A click in Hungarian turns the switch and keeps to the language.
    ui::Fire(relationship.saveEstimateToggle.OnClick);
    // Each further click moves a toggle to its next state: the save toggle to " Nem ", the Jaccard
    // toggle to " Igen ".
    EXPECT_EQ(relationship.saveEstimateToggle.Caption, " Nem ");
    ui::Fire(relationship.jaccardToggle.OnClick);
    EXPECT_EQ(relationship.jaccardToggle.Caption, " Igen ");
    auto& descriptives = program.Window<descriptives::DescriptivesDialog>();
    ui::Fire(descriptives.saveStandardizedSwitch.OnClick);
    EXPECT_EQ(descriptives.saveStandardizedSwitch.Caption, " Igen ");
    // Turning on the standardised saving also shows its kind panel.
    EXPECT_TRUE(descriptives.standardizedKindPanel.Visible);

    f.Main().englishButton.Click();
    EXPECT_EQ(relationship.saveEstimateToggle.Caption, " No ");
    EXPECT_EQ(relationship.jaccardToggle.Caption, " Yes ");
    EXPECT_EQ(descriptives.saveStandardizedSwitch.Caption, " Yes ");
    // No switch is lost or gained after two switches.
    EXPECT_EQ(Switches(program).size(), english.size());
}

TEST(LanguageSwitch, TheHypotheticalValueWindowFollowsTheLanguageAndAnswersRightClicks) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    descriptives::HypotheticalValuesDialog& window = f.program->Window<descriptives::HypotheticalValuesDialog>();
    f.Main().englishButton.Click();
    EXPECT_EQ(window.cancelButton.Caption, "Cancel");
    f.Main().hungarianButton.Click();
    EXPECT_EQ(window.cancelButton.Caption, "Mégse");
    // The right-click handler must be set before it is called; its balloon text follows the
    // current language.
    ASSERT_TRUE(window.cancelButton.OnRightClick);
    window.cancelButton.OnRightClick();
    EXPECT_EQ(window.BalloonRequest.Text, "Az ablak bezárása változtatás nélkül");
}

TEST(LanguageSwitch, ControlsWithoutATagKeepTheirDesignedCaption) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    for (bool english : {true, false, true}) {
        (english ? main.englishButton : main.hungarianButton).Click();
        // Untagged controls keep their designed captions in both languages, while the Down state
        // of the flags shows which language is active.
        EXPECT_EQ(main.fileSeparator1.Caption, "-");
        EXPECT_EQ(main.productItem.Caption, "X * Y");
        EXPECT_EQ(main.englishButton.Caption, "English");
        EXPECT_EQ(main.englishButton.Down, english) << "the active language's flag is pressed";
        EXPECT_EQ(main.hungarianButton.Down, !english);
    }
}

TEST(LanguageSwitch, BothSettingsFilesAreRewrittenWithTheVersionValuesUnchanged) {
    ProgramFixture f;
    ProgramFixture::WriteFile(f.ProgDir() / "Tesmora.cfg",
                              "nyelv=angol;\r\nLastModEv=2024;\r\nLastModHo=07;\r\nLastModNap=15;\r\nVerNum=3.2;\r\n");
    ASSERT_TRUE(f.Start());
    ASSERT_TRUE(f.Frame().UiEnglish);
    // Both settings files are deleted after start, so the switch must write them anew from the
    // values held in memory.
    std::filesystem::remove(f.ProgDir() / "Tesmora.cfg");
    std::filesystem::remove(f.ProgDir() / "r_path.cfg");

    f.Main().switchLanguageKey.Click();
    EXPECT_FALSE(f.Frame().UiEnglish);
    // ReadTextFile gives the lines without their CR LF ends; the version values come back as read,
    // and only the language line changes.
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "Tesmora.cfg"),
              (std::vector<std::string>{"nyelv=magyar;", "LastModEv=2024;", "LastModHo=07;", "LastModNap=15;",
                                        "VerNum=3.2;"}));
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "r_path.cfg"),
              (std::vector<std::string>{"font_size=10;", "R_prog_path=;"}));
    f.Main().switchLanguageKey.Click();
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "Tesmora.cfg")->front(), "nyelv=angol;");
}

TEST(LanguageSwitch, TheQuestionnaireSiteSettingIsReadAndKept) {
    ProgramFixture f;
    ProgramFixture::WriteFile(f.ProgDir() / "Tesmora.cfg",
                              "nyelv=angol;\r\nVerNum=3.2;\r\nQuestionnaireSite=https://q.example.org/;\r\n");
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.Frame().QuestionnaireSite, "https://q.example.org/");
    f.Main().switchLanguageKey.Click();
    // The site read at start is written back as the last line.
    EXPECT_EQ(io::ReadTextFile(f.Frame().BaseDir / "Tesmora.cfg")->back(), "QuestionnaireSite=https://q.example.org/;");
}

TEST(LanguageSwitch, AMissingLanguageFileKeepsTheCaptionsAndSaysSoOnce) {
    ProgramFixture f;
    std::filesystem::remove(f.ProgDir() / "language" / "magyar.cap");
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    // The missing caption file is reported in exactly one message at start.
    ASSERT_EQ(f.host.Messages().size(), 1u);
    EXPECT_NE(f.host.Messages()[0].Text.find("magyar.cap: a fájl hiányzik"), std::string::npos);
    // Without magyar.cap the menu keeps its designed caption, while its hint still comes from the
    // Hungarian hint file.
    EXPECT_EQ(main.fileMenu.Caption, "File") << "the designed caption";
    EXPECT_TRUE(main.fileMenu.Hint.starts_with("Fájl|")) << "the hint file was there";
    EXPECT_EQ(main.dataPage.Caption, "Adattáblázat");

    f.host.ClearMessages();
    main.englishButton.Click();
    // Switching to English loads angol.cap without a further message.
    EXPECT_TRUE(f.host.Messages().empty());
    EXPECT_EQ(main.fileMenu.Caption, "File");
    EXPECT_TRUE(main.exitItem.Hint.starts_with("Exit|"));
}

TEST(LanguageSwitch, TagsBeyondTheEndOfAShortFileKeepTheirCaptions) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    std::vector<std::string> lines = io::ReadTextFile(f.ProgDir() / "language" / "angol.cap").value();
    // Cuts the English caption file to its first 100 lines, so higher tags have no line.
    lines.resize(100);
    ASSERT_TRUE(io::WriteTextFile(f.ProgDir() / "language" / "angol.cap", lines));
    f.host.ClearMessages();

    main.englishButton.Click();
    ASSERT_EQ(f.host.Messages().size(), 1u);
    // One message names the short file, and the rest of the switch still runs.
    EXPECT_NE(f.host.Messages()[0].Text.find("angol.cap: no line for Tag"), std::string::npos);
    EXPECT_EQ(main.exitItem.Caption, "Exit");
    EXPECT_EQ(main.dataMenu.Caption, "Data");
    // The file menu keeps its Hungarian caption because its tag has no line, while its hint comes
    // from the English hint file.
    EXPECT_EQ(main.fileMenu.Caption, "Fájl") << "Tag 129 is beyond the file's end";
    EXPECT_TRUE(main.fileMenu.Hint.starts_with("File|"));
    EXPECT_EQ(main.dataPage.Caption, "Data matrix") << "the rest of the switch is done";
    EXPECT_EQ(main.variableGrid.Cell(1, 0), "Short name");
}

TEST(LanguageSwitch, AStarInAHintLineIsALineBreak) {
    // Each '*' becomes CR LF, a trailing one as well; a line without stars is returned unchanged.
    EXPECT_EQ(HintStarToNewLine("Exit*now|Leaves*the program*"), "Exit\r\nnow|Leaves\r\nthe program\r\n");
    EXPECT_EQ(HintStarToNewLine("plain|text"), "plain|text");

    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    std::vector<std::string> hints = io::ReadTextFile(f.ProgDir() / "language" / "angol.hnt").value();
    hints[12] = "Exit*now|Leaves*the program";
    ASSERT_TRUE(io::WriteTextFile(f.ProgDir() / "language" / "angol.hnt", hints));
    f.Main().englishButton.Click();
    EXPECT_EQ(f.Main().exitItem.Hint, "Exit\r\nnow|Leaves\r\nthe program");
    // The hint editor lists the line as stored, stars included.
    EXPECT_EQ(f.program->Window<run::HintEditor>().currentHints.Items[12], "Exit*now|Leaves*the program");
}

TEST(LanguageSwitch, OpenDialogsRebuildTheirTextsAndTheRecodeWindowFollowsItsMode) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    Program& program = *f.program;
    comparisons::ComparisonDialog& comparison = program.Window<comparisons::ComparisonDialog>();
    comparison.Visible = true;
    comparison.analysis.SetItemIndex(0);
    // The analysis shown comes from the frame's analysis code, not from the index just set, once
    // the visible dialog is activated again by the switch.
    f.Frame().AnalysisCode = 24;
    f.Main().englishButton.Click();
    EXPECT_EQ(comparison.analysis.Text, "Two-way mixed ANOVA") << "a visible dialog is activated again";

    f.Frame().RecodeMode = "different";
    f.Main().hungarianButton.Click();
    // The "different" mode gives the caption for recoding into a new variable.
    EXPECT_EQ(program.Window<datamgmt::RecodeDialog>().Caption, "Változók értékeinek átkódolása (új változóba)");
    f.Frame().RecodeMode = "count";
    f.Main().englishButton.Click();
    // With the mode "count" the switch does not set the caption, so the Hungarian one from before
    // stays.
    EXPECT_EQ(program.Window<datamgmt::RecodeDialog>().Caption, "Változók értékeinek átkódolása (új változóba)")
        << "count leaves it";
}

}  // namespace
}  // namespace tesmora::run
