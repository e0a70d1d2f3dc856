/*
 * Checks the text that WriteDpCountTable writes for a square count grid, capturing it through
 * ReportText. Columns go out in blocks of ten, each headed by its DP labels and followed by a
 * blank line. With totals on, row and column 0 of the grid are printed as Total.
 */
#include <gtest/gtest.h>

#include "stats/DpCountTable.hpp"
#include "support/TestSupport.hpp"

namespace tesmora::stats {
namespace {

// Cell [j][i] holds 100*j + i, so every printed count shows its own row and column; row 0 and
// column 0 hold the totals.
CountGrid NumberedCounts(int size) {
    CountGrid counts(size + 1, std::vector<std::int32_t>(size + 1));
    for (int j = 0; j <= size; ++j)
        for (int i = 0; i <= size; ++i) counts[j][i] = 100 * j + i;
    return counts;
}

// 23 columns split into blocks DP1–DP10, DP11–DP20 and DP21–DP23, with no totals.
TEST(DpCountTable, WritesBlocksOfTenColumnsAndTheRest) {
    const std::string text = test::ReportText([](run::ReportWriter& report) {
        WriteDpCountTable(report, "NUMBER OF COMMON NEIGHBORS", "", "", NumberedCounts(23), 23, 23, false);
    });
    // rfind with position 0 tests that the text starts with the title and first header.
    EXPECT_EQ(text.rfind("NUMBER OF COMMON NEIGHBORS\n\tDP1\tDP2\tDP3\tDP4\tDP5\tDP6\tDP7\tDP8\tDP9\tDP10\nDP1\t101\t102", 0),
              0u);
    EXPECT_NE(text.find("\n\n\tDP11\t"), std::string::npos);
    EXPECT_NE(text.find("\tDP20\nDP1\t111\t"), std::string::npos);
    EXPECT_NE(text.find("\n\n\tDP21\tDP22\tDP23\nDP1\t121\t122\t123\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("DP23\t2321\t2322\t2323\n\n"));
    EXPECT_EQ(text.find("Total"), std::string::npos);
}

TEST(DpCountTable, TotalsCloseTheLastBlockAndAHeadLabelLeadsEachBlock) {
    const std::string text = test::ReportText([](run::ReportWriter& report) {
        WriteDpCountTable(report, "Title", "Rows", "Columns", NumberedCounts(2), 2, 2, true);
    });
    // Column 0 becomes the Total column (100, 200) and row 0 the Total row (1, 2, 0).
    EXPECT_EQ(text,
              "Title\n"
              "\tColumns\n"
              "Rows\tDP1\tDP2\tTotal\n"
              "DP1\t101\t102\t100\n"
              "DP2\t201\t202\t200\n"
              "Total\t1\t2\t0\n"
              "\n");
}

}  // namespace
}  // namespace tesmora::stats
