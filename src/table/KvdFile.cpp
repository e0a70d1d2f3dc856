#include "table/KvdFile.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "io/TextCodec.hpp"
#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"

namespace tesmora::table {

namespace {

constexpr char kEscape = '\x1B';
constexpr std::string_view kHeaderKey = "<Tesmora_for_windows>";
constexpr std::string_view kOlderHeaderKey = "<quendrix_for_windows>";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr int kProgressStep = 1000;

bool NeedsEscape(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\r' || c == '\n' || c == kEscape; });
}

// The lines of a file held in memory or read block by block from disk, so that a large file is
// never held whole. A line stays valid until the next call.
class LineSource {
public:
    explicit LineSource(std::string_view bytes) : window_(bytes), atEnd_(true) {}
    explicit LineSource(std::FILE* file) : file_(file) {}

    bool NextRaw(std::string_view& line) {
        // Bytes after pos_ already known to hold no line end, so that a long line read in
        // several blocks is scanned once.
        std::size_t scanned = 0;
        while (true) {
            std::size_t end = pos_ + scanned;
            while (end < window_.size() && window_[end] != '\n' && window_[end] != '\r') ++end;
            // A CR at the end of the window may still be followed by its LF.
            if (end < window_.size() && (window_[end] == '\n' || end + 1 < window_.size() || atEnd_)) {
                line = window_.substr(pos_, end - pos_);
                bool crlf = window_[end] == '\r' && end + 1 < window_.size() && window_[end + 1] == '\n';
                pos_ = end + (crlf ? 2 : 1);
                return true;
            }
            if (atEnd_) {
                if (pos_ >= window_.size()) return false;
                line = window_.substr(pos_);
                pos_ = window_.size();
                return true;
            }
            scanned = end - pos_;
            Fill();
        }
    }

    std::uint64_t Offset() const { return windowStart_ + pos_; }

    void Seek(std::uint64_t offset) {
        if (file_ == nullptr) {
            pos_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, window_.size()));
            return;
        }
        buffer_.clear();
        window_ = {};
        pos_ = 0;
        windowStart_ = offset;
        atEnd_ = ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0;
        failed_ = failed_ || atEnd_;
    }

    bool Failed() const { return failed_; }

private:
    static constexpr std::size_t kBlockSize = 1 << 20;

    void Fill() {
        buffer_.erase(0, pos_);
        windowStart_ += pos_;
        pos_ = 0;
        std::size_t kept = buffer_.size();
        buffer_.resize(kept + kBlockSize);
        std::size_t read = std::fread(buffer_.data() + kept, 1, kBlockSize, file_);
        buffer_.resize(kept + read);
        if (read < kBlockSize) {
            atEnd_ = true;
            failed_ = failed_ || std::ferror(file_) != 0;
        }
        window_ = buffer_;
    }

    std::string_view window_;
    std::size_t pos_ = 0;
    std::uint64_t windowStart_ = 0;
    bool atEnd_ = false;
    bool failed_ = false;
    std::FILE* file_ = nullptr;
    std::string buffer_;
};

// CR and LF never stand inside a UTF-8 sequence, so the file is valid UTF-8 exactly when each
// of its lines is.
bool AllLinesUtf8(LineSource& source, std::uint64_t start) {
    source.Seek(start);
    std::string_view line;
    bool valid = true;
    while (valid && source.NextRaw(line)) valid = io::IsValidUtf8(line);
    source.Seek(start);
    return valid;
}

// The lines of the file in UTF-8: a Windows-1250 line is converted when it needs it.
class LineCursor {
public:
    LineCursor(LineSource& source, bool cp1250) : source_(source), cp1250_(cp1250) {}

    bool Next(std::string_view& line) {
        if (!source_.NextRaw(line)) return false;
        if (cp1250_ && std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            scratch_ = io::Cp1250ToUtf8(line);
            line = scratch_;
        }
        return true;
    }

    LineSource& Source() { return source_; }

private:
    LineSource& source_;
    bool cp1250_;
    std::string scratch_;
};

// The value of a key-value line as written by the file writer: after the first "=" up to the
// line's last ";", so that a ";" inside a name, label or help text survives.
std::string FileValue(std::string_view line) {
    std::size_t equals = line.find('=');
    std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    std::size_t semicolon = line.rfind(';');
    std::size_t end = semicolon == std::string_view::npos || semicolon < start ? line.size() : semicolon;
    return UnescapeField(line.substr(start, end - start));
}

