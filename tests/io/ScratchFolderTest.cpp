#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "io/ScratchFolder.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

namespace fs = std::filesystem;

// A kind of scratch folder whose holder puts a sheet's text and a table there.
const ScratchFolderKind kRun{"run-", {"sheet.txt", "table.txt"}};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ScratchFolder, IsPrivateAndNewEachTimeAndGoesWithEverythingInIt) {
    test::TempDir dir;
    fs::path first, second;
    {
        const ScratchFolder a(dir / "not-yet" / "tmp", "run-");
        const ScratchFolder b(dir / "not-yet" / "tmp", "run-");
        ASSERT_TRUE(a.Ok() && b.Ok());
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), dir / "not-yet" / "tmp") << "a missing parent is made";
        EXPECT_TRUE(first.filename().string().starts_with("run-"));
        EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms::owner_all);
        fs::create_directory(first / "inner");
        std::ofstream(first / "inner" / "temp1.xls") << "x";
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::is_empty(dir / "not-yet" / "tmp"));
}

// A holder that has gone leaves what it held to the next start: its folder with the files it put
// there, with its lock file, and a lock file without its folder. A live holder's folder stays, and
// so does anything else: a folder of a scratch folder's name with no lock file (the user's own,
// which no holder ever made, since a holder makes its lock file first), other names, a file or a
// link in a folder's place, a folder whose lock file cannot be used. No lock file is made for what
// stays.
TEST(ScratchFolder, OnlyWhatNoLiveHolderHoldsIsRemoved) {
    test::TempDir dir;
    const ScratchFolder live(dir.Path(), "run-");
    ASSERT_TRUE(live.Ok());
    std::ofstream(live.Path() / "sheet.txt") << "x";

    fs::create_directories(dir / "run-Gone01");
    std::ofstream(dir / "run-Gone01" / "sheet.txt") << "x";
    std::ofstream(dir / ".run-Gone01.lock") << "4242\n";
    std::ofstream(dir / ".run-Gone03.lock") << "4242\n";

    fs::create_directories(dir / "run-backup" / "2024");
    std::ofstream(dir / "run-backup" / "2024" / "months of work.kvd") << "x";
    fs::create_directory(dir / "run-Empty1");
    for (const char* other : {"run-Short", "run-TooLong1", "run-Und_er", "walk-Abcdef"})
        fs::create_directory(dir / other);
    std::ofstream(dir / "run-File01") << "x";
    fs::create_directories(dir / "target");
    std::ofstream(dir / "target" / "kept.txt") << "x";
    fs::create_directory_symlink(dir / "target", dir / "run-Link01");
    fs::create_directory(dir / "run-Lock01");
    fs::create_directory(dir / ".run-Lock01.lock");

    RemoveAbandonedScratchFolders(dir.Path(), kRun);

    EXPECT_TRUE(fs::exists(live.Path() / "sheet.txt"));
    EXPECT_TRUE(fs::exists(dir / ("." + live.Path().filename().string() + ".lock")));
    for (const char* gone : {"run-Gone01", ".run-Gone01.lock", ".run-Gone03.lock"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / gone))) << gone;
    for (const char* kept : {"run-backup/2024/months of work.kvd", "run-Empty1", "run-Short", "run-TooLong1",
                             "run-Und_er", "walk-Abcdef", "run-File01", "run-Link01", "target/kept.txt",
                             "run-Lock01", ".run-Lock01.lock"})
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / kept))) << kept;
    for (const char* unmade : {".run-backup.lock", ".run-Empty1.lock", ".run-File01.lock", ".run-Link01.lock",
                               ".run-Short.lock"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / unmade))) << unmade;
}

