#include "table/KvdFile.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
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
constexpr std::size_t kCodePointDigits = 6;
constexpr std::string_view kHeaderKey = "<Tesmora_for_windows>";
constexpr std::string_view kOlderHeaderKey = "<quendrix_for_windows>";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr int kProgressStep = 1000;

bool IsEscapedControl(char c) { return c == '\t' || c == '\r' || c == '\n' || c == kEscape; }

// Whether the character at `pos` is written as a code-point escape; moves past it.
bool NextIsCodePointEscape(std::string_view text, std::size_t& pos, Escaping escaping, char32_t& codePoint) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
        ++pos;
        return false;
    }
    // A byte that is no UTF-8 is left to the encoder, which writes "?".
    if (!io::NextUtf8(text, pos, codePoint)) return false;
    return escaping == Escaping::BeyondAscii || !io::Cp1250Holds(codePoint);
}

bool NeedsEscape(std::string_view text, Escaping escaping) {
    std::size_t pos = 0;
    char32_t codePoint = 0;
    while (pos < text.size()) {
        if (IsEscapedControl(text[pos]) || NextIsCodePointEscape(text, pos, escaping, codePoint)) return true;
    }
    return false;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The character of a code-point escape's six hex digits; nothing when they are not one.
std::optional<char32_t> EscapedCodePoint(std::string_view digits) {
    if (digits.size() < kCodePointDigits) return std::nullopt;
    char32_t value = 0;
    for (std::size_t i = 0; i < kCodePointDigits; ++i) {
        int digit = HexDigit(digits[i]);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<char32_t>(digit);
    }
    if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    return value;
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

// A count of the header: nothing when it is not written in digits alone.
std::optional<long long> ParseCount(std::string_view text) {
    std::string trimmed = TrimSpaces(text);
    if (trimmed.empty() || !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Far beyond every limit is all that matters of a longer one.
    constexpr std::size_t kLongest = 15;
    if (trimmed.size() > kLongest) return std::numeric_limits<long long>::max();
    long long value = 0;
    std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    return value;
}

ReadResult Refused(ReadOutcome outcome, std::string english, std::string hungarian) {
    return {outcome, {std::move(english), std::move(hungarian)}, {}};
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
        if (lines_.Source().Failed()) return Refused(ReadOutcome::Damaged, "the file cannot be read", "a fájl nem olvasható");
        return result;
    }

private:
    ReadResult ReadLines() {
        std::string_view first;
        if (!lines_.Next(first)) return Refused(ReadOutcome::Damaged, "the file is empty", "a fájl üres");
        std::string key = GetKeyPart(first);
        if (key != kHeaderKey && key != kOlderHeaderKey) {
            return Refused(ReadOutcome::NotTesmoraFile, "the first line is not a Tesmora header",
                           "az első sor nem Tesmora-fejléc");
        }
        if (!ReadHeader()) return std::move(result_);
        if (!ReadDataMatrix()) return std::move(result_);
        result_.Outcome = ReadOutcome::Ok;
        return std::move(result_);
    }

    bool Fail(std::string english, std::string hungarian) {
        result_.Outcome = ReadOutcome::Damaged;
        result_.Problem = {std::move(english), std::move(hungarian)};
        return false;
    }

    // A count of the header, and the most it may be; the reason is recorded when it is not one.
    std::optional<int> HeaderCount(std::string_view line, int limit, const std::string& english,
                                   const std::string& hungarian) {
        const std::string text = FileValue(line);
        std::optional<long long> count = ParseCount(text);
        if (!count) {
            Fail(english + " cannot be read: " + text, hungarian + " nem értelmezhető: " + text);
            return std::nullopt;
        }
        if (*count > limit) {
            const std::string shown = TrimSpaces(text);
            const std::string most = std::to_string(limit);
            Fail(english + ", " + shown + ", is more than " + most, hungarian + " (" + shown + ") több, mint " + most);
            return std::nullopt;
        }
        return static_cast<int>(*count);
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
                return Fail("the file ends before its data matrix", "a fájl az adatmátrix előtt véget ér");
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
            std::optional<int> count = HeaderCount(line, MaxVariables, "the number of variables", "a változók száma");
            if (!count) return false;
            variables_ = *count;
            variable_ = 0;
            Vars().SetSize(0, 0);
            Vars().SetSize(VarColumnCount, static_cast<std::size_t>(variables_) + 1);
            char buffer[16];
            for (int row = 1; row <= variables_; ++row) Vars().Set(VarNumber, static_cast<std::size_t>(row), IntText(row, buffer));
            numeric_.assign(static_cast<std::size_t>(variables_) + 1, false);
        } else if (key == "<cases>") {
            std::optional<int> count = HeaderCount(line, MaxCases, "the number of cases", "az esetek száma");
            if (!count) return false;
            cases_ = *count;
        } else if (key == "#") {
            if (variables_ < 0) {
                return Fail("a variable's block comes before the number of variables",
                            "egy változó blokkja megelőzi a változók számát");
            }
            std::optional<int> index =
                HeaderCount(line, variables_, "the number of a variable's block", "egy változóblokk sorszáma");
            if (!index) return false;
            variable_ = *index;
        } else if (key == "<name>") {
            SetDefinition(VarShortName, FileValue(line));
        } else if (key == "<longname>") {
            SetDefinition(VarLongName, FileValue(line));
        } else if (line.starts_with('$')) {
            std::string type = UnescapeField(NormalizeDecimalSeparator(DropFirstChar(line), decimalSep_));
            // The type's closing ";", which the writer adds, is part of it.
            if (!type.empty() && !type.ends_with(';')) type += ';';
            SetDefinition(VarType, type);
            if (variable_ > 0) numeric_[static_cast<std::size_t>(variable_)] = line.starts_with("$num");
        } else if (key == "<labels>") {
            return ReadLabelBlock(pending);
        } else if (key == "<assign>") {
            SetDefinition(VarGroupKind, FileValue(line));
        } else if (key == "<missing>") {
            SetDefinition(VarMissing, FileValue(line));
        } else if (key == "<help>") {
            // Help texts are kept in their one-line form, whatever line breaks the file escaped.
            SetDefinition(VarHelp, HelpToLine(FileValue(line)));
        } else if (key == "<datamatrix>") {
            if (variables_ < 0 || cases_ < 0) {
                return Fail("the data matrix comes before the numbers of variables and cases",
                            "az adatmátrix megelőzi a változók és az esetek számát");
            }
            atDataMatrix = true;
        }
        return true;
    }

    // The entries of a label block follow its "<labels>" line, one a line; a line starting with
    // "=" continues the entry before it. A line starting with "#", "<" or "$" ends the block and
    // is then handled as a header line. Codes and labels are made storable, so that no ";" or
    // "/" in them splits the entry.
    bool ReadLabelBlock(std::optional<std::string>& pending) {
        std::string labels;
        while (true) {
            std::string_view line;
            if (!lines_.Next(line)) {
                return Fail("the file ends inside the labels of variable " + std::to_string(variable_),
                            "a fájl a címkék között ér véget (" + std::to_string(variable_) + ". változó)");
            }
            if (line.starts_with('#') || line.starts_with('<') || line.starts_with('$')) {
                pending = std::string(line);
                break;
            }
            if (line.starts_with('=')) {
                if (labels.empty()) {
                    return Fail("the labels of variable " + std::to_string(variable_) + " start with a continuation line",
                                "a címkék folytatósorral kezdődnek (" + std::to_string(variable_) + ". változó)");
                }
                labels.pop_back();
                if (labels.back() == ';') labels.back() = ',';
                labels += StorableLabel(FileValue(line));
                labels += ";/";
            } else {
                labels += NormalizeDecimalSeparator(StorableLabel(UnescapeField(GetKeyPart(line))), decimalSep_);
                labels += '=';
                labels += StorableLabel(FileValue(line));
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
        const std::string declared = std::to_string(cases_);
        if (found < cases_) {
            const std::string lines = std::to_string(found);
            return Fail("the data matrix holds " + lines + " case lines for " + declared + " cases",
                        "az adatmátrixban " + declared + " esethez csak " + lines + " esetsor van");
        }
        std::uint64_t needed = static_cast<std::uint64_t>(cases_) * static_cast<std::uint64_t>(std::max(variables_ - 1, 0));
        if (tabs < needed) {
            const std::string variables = std::to_string(variables_);
            return Fail("the case lines hold fewer fields than " + declared + " cases of " + variables + " variables need",
                        "az esetsorokban kevesebb mező van, mint amennyit " + declared + " eset és " + variables +
                            " változó igényel");
        }
        return true;
    }

    bool ReadDataMatrix() {
        if (!CheckDataMatrix()) return false;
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
            if (numeric_[static_cast<std::size_t>(col)]) NormalizeNumberText(field, decimalSep_);
            data.Set(static_cast<std::size_t>(col), row, field);
        }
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

// Collects the file's bytes and hands them to the file in large pieces. Texts are escaped as
// they are added; what the escapes leave beyond ASCII goes into the file in Windows-1250.
class EncodedOutput {
public:
    EncodedOutput(const std::filesystem::path& path, Escaping escaping) : file_(path), escaping_(escaping) {
        buffer_.reserve(kFlushSize + 4096);
    }

    // A line whose texts are escaped already.
    void Line(std::string_view text) {
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            buffer_ += text;
        } else {
            const std::size_t start = buffer_.size();
            buffer_ += io::Utf8ToCp1250(text);
            beyondAscii_ = true;
            notUtf8_ = notUtf8_ || !io::IsValidUtf8(std::string_view(buffer_).substr(start));
        }
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushSize) Flush();
    }

    void KeyValue(std::string_view key, std::string_view value) {
        line_.assign(key);
        line_ += '=';
        AppendEscaped(line_, value);
        line_ += ';';
        Line(line_);
    }

    void AppendEscaped(std::string& line, std::string_view text) const {
        if (NeedsEscape(text, escaping_)) line += EscapeField(text, escaping_);
        else line += text;
    }

    // A reader takes a file whose every line is valid UTF-8 for UTF-8: a file whose
    // Windows-1250 bytes happen to be so would read back as other characters.
    bool ReadsAsOtherText() const { return beyondAscii_ && !notUtf8_; }

    // Renames the file into place; a file that would read as other text is left unwritten.
    io::WriteResult Finish() {
        Flush();
        if (ReadsAsOtherText()) return {false, {}};
        return file_.Commit();
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    void Flush() {
        file_.Write(buffer_);
        buffer_.clear();
    }

    io::AtomicFileWriter file_;
    Escaping escaping_;
    std::string buffer_;
    std::string line_;
    bool beyondAscii_ = false;
    bool notUtf8_ = false;
};

std::string EnglishGroupKind(std::string_view word) {
    GroupKind kind = GroupTypeOf(word);
    if (kind == GroupKind::None && word != "none" && word != "nincs") return {};
    return GroupKindWord(kind, true);
}

// A label entry whose line would start like another kind of line (a continuation "=", or the
// "#", "<" or "$" that end the block) gets a "&" in front, which the reader drops from the code.
bool NeedsEntryMark(std::string_view entry) {
    return !entry.empty() && (entry.front() == '=' || entry.front() == '#' || entry.front() == '<' || entry.front() == '$');
}

void WriteLabelLines(EncodedOutput& out, std::string_view labels, std::string& line) {
    if (labels.size() <= 2) return;
    while (!labels.empty()) {
        const std::size_t slash = labels.find('/');
        const std::string_view entry = labels.substr(0, slash);
        line.assign(NeedsEntryMark(entry) ? "&" : "");
        out.AppendEscaped(line, entry);
        out.Line(line);
        labels.remove_prefix(slash == std::string_view::npos ? labels.size() : slash + 1);
    }
}

void WriteVariableBlock(EncodedOutput& out, const ui::GridStore& vars, std::size_t row) {
    char buffer[16];
    out.KeyValue("#", IntText(static_cast<int>(row), buffer));
    out.KeyValue("<name>", vars.Get(VarShortName, row));
    out.KeyValue("<longname>", vars.Get(VarLongName, row));
    std::string line;
    const ui::CellText type = vars.Get(VarType, row);
    // A variable without a type line reads back with an empty type, as it was.
    if (!type.empty()) {
        line.assign("$");
        out.AppendEscaped(line, type);
        if (!type.View().ends_with(';')) line += ';';
        out.Line(line);
    }
    out.KeyValue("<assign>", EnglishGroupKind(vars.Get(VarGroupKind, row)));
    out.Line("<labels>=;");
    WriteLabelLines(out, vars.Get(VarLabels, row), line);
    out.KeyValue("<help>", HelpToLine(vars.Get(VarHelp, row)));
    out.KeyValue("<missing>", vars.Get(VarMissing, row));
}

// Writes the table with the escaping given. readsAsOtherText tells that the file was left
// unwritten because its bytes would read as UTF-8.
io::WriteResult WriteTable(const std::filesystem::path& path, const ui::GridStore& data, const ui::GridStore& vars,
                           const WriteProgress& progress, Escaping escaping, bool& readsAsOtherText) {
    std::size_t variables = data.ColCount() > 0 ? data.ColCount() - 1 : 0;
    std::size_t cases = data.RowCount() > 0 ? data.RowCount() - 1 : 0;
    EncodedOutput out(path, escaping);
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
            out.AppendEscaped(line, data.Get(col, row));
        }
        out.Line(line);
    }
    if (progress) progress(static_cast<int>(cases));
    readsAsOtherText = out.ReadsAsOtherText();
    return out.Finish();
}

}  // namespace

