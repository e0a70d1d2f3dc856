#pragma once
// The one way reports are written, in text or HTML. A report is lines; a TAB in a line separates
// table cells. Text reports keep the lines as they are. HTML reports turn each block of lines
// without a TAB into preformatted text and each block of lines with TABs into a table, a cell per
// field, every text escaped; so modules never write markup, and the page is well-formed XHTML.
// Markup can only be a fixed literal of the module's own, between the lines (head, pictures,
// foot). The report is written to a temporary file beside its target and takes the target's
// place at Commit, so a failed run never leaves half a report.
//
// Text reports are Windows-1250 with CR LF line ends. HTML reports carry every character beyond
// ASCII as a character reference, so they read right whatever encoding a browser assumes.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"

namespace tesmora::run {

enum class ReportFormat { Text, Html };

class ReportWriter {
public:
    ReportWriter();
    ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    // Starts a new report for `path`, dropping one that was never committed.
    io::WriteResult Open(const std::filesystem::path& path, ReportFormat format,
                         io::Durability durability = io::Durability::Kept);
    bool IsOpen() const { return file_ != nullptr; }
    bool Html() const { return format_ == ReportFormat::Html; }

    // Text of the current line.
    void Write(std::string_view text);
    void EndLine();
    // A whole line.
    void Line(std::string_view text = {});
    // A table cell: a TAB and the text.
    void Cell(std::string_view text);
    // Fixed markup such as "</BODY></HTML>", written only in HTML reports after the lines before
    // it. Taking string literals only keeps data out of the markup.
    template <std::size_t N>
    void Markup(const char (&markup)[N]) {
        if (Html()) AppendMarkup(std::string_view(markup, N - 1));
    }
    // Fixed markup around a text from data, which is escaped: "<TITLE>", title, "</TITLE>".
    template <std::size_t N, std::size_t M>
    void Element(const char (&open)[N], std::string_view text, const char (&close)[M]) {
        if (Html()) AppendElement(std::string_view(open, N - 1), text, std::string_view(close, M - 1));
    }

    // Puts the report in place of its target; afterwards the writer is closed either way.
    io::WriteResult Commit();
    // Drops the report; the target stays as it was.
    void Discard();

private:
    void AppendMarkup(std::string_view markup);
    void AppendElement(std::string_view open, std::string_view text, std::string_view close);
    // HTML: the lines written since the last markup, as text and table blocks.
    void PutOutLines();
    void Append(std::string_view bytes);
    void Flush();

    std::unique_ptr<io::AtomicFileWriter> file_;
    ReportFormat format_ = ReportFormat::Text;
    std::string buffer_;
    // HTML: the current line and the lines not yet put out.
    std::string line_;
    std::vector<std::string> lines_;
};

// The text as it stands inside an HTML report: markup characters and every character beyond
// ASCII written as references.
std::string HtmlEscape(std::string_view text);

}  // namespace tesmora::run
