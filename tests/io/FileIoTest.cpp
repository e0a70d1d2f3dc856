#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "io/ByteSource.hpp"
#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "io/TextScan.hpp"
#include "support/TestSupport.hpp"

namespace {

// The names of the files forced to disk in this test program, as their descriptors name them.
struct ForcedFiles {
    std::mutex Mutex;
    std::vector<std::string> Names;
};

ForcedFiles& Forced() {
    static ForcedFiles forced;
    return forced;
}

}  // namespace

// Stands in for the system library's fsync in this test program: notes the file, then forces it
// to disk through the system call itself.
extern "C" int fsync(int fd) {
    std::error_code unknown;
    const std::filesystem::path file = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), unknown);
    {
        const std::lock_guard lock(Forced().Mutex);
        Forced().Names.push_back(file.filename().string());
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace tesmora::io {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
std::string Contents(const fs::path& path) { return ReadFileBytes(path).value_or("<missing>"); }

TEST(AtomicSave, TheReplacedFileKeepsItsMode) {
    test::TempDir dir;
    for (fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        Put(dir / "t.kvd", "old");
        fs::permissions(dir / "t.kvd", mode);
        ASSERT_TRUE(WriteFileAtomically(dir / "t.kvd", "new"));
        EXPECT_EQ(Contents(dir / "t.kvd"), "new");
        EXPECT_EQ(fs::status(dir / "t.kvd").permissions(), mode);
    }
}

// The refusal names the file and says why in the user's language, then in the system's words.
TEST(AtomicSave, AFileTheUserMayNotWriteIsRefusedWithTheSystemsReason) {
    test::TempDir dir;
    Put(dir / "t.kvd", "old");
    fs::permissions(dir / "t.kvd", fs::perms(0444));
    WriteResult written = WriteFileAtomically(dir / "t.kvd", "new");
    EXPECT_FALSE(written);
    EXPECT_EQ(written.Error(true),
              (dir / "t.kvd").string() + ": there is no permission for it. System message: Permission denied");
    EXPECT_EQ(written.Error(false),
              (dir / "t.kvd").string() + ": nincs hozzá jogosultság. A rendszer üzenete: Permission denied");
    EXPECT_EQ(Contents(dir / "t.kvd"), "old");
    EXPECT_EQ(fs::status(dir / "t.kvd").permissions(), fs::perms(0444));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << "no temporary file";
}

TEST(AtomicSave, ASymbolicLinkIsWrittenThroughToItsTarget) {
    test::TempDir dir;
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "links");
    Put(dir / "real" / "t.kvd", "old");
    fs::create_symlink("../real/t.kvd", dir / "links" / "t.kvd");
    fs::create_symlink(dir / "links" / "t.kvd", dir / "chain.kvd");

    ASSERT_TRUE(WriteFileAtomically(dir / "chain.kvd", "new"));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "chain.kvd")));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "links" / "t.kvd")));
    EXPECT_EQ(Contents(dir / "real" / "t.kvd"), "new");

    // A link to a file that does not exist yet creates it.
    fs::create_symlink("real/fresh.kvd", dir / "fresh.kvd");
    ASSERT_TRUE(WriteFileAtomically(dir / "fresh.kvd", "first"));
    EXPECT_EQ(Contents(dir / "real" / "fresh.kvd"), "first");
}

// A save replaces a regular file only: a FIFO, a socket or a folder, in the file's place or at the
// end of its link, is refused by its name and left as it is, and nothing is left beside it.
TEST(AtomicSave, WhatIsNotARegularFileIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* What;
        std::function<bool(const fs::path&)> Make;
        fs::file_type Type;
    };
    int socketFd = -1;
    const std::vector<Case> cases{
        {"a FIFO", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, fs::file_type::fifo},
        {"a socket",
         [&socketFd](const fs::path& p) {
             socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             if (p.string().size() >= sizeof address.sun_path) return false;
             std::strcpy(address.sun_path, p.c_str());
             return ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         },
         fs::file_type::socket},
        {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, fs::file_type::directory},
    };
    for (const Case& c : cases) {
        for (bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (throughLink ? " at the end of a link" : " in the file's place"));
            test::TempDir dir;
            const fs::path target = dir / "r_path.cfg";
            const fs::path saved = throughLink ? dir / "link.cfg" : target;
            if (!c.Make(target)) {
                ADD_FAILURE() << "expected c.Make(target)";
                continue;
            }
            if (throughLink) fs::create_symlink("r_path.cfg", saved);
            const WriteResult written = WriteTextFile(saved, {"font_size=12;"});
            EXPECT_FALSE(written);
            EXPECT_EQ(written.Error(true), target.string() +
                                               ": it is not a regular file (it is a device, a FIFO, a "
                                               "socket or a folder), so it is not replaced.");
            EXPECT_EQ(written.Error(false), target.string() +
                                                ": nem közönséges fájl (hanem eszköz, FIFO, socket vagy "
                                                "mappa), ezért nem cserélhető le.");
            EXPECT_EQ(fs::symlink_status(target).type(), c.Type);
            if (throughLink) {
                EXPECT_TRUE(fs::is_symlink(fs::symlink_status(saved)));
            }
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), throughLink ? 2 : 1)
                << "no temporary file";
            if (socketFd >= 0) ::close(socketFd);
            socketFd = -1;
        }
    }
}