std::string EscapeField(std::string_view text, Escaping escaping) {
    if (!NeedsEscape(text, escaping)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        switch (c) {
            case '\t': out += "\x1Bt"; break;
            case '\r': out += "\x1Br"; break;
            case '\n': out += "\x1Bn"; break;
            case kEscape: out += "\x1B\x1B"; break;
            default: {
                const std::size_t start = pos;
                char32_t codePoint = 0;
                if (NextIsCodePointEscape(text, pos, escaping, codePoint)) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "\x1Bu%06X", static_cast<unsigned>(codePoint));
                    out += hex;
                } else {
                    out.append(text.substr(start, pos - start));
                }
                continue;
            }
        }
        ++pos;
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
            case 'u':
                if (std::optional<char32_t> codePoint = EscapedCodePoint(text.substr(i + 2))) {
                    io::AppendUtf8(out, *codePoint);
                    i += kCodePointDigits;
                    break;
                }
                [[fallthrough]];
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
        return Refused(ReadOutcome::Damaged, "the table does not fit into memory", "a táblázat nem fér el a memóriában");
    } catch (const std::length_error&) {
        return Refused(ReadOutcome::Damaged, "a column of the table is too large", "a táblázat egyik oszlopa túl nagy");
    }
}

}  // namespace

ReadResult ParseDataFile(std::string_view bytes, char decimalSep, const ReadProgress& progress) {
    if (io::IsUtf16Text(bytes)) {
        std::string text = io::DecodeFileText(bytes);
        LineSource source{std::string_view(text)};
        return ReadFrom(source, 0, decimalSep, progress);
    }
    LineSource source(bytes);
    return ReadFrom(source, bytes.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0, decimalSep, progress);
}

