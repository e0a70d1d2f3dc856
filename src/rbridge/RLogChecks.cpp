#include "rbridge/RLogChecks.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "io/FileIo.hpp"
#include "run/Program.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::rbridge {

namespace {

constexpr std::string_view kNoPackage = "there is no package called";
// R's words for memory it could not get, in lower case, as its message catalogue has them
// ("cannot allocate vector of size 1.5 Gb", "'R_Calloc' could not allocate memory (65536 of 8
// bytes)", "'R_Realloc' could not re-allocate memory", "vector memory exhausted (limit
// reached?)", "out of memory", "Insufficient memory", "memory allocation error", ...), and those
// of the code R runs: haven's "Unable to allocate memory" and C++'s std::bad_alloc. Besides, R
// says "allocation of <what> failed".
constexpr std::string_view kOutOfMemoryWords[] = {
    "cannot allocate", "could not allocate", "unable to allocate", "failed to allocate", "could not re-allocate",
    "memory exhausted", "out of memory", "out-of-memory", "insufficient memory", "not enough memory",
    "memory allocation", "allocation error", "allocation failed", "bad_alloc"};
// The line with which R ends a batch run that an error stopped.
constexpr std::string_view kExecutionHalted = "Execution halted";
// How R begins an error that names the call it came from: "Error in <call> : <message>".
constexpr std::string_view kErrorIn = "Error in ";
constexpr std::string_view kCallEnd = " : ";

// The quotes R and the packages put around the names in their messages: plain ones, back quotes
// and, in a UTF-8 locale, typographic ones.
struct Quotes {
    std::string_view Open;
    std::string_view Close;
};
constexpr Quotes kQuotes[] = {{"'", "'"}, {"\"", "\""}, {"`", "`"}, {"\u2018", "\u2019"}, {"\u201C", "\u201D"}};

// The system's own words for a lack of memory, which R quotes as the reason a call failed
// ("cannot popen 'ls', probable reason 'Cannot allocate memory'").
const std::string& SystemNoMemoryWords() {
    static const std::string words = std::strerror(ENOMEM);
    return words;
}

// The text with every path given taken out, the longest first, so that a folder's path does not
// leave the rest of a file's path in it behind.
std::string WithoutPaths(std::string text, std::vector<std::string> paths) {
    std::sort(paths.begin(), paths.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at)) text.erase(at, path.size());
    }
    return text;
}

// Whether the character at `at` is a letter or a digit.
bool WordCharAt(std::string_view text, std::size_t at) {
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
}

// The quotes that open at `at`; nothing when none do. An apostrophe after a letter ("can't",
// "Bob's") opens no quote.
const Quotes* QuotesOpeningAt(std::string_view text, std::size_t at) {
    const Quotes* quotes = std::find_if(std::begin(kQuotes), std::end(kQuotes),
                                        [&](const Quotes& q) { return text.substr(at).starts_with(q.Open); });
    if (quotes == std::end(kQuotes) || (quotes->Open == "'" && at > 0 && WordCharAt(text, at - 1))) return nullptr;
    return quotes;
}

// Where the quote closes that holds the text from `from` on; a backslash escapes the character
// after it, as in R's code, and an apostrophe before a letter closes nothing. Nothing when the
// quote is never closed.
std::optional<std::size_t> QuoteCloseAt(std::string_view text, std::size_t from, std::string_view close) {
    for (std::size_t at = from; at < text.size(); at += text[at] == '\\' ? 2 : 1) {
        if (text.substr(at).starts_with(close) && !(close == "'" && WordCharAt(text, at + 1))) return at;
    }
    return std::nullopt;
}

// The text with what stands between quotes blanked, the quotes kept; a quote that is never
// closed is no quote.
std::string WithoutQuotedNames(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const Quotes* quotes = QuotesOpeningAt(text, at);
        const std::size_t start = at + (quotes != nullptr ? quotes->Open.size() : 0);
        const std::optional<std::size_t> close = quotes != nullptr ? QuoteCloseAt(text, start, quotes->Close) : std::nullopt;
        if (!close) {
            out += text[at++];
            continue;
        }
        const std::string_view quoted = text.substr(start, *close - start);
        out += quotes->Open;
        if (quoted == SystemNoMemoryWords()) out += quoted;
        out += quotes->Close;
        at = *close + quotes->Close.size();
    }
    return out;
}

