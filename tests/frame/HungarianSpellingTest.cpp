// The Hungarian words the program once wrote wrong stay mended wherever its texts stand: in the
// language files (the caption table and the help files) and in the messages and reports of the
// sources, read from the source tree as it is.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "table/HungarianText.hpp"

namespace tesmora {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = TESMORA_SOURCE_DIR;

struct Misspelling {
    std::string_view Wrong;  // in lower case
    std::string_view Right;
};

// Words the Hungarian texts once held wrong, with what they read now. Each wrong form is found
// whole: no letter or digit stands right before or after it, while a blank, a hyphen or a
// punctuation mark may ("R-scriptje" holds "scriptje").
constexpr Misspelling kMisspellings[] = {
    {"értékcimkék", "értékcímkék"},
    {"értékcimkéi", "értékcímkéi"},
    {"müveletet", "műveletet"},
    {"köszöbértéke", "küszöbértéke"},
    {"olyen", "olyan"},
    {"faktorúlyok", "faktorsúlyok"},
    {"főfaktor elemzés", "főfaktor-elemzés"},
    {"trimmmelés", "trimmelés"},
    {"sziginifikánsan", "szignifikánsan"},
    {"szignifiánsan", "szignifikánsan"},
    {"kiválalasztás", "kiválasztás"},
    {"minimumális", "minimum"},
    {"mediátorelemzésról", "mediátorelemzésről"},
    {"végetért", "véget ért"},
    {"file formátuma", "fájl formátuma"},
    {"file aktív", "fájl aktív"},
    {"scriptje", "szkriptje"},
    {"scriptjét", "szkriptjét"},
    {"scriptbe", "szkriptbe"},
    {"scriptek", "szkriptek"},
    {"script az", "szkript az"},
    {"script nem", "szkript nem"},
    {"r-package", "R-csomag"},
    {"package-et", "csomagot"},
    {"package-beli", "csomagbeli"},
    {"package futtatása", "csomag futtatása"},
};

// A text of a file with the line on which each of its bytes stands.
struct PlacedText {
    fs::path File;
    std::string Text;
    std::vector<int> Lines;

    void Add(char c, int line) {
        Text += c;
        Lines.push_back(line);
    }
};

bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || std::isalnum(byte) != 0;  // the accented letters are the bytes past ASCII
}

bool IsIdentifierByte(char c) { return c == '_' || std::isalnum(static_cast<unsigned char>(c)) != 0; }

// "file:line: ..." for every misspelling in the text.
std::vector<std::string> MisspellingsIn(const PlacedText& text) {
    const std::string lower = table::LowerCaseHu(text.Text);
    // The Hungarian capitals and their small letters are of one length, so the bytes keep their lines.
    if (lower.size() != text.Text.size()) return {text.File.string() + ": not valid UTF-8"};
    std::vector<std::string> found;
    for (const Misspelling& misspelling : kMisspellings) {
        for (std::size_t at = lower.find(misspelling.Wrong); at != std::string::npos;
             at = lower.find(misspelling.Wrong, at + 1)) {
            const std::size_t end = at + misspelling.Wrong.size();
            if ((at > 0 && IsWordByte(lower[at - 1])) || (end < lower.size() && IsWordByte(lower[end]))) continue;
            found.push_back(text.File.string() + ":" + std::to_string(text.Lines[at]) + ": \"" +
                            text.Text.substr(at, misspelling.Wrong.size()) + "\" should read \"" +
                            std::string(misspelling.Right) + "\"");
        }
    }
    return found;
}

// The string literals of a C++ source, adjacent ones joined as the compiler joins them; an escape
// sequence stands as a blank, so that "\nolyen" holds the word "olyen". Comments, character
// literals and digit separators (1'000) are passed over.
std::vector<PlacedText> StringLiterals(const fs::path& file, std::string_view source) {
    std::vector<PlacedText> literals;
    bool joins = false;  // nothing but blanks and comments since the last literal
    int line = 1;
    std::size_t i = 0;
    // Moves to `end` (or the end of the source), keeping the bytes passed in `literal` if one is given.
    auto moveTo = [&](std::size_t end, PlacedText* literal = nullptr) {
        for (end = std::min(end, source.size()); i < end; ++i) {
            if (literal != nullptr) literal->Add(source[i], line);
            if (source[i] == '\n') ++line;
        }
    };
    while (i < source.size()) {
        const std::string_view rest = source.substr(i);
        if (rest.starts_with("//")) {
            moveTo(source.find('\n', i));
        } else if (rest.starts_with("/*")) {
            moveTo(std::min(source.find("*/", i + 2), source.size()) + 2);
        } else if (rest.front() == '\'' && (i == 0 || !IsIdentifierByte(source[i - 1]))) {
            std::size_t end = i + 1;
            while (end < source.size() && source[end] != '\'') end += source[end] == '\\' ? 2 : 1;
            moveTo(end + 1);
            joins = false;
        } else if (rest.front() == '"') {
            if (!joins) literals.push_back({file, {}, {}});
            PlacedText& literal = literals.back();
            std::size_t prefix = i;
            while (prefix > 0 && IsIdentifierByte(source[prefix - 1])) --prefix;
            const std::string_view word = source.substr(prefix, i - prefix);
            if (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR") {
                const std::size_t open = source.find('(', i);
                const std::string close = ")" + std::string(source.substr(i + 1, open - i - 1)) + "\"";
                const std::size_t end = source.find(close, open);
                moveTo(open + 1);
                moveTo(end, &literal);
                moveTo(end + close.size());
            } else {
                moveTo(i + 1);
                while (i < source.size() && source[i] != '"') {
                    if (source[i] == '\\') {
                        literal.Add(' ', line);
                        moveTo(i + 2);
                    } else {
                        moveTo(i + 1, &literal);
                    }
                }
                moveTo(i + 1);
            }
            joins = true;
        } else {
            if (std::isspace(static_cast<unsigned char>(rest.front())) == 0) joins = false;
            moveTo(i + 1);
        }
    }
    return literals;
}