// A link that the system follows to no file, a loop of links or a chain longer than the system
// follows, is refused by its name, in the user's language and then in the system's words, and
// every link and the file at the chain's end stay as they were; a chain the system follows is
// written through to its end.
TEST(AtomicSave, ALinkLoopOrAChainTheSystemDoesNotFollowIsRefusedAndLeftAsItIs) {
    const std::string system = " System message: Too many levels of symbolic links";
    const std::string rendszer = " A rendszer üzenete: Too many levels of symbolic links";
    const std::string loopEnglish =
        ": it is a symbolic link in a loop of links, which leads to no file, so it is not replaced.";
    const std::string loopHungarian =
        ": linkek körébe tartozó szimbolikus link, amely nem vezet fájlhoz, ezért nem cserélhető le.";
    struct Case {
        const char* What;
        std::vector<std::string> Links;  // each link leads to the next name, the last to `End`
        std::string End;
        std::string English;  // after the saved name; empty when the save goes through
        std::string Hungarian;
    };
    std::vector<std::string> chain41;
    for (int i = 1; i <= 41; ++i) chain41.push_back("link" + std::to_string(i) + ".cfg");
    const std::vector<std::string> chain40(chain41.begin(), chain41.end() - 1);
    const std::vector<Case> cases{
        {"a link to itself", {"r_path.cfg"}, "r_path.cfg", loopEnglish + system, loopHungarian + rendszer},
        {"a loop of two links",
         {"r_path.cfg", "other.cfg"},
         "r_path.cfg",
         loopEnglish + system,
         loopHungarian + rendszer},
        {"a loop behind a link",
         {"r_path.cfg", "a.cfg", "b.cfg"},
         "a.cfg",
         loopEnglish + system,
         loopHungarian + rendszer},
        {"a chain of 41 links", chain41, "file.cfg",
         ": it is the first of a chain of more symbolic links than the system follows (40), so it is not replaced." +
             system,
         ": szimbolikus linkekből álló lánc első tagja, és a lánc hosszabb annál, amennyit a rendszer követ (40 link), "
         "ezért nem cserélhető le." +
             rendszer},
        {"a chain of 40 links", chain40, "file.cfg", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        test::TempDir dir;
        const bool endIsFile = c.End == "file.cfg";
        if (endIsFile) Put(dir / c.End, "old");
        for (std::size_t i = 0; i < c.Links.size(); ++i)
            fs::create_symlink(i + 1 < c.Links.size() ? c.Links[i + 1] : c.End, dir / c.Links[i]);
        const fs::path saved = dir / c.Links.front();
        const WriteResult written = WriteTextFile(saved, {"font_size=12;"});
        if (c.English.empty()) {
            EXPECT_TRUE(written) << written.Error(true);
            EXPECT_EQ(Contents(dir / c.End), "font_size=12;\r\n");
        } else {
            EXPECT_FALSE(written);
            EXPECT_EQ(written.Failure.ErrorNumber, ELOOP);
            EXPECT_EQ(written.Error(true), saved.string() + c.English);
            EXPECT_EQ(written.Error(false), saved.string() + c.Hungarian);
            if (endIsFile) {
                EXPECT_EQ(Contents(dir / c.End), "old");
            }
        }
        for (const std::string& link : c.Links) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / link))) << link;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
                  static_cast<std::ptrdiff_t>(c.Links.size() + (endIsFile ? 1 : 0)))
            << "no temporary file";
    }
}