std::optional<int> ParseCount(std::string_view text, int limit) {
    std::string trimmed = TrimSpaces(text);
    if (trimmed.empty() || trimmed.size() > 9 || !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    if (value > limit) return std::nullopt;
    return value;
}

std::string_view IntText(int value, char (&buffer)[16]) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

class Reader {
public:
    Reader(LineSource& source, bool cp1250, char decimalSep, const ReadProgress& progress)
        : lines_(source, cp1250), decimalSep_(decimalSep), progress_(progress) {}

    ReadResult Read() {
        ReadResult result = ReadLines();
        if (lines_.Source().Failed()) return {ReadOutcome::Damaged, "the file cannot be read", {}};
        return result;
    }

private:
    ReadResult ReadLines() {
        std::string_view first;
        if (!lines_.Next(first)) return Damaged("the file is empty");
        std::string key = GetKeyPart(first);
        if (key != kHeaderKey && key != kOlderHeaderKey) return {ReadOutcome::NotTesmoraFile, "unknown first line", {}};
        if (!ReadHeader()) return std::move(result_);
        if (!ReadDataMatrix()) return std::move(result_);
        result_.Outcome = ReadOutcome::Ok;
        return std::move(result_);
    }

    ReadResult Damaged(std::string problem) {
        result_.Outcome = ReadOutcome::Damaged;
        result_.Problem = std::move(problem);
        return std::move(result_);
    }
    bool Fail(std::string problem) {
        result_.Outcome = ReadOutcome::Damaged;
        result_.Problem = std::move(problem);
        return false;
    }

    ui::GridStore& Vars() { return result_.Model.Vars; }

    void SetDefinition(int column, std::string_view text) {
        if (variable_ > 0) Vars().Set(static_cast<std::size_t>(column), static_cast<std::size_t>(variable_), text);
    }

    bool ReadHeader() {
        std::optional<std::string> pending;
        while (true) {
            std::string_view line;
            if (pending) {
                line = *pending;
            } else if (!lines_.Next(line)) {
                return Fail("the file ends before its data matrix");
            }
            std::string current(line);
            pending.reset();
            bool atDataMatrix = false;
            if (!HandleHeaderLine(current, pending, atDataMatrix)) return false;
            if (atDataMatrix) return true;
        }
    }

    bool HandleHeaderLine(const std::string& line, std::optional<std::string>& pending, bool& atDataMatrix) {
        std::string key = GetKeyPart(line);
        if (key == "<variables>") {
            std::optional<int> count = ParseCount(FileValue(line), MaxVariables);
            if (!count) return Fail("the number of variables is not a number from 0 to " + std::to_string(MaxVariables));
            variables_ = *count;
            variable_ = 0;
            Vars().SetSize(0, 0);
            Vars().SetSize(VarColumnCount, static_cast<std::size_t>(variables_) + 1);
            char buffer[16];
            for (int row = 1; row <= variables_; ++row) Vars().Set(VarNumber, static_cast<std::size_t>(row), IntText(row, buffer));
            numeric_.assign(static_cast<std::size_t>(variables_) + 1, false);
        } else if (key == "<cases>") {
            std::optional<int> count = ParseCount(FileValue(line), MaxCases);
            if (!count) return Fail("the number of cases is not a number from 0 to " + std::to_string(MaxCases));
            cases_ = *count;
        } else if (key == "#") {
            std::optional<int> index = ParseCount(FileValue(line), MaxVariables);
            if (!index || variables_ < 0 || *index > variables_) return Fail("a variable block names a variable the file does not declare");
            variable_ = *index;
        } else if (key == "<name>") {
            SetDefinition(VarShortName, FileValue(line));
        } else if (key == "<longname>") {
            SetDefinition(VarLongName, FileValue(line));
        } else if (line.starts_with('$')) {
            SetDefinition(VarType, UnescapeField(NormalizeDecimalSeparator(DropFirstChar(line), decimalSep_)));
            if (variable_ > 0) numeric_[static_cast<std::size_t>(variable_)] = line.starts_with("$num");
        } else if (key == "<labels>") {
            return ReadLabelBlock(pending);
        } else if (key == "<assign>") {
            SetDefinition(VarGroupKind, FileValue(line));
        } else if (key == "<missing>") {
            SetDefinition(VarMissing, FileValue(line));
        } else if (key == "<help>") {
            SetDefinition(VarHelp, FileValue(line));
        } else if (key == "<datamatrix>") {
            if (variables_ < 0 || cases_ < 0) return Fail("the data matrix comes before the numbers of variables and cases");
            atDataMatrix = true;
        }
        return true;
    }

    // The entries of a label block follow its "<labels>" line, one a line; a line starting with
    // "=" continues the entry before it. A line starting with "#", "<" or "$" ends the block and
    // is then handled as a header line.
    bool ReadLabelBlock(std::optional<std::string>& pending) {
        std::string labels;
        while (true) {
            std::string_view line;
            if (!lines_.Next(line)) return Fail("the file ends inside a label block");
            if (line.starts_with('#') || line.starts_with('<') || line.starts_with('$')) {
                pending = std::string(line);
                break;
            }
            if (line.starts_with('=')) {
                if (labels.empty()) return Fail("a label continuation line has no entry to continue");
                labels.pop_back();
                if (labels.back() == ';') labels.back() = ',';
                labels += FileValue(line);
                labels += ";/";
            } else {
                labels += NormalizeDecimalSeparator(GetKeyPart(line), decimalSep_);
                labels += '=';
                labels += FileValue(line);
                labels += ";/";
            }
        }
        SetDefinition(VarLabels, labels);
        return true;
    }

    // The case lines must be there, with the field separators the declared table needs, before
    // the table is allocated.
    bool CheckDataMatrix() {
        LineSource& source = lines_.Source();
        std::uint64_t start = source.Offset();
        std::uint64_t tabs = 0;
        std::string_view line;
        int found = 0;
        while (found < cases_ && source.NextRaw(line)) {
            ++found;
            tabs += static_cast<std::uint64_t>(std::count(line.begin(), line.end(), '\t'));
        }
        source.Seek(start);
        std::uint64_t needed = static_cast<std::uint64_t>(cases_) * static_cast<std::uint64_t>(std::max(variables_ - 1, 0));
        return found == cases_ && tabs >= needed;
    }

    bool ReadDataMatrix() {
        if (!CheckDataMatrix()) return Fail("the data matrix holds fewer case lines or fields than the file declares");
        ui::GridStore& data = result_.Model.Data;
        data.SetSize(static_cast<std::size_t>(variables_) + 1, static_cast<std::size_t>(cases_) + 1);
        for (int col = 1; col <= variables_; ++col) {
            data.Set(static_cast<std::size_t>(col), 0, Vars().Get(VarShortName, static_cast<std::size_t>(col)));
        }
        if (progress_) progress_(0, cases_);
        std::string field;
        char buffer[16];
        for (int row = 1; row <= cases_; ++row) {
            if (row % kProgressStep == 0 && progress_) progress_(row, cases_);
            data.Set(0, static_cast<std::size_t>(row), IntText(row, buffer));
            std::string_view line;
            lines_.Next(line);
            StoreCaseLine(line, static_cast<std::size_t>(row), field);
        }
        return true;
    }

    void StoreCaseLine(std::string_view line, std::size_t row, std::string& field) {
        ui::GridStore& data = result_.Model.Data;
        bool exhausted = false;
        for (int col = 1; col <= variables_ && !exhausted; ++col) {
            bool last = col == variables_;
            std::size_t tab = line.find('\t');
            std::string_view text = tab == std::string_view::npos ? line : line.substr(0, tab);
            if (tab == std::string_view::npos) exhausted = true;
            else line.remove_prefix(tab + 1);
            if (!last && text == " ") text = {};
            if (text.empty()) continue;
            if (text.find(kEscape) != std::string_view::npos) field = UnescapeField(text);
            else field.assign(text);
            if (numeric_[static_cast<std::size_t>(col)]) NormalizeNumericCell(field);
            data.Set(static_cast<std::size_t>(col), row, field);
        }
    }

    void NormalizeNumericCell(std::string& text) const {
        NormalizeNumberText(text, decimalSep_);
        std::size_t point = text.find('.');
        if (point == std::string::npos) point = text.find(',');
        if (point != std::string::npos) text[point] = decimalSep_;
    }

    LineCursor lines_;
    char decimalSep_;
    const ReadProgress& progress_;
    ReadResult result_;
    int variables_ = -1;
    int cases_ = -1;
    int variable_ = 0;
    std::vector<bool> numeric_;
};

// Collects the file's bytes and hands them to the file in large pieces.
class EncodedOutput {
public:
    explicit EncodedOutput(const std::filesystem::path& path) : file_(path) { buffer_.reserve(kFlushSize + 4096); }

    void Line(std::string_view text) {
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            buffer_ += text;
        } else {
            buffer_ += io::Utf8ToCp1250(text);
        }
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushSize) Flush();
    }

    void KeyValue(std::string_view key, std::string_view value) {
        line_.assign(key);
        line_ += '=';
        line_ += EscapeField(value);
        line_ += ';';
        Line(line_);
    }

    io::WriteResult Finish() {
        Flush();
        return file_.Commit();
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    void Flush() {
        file_.Write(buffer_);
        buffer_.clear();
    }

    io::AtomicFileWriter file_;
    std::string buffer_;
    std::string line_;
};

