#include "table/KvdFile.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "io/ByteSource.hpp"
#include "io/OrderedBlocks.hpp"
#include "io/SystemCause.hpp"
#include "io/TextCodec.hpp"
#include "io/TextScan.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/KvdCaseLines.hpp"
#include "table/NumberTexts.hpp"
#include "table/Strings.hpp"

namespace tesmora::table {

namespace {

constexpr char kFileEscape = '\x1B';
constexpr std::size_t kCodePointDigits = 6;
constexpr std::string_view kHeaderKey = "<Tesmora_for_windows>";
constexpr std::string_view kOlderHeaderKey = "<quendrix_for_windows>";
constexpr int kFileProgressStep = 1000;
// Rows of the data matrix encoded together when a table is written; a multiple of kFileProgressStep.
constexpr std::size_t kRowsPerBlock = 4000;

bool IsEscapedControl(char c) { return c == '\t' || c == '\r' || c == '\n' || c == kFileEscape; }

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
    // Most texts are ASCII without control characters, which one quick look tells.
    if (std::none_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte >= 0x80;
        })) {
        return false;
    }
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

// The lines of a file, read block by block. A line stays valid until the next call.
class LineSource {
public:
    LineSource(const io::ByteSource& source, std::uint64_t start) : source_(source), windowStart_(start) {}

    bool NextRaw(std::string_view& line) {
        while (true) {
            bool found = false;
            const std::size_t taken = io::ForEachLine(window_.substr(pos_), atEnd_, [&](std::string_view first) {
                line = first;
                found = true;
                return false;
            });
            if (found) {
                pos_ += taken;
                return true;
            }
            if (atEnd_) return false;
            Fill();
        }
    }

    // Where the next line starts.
    std::uint64_t Offset() const { return windowStart_ + pos_; }

private:
    static constexpr std::size_t kBlockSize = 1 << 20;

    // The unread rest of the window, read again, and at least as much beyond it, so that a long
    // line is not looked over again and again.
    void Fill() {
        const std::size_t kept = window_.size() - pos_;
        const std::size_t size = kept + std::max(kBlockSize, kept);
        windowStart_ += pos_;
        pos_ = 0;
        window_ = source_.Read(windowStart_, size, buffer_);
        atEnd_ = window_.size() < size;
    }

    const io::ByteSource& source_;
    std::uint64_t windowStart_;
    std::string_view window_;
    std::size_t pos_ = 0;
    bool atEnd_ = false;
    std::string buffer_;
};

// The lines of the file in UTF-8: a Windows-1250 line is converted when it needs it. Tells also
// whether the lines read were all ASCII, and whether they were all valid UTF-8.
class LineCursor {
public:
    LineCursor(const io::ByteSource& source, std::uint64_t start, bool cp1250) : source_(source, start), cp1250_(cp1250) {}

    bool Next(std::string_view& line) {
        if (!source_.NextRaw(line)) return false;
        if (!io::IsAscii(line)) {
            ascii_ = false;
            utf8_ = utf8_ && io::IsValidUtf8(line);
            if (cp1250_) {
                scratch_ = io::Cp1250ToUtf8(line);
                line = scratch_;
            }
        }
        return true;
    }

    std::uint64_t Offset() const { return source_.Offset(); }
    bool Ascii() const { return ascii_; }
    bool Utf8() const { return utf8_; }

private:
    LineSource source_;
    bool cp1250_;
    bool ascii_ = true;
    bool utf8_ = true;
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

ReadResult CannotRead() { return Refused(ReadOutcome::Damaged, "the file cannot be read", "a fájl nem olvasható"); }

// The header of a file, from its first line to "<datamatrix>", and then its data matrix.
class Reader {
public:
    Reader(const io::ByteSource& source, std::uint64_t start, bool cp1250, char decimalSep)
        : source_(source), lines_(source, start, cp1250), decimalSep_(decimalSep) {}

    // False, the reason recorded, when the header is not a sound one.
    bool ReadHeader() {
        std::string_view first;
        if (!lines_.Next(first)) return Fail("the file is empty", "a fájl üres");
        std::string key = GetKeyPart(first);
        if (key != kHeaderKey && key != kOlderHeaderKey) {
            result_ = Refused(ReadOutcome::NotTesmoraFile, "the first line is not a Tesmora header",
                              "az első sor nem Tesmora-fejléc");
            return false;
        }
        return ReadHeaderLines();
    }

