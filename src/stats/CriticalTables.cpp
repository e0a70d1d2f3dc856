/*
 * Loads critical-value tables from the stattab folder into a CriticalTables: binary .mst files of
 * fixed-size little-endian records and text tables of blank-separated integers. Each loader finds
 * its file through RequireFile and checks its size or line count. It then decodes every record
 * into a local table and checks that each record's three level cells are ordered. Only then does
 * it assign the result, so a failing load leaves the tables as they were. An empty TableStatus
 * means success; otherwise it carries a message, English or Hungarian by UiEnglish, naming the
 * missing or damaged file.
 */
#include "stats/CriticalTables.hpp"

#include <bit>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "io/FileIo.hpp"
#include "io/FileLookup.hpp"

namespace tesmora::stats {

namespace {

// These keys are for the wide F rows and columns, which do not stand for their own index; the last
// key, 255, stands for infinity.
constexpr std::array<std::uint8_t, 6> FWideDf2Keys{28, 30, 40, 60, 120, 255};  // rows 27..32
constexpr std::array<std::uint8_t, 6> FWideDf1Keys{15, 20, 30, 60, 120, 255};  // columns 11..16

// Both messages name the path as asked for and tell the user to reinstall; the language follows
// UiEnglish.
TableStatus MissingFile(const std::filesystem::path& path, bool uiEnglish) {
    if (uiEnglish) return {"File " + path.string() + " is missing. No analysis is performed.\nReinstall Tesmora"};
    return {"Hiányzik a következő fájl: " + path.string() +
            ". Emiatt elemzés nem végezhető.\nInstallálja újra a Tesmoraot!"};
}

TableStatus DamagedFile(const std::filesystem::path& path, bool uiEnglish) {
    if (uiEnglish) {
        return {"File " + path.string() +
                " is damaged or cannot be read. No analysis is performed.\nReinstall Tesmora"};
    }
    return {"A következő fájl sérült vagy nem olvasható: " + path.string() +
            ". Emiatt elemzés nem végezhető.\nInstallálja újra a Tesmoraot!"};
}

// A critical value grows as the level gets stricter; a zero would make every statistic significant.
template <typename T>
bool PositiveAndOrdered(const LevelCells<T>& cells) {
    // For float cells a NaN fails every comparison. Because the last cell is the largest, its
    // finiteness bounds the other two.
    return cells[0] > 0 && cells[0] <= cells[1] && cells[1] <= cells[2] &&
           std::isfinite(static_cast<double>(cells[2]));
}

// The rank tests are significant below their value, so it shrinks as the level gets stricter.
bool DescendingByLevel(const LevelCells<std::uint8_t>& cells) { return cells[0] >= cells[1] && cells[1] >= cells[2]; }

// Rows first..lastDirect stand for their own index; the rows after them ascend to 255 (infinity).
template <typename Keys>
bool KeysValid(const Keys& keys, int first, int lastDirect) {
    // With first 3 and lastDirect 20, keys[3] must be 3 through keys[20] being 20; entries below
    // first are not checked.
    for (int i = first; i <= lastDirect; ++i) {
        if (keys[i] != i) return false;
    }
    // Each key past lastDirect must exceed the one before, so the first wide key is also above
    // lastDirect.
    for (std::size_t i = static_cast<std::size_t>(lastDirect) + 1; i < keys.size(); ++i) {
        if (keys[i] <= keys[i - 1]) return false;
    }
    return keys.back() == InfiniteDf;
}

struct TableBytes {
    std::filesystem::path Path;
    std::string Bytes;
    TableStatus Status;
};

// The bytes of a record file that must hold at least `records` records of `recordSize` bytes.
TableBytes ReadRecordFile(const TableSource& source, std::string_view name, std::size_t recordSize,
                          std::size_t records) {
    RequiredFile file = RequireFile(source, name);
    if (!file.Status) return {file.Path, {}, file.Status};
    std::optional<std::string> bytes = io::ReadFileBytes(file.Path);
    // A short or unreadable file counts as damaged; bytes past the required records are ignored.
    if (!bytes || bytes->size() < recordSize * records) return {file.Path, {}, DamagedFile(file.Path, source.UiEnglish)};
    return {file.Path, std::move(*bytes), {}};
}

std::uint8_t ByteAt(std::string_view bytes, std::size_t offset) { return static_cast<std::uint8_t>(bytes[offset]); }

// Bytes are assembled low byte first, so the files are read as little-endian whatever the host's
// byte order.
std::uint32_t UInt32At(std::string_view bytes, std::size_t offset) {
    return ByteAt(bytes, offset) | static_cast<std::uint32_t>(ByteAt(bytes, offset + 1)) << 8 |
           static_cast<std::uint32_t>(ByteAt(bytes, offset + 2)) << 16 |
           static_cast<std::uint32_t>(ByteAt(bytes, offset + 3)) << 24;
}

LevelCells<std::uint16_t> UInt16RecordAt(std::string_view bytes, std::size_t record) {
    LevelCells<std::uint16_t> cells{};
    for (std::size_t k = 0; k < 3; ++k) {
        // Each record holds three 2-byte cells, one per level; for example, record 17 starts at
        // byte 102.
        const std::size_t offset = record * 6 + 2 * k;
        cells[k] = static_cast<std::uint16_t>(ByteAt(bytes, offset) | ByteAt(bytes, offset + 1) << 8);
    }
    return cells;
}

LevelCells<float> FloatRecordAt(std::string_view bytes, std::size_t record) {
    LevelCells<float> cells{};
    // Each record is three 4-byte cells whose bits are taken as a float.
    for (std::size_t k = 0; k < 3; ++k) cells[k] = std::bit_cast<float>(UInt32At(bytes, record * 12 + 4 * k));
    return cells;
}

LevelCells<std::uint8_t> ByteRecordAt(std::string_view bytes, std::size_t record) {
    return {ByteAt(bytes, record * 3), ByteAt(bytes, record * 3 + 1), ByteAt(bytes, record * 3 + 2)};
}

struct TableLines {
    std::filesystem::path Path;
    std::vector<std::string> Lines;
    TableStatus Status;
};

// This reads a text file that must have at least minimumLines lines; any lines beyond those the
// loaders index are not read.
TableLines ReadTextTable(const TableSource& source, std::string_view name, std::size_t minimumLines) {
    RequiredFile file = RequireFile(source, name);
    if (!file.Status) return {file.Path, {}, file.Status};
    std::optional<std::vector<std::string>> lines = io::ReadTextFile(file.Path);
    if (!lines || lines->size() < minimumLines) return {file.Path, {}, DamagedFile(file.Path, source.UiEnglish)};
    return {file.Path, std::move(*lines), {}};
}

// The first `count` blank-separated integers of a line; the rest of the line is not read.
std::optional<std::vector<std::int32_t>> LeadingIntegers(std::string_view line, std::size_t count) {
    std::vector<std::int32_t> values;
    const char* position = line.data();
    const char* end = line.data() + line.size();
    // Example: "12 34 x" with count 2 gives {12, 34}. "12a", or a line with fewer numbers than
    // count, gives nothing, because from_chars fails or the number runs into a non-blank.
    while (values.size() < count) {
        while (position != end && (*position == ' ' || *position == '\t')) ++position;
        std::int32_t value = 0;
        auto [next, error] = std::from_chars(position, end, value);
        if (error != std::errc{} || (next != end && *next != ' ' && *next != '\t')) return std::nullopt;
        values.push_back(value);
        position = next;
    }
    return values;
}

std::optional<std::int32_t> LeadingInteger(std::string_view line) {
    auto values = LeadingIntegers(line, 1);
    if (!values) return std::nullopt;
    return values->front();
}

template <std::size_t N>
TableStatus LoadRankTestTable(std::array<LevelCells<std::uint8_t>, N>& target, const TableSource& source,
                              std::string_view name, std::size_t firstN) {
    // Entries 0..firstN-1 stay zero, and record r fills entry firstN + r.
    const std::size_t records = N - firstN;
    TableBytes file = ReadRecordFile(source, name, 3, records);
    if (!file.Status) return file.Status;
    std::array<LevelCells<std::uint8_t>, N> table{};
    for (std::size_t record = 0; record < records; ++record) {
        table[firstN + record] = ByteRecordAt(file.Bytes, record);
        if (!DescendingByLevel(table[firstN + record])) return DamagedFile(file.Path, source.UiEnglish);
    }
    // The table is assigned only after every record passed, so a damaged file leaves target
    // unchanged.
    target = table;
    return {};
}

}  // namespace

// The lookup ignores case. When nothing matches, the missing-file message names StatTabDir/name as
// asked.
RequiredFile RequireFile(const TableSource& source, std::string_view name) {
    if (auto found = io::FindFileIgnoringCase(source.StatTabDir, name)) return {*found, {}};
    const std::filesystem::path asked = source.StatTabDir / name;
    return {asked, MissingFile(asked, source.UiEnglish)};
}

TableStatus LoadFTable(CriticalTables& tables, const TableSource& source) {
    constexpr int firstRow = 3, lastRow = 32, lastColumn = 16;
    // The file holds one 6-byte record per cell of rows 3..32 and columns 1..16, 480 records in
    // all, row by row.
    TableBytes file = ReadRecordFile(source, "ftab.mst", 6, (lastRow - firstRow + 1) * lastColumn);
    if (!file.Status) return file.Status;

    decltype(tables.FTable) table{};
    std::size_t record = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = 1; column <= lastColumn; ++column) {
            // The record index is (row - 3) * 16 + (column - 1), so row 4, column 2 is record 17;
            // rows 0..2 and column 0 stay zero.
            table[row][column] = UInt16RecordAt(file.Bytes, record++);
            if (!PositiveAndOrdered(table[row][column])) return DamagedFile(file.Path, source.UiEnglish);
        }
    }
    tables.FTable = table;
    // Rows 3..26 and columns 1..10 are keyed by their own index; the wide rows and columns take
    // the fixed keys above.
    for (int row = firstRow; row <= 26; ++row) tables.FDf2Keys[row] = static_cast<std::uint8_t>(row);
    for (int column = 1; column <= 10; ++column) tables.FDf1Keys[column] = static_cast<std::uint8_t>(column);
    for (std::size_t i = 0; i < FWideDf2Keys.size(); ++i) tables.FDf2Keys[27 + i] = FWideDf2Keys[i];
    for (std::size_t i = 0; i < FWideDf1Keys.size(); ++i) tables.FDf1Keys[11 + i] = FWideDf1Keys[i];
    return {};
}

