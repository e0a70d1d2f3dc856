/*
 * Tests of the program's service windows, each started from a fresh ProgramFixture and driven
 * through its controls as a user would. Most tests cover the help-notes window: where its notes
 * and help files lie for each topic and language, when it writes notes, and how a read-only
 * program folder sends them to a user copy. The others check that only exact language names are
 * taken from the configuration, that the cell editor splits and rejoins cells at '|', the
 * cell-check switch, the clipboard analyser's character codes, the missing-value test window, the
 * variable help window and the notepad shortcut. Results are read from the frame's paths, the
 * host's shown forms and messages, and the windows' fields.
 */
#include <gtest/gtest.h>

#include "app/CellCheckWindow.hpp"
#include "app/CellEditor.hpp"
#include "app/ClipboardAnalyser.hpp"
#include "app/MissingValueTestWindow.hpp"
#include "app/Notepad.hpp"
#include "app/OutputFormatWindow.hpp"
#include "app/VariableHelpWindow.hpp"
#include "app/tablewindows/VariableInfo.hpp"
#include "run/Config.hpp"
#include "run/HelpNotesWindow.hpp"
#include "run/HelpTopic.hpp"
#include "run/UserCopies.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;

// Opens the help window beside the output-format window as the user does, types the lines and
// closes it with the button given.
void TypeNotes(ProgramFixture& f, const std::vector<std::string>& lines, ui::BitBtn HelpNotesWindow::* button) {
    // The window is fetched before ShowHelp so the test can check it turns visible. ASSERT_TRUE
    // returns from this void helper early if it does not.
    HelpNotesWindow& help = f.program->Window<run::HelpNotesWindow>();
    f.program->Window<app::OutputFormatWindow>().ShowHelp();
    ASSERT_TRUE(help.Visible);
    help.notesText.SetLines(lines);
    (help.*button).Click();
    EXPECT_FALSE(help.Visible);
}

TEST(HelpWindow, OpensBesideTheOtherWindowsAndSavesItsNotesAtEveryCloseAndAtAChangeOfTopic) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    TypeNotes(f, {"first note", "második sor"}, &HelpNotesWindow::cancelButton);
    const std::filesystem::path notes = f.Frame().LangDir / "megj" / "OutPut.hlp";
    EXPECT_EQ(f.Frame().NotesPath, notes);
    EXPECT_EQ(f.host.ShownModeless(), std::vector<std::string>{"THelpForm"});
    // The file is written with CRLF line ends and the accented letter as the single byte 0xE1, not
    // as UTF-8.
    EXPECT_EQ(ProgramFixture::ReadFile(notes), "first note\r\nm\xE1sodik sor\r\n") << "cancelling keeps the typed notes";

    HelpNotesWindow& help = f.program->Window<run::HelpNotesWindow>();
    f.program->Window<app::OutputFormatWindow>().ShowHelp();
    EXPECT_EQ(help.notesText.Lines, (std::vector<std::string>{"first note", "második sor"}));
    EXPECT_EQ(help.Caption, "Ide írhatja saját megjegyzéseit.");

    // An unchanged text is not written again.
    std::filesystem::remove(notes);
    // Removing the file and saving again writes nothing, so "changed" is judged against the text
    // the window loaded, not against the file.
    help.SaveChangedNotes();
    EXPECT_FALSE(std::filesystem::exists(notes));

    // Another window's Help turns the open window to its topic; the notes typed so far stay with theirs.
    help.notesText.SetLines({"changed"});
    // Turning the open window to another topic first writes the old topic's edited text, then
    // loads the new topic's notes.
    f.program->Window<app::Notepad>().ShowHelp();
    EXPECT_EQ(ProgramFixture::ReadFile(notes), "changed\r\n");
    EXPECT_TRUE(help.notesText.Lines.empty()) << "the notepad's topic has no notes yet";
    EXPECT_TRUE(help.Visible);
}

TEST(HelpWindow, AfterAnRAnalysisOtherWindowsKeepTheirOwnTopic) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // Even with the frame's analysis code at 75, the output-format window's own topic decides both
    // paths. Nothing is written to help/sr5.hlp.
    f.Frame().AnalysisCode = 75;
    TypeNotes(f, {"output notes"}, &HelpNotesWindow::saveAndExitButton);
    EXPECT_TRUE(std::filesystem::exists(f.Frame().LangDir / "megj" / "OutPut.hlp"));
    EXPECT_FALSE(std::filesystem::exists(f.Frame().LangDir / "help" / "sr5.hlp"));
    EXPECT_EQ(f.Frame().HelpPath, f.Frame().LangDir / "help" / "OutPut.hlp");
}