    // Whether the header lines read were all ASCII, and all valid UTF-8.
    bool HeaderAscii() const { return lines_.Ascii(); }
    bool HeaderUtf8() const { return lines_.Utf8(); }
    // Where the header reading stopped: after "<datamatrix>" when it was read.
    std::uint64_t Offset() const { return lines_.Offset(); }
    int Cases() const { return cases_; }

    ReadResult ReadDataMatrix(const CaseLineScan& scan, bool cp1250, const ReadProgress& progress) {
        if (!CheckDataMatrix(scan)) return TakeResult();
        ui::GridStore& data = result_.Model.Data;
        data.SetSize(static_cast<std::size_t>(variables_) + 1, 1);
        for (int col = 1; col <= variables_; ++col) {
            data.Set(static_cast<std::size_t>(col), 0, Vars().Get(VarShortName, static_cast<std::size_t>(col)));
        }
        if (!ParseCaseLines(source_, scan, {numeric_, cp1250, decimalSep_}, data, progress)) return CannotRead();
        result_.Outcome = ReadOutcome::Ok;
        result_.DeclaredCases = cases_;
        return TakeResult();
    }

    ReadResult TakeResult() { return std::move(result_); }

private:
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

    bool ReadHeaderLines() {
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

    // The case lines must be there, with the field separators the table needs, before the table
    // is allocated: at least the declared cases, and every further line that is not empty.
    bool CheckDataMatrix(const CaseLineScan& scan) {
        const std::string declared = std::to_string(cases_);
        if (scan.Lines < cases_) {
            const std::string lines = std::to_string(scan.Lines);
            return Fail("the data matrix holds " + lines + " case lines for " + declared + " cases",
                        "az adatmátrixban " + declared + " esethez csak " + lines + " esetsor van");
        }
        if (scan.Lines > MaxCases) {
            const std::string most = std::to_string(MaxCases);
            return Fail("the data matrix holds more case lines than " + most,
                        "az adatmátrixban több esetsor van, mint " + most);
        }
        std::uint64_t needed =
            static_cast<std::uint64_t>(scan.Lines) * static_cast<std::uint64_t>(std::max(variables_ - 1, 0));
        if (scan.Tabs < needed) {
            const std::string found = std::to_string(scan.Lines);
            const std::string variables = std::to_string(variables_);
            return Fail("the case lines hold fewer fields than " + found + " cases of " + variables + " variables need",
                        "az esetsorokban kevesebb mező van, mint amennyit " + found + " eset és " + variables +
                            " változó igényel");
        }
        return true;
    }

    const io::ByteSource& source_;
    LineCursor lines_;
    char decimalSep_;
    ReadResult result_;
    int variables_ = -1;
    int cases_ = -1;
    int variable_ = 0;
    std::vector<bool> numeric_;
};

// Lines of the file in its bytes: texts are escaped as they are added, and what the escapes
// leave beyond ASCII goes in as Windows-1250. Blocks of the data matrix are encoded apart, on
// worker threads, and then added to the file's output whole.
class EncodedLines {
public:
    explicit EncodedLines(Escaping escaping) : escaping_(escaping) {}
    // Lines written into the room given, which keeps its size.
    EncodedLines(Escaping escaping, std::string room) : escaping_(escaping), bytes_(std::move(room)) { bytes_.clear(); }

    // A line whose texts are escaped already.
    void Line(std::string_view text) {
        if (io::IsAscii(text)) {
            bytes_ += text;
        } else {
            const std::size_t start = bytes_.size();
            bytes_ += io::Utf8ToCp1250(text);
            beyondAscii_ = true;
            notUtf8_ = notUtf8_ || !io::IsValidUtf8(std::string_view(bytes_).substr(start));
        }
        bytes_ += "\r\n";
    }

    void AppendEscaped(std::string& line, std::string_view text) const {
        if (NeedsEscape(text, escaping_)) line += EscapeField(text, escaping_);
        else line += text;
    }