TableStatus LoadCtabwTable(CriticalTables& tables, const TableSource& source) {
    // Degrees of freedom 1..40 come from CTABW.MST as 2-byte integers and 41..60 from CTAB.MST as
    // floats; both files must pass before either table changes.
    TableBytes narrow = ReadRecordFile(source, "CTABW.MST", 6, 40);
    if (!narrow.Status) return narrow.Status;
    TableBytes wide = ReadRecordFile(source, "CTAB.MST", 12, 60);
    if (!wide.Status) return wide.Status;

    decltype(tables.CtabwTable) ctabw{};
    for (std::size_t df = 1; df <= 40; ++df) {
        ctabw[df] = UInt16RecordAt(narrow.Bytes, df - 1);
        if (!PositiveAndOrdered(ctabw[df])) return DamagedFile(narrow.Path, source.UiEnglish);
    }
    decltype(tables.CtabTable) ctab{};
    for (std::size_t df = 41; df <= 60; ++df) {
        // CTAB.MST is also indexed by df - 1, so it must hold 60 records and its first 40 are not
        // read.
        ctab[df] = FloatRecordAt(wide.Bytes, df - 1);
        if (!PositiveAndOrdered(ctab[df])) return DamagedFile(wide.Path, source.UiEnglish);
    }
    tables.CtabwTable = ctabw;
    tables.CtabTable = ctab;
    return {};
}

