/*
 * Checks FindFileIgnoringCase, which finds a plain file in one folder by a name whose letter case
 * may differ from the name on disk. An exact spelling is preferred; otherwise the lowest name in
 * byte order is returned. Folders, names reaching outside the folder, empty names and missing
 * folders all give nullopt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io/FileLookup.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::io {
namespace {

// Writes one byte so that a plain file exists at the path.
void Touch(const std::filesystem::path& path) { std::ofstream(path) << "x"; }

TEST(FileLookup, FindsTheOneSpellingOnDiskWhateverCaseIsAsked) {
    test::TempDir dir;
    Touch(dir / "ftab.txt");
    Touch(dir / "CTABW.MST");
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "FTAB.TXT"), dir / "ftab.txt");
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "ftab.txt"), dir / "ftab.txt");
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "ctabw.mst"), dir / "CTABW.MST");
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "Ctabw.Mst"), dir / "CTABW.MST");
}

// With no exact match, "Lambda.TXT" sorts before "lambda.txt" because 'L' is byte 0x4C and 'l' is
// 0x6C.
TEST(FileLookup, ExactSpellingWinsOverOtherSpellings) {
    test::TempDir dir;
    Touch(dir / "Lambda.TXT");
    Touch(dir / "lambda.txt");
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "Lambda.TXT"), dir / "Lambda.TXT");
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "lambda.txt"), dir / "lambda.txt");
    // Neither spelling is exact: the first in byte order, whatever the folder's listing order.
    EXPECT_EQ(FindFileIgnoringCase(dir.Path(), "LAMBDA.txt"), dir / "Lambda.TXT");
}

TEST(FileLookup, FindsNothingThatIsNotAPlainFileOfTheFolder) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "stattab");
    Touch(dir / "stattab" / "tstab.txt");
    Touch(dir / "outside.txt");
    // A folder whose name matches "folder.TXT" apart from case, so the lookup must refuse it for
    // not being a plain file.
    std::filesystem::create_directory(dir / "stattab" / "Folder.txt");
    const auto folder = dir / "stattab";
    EXPECT_EQ(FindFileIgnoringCase(folder, "missing.txt"), std::nullopt);
    EXPECT_EQ(FindFileIgnoringCase(folder, "folder.TXT"), std::nullopt);
    // The file exists one level up, yet a name that leaves the folder finds nothing.
    EXPECT_EQ(FindFileIgnoringCase(folder, "../outside.txt"), std::nullopt);
    EXPECT_EQ(FindFileIgnoringCase(folder, ""), std::nullopt);
    EXPECT_EQ(FindFileIgnoringCase(folder, ".."), std::nullopt);
    EXPECT_EQ(FindFileIgnoringCase(dir / "no-such-folder", "tstab.txt"), std::nullopt);
}

}  // namespace
}  // namespace tesmora::io