// Saves of one file at the same time, as two copies of the program that start at once make: none
// takes another's temporary file for a killed save's, so every one of them succeeds.
TEST(AtomicSave, SavesOfOneFileAtTheSameTimeAllSucceed) {
    test::TempDir dir;
    constexpr int kSavers = 4;
    constexpr int kSaves = 300;
    std::vector<std::future<int>> failures;
    for (int saver = 0; saver < kSavers; ++saver) {
        failures.push_back(std::async(std::launch::async, [&dir] {
            int failed = 0;
            for (int save = 0; save < kSaves; ++save) failed += WriteFileAtomically(dir / "teszt.txt", "teszt", Durability::Scratch) ? 0 : 1;
            return failed;
        }));
    }
    for (std::future<int>& failed : failures) EXPECT_EQ(failed.get(), 0);
    EXPECT_EQ(Contents(dir / "teszt.txt"), "teszt");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << "no temporary file";
}

TEST(AtomicSave, TemporariesThatKilledSavesLeftAreRemovedByTheNextSave) {
    test::TempDir dir;
    Put(dir / ".t.kvd.saving-Ab12Cd", "left by a killed save");
    Put(dir / ".other.kvd.saving-Ab12Cd", "another file's");
    Put(dir / ".t.kvd.backup", "not one of ours");
    // A save running at the same time holds its lock.
    Put(dir / ".t.kvd.saving-Ef34Gh", "still being written");
    int running = ::open((dir / ".t.kvd.saving-Ef34Gh").c_str(), O_RDWR);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    ASSERT_TRUE(WriteFileAtomically(dir / "t.kvd", "new"));
    EXPECT_FALSE(fs::exists(dir / ".t.kvd.saving-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / ".other.kvd.saving-Ab12Cd"));
    EXPECT_TRUE(fs::exists(dir / ".t.kvd.backup"));
    EXPECT_TRUE(fs::exists(dir / ".t.kvd.saving-Ef34Gh"));
    ::close(running);
}

TEST(AtomicSave, AKeptFileIsForcedToDiskBeforeItTakesItsPlaceAndAScratchFileIsNot) {
    test::TempDir dir;
    // Without a durability named, a file is one the user keeps.
    const auto forcedBySave = [&](std::optional<Durability> durability) {
        {
            const std::lock_guard lock(Forced().Mutex);
            Forced().Names.clear();
        }
        Put(dir / "t.kvd", "old");
        EXPECT_TRUE(durability ? WriteFileAtomically(dir / "t.kvd", "new", *durability) : WriteFileAtomically(dir / "t.kvd", "new"));
        EXPECT_EQ(Contents(dir / "t.kvd"), "new");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << "no temporary file";
        const std::lock_guard lock(Forced().Mutex);
        return Forced().Names;
    };
    for (const std::optional<Durability> kept : {std::optional<Durability>(), std::optional(Durability::Kept)}) {
        const std::vector<std::string> forced = forcedBySave(kept);
        ASSERT_EQ(forced.size(), 1u);
        EXPECT_TRUE(forced[0].starts_with(".t.kvd.saving-")) << forced[0] << ": the temporary file, before its rename";
    }
    EXPECT_TRUE(forcedBySave(Durability::Scratch).empty());
}

// A kept file larger than the pieces handed to the disk while it is written, in pieces of
// another size: it comes out whole, and the wait for the disk is still at its commit.
TEST(AtomicSave, AKeptFileHandedToTheDiskPieceByPieceComesOutWholeAndIsForcedAtItsCommit) {
    test::TempDir dir;
    std::string bytes(21u << 20, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
    {
        const std::lock_guard lock(Forced().Mutex);
        Forced().Names.clear();
    }
    AtomicFileWriter writer(dir / "big.kvd");
    constexpr std::size_t kPiece = (3u << 20) + 1;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) EXPECT_TRUE(writer.Write(std::string_view(bytes).substr(at, kPiece)));
    {
        const std::lock_guard lock(Forced().Mutex);
        EXPECT_TRUE(Forced().Names.empty()) << "not forced before the commit";
    }
    EXPECT_TRUE(writer.Commit());
    EXPECT_TRUE(Contents(dir / "big.kvd") == bytes);
    const std::lock_guard lock(Forced().Mutex);
    EXPECT_EQ(Forced().Names.size(), 1u);
}

TEST(ReadTextFile, ALargeFileReadInPiecesGivesTheLinesOfItsWholeText) {
    // The file is read in pieces of 4 MiB: a CR LF pair and a lone CR straddle piece ends, one
    // line is longer than a piece, and a Windows-1250 byte near the end makes the whole file
    // Windows-1250, the UTF-8-looking bytes of its first line included.
    constexpr std::size_t kPiece = std::size_t{4} << 20;
    test::TempDir dir;
    std::string bytes = "\xC3\xA9\r\n";
    auto padTo = [&](std::size_t end, const char* lineEnd) {
        bytes += std::string(end - 1 - bytes.size(), 'p') + lineEnd;
    };
    padTo(kPiece, "\r\n");
    bytes += std::string(5'000'000, 'x') + "\n";
    padTo(3 * kPiece, "\r");
    bytes += "last \xF5\n";
    ASSERT_EQ(bytes[kPiece - 1], '\r');
    ASSERT_EQ(bytes[3 * kPiece - 1], '\r');
    Put(dir / "big.txt", bytes);
    const std::optional<std::vector<std::string>> lines = ReadTextFile(dir / "big.txt");
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, SplitLines(DecodeFileText(bytes)));
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_EQ(lines->front(), Cp1250ToUtf8("\xC3\xA9"));
    EXPECT_EQ(lines->back(), "last \xC5\x91");

    // The same text as UTF-8 with a byte-order mark.
    bytes.replace(bytes.size() - 2, 1, "\xC5\x91");
    Put(dir / "big.txt", std::string(kUtf8Bom) + bytes);
    const std::optional<std::vector<std::string>> utf8 = ReadTextFile(dir / "big.txt");
    ASSERT_TRUE(utf8);
    EXPECT_EQ(utf8->front(), "\xC3\xA9");
    EXPECT_EQ(utf8->back(), "last \xC5\x91");
    EXPECT_EQ((*utf8)[1], (*lines)[1]);
    EXPECT_FALSE(ReadTextFile(dir / "missing.txt"));
}

TEST(ByteSource, AFileEndsWhereItEndedWhenOpenedAndASmallOneTakesABufferOfItsOwnSize) {
    test::TempDir dir;
    Put(dir / "small.txt", "abc\ndef\n");
    const ByteSource source(dir / "small.txt");
    ASSERT_TRUE(source.Opened());
    std::string buffer;
    EXPECT_EQ(source.Read(0, std::size_t{4} << 20, buffer), "abc\ndef\n");
    EXPECT_EQ(buffer.size(), 8u);
    EXPECT_EQ(source.Read(6, 100, buffer), "f\n");
    EXPECT_EQ(source.Read(100, 10, buffer), "");
    std::ofstream(dir / "small.txt", std::ios::app) << "grown\n";
    EXPECT_EQ(source.Read(0, 100, buffer), "abc\ndef\n");
    EXPECT_FALSE(source.Failed());
}

TEST(LinePieces, PiecesOfAnySizeEndAtLineEndsAndTogetherGiveTheLinesOfTheText) {
    // CR LF, LF and lone CR line ends, empty lines, a line longer than the pieces and a last line
    // without an end, cut at every nominal size from one byte up.
    const std::string text = "ab\r\ncd\n\r\nefghijklmnop\rq\n\n\r\rr\r\ns";
    const ByteSource source{std::string_view(text)};
    for (std::size_t start : {std::size_t{0}, std::size_t{4}}) {
        for (std::size_t size = 1; size <= text.size() + 1; ++size) {
            const std::vector<BytePiece> pieces = LinePieces(source, start, text.size(), size);
            std::uint64_t at = start;
            std::vector<std::string> lines;
            for (const BytePiece& piece : pieces) {
                ASSERT_EQ(piece.Offset, at) << "size " << size;
                ASSERT_GT(piece.Size, 0u) << "size " << size;
                at += piece.Size;
                const char last = text[at - 1];
                if (at < text.size()) {
                    EXPECT_TRUE(last == '\n' || (last == '\r' && text[at] != '\n')) << "size " << size << ", cut at " << at;
                }
                ForEachLine(std::string_view(text).substr(piece.Offset, piece.Size), true, [&](std::string_view line) {
                    lines.emplace_back(line);
                    return true;
                });
            }
            EXPECT_EQ(at, text.size()) << "size " << size;
            EXPECT_EQ(lines, SplitLines(text.substr(start))) << "start " << start << ", size " << size;
        }
    }
}

}  // namespace
}  // namespace tesmora::io
