#pragma once
// The one way reports are written, in text or HTML. Text from data (names, labels, titles,
// cells) goes through Write, Line and Cell, which escape it in HTML reports; markup can only be
// a fixed literal of the module's own. The report is written to a temporary file beside its
// target and takes the target's place at Commit, so a failed run never leaves half a report.
//
// Text reports are Windows-1250 with CR LF line ends. HTML reports carry every character beyond
// ASCII as a character reference, so they read right whatever encoding a browser assumes.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "io/FileIo.hpp"

namespace tesmora::frame {

enum class ReportFormat { Text, Html };

class ReportWriter {
public:
    ReportWriter();
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // Starts a new report for `path`, dropping one that was never committed.
    io::WriteResult Open(const std::filesystem::path& path, ReportFormat format);
    bool IsOpen() const { return file_ != nullptr; }
    bool Html() const { return format_ == ReportFormat::Html; }

    // Text of the current line.
    void Write(std::string_view text);
    void EndLine();
    // A whole line.
    void Line(std::string_view text = {});
    // A table cell: a TAB and the text in text reports; in HTML reports its own line
    // "<TD>" text "</TD>".
    void Cell(std::string_view text);
    // Fixed markup such as "<BR>" or "<TABLE BORDER CELLPADDING=\"2\">", written only in HTML
    // reports. Taking string literals only keeps data out of the markup.
    template <std::size_t N>
    void Markup(const char (&markup)[N]) {
        if (Html()) Append(std::string_view(markup, N - 1));
    }

    // Puts the report in place of its target; afterwards the writer is closed either way.
    io::WriteResult Commit();
    // Drops the report; the target stays as it was.
    void Discard();

private:
    void Append(std::string_view bytes);
    void Flush();

    std::unique_ptr<io::AtomicFileWriter> file_;
    ReportFormat format_ = ReportFormat::Text;
    std::string buffer_;
};

// The text as it stands inside an HTML report: markup characters and every character beyond
// ASCII written as references.
std::string HtmlEscape(std::string_view text);

}  // namespace tesmora::frame
