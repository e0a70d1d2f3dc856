/*
 * Tests the report viewer window by driving it inside a started program and checking what it
 * shows, asks, writes and opens. The Viewer helper starts a ProgramFixture and sets the screen
 * language. It then either runs a whole report through OpenOutput and CloseOutput, or writes the
 * last report file and activates the form so the form loads it. Each test calls the form's methods
 * or clicks its buttons. It then checks the fixture's headless host (shown forms, messages,
 * expected yes/no questions, opened documents, clipboard, busy state) and the files left on disk.
 * The fixture must start before FrameState is touched, and a report file must be on disk before
 * FormActivate reads it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/ReportViewer.hpp"
#include "frame/WorkbookCells.hpp"
#include "io/FileIo.hpp"
#include "run/ReportFrame.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using Lines = std::vector<std::string>;

// A started program whose report viewer is at hand.
struct Viewer {
    // EXPECT rather than ASSERT, so a failed start is reported and the test goes on; later checks
    // then fail on their own.
    explicit Viewer(bool english = true) {
        EXPECT_TRUE(f.Start());
        // False gives the Hungarian texts that several tests check word for word.
        f.Frame().UiEnglish = english;
    }
    app::ReportViewer& Form() { return f.program->Window<app::ReportViewer>(); }
    FrameState& Frame() { return f.Frame(); }
    std::filesystem::path Output(const std::string& name) { return Frame().OutputDir / name; }

    // A whole run whose module writes the lines; the report as it stands on disk.
    Lines Run(const std::string& title, const Lines& body) {
        // OpenOutput and CloseOutput frame the module's lines, so the file on disk holds the run's
        // banner lines as well as the body.
        EXPECT_TRUE(OpenOutput(*f.program, title));
        for (const std::string& line : body) Frame().OutText.Line(line);
        EXPECT_TRUE(CloseOutput(*f.program));
        return Read(Frame().LastOutputPath);
    }
    // The viewer shown on the last report with the given text.
    void Show(const Lines& lastReport) {
        // The file must be written before FormActivate, which loads the last report page from
        // LastOutputPath and the complete output page from TotalOutputPath.
        EXPECT_TRUE(io::WriteTextFile(Frame().LastOutputPath, lastReport));
        Form().FormActivate();
    }
    static Lines Read(const std::filesystem::path& path) { return io::ReadTextFile(path).value_or(Lines{"<none>"}); }

    ProgramFixture f;
};

// Keeps every line that does not begin with "|| ", the prefix of a report's banner lines, to build
// what an appended later report should look like.
Lines WithoutBanner(const Lines& report) {
    Lines kept;
    for (const std::string& line : report) {
        if (!line.starts_with("|| ")) kept.push_back(line);
    }
    return kept;
}

// The texts of the messages shown so far.
Lines ShownMessages(const Viewer& v) {
    Lines texts;
    // Only the text of each recorded message is kept, in the order shown, so a test can compare
    // the whole list at once.
    for (const ui::RecordedMessage& message : v.f.host.Messages()) texts.push_back(message.Text);
    return texts;
}

TEST(ReportViewer, AppendingKeepsOneBannerAndSeparatesTheReports) {
    Viewer v;
    app::ReportViewer& form = v.Form();
    Lines first = v.Run("First analysis", {"mean\t1.5"});
    // ShowReport opens the viewer on the run's report; the host records one form shown, under its
    // window class name.
    ShowReport(*v.f.program);
    EXPECT_EQ(v.f.host.ShownForms(), Lines{"TTextEdForm"});
    EXPECT_EQ(form.lastReportText.Lines, first);
    EXPECT_EQ(form.Caption, v.Frame().LastOutputPath.string());
    EXPECT_TRUE(form.completeOutputText.Lines.empty());

    // The first append copies the report unchanged, switches to the complete output page (index
    // 1), and moves the caption to the complete output's path.
    form.AppendToCompleteOutput();
    EXPECT_EQ(form.completeOutputText.Lines, first) << "the first report goes in whole, banner included";
    EXPECT_EQ(form.pages.ActivePageIndex, 1);
    EXPECT_EQ(form.Caption, v.Frame().TotalOutputPath.string());
    EXPECT_FALSE(std::filesystem::exists(v.Frame().TotalOutputPath)) << "appending writes nothing yet";
    // Saving writes the complete output page to TotalOutputPath and hides the viewer.
    form.SaveOutputAndExit();
    EXPECT_EQ(Viewer::Read(v.Frame().TotalOutputPath), first);
    EXPECT_FALSE(form.Visible);

    // This body line begins like a banner line on purpose; WithoutBanner drops it too, so the
    // expectation shows every line with that prefix leaving the appended report.
    Lines second = v.Run("Second analysis", {"|| not a banner line of this run", "median\t2"});
    // A new activation returns to the last report page and keeps the complete output from before.
    form.FormActivate();
    EXPECT_EQ(form.pages.ActivePageIndex, 0);
    EXPECT_EQ(form.lastReportText.Lines, second);
    EXPECT_EQ(form.completeOutputText.Lines, first);
    form.AppendToCompleteOutput();
    Lines expected = first;
    // A later report is preceded by a rule of 56 underscores and an empty line, then its lines
    // without the banner.
    expected.push_back(std::string(56, '_'));
    expected.push_back("");
    for (const std::string& line : WithoutBanner(second)) expected.push_back(line);
    EXPECT_EQ(form.completeOutputText.Lines, expected);
}

TEST(ReportViewer, SavingWritesTheFileFormatAndAFailureKeepsTheWindowOpen) {
    // Hungarian screen, so the failure message below is looked up in Hungarian.
    Viewer v(false);
    app::ReportViewer& form = v.Form();
    v.Show({"Változó\tőszi"});
    form.AppendToCompleteOutput();
    form.SaveOutputAndExit();
    // Each accented letter is one byte in the file and the line ends in CR LF, not in the UTF-8
    // kept on screen.
    EXPECT_EQ(ProgramFixture::ReadFile(v.Frame().TotalOutputPath), "V\xE1ltoz\xF3\t\xF5szi\r\n");

    // The folder does not exist, so this save must fail.
    v.Frame().TotalOutputPath = v.f.Path("missing folder") / "vemi_tot.txt";
    // Result is reset so the check below can tell that the failed save did not set it.
    form.Result = ui::ModalResult::None;
    form.SaveOutputAndExit();
    EXPECT_TRUE(v.f.host.MessageShown("A teljes output nem menthető"));
    EXPECT_EQ(form.Result, ui::ModalResult::None) << "the edits stay on screen";
    EXPECT_EQ(form.completeOutputText.Lines, Lines{"Változó\tőszi"});
}

// The message of a complete output that cannot be saved, whole in the language of the screen: the
// file, the cause in the program's words and the system's. Neither structure can root write through.
TEST(ReportViewer, ACompleteOutputThatCannotBeSavedIsToldWholeInTheLanguageWithItsCause) {
    // The system's text for ENOTDIR, as the platform's C library words it, is the tail of the
    // second message.
    const std::string notADirectory = std::strerror(ENOTDIR);
    for (const bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Hungarian");
        {
            Viewer v(english);
            v.Show({"report"});
            v.Form().AppendToCompleteOutput();
            const std::string path = v.Frame().TotalOutputPath.string();
            // Making "inside" creates a folder at TotalOutputPath itself, so the save meets a
            // folder where its file should be.
            std::filesystem::create_directories(v.Frame().TotalOutputPath / "inside");
            // Clearing first leaves only the save's own messages to compare.
            v.f.host.ClearMessages();
            v.Form().SaveOutputAndExit();
            EXPECT_EQ(ShownMessages(v),
                      Lines{english ? "The complete output cannot be saved:\n" + path +
                                          ": it is not a regular file (it is a device, a FIFO, a socket or a folder), "
                                          "so it is not replaced."
                                    : "A teljes output nem menthető:\n" + path +
                                          ": nem közönséges fájl (hanem eszköz, FIFO, socket vagy mappa), ezért nem "
                                          "cserélhető le."});
        }
        {
            Viewer v(english);
            v.Show({"report"});
            v.Form().AppendToCompleteOutput();
            // A plain file at "not a folder" is used as the parent folder, so the lock file beside
            // the target cannot be made and the system reports ENOTDIR.
            const std::filesystem::path folder = v.f.Path("not a folder");
            ProgramFixture::WriteFile(folder, "a file");
            v.Frame().TotalOutputPath = folder / "vemi_tot.txt";
            // The lock file is named after the target with a leading dot and a ".lock" suffix, in
            // the same folder.
            const std::string lock = (folder / ".vemi_tot.txt.lock").string();
            v.f.host.ClearMessages();
            v.Form().SaveOutputAndExit();
            // The message names the lock file, the cause in the program's words, and then the
            // system's text.
            EXPECT_EQ(ShownMessages(v),
                      Lines{english ? "The complete output cannot be saved: its lock file cannot be made or used:\n" +
                                          lock + "\nThe cause: a part of its path is not a folder. System message: " +
                                          notADirectory
                                    : "A teljes output nem menthető: a zárolófájlja nem hozható létre, vagy nem "
                                      "használható:\n" + lock +
                                          "\nAz oka: az elérési útjának egy része nem mappa. A rendszer üzenete: " +
                                          notADirectory});
        }
    }
}

TEST(ReportViewer, ExitWithoutSavingAsksFirstAndKeepsTheSavedCompleteOutput) {
    for (bool english : {true, false}) {
        Viewer v(english);
        app::ReportViewer& form = v.Form();
        // A saved complete output from before, so the test can show that exiting leaves it
        // untouched.
        ProgramFixture::WriteFile(v.Frame().TotalOutputPath, "saved before\r\n");
        v.Show({"new report"});
        form.Result = ui::ModalResult::None;
        // Nothing has been appended since the activation, so exit needs no question and ends with
        // Cancel.
        form.exitWithoutSavingButton.Click();
        EXPECT_EQ(form.Result, ui::ModalResult::Cancel) << "nothing unsaved: no question";

        form.FormActivate();
        form.AppendToCompleteOutput();
        const Lines appended = form.completeOutputText.Lines.Strings();
        const std::string question = english ? "The complete output holds reports that are not saved.\n"
                                                "Do you want to exit without saving them?"
                                              : "A teljes output még nem mentett eredményeket tartalmaz.\n"
                                                "Tényleg ki akar lépni mentés nélkül?";
        form.Result = ui::ModalResult::None;
        // The host answers the next yes/no question with No, and fails the test if the question
        // text differs.
        v.f.host.ExpectRiskyYesNo(question, ui::Answer::No);
        form.exitWithoutSavingButton.Click();
        EXPECT_EQ(form.Result, ui::ModalResult::None) << "No keeps the viewer open";
        // Strings() takes a copy of the lines for the later comparison.
        EXPECT_EQ(form.completeOutputText.Lines, appended);

        v.f.host.ExpectRiskyYesNo(question, ui::Answer::Yes);
        form.exitWithoutSavingButton.Click();
        // AllQuestionsAsked checks that both expected questions were used up, and so that each
        // click asked exactly once.
        EXPECT_TRUE(v.f.host.AllQuestionsAsked());
        EXPECT_EQ(ProgramFixture::ReadFile(v.Frame().TotalOutputPath), "saved before\r\n");
        // Giving up the unsaved output empties both pages.
        EXPECT_TRUE(form.lastReportText.Lines.empty());
        EXPECT_TRUE(form.completeOutputText.Lines.empty());
        EXPECT_EQ(form.Result, ui::ModalResult::Cancel);
    }
}

// Closing the viewer writes nothing, and asks first when the complete output holds what is not
// saved: No keeps the viewer open with it, Yes gives it up, so that the next showing holds only the
// saved complete output, also where none was saved yet. A saved page closes without a question,
// also when the file's code page could not hold all of it.
TEST(ReportViewer, ClosingAsksBeforeUnsavedCompleteOutputGoesAndWritesNothing) {
    const std::string question = "The complete output holds reports that are not saved.\n"
                                 "Do you want to exit without saving them?";
    for (const bool savedBefore : {true, false}) {
        SCOPED_TRACE(savedBefore ? "saved before" : "nothing saved before");
        Viewer v;
        app::ReportViewer& form = v.Form();
        if (savedBefore) ProgramFixture::WriteFile(v.Frame().TotalOutputPath, "saved before\r\n");
        // What the next activation should load from TotalOutputPath: the saved line, or nothing
        // when no file exists.
        const Lines saved = savedBefore ? Lines{"saved before"} : Lines{};
        v.Show({"new report"});
        form.Result = ui::ModalResult::None;
        form.CloseViewer();
        EXPECT_EQ(form.Result, ui::ModalResult::Cancel) << "nothing unsaved: no question";

        form.FormActivate();
        form.AppendToCompleteOutput();
        const Lines appended = form.completeOutputText.Lines.Strings();
        form.Result = ui::ModalResult::None;
        v.f.host.ExpectRiskyYesNo(question, ui::Answer::No);
        form.CloseViewer();
        EXPECT_EQ(form.Result, ui::ModalResult::None) << "No keeps the viewer open";
        EXPECT_EQ(form.completeOutputText.Lines, appended);

        v.f.host.ExpectRiskyYesNo(question, ui::Answer::Yes);
        form.CloseViewer();
        EXPECT_TRUE(v.f.host.AllQuestionsAsked());
        EXPECT_EQ(form.Result, ui::ModalResult::Cancel);
        // After Yes the file is as before, and is still absent when nothing was saved before.
        EXPECT_EQ(io::ReadTextFile(v.Frame().TotalOutputPath), savedBefore ? std::optional(saved) : std::nullopt);
        form.FormActivate();
        EXPECT_EQ(form.completeOutputText.Lines, saved) << "the next showing holds what was saved";

        // "≤" has no place in the file's code page; the page as saved closes without a question.
        form.completeOutputText.SetText("p \u2264 .05");
        form.SaveOutputAndExit();
        // The character that the code page lacks is written as '?', yet the page counts as saved,
        // so the close below asks nothing.
        EXPECT_EQ(ProgramFixture::ReadFile(v.Frame().TotalOutputPath), "p ? .05\r\n");
        form.Result = ui::ModalResult::None;
        form.CloseViewer();
        EXPECT_EQ(form.Result, ui::ModalResult::Cancel);
        EXPECT_TRUE(v.f.host.AllQuestionsAsked());
    }
}

TEST(ReportViewer, TheLastReportShowsTheDecimalSeparatorInForce) {
    // Dots followed by a digit become the separator, so "0.045", ".31" and "1.5.2024" change,
    // while the trailing dot in "Version 2." stays.
    const Lines report = {"p = 0.045, r = .31", "Version 2.", "1.5.2024"};
    struct Case {
        char separator;
        Lines shown;
    };
    // With '.' in force the report is shown unchanged.
    for (const Case& c : {Case{',', {"p = 0,045, r = ,31", "Version 2.", "1,5,2024"}}, Case{'.', report}}) {
        Viewer v;
        v.Frame().DecimalSep = c.separator;
        ProgramFixture::WriteFile(v.Frame().TotalOutputPath, "total 0.5\r\n");
        v.Show(report);
        EXPECT_EQ(v.Form().lastReportText.Lines, c.shown) << c.separator;
        // The separator is applied only to the last report page, never to the complete output
        // loaded from TotalOutputPath.
        EXPECT_EQ(v.Form().completeOutputText.Lines, Lines{"total 0.5"}) << "the complete output is shown as it is";
    }
}

// A click on the path of a figure file that a report line names opens the file with the desktop's
// program, on either page; a click beside the path or a selection opens nothing, and a file that
// is gone is told. The path is shown as it is, also where the report's decimals take a comma.
TEST(ReportViewer, AClickOnTheNamedPathOfAFigureOpensIt) {
    Viewer v;
    v.Frame().DecimalSep = ',';
    // Folder and file names hold dots followed by digits, so they would change if the separator
    // were applied inside the path.
    const std::filesystem::path figure = v.f.Path("R 4.2") / "modplot1_x.3.y.pdf";
    ProgramFixture::WriteFile(figure, "%PDF");
    const std::string line = "The path diagram has been saved to file " + figure.string();
    const std::string gone = "A plot of the BIC values has been saved to file /nowhere/BIC_1.jpg";
    // The same line in the complete output lets the test click the path on the other page.
    ProgramFixture::WriteFile(v.Frame().TotalOutputPath, line + "\r\n");
    v.Show({"Title 0.5", line, gone});
    app::ReportViewer& form = v.Form();
    ASSERT_EQ(form.lastReportText.Lines, (Lines{"Title 0,5", line, gone}));

    // A click is modelled as a selection of the given start and length, then a left mouse-up; a
    // length above zero is a selection, not a click.
    const auto click = [](ui::RichEdit& memo, std::size_t at, std::size_t length) {
        memo.Select(at, length);
        memo.OnMouseUp(ui::MouseButton::Left, {});
    };
    // Offset where the second line starts on screen: "Title 0,5" is 9 characters plus the newline,
    // so 10.
    const std::size_t second = std::string("Title 0,5\n").size();
    const std::size_t path = line.find('/');
    // Three characters into "The", beside the path, so nothing opens.
    click(form.lastReportText, second + 3, 0);
    click(form.lastReportText, second + path + 2, 4);
    EXPECT_TRUE(v.f.host.OpenedDocuments().empty()) << "beside the path, or a selection";
    click(form.lastReportText, second + path + 2, 0);
    // On the complete output page the caret sits just after the path's last character, which still
    // counts as on the path.
    click(form.completeOutputText, line.size(), 0);
    EXPECT_EQ(v.f.host.OpenedDocuments(), (std::vector<std::filesystem::path>{figure, figure}));

    // The third line begins after the second line and its newline, so its offset is second +
    // line.size() + 1, plus where its path starts.
    click(form.lastReportText, second + line.size() + 1 + gone.find('/'), 0);
    EXPECT_EQ(v.f.host.OpenedDocuments().size(), 2u);
    // The missing file is not handed to the desktop, so the opened count stays at 2.
    EXPECT_TRUE(v.f.host.MessageShown("The figure file is not there (any more):\n/nowhere/BIC_1.jpg"));
}

TEST(ReportViewer, FindNextSearchesOnFromTheSelectionAndReplaceTakesTheFoundText) {
    Viewer v;
    app::ReportViewer& form = v.Form();
    v.Show({"Ősz és ősz", "tél"});
    // Showing the find bar asks for focus on the text to find.
    form.ShowFindBar();
    EXPECT_TRUE(form.findBar.Visible);
    EXPECT_EQ(form.FocusRequest, &form.findText);

    // With regard to case only the second word matches, without it the first too.
    form.findText.SetText("ősz");
    form.caseSensitive.SetChecked(true);
    form.FindNext();
    // Offsets count UTF-8 bytes: "Ősz " is 5 bytes and "és " is 4, so the lower-case word starts
    // at 9.
    EXPECT_EQ(form.lastReportText.SelStart, 9u);
    // The caret goes back to the start, because the search goes on from the selection.
    form.lastReportText.Select(0, 0);
    form.caseSensitive.SetChecked(false);
    form.FindNext();
    EXPECT_EQ(form.lastReportText.SelStart, 0u);
    EXPECT_EQ(form.lastReportText.SelText(), "Ősz");
    // A hit moves the focus to the page and enables both replace buttons.
    EXPECT_EQ(form.FocusRequest, &form.lastReportText);
    EXPECT_TRUE(form.replaceButton.Enabled);
    EXPECT_TRUE(form.replaceAllButton.Enabled);

    form.replaceText.SetText("tavasz");
    // Replace puts the replacement in place of the selection and selects it; Replace stays off
    // until the next search.
    form.Replace();
    EXPECT_EQ(form.lastReportText.Lines, (Lines{"tavasz és ősz", "tél"}));
    EXPECT_EQ(form.lastReportText.SelText(), "tavasz");
    EXPECT_FALSE(form.replaceButton.Enabled);

    form.caseSensitive.SetChecked(true);
    // The search goes on after the selected "tavasz" and finds the remaining lower-case word.
    form.FindNext();
    EXPECT_EQ(form.lastReportText.SelText(), "ősz");
    form.FindNext();
    EXPECT_TRUE(v.f.host.MessageShown("Could not find (more) \"ősz\" in this text."));
    // A failed search clears the selection and turns off both replace buttons.
    EXPECT_EQ(form.lastReportText.SelStart, 0u);
    EXPECT_EQ(form.lastReportText.SelLength, 0u);
    EXPECT_FALSE(form.replaceButton.Enabled);
    EXPECT_FALSE(form.replaceAllButton.Enabled);
    // A failed search leaves Replace doing nothing.
    form.Replace();
    EXPECT_EQ(form.lastReportText.Lines, (Lines{"tavasz és ősz", "tél"}));

    // The search is run again, so the change of search text below is tested against a fresh hit.
    form.FindNext();
    form.findText.SetText("tél");
    EXPECT_FALSE(form.replaceButton.Enabled) << "a new text to find needs a new search";
    form.HideFindBar();
    EXPECT_FALSE(form.findBar.Visible);
}

TEST(ReportViewer, ReplaceAllReplacesWhatFollowsTheFoundText) {
    for (bool english : {true, false}) {
        Viewer v(english);
        app::ReportViewer& form = v.Form();
        v.Show({"x = 1; x = 2", "y = x", "x"});
        form.ShowFindBar();
        form.findText.SetText("x");
        form.replaceText.SetText("xx");
        // The search selects the first "x", at 0, and Replace All starts after it.
        form.FindNext();
        ASSERT_EQ(form.lastReportText.SelStart, 0u);
        v.f.host.ClearMessages();
        form.ReplaceAll();
        // The three later "x" become "xx", while the selected one is left as it is.
        EXPECT_EQ(form.lastReportText.Lines, (Lines{"x = 1; xx = 2", "y = xx", "xx"})) << "the found one stays";
        // Replace All reports the search running out first, then the count.
        ASSERT_EQ(v.f.host.Messages().size(), 2u);
        EXPECT_EQ(v.f.host.Messages()[0].Text, english ? "Could not find (more) \"x\" in this text."
                                                       : "Nem található (több) \"x\" ebben a szövegben.");
        EXPECT_EQ(v.f.host.Messages()[1].Text, english ? "Replaced: 3" : "Cserék száma: 3");
        EXPECT_FALSE(form.replaceAllButton.Enabled);
    }
}

TEST(ReportViewer, AnEmptyTextToFindIsNeverFound) {
    Viewer v;
    app::ReportViewer& form = v.Form();
    v.Show({"abc"});
    // The text to find was never set, so it is empty.
    form.FindNext();
    EXPECT_TRUE(v.f.host.MessageShown("Could not find (more) \"\" in this text."));
    form.ReplaceAll();
    // With an empty text, Replace All reports zero replacements and changes nothing.
    EXPECT_TRUE(v.f.host.MessageShown("Replaced: 0"));
    EXPECT_EQ(form.lastReportText.Lines, Lines{"abc"});
}

TEST(ReportViewer, TheViewMenuShowsTheCompleteOutputPage) {
    Viewer v;
    app::ReportViewer& form = v.Form();
    int shownPage = -1;
    // The host calls this handler when the viewer is shown modally; it records the page active at
    // that moment and closes the viewer at once.
    v.f.host.OnShowModal("TTextEdForm", [&](ui::Form&) {
        shownPage = form.pages.ActivePageIndex;
        return ui::ModalResult::Cancel;
    });
    form.ShowCompleteOutput();
    EXPECT_EQ(shownPage, 1);
    EXPECT_EQ(form.Caption, v.Frame().TotalOutputPath.string());
    // Switching pages also switches the caption to that page's file.
    form.pages.SelectPage(0);
    EXPECT_EQ(form.Caption, v.Frame().LastOutputPath.string());
    // Showing a run's report chooses the last report page, whichever page was active before.
    ShowReport(*v.f.program);
    EXPECT_EQ(shownPage, 0) << "a run's report opens on the last report";
}

TEST(ReportViewer, ThePopupMenuActsOnTheActivePage) {
    Viewer v;
    app::ReportViewer& form = v.Form();
    ProgramFixture::WriteFile(v.Frame().TotalOutputPath, "total\r\n");
    v.Show({"last"});
    form.pages.SelectPage(1);
    // Select all, copy and paste act on the complete output page, because it is the active one.
    form.SelectWholePage();
    form.CopySelection();
    EXPECT_EQ(v.f.host.ClipboardText(), "total");
    // The caret is put after "total", which has 5 characters, so the paste appends.
    form.completeOutputText.Select(5, 0);
    v.f.host.SetClipboardText(" and more");
    form.PasteClipboard();
    EXPECT_EQ(form.completeOutputText.Lines, Lines{"total and more"});
    EXPECT_EQ(form.lastReportText.Lines, Lines{"last"});
}

TEST(ReportViewer, TheWordProcessorGetsAnHtmlCopyWithTheChartsThatExist) {
    Viewer v;
    app::ReportViewer& form = v.Form();
    // Only this chart lies in the charts folder; evil.bmp lies one level up, so the "../evil"
    // marker would reach it if the name were taken as a path.
    ProgramFixture::WriteFile(v.Frame().BaseDir / "charts" / "hist_1.bmp", "BM");
    ProgramFixture::WriteFile(v.Frame().BaseDir / "evil.bmp", "BM");
    // A line with tabs becomes a table row, chart markers become images only for files that exist,
    // and a plain line becomes preformatted text.
    v.Show({"a < b & \"c\"\tő", ">>>chart=hist_1;", ">>>chart=missing;", ">>>chart=../evil;", "end"});
    form.lastReportWordButton.Click();
    const std::filesystem::path copy = v.Output("vemi_akt_doc.html");
    EXPECT_EQ(v.f.host.OpenedDocuments(), std::vector<std::filesystem::path>{copy});
    // The busy state set while the copy is made must be cleared when it is opened.
    EXPECT_FALSE(v.f.host.Busy());
    const std::string page = ProgramFixture::ReadFile(copy);
    // Markup characters are written as entities, the tab splits the cells, and the non-ASCII
    // letter becomes a numeric character reference.
    EXPECT_NE(page.find("<TR><TD>a &lt; b &amp; &quot;c&quot;</TD><TD>&#337;</TD></TR>\r\n"), std::string::npos)
        << page;
    // The image source is relative to the output folder, which lies beside the charts folder.
    EXPECT_NE(page.find("<IMG SRC=\"../charts/hist_1.bmp\"/>"), std::string::npos) << page;
    EXPECT_EQ(page.find("missing"), std::string::npos);
    EXPECT_EQ(page.find("evil"), std::string::npos);
    EXPECT_EQ(page.find(">>>"), std::string::npos);
    EXPECT_NE(page.find("<PRE>end</PRE>\r\n"), std::string::npos);

    form.pages.SelectPage(1);
    // The complete output page has its own Word button and its own copy file name.
    form.completeOutputWordButton.Click();
    EXPECT_EQ(v.f.host.OpenedDocuments().back(), v.Output("vemi_tot_doc.html"));
}

TEST(ReportViewer, TheSpreadsheetGetsOneCellPerTabField) {
    Viewer v;
    app::ReportViewer& form = v.Form();
    v.Frame().DecimalSep = ',';
    v.Show({"Variable\tMean\t\tp", "Változó <1>\t0.045\t\t.31 *", "\t-2e3", "gear    \t0.0110***"});
    // On screen the separator is a comma, but the cells below hold numbers with a dot.
    ASSERT_EQ(form.lastReportText.Lines[1], "Változó <1>\t0,045\t\t,31 *");
    // An edit made only on the page, to show that it is saved before the workbook is made.
    form.lastReportText.Lines.push_back("edited\t7");
    form.OpenLastReportInSpreadsheet();

    const std::filesystem::path workbook = v.Output("vemi_akt1.xlsx");
    EXPECT_EQ(v.f.host.OpenedDocuments(), std::vector<std::filesystem::path>{workbook});
    EXPECT_EQ(Viewer::Read(v.Output("vemi_akt.txt")).back(), "edited\t7") << "the page's edits reach the report file";
    using Cell = test::WorkbookCell;
    // A p-value with stars is a number shown with its stars; a name leaves its padding behind.
    const std::map<std::string, Cell> expected = {
        {"A1", {"Variable", false}}, {"B1", {"Mean", false}}, {"D1", {"p", false}},
        {"A2", {"Változó <1>", false}}, {"B2", {"0.045", true}}, {"D2", {"0.31", true}},
        {"B3", {"-2000", true}}, {"A4", {"gear", false}}, {"B4", {"0.011", true}},
        {"A5", {"edited", false}}, {"B5", {"7", true}},
    };
    EXPECT_EQ(test::ReadWorkbookCells(workbook, v.f.Path("unpacked")), expected);
    const std::string styles = test::FileText(v.f.Path("unpacked") / "xl" / "styles.xml");
    // The stars are kept in the number format, with as many decimals as the text had: ".31" gives
    // two, "0.0110" gives four.
    EXPECT_NE(styles.find("formatCode=\"0.00&quot; *&quot;\""), std::string::npos) << styles;
    EXPECT_NE(styles.find("formatCode=\"0.0000&quot;***&quot;\""), std::string::npos) << styles;

    form.OpenLastReportInSpreadsheet();
    // An existing copy is never overwritten; the next free number is used.
    EXPECT_EQ(v.f.host.OpenedDocuments().back(), v.Output("vemi_akt2.xlsx")) << "every copy gets the next number";
    form.pages.SelectPage(1);
    form.completeOutputText.SetText("total\t1");
    form.OpenCompleteOutputInSpreadsheet();
    EXPECT_EQ(v.f.host.OpenedDocuments().back(), v.Output("vemi_tot1.xlsx"));
    // Sending the complete output first saves the page to TotalOutputPath.
    EXPECT_EQ(Viewer::Read(v.Frame().TotalOutputPath), Lines{"total\t1"});
}

// The names in a folder.
std::set<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> names;
    // Only the top level of the folder is read, and only file names are kept, so sets from before
    // and after can be compared.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// A copy for the word processor or the spreadsheet program that cannot be written.
struct UnwritableCopy {
    // Names the case in the scoped trace.
    const char* What;
    // Keeps the copy from being written.
    std::function<void(Viewer&)> Block;
    // The action that asks for the copy.
    std::function<void(app::ReportViewer&)> Send;
    // The message, whole, in the language.
    std::function<std::string(Viewer&, bool english)> Told;
};

// One entry blocks the target with a folder of the same name; the other uses up every numbered
// spreadsheet name.
const UnwritableCopy kUnwritableCopies[] = {
    {"the word-processor copy, a folder in its place",
     [](Viewer& v) { std::filesystem::create_directories(v.Output("vemi_akt_doc.html")); },
     [](app::ReportViewer& form) { form.lastReportWordButton.Click(); },
     [](Viewer& v, bool english) {
         const std::string copy = v.Output("vemi_akt_doc.html").string();
         return english ? "The copy for the word processor cannot be written:\n" + copy +
                              ": it is not a regular file (it is a device, a FIFO, a socket or a folder), so it is not "
                              "replaced."
                        : "A szövegszerkesztőnek szánt másolat nem írható:\n" + copy +
                              ": nem közönséges fájl (hanem eszköz, FIFO, socket vagy mappa), ezért nem cserélhető le.";
     }},
    {"the spreadsheet copy, with no more than 101 copies",
     [](Viewer& v) {
         // Numbers 1 to 101 are taken, so the viewer finds no free spreadsheet copy name.
         for (int n = 1; n <= 101; ++n) ProgramFixture::WriteFile(v.Output("vemi_akt" + std::to_string(n) + ".xlsx"), "");
     },
     [](app::ReportViewer& form) { form.lastReportSpreadsheetButton.Click(); },
     [](Viewer&, bool english) {
         return std::string(english ? "The report cannot be handed to the spreadsheet program:\nthe copies "
                                      "vemi_akt1.xlsx ... vemi_akt101.xlsx all exist."
                                    : "Az output nem adható át a táblázatkezelőnek:\na(z) vemi_akt1.xlsx ... "
                                      "vemi_akt101.xlsx másolatok mind léteznek.");
     }},
};

// Either copy that cannot be written is told whole in the language of the screen, with its cause;
// nothing is opened, and no file is written in its place or under another name.
TEST(ReportViewer, ACopyThatCannotBeWrittenIsToldWholeInTheLanguageWithItsCause) {
    for (const UnwritableCopy& copy : kUnwritableCopies) {
        for (const bool english : {true, false}) {
            SCOPED_TRACE(std::string(copy.What) + (english ? " English" : " Hungarian"));
            Viewer v(english);
            app::ReportViewer& form = v.Form();
            // Blocking comes before Show, so the file listing below already includes what was put
            // there.
            copy.Block(v);
            v.Show({"a\tb"});
            const std::set<std::filesystem::path> before = FilesIn(v.Frame().OutputDir);
            v.f.host.ClearMessages();
            copy.Send(form);
            EXPECT_TRUE(v.f.host.OpenedDocuments().empty());
            EXPECT_EQ(ShownMessages(v), Lines{copy.Told(v, english)});
            // The same set of names before and after, so no file is written in the copy's place or
            // under another name.
            EXPECT_EQ(FilesIn(v.Frame().OutputDir), before);
            EXPECT_FALSE(v.f.host.Busy());
        }
    }
}

TEST(ReportViewer, AWorkbookThatCannotBeWrittenLeavesNoFileBehind) {
    Viewer v;
    // A spreadsheet cell holds at most 32767 characters.
    v.Show({"short\t" + std::string(40000, 'x')});
    v.Form().OpenLastReportInSpreadsheet();
    EXPECT_TRUE(v.f.host.OpenedDocuments().empty());
    EXPECT_TRUE(v.f.host.MessageShown("The report cannot be handed to the spreadsheet program"));
    // Only the report text files may remain, and no workbook, whole or partial.
    for (const auto& entry : std::filesystem::directory_iterator(v.Frame().OutputDir)) {
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
    }
}

// A desktop without programs for the copies.
class NoProgramsHost : public ui::HeadlessHost {
public:
    // The base class still records the path, so tests can read it, but reporting failure makes the
    // viewer treat the copy as not opened.
    bool OpenDocument(const std::filesystem::path& path) override {
        HeadlessHost::OpenDocument(path);
        return false;
    }
};

TEST(ReportViewer, WithoutAProgramForACopyTheViewerSaysWhereTheCopyLies) {
    test::TempDir dir;
    // The program is started on a fresh folder with an empty stattab folder, because this test
    // needs its own host.
    std::filesystem::create_directories(dir / "prog" / "stattab");
    NoProgramsHost host;
    Program program(host, dir / "prog");
    ASSERT_TRUE(program.Start({}));
    program.Frame.UiEnglish = true;
    app::ReportViewer& form = program.Window<app::ReportViewer>();
    // The page is filled directly, with no report file, since each copy is made from the page's
    // text.
    form.lastReportText.SetText("a\tb");
    form.OpenInWordProcessor();
    form.OpenLastReportInSpreadsheet();
    ASSERT_EQ(host.OpenedDocuments().size(), 2u);
    EXPECT_TRUE(host.MessageShown("WinWord disabled, error on connecting.\nNo program opened the copy written to:\n" +
                                  host.OpenedDocuments()[0].string()));
    EXPECT_TRUE(host.MessageShown("The spreadsheet program cannot be started.\nNo program opened the copy written to:\n" +
                                  host.OpenedDocuments()[1].string()));
    // The copies stay on disk, so the paths in the messages lead to real files.
    for (const std::filesystem::path& copy : host.OpenedDocuments()) EXPECT_TRUE(std::filesystem::exists(copy)) << copy;
}

}  // namespace
}  // namespace tesmora::run