TEST(HelpWindow, NotesOfAReadOnlyProgramFolderGoToTheUsersCopyAndAreReadFromThere) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // As when the program folder cannot be written: the work folder is the user's.
    f.Frame().BaseDir = f.UserDataDir() / "";
    TypeNotes(f, {"mine"}, &HelpNotesWindow::saveAndExitButton);
    // UserCopyPath keeps the path below the language folder and moves it under BaseDir. No message
    // is shown, and the next ShowHelp reads the notes back from that copy.
    const std::filesystem::path copy = UserCopyPath(f.Frame(), f.Frame().LangDir / "megj" / "OutPut.hlp");
    EXPECT_EQ(copy, f.Frame().BaseDir / "language" / "magyar" / "megj" / "OutPut.hlp");
    EXPECT_EQ(ProgramFixture::ReadFile(copy), "mine\r\n");
    EXPECT_TRUE(f.host.Messages().empty());

    f.program->Window<app::OutputFormatWindow>().ShowHelp();
    EXPECT_EQ(f.program->Window<run::HelpNotesWindow>().notesText.Lines, std::vector<std::string>{"mine"});
}

TEST(HelpWindow, TheNotepadsTopicLiesInTheWorkFolder) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.program->Window<app::Notepad>().ShowHelp();
    // The notepad's topic lies under BaseDir itself, not under the language folder like the
    // output-format topic.
    EXPECT_EQ(f.Frame().NotesPath, f.Frame().BaseDir / "megj" / "notesz.hlp");
    EXPECT_EQ(f.Frame().HelpPath, f.Frame().BaseDir / "help" / "notesz.hlp");
}

TEST(Configuration, OnlyTheTwoKnownLanguageNamesAreTaken) {
    // Only the exact lower-case "angol" selects English. The path-like name and the upper-case one
    // fall back to Hungarian, and LangDir stays inside ProgDir/language in every case.
    for (const auto& [name, english] : {std::pair{"angol", true}, {"magyar", false}, {"../../x", false}, {"ANGOL", false}}) {
        ProgramFixture f;
        ProgramFixture::WriteFile(f.ProgDir() / TesmoraCfgName, std::string("nyelv=") + name + ";\r\n");
        ASSERT_TRUE(f.Start());
        EXPECT_EQ(f.Frame().UiEnglish, english) << name;
        EXPECT_TRUE(f.Frame().LangName == "angol" || f.Frame().LangName == "magyar" || f.Frame().LangName.empty())
            << name;
        EXPECT_EQ(f.Frame().LangDir, f.ProgDir() / "language" / (english ? "angol" : "magyar"));
    }
}

TEST(CellEditor, ABarredCellOpensAsLinesAndIsWrittenBackUnchanged) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    main.dataGrid.SetSize(4, 5);
    main.variableGrid.SetSize(table::VarColumnCount, 4);
    // The editor shows "two|words" as two lines, and Apply joins the three edited lines back with
    // '|'.
    main.dataGrid.SetCell(2, 3, "two|words");
    main.dataGrid.SelectCell(2, 3);
    f.host.OnShowModal("TCellaEditForm", [](ui::Form& window) {
        auto& editor = static_cast<app::CellEditor&>(window);
        EXPECT_EQ(editor.cellLines.Lines, (std::vector<std::string>{"two", "words"}));
        editor.cellLines.SetLines({"two", "words", "more"});
        editor.applyButton.Click();
        return editor.Result;
    });
    main.OpenDataCell();
    EXPECT_EQ(main.dataGrid.Cell(2, 3), "two|words|more");

    // A cancelled edit returns ModalResult::Cancel and its lines are dropped.
    f.host.OnShowModal("TCellaEditForm", [](ui::Form& window) {
        static_cast<app::CellEditor&>(window).cellLines.SetLines({"ignored"});
        return ui::ModalResult::Cancel;
    });
    main.OpenDataCell();
    EXPECT_EQ(main.dataGrid.Cell(2, 3), "two|words|more") << "cancelled, the cell stays";
}

TEST(CellCheckSwitch, ApplySetsTheEntryCheckInTheLanguageOfTheWindow) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::CellCheckWindow& form = f.program->Window<app::CellCheckWindow>();
    // Captions follow UiEnglish only when FormActivate runs again, which is why it is called after
    // each language change.
    f.Frame().UiEnglish = true;
    form.FormActivate();
    EXPECT_EQ(form.onButton.Caption, "ON");
    EXPECT_TRUE(form.offButton.Checked);
    form.onButton.Click();
    form.applyButton.Click();
    EXPECT_TRUE(f.Frame().CellControlOn);
    f.Frame().UiEnglish = false;
    form.FormActivate();
    EXPECT_EQ(form.applyButton.Caption, "Alkalmaz");
    form.offButton.Click();
    // ApplySwitch is called directly here and has the same effect as clicking Apply.
    form.ApplySwitch();
    EXPECT_FALSE(f.Frame().CellControlOn);
}

