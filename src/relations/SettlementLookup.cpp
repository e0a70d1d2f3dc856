/*
 * Matches each name of an input list to the nearest name of a reference list and writes the match,
 * with the entry's three numbers, to an output list, with progress and errors going to the open
 * report. Names from both lists pass through FoldSettlementName, so case, the length of three
 * accents and stray quotes or stops do not count. SettlementNameDistance scores each pair, and
 * SettlementLookup keeps the lowest score. The control file gates the run, and its second line
 * caps how many reference lines are read.
 */
#include "relations/SettlementLookup.hpp"

#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "io/FileIo.hpp"
#include "io/FileLookup.hpp"
#include "run/Program.hpp"
#include "table/HungarianText.hpp"
#include "table/Strings.hpp"

namespace tesmora::relations {

namespace {

constexpr std::string_view kControlFile = "megyebetolt.txt";
constexpr std::string_view kFolder = "Bterkep";
constexpr std::string_view kReferenceFile = "tsize.txt";
constexpr std::string_view kInputFile = "telepdat.txt";
constexpr std::string_view kOutputFile = "telepout.txt";
constexpr int kLargeTown = 1000000;

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> letters;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        letters.push_back(text.substr(at, next - at));
        at = next;
    }
    return letters;
}

// Lower-case text with the long í, ő, ű made short, so that both spellings meet.
std::string FoldedLower(std::string_view text) {
    std::string lower = table::LowerCaseHu(text);
    std::string folded;
    for (const std::string_view c : Characters(lower)) {
        // Only these three long vowels are folded. Other accents such as é stay, so "Pécs" and
        // "Pecs" still differ in one position.
        if (c == "í")
            folded += "i";
        else if (c == "ő")
            folded += "ö";
        else if (c == "ű")
            folded += "ü";
        else
            folded += c;
    }
    return folded;
}

struct Entry {
    long long A = 0, B = 0, C = 0;
    std::string Name;  // folded
};

// Skips leading blanks and then parses an optionally signed decimal integer. On failure the view
// is left just after the blanks.
bool ReadNumber(std::string_view& line, long long& value) {
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    if (error != std::errc()) return false;
    line.remove_prefix(static_cast<std::size_t>(end - line.data()));
    return true;
}

// "A;B C;name": an integer, one separator, two integers, one separator, the name.
std::optional<Entry> ReadEntry(std::string_view line) {
    Entry e;
    // The character after A is dropped whatever it is, and so is the one after C. Between B and C
    // only blanks may stand. Example: "12;34 56;Pécs" gives A 12, B 34, C 56 and the name "Pécs".
    if (!ReadNumber(line, e.A) || line.empty()) return std::nullopt;
    line.remove_prefix(1);
    if (!ReadNumber(line, e.B) || !ReadNumber(line, e.C) || line.empty()) return std::nullopt;
    line.remove_prefix(1);
    e.Name = FoldSettlementName(line);
    return e;
}

}  // namespace