ReadResult ReadDataFileAt(const std::filesystem::path& path, char decimalSep, const ReadProgress& progress) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        const std::string reason = std::strerror(errno);
        return Refused(ReadOutcome::Damaged, "the file cannot be opened: " + reason, "a fájl nem nyitható meg: " + reason);
    }
    char head[4] = {};
    std::size_t headSize = std::fread(head, 1, sizeof head, file.get());
    std::string_view start(head, headSize);
    if (io::IsUtf16Text(start)) {
        std::optional<std::string> bytes = io::ReadFileBytes(path);
        if (!bytes) return Refused(ReadOutcome::Damaged, "the file cannot be read", "a fájl nem olvasható");
        return ParseDataFile(*bytes, decimalSep, progress);
    }
    LineSource source(file.get());
    return ReadFrom(source, start.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0, decimalSep, progress);
}

io::WriteResult WriteDataFile(const std::filesystem::path& path, const ui::GridStore& data, const ui::GridStore& vars,
                              const WriteProgress& progress) {
    bool readsAsOtherText = false;
    io::WriteResult written = WriteTable(path, data, vars, progress, Escaping::BeyondCp1250, readsAsOtherText);
    if (!readsAsOtherText) return written;
    // Every character beyond ASCII is escaped instead, so the file reads the same either way.
    return WriteTable(path, data, vars, progress, Escaping::BeyondAscii, readsAsOtherText);
}

}  // namespace tesmora::table
