/*
 * Buffers a report and writes it through an AtomicFileWriter. Text reports are converted to
 * Windows-1250 as each piece is written. HTML reports collect whole lines in lines_ until markup
 * or Commit calls PutOutLines, which turns them into PRE blocks and tables. Output bytes gather in
 * buffer_ and reach the file once the buffer holds kFlushSize bytes and at Commit; once the writer
 * has no file, writes are ignored.
 */
#include "run/ReportWriter.hpp"

#include "io/TextCodec.hpp"
#include "ui/TabBlocks.hpp"

namespace tesmora::run {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        // Invalid UTF-8 becomes U+FFFD, written as "&#65533;", so the loop still moves on and the
        // output stays ASCII.
        if (!io::NextUtf8(text, pos, c)) c = 0xFFFD;
        switch (c) {
            case U'&': out += "&amp;"; break;
            case U'<': out += "&lt;"; break;
            case U'>': out += "&gt;"; break;
            case U'"': out += "&quot;"; break;
            default:
                // e.g. "é" becomes "&#233;"; ASCII other than the four markup characters passes
                // through unchanged.
                if (c < 0x80) out += static_cast<char>(c);
                else out += "&#" + std::to_string(static_cast<std::uint32_t>(c)) + ";";
        }
    }
    return out;
}

ReportWriter::ReportWriter() = default;
ReportWriter::~ReportWriter() = default;

io::WriteResult ReportWriter::Open(const std::filesystem::path& path, ReportFormat format, io::Durability durability) {
    Discard();
    format_ = format;
    file_ = std::make_unique<io::AtomicFileWriter>(path, durability);
    // An empty write tells whether the temporary file could be made.
    if (!file_->Write({})) {
        io::WriteResult failed = file_->Commit();
        file_.reset();
        return failed;
    }
    return {true, {}};
}

void ReportWriter::Write(std::string_view text) {
    if (!file_) return;
    // HTML keeps the raw UTF-8 text so PutOutLines can later split it into TAB fields and escape
    // each one.
    if (Html()) {
        line_ += text;
    } else {
        Append(io::Utf8ToCp1250(text));
    }
}

void ReportWriter::EndLine() {
    if (!file_) return;
    if (Html()) {
        lines_.push_back(std::move(line_));
        line_.clear();
    } else {
        Append("\r\n");
    }
}

void ReportWriter::Line(std::string_view text) {
    Write(text);
    EndLine();
}

void ReportWriter::Cell(std::string_view text) {
    Write("\t");
    Write(text);
}

void ReportWriter::AppendMarkup(std::string_view markup) {
    PutOutLines();
    Append(markup);
}

void ReportWriter::AppendElement(std::string_view open, std::string_view text, std::string_view close) {
    PutOutLines();
    Append(open);
    Append(HtmlEscape(text));
    Append(close);
}

void ReportWriter::PutOutLines() {
    // A line written without a closing EndLine is ended first, so its text is not lost.
    if (!line_.empty()) EndLine();
    ui::ForEachTabBlock(lines_, [this](std::span<const std::string> block, bool table) {
        if (!table) {
            Append("<PRE>");
            for (std::size_t i = 0; i < block.size(); ++i) {
                if (i > 0) Append("\r\n");
                Append(HtmlEscape(block[i]));
            }
            Append("</PRE>\r\n");
            return;
        }
        Append("<TABLE BORDER=\"1\" CELLPADDING=\"2\">\r\n");
        const ui::TabLayout layout(block, 0);
        const std::size_t columns = layout.Columns().size();
        for (const std::string& line : block) {
            Append("<TR>");
            const std::vector<std::string_view> fields = ui::TabFields(line);
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (ui::IsNumberField(fields[i]))
                    Append("<TD ALIGN=\"right\">");
                else if (layout.Spans(fields[i], i, fields.size()))
                    Append("<TD COLSPAN=\"" + std::to_string(columns - i) + "\">");
                else
                    Append("<TD>");
                Append(HtmlEscape(fields[i]));
                Append("</TD>");
            }
            Append("</TR>\r\n");
        }
        Append("</TABLE>\r\n");
    });
    lines_.clear();
}

io::WriteResult ReportWriter::Commit() {
    if (!file_) return {false, {{}, 0, io::OwnCause("no report is open.", "nincs megnyitott output.")}};
    // HTML lines still pending must become markup before the final flush, or they would be missing
    // from the file.
    if (Html()) PutOutLines();
    Flush();
    io::WriteResult result = file_->Commit();
    file_.reset();
    return result;
}

void ReportWriter::Discard() {
    file_.reset();
    buffer_.clear();
    line_.clear();
    lines_.clear();
}

void ReportWriter::Append(std::string_view bytes) {
    // After Commit or Discard, or after a failed Open, appends are ignored.
    if (!file_) return;
    buffer_.append(bytes);
    if (buffer_.size() >= kFlushSize) Flush();
}

void ReportWriter::Flush() {
    file_->Write(buffer_);
    buffer_.clear();
}

}  // namespace tesmora::run
