#include <gtest/gtest.h>

#include <fstream>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

TEST(TextCodec, HungarianLettersRoundTrip) {
    // ő Ő ű Ű are the letters Latin-1 lacks: 0xF5 0xD5 0xFB 0xDB in Windows-1250.
    const std::string utf8 = "\xC5\x91\xC5\x90\xC5\xB1\xC5\xB0 \xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91";
    const std::string cp1250 = Utf8ToCp1250(utf8);
    EXPECT_EQ(cp1250.substr(0, 4), "\xF5\xD5\xFB\xDB");
    EXPECT_EQ(Cp1250ToUtf8(cp1250), utf8);
}

TEST(TextCodec, UnmappableAndMalformedInputGetDefinedReplacements) {
    // A CJK character has no Windows-1250 byte; a stray continuation byte is not UTF-8.
    EXPECT_EQ(Utf8ToCp1250("a\xE6\x97\xA5" "b"), "a?b");
    EXPECT_EQ(Utf8ToCp1250("a\x80z"), "a?z");
    EXPECT_EQ(Utf8ToCp1250("\xC3"), "?");              // truncated sequence
    EXPECT_EQ(Utf8ToCp1250("\xC0\xAF"), "??");         // overlong encoding of '/'
    // 0x81 is undefined in Windows-1250 and decodes to U+FFFD.
    EXPECT_EQ(Cp1250ToUtf8("x\x81y"), "x\xEF\xBF\xBDy");
}

TEST(TextCodec, DecodesEachFileEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string expected;
    };
    const std::string oe = "\xC5\x91";  // ő
    const Case cases[] = {
        {"utf8", "n" + oe, "n" + oe},
        {"utf8 with BOM", "\xEF\xBB\xBFn" + oe, "n" + oe},
        {"windows-1250", "n\xF5", "n" + oe},
        {"utf16 le", std::string("\xFF\xFEn\0\x51\x01", 6), "n" + oe},
        {"utf16 be", std::string("\xFE\xFF\0n\x01\x51", 6), "n" + oe},
        {"utf16 odd byte", std::string("\xFF\xFEn\0x", 5), "n\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeFileText(c.bytes), c.expected) << c.name;
}

TEST(TextCodec, UnicodeWithoutAByteOrderMarkIsToldByItsNuls) {
    struct Case {
        const char* name;
        std::string bytes;
        bool utf16;
        std::string expected;
    };
    const std::string oe = "\xC5\x91";  // ő
    const Case cases[] = {
        {"little-endian: the fourth byte is NUL", std::string("n\0a\0\x51\x01", 6), true, "na" + oe},
        {"big-endian: the first and third bytes are NUL", std::string("\0n\0a\x01\x51", 6), true, "na" + oe},
        {"a NUL as second byte only", std::string("n\0ab", 4), false, std::string("n\0ab", 4)},
        {"fewer than four bytes", std::string("n\0", 2), false, std::string("n\0", 2)},
        {"plain text", "name", false, "name"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUtf16Text(c.bytes), c.utf16) << c.name;
        EXPECT_EQ(DecodeFileText(c.bytes), c.expected) << c.name;
    }
}

TEST(TextCodec, SplitsEveryLineEnd) {
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
}

TEST(FileIo, WritesWindows1250WithCrlfAndReadsItBack) {
    test::TempDir dir;
    const std::vector<std::string> lines = {"\xC5\x90sz", "", "end"};
    ASSERT_TRUE(WriteTextFile(dir / "a.txt", lines));
    EXPECT_EQ(*ReadFileBytes(dir / "a.txt"), "\xD5sz\r\n\r\nend\r\n");
    EXPECT_EQ(*ReadTextFile(dir / "a.txt"), lines);
}

// Lines Windows-1250 holds, and whose bytes do not read as UTF-8, keep it; others go in UTF-8
// after a byte-order mark. Either way they read back as they were.
TEST(FileIo, AFileWrittenExactlyReadsBackAsItWasWritten) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> lines;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {{"R_prog_path=/opt/\xC5\x90/R;"}, "R_prog_path=/opt/\xD5/R;\r\n"},
        {{"x", "/opt/dir-\xC3\xB1-\xCE\xB1-\xE4\xB8\xAD/R"},
         "\xEF\xBB\xBFx\r\n/opt/dir-\xC3\xB1-\xCE\xB1-\xE4\xB8\xAD/R\r\n"},
        {{"\xC4\x82\xC2\xA9"}, "\xEF\xBB\xBF\xC4\x82\xC2\xA9\r\n"},  // "Ă©": in Windows-1250 the bytes of "é"
    };
    for (const Case& c : cases) {
        if (!WriteTextFileExactly(dir / "a.txt", c.lines)) {
            ADD_FAILURE() << "expected WriteTextFileExactly(dir / \"a.txt\", c.lines)";
            continue;
        }
        EXPECT_EQ(*ReadFileBytes(dir / "a.txt"), c.bytes);
        EXPECT_EQ(*ReadTextFile(dir / "a.txt"), c.lines);
    }
}

