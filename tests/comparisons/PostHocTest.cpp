/*
 * Tests the post-hoc helpers of the comparisons. These are the star marks read from the shipped F
 * and studentized range critical tables, Welch's degrees of freedom, the Tukey-type and
 * Games-Howell pairwise report blocks, and the sorts that move companion arrays with their keys.
 * The table tests load the tables through LoadedTables, and the block tests capture written lines
 * through a TestTable's Report. Expected values are worked out in the comments from sums or quoted
 * quantiles.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "comparisons/PostHoc.hpp"
#include "table/TestTable.hpp"

namespace tesmora::comparisons {
namespace {

using Lines = std::vector<std::string>;

// Failed loads are recorded as non-fatal expectations, so a test still runs on whatever tables did
// load.
stats::CriticalTables LoadedTables() {
    stats::CriticalTables tables;
    const stats::TableSource source{std::filesystem::path(TESMORA_PROGRAM_DIR) / "stattab", true};
    EXPECT_TRUE(stats::LoadFTable(tables, source).Ok());
    EXPECT_TRUE(stats::LoadStudentizedRangeTable(tables, source).Ok());
    return tables;
}

TEST(PostHoc, FTableStars) {
    stats::CriticalTables tables = LoadedTables();
    // A df2 of 2 leaves no mark even for a large F, and an F of 0 leaves none.
    EXPECT_EQ(FTableStars(tables, 3, 2, 50.0), "  ");
    EXPECT_EQ(FTableStars(tables, 3, 20, 0.0), "  ");

    // The call writes the critical values it used back into FCrit10 and FCrit05, which the next
    // two checks read.
    EXPECT_EQ(FTableStars(tables, 300, 300, 1.5), "**");
    EXPECT_EQ(tables.FCrit10, 1.0);
    EXPECT_EQ(tables.FCrit05, 1.0);

    // df1 = 12 lies between the columns of 10 and 15 (indexes 10, 11), df2 = 35 between the rows of
    // 30 and 40 (indexes 28, 29): each bracket takes its share of the difference from cell (30, 10).
    tables.FCrit01 = -7;
    // FCrit01 holds a sentinel beforehand so the later check can show this call leaves it alone.
    const std::string mark = FTableStars(tables, 12, 35, 2.5);
    for (std::size_t level = 0; level < 2; ++level) {
        const double x = tables.FTable[28][10][level];
        const double z = tables.FTable[28][11][level];
        const double y = tables.FTable[29][10][level];
        // The shares are 2/5 = 0.4 of x − z and 5/10 = 0.5 of x − y. The division by 100 matches
        // cells stored in hundredths.
        const double expected = (x - (12.0 - 10.0) / (15.0 - 10.0) * (x - z) - (35.0 - 30.0) / (40.0 - 30.0) * (x - y)) / 100;
        EXPECT_NEAR(level == 0 ? tables.FCrit10 : tables.FCrit05, expected, 1e-12) << level;
    }
    EXPECT_EQ(tables.FCrit01, -7) << "the .01 value is not kept";
    // qf(c(0.95, 0.99), 12, 35) = 2.041111 2.740018: 2.5 lies between them.
    EXPECT_EQ(mark, "* ");
}

TEST(PostHoc, RangeTableStarsAndWelchDf) {
    const stats::CriticalTables tables = LoadedTables();
    // A statistic of 1.99 earns no mark for any of these k and df.
    for (int k : {2, 3, 20}) {
        for (int df : {3, 10, 300}) EXPECT_EQ(RangeTableStars(tables, k, df, 1.99), "  ") << k << " " << df;
    }
    EXPECT_EQ(RangeTableStars(tables, 3, 2, 50.0), "  ");
    EXPECT_EQ(RangeTableStars(tables, 30, 10, 50.0), "**") << "k above 20 is taken as 20";
    // qtukey(c(0.90, 0.95, 0.99), 3, 10) = 3.270308 3.876777 5.270162
    EXPECT_EQ(RangeTableStars(tables, 3, 10, 3.5), "+ ");
    EXPECT_EQ(RangeTableStars(tables, 3, 10, 4.0), "* ");

    // (3/5 + 9/10)^2 / ((3/5)^2/4 + (9/10)^2/9) = 12.5; (2/4 + 13/13)^2 / ((2/4)^2/3 + 1/12) = 13.5
    EXPECT_EQ(WelchDfVar(5, 10, 3, 9), 12);
    EXPECT_EQ(WelchDfVar(4, 13, 2, 13), 14);
}

TEST(PostHoc, TukeyBlocks) {
    test::TestTable t({});
    const stats::CriticalTables tables = LoadedTables();
    // Position 0 is unused, so the five means sit at positions 1 to 5.
    const std::vector<double> five = {0, 1, 2, 3, 4, 5};
    // se = sqrt(4 / 4) = 1, so q is the difference of the means.
    const Lines block = t.Report([&] { WriteTukeyPairwise(t.Program(), tables, 5, 20, 4, 4.0, five, MeanKind::Means); });
    // Five levels give 10 pairs after the blank line and heading: seven cells on the first line,
    // three on the next.
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(block[0], "");
    EXPECT_EQ(block[1], "Tukey-type pairwise comparison of means (k = 5, df = 20):");
    // Each cell right-aligned in 13 letters, then its mark: qtukey(c(0.90, 0.95, 0.99), 5, 20) =
    // 3.736403 4.231857 5.293253, so only q = 4 is marked, at 10%.
    const auto cell = [](const std::string& pair, const std::string& q, const std::string& mark) {
        return "    T" + pair + "= " + q + mark;
    };
    EXPECT_EQ(block[2], cell("12", "1.00", "  ") + cell("13", "2.00", "  ") + cell("14", "3.00", "  ") +
                            cell("15", "4.00", "+ ") + cell("23", "1.00", "  ") + cell("24", "2.00", "  ") +
                            cell("25", "3.00", "  "));
    EXPECT_EQ(block[3], cell("34", "1.00", "  ") + cell("35", "2.00", "  ") + cell("45", "1.00", "  "));

    // With k = 2 only the blank line is written, with no heading and no cells.
    EXPECT_EQ(t.Report([&] { WriteTukeyPairwise(t.Program(), tables, 2, 20, 4, 4.0, five, MeanKind::Means); }),
              Lines{""});

    const std::vector<double> ten(11, 1.0);
    const Lines many =
        t.Report([&] { WriteTukeyPairwise(t.Program(), tables, 10, 40000, 4, 4.0, ten, MeanKind::RankMeans); });
    ASSERT_GE(many.size(), 3u);
    // A df of 40000 is reported as 1000. With k = 10 the pair labels put an underscore between the
    // level numbers.
    EXPECT_EQ(many[1], "Tukey-type pairwise comparison of rank means (k = 10, df = 1000):");
    EXPECT_EQ(many[2].substr(0, 15), "   T1_2= 0.00  ");
}

TEST(PostHoc, GamesHowellSkipsLevelsOfOneCase) {
    test::TestTable t({});
    const stats::CriticalTables tables = LoadedTables();
    const std::vector<double> means = {0, 1, 5, 9}, variances = {0, 1, 0, 2};
    // Level 2 has a single case here, and nothing at all is written.
    EXPECT_EQ(t.Report([&] {
                  WriteGamesHowellPairwise(t.Program(), tables, 3, "Trial", 1.0, means, variances,
                                           std::vector<std::int32_t>{0, 4, 1, 4}, MeanKind::Means);
              }),
              Lines{});
    // Three levels of four: the zero variance takes the default 1, so every pair has s = 1/4 + 1/4
    // and q = |difference| / 0.5; Welch's df of equal variances and sizes is 6.
    const Lines block = t.Report([&] {
        WriteGamesHowellPairwise(t.Program(), tables, 3, "Trial", 1.0, means, std::vector<double>{0, 1, 0, 1},
                                 std::vector<std::int32_t>{0, 4, 4, 4}, MeanKind::Means);
    });
    const Lines expected = {"", "Games-Howell pairwise comparison of means for factor Trial",
                            " (population variances may differ, df's are in parentheses):",
                            // Cells right-aligned in 17 letters; qtukey(0.99, 3, 6) = 6.330508: every pair is "**".
                            "  T12(3; 6)= 8.00** T13(3; 6)= 16.00**  T23(3; 6)= 8.00**"};
    EXPECT_EQ(block, expected);
}

TEST(PostHoc, SortsMoveTheirCompanions) {
    std::vector<double> keys = {9, 3, 1, 2, 0};
    std::vector<std::int32_t> index = {90, 30, 10, 20, 0};
    // Positions 1 to 3 are sorted in ascending order, and each index entry moves with its key.
    // Positions 0 and 4 stay put.
    SortRealsWithIndex(keys, index, 1, 3);
    EXPECT_EQ(keys, (std::vector<double>{9, 1, 2, 3, 0})) << "only positions 1..3";
    EXPECT_EQ(index, (std::vector<std::int32_t>{90, 10, 20, 30, 0}));

    std::vector<double> bytesKeys = {0, 2, 1};
    std::vector<std::uint8_t> bytes = {0, 'b', 'a'};
    SortRealsWithBytes(bytesKeys, bytes, 1, 2);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 'a', 'b'}));

    // Three rows of two columns from position 1 on; column 2 is sorted, column 1 stays.
    std::vector<double> matrix = {0, 1, 30, 2, 10, 3, 20};
    std::vector<std::int32_t> rows = {0, 1, 2, 3};
    // Records (1, 30), (2, 10) and (3, 20) are ordered by their second column. The rows array
    // follows the moves to 2, 3, 1.
    SortRealsWithRecords(matrix, rows, 1, 2, 2, 3);
    EXPECT_EQ(matrix, (std::vector<double>{0, 1, 10, 2, 20, 3, 30}));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{0, 2, 3, 1}));

    std::vector<double> plain = {0, 5, 4, 6};
    // Position 0 lies outside the range 1 to 3 and keeps its 0.
    SortReals(plain, 1, 3);
    EXPECT_EQ(plain, (std::vector<double>{0, 4, 5, 6}));
}

}  // namespace
}  // namespace tesmora::comparisons