std::string EnglishGroupKind(std::string_view word) {
    GroupKind kind = GroupTypeOf(word);
    if (kind == GroupKind::None && word != "none" && word != "nincs") return {};
    return GroupKindWord(kind, true);
}

void WriteVariableBlock(EncodedOutput& out, const ui::GridStore& vars, std::size_t row) {
    char buffer[16];
    out.KeyValue("#", IntText(static_cast<int>(row), buffer));
    out.KeyValue("<name>", vars.Get(VarShortName, row));
    out.KeyValue("<longname>", vars.Get(VarLongName, row));
    std::string type(vars.Get(VarType, row));
    // A variable without a type line reads back with an empty type, as it was.
    if (!type.empty()) out.Line("$" + EscapeField(type) + (type.ends_with(';') ? "" : ";"));
    out.KeyValue("<assign>", EnglishGroupKind(vars.Get(VarGroupKind, row)));
    out.Line("<labels>=;");
    const ui::CellText labelsText = vars.Get(VarLabels, row);
    std::string_view labels = labelsText;
    if (labels.size() > 2) {
        while (!labels.empty()) {
            std::size_t slash = labels.find('/');
            out.Line(EscapeField(labels.substr(0, slash)));
            labels.remove_prefix(slash == std::string_view::npos ? labels.size() : slash + 1);
        }
    }
    out.KeyValue("<help>", HelpToLine(vars.Get(VarHelp, row)));
    out.KeyValue("<missing>", vars.Get(VarMissing, row));
}

}  // namespace