// Only the last bytes of a file are read; a line they start within begins with "…", and a
// character they cut is left out whole.
TEST(FileIo, TheLastLinesOfAFileComeFromItsEndOnly) {
    test::TempDir dir;
    std::string eAcutes;
    for (int i = 0; i < 1000; ++i) eAcutes += "\xC3\xA9";
    struct Case {
        std::string bytes;
        std::size_t maxBytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"abc\ndef\n", 100, {"abc", "def"}},
        {"abc\ndef\n", 4, {"def"}},
        {"abc\ndef\n", 5, {"def"}},
        {"abc\ndef\n", 6, {"\u2026c", "def"}},
        {"abc\r\ndef", 3, {"def"}},
        {"abc\r\ndef", 4, {"def"}},
        {"first\n" + eAcutes, 101, {"\u2026" + eAcutes.substr(0, 100)}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "a.txt", std::ios::binary) << c.bytes;
        EXPECT_EQ(ReadLastLines(dir / "a.txt", c.maxBytes), c.lines) << c.bytes.substr(0, 20) << " " << c.maxBytes;
    }
    EXPECT_EQ(ReadLastLines(dir / "missing.txt", 10), std::nullopt);
}

// Only the first bytes of a file are read, and the line they cut is left out whole, so that a cut
// character never turns the lines' UTF-8 into another encoding.
TEST(FileIo, TheFirstLinesOfAFileComeFromItsBeginningOnly) {
    test::TempDir dir;
    struct Case {
        std::string bytes;
        std::size_t maxBytes;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases{
        {"abc\ndef\n", 100, {"abc", "def"}},
        {"abc\ndef\n", 8, {"abc", "def"}},
        {"abc\ndef\n", 7, {"abc"}},
        {"abc\r\ndef", 4, {"abc"}},
        {"abc\r\ndef\r\n", 9, {"abc", "def"}},
        {"abcdef\n", 3, {}},
        {"\xEF\xBB\xBFR_prog_path=/\xC3\xA9/R;\r\nfont_size=1\xC3\xA9", 26, {"R_prog_path=/\u00E9/R;"}},
        {"R_prog_path=/\xE9/R;\r\n\xE9\xE9", 20, {"R_prog_path=/\u00E9/R;"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / "a.txt", std::ios::binary) << c.bytes;
        EXPECT_EQ(ReadFirstLines(dir / "a.txt", c.maxBytes), c.lines) << c.bytes.substr(0, 20) << " " << c.maxBytes;
    }
    EXPECT_EQ(ReadFirstLines(dir / "missing.txt", 10), std::nullopt);
}

TEST(FileIo, FailedAtomicWriteLeavesTheOldFileIntact) {
    test::TempDir dir;
    const auto target = dir / "data.kvd";
    ASSERT_TRUE(WriteFileAtomically(target, "old contents"));
    // A folder where the temporary file should be renamed to makes the rename fail.
    const auto blocked = dir / "blocked";
    std::filesystem::create_directory(blocked);
    std::filesystem::create_directory(blocked / "inner");
    WriteResult result = WriteFileAtomically(blocked, "new");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.Error(true).empty());
    // A missing folder fails before anything is written.
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "x.txt", "new"));
    EXPECT_EQ(*ReadFileBytes(target), "old contents");
    // No temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 2);
}

}  // namespace
}  // namespace tesmora::io