    std::size_t Size() const { return bytes_.size(); }

    // The room of the lines, which are gone.
    std::string TakeRoom() {
        std::string room;
        room.swap(bytes_);
        beyondAscii_ = notUtf8_ = false;
        return room;
    }

    std::string_view Bytes() const { return bytes_; }

    // A reader takes a file whose every line is valid UTF-8 for UTF-8: a file whose
    // Windows-1250 bytes happen to be so would read back as other characters.
    bool ReadsAsOtherText() const { return beyondAscii_ && !notUtf8_; }

protected:
    // What the lines of another block tell of the file's text, as if they were among these.
    void TakeMarksOf(const EncodedLines& other) {
        beyondAscii_ = beyondAscii_ || other.beyondAscii_;
        notUtf8_ = notUtf8_ || other.notUtf8_;
    }

    Escaping escaping_;
    std::string bytes_;

private:
    bool beyondAscii_ = false;
    bool notUtf8_ = false;
};

// Collects the file's lines and hands them to the file in large pieces.
class EncodedOutput : public EncodedLines {
public:
    EncodedOutput(const std::filesystem::path& path, Escaping escaping, io::Durability durability)
        : EncodedLines(escaping), file_(path, durability) {
        bytes_.reserve(kFlushSize + 4096);
    }

    void Line(std::string_view text) {
        EncodedLines::Line(text);
        FlushWhenFull();
    }

    // The lines of a block after these, handed to the file as they stand.
    void Append(const EncodedLines& other) {
        Flush();
        file_.Write(other.Bytes());
        TakeMarksOf(other);
    }

    void KeyValue(std::string_view key, std::string_view value) {
        line_.assign(key);
        line_ += '=';
        AppendEscaped(line_, value);
        line_ += ';';
        Line(line_);
    }

