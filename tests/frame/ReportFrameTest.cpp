/*
 * Tests how a report run opens and closes its file, in both languages. OpenOutput, or
 * test::OpenRReport for an R analysis, starts the report with a banner, the input file name and
 * the title, all written through Frame().OutText. CloseOutput then puts the finished file at
 * ReportPath, and ShowReport opens it afterwards. Text reports are Windows-1250 with CRLF line
 * ends, while HTML reports escape every text and turn TAB-separated lines into tables. A report
 * that cannot be written ends with one message in the screen's language and a false result, and
 * the run does not start.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "io/FileIo.hpp"
#include "rbridge/RRunFixture.hpp"
#include "run/ReportFrame.hpp"
#include "support/ProgramFixture.hpp"
#include "table/DataTable.hpp"

namespace tesmora::run {
namespace {

using test::ProgramFixture;
using Lines = std::vector<std::string>;

// A started program in the language asked for; its caption names the new data file.
struct ReportProgram {
    // Start must succeed before the frame is used; the language is set afterwards, so it applies
    // to every report of this program.
    explicit ReportProgram(bool english) {
        EXPECT_TRUE(f.Start());
        f.Frame().UiEnglish = english;
    }
    FrameState& Frame() { return f.Frame(); }
    // The text and HTML reports have fixed names in the output folder, and the R run report lives
    // in the R work folder.
    std::filesystem::path TextReport() { return Frame().OutputDir / "vemi_akt.txt"; }
    std::filesystem::path HtmlReport() { return Frame().OutputDir / "vemi_akt.html"; }
    std::filesystem::path RReport() { return Frame().RWorkFolder / "Rreport.txt"; }
    std::string InputFile() { return (f.ProgDir() / "dat" / "new_1.kvd").string(); }

    // A whole run that writes one line.
    Lines Run(const std::string& title, const std::string& firstLine = "first line of the module") {
        // One whole run: open, write one body line, close, then read back whichever file the frame
        // recorded as ReportPath.
        EXPECT_TRUE(OpenOutput(*f.program, title));
        return WriteAndClose(firstLine);
    }
    // The same for an R analysis.
    Lines RRun(const std::string& title) {
        EXPECT_TRUE(test::OpenRReport(*f.program, title));
        return WriteAndClose("first line of the module");
    }
    Lines WriteAndClose(const std::string& line) {
        Frame().OutText.Line(line);
        EXPECT_TRUE(CloseOutput(*f.program));
        return Read(Frame().ReportPath);
    }
    static Lines Read(const std::filesystem::path& path) { return io::ReadTextFile(path).value_or(Lines{"<none>"}); }

    ProgramFixture f;
};

// Both languages are checked, each with a fresh program.
TEST(ReportFrame, ATextReportHasTheBannerTheInputFileAndTheTitle) {
    for (bool english : {true, false}) {
        ReportProgram p(english);
        Lines report = p.Run("Descriptive statistics");
        ASSERT_EQ(report.size(), 14u) << english;
        EXPECT_EQ(report[0], "|| Tesmora 2.0");
        EXPECT_EQ(report[1], english ? "|| Tesmora is a user-friendly statistical program package for conducting "
                                       "standard statistical analyses."
                                     : "|| A Tesmora olyan statisztikai programcsomag, amely a standard egyváltozós "
                                       "módszerek teljes repertoárja");
        EXPECT_EQ(report[4], english ? "|| The authors of Tesmora are:" : "|| A Tesmora szerzői:");
        EXPECT_TRUE(report[5].starts_with("||   - "));
        EXPECT_TRUE(report[6].starts_with("||   - "));
        EXPECT_TRUE(report[7].starts_with(english ? "|| Special consultant: " : "|| Konzultáns: "));
        EXPECT_EQ(report[8], "");
        EXPECT_EQ(report[9], (english ? "Name of input file: " : "Az input fájl neve: ") + p.InputFile());
        EXPECT_EQ(report[10], "");
        EXPECT_EQ(report[11], "Descriptive statistics");
        EXPECT_EQ(report[12], "");
        EXPECT_EQ(report[13], "first line of the module");
        EXPECT_EQ(p.Frame().ReportPath, p.TextReport());
        EXPECT_EQ(p.Frame().ProgressLabel, english ? "Variable index: " : "Változóindex: ");
        // A plain text run creates neither the R run report nor an HTML report.
        EXPECT_FALSE(std::filesystem::exists(p.RReport()));
        EXPECT_FALSE(std::filesystem::exists(p.HtmlReport()));
    }
}

TEST(ReportFrame, EveryProgramStartWritesTextReports) {
    ReportProgram p(true);
    // HTML is chosen before the restart to show that Start sets the format back to Text.
    p.Frame().OutputFormat = ReportFormat::Html;
    p.f.Recreate();
    ASSERT_TRUE(p.f.Start());
    EXPECT_EQ(p.Frame().OutputFormat, ReportFormat::Text);
    p.Run("Title");
    EXPECT_EQ(p.Frame().ReportPath, p.TextReport());
    // A text report is not handed to the host to open; only the HTML report is, as shown further
    // down.
    ShowReport(*p.f.program);
    EXPECT_TRUE(p.f.host.OpenedDocuments().empty());
}

TEST(ReportFrame, TheFileIsWindows1250WithCrLf) {
    ReportProgram p(false);
    p.Run("Cím", "Változó őszi értéke");
    // The raw bytes are read so the encoding and line ends can be seen; the expected bytes are the
    // Windows-1250 form of the Hungarian title and body line.
    std::string bytes = ProgramFixture::ReadFile(p.TextReport());
    EXPECT_NE(bytes.find("C\xEDm\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("V\xE1ltoz\xF3 \xF5szi \xE9rt\xE9ke\r\n"), std::string::npos);
    auto count = [&](std::string_view what) {
        std::size_t n = 0;
        // Each search starts one byte after the last match, so every occurrence is counted once.
        for (std::size_t at = bytes.find(what); at != std::string::npos; at = bytes.find(what, at + 1)) ++n;
        return n;
    };
    // Every newline must follow a carriage return, and there are fourteen of them, one for each
    // line of the report.
    EXPECT_EQ(count("\n"), count("\r\n"));
    EXPECT_EQ(count("\n"), 14u);
}

TEST(ReportFrame, AnRAnalysisGetsTheRBannerAndANewRunReport) {
    for (bool english : {true, false}) {
        ReportProgram p(english);
        // A run report left by an earlier run must be replaced, not appended to.
        ProgramFixture::WriteFile(p.RReport(), "log of an earlier run\r\n");
        Lines report = p.RRun("Hierarchical regression");
        // The R banner has 7 lines in English and 9 in Hungarian, and its last line is blank. The
        // input file name, a blank line, the title, a blank line and the body follow, which makes
        // five more lines.
        std::size_t bannerLines = english ? 7 : 9;
        ASSERT_EQ(report.size(), bannerLines + 5) << english;
        EXPECT_EQ(report[0], "|| QEV-R 2.0");
        EXPECT_EQ(report[1], english ? "|| QEV-R is a free and Tesmora based multivariate statistical program package"
                                     : "|| QEV-R egy olyan Tesmora alapú ingyenes statisztikai programcsomag,");
        EXPECT_EQ(report[english ? 3 : 5], english ? "|| The authors of QEV-R are:" : "|| QEV-R szerzői:");
        EXPECT_EQ(report[bannerLines - 1], "");
        EXPECT_EQ(report[bannerLines], (english ? "Name of input file: " : "Az input fájl neve: ") + p.InputFile());
        EXPECT_EQ(report[bannerLines + 2], "Hierarchical regression");
        // After the run, the R run report holds only its heading line in the current language.
        EXPECT_EQ(ReportProgram::Read(p.RReport()),
                  Lines{english ? "R run report" : "R-programok futási visszajelzése"});
    }
}

TEST(ReportFrame, AHashAfterTheFirstCharacterMakesNoRRun) {
    ReportProgram p(true);
    // A '#' inside the title keeps the ordinary banner and creates no R run report.
    Lines report = p.Run("Item #2 analysis");
    EXPECT_EQ(report[0], "|| Tesmora 2.0");
    EXPECT_EQ(report[11], "Item #2 analysis");
    EXPECT_FALSE(std::filesystem::exists(p.RReport()));
}

TEST(ReportFrame, AnHtmlReportHasTheHeadAndFootAndLeavesTheTextReportAlone) {
    ReportProgram p(true);
    // The earlier text report must survive an HTML run untouched.
    ProgramFixture::WriteFile(p.TextReport(), "an earlier text report\r\n");
    p.Frame().OutputFormat = ReportFormat::Html;
    Lines report = p.RRun("Hierarchical regression");
    // The HTML report has no banner: just the head with the title, the title in bold, the body in
    // PRE and the foot.
    EXPECT_EQ(report,
              (Lines{"<HTML><HEAD><!-- Created with Quendrix for Win/2.0 -->", "<TITLE>Hierarchical regression</TITLE>",
                     "</HEAD><BODY BACKGROUND=\"HATTER.jpg\">", "<P><B>Hierarchical regression</B></P>",
                     "<PRE>first line of the module</PRE>", "</BODY></HTML>"}));
    EXPECT_EQ(p.Frame().ReportPath, p.HtmlReport());
    EXPECT_EQ(ReportProgram::Read(p.TextReport()), Lines{"an earlier text report"});
    // The R run report is still written, in English here.
    EXPECT_EQ(ReportProgram::Read(p.RReport()), Lines{"R run report"});

    ShowReport(*p.f.program);
    // Unlike the text report, the HTML report is passed to the host to open.
    EXPECT_EQ(p.f.host.OpenedDocuments(), std::vector<std::filesystem::path>{p.HtmlReport()});
}

// Lines without a TAB stay lines of preformatted text; each block of lines with TABs becomes a
// table of its own, a cell per field.
TEST(ReportFrame, HtmlReportsKeepTextLinesAndTurnTabBlocksIntoTablesWithEveryTextEscaped) {
    ReportProgram p(true);
    p.Frame().OutputFormat = ReportFormat::Html;
    ASSERT_TRUE(OpenOutput(*p.f.program, "<script>x</script> & \"q\""));
    ReportWriter& out = p.Frame().OutText;
    out.Line("a < b");
    out.Line();
    out.Write("Name");
    out.Cell("Kör");
    out.EndLine();
    out.Write("<script>x</script>");
    out.Cell("1.5");
    out.Cell("");
    out.EndLine();
    out.Line("after");
    ASSERT_TRUE(CloseOutput(*p.f.program));
    const Lines report = ReportProgram::Read(p.HtmlReport());
    const Lines body(report.begin() + 4, report.end());
    // The title is escaped the same way in the TITLE element and in the bold heading.
    EXPECT_EQ(report[1], "<TITLE>&lt;script&gt;x&lt;/script&gt; &amp; &quot;q&quot;</TITLE>");
    EXPECT_EQ(report[3], "<P><B>&lt;script&gt;x&lt;/script&gt; &amp; &quot;q&quot;</B></P>");
    // The body starts after the four head lines. The blank line closes the PRE block on a line of
    // its own, and the TAB block becomes one table. "1.5" is right-aligned while text and empty
    // cells are not, and "Kör" keeps its accent as a numeric reference.
    EXPECT_EQ(body, (Lines{"<PRE>a &lt; b", "</PRE>", "<TABLE BORDER=\"1\" CELLPADDING=\"2\">",
                           "<TR><TD>Name</TD><TD>K&#246;r</TD></TR>",
                           "<TR><TD>&lt;script&gt;x&lt;/script&gt;</TD><TD ALIGN=\"right\">1.5</TD><TD></TD></TR>", "</TABLE>",
                           "<PRE>after</PRE>", "</BODY></HTML>"}));
}

TEST(ReportFrame, CellsAreTabSeparatedAndMarkupIsLeftOutOfTextReports) {
    ReportProgram p(true);
    ASSERT_TRUE(OpenOutput(*p.f.program, "Title"));
    ReportWriter& out = p.Frame().OutText;
    out.Markup("<P>");
    out.Write("Mean");
    out.Cell("1.5");
    out.Cell("<2>");
    out.EndLine();
    ASSERT_TRUE(CloseOutput(*p.f.program));
    // In text, Markup writes nothing, each Cell adds a TAB before its text, and "<2>" stays
    // unescaped.
    EXPECT_EQ(ReportProgram::Read(p.TextReport()).back(), "Mean\t1.5\t<2>");
}

TEST(ReportFrame, ASecondRunLeavesNoTraceOfTheFirst) {
    ReportProgram p(true);
    p.Run("First title", "first body");
    Lines second = p.Run("Second title", "second body");
    // No line of the second report may carry the first run's title or body.
    for (const std::string& line : second) {
        EXPECT_EQ(line.find("First title"), std::string::npos) << line;
        EXPECT_EQ(line.find("first body"), std::string::npos) << line;
    }
    EXPECT_EQ(second.back(), "second body");
}

TEST(ReportFrame, TheLastReportStaysUntilTheNewOneIsClosed) {
    ReportProgram p(true);
    p.Run("First title", "first body");
    ASSERT_TRUE(OpenOutput(*p.f.program, "Second title"));
    p.Frame().OutText.Line("second body");
    // While the second run is still open, the file on disk is still the first report; it is
    // replaced only when CloseOutput succeeds.
    EXPECT_EQ(ReportProgram::Read(p.TextReport()).back(), "first body");
    ASSERT_TRUE(CloseOutput(*p.f.program));
    EXPECT_EQ(ReportProgram::Read(p.TextReport()).back(), "second body");
}

TEST(ReportFrame, AReportThatCannotBeCreatedStopsTheRunWithAMessage) {
    for (bool english : {true, false}) {
        ReportProgram p(english);
        // The last output path points into a folder that does not exist, so the report cannot be
        // created there.
        p.Frame().LastOutputPath = p.f.Path("no-such-folder") / "vemi_akt.txt";
        p.f.host.ClearMessages();
        EXPECT_FALSE(OpenOutput(*p.f.program, "Title"));
        // Exactly one message is shown, and it carries both the cause and the notice that the
        // analysis does not run.
        ASSERT_EQ(p.f.host.Messages().size(), 1u);
        EXPECT_TRUE(p.f.host.MessageShown(english ? "The output file cannot be written" : "Az output fájl nem írható"));
        EXPECT_TRUE(p.f.host.MessageShown(english ? "The analysis does not run." : "Az elemzés nem fut le."));
        EXPECT_FALSE(p.Frame().OutText.IsOpen());
        // A failed open must not create the missing folder.
        EXPECT_FALSE(std::filesystem::exists(p.f.Path("no-such-folder")));
    }
}

TEST(ReportFrame, AnRRunWhoseRunReportCannotBeWrittenDoesNotStart) {
    ReportProgram p(true);
    ProgramFixture::WriteFile(p.TextReport(), "an earlier text report\r\n");
    // A folder where the run report should go cannot be replaced by a file.
    std::filesystem::create_directories(p.RReport() / "inside");
    EXPECT_FALSE(test::OpenRReport(*p.f.program, "Factor analysis"));
    EXPECT_TRUE(p.f.host.MessageShown("The output file cannot be written"));
    EXPECT_FALSE(p.Frame().OutText.IsOpen());
    EXPECT_EQ(ReportProgram::Read(p.TextReport()), Lines{"an earlier text report"});
}

TEST(ReportFrame, AReportThatCannotTakeItsPlaceIsReportedAndLeavesNoTemporaryFile) {
    ReportProgram p(true);
    // A folder where the report should go is never replaced by a file: the run does not start.
    std::filesystem::create_directories(p.TextReport() / "inside");
    EXPECT_FALSE(OpenOutput(*p.f.program, "Title"));
    EXPECT_TRUE(p.f.host.MessageShown("The output file cannot be written"));
    // The message names the report path and says why it was left alone.
    EXPECT_TRUE(p.f.host.MessageShown(p.TextReport().string() + ": it is not a regular file"));
    EXPECT_FALSE(p.Frame().OutText.IsOpen());
    // The folder in the report's place is kept as it was.
    EXPECT_TRUE(std::filesystem::exists(p.TextReport() / "inside"));
    // No leftover file whose name starts with ".vemi_akt" may remain in the output folder after
    // the failed open.
    for (const auto& entry : std::filesystem::directory_iterator(p.Frame().OutputDir)) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vemi_akt")) << entry.path();
    }
}

// The message of a run report that cannot be written, whole in the language of the screen: the
// file, the cause in the program's words and the system's, and whether the analysis runs. Neither
// structure can root write through.
TEST(ReportFrame, AReportThatCannotBeWrittenIsToldWholeInTheLanguageWithItsCause) {
    struct Unwritable {
        const char* Name;
        // Makes the report's path unwritable.
        std::function<void(const std::filesystem::path& report)> Make;
        // The cause when the run starts, and when it ends (then the new report is in the folder).
        std::string English, Hungarian, EnglishAtClose, HungarianAtClose;
    };
    // strerror gives the system's wording on this platform, so the expected messages match
    // whatever the library prints.
    const std::string notADirectory = std::strerror(ENOTDIR);
    const std::string isADirectory = std::strerror(EISDIR);
    // Each way of breaking the path is tried in both languages, once at the run's start and once
    // at its end, which makes eight runs in all.
    const std::vector<Unwritable> cases = {
        {"a folder at the report's name",
         [](const std::filesystem::path& report) {
             std::filesystem::create_directories(report / "inside");
         },
         "it is not a regular file (it is a device, a FIFO, a socket or a folder), so it is not replaced.",
         "nem közönséges fájl (hanem eszköz, FIFO, socket vagy mappa), ezért nem cserélhető le.",
         "it is a folder. System message: " + isADirectory, "az egy mappa. A rendszer üzenete: " + isADirectory},
        {"a file at the output folder's name",
         [](const std::filesystem::path& report) {
             // The output folder is removed and a file takes its name, so the report's path runs
             // through something that is not a folder.
             std::filesystem::remove_all(report.parent_path());
             ProgramFixture::WriteFile(report.parent_path(), "not a folder");
         },
         "a part of its path is not a folder. System message: " + notADirectory,
         "az elérési útjának egy része nem mappa. A rendszer üzenete: " + notADirectory,
         "a part of its path is not a folder. System message: " + notADirectory,
         "az elérési útjának egy része nem mappa. A rendszer üzenete: " + notADirectory},
    };
    for (const Unwritable& c : cases) {
        for (const bool english : {true, false}) {
            for (const bool atClose : {false, true}) {
                SCOPED_TRACE(std::string(c.Name) + (english ? ", English" : ", Hungarian") +
                             (atClose ? ", at the end of the run" : ", at its start"));
                ReportProgram p(english);
                const std::filesystem::path report = p.TextReport();
                // For the end-of-run case the open must first succeed; only then is the path
                // broken, so CloseOutput is the call that fails.
                if (atClose) {
                    EXPECT_TRUE(OpenOutput(*p.f.program, "Title"));
                }
                c.Make(report);
                const std::string file = report.string();
                p.f.host.ClearMessages();
                EXPECT_FALSE(atClose ? CloseOutput(*p.f.program) : OpenOutput(*p.f.program, "Title"));
                // At the start the message ends with the notice that the analysis does not run. At
                // the end no such notice is added, and a folder is reported with the system's "is
                // a directory" text instead of the not-a-regular-file wording.
                const std::string expected =
                    english ? "The output file cannot be written:\n" + file + ": " +
                                  (atClose ? c.EnglishAtClose : c.English + "\nThe analysis does not run.")
                            : "Az output fájl nem írható:\n" + file + ": " +
                                  (atClose ? c.HungarianAtClose : c.Hungarian + "\nAz elemzés nem fut le.");
                Lines shown;
                for (const ui::RecordedMessage& message : p.f.host.Messages()) shown.push_back(message.Text);
                // The whole message is compared, and no second message may appear.
                EXPECT_EQ(shown, Lines{expected});
            }
        }
    }
}

TEST(ReportFrame, OpeningAReportReloadsTheMissingValues) {
    ReportProgram p(true);
    ui::StringGrid& vars = p.f.Main().variableGrid;
    // The bounds are entered in reverse order, 5 before 1.
    vars.SetCell(table::VarMissing, 1, "5_1");
    ASSERT_TRUE(OpenOutput(*p.f.program, "Title"));
    // Opening the report reloads the missing values: the grid then shows "1_5", and entry 1 of
    // MissingKind is a range.
    EXPECT_EQ(vars.Cell(table::VarMissing, 1), "1_5");
    ASSERT_GE(p.f.program->Table.MissingKind.size(), 2u);
    EXPECT_EQ(p.f.program->Table.MissingKind[1], table::MissingRange);
    EXPECT_TRUE(CloseOutput(*p.f.program));
}

TEST(ReportFrame, AsciiNameKeepsDigitsAndLettersAndFoldsAccents) {
    // Worked mappings: accented letters fold to their base letters, as in "Šárka" to "Sarka" and
    // "Łódź" to "Lodz". Spaces, punctuation, '_' and non-Latin script are dropped. Some letters
    // map to something else or to nothing: "ß" gives "B", "ĺ" gives "I", "×" gives "x" and "Ä" is
    // dropped.
    const std::pair<std::string, std::string> cases[] = {
        {"Kör_1 ő?", "Kor1o"}, {"ĺ", "I"},         {"Ä", ""},        {"x×y", "xxy"},   {"", ""},
        {"Šárka", "Sarka"},   {"{|}~", ""},        {"Łódź", "Lodz"}, {"ß1", "B1"},     {"Ťŕ", "Tr"},
        {"ÁÉÍÓÖŐÚÜŰ", "AEIOOOUUU"}, {"áéíóöőúüű", "aeiooouuu"}, {"名前", ""},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(AsciiName(name), expected) << name;
}

}  // namespace
}  // namespace tesmora::run