std::string FoldSettlementName(std::string_view name) {
    // Truncation comes first, so a leading quotation mark counts among the 22 characters. Only one
    // trailing blank and then one full stop are dropped: "Eger. " ends as "Eger", while "Eger ."
    // keeps its blank.
    std::string text = table::Utf8Prefix(name, kSettlementNameLetters);
    if (text.starts_with('"')) text.erase(0, 1);
    if (text.ends_with(' ')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
    const std::vector<std::string_view> letters = Characters(text);
    if (letters.empty()) return {};
    // Only the first character is upper-cased and the rest is lowered, so "BUDAPEST" and
    // "budapest" both fold to "Budapest".
    std::string folded = table::UpperCaseHu(FoldedLower(letters.front()));
    folded += FoldedLower(std::string_view(text).substr(letters.front().size()));
    return folded;
}

int SettlementNameDistance(std::string_view reference, std::string_view input) {
    const std::vector<std::string_view> a = Characters(reference);
    const std::vector<std::string_view> b = Characters(input);
    const std::size_t longer = std::max(a.size(), b.size());
    int d = 0;
    for (std::size_t i = 0; i < longer; ++i)
        if (i >= a.size() || i >= b.size() || a[i] != b[i]) ++d;
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    // Example: "Budapest" against "Budapestt" has 9 input characters, a gap of 1 and one differing
    // position, so it scores 1. "Pécs" against "Pécz" also differs in one position but has only 4
    // input characters, so it scores 3, which the lookup rejects.
    return b.size() >= 8 && gap < 2 ? d : 3 * d;
}

bool SettlementLookup(run::Program& program) {
    const std::filesystem::path& base = program.Frame.BaseDir;
    const std::optional<std::filesystem::path> control = io::FindFileIgnoringCase(base, kControlFile);
    // False only when the control file or the reference list is missing. Every later outcome,
    // errors included, returns true because a message has gone to the report.
    if (!control) return false;
    const std::filesystem::path folder = base / kFolder;
    const std::optional<std::filesystem::path> reference = io::FindFileIgnoringCase(folder, kReferenceFile);
    if (!reference) return false;
    run::ReportWriter& out = program.Frame.OutText;
    const auto text = [&](const char* english, const char* hungarian) { return program.Text(english, hungarian); };

    long long announced = 0;
    const std::vector<std::string> controlLines = io::ReadTextFile(*control).value_or(std::vector<std::string>{});
    // The count is read from the second line only when the first line starts with '1'. Otherwise,
    // or when it fails to parse, announced stays 0, no reference line is read and the empty-list
    // message follows.
    if (!controlLines.empty() && controlLines.front().starts_with('1') && controlLines.size() >= 2) {
        std::string_view count = controlLines[1];
        if (!ReadNumber(count, announced)) announced = 0;
    }
    const std::vector<std::string> referenceLines = io::ReadTextFile(*reference).value_or(std::vector<std::string>{});
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < referenceLines.size() && static_cast<long long>(i) < announced; ++i) {
        std::optional<Entry> entry = ReadEntry(referenceLines[i]);
        // One malformed reference line stops the lookup before any output is written.
        if (!entry) {
            out.Line(text("Line ", "A(z) ") + std::to_string(i + 1) + text(" of the settlement list ", ". sor a településlistában (") +
                     reference->string() + text(" is not \"A;B C;name\"; nothing is written.",
                                                 ") nem \"A;B C;név\" alakú; nem írtunk ki semmit."));
            return true;
        }
        if (i < 9)
            out.Line("(" + entry->Name + ")\t" + std::to_string(entry->A) + "\t" + std::to_string(entry->B) + "\t" +
                     std::to_string(entry->C));
        entries.push_back(std::move(*entry));
    }
    if (entries.empty()) {
        out.Line(text("The list of settlements is empty; nothing is written.",
                      "A településlista üres; nem írtunk ki semmit."));
        return true;
    }
    const std::filesystem::path inputPath = io::FindFileIgnoringCase(folder, kInputFile).value_or(folder / kInputFile);
    const std::optional<std::vector<std::string>> input = io::ReadTextFile(inputPath);
    if (!input) {
        out.Line(text("The list of settlement names was not found: ", "A településnevek listája nem található: ") +
                 inputPath.string());
        return true;
    }
    std::vector<std::string> output;
    int count = 0;
    for (const std::string& line : *input) {
        const std::string name = FoldSettlementName(line);
        ++count;
        // bestIndex is 1-based, and the search stops at an exact match. On equal scores the
        // earlier entry wins, because only a strictly lower score replaces the best.
        int best = 100;
        std::size_t bestIndex = 0;
        for (std::size_t i = 0; i < entries.size() && best > 0; ++i) {
            const int distance = SettlementNameDistance(entries[i].Name, name);
            if (distance < best) {
                best = distance;
                bestIndex = i + 1;
            }
        }
        if (count < 10) out.Line(name + "\t" + entries[bestIndex - 1].Name + "\t" + std::to_string(best));
        long long a = 0, b = 0, c = 0;
        // Scores of 0 or 1 count as a match. Otherwise the line keeps the index of the closest
        // entry but writes zeros for all three numbers.
        if (best < 2) {
            const Entry& e = entries[bestIndex - 1];
            a = e.A;
            b = e.A > kLargeTown ? 20 : e.B;
            c = e.C;
        }
        // Each tab-separated line ends with a tab: the folded name, the 1-based entry index, then
        // the three numbers.
        output.push_back(name + "\t" + std::to_string(bestIndex) + "\t" + std::to_string(a) + "\t" + std::to_string(b) +
                         "\t" + std::to_string(c) + "\t");
    }
    const std::filesystem::path outputPath = io::FindFileIgnoringCase(folder, kOutputFile).value_or(folder / kOutputFile);
    const io::WriteResult written = io::WriteTextFile(outputPath, output);
    if (!written) {
        out.Line(text("The settlement sizes could not be written to file ",
                      "A településméreteket nem sikerült kiírni ebbe a fájlba: ") +
                 outputPath.string() + " (" + written.Error(program.Frame.UiEnglish) + ")");
        return true;
    }
    out.Line(text("Settlement sizes have been successfully written to file ",
                  "A településméreteket sikeresen kiírtuk ebbe a fájlba: ") +
             outputPath.string());
    return true;
}

}  // namespace tesmora::relations