// What a holder that has gone leaves is its lock file holding its process id (or nothing, when it
// was ended before it wrote it), beside its folder holding only the files it puts there, some
// perhaps half written. A start removes exactly that; a folder and a lock file of scratch folders'
// names that hold anything else are someone else's (a backup or sync tool restores hidden files
// beside the user's folders), and stay as they are.
TEST(ScratchFolder, OnlyWhatAHolderLeavesIsRemoved) {
    struct Left {
        const char* What;
        const char* Name;
        std::optional<std::string> Lock;  // the lock file's text; none without a lock file
        std::optional<std::vector<std::string>> Files;  // the folder's; none without a folder; "/" ends a folder
        bool Removed;
    };
    const std::vector<std::string> usersFiles{"months of work.kvd", "2024/notes.txt"};
    const Left cases[] = {
        {"a gone holder's folder with its files", "run-Gone01", "4242\n", {{"sheet.txt", "table.txt"}}, true},
        {"a gone holder's folder with a half-written file", "run-Gone02", "4242\n",
         {{"sheet.txt", ".table.txt.saving-Ab12Cd"}}, true},
        {"a gone holder's empty folder", "run-Gone03", "4242\n", {{}}, true},
        {"a lone lock file holding a process id", "run-Gone04", "4242\n", std::nullopt, true},
        {"a lone lock file of a holder ended before it wrote it", "run-Gone05", "", std::nullopt, true},
        {"the user's folder beside a lock file holding the user's text", "run-2024q1", "my notes\n", usersFiles, false},
        {"the user's folder beside an empty lock file", "run-backup", "", usersFiles, false},
        {"the user's folder beside a lock file holding a process id", "run-Users1", "4242\n", usersFiles, false},
        {"the holder's file beside the user's", "run-Users2", "4242\n", {{"sheet.txt", "notes.txt"}}, false},
        {"the holder's file in a folder", "run-Users3", "4242\n", {{"inner/sheet.txt"}}, false},
        {"a folder at the holder's file's name", "run-Users4", "4242\n", {{"sheet.txt/"}}, false},
        {"the holder's files beside a lock file holding more than a process id", "run-Users5", "4242\nmine",
         {{"sheet.txt"}}, false},
        {"the holder's files beside a lock file holding text", "run-Users6", "sheet", {{"sheet.txt"}}, false},
        {"a lone lock file holding text", "run-abcdef", "my notes\n", std::nullopt, false},
    };
    test::TempDir dir;
    for (const Left& left : cases) {
        if (left.Lock) std::ofstream(dir / ("." + std::string(left.Name) + ".lock")) << *left.Lock;
        if (!left.Files) continue;
        fs::create_directory(dir / left.Name);
        for (const std::string& file : *left.Files) {
            fs::create_directories((dir / left.Name / file).parent_path());
            if (!file.ends_with('/')) std::ofstream(dir / left.Name / file) << file;
        }
    }

    RemoveAbandonedScratchFolders(dir.Path(), kRun);

    for (const Left& left : cases) {
        SCOPED_TRACE(left.What);
        const fs::path lock = dir / ("." + std::string(left.Name) + ".lock");
        if (left.Removed) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir / left.Name)));
            EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
            continue;
        }
        EXPECT_EQ(ReadAll(lock), *left.Lock) << "the lock file stays as it was";
        for (const std::string& file : left.Files.value_or(std::vector<std::string>{})) {
            if (file.ends_with('/'))
                EXPECT_TRUE(fs::is_directory(dir / left.Name / file)) << file;
            else
                EXPECT_EQ(ReadAll(dir / left.Name / file), file);
        }
    }
}

// A folder removed while it is in use, or its lock file, is told of, the folder first; so is a
// folder that another took the place of.
TEST(ScratchFolder, TellsWhatOfItWentWhileInUse) {
    test::TempDir dir;
    const ScratchFolder untouched(dir.Path(), "run-");
    ASSERT_TRUE(untouched.Ok());
    EXPECT_EQ(untouched.Loss(), ScratchFolderLoss::None);

    const ScratchFolder lockGone(dir.Path(), "run-");
    ASSERT_TRUE(lockGone.Ok());
    fs::remove(lockGone.LockFile());
    EXPECT_EQ(lockGone.Loss(), ScratchFolderLoss::LockFile);

    const ScratchFolder folderGone(dir.Path(), "run-");
    ASSERT_TRUE(folderGone.Ok());
    std::ofstream(folderGone.Path() / "sheet.txt") << "x";
    fs::remove_all(folderGone.Path());
    EXPECT_EQ(folderGone.Loss(), ScratchFolderLoss::Folder);

    const ScratchFolder folderReplaced(dir.Path(), "run-");
    ASSERT_TRUE(folderReplaced.Ok());
    fs::rename(folderReplaced.Path(), dir / "moved");
    fs::create_directory(folderReplaced.Path());
    EXPECT_EQ(folderReplaced.Loss(), ScratchFolderLoss::Folder);

    const ScratchFolder bothGone(dir.Path(), "run-");
    ASSERT_TRUE(bothGone.Ok());
    fs::remove_all(bothGone.Path());
    fs::remove(bothGone.LockFile());
    EXPECT_EQ(bothGone.Loss(), ScratchFolderLoss::Folder);
}

TEST(ScratchFolder, ANonFolderParentLeavesNoFolder) {
    test::TempDir dir;
    std::ofstream(dir / "file") << "x";
    const ScratchFolder scratch(dir / "file", "run-");
    EXPECT_FALSE(scratch.Ok());
    EXPECT_EQ(scratch.Error(), "Not a directory");
}

}  // namespace
}  // namespace tesmora::io
