/*
 * Tests the hint text helpers and four editing features: the hint editor, the right-click hint on
 * a control, the list editor and the help file editor. A stored hint line is "short|long", where
 * each "*" in the long part becomes a CRLF line break when shown. When BaseDir points at the user
 * data folder, the editors write the user's copies there, and the shipped files in the program
 * folder stay as they were. Modal windows are driven by callbacks registered with OnShowModal
 * under the form's class name; a callback clicks buttons and returns the form's Result.
 */
#include <gtest/gtest.h>

#include "app/HelpFileEditor.hpp"
#include "app/OutputFormatWindow.hpp"
#include "run/HintEditor.hpp"
#include "run/ListEditor.hpp"
#include "run/UserCopies.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;

// Text before "|" is the short hint and text after it the long hint; without a bar, both equal the
// whole text.
TEST(HintLines, ShortAndLongPartsAndTheirLineBreaks) {
    EXPECT_EQ(ShortHintOf("Open|Opens a file*of any kind"), "Open");
    EXPECT_EQ(LongHintOf("Open|Opens a file*of any kind"), "Opens a file\r\nof any kind");
    EXPECT_EQ(ShortHintOf("no bar"), "no bar");
    EXPECT_EQ(LongHintOf("no bar"), "no bar");
    // HintLine joins a short hint and long-hint lines back into the stored form, turning each line
    // break into "*".
    EXPECT_EQ(HintLine("Open", {"Opens a file", "of any kind"}), "Open|Opens a file*of any kind");
}

TEST(HintEditor, ATwoLineLongHintIsSavedAsOneLineAndShownAsTwoAgain) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // The program folder is read-only here: the saved files are the user's copies.
    f.Frame().BaseDir = f.UserDataDir() / "";
    HintEditor& editor = f.program->Window<run::HintEditor>();
    // The callback runs when OpenAt shows the editor; the title is the Tag edited, here "3".
    f.host.OnShowModal("THintEdForm", [](ui::Form& window) {
        auto& hints = static_cast<HintEditor&>(window);
        EXPECT_EQ(hints.Caption, "3") << "the title names the Tag edited";
        hints.englishCaption.SetText("Open it");
        hints.englishShortHint.SetText("Open");
        hints.englishLongHint.SetLines({"first line", "second line"});
        // Editing English shows the English and the overall change markers but not the Hungarian
        // one; saving English hides its own marker.
        EXPECT_TRUE(hints.englishChanged.Visible);
        EXPECT_TRUE(hints.anyChanged.Visible);
        EXPECT_FALSE(hints.hungarianChanged.Visible);
        hints.englishSaveButton.Click();
        EXPECT_FALSE(hints.englishChanged.Visible);
        hints.saveAndExitButton.Click();
        return hints.Result;
    });
    editor.OpenAt(3);

    const std::filesystem::path shipped = f.ProgDir() / "language" / "angol.hnt";
    // UserCopyPath maps a shipped file under the program folder to the same relative path under
    // the user data folder.
    const std::filesystem::path copy = UserCopyPath(f.Frame(), shipped);
    ASSERT_EQ(copy, f.UserDataDir() / "language" / "angol.hnt");
    std::optional<std::vector<std::string>> saved = io::ReadTextFile(copy);
    ASSERT_TRUE(saved && saved->size() > 3);
    EXPECT_EQ((*saved)[3], "Open|first line*second line");
    EXPECT_NE(ProgramFixture::ReadFile(shipped).find("Open a data file|"), std::string::npos) << "shipped file untouched";
    // The caption edit goes to the .cap copy at the same line index as the hint.
    EXPECT_EQ((*io::ReadTextFile(UserCopyPath(f.Frame(), f.ProgDir() / "language" / "angol.cap")))[3], "Open it");
    EXPECT_FALSE(std::filesystem::exists(f.UserDataDir() / "language" / "swedish.hnt")) << "an empty language is not written";

    // A new program reads the user's copies: the editor and the language walk show the edit.
    f.Recreate();
    ASSERT_TRUE(f.Start());
    f.Frame().BaseDir = f.UserDataDir() / "";
    f.Main().SwitchToEnglish();
    EXPECT_EQ(f.Main().openItem.Caption, "Open it");
    // The shown hint keeps the bar, and its long part has the CRLF in place of the "*".
    EXPECT_EQ(f.Main().openItem.Hint, "Open|first line\r\nsecond line");
    HintEditor& again = f.program->Window<run::HintEditor>();
    again.englishHints.ItemIndex = 3;
    // Choosing item 3 fills the edit fields from the user's copies; Swedish has no files, so its
    // field stays empty and no message is shown.
    again.EnglishHintChosen();
    EXPECT_EQ(again.englishLongHint.Lines, (std::vector<std::string>{"first line", "second line"}));
    EXPECT_EQ(again.englishShortHint.Text, "Open");
    EXPECT_EQ(again.swedishShortHint.Text, "") << "no Swedish files: empty, and no message";
    EXPECT_TRUE(f.host.Messages().empty());
}