std::string EscapeField(std::string_view text) {
    if (!NeedsEscape(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
            case '\t': out += "\x1Bt"; break;
            case '\r': out += "\x1Br"; break;
            case '\n': out += "\x1Bn"; break;
            case kEscape: out += "\x1B\x1B"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UnescapeField(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != kEscape || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[i + 1]) {
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case kEscape: out += kEscape; break;
            default: out += text[i]; continue;
        }
        ++i;
    }
    return out;
}

namespace {

ReadResult ReadFrom(LineSource& source, std::uint64_t start, char decimalSep, const ReadProgress& progress) {
    try {
        bool cp1250 = !AllLinesUtf8(source, start);
        return Reader(source, cp1250, decimalSep, progress).Read();
    } catch (const std::bad_alloc&) {
        return {ReadOutcome::Damaged, "the table does not fit into memory", {}};
    } catch (const std::length_error&) {
        return {ReadOutcome::Damaged, "a column of the table is too large", {}};
    }
}

bool IsUtf16(std::string_view head) { return head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF"); }

}  // namespace

ReadResult ParseDataFile(std::string_view bytes, char decimalSep, const ReadProgress& progress) {
    if (IsUtf16(bytes)) {
        std::string text = io::DecodeFileText(bytes);
        LineSource source{std::string_view(text)};
        return ReadFrom(source, 0, decimalSep, progress);
    }
    LineSource source(bytes);
    return ReadFrom(source, bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0, decimalSep, progress);
}

ReadResult ReadDataFileAt(const std::filesystem::path& path, char decimalSep, const ReadProgress& progress) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return {ReadOutcome::Damaged, "the file cannot be opened", {}};
    char head[3] = {};
    std::size_t headSize = std::fread(head, 1, sizeof head, file.get());
    std::string_view start(head, headSize);
    if (IsUtf16(start)) {
        std::optional<std::string> bytes = io::ReadFileBytes(path);
        if (!bytes) return {ReadOutcome::Damaged, "the file cannot be read", {}};
        return ParseDataFile(*bytes, decimalSep, progress);
    }
    LineSource source(file.get());
    return ReadFrom(source, start.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0, decimalSep, progress);
}

io::WriteResult WriteDataFile(const std::filesystem::path& path, const ui::GridStore& data, const ui::GridStore& vars,
                              const WriteProgress& progress) {
    std::size_t variables = data.ColCount() > 0 ? data.ColCount() - 1 : 0;
    std::size_t cases = data.RowCount() > 0 ? data.RowCount() - 1 : 0;
    EncodedOutput out(path);
    char buffer[16];
    out.Line(std::string(kHeaderKey) + "=2.0;");
    out.KeyValue("<variables>", IntText(static_cast<int>(variables), buffer));
    out.KeyValue("<cases>", IntText(static_cast<int>(cases), buffer));
    for (std::size_t row = 1; row <= variables; ++row) WriteVariableBlock(out, vars, row);
    out.Line("<datamatrix>=;");
    std::string line;
    for (std::size_t row = 1; row <= cases; ++row) {
        if (row % kProgressStep == 0 && progress) progress(static_cast<int>(row));
        line.clear();
        for (std::size_t col = 1; col <= variables; ++col) {
            if (col > 1) line += '\t';
            const ui::CellText cell = data.Get(col, row);
            if (!NeedsEscape(cell)) line += cell;
            else line += EscapeField(cell);
        }
        out.Line(line);
    }
    if (progress) progress(static_cast<int>(cases));
    return out.Finish();
}

}  // namespace tesmora::table
