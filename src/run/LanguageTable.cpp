/*
 * Turns the TAB-separated language table into entries plus a list of problems, and lays the
 * entries out as the four caption and hint files. ParseLanguageTable checks each row on its own
 * (field count, Tag, names, code page), then checks across the table for a Tag used with different
 * texts. BuildLanguageFiles places each entry's texts at the line index equal to its Tag. Problems
 * do not stop parsing, so the caller sees all of them at once.
 */
#include "run/LanguageTable.hpp"

#include <algorithm>
#include <charconv>
#include <map>

#include "io/TextCodec.hpp"

namespace tesmora::run {

namespace {

constexpr std::size_t kFieldCount = 7;

// Splits on every TAB and keeps empty fields, so n TABs always give n+1 fields: "1\t\tx" gives
// "1", "" and "x", and a trailing TAB adds an empty last field.
std::vector<std::string> SplitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

// A text fits when the round trip through Windows-1250 gives it back unchanged; a character the
// code page lacks comes back different.
bool FitsTheFileCodePage(const std::string& text) { return io::Cp1250ToUtf8(io::Utf8ToCp1250(text)) == text; }

bool SameTexts(const LanguageEntry& a, const LanguageEntry& b) {
    return a.EnglishCaption == b.EnglishCaption && a.HungarianCaption == b.HungarianCaption &&
           a.EnglishHint == b.EnglishHint && a.HungarianHint == b.HungarianHint;
}

std::string Where(const LanguageEntry& entry) {
    return entry.Window + "." + entry.Control + " (line " + std::to_string(entry.SourceLine) + ")";
}

}  // namespace

LanguageTable ParseLanguageTable(std::string_view text) {
    LanguageTable table;
    std::vector<std::string> lines = io::SplitLines(text);
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const int lineNumber = static_cast<int>(index) + 1;
        if (line.empty()) continue;
        const std::string at = "line " + std::to_string(lineNumber) + ": ";
        std::vector<std::string> fields = SplitFields(line);
        if (fields.size() != kFieldCount) {
            table.Problems.push_back(at + std::to_string(fields.size()) + " fields instead of " +
                                     std::to_string(kFieldCount));
            continue;
        }
        LanguageEntry entry;
        const std::string& tag = fields[0];
        auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), entry.Tag);
        if (error != std::errc() || end != tag.data() + tag.size() || entry.Tag <= 0) {
            table.Problems.push_back(at + "the Tag \"" + tag + "\" is not a positive number");
            continue;
        }
        entry.Window = fields[1];
        entry.Control = fields[2];
        entry.EnglishCaption = fields[3];
        entry.HungarianCaption = fields[4];
        entry.EnglishHint = fields[5];
        entry.HungarianHint = fields[6];
        entry.SourceLine = lineNumber;
        if (entry.Window.empty() || entry.Control.empty()) {
            table.Problems.push_back(at + "the window or the control is not named");
            continue;
        }
        // Code-page problems are reported per field, yet the entry is still kept, so it still
        // takes part in the Tag check below.
        for (std::size_t field = 3; field < kFieldCount; ++field) {
            if (!FitsTheFileCodePage(fields[field])) {
                table.Problems.push_back(at + "\"" + fields[field] + "\" has characters that Windows-1250 cannot hold");
            }
        }
        table.Entries.push_back(std::move(entry));
    }

    // Maps each Tag to its first entry; the pointers stay valid because Entries no longer grows.
    // Rows that repeat a Tag with the same texts pass, even with another window or control; only
    // differing texts are a problem.
    std::map<int, const LanguageEntry*> firstOfTag;
    for (const LanguageEntry& entry : table.Entries) {
        auto [tagged, newTag] = firstOfTag.emplace(entry.Tag, &entry);
        if (!newTag && !SameTexts(*tagged->second, entry)) {
            table.Problems.push_back("Tag " + std::to_string(entry.Tag) + ": " + Where(*tagged->second) + " and " +
                                     Where(entry) + " have different texts");
        }
    }
    return table;
}

LanguageFiles BuildLanguageFiles(const std::vector<LanguageEntry>& entries) {
    int highest = 0;
    for (const LanguageEntry& entry : entries) highest = std::max(highest, entry.Tag);
    const auto lines = static_cast<std::size_t>(highest) + 1;
    LanguageFiles files{std::vector<std::string>(lines), std::vector<std::string>(lines),
                        std::vector<std::string>(lines), std::vector<std::string>(lines)};
    // A later entry with the same Tag overwrites an earlier one.
    for (const LanguageEntry& entry : entries) {
        const auto line = static_cast<std::size_t>(entry.Tag);
        files.EnglishCaptions[line] = entry.EnglishCaption;
        files.EnglishHints[line] = entry.EnglishHint;
        files.HungarianCaptions[line] = entry.HungarianCaption;
        files.HungarianHints[line] = entry.HungarianHint;
    }
    return files;
}

}  // namespace tesmora::run