TableStatus LoadStudentizedRangeTable(CriticalTables& tables, const TableSource& source) {
    constexpr int firstRow = 3, lastRow = 26, means = 19;
    // Each of rows 3..26 takes four lines: its key, then one line per level with 19 values for k =
    // 2..20; hence at least 96 lines.
    TableLines file = ReadTextTable(source, "tstab.txt", 4 * (lastRow - firstRow + 1));
    if (!file.Status) return file.Status;

    std::array<std::int32_t, 27> keys{};
    decltype(tables.StudentizedRangeTable) table{};
    std::size_t line = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        auto key = LeadingInteger(file.Lines[line++]);
        if (!key) return DamagedFile(file.Path, source.UiEnglish);
        keys[row] = *key;
        // All levels of a row are read before the next row's key; a line with fewer than 19
        // integers marks the file damaged.
        for (auto& level : table) {
            auto values = LeadingIntegers(file.Lines[line++], means);
            if (!values) return DamagedFile(file.Path, source.UiEnglish);
            for (int k = 2; k <= 20; ++k) level[row][k] = (*values)[k - 2];
        }
        // Ordering is checked across the levels for each k, not across k within a level.
        for (int k = 2; k <= 20; ++k) {
            if (!PositiveAndOrdered(LevelCells<std::int32_t>{table[0][row][k], table[1][row][k], table[2][row][k]}))
                return DamagedFile(file.Path, source.UiEnglish);
        }
    }
    // Rows 3..20 must be keyed by their own index, and rows 21..26 must rise to the infinite key;
    // the keys are narrowed to bytes only after this check.
    if (!KeysValid(keys, firstRow, 20)) return DamagedFile(file.Path, source.UiEnglish);
    tables.StudentizedRangeTable = table;
    for (int row = firstRow; row <= lastRow; ++row) tables.StudentizedRangeKeys[row] = static_cast<std::uint8_t>(keys[row]);
    return {};
}