    // Renames the file into place; a file that would read as other text is left unwritten.
    io::WriteResult Finish() {
        Flush();
        if (ReadsAsOtherText()) return {false, {}};
        return file_.Commit();
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    void FlushWhenFull() {
        if (bytes_.size() >= kFlushSize) Flush();
    }
    void Flush() {
        file_.Write(bytes_);
        bytes_.clear();
    }

    io::AtomicFileWriter file_;
    std::string line_;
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

void WriteVariableBlock(EncodedOutput& out, const ui::GridStore& vars, std::size_t row, std::size_t number) {
    char buffer[16];
    out.KeyValue("#", IntText(static_cast<int>(number), buffer));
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

// Room for the blocks of the data matrix, made on the thread that writes the file and passed
// round among the workers: a worker thread's heap keeps what is freed into it, out of the reach
// of io::ReturnFreedMemory.
class BlockRoom {
public:
    BlockRoom(std::size_t count, std::size_t bytes) : spare_(count) {
        for (std::string& room : spare_) room.reserve(bytes);
    }

    // Room for one block; none when all is in use.
    std::string Take() {
        std::lock_guard lock(mutex_);
        if (spare_.empty()) return {};
        std::string room = std::move(spare_.back());
        spare_.pop_back();
        return room;
    }

    void Give(std::string room) {
        std::lock_guard lock(mutex_);
        spare_.push_back(std::move(room));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> spare_;
};

// Writes the table with the escaping given. readsAsOtherText tells that the file was left
// unwritten because its bytes would read as UTF-8.
io::WriteResult WriteTable(const std::filesystem::path& path, const ui::GridStore& data, const ui::GridStore& vars,
                           const TablePart& part, const WriteProgress& progress, Escaping escaping,
                           io::Durability durability, bool& readsAsOtherText) {
    const std::size_t variables = part.Columns.size();
    const std::size_t cases = part.LastRow >= part.FirstRow ? part.LastRow - part.FirstRow + 1 : 0;
    EncodedOutput out(path, escaping, durability);
    char buffer[16];
    out.Line(std::string(kHeaderKey) + "=2.0;");
    out.KeyValue("<variables>", IntText(static_cast<int>(variables), buffer));
    out.KeyValue("<cases>", IntText(static_cast<int>(cases), buffer));
    for (std::size_t k = 0; k < variables; ++k) WriteVariableBlock(out, vars, part.Columns[k], k + 1);
    out.Line("<datamatrix>=;");
    // The case lines are encoded in blocks of rows on worker threads and written in their order.
    const auto encodeRows = [&](EncodedLines& rows, std::size_t first, std::size_t end) {
        // Most cells are plain decimals, whose text never needs an escape: they are taken from
        // the columns a run of rows at a time, then written line by line.
        constexpr std::size_t kRun = 64;
        std::vector<std::optional<ui::PlainDecimal>> decimals(variables * kRun);
        // A line has room for the longest decimal and a tab in every cell, and the decimals are
        // written straight into it; a text cell makes the room it needs.
        const std::size_t decimalRoom = variables * (ui::kLongestDecimalText + 1);
        std::string line;
        std::string text;
        for (std::size_t runStart = first; runStart < end; runStart += kRun) {
            const std::size_t count = std::min(kRun, end - runStart);
            for (std::size_t k = 0; k < variables; ++k) {
                data.StoredDecimals(part.Columns[k], part.FirstRow + runStart, count, &decimals[k * kRun]);
            }
            for (std::size_t i = 0; i < count; ++i) {
                line.resize(std::max(line.size(), decimalRoom));
                std::size_t at = 0;
                for (std::size_t k = 0; k < variables; ++k) {
                    if (k > 0) line[at++] = '\t';
                    if (const std::optional<ui::PlainDecimal>& number = decimals[k * kRun + i]) {
                        at += ui::WritePlainDecimal(*number, line.data() + at);
                    } else {
                        text.clear();
                        rows.AppendEscaped(text, data.Get(part.Columns[k], part.FirstRow + runStart + i));
                        line.resize(line.size() + text.size());
                        std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(at));
                        at += text.size();
                    }
                }
                rows.Line(std::string_view(line).substr(0, at));
            }
        }
    };
    const std::size_t blocks = (cases + kRowsPerBlock - 1) / kRowsPerBlock;
    // A block's room is judged by the first rows, with a quarter to spare. Blocks done and not
    // yet written are at most two per worker.
    EncodedLines sample(escaping);
    const std::size_t sampled = std::min<std::size_t>(cases, 64);
    encodeRows(sample, 0, sampled);
    const std::size_t blockBytes = sampled == 0 ? 0 : sample.Size() * std::min(cases, kRowsPerBlock) / sampled * 5 / 4;
    BlockRoom room(std::min(blocks, 2 * io::WorkerCount() + 1), blockBytes);
    std::vector<EncodedLines> encoded(blocks, EncodedLines(escaping));
    io::RunInOrder(
        blocks,
        [&](std::size_t block, std::size_t) {
            // What a worker changes cell by cell is its own, not in a cache line the others write.
            EncodedLines rows(escaping, room.Take());
            encodeRows(rows, block * kRowsPerBlock, std::min(cases, (block + 1) * kRowsPerBlock));
            encoded[block] = std::move(rows);
        },
        [&](std::size_t block) {
            out.Append(encoded[block]);
            room.Give(encoded[block].TakeRoom());
            const std::size_t end = std::min(cases, (block + 1) * kRowsPerBlock);
            constexpr auto kStep = static_cast<std::size_t>(kFileProgressStep);
            for (std::size_t done = block * kRowsPerBlock + kStep; progress && done <= end; done += kStep) {
                progress(static_cast<int>(done));
            }
        });
    // What the workers' heaps gave out, as a block that outgrew its room, goes back too.
    io::ReturnFreedMemory();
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
            case kFileEscape: out += "\x1B\x1B"; break;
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
        if (text[i] != kFileEscape || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[i + 1]) {
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case kFileEscape: out += kFileEscape; break;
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

ReadResult ReadHeaderAndData(const io::ByteSource& source, std::uint64_t start, char decimalSep,
                             const ReadProgress& progress) {
    // The header is read first as UTF-8; whether the file is UTF-8 or Windows-1250 is known only
    // once every line of it has been looked at.
    auto reader = std::make_unique<Reader>(source, start, false, decimalSep);
    bool headerRead = reader->ReadHeader();
    std::optional<CaseLineScan> scan;
    if (headerRead) scan = ScanCaseLines(source, reader->Offset(), reader->Cases());
    bool utf8 = reader->HeaderUtf8();
    if (utf8 && scan) {
        utf8 = scan->Utf8;
    } else if (utf8 && !reader->HeaderAscii()) {
        // A header that cannot be read: its message shows its texts as the whole file reads.
        utf8 = ScanCaseLines(source, reader->Offset(), 0).Utf8;
    }
    if (!utf8 && !reader->HeaderAscii()) {
        reader = std::make_unique<Reader>(source, start, true, decimalSep);
        headerRead = reader->ReadHeader();
    }
    if (source.Failed()) return CannotRead();
    if (!headerRead) return reader->TakeResult();
    ReadResult result = reader->ReadDataMatrix(*scan, !utf8, progress);
    return source.Failed() ? CannotRead() : std::move(result);
}

ReadResult ReadFrom(const io::ByteSource& source, std::uint64_t start, char decimalSep, const ReadProgress& progress) {
    try {
        return ReadHeaderAndData(source, start, decimalSep, progress);
    } catch (const std::bad_alloc&) {
        return Refused(ReadOutcome::Damaged, "the table does not fit into memory", "a táblázat nem fér el a memóriában");
    } catch (const std::length_error&) {
        return Refused(ReadOutcome::Damaged, "a column of the table is too large", "a táblázat egyik oszlopa túl nagy");
    }
}

}  // namespace

ReadResult ParseDataFile(std::string_view bytes, char decimalSep, const ReadProgress& progress) {
    if (io::IsUtf16Text(bytes)) {
        const std::string text = io::DecodeFileText(bytes);
        return ReadFrom(io::ByteSource(std::string_view(text)), 0, decimalSep, progress);
    }
    return ReadFrom(io::ByteSource(bytes), bytes.starts_with(io::kUtf8Bom) ? io::kUtf8Bom.size() : 0, decimalSep, progress);
}

ReadResult ReadDataFileAt(const std::filesystem::path& path, char decimalSep, const ReadProgress& progress) {
    const io::ByteSource source(path);
    if (!source.Opened()) {
        const io::BilingualCause cause = io::FileErrorCause(errno);
        return Refused(ReadOutcome::Damaged, "the file cannot be opened: " + cause.English,
                       "a fájl nem nyitható meg: " + cause.Hungarian);
    }
    std::string head;
    const std::string_view start = source.Read(0, 4, head);
    // A file that is not a regular one has no size to cut its case lines by: it is read whole.
    if (io::IsUtf16Text(start) || !source.Size()) {
        std::optional<std::string> bytes = io::ReadFileBytes(path);
        if (!bytes) return CannotRead();
        return ParseDataFile(*bytes, decimalSep, progress);
    }
    return ReadFrom(source, start.starts_with(io::kUtf8Bom) ? io::kUtf8Bom.size() : 0, decimalSep, progress);
}

io::WriteResult WriteDataFile(const std::filesystem::path& path, const ui::GridStore& data, const ui::GridStore& vars,
                              const WriteProgress& progress, io::Durability durability) {
    TablePart whole;
    for (std::size_t col = 1; col < data.ColCount(); ++col) whole.Columns.push_back(col);
    whole.FirstRow = 1;
    whole.LastRow = data.RowCount() > 0 ? data.RowCount() - 1 : 0;
    return WriteDataFilePart(path, data, vars, whole, progress, durability);
}

io::WriteResult WriteDataFilePart(const std::filesystem::path& path, const ui::GridStore& data,
                                  const ui::GridStore& vars, const TablePart& part, const WriteProgress& progress,
                                  io::Durability durability) {
    bool readsAsOtherText = false;
    io::WriteResult written =
        WriteTable(path, data, vars, part, progress, Escaping::BeyondCp1250, durability, readsAsOtherText);
    if (!readsAsOtherText) return written;
    // Every character beyond ASCII is escaped instead, so the file reads the same either way.
    return WriteTable(path, data, vars, part, progress, Escaping::BeyondAscii, durability, readsAsOtherText);
}

}  // namespace tesmora::table
