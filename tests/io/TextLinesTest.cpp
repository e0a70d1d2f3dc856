/*
 * Checks that TextLines compares and indexes like a list of strings whether it is built from
 * strings or read from bytes. Lines pushed in, even views into the object's own lines, must
 * survive its buffer growing. TextLines::Read, run by several workers on pieces of every size,
 * must give the same table as SplitLines over DecodeFileText of the whole text. ReadTextLines is
 * checked on each file encoding, and ReleaseBefore must hand pages back to the system, measured
 * with mincore, while leaving the later lines intact.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "io/ByteSource.hpp"
#include "io/FileIo.hpp"
#include "io/OrderedBlocks.hpp"
#include "io/TextCodec.hpp"
#include "io/TextLines.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

TEST(TextLines, ReadLikeAListOfItsLinesWhereverTheyCameFrom) {
    const std::vector<std::string> strings{"first", "", "Kő és ár\t1"};
    TextLines lines(strings);
    EXPECT_EQ(lines, strings);
    EXPECT_EQ(lines, (TextLines{"first", "", "Kő és ár\t1"}));
    EXPECT_EQ(lines.Strings(), strings);
    EXPECT_EQ(lines.front(), "first");
    EXPECT_EQ(lines.back(), "Kő és ár\t1");
    EXPECT_EQ(lines.end() - lines.begin(), 3);
    EXPECT_NE(lines, (TextLines{"first", ""}));

    // Lines added one by one, some of them lines of the text itself, while its buffer grows.
    const TextLines copy = lines;
    std::vector<std::string> expected = strings;
    for (int i = 0; i < 2000; ++i) {
        // Every third line is a view into lines itself. Index i / 2 always lies below the current
        // size of 3 + i, so push_back must copy it correctly even when the same call moves the
        // buffer.
        const std::string_view line = i % 3 == 0 ? lines[static_cast<std::size_t>(i) / 2] : std::string_view("line");
        expected.emplace_back(line);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, expected);
    // The copy was made before the 2000 pushes, so its lines must not share the buffer that grew.
    EXPECT_EQ(copy, strings) << "a copy keeps its own lines";
    lines.clear();
    EXPECT_TRUE(lines.empty());
    // A trailing LF ends the last line and adds no empty line after it, while "\n\n" in the middle
    // yields one empty line.
    EXPECT_EQ(TextLines::Split("a\r\nb\rc\n\nd\n"), (TextLines{"a", "b", "c", "", "d"}));
}

TEST(TextLines, ALineTableJoinedFromPiecesOfAnySizeIsTheLinesOfTheWholeText) {
    // Each text is read in pieces of every nominal size from one byte up, by several workers:
    // lines ending exactly at a piece's edge, CR LF over an edge, a last line without its end, a
    // byte-order mark, an empty text, UTF-8 kept and Windows-1250 decoded, the byte that makes a
    // text Windows-1250 in its last piece only.
    const WorkerCountOverride workers(3);
    const std::string texts[] = {
        "ab\r\ncd\n\r\nefghijklmnop\rq\n\n\r\rr\r\ns",
        "line\r\nline\r\nline\r\n",
        "\r\n\r\n",
        "",
        "\xEF\xBB\xBFname;K\xC5\x91\r\n1;\xC3\xA1r\r\n",
        "\xC3\xA9\r\nkeep\nlast \xF5",
    };
    for (const std::string& text : texts) {
        // Read is handed only the byte range after a UTF-8 byte-order mark.
        const std::size_t start = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
        // The expected lines come from decoding the whole text at once. In the last text, \xF5
        // makes it Windows-1250, so earlier pieces' UTF-8 must also be decoded that way.
        const std::vector<std::string> expected = SplitLines(DecodeFileText(text));
        const ByteSource source{std::string_view(text)};
        // Going one past the text's size covers a single piece larger than the whole text. The
        // empty text is read with size 1 only.
        for (std::size_t size = 1; size <= text.size() + 1; ++size) {
            const std::optional<TextLines> lines = TextLines::Read(source, start, text.size(), size);
            ASSERT_TRUE(lines);
            EXPECT_EQ(*lines, expected) << "piece size " << size << " of " << testing::PrintToString(text);
        }
    }
}

TEST(TextLines, FilesOfEveryKindReadAsTheirLines) {
    test::TempDir dir;
    const auto read = [&](const std::string& bytes) {
        std::ofstream(dir / "t.txt", std::ios::binary) << bytes;
        return ReadTextLines(dir / "t.txt");
    };
    EXPECT_EQ(read("").value(), TextLines{});
    // A file holding only a byte-order mark has no lines.
    EXPECT_EQ(read("\xEF\xBB\xBF").value(), TextLines{});
    EXPECT_EQ(read("a\r\n\xF5r").value(), (TextLines{"a", "\xC5\x91r"})) << "Windows-1250";
    EXPECT_EQ(read(std::string("\xFF\xFE" "a\0\r\0\n\0\x51\x01", 10)).value(), (TextLines{"a", "\xC5\x91"})) << "UTF-16";
    EXPECT_FALSE(ReadTextLines(dir / "missing.txt"));
}

// Whether any page of the memory is in the process's memory.
bool AnyPageResident(const char* from, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(from) / page * page;
    // For example, with 4096-byte pages, from = 0x1010 and bytes = 0x2000 give start 0x1000 and
    // pages (0x3010 - 0x1000 + 0xFFF) / 0x1000 = 3.
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(from) + bytes - start + page - 1) / page;
    std::vector<unsigned char> resident(pages);
    EXPECT_EQ(::mincore(reinterpret_cast<void*>(start), pages * page, resident.data()), 0);
    for (unsigned char state : resident) {
        // The low bit of each mincore byte marks a page as resident.
        if ((state & 1) != 0) return true;
    }
    return false;
}

TEST(TextLines, TheMemoryOfTheLinesBeforeAPlaceGoesBackAndTheLinesAfterItStayWhole) {
    test::TempDir dir;
    std::string text;
    std::vector<std::string> expected;
    // About 12 MiB of CRLF lines whose lengths vary with i % 97, so lines fall at many offsets
    // within pages.
    for (int i = 0; text.size() < (std::size_t{12} << 20); ++i) {
        expected.push_back("line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x'));
        text += expected.back() + "\r\n";
    }
    std::ofstream(dir / "big.txt", std::ios::binary) << text;
    TextLines lines = ReadTextLines(dir / "big.txt").value();
    ASSERT_EQ(lines, expected);
    // The address is taken before any release, while it still points into the memory that the
    // lines were read into.
    const char* const first = lines.front().data();
    // The same point is released twice, and the last release covers every line.
    for (std::size_t released : {std::size_t{10}, lines.size() / 3, lines.size() / 3, 2 * lines.size() / 3, lines.size()}) {
        lines.ReleaseBefore(released);
        for (std::size_t i = released; i < lines.size(); ++i) ASSERT_EQ(lines[i], expected[i]) << "line " << i;
    }
    // Only the first half of the text is checked, the part released well before the end.
    EXPECT_FALSE(AnyPageResident(first, text.size() / 2)) << "the pages are given back";
}

}  // namespace
}  // namespace tesmora::io
