/*
 * Checks the caption table that the language files are built from. The checked-in table is parsed
 * through TheTable; it must report no problems, and it must give an entry to every tagged control
 * of the windows that have a language place. The tests also keep certain English words out of its
 * Hungarian texts and expect malformed rows and clashing texts under one Tag to be reported. The
 * four built language files must equal, byte for byte, the ones in the program directory. Tests
 * that need no file parse rows held in memory, each set led by kHeading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "run/LanguageTable.hpp"
#include "run/WindowRegistry.hpp"
#include "support/ProgramFixture.hpp"

namespace tesmora::run {
namespace {

// Rooted at the source directory given at compile time, so the test reads the table in the source
// tree rather than a copy.
const std::filesystem::path kTablePath =
    std::filesystem::path(TESMORA_SOURCE_DIR) / "resources-src" / "language" / "captions.tsv";

// The heading takes the table's first line, and every row after it must carry the same seven
// tab-separated fields, in this order.
constexpr const char* kHeading =
    "Tag\tWindow\tControl\tEnglish caption\tHungarian caption\tEnglish hint\tHungarian hint\n";

// Each call reads, decodes and parses the file again, so every test gets its own table.
LanguageTable TheTable() { return ParseLanguageTable(io::DecodeFileText(io::ReadFileBytes(kTablePath).value())); }

using TaggedControl = std::tuple<std::string, std::string, int>;

// Walks the children depth first, recording each control with a nonzero Tag under the given window
// name; the control passed in is not recorded itself, so the caller adds the form.
void CollectTagged(const ui::Control& control, const std::string& window, std::set<TaggedControl>& tagged) {
    for (const ui::Control* child : control.Children()) {
        if (child->Tag != 0) tagged.emplace(window, child->Name(), child->Tag);
        CollectTagged(*child, window, tagged);
    }
}

TEST(LanguageTable, TheTableIsSoundAndHasAnEntryForEveryTaggedControlOfTheLanguageWalk) {
    LanguageTable table = TheTable();
    // Each parse problem becomes its own non-fatal failure, so all of them are listed in one run.
    for (const std::string& problem : table.Problems) ADD_FAILURE() << problem;
    std::set<TaggedControl> entries;
    // Keyed in the same (window, control, Tag) order as TaggedControl, so the lookup below
    // compares like with like.
    for (const LanguageEntry& entry : table.Entries) entries.emplace(entry.Window, entry.Control, entry.Tag);

    test::ProgramFixture f;
    // Every entry names a window of the program and a control of that window; a window's own
    // entry names the window as its control.
    for (const LanguageEntry& entry : table.Entries) {
        ui::Form& form = f.program->FormNamed(entry.Window);
        // An entry whose Control equals its Window stands for the window itself and needs no
        // control lookup.
        if (entry.Control != entry.Window && form.FindControl(entry.Control) == nullptr) {
            ADD_FAILURE() << entry.Window << " has no control " << entry.Control << " (line " << entry.SourceLine
                          << ")";
        }
    }
    std::set<TaggedControl> tagged;
    for (const Program::DeclaredWindow& window : f.program->Windows()) {
        // Windows with a language place of zero are left out of the walk and need no entries.
        if (window.Declaration.LanguagePlace == 0) continue;
        const ui::Form& form = window.Form;
        // The form's own Tag is recorded with its name as both window and control, matching the
        // convention for a window's own entry.
        if (form.Tag != 0) tagged.emplace(form.Name(), form.Name(), form.Tag);
        CollectTagged(form, form.Name(), tagged);
    }
    // Stops the test if the walk found 100 tagged controls or fewer, so an empty or broken walk
    // cannot pass the check below vacuously.
    ASSERT_GT(tagged.size(), 100u) << "the menus are among them";
    for (const auto& [window, control, tag] : tagged) {
        // The whole triple must match: an entry for the right control with a different Tag still
        // fails.
        EXPECT_TRUE(entries.count({window, control, tag}) == 1) << window << "." << control << " (Tag " << tag << ")";
    }
}

// The Hungarian screens say "fájl", "mappa", "szkript" and "csomag", never the English words.
TEST(LanguageTable, TheHungarianTextsHoldNoEnglishWordForAFileOrAFolder) {
    const std::set<std::string> english{"file", "files", "folder", "script", "package"};
    for (const LanguageEntry& entry : TheTable().Entries) {
        for (const std::string* text : {&entry.HungarianCaption, &entry.HungarianHint}) {
            std::string word;
            // The appended space ends the last word too. Under the C locale the bytes of an
            // accented letter are not alphabetic, so they split words; "fájl" gives "f" and "jl",
            // while an English word still comes out whole.
            for (const char c : *text + " ") {
                if (std::isalpha(static_cast<unsigned char>(c))) {
                    word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    continue;
                }
                // Runs on every non-letter, so runs of separators test an empty word, which is not
                // in the set.
                EXPECT_EQ(english.count(word), 0u) << "line " << entry.SourceLine << ": " << *text;
                word.clear();
            }
        }
    }
}

TEST(LanguageTable, ControlsSharingATagMustShareItsTexts) {
    const std::string rows = std::string(kHeading) +
                             "26\tTMainForm\tInsertcases1\tInsert cases\tÚj esetek\tI|Inserts\tÚ|Beszúr\n"
                             "26\tTMainForm\tInsertcase1\tInsert cases\tÚj esetek\tI|Inserts\tÚ|Beszúr\n"
                             "1504\tTBeszurEForm\tBitBtn1\tOK\tOK\t\t\n"
                             "1504\tTValtTorolForm\tBitBtn1\tYes, delete\tIgen, törlés\t\t\n";
    LanguageTable table = ParseLanguageTable(rows);
    ASSERT_EQ(table.Problems.size(), 1u);
    EXPECT_NE(table.Problems[0].find("Tag 1504"), std::string::npos);
    EXPECT_NE(table.Problems[0].find("TValtTorolForm.BitBtn1 (line 5)"), std::string::npos);
    EXPECT_EQ(table.Entries.size(), 4u);
}

TEST(LanguageTable, MalformedRowsAndTextsTheFilesCannotHoldAreProblems) {
    const std::pair<const char*, const char*> cases[] = {
        {"12\tTMainForm\tExit1\tExit\tKilépés\tExit|Leaves\n", "6 fields instead of 7"},
        {"x\tTMainForm\tExit1\tExit\tKilépés\t\t\n", "not a positive number"},
        {"0\tTMainForm\tExit1\tExit\tKilépés\t\t\n", "not a positive number"},
        {"12\t\tExit1\tExit\tKilépés\t\t\n", "not named"},
        {"12\tTMainForm\tExit1\tExit \u2192\tKilépés\t\t\n", "Windows-1250 cannot hold"},
    };
    for (const auto& [row, problem] : cases) {
        // The blank second line must raise no problem of its own, since exactly one is expected.
        LanguageTable table = ParseLanguageTable(std::string(kHeading) + "\n" + row);
        // A failure is added instead of asserted, so the loop goes on to the remaining cases.
        if (table.Problems.size() != 1u) {
            ADD_FAILURE() << "expected table.Problems.size() == 1u, got "
                          << ::testing::PrintToString(table.Problems.size())
                          << "; " << row;
            continue;
        }
        EXPECT_NE(table.Problems[0].find("line 3: "), std::string::npos) << table.Problems[0];
        EXPECT_NE(table.Problems[0].find(problem), std::string::npos) << table.Problems[0];
    }
}

TEST(LanguageTable, TheBuildWritesEachLanguagesFilesInTheFileCodePageByTag) {
    LanguageTable table = TheTable();
    LanguageFiles files = BuildLanguageFiles(table.Entries);
    int highestTag = 0;
    for (const LanguageEntry& entry : table.Entries) highestTag = std::max(highestTag, entry.Tag);
    // Every file holds highestTag + 1 lines, so a line's index equals its Tag and index 0 exists
    // without a Tag.
    for (const auto& [name, lines] : files.Named())
        ASSERT_EQ(lines->size(), static_cast<std::size_t>(highestTag) + 1) << name << ": a line up to the highest Tag";
    EXPECT_EQ(files.HungarianCaptions[129], "Fájl");
    EXPECT_EQ(files.EnglishHints[12], "Exit|Closes the program");
    // The caption's 31 trailing spaces survive the build.
    EXPECT_EQ(files.HungarianCaptions[70], "Számlálás" + std::string(31, ' ')) << "trailing blanks are kept";
    // Tags with no entry still get a line, and it is empty.
    EXPECT_EQ(files.EnglishCaptions[2], "") << "a Tag without an entry";

    const std::filesystem::path built = std::filesystem::path(TESMORA_PROGRAM_DIR) / "language";
    std::vector<std::string> names;
    for (const auto& [name, lines] : files.Named()) names.emplace_back(name);
    // Named() yields the four files in this fixed order: captions then hints, English before
    // Hungarian.
    EXPECT_EQ(names, (std::vector<std::string>{"angol.cap", "angol.hnt", "magyar.cap", "magyar.hnt"}));
    for (const auto& [name, lines] : files.Named()) {
        // The program's shipped files must equal, byte for byte, the encoding of the lines built
        // here.
        EXPECT_EQ(io::ReadFileBytes(built / name), io::EncodeFileLines(*lines)) << name;
    }
    const std::string hungarian = io::ReadFileBytes(built / "magyar.cap").value();
    // The accented letter is stored as the single byte E1, and CR LF surrounds the line.
    EXPECT_NE(hungarian.find("\r\nF\xE1jl\r\n"), std::string::npos) << "Windows-1250 with CR LF";
}

}  // namespace
}  // namespace tesmora::run