TEST(ClipboardAnalyser, ListsTheCodeOfEveryCharacter) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::ClipboardAnalyser& form = f.program->Window<app::ClipboardAnalyser>();
    f.host.SetClipboardText("a\tb\r\n\xC5\x91");  // ő
    form.pasteButton.Click();
    EXPECT_EQ(form.plainTextCodes.Items, (std::vector<std::string>{"97", "9", "98", "13", "10", "337"}));
    // The plain-text list keeps both 13 and 10 of the line break; the rich-text list keeps 13
    // only. The two UTF-8 bytes of ő become a single code, 337.
    EXPECT_EQ(form.richTextCodes.Items, (std::vector<std::string>{"97", "9", "98", "13", "337"}));
    EXPECT_EQ(app::CharacterCodes("\xFF" "a"), (std::vector<std::string>{"255", "97"})) << "a malformed byte is shown as it is";
}

}  // namespace
}  // namespace tesmora::run

namespace tesmora::run {
namespace {

TEST(MissingValueTest, TellsWhetherAValueIsAMissingCodeOfTheVariable) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    app::MainWindow& main = f.Main();
    main.variableGrid.SetSize(table::VarColumnCount, 3);
    // Variable 2's missing-code cell is "9/99", and variable 1 has none. "9x" is also answered as
    // missing, while "2.5" as a variable number is refused with a message that names it.
    main.variableGrid.SetCell(table::VarMissing, 2, "9/99");
    app::MissingValueTestWindow& form = f.program->Window<app::MissingValueTestWindow>();
    form.FormActivate();
    for (const auto& [number, value, answer] :
         {std::tuple{"2", "99", "Hiányzó adat"}, {"2", "9x", "Hiányzó adat"}, {"2", "98", "Ez nem hiányzó adat"},
          {"1", "99", "Ez nem hiányzó adat"}, {"2.5", "9", "Nem szám: 2.5"}}) {
        f.host.ClearMessages();
        form.variableNumber.Text = number;
        form.testedValue.Text = value;
        form.checkButton.Click();
        // Each check must show exactly one message, the answer itself.
        ASSERT_EQ(f.host.Messages().size(), 1u);
        EXPECT_EQ(f.host.Messages()[0].Text, answer) << number << " " << value;
    }
}

}  // namespace
}  // namespace tesmora::run

namespace tesmora::run {
namespace {

TEST(HelpWindow, TheLanguageSwitchMovesTheTopicToTheOtherLanguageFolder) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    f.program->Window<app::OutputFormatWindow>().ShowHelp();
    // The switch moves the output-format topic's notes and help paths into the angol folder.
    f.Main().SwitchToEnglish();
    EXPECT_EQ(f.Frame().NotesPath, f.ProgDir() / "language" / "angol" / "megj" / "OutPut.hlp");
    EXPECT_EQ(f.Frame().HelpPath, f.ProgDir() / "language" / "angol" / "help" / "OutPut.hlp");
    // Switching back after opening the notepad leaves its BaseDir topic untouched, because that
    // topic does not depend on the language.
    f.program->Window<app::Notepad>().ShowHelp();
    f.Main().SwitchToHungarian();
    EXPECT_EQ(f.Frame().NotesPath, f.Frame().BaseDir / "megj" / "notesz.hlp") << "the notepad's topic stays";
}

TEST(VariableHelpWindow, ShowsTheHelpOfTheVariableShownLastFromTheToolbar) {
    ProgramFixture f;
    ASSERT_TRUE(f.Start());
    ui::StringGrid& vars = f.Main().variableGrid;
    vars.SetCell(table::VarShortName, 1, "age");
    // The help text is split at backslashes; the trailing one adds no empty line, giving two
    // lines.
    vars.SetCell(table::VarHelp, 1, "Age in years\\at entry\\");
    tablewindows::ShowVariableInfo(*f.program, 1);
    app::VariableHelpWindow& window = f.program->Window<app::VariableHelpWindow>();
    EXPECT_EQ(window.Caption, "age");
    EXPECT_EQ(window.helpText.Lines, (std::vector<std::string>{"Age in years", "at entry"}));
    EXPECT_TRUE(window.helpText.ReadOnly);

    // The toolbar button shows the help window again, and its Down state is released once the
    // window closes.
    f.Main().variableHelpButton.Click();
    EXPECT_EQ(f.host.ShownForms().back(), "TSugoForm");
    EXPECT_FALSE(f.Main().variableHelpButton.Down) << "closing the window releases the button";
}

TEST(Notepad, CtrlF1BringsItUp) {
    test::ProgramFixture f;
    ASSERT_TRUE(f.Start());
    // The shortcut is checked as text, and clicking the key's item opens only the notepad.
    EXPECT_EQ(f.Main().showNotepadKey.ShortCut, "Ctrl+F1");
    f.Main().showNotepadKey.Click();
    EXPECT_EQ(f.host.ShownForms(), std::vector<std::string>{"TNoteszForm"});
}

}  // namespace
}  // namespace tesmora::run
