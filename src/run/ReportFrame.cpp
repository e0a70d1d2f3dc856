/*
 * Frames each run's report. It names this program copy's last report and the shared complete
 * output, opens the report behind a banner or an HTML head, lets the run prepare its work, and
 * later closes, commits and shows it. OpenOutput is the gate a run passes before changing
 * anything: each failure inside it discards the uncommitted report and shows the reason. All
 * framing goes through Frame.OutText, the same writer the module uses for its lines. AsciiName
 * folds names through a fixed byte table.
 */
#include "run/ReportFrame.hpp"

#include <array>
#include <initializer_list>
#include <span>
#include <utility>

#include "io/TextCodec.hpp"
#include "run/Program.hpp"
#include "run/ReportCopies.hpp"
#include "run/ShellPort.hpp"
#include "run/WorkFolders.hpp"
#include "table/CaseReader.hpp"
#include "table/Strings.hpp"

namespace tesmora::run {

namespace {

using Lines = std::span<const std::string_view>;

// Written line by line at the top of text reports only; the empty last entry leaves a blank line
// before the input-file line.
constexpr std::string_view kProgramBannerEnglish[] = {
    "|| Tesmora 2.0",
    "|| Tesmora is a user-friendly statistical program package for conducting standard statistical analyses.",
    "|| It is also rich in robust techniques and procedures with ordinally scaled variables",
    "|| and includes a number of procedures for pattern and person oriented analysis.",
    "|| The authors of Tesmora are:",
    "||   - First author, Tesmora project",
    "||   - Second author, Tesmora project",
    "|| Special consultant: Consultant, Tesmora project",
    "",
};

constexpr std::string_view kProgramBannerHungarian[] = {
    "|| Tesmora 2.0",
    "|| A Tesmora olyan statisztikai programcsomag, amely a standard egyváltozós módszerek teljes repertoárja",
    "|| mellett gazdag választékát nyújtja a robusztus technikáknak és az ordinális skálájú változókkal végezhető",
    "|| elemzéseknek. A Tesmora megkülönböztetett figyelmet szentel a mintázatfeltáró eljárásoknak is.",
    "|| A Tesmora szerzői:",
    "||   - Első szerző, Tesmora projekt",
    "||   - Második szerző, Tesmora projekt",
    "|| Konzultáns: Konzulens, Tesmora projekt",
    "",
};

constexpr std::string_view kRBannerEnglish[] = {
    "|| QEV-R 2.0",
    "|| QEV-R is a free and Tesmora based multivariate statistical program package",
    "|| QEV-R provides a user-friendly menu system for running several statistical procedures via QEV-R created R "
    "scripts",
    "|| The authors of QEV-R are:",
    "||   - First author, Tesmora project",
    "||   - Second author, Tesmora project",
    "",
};

constexpr std::string_view kRBannerHungarian[] = {
    "|| QEV-R 2.0",
    "|| QEV-R egy olyan Tesmora alapú ingyenes statisztikai programcsomag,",
    "|| amely a Tesmora statisztikai szoftver kényelmes menürendszere segítségével",
    "|| lehetővé teszi a többváltozós statisztikai elemzések széles választékának végrehajtását",
    "|| R-szkriptek paraméterezésével és QEV-R-ből való futtatásával.",
    "|| QEV-R szerzői:",
    "||   - Első szerző, Tesmora projekt",
    "||   - Második szerző, Tesmora projekt",
    "",
};

// Shows the writer's reason in both languages; beforeRun adds that the analysis will not run,
// which OpenOutput passes as true and CloseOutput as false.
void ReportWriteFailure(Program& program, const io::WriteResult& written, bool beforeRun) {
    program.Message(
        "The output file cannot be written:\n" + written.Error(true) +
            (beforeRun ? "\nThe analysis does not run." : ""),
        "Az output fájl nem írható:\n" + written.Error(false) + (beforeRun ? "\nAz elemzés nem fut le." : ""),
        ui::MessageKind::Error);
}

// The paragraph of the title is closed, so that the page is well-formed.
void WriteHtmlHead(ReportWriter& out, std::string_view title) {
    // The head is fixed markup, while the title goes through Element so it is escaped in both the
    // TITLE and the bold paragraph.
    out.Markup("<HTML><HEAD><!-- Created with Quendrix for Win/2.0 -->\r\n");
    out.Element("<TITLE>", title, "</TITLE>\r\n");
    out.Markup("</HEAD><BODY BACKGROUND=\"HATTER.jpg\">\r\n");
    out.Element("<P><B>", title, "</B></P>\r\n");
}

// Windows-1250 bytes 0x80..0xFF and the plain letter each becomes; 0 drops the character.
constexpr std::array<char, 128> kAsciiFold = [] {
    // Value-initialised, so every byte not listed below stays 0 and is dropped by AsciiName.
    std::array<char, 128> fold{};
    auto set = [&](std::initializer_list<unsigned char> bytes, char letter) {
        for (unsigned char byte : bytes) fold[byte - 0x80] = letter;
    };
    set({0x8A, 0x8C, 0xAA}, 'S');
    set({0x8D, 0xDE}, 'T');
    set({0x8E, 0x8F, 0xAF}, 'Z');
    set({0x9A, 0x9C, 0xBA}, 's');
    set({0x9D, 0xFE}, 't');
    set({0xBE}, 'l');
    set({0xD7}, 'x');
    set({0xDD}, 'Y');
    set({0xDF}, 'B');
    set({0xE5}, 'I');
    set({0xE0, 0xF8}, 'r');
    set({0xED, 0xEE}, 'i');
    set({0xEF, 0xF0}, 'd');
    set({0xF1, 0xF2}, 'n');
    set({0xC0, 0xD8}, 'R');
    set({0xCD, 0xCE}, 'I');
    set({0xCF, 0xD0}, 'D');
    set({0xD1, 0xD2}, 'N');
    set({0xA3, 0xBC, 0xC5}, 'L');
    set({0x9E, 0x9F, 0xBF}, 'z');
    set({0xC6, 0xC7, 0xC8}, 'C');
    set({0xA5, 0xC1, 0xC2, 0xC3}, 'A');
    set({0xB9, 0xE1, 0xE2, 0xE3, 0xE4}, 'a');
    set({0xC9, 0xCA, 0xCB, 0xCC}, 'E');
    set({0xD3, 0xD4, 0xD5, 0xD6}, 'O');
    set({0xD9, 0xDA, 0xDB, 0xDC}, 'U');
    set({0xE6, 0xE7, 0xE8}, 'c');
    set({0xE9, 0xEA, 0xEB, 0xEC}, 'e');
    set({0xF3, 0xF4, 0xF5, 0xF6}, 'o');
    set({0xF9, 0xFA, 0xFB, 0xFC}, 'u');
    return fold;
}();

}  // namespace

// OpenOutput derives ReportPath from LastOutputPath, so these paths must be set before a run opens
// its report.
void SetRunReportPaths(Program& program) {
    FrameState& frame = program.Frame;
    // A copy that holds no name has no last report.
    frame.LastOutputPath = frame.ProgramCopy == 0 ? std::filesystem::path() : frame.OutputDir / LastOutputName(frame.ProgramCopy);
    // Every program copy writing to OutputDir shares this one name for the complete output, unlike
    // the numbered last report.
    frame.TotalOutputPath = frame.OutputDir / "vemi_tot.txt";
}

bool OpenOutput(Program& program, std::string_view title, ReportBanner banner, const WorkOpening& openWork) {
    // When the copy cannot hold its last-report name, nothing is opened and no file is touched.
    if (!HoldLastOutputName(program)) return false;
    FrameState& frame = program.Frame;
    frame.ProgressLabel = program.Text("Variable index: ", "Változóindex: ");
    bool html = frame.OutputFormat == ReportFormat::Html;
    frame.ReportPath = frame.LastOutputPath;
    // In HTML format the report takes the same name with its extension swapped, e.g.
    // vemi_akt_2.txt becomes vemi_akt_2.html.
    if (html) frame.ReportPath.replace_extension(".html");

    // Every run writes its report anew; the user keeps it by appending it to the complete output.
    io::WriteResult opened = frame.OutText.Open(frame.ReportPath, frame.OutputFormat, io::Durability::Scratch);
    if (!opened) {
        ReportWriteFailure(program, opened, true);
        return false;
    }

    ReportWriter& out = frame.OutText;
    if (html) {
        WriteHtmlHead(out, title);
    } else {
        const bool english = frame.UiEnglish;
        Lines lines = banner == ReportBanner::R ? (english ? Lines(kRBannerEnglish) : Lines(kRBannerHungarian))
                                                : (english ? Lines(kProgramBannerEnglish) : Lines(kProgramBannerHungarian));
        for (std::string_view line : lines) out.Line(line);
        out.Line(program.Text("Name of input file: ", "Az input fájl neve: ") + program.Table.DocumentPath.string());
        out.Line();
        out.Line(title);
        out.Line();
    }
    // The work is prepared only after the head or banner and title are written, so whatever it
    // adds to the report follows the title.
    if (openWork) {
        WorkStart start = openWork();
        // A refusal has been told by the work itself.
        if (start.Refused) {
            // Discarding leaves the previous last report untouched, because the new one was never
            // committed.
            frame.OutText.Discard();
            return false;
        }
        if (io::WriteResult started = std::move(start.Written); !started) {
            frame.OutText.Discard();
            ReportWriteFailure(program, started, true);
            return false;
        }
    }
    // A run starts from the user-missing values as they stand now.
    table::LoadMissingSpecs(program);
    return true;
}

bool CloseOutput(Program& program) {
    FrameState& frame = program.Frame;
    // Markup reaches only HTML reports, so text reports get no foot; Commit leaves the writer
    // closed whether or not it succeeds.
    frame.OutText.Markup("</BODY></HTML>\r\n");
    io::WriteResult written = frame.OutText.Commit();
    if (!written) ReportWriteFailure(program, written, false);
    return written.Ok;
}

void ShowReport(Program& program) {
    FrameState& frame = program.Frame;
    if (frame.OutputFormat == ReportFormat::Html) {
        program.Host().OpenDocument(frame.ReportPath);
    } else {
        program.Shell().ShowTextReport();
    }
}

// Converts to Windows-1250 first so each character is one byte to look up; e.g. "x_1 y" becomes
// "x1y", because "_" and the blank are neither letters nor digits and lie below the table's range.
std::string AsciiName(std::string_view name) {
    std::string out;
    for (char c : io::Utf8ToCp1250(name)) {
        auto byte = static_cast<unsigned char>(c);
        bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (plain) out += c;
        else if (byte >= 0x80 && kAsciiFold[byte - 0x80] != 0) out += kAsciiFold[byte - 0x80];
    }
    return out;
}

}  // namespace tesmora::run
