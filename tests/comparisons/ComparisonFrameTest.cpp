/*
 * Checks the comparison frame's text helpers against tables of inputs and expected outputs. The
 * helpers covered are cell formatting in English and Hungarian, decimals chosen from a value's
 * magnitude, case completeness read from missing-value flags, and the lowering of long upper-case
 * variable names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "comparisons/ComparisonFrame.hpp"
#include "table/TableState.hpp"

namespace tesmora::comparisons {
namespace {

// Fields are width w, decimals d, value x, code c, divisor n and variant. Divisor 5 turns 10 into
// 2.00 and divisor 11 leaves it at 10.00. Divisor 0, or code -1 under Standard, gives dots. Code
// -1 under Rank gives TooBig instead.
TEST(ComparisonCell, WritesByTheDecimalsCodeWidthAndDivisor) {
    struct Case {
        int w, d;
        double x, c, n;
        CellVariant variant;
        const char* english;
        const char* hungarian;
    };
    constexpr auto S = CellVariant::Standard;
    constexpr auto R = CellVariant::Rank;
    const Case cases[] = {
        {9, 8, 1e9, 1, 1, S, "TooBig", "TúlNagy"},
        {9, 0, 3.0, 1, 1, S, "3", "3"},
        {9, 8, 3.0, 1, 1, S, "3.000", "3,000"},
        {9, 9, 0.0, 1, 1, S, "0", "0"},
        {9, 8, 0.0, 1, 1, S, "0.0000", "0,0000"},
        {9, 0, 1.0 + 1e-9, 1, 1, S, "1", "1"},
        {9, 3, 2.5, 1, 1, S, "2.500", "2,500"},
        {9, 8, 12345.678, 1, 1, S, "12345.7", "12345,7"},
        {9, 2, 10.0, 1, 5, S, "2.00", "2,00"},     // a divisor below 11 divides
        {9, 2, 10.0, 1, 11, S, "10.00", "10,00"},  // from 11 on it does not
        {9, 2, 10.0, 1, 0, S, "......", "......"},
        {9, -1, 10.0, -1, 1, S, "......", "......"},
        {9, 2, 3e-6, 1, 1, R, "0.00", "0,00"},
        {9, 9, 0.0, 1, 1, R, "0.0000", "0,0000"},
        {9, -1, 10.0, -1, 1, R, "TooBig", "TúlNagy"},
    };
    for (const Case& c : cases) {
        // The same row is written twice: with the English flag and '.' as separator, then with the
        // Hungarian flag and ','. The trace names d, x and n so that a failing row can be found.
        EXPECT_EQ(ComparisonCellText(c.w, c.d, c.x, c.c, c.n, true, '.', c.variant), c.english)
            << "d " << c.d << " x " << c.x << " n " << c.n;
        EXPECT_EQ(ComparisonCellText(c.w, c.d, c.x, c.c, c.n, false, ',', c.variant), c.hungarian);
    }
}

TEST(ComparisonCell, DecimalsByMagnitude) {
    // Decimals fall as magnitude rises, and the sign does not count: ±1e6 gives 0, 1000 gives 1,
    // 10 gives 2, 0.1 gives 3, and 0.09 or 0 gives 4.
    const std::pair<double, int> decimals[] = {{1e6, 0}, {-1e6, 0}, {1000, 1}, {10, 2}, {0.1, 3}, {0.09, 4}, {0, 4}};
    for (const auto& [x, d] : decimals) EXPECT_EQ(DecimalsForMagnitude4(x), d) << x;
}

TEST(ComparisonFrame, ACaseIsCompleteWithoutAMissingFlagUpToNv) {
    // Index 0 holds 9, yet nv 2 counts as complete, so the check starts at index 1. Index 3 holds
    // the first 1, so nv 3 fails, and nv 0 is expected to count as incomplete.
    const std::vector<std::uint8_t> flags = {9, 0, 0, 1, 0};
    EXPECT_TRUE(CaseIsComplete(flags, 2));
    EXPECT_FALSE(CaseIsComplete(flags, 3));
    EXPECT_FALSE(CaseIsComplete(flags, 0));
}

TEST(ComparisonFrame, LongShortNamesKeepOnlyTheirFirstCapital) {
    table::TableState table;
    // The seven-letter names are lowered after their first letter, while the five-letter ABCDE and
    // the mixed-case name stay as they are. In XY_ZÁBC the Á keeps its case.
    table.vnam = {"", "ABCDEFG", "ABCDE", "XY_ZÁBC", "Mixed12"};
    LowerLongShortNames(table);
    EXPECT_EQ(table.vnam, (std::vector<std::string>{"", "Abcdefg", "ABCDE", "Xy_zÁbc", "Mixed12"}));
}

}  // namespace
}  // namespace tesmora::comparisons
