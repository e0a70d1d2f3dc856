/*
 * Tests the loaders that read the shipped critical-value tables into a CriticalTables. Each file
 * in TableFiles is paired with its loader, and LoadAll runs them in turn against one source
 * folder. The first test checks stored quantiles and row keys in the shipped folder. The other
 * tests copy that folder into a fresh TempDir, then remove, rename or damage one file there and
 * load again. A refused load must return a message in the language the source asks for and leave
 * the tables it was given unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "io/FileIo.hpp"
#include "io/TextCodec.hpp"
#include "stats/CriticalTables.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::stats {
namespace {

namespace fs = std::filesystem;

// Tests only read from this folder; any file they alter is first copied into a temporary one.
const fs::path ShippedTables = fs::path(TESMORA_PROGRAM_DIR) / "stattab";

using Loader = TableStatus (*)(CriticalTables&, const TableSource&);

// One loader can serve two files, as LoadCtabwTable does for CTABW.MST and CTAB.MST.
struct TableFile {
    const char* Name;
    Loader Load;
};

// Every file of the folder with the loader that reads it ("CTAB.MST" comes with "CTABW.MST").
const TableFile TableFiles[] = {
    {"ftab.mst", LoadFTable},         {"CTABW.MST", LoadCtabwTable},
    {"CTAB.MST", LoadCtabwTable},     {"WILC.MST", LoadWilcoxonTable},
    {"SIGN.MST", LoadSignTable},      {"tstab.txt", LoadStudentizedRangeTable},
    {"ftab.txt", LoadTSquaredTable},
};

// A failed load is recorded as a nonfatal failure that names the file, and the remaining files
// still load, so the tables returned may be partial.
CriticalTables LoadAll(const TableSource& source) {
    CriticalTables tables;
    for (const auto& file : TableFiles) {
        const TableStatus status = file.Load(tables, source);
        EXPECT_TRUE(status.Ok()) << file.Name << ": " << status.Message;
    }
    return tables;
}

// With default options copy_file will not replace an existing target, so the destination must be
// an empty folder such as a fresh TempDir.
void CopyShippedTables(const fs::path& to) {
    for (const auto& file : TableFiles) fs::copy_file(ShippedTables / file.Name, to / file.Name);
}

// The damage cases below edit these bytes and then write them back.
std::string Bytes(const fs::path& path) { return io::ReadFileBytes(path).value(); }

TEST(CriticalTables, ShippedFilesHoldRsQuantilesUnderTheDocumentedKeys) {
    // The second field picks the message language: true gives English and false Hungarian, as the
    // missing-file test shows.
    const CriticalTables tables = LoadAll({ShippedTables, true});

    using U16 = LevelCells<std::uint16_t>;
    // Indexed [df2 row][df1 column], with the three levels .90, .95 and .99 stored as quantile
    // times 100; row 32 and column 16 stand for an infinite df.
    EXPECT_EQ(tables.FTable[12][3], (U16{261, 349, 595}));    // round(qf(c(.9,.95,.99), 3, 12) * 100)
    EXPECT_EQ(tables.FTable[32][1], (U16{271, 384, 663}));    // round(qf(c(.9,.95,.99), 1, Inf) * 100)
    EXPECT_EQ(tables.FTable[3][16], (U16{513, 853, 2613}));   // round(qf(c(.9,.95,.99), Inf, 3) * 100)
    EXPECT_EQ(tables.FTable[31][15], (U16{126, 135, 153}));   // round(qf(c(.9,.95,.99), 120, 120) * 100)
    EXPECT_EQ(tables.FTable[32][16], (U16{100, 100, 100}));   // qf(p, Inf, Inf) = 1
    // The infinite row and column are keyed 255, while other keys are finite dfs, e.g. row 27 is
    // df2 28.
    EXPECT_EQ(tables.FDf2Keys[27], 28);
    EXPECT_EQ(tables.FDf2Keys[32], 255);
    EXPECT_EQ(tables.FDf1Keys[11], 15);
    EXPECT_EQ(tables.FDf1Keys[16], 255);

    // CtabwTable stores chi-square quantiles times 1000 as integers, while CtabTable keeps them as
    // floats.
    EXPECT_EQ(tables.CtabwTable[1], (U16{2706, 3841, 6635}));      // round(qchisq(c(.9,.95,.99), 1) * 1000)
    EXPECT_EQ(tables.CtabwTable[40], (U16{51805, 55758, 63691}));  // round(qchisq(c(.9,.95,.99), 40) * 1000)
    // qchisq(c(.9,.95,.99), 50) = 63.167121005726315 67.5048065495412 76.153891249012702
    EXPECT_EQ(tables.CtabTable[50], (LevelCells<float>{63.167121005726315f, 67.5048065495412f, 76.153891249012702f}));

    // Indexed [level][df row][k].
    const auto& q = tables.StudentizedRangeTable;
    // round(qtukey(c(.9,.95,.99), k, df) * 100)
    EXPECT_EQ((std::array{q[0][3][2], q[1][3][2], q[2][3][2]}), (std::array{333, 450, 826}));     // k 2, df 3
    EXPECT_EQ((std::array{q[0][18][4], q[1][18][4], q[2][18][4]}), (std::array{349, 400, 509}));  // k 4, df 18
    EXPECT_EQ((std::array{q[0][26][20], q[1][26][20], q[2][26][20]}), (std::array{469, 501, 565}));  // k 20, Inf
    // Rows 3 to 20 are keyed by their own df; the last six rows are 24, 30, 40, 60, 120 and 255
    // for infinity.
    for (int row = 3; row <= 20; ++row) EXPECT_EQ(tables.StudentizedRangeKeys[row], row);
    EXPECT_EQ((std::vector<int>(tables.StudentizedRangeKeys.begin() + 21, tables.StudentizedRangeKeys.end())),
              (std::vector<int>{24, 30, 40, 60, 120, 255}));

    using I32 = LevelCells<std::int32_t>;
    // Two-sided t quantiles squared, so the Inf row (271, 384, 663) matches FTable[32][1], the F
    // quantiles with df1 1 and df2 Inf.
    EXPECT_EQ(tables.TSquaredTable[10], (I32{329, 496, 1004}));  // round(qt(c(.95,.975,.995), 10)^2 * 100)
    EXPECT_EQ(tables.TSquaredTable[32], (I32{271, 384, 663}));   // round(qt(c(.95,.975,.995), Inf)^2 * 100)
    EXPECT_EQ((std::vector<int>(tables.TSquaredKeys.begin() + 26, tables.TSquaredKeys.end())),
              (std::vector<int>{26, 28, 30, 40, 60, 120, 255}));

    using U8 = LevelCells<std::uint8_t>;
    // These discrete tables hold lower-tail quantiles at .05, .025 and .005 in single bytes.
    EXPECT_EQ(tables.WilcoxonTable[5], (U8{1, 0, 0}));     // qsignrank(c(.05,.025,.005), 5)
    EXPECT_EQ(tables.WilcoxonTable[25], (U8{101, 90, 69}));  // qsignrank(c(.05,.025,.005), 25)
    EXPECT_EQ(tables.SignTable[6], (U8{1, 1, 0}));           // qbinom(c(.05,.025,.005), 6, .5)
    EXPECT_EQ(tables.SignTable[50], (U8{19, 18, 16}));       // qbinom(c(.05,.025,.005), 50, .5)

    // The text tables must keep CR LF line ends: every '\n' needs a matching '\r'.
    for (const char* text : {"tstab.txt", "ftab.txt"}) {
        const std::string bytes = Bytes(ShippedTables / text);
        EXPECT_EQ(std::ranges::count(bytes, '\n'), std::ranges::count(bytes, '\r')) << text << " has CR LF line ends";
    }
}

// Only the file under test is absent, so each loader's missing-file path runs on its own; refusal
// must leave default-built tables untouched.
TEST(CriticalTables, MissingFileRefusesTheAnalysisInTheUsersLanguageAndKeepsTheTable) {
    for (const auto& file : TableFiles) {
        test::TempDir dir;
        CopyShippedTables(dir.Path());
        fs::remove(dir / file.Name);
        const std::string path = (dir / file.Name).string();
        CriticalTables tables;

        const TableStatus english = file.Load(tables, {dir.Path(), true});
        EXPECT_EQ(english.Message, "File " + path + " is missing. No analysis is performed.\nReinstall Tesmora");
        const TableStatus hungarian = file.Load(tables, {dir.Path(), false});
        EXPECT_EQ(hungarian.Message, "Hiányzik a következő fájl: " + path +
                                         ". Emiatt elemzés nem végezhető.\nInstallálja újra a Tesmoraot!");
        EXPECT_EQ(tables, CriticalTables{}) << file.Name;
    }
}

// Upper-case copies must load into tables equal to those from the shipped lower- and mixed-case
// names.
TEST(CriticalTables, FileNamesAreFoundInAnyCase) {
    test::TempDir dir;
    for (const auto& file : TableFiles) {
        std::string upper = file.Name;
        std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
        fs::copy_file(ShippedTables / file.Name, dir / upper);
    }
    EXPECT_EQ(LoadAll({dir.Path(), true}), LoadAll({ShippedTables, true}));
}

// The suffix goes on every line, key lines included, and the loaded tables must not change.
TEST(CriticalTables, TextAfterTheNumbersOfALineIsIgnored) {
    test::TempDir dir;
    CopyShippedTables(dir.Path());
    for (const char* text : {"tstab.txt", "ftab.txt"}) {
        auto lines = io::SplitLines(Bytes(dir / text));
        for (auto& line : lines) line += "\tdf and levels .10 .05 .01";
        ASSERT_TRUE(io::WriteTextFile(dir / text, lines));
    }
    EXPECT_EQ(LoadAll({dir.Path(), true}), LoadAll({ShippedTables, true}));
}

using Damage = std::function<void(std::string&)>;

// Keeps the first size bytes; every case here passes a size below the file's length.
Damage Truncate(std::size_t size) {
    return [size](std::string& bytes) { bytes.resize(size); };
}

// Overwrites exactly replacement.size() bytes in place, so the file keeps its length.
Damage Overwrite(std::size_t offset, std::string replacement) {
    return [=](std::string& bytes) { bytes.replace(offset, replacement.size(), replacement); };
}

// at() throws for an index past the last line.
Damage ReplaceLine(std::size_t index, std::string text) {
    return [=](std::string& bytes) {
        auto lines = io::SplitLines(bytes);
        lines.at(index) = text;
        bytes = io::EncodeFileLines(lines);
    };
}

// count must not exceed the number of lines.
Damage DropLastLines(std::size_t count) {
    return [count](std::string& bytes) {
        auto lines = io::SplitLines(bytes);
        lines.resize(lines.size() - count);
        bytes = io::EncodeFileLines(lines);
    };
}

// What names the case in each failure message.
struct DamageCase {
    const char* What;
    TableFile File;
    Damage Apply;
};

TEST(CriticalTables, ShortOrDamagedFilesAreRefusedAndLeaveTheTableAsItWas) {
    const std::string zeros19 = "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    const DamageCase cases[] = {
        {"one F record short", {"ftab.mst", LoadFTable}, Truncate(2880 - 6)},
        {"a zero F record", {"ftab.mst", LoadFTable}, Overwrite(6 * 100, std::string(6, '\0'))},
        {"F at .10 above F at .05", {"ftab.mst", LoadFTable}, Overwrite(0, "\xD0\x07")},  // 2000 > 1013
        {"chi-square table short", {"CTABW.MST", LoadCtabwTable}, Truncate(234)},
        {"chi-square zero at .01", {"CTABW.MST", LoadCtabwTable}, Overwrite(6 * 39 + 4, std::string(2, '\0'))},
        {"wide chi-square table short", {"CTAB.MST", LoadCtabwTable}, Truncate(59 * 12)},
        {"wide chi-square not a number", {"CTAB.MST", LoadCtabwTable}, Overwrite(12 * 45 + 4, std::string("\x00\x00\xC0\x7F", 4))},
        {"signed-rank table short", {"WILC.MST", LoadWilcoxonTable}, Truncate(60)},
        {"signed-rank levels reversed", {"WILC.MST", LoadWilcoxonTable}, Overwrite(3 * 20, "\x45\x5A\x65")},
        {"sign table short", {"SIGN.MST", LoadSignTable}, Truncate(132)},
        {"range table one line short", {"tstab.txt", LoadStudentizedRangeTable}, DropLastLines(1)},
        {"range line with too few values", {"tstab.txt", LoadStudentizedRangeTable}, ReplaceLine(1, "333 447 520")},
        {"range key not a number", {"tstab.txt", LoadStudentizedRangeTable}, ReplaceLine(4, "four")},
        {"range row 10 keyed 11", {"tstab.txt", LoadStudentizedRangeTable}, ReplaceLine(4 * 7, "11")},
        {"range last key not infinity", {"tstab.txt", LoadStudentizedRangeTable}, ReplaceLine(4 * 23, "200")},
        {"range values zero", {"tstab.txt", LoadStudentizedRangeTable}, ReplaceLine(1, zeros19)},
        {"squared-t table one row short", {"ftab.txt", LoadTSquaredTable}, DropLastLines(4)},
        {"squared-t keys not ascending", {"ftab.txt", LoadTSquaredTable}, ReplaceLine(4 * 28, "30")},
        {"squared-t row 10 keyed 11", {"ftab.txt", LoadTSquaredTable}, ReplaceLine(4 * 7, "11")},
        {"squared-t zero value", {"ftab.txt", LoadTSquaredTable}, ReplaceLine(4 * 5 + 2, "0")},
    };
    // Every case starts from these loaded tables rather than defaults, so equality afterwards
    // shows that a refused load wrote nothing.
    const CriticalTables shipped = LoadAll({ShippedTables, true});
    for (const auto& c : cases) {
        test::TempDir dir;
        CopyShippedTables(dir.Path());
        std::string bytes = Bytes(dir / c.File.Name);
        c.Apply(bytes);
        // The damaged bytes replace the copy in the temporary folder.
        EXPECT_TRUE(io::WriteFileAtomically(dir / c.File.Name, bytes));

        CriticalTables tables = shipped;
        const TableStatus status = c.File.Load(tables, {dir.Path(), true});
        EXPECT_EQ(status.Message, "File " + (dir / c.File.Name).string() +
                                      " is damaged or cannot be read. No analysis is performed.\nReinstall Tesmora")
            << c.What;
        EXPECT_EQ(tables, shipped) << c.What;
    }
}

// Five bytes are enough to make ftab.mst damaged; false asks for the Hungarian message.
TEST(CriticalTables, DamagedFileMessageInHungarian) {
    test::TempDir dir;
    CopyShippedTables(dir.Path());
    ASSERT_TRUE(io::WriteFileAtomically(dir / "ftab.mst", "short"));
    CriticalTables tables;
    EXPECT_EQ(LoadFTable(tables, {dir.Path(), false}).Message,
              "A következő fájl sérült vagy nem olvasható: " + (dir / "ftab.mst").string() +
                  ". Emiatt elemzés nem végezhető.\nInstallálja újra a Tesmoraot!");
}

}  // namespace
}  // namespace tesmora::stats
