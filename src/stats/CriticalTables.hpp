#pragma once
// The critical-value tables of the stattab folder. An analysis loads the tables it needs at the start
// of its run and they stay in memory until a later load. A missing, short or damaged file gives the
// message that stops the analysis; the program goes on and the table in memory keeps its contents.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tesmora::stats {

// Where the table files lie and the language of their messages.
struct TableSource {
    std::filesystem::path StatTabDir;
    bool UiEnglish = true;
};

// An empty message when the table was read; otherwise the text to show before the analysis stops.
struct [[nodiscard]] TableStatus {
    std::string Message;
    bool Ok() const { return Message.empty(); }
    explicit operator bool() const { return Ok(); }
};

// A file of the table folder found by its name in any case, or the missing-file message.
struct RequiredFile {
    std::filesystem::path Path;
    TableStatus Status;
};
RequiredFile RequireFile(const TableSource& source, std::string_view name);

// A degree-of-freedom key of 255 stands for infinity in every table; larger df are looked up as it.
inline constexpr int InfiniteDf = 255;

// Three values for the levels .10, .05 and .01, in this order.
template <typename T>
using LevelCells = std::array<T, 3>;

// The shared tables, indexed as their keys are numbered (the slots below the first index stay zero).
struct CriticalTables {
    // Critical F x 100: row = df2 index 3..32, column = df1 index 1..16.
    std::array<std::array<LevelCells<std::uint16_t>, 17>, 33> FTable{};
    std::array<std::uint8_t, 33> FDf2Keys{};  // 3..26, 28, 30, 40, 60, 120, 255 (255: infinite df)
    std::array<std::uint8_t, 17> FDf1Keys{};  // 1..10, 15, 20, 30, 60, 120, 255
    // The critical F of the last F mark that got past its df2 test.
    double FCrit10 = 0;
    double FCrit05 = 0;
    double FCrit01 = 0;

    std::array<LevelCells<std::uint16_t>, 41> CtabwTable{};  // critical chi-square x 1000, df 1..40
    std::array<LevelCells<float>, 61> CtabTable{};           // critical chi-square, df 41..60

    // Critical studentized range x 100: [level][df row index 3..26][number of means k 2..20].
    std::array<std::array<std::array<std::int32_t, 21>, 27>, 3> StudentizedRangeTable{};
    std::array<std::uint8_t, 27> StudentizedRangeKeys{};  // 3..20, then ascending keys, 255 last

    std::array<LevelCells<std::uint8_t>, 26> WilcoxonTable{};  // n 5..25
    std::array<LevelCells<std::uint8_t>, 51> SignTable{};      // n 6..50

    // Squared two-tailed critical t x 100, rows 3..32: keys 3..26, then ascending keys, 255 last.
    std::array<std::int32_t, 33> TSquaredKeys{};
    std::array<LevelCells<std::int32_t>, 33> TSquaredTable{};

    void Reset() { *this = CriticalTables{}; }
    bool operator==(const CriticalTables&) const = default;
};

TableStatus LoadFTable(CriticalTables& tables, const TableSource& source);
// Loads the chi-square values for df up to 60: "CTABW.MST" and the records 41..60 of "CTAB.MST".
TableStatus LoadCtabwTable(CriticalTables& tables, const TableSource& source);
TableStatus LoadStudentizedRangeTable(CriticalTables& tables, const TableSource& source);
TableStatus LoadWilcoxonTable(CriticalTables& tables, const TableSource& source);
TableStatus LoadSignTable(CriticalTables& tables, const TableSource& source);
TableStatus LoadTSquaredTable(CriticalTables& tables, const TableSource& source);

}  // namespace tesmora::stats
