#include "rbridge/RLogChecks.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>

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

bool IsROutOfMemory(std::string_view line) {
    std::string lower(line);
    for (char& c : lower) c = table::LowerChar(c);
    if (std::any_of(std::begin(kOutOfMemoryWords), std::end(kOutOfMemoryWords),
                    [&](std::string_view words) { return Contains(lower, words); })) {
        return true;
    }
    const std::size_t allocation = lower.find("allocation of ");
    return allocation != std::string::npos && lower.find(" failed", allocation) != std::string::npos;
}

int CheckRoutMemory(run::Program& program, const std::filesystem::path& routPath) {
    run::ReportWriter& out = program.Frame.OutText;
    int code = 0;
    for (const std::string& line : LogLines(routPath)) {
        if (!IsROutOfMemory(line)) continue;
        code = 2;
        out.Line();
        out.Line(RFailureLine(program));
        out.Line(line);
        out.Line(program.Text("This means the data file is to big to the analysis specified.",
                              "Ez arra utal, hogy az adatállomány túl nagy a választott elemzéshez."));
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
    const auto end = std::find_if(error + 1, halted, [](const std::string& line) { return !line.starts_with(' '); });
    return {error, end};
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