TableStatus LoadWilcoxonTable(CriticalTables& tables, const TableSource& source) {
    return LoadRankTestTable(tables.WilcoxonTable, source, "WILC.MST", 5);
}

TableStatus LoadSignTable(CriticalTables& tables, const TableSource& source) {
    return LoadRankTestTable(tables.SignTable, source, "SIGN.MST", 6);
}

TableStatus LoadTSquaredTable(CriticalTables& tables, const TableSource& source) {
    constexpr int firstRow = 3, lastRow = 32;
    // Each row 3..32 takes four lines, each read for its leading integer: the key, then the three
    // level values; hence at least 120 lines.
    TableLines file = ReadTextTable(source, "ftab.txt", 4 * (lastRow - firstRow + 1));
    if (!file.Status) return file.Status;

    decltype(tables.TSquaredKeys) keys{};
    decltype(tables.TSquaredTable) table{};
    std::size_t line = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::array<std::int32_t, 4> values{};
        for (auto& value : values) {
            auto read = LeadingInteger(file.Lines[line++]);
            if (!read) return DamagedFile(file.Path, source.UiEnglish);
            value = *read;
        }
        keys[row] = values[0];
        table[row] = {values[1], values[2], values[3]};
        if (!PositiveAndOrdered(table[row])) return DamagedFile(file.Path, source.UiEnglish);
    }
    // Rows 3..26 must be keyed by themselves, and rows 27..32 must ascend to the infinite key.
    if (!KeysValid(keys, firstRow, 26)) return DamagedFile(file.Path, source.UiEnglish);
    tables.TSquaredKeys = keys;
    tables.TSquaredTable = table;
    return {};
}

}  // namespace tesmora::stats
