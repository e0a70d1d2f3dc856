#include "rbridge/RScriptWriter.hpp"

#include <charconv>
#include <cmath>

#include "frame/Program.hpp"
#include "io/TextCodec.hpp"

namespace tesmora::rbridge {

namespace {

// The data file goes out in pieces of this size.
constexpr std::size_t kFlushSize = 1 << 16;

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// True when the text is UTF-8 without control characters.
bool PlainText(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        if (!io::NextUtf8(text, pos, c) || IsControl(c)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> RString(std::string_view text) {
    if (!PlainText(text)) return std::nullopt;
    std::string literal = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') literal += '\\';
        literal += c;
    }
    literal += '"';
    return literal;
}

void AppendRNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "NA";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Inf" : "Inf";
        return;
    }
    char digits[32];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    out.append(digits, written.ptr);
}

std::string RNumber(double value) {
    std::string text;
    AppendRNumber(text, value);
    return text;
}

io::WriteResult WriteRFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return io::WriteFileAtomically(path, bytes);
}

bool WrittenForR(frame::Program& program, const std::filesystem::path& folder, const io::WriteResult& written) {
    if (written) return true;
    program.Message("The data of R could not be written into the work folder " + folder.string() + ".\n" + written.Error,
                    "Az R adatait nem sikerült a munkamappába írni: " + folder.string() + ".\n" + written.Error,
                    ui::MessageKind::Error);
    return false;
}

std::optional<std::string> SourceOwnRCode(const frame::Program& program, std::string_view file) {
    const std::optional<std::string> path = RString((program.Frame.ProgDir / "R" / file).string());
    if (!path) return std::nullopt;
    return "source(" + *path + ")";
}

RDataWriter::RDataWriter(const std::filesystem::path& path, const std::vector<std::string>& names) : file_(path) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!PlainText(names[i]) || names[i].find('"') != std::string::npos) {
            file_.Fail("a column name R cannot read: " + names[i]);
            return;
        }
        if (i > 0) buffer_ += '\t';
        buffer_ += names[i];
    }
    buffer_ += "\r\n";
}

std::string RDataWriter::ReadCall(std::string_view fileName) {
    return "read.delim(" + RString(fileName).value() + ", check.names = FALSE)";
}

void RDataWriter::Row(std::span<const double> values, std::span<const std::uint8_t> missing) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) buffer_ += '\t';
        if (i < missing.size() && missing[i] != 0) {
            buffer_ += "NA";
        } else {
            AppendRNumber(buffer_, values[i]);
        }
    }
    buffer_ += "\r\n";
    if (buffer_.size() >= kFlushSize) {
        file_.Write(buffer_);
        buffer_.clear();
    }
}

io::WriteResult RDataWriter::Commit() {
    file_.Write(buffer_);
    buffer_.clear();
    return file_.Commit();
}

}  // namespace tesmora::rbridge