// What R or a package says in an error, in lower case, without the names in it: the paths given,
// the texts between quotes and the call an "Error in <call> : " line names.
std::string RMessageWords(std::string_view error, const std::vector<std::string>& namedPaths) {
    const std::string unquoted = WithoutQuotedNames(WithoutPaths(std::string(error), namedPaths));
    std::string_view words = unquoted;
    if (words.starts_with(kErrorIn)) {
        const std::size_t callEnd = words.find(kCallEnd, kErrorIn.size());
        words = callEnd == std::string_view::npos ? std::string_view() : words.substr(callEnd + kCallEnd.size());
    }
    std::string lower(words);
    for (char& c : lower) c = table::LowerChar(c);
    return lower;
}

// The end of the error message that begins at `error`: R continues a message on indented lines.
std::vector<std::string>::const_iterator ErrorMessageEnd(std::vector<std::string>::const_iterator error,
                                                         std::vector<std::string>::const_iterator end) {
    return std::find_if(error + 1, end, [](const std::string& line) { return !line.starts_with(' '); });
}

std::vector<std::string> LogLines(const std::filesystem::path& routPath) {
    return io::ReadTextFile(routPath).value_or(std::vector<std::string>{});
}

bool Contains(std::string_view line, std::string_view text) { return line.find(text) != std::string_view::npos; }

// R puts the name between quotes after the phrase: plain ones ('jmv') or, in a UTF-8 locale,
// typographic ones (‘jmv’).
std::string MissingPackageName(std::string_view line) {
    std::string_view rest = line.substr(line.find(kNoPackage) + kNoPackage.size());
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    for (std::string_view open : {"'", "\u2018"}) {
        if (rest.starts_with(open)) {
            rest.remove_prefix(open.size());
            break;
        }
    }
    std::size_t end = rest.size();
    for (std::string_view close : {"'", "\u2019"}) end = std::min(end, rest.find(close));
    return std::string(rest.substr(0, end));
}

// The two lines that tell how to install a missing package; `hungarianArticle` stands before
// its name in the Hungarian one.
void WriteInstallAdvice(run::Program& program, const std::string& name, const std::string& hungarianArticle) {
    run::ReportWriter& out = program.Frame.OutText;
    out.Line(program.Text("To run QEV-R properly, install the R package called " + name +
                              " with the following command in Rgui:",
                          "Ahhoz, hogy QEV-R normálisan fusson, installálni kell " + hungarianArticle + name +
                              " nevű R-csomagot az alábbi paranccsal Rgui-ben: "));
    out.Line("install.packages(\"" + name + "\", dependencies = TRUE)");
}

}  // namespace

std::string RFailureLine(const run::Program& program) {
    return program.Text("The R script of the module did not run properly, the following message was obtained.",
                        "A modul R-szkriptje nem futott le normálisan, az alábbi hibaüzenetet kaptuk.");
}

int CheckRoutPackage(run::Program& program, const std::filesystem::path& routPath) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::vector<std::string> lines = LogLines(routPath);
    int code = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (Contains(line, "Error in library")) {
            const bool missing = Contains(line, kNoPackage);
            if (missing) code = 2;
            out.Line(RFailureLine(program));
            out.Line(line);
            if (missing) WriteInstallAdvice(program, MissingPackageName(line), "a(z) ");
        }
        if (Contains(line, "Error in MASS")) {
            code = 22;
            if (i + 1 < lines.size()) {
                ++i;
                if (Contains(lines[i], "at least one column has IQR 0")) code = 222;
            }
        }
    }
    return code;
}

std::vector<std::string> RNamedPaths(const run::Program& program, const std::filesystem::path& file) {
    std::vector<std::string> paths;
    for (const std::filesystem::path& path :
         {program.Frame.ProgDir, program.Frame.BaseDir, program.Frame.RWorkFolder, file}) {
        if (path.empty()) continue;
        std::error_code error;
        for (const std::filesystem::path& form : {path, std::filesystem::weakly_canonical(path, error)}) {
            std::string text = form.string();
            while (text.size() > 1 && text.back() == '/') text.pop_back();
            // The root alone names nothing.
            if (text.size() > 1 && std::find(paths.begin(), paths.end(), text) == paths.end()) paths.push_back(text);
        }
    }
    return paths;
}