TEST(RightClickHint, WithHintEditDownTheCaptionIsCopiedAndTheEditorOpensAtTheTag) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::OutputFormatWindow& output = f.program->Window<app::OutputFormatWindow>();
    // Without the hint edit switch, a right click shows only the long hint in a balloon beside the
    // control.
    output.htmlFormat.Tag = 24;
    output.htmlFormat.Hint = "Find|Finds a text\r\nin the table";
    ASSERT_TRUE(output.htmlFormat.OnRightClick);

    output.htmlFormat.OnRightClick();
    EXPECT_EQ(output.BalloonRequest.At, &output.htmlFormat) << "shown beside the control, not in a message box";
    EXPECT_EQ(output.BalloonRequest.Text, "Finds a text\r\nin the table") << "the long hint alone";
    EXPECT_TRUE(f.host.Messages().empty());
    EXPECT_TRUE(f.host.ShownForms().empty());

    // With the switch down, the control's caption goes to the clipboard and the hint editor opens
    // at the control's Tag, 24.
    output.hintEditSwitch.Down = true;
    output.htmlFormat.OnRightClick();
    EXPECT_EQ(f.host.ClipboardText(), "HTML");
    EXPECT_EQ(f.host.ShownForms(), std::vector<std::string>{"THintEdForm"});
    EXPECT_EQ(f.program->Window<run::HintEditor>().Caption, "24");
    EXPECT_EQ(f.program->Window<run::HintEditor>().englishHints.ItemIndex, 24);
}

TEST(ListEditor, OkWritesTheNamedFileAndNoneWritesNothing) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    ListEditor& editor = f.program->Window<run::ListEditor>();
    // Clicks OK in the shown list editor and returns its result.
    const auto pressOk = [](ui::Form& window) {
        auto& list = static_cast<ListEditor&>(window);
        list.okButton.Click();
        return list.Result;
    };
    f.host.OnShowModal("TListEdForm", pressOk);
    // The name "none" means no file: OK only closes, saving is disabled, and the upload folder
    // stays empty.
    editor.ListEditFile = "none";
    editor.listText.SetLines({"shown only"});
    EXPECT_EQ(f.host.ShowModal(editor), ui::ModalResult::Ok);
    EXPECT_EQ(editor.okButton.Caption, "Bezárás") << "in the language of the program";
    EXPECT_FALSE(editor.saveItem.Enabled);
    EXPECT_TRUE(std::filesystem::is_empty(f.Frame().BaseDir / "upload"));

    const std::filesystem::path sites = f.Frame().BaseDir / "upload" / "websites.txt";
    // With a real path, OK writes each line followed by CRLF, and its caption says it saves too.
    editor.ListEditFile = sites.string();
    editor.listText.SetLines({"a.example", "b.example"});
    f.host.ShowModal(editor);
    EXPECT_EQ(editor.okButton.Caption, "Mentés és bezárás!");
    EXPECT_EQ(ProgramFixture::ReadFile(sites), "a.example\r\nb.example\r\n");

    // A file that cannot be written keeps the window open with its lines.
    editor.ListEditFile = (f.Frame().BaseDir / "no-such-folder" / "x.txt").string();
    EXPECT_NE(f.host.ShowModal(editor), ui::ModalResult::Ok);
    EXPECT_TRUE(f.host.MessageShown("A fájl mentése nem sikerült"));

    // After the switch to English, both OK captions come in English, chosen again by whether a
    // file is named.
    f.Main().englishButton.Click();
    editor.ListEditFile = sites.string();
    f.host.ShowModal(editor);
    EXPECT_EQ(editor.okButton.Caption, "Save and slose!");
    editor.ListEditFile = "none";
    f.host.ShowModal(editor);
    EXPECT_EQ(editor.okButton.Caption, "Close");
}

TEST(HelpFileEditor, AFileOfOneLanguageLoadsThereAndPromptsInTheOthers) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.Frame().BaseDir = f.UserDataDir() / "";
    // Without the help files the program ships, one English file of the test's own.
    for (const char* language : {"angol", "magyar"})
        std::filesystem::remove_all(f.ProgDir() / "language" / language / "help");
    const std::filesystem::path english = f.ProgDir() / "language" / "angol" / "help" / "topic.hlp";
    ProgramFixture::WriteFile(english, "English help\r\n");
    app::HelpFileEditor& editor = f.program->Window<app::HelpFileEditor>();
    // FormActivate fills each language's file list from the program folder.
    editor.FormActivate();
    ASSERT_EQ(editor.englishFiles.Items, std::vector<std::string>{"topic.hlp"});
    EXPECT_TRUE(editor.hungarianFiles.Items.empty());

    editor.englishFiles.ItemIndex = 0;
    // Clicking the English file loads its text there; the other languages show the prompt, have no
    // selection, and keep saving disabled.
    ui::Fire(editor.englishFiles.OnClick);
    EXPECT_EQ(editor.englishText.Lines, std::vector<std::string>{"English help"});
    EXPECT_EQ(editor.hungarianText.Lines, std::vector<std::string>{"Enter your text and save it!"});
    EXPECT_EQ(editor.swedishText.Lines, std::vector<std::string>{"Enter your text and save it!"});
    EXPECT_EQ(editor.hungarianFiles.ItemIndex, -1);
    EXPECT_FALSE(editor.hungarianSaveButton.Enabled);

    // Editing the Hungarian text enables its save; saving disables it again and lists the new
    // file.
    editor.hungarianText.SetLines({"Magyar súgó"});
    EXPECT_TRUE(editor.hungarianSaveButton.Enabled);
    editor.hungarianSaveButton.Click();
    EXPECT_FALSE(editor.hungarianSaveButton.Enabled);
    const std::filesystem::path hungarian = f.UserDataDir() / "language" / "magyar" / "help" / "topic.hlp";
    // The saved file has one byte for each accented letter, not the two-byte UTF-8 form of the
    // source literal, and it is written only under the user data folder.
    EXPECT_EQ(ProgramFixture::ReadFile(hungarian), "Magyar s\xFAg\xF3\r\n");
    EXPECT_EQ(editor.hungarianFiles.Items, std::vector<std::string>{"topic.hlp"}) << "the new file is listed";
    EXPECT_FALSE(std::filesystem::exists(f.ProgDir() / "language" / "magyar" / "help" / "topic.hlp"));
}

}  // namespace
}  // namespace tesmora::run
