#pragma once
// The one source of the language files: a table with a row per tagged window or control that
// holds its caption and hint in both languages. The build writes the caption and hint file of
// each language from it; line Tag of a file is the entry of that Tag.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tesmora::run {

struct LanguageEntry {
    int Tag = 0;
    std::string Window;
    std::string Control;
    std::string EnglishCaption;
    std::string HungarianCaption;
    // Hints are "short|long"; a "*" stands for a line break.
    std::string EnglishHint;
    std::string HungarianHint;
    int SourceLine = 0;
};

struct LanguageTable {
    std::vector<LanguageEntry> Entries;
    // What makes the table unusable: malformed rows, texts the language files cannot hold, and
    // controls that share a Tag with different texts. Empty for a sound table.
    std::vector<std::string> Problems;
};

// Reads the TAB-separated table: a heading line, then one row of seven fields per entry (Tag,
// window, control, English caption, Hungarian caption, English hint, Hungarian hint). Empty
// lines are skipped.
LanguageTable ParseLanguageTable(std::string_view text);

struct LanguageFiles {
    std::vector<std::string> EnglishCaptions;
    std::vector<std::string> EnglishHints;
    std::vector<std::string> HungarianCaptions;
    std::vector<std::string> HungarianHints;

    // Each file's name in the language folder with the lines it holds.
    std::array<std::pair<const char*, const std::vector<std::string>*>, 4> Named() const {
        return {{{"angol.cap", &EnglishCaptions},
                 {"angol.hnt", &EnglishHints},
                 {"magyar.cap", &HungarianCaptions},
                 {"magyar.hnt", &HungarianHints}}};
    }
};

// Each file has a line for every Tag up to the highest; lines no entry claims are empty.
LanguageFiles BuildLanguageFiles(const std::vector<LanguageEntry>& entries);

}  // namespace tesmora::run