bool IsROutOfMemory(std::string_view error, const std::vector<std::string>& namedPaths) {
    const std::string words = RMessageWords(error, namedPaths);
    if (std::any_of(std::begin(kOutOfMemoryWords), std::end(kOutOfMemoryWords),
                    [&](std::string_view memoryWords) { return Contains(words, memoryWords); })) {
        return true;
    }
    const std::size_t allocation = words.find("allocation of ");
    return allocation != std::string::npos && words.find(" failed", allocation) != std::string::npos;
}

int CheckRoutMemory(run::Program& program, const std::filesystem::path& routPath) {
    run::ReportWriter& out = program.Frame.OutText;
    const std::vector<std::string> lines = LogLines(routPath);
    const std::vector<std::string> namedPaths = RNamedPaths(program);
    int code = 0;
    for (auto line = lines.begin(); line != lines.end();) {
        if (!line->starts_with("Error")) {
            ++line;
            continue;
        }
        for (const auto end = ErrorMessageEnd(line, lines.end()); line != end; ++line) {
            if (!IsROutOfMemory(*line, namedPaths)) continue;
            code = 2;
            out.Line();
            out.Line(RFailureLine(program));
            out.Line(*line);
            out.Line(program.Text("This means the data file is to big to the analysis specified.",
                                  "Ez arra utal, hogy az adatállomány túl nagy a választott elemzéshez."));
        }
    }
    return code;
}

std::string ExaminedLogLine(const std::vector<std::string>& lines) {
    auto echoed = [](const std::string& line) { return line.starts_with('>'); };
    std::size_t i = 0;
    while (i < lines.size() && !echoed(lines[i])) ++i;
    if (i == lines.size()) return {};
    while (i < lines.size() && echoed(lines[i])) ++i;
    return i < lines.size() ? lines[i] : lines.back();
}

std::vector<std::string> RErrorLines(const std::vector<std::string>& lines) {
    auto echoed = [](const std::string& line) { return line.starts_with('>') || line.starts_with('+'); };
    const auto command = std::find_if(lines.begin(), lines.end(), echoed);
    // What R prints after it halted comes from its exit (a package's clean-up failing), not from
    // the script.
    const auto halted = std::find(command, lines.end(), kExecutionHalted);
    const auto last = std::find_if(std::make_reverse_iterator(halted), std::make_reverse_iterator(command),
                                   [](const std::string& line) { return line.starts_with("Error"); });
    if (last == std::make_reverse_iterator(command)) return {};
    const auto error = std::prev(last.base());
    return {error, ErrorMessageEnd(error, halted)};
}

std::string RErrorText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : RErrorLines(lines)) {
        const std::string part = table::TrimSpaces(line);
        if (part.empty()) continue;
        text += (text.empty() ? "" : " ") + part;
    }
    return text;
}

int CheckRoutError(run::Program& program, const std::filesystem::path& routPath) {
    const std::string line = ExaminedLogLine(LogLines(routPath));
    if (!Contains(line, "Error in") || Contains(line, "gzfile")) return 0;
    int code = 1;
    if (Contains(line, kNoPackage)) code = 2;
    if (Contains(line, "Grange, nomatch = 0")) code = 3;
    run::ReportWriter& out = program.Frame.OutText;
    out.Line();
    out.Line(RFailureLine(program));
    out.Line(line);
    if (code == 2) {
        const std::string name = MissingPackageName(line);
        WriteInstallAdvice(program, name, table::HunArticle(name, 'a'));
    }
    return code;
}

bool FileContains(const std::filesystem::path& path, std::string_view text) {
    for (const std::string& line : LogLines(path)) {
        if (Contains(line, text)) return true;
    }
    return false;
}

int FileReadable(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return errno != 0 ? errno : EIO;
    char first[256];
    const bool failed = std::fgets(first, sizeof first, file) == nullptr && std::ferror(file) != 0;
    const int error = failed ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    return error;
}

}  // namespace tesmora::rbridge