std::string FileBytes(const fs::path& path) {
    std::optional<std::string> bytes = io::ReadFileBytes(path);
    EXPECT_TRUE(bytes.has_value()) << path;
    return bytes.value_or("");
}

std::vector<fs::path> FilesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every file of both interface languages: the caption table the language files are built from,
// and the help files, in the code page they are stored in.
std::vector<PlacedText> LanguageTexts() {
    std::vector<PlacedText> texts;
    for (const fs::path& folder : {kSourceDir / "resources-src" / "language", kSourceDir / "resources" / "language"}) {
        for (const fs::path& path : FilesUnder(folder)) {
            PlacedText& text = texts.emplace_back(PlacedText{path.lexically_relative(kSourceDir), {}, {}});
            int line = 1;
            for (const char c : io::DecodeFileText(FileBytes(path))) {
                text.Add(c, line);
                if (c == '\n') ++line;
            }
        }
    }
    return texts;
}

// The texts of the program's messages, windows and reports: the string literals of its sources.
std::vector<PlacedText> SourceTexts() {
    std::vector<PlacedText> texts;
    for (const fs::path& path : FilesUnder(kSourceDir / "src")) {
        if (path.extension() != ".cpp" && path.extension() != ".hpp") continue;
        for (PlacedText& literal : StringLiterals(path.lexically_relative(kSourceDir), FileBytes(path)))
            texts.push_back(std::move(literal));
    }
    return texts;
}

TEST(HungarianSpelling, NoWordOnceMisspeltStandsInTheLanguageFilesOrTheProgramsTexts) {
    const std::vector<PlacedText> languageTexts = LanguageTexts();
    const std::vector<PlacedText> sourceTexts = SourceTexts();
    ASSERT_FALSE(languageTexts.empty()) << "no language file under " << kSourceDir;
    ASSERT_FALSE(sourceTexts.empty()) << "no source under " << kSourceDir;
    for (const std::vector<PlacedText>* texts : {&languageTexts, &sourceTexts}) {
        for (const PlacedText& text : *texts) {
            for (const std::string& misspelling : MisspellingsIn(text)) ADD_FAILURE() << misspelling;
        }
    }
}

TEST(HungarianSpelling, TheSourcesTextsAreTheirStringLiteralsAsTheCompilerJoinsThem) {
    const std::string source =
        "// olyen in a comment is no text of the program\n"
        "/* nor here: olyen\n"
        "   */ const char quote = '\"'; const int n = 1'000; // \"olyen\n"
        "out.Line(\"Hagyj el egy \"  // the literals join\n"
        "         \"olyen változót\");\n"
        "Text(\"Value labels: \", \"Bal gomb:\\nkiválalasztás, \\\"Értékcimkék\\\": \");\n"
        "Text(\"x\", \"hiba történt a lavaan package \"\n"
        "            \"futtatása során\"); Text(\"olyan\", R\"x(\"Olyen\"\n"
        ")x\");\n";
    std::vector<std::string> found;
    for (const PlacedText& literal : StringLiterals("f.cpp", source)) {
        for (const std::string& misspelling : MisspellingsIn(literal)) found.push_back(misspelling);
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{
                         "f.cpp:5: \"olyen\" should read \"olyan\"",
                         "f.cpp:6: \"kiválalasztás\" should read \"kiválasztás\"",
                         "f.cpp:6: \"Értékcimkék\" should read \"értékcímkék\"",
                         "f.cpp:7: \"package futtatása\" should read \"csomag futtatása\"",
                         "f.cpp:8: \"Olyen\" should read \"olyan\"",
                     }));
}

}  // namespace
}  // namespace tesmora
