/*
 * Drives the output-format window and the text file editor through the fixture's host, which
 * answers modal windows and questions with scripted callbacks and records clipboard text and
 * opened documents. The format tests check that a choice reaches the frame, lasts across runs but
 * not across restarts, and that help points into the language folder. The editor test covers
 * loading, copying in both modes and saving.
 */
#include <gtest/gtest.h>

#include "app/OutputFormatWindow.hpp"
#include "run/ReportFrame.hpp"
#include "run/TextFileEditor.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;

// Shows the output-format window, checks the button named and closes it with OK or otherwise.
void ChooseFormat(ProgramFixture& f, bool html, bool ok) {
    // The callback stands in for the user: it clicks one radio button, then either clicks OK and
    // returns the form's own result, or returns Cancel without touching OK.
    f.host.OnShowModal("TOutputForm", [html, ok](ui::Form& window) {
        auto& form = static_cast<app::OutputFormatWindow&>(window);
        (html ? form.htmlFormat : form.textFormat).Click();
        if (ok) form.okButton.Click();
        return ok ? form.Result : ui::ModalResult::Cancel;
    });
    f.host.ShowModal(f.program->Window<app::OutputFormatWindow>());
}

TEST(OutputFormat, TheChoiceHoldsForTheNextRunsUntilTheProgramEnds) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::OutputFormatWindow& form = f.program->Window<app::OutputFormatWindow>();
    EXPECT_FALSE(form.hintEditSwitch.Visible) << "the first activation hides the hint-edit switches";
    // FormActivate sets the radio buttons from the frame's current format, which starts as text.
    form.FormActivate();
    EXPECT_TRUE(form.textFormat.Checked);
    EXPECT_FALSE(form.htmlFormat.Checked);

    ChooseFormat(f, true, true);
    EXPECT_EQ(f.Frame().OutputFormat, ReportFormat::Html);
    ASSERT_TRUE(OpenOutput(*f.program, "Run"));
    ASSERT_TRUE(CloseOutput(*f.program));
    // With Html chosen, showing the report must open exactly one document, the .html report in the
    // output folder.
    ShowReport(*f.program);
    EXPECT_EQ(f.host.OpenedDocuments(), std::vector<std::filesystem::path>{f.Frame().OutputDir / "vemi_akt.html"});

    form.FormActivate();
    EXPECT_TRUE(form.htmlFormat.Checked);
    EXPECT_FALSE(form.textFormat.Checked);
    ChooseFormat(f, false, false);
    EXPECT_EQ(f.Frame().OutputFormat, ReportFormat::Html) << "only OK changes the format";
    ChooseFormat(f, false, true);
    EXPECT_EQ(f.Frame().OutputFormat, ReportFormat::Text);

    ChooseFormat(f, true, true);
    // Recreate builds a new program, so the Html choice made just before must not carry into the
    // next start.
    f.Recreate();
    ASSERT_TRUE(f.Start());
    EXPECT_EQ(f.Frame().OutputFormat, ReportFormat::Text) << "every start begins with text reports";
}

TEST(OutputFormat, HelpNamesTheOutputTopicInTheLanguageFolder) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.program->Window<app::OutputFormatWindow>().ShowHelp();
    EXPECT_EQ(f.Frame().NotesPath, f.Frame().LangDir / "megj" / "OutPut.hlp");
    EXPECT_EQ(f.Frame().HelpPath, f.Frame().LangDir / "help" / "OutPut.hlp");
}

TEST(TextEditor, ShowsCopiesAndSavesAFile) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    TextFileEditor& editor = f.program->Window<run::TextFileEditor>();
    const std::filesystem::path file = f.Path("part_1.kvd");
    // The lines end in CRLF, and loading must give two lines without the line ends.
    ProgramFixture::WriteFile(file, "\xD6sszes\tK\xF5\r\nm\xE1sodik\r\n");
    ASSERT_TRUE(editor.LoadFile(file));
    EXPECT_EQ(editor.fileText.Lines, (std::vector<std::string>{"Összes\tKő", "második"}));
    EXPECT_FALSE(editor.fileText.WordWrap);
    EXPECT_TRUE(editor.copyWholeTextItem.Enabled);
    EXPECT_FALSE(editor.copySelectionItem.Enabled);

    // Offsets count bytes: "Összes" plus the tab is 8 bytes because Ö takes two, and 3 bytes cover
    // K and the two-byte ő.
    editor.fileText.Select(8, 3);
    EXPECT_FALSE(editor.copyWholeTextItem.Enabled);
    EXPECT_TRUE(editor.copySelectionItem.Enabled);
    editor.copySelectionItem.Click();
    EXPECT_EQ(f.host.ClipboardText(), "Kő");
    editor.fileText.Select(0, 0);
    editor.copyWholeTextItem.Click();
    // Copying the whole text joins the lines with a bare newline, not CRLF.
    EXPECT_EQ(f.host.ClipboardText(), "Összes\tKő\nmásodik");
    EXPECT_TRUE(editor.copySelectionItem.Enabled) << "the whole text is selected now";

    const std::filesystem::path saved = f.Path("copy.txt");
    // The first save dialog is cancelled, so no file may appear; the second answers with a path,
    // and the saved bytes must match the loaded file's bytes.
    f.host.ExpectQuestion(ui::QuestionKind::SaveFile, "", ui::kCancelled);
    editor.saveAsItem.Click();
    EXPECT_FALSE(std::filesystem::exists(saved));
    f.host.ExpectQuestion(ui::QuestionKind::SaveFile, "", saved.string());
    editor.saveAsItem.Click();
    EXPECT_EQ(ProgramFixture::ReadFile(saved), ProgramFixture::ReadFile(file));

    // A failed load returns false and keeps the text loaded before.
    EXPECT_FALSE(editor.LoadFile(f.Path("missing.txt")));
    EXPECT_EQ(editor.fileText.Lines.size(), 2u) << "the last text stays";
}

}  // namespace
}  // namespace tesmora::run
