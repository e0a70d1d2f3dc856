/*
 * Tests NumericColumnCache against ReadCellNumber, which reads one cell's text as an optional
 * number under a given decimal separator. Each test fills a CellTable, reads its cells through a
 * cache, either after a bulk Prefetch of some columns or directly, and expects exactly what
 * ReadCellNumber gives for the same text. Later SetCell edits and InsertRows must show up in the
 * cache's answers without a new Prefetch. Cells are addressed as (column, row).
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "io/OrderedBlocks.hpp"
#include "table/NumericColumnCache.hpp"
#include "ui/CellTable.hpp"

namespace tesmora::table {
namespace {

// The grid holds 5 columns of 500 rows from row 1. A row that is a multiple of 7 is empty, even if
// it is also a multiple of 11 (row 77). Other multiples of 11 hold "x", and the rest hold row*col
// with ",25", so row 3 of column 2 reads "6,25". Row 0 is never set.
TEST(NumericColumnCache, PrefetchedColumnsReadAsSingleCellsDoAndFollowLaterEdits) {
    ui::CellTable grid;
    grid.SetSize(6, 501);
    for (int col = 1; col < 6; ++col) {
        for (int row = 1; row < 501; ++row) {
            grid.SetCell(col, row, row % 7 == 0 ? "" : row % 11 == 0 ? "x" : std::to_string(row * col) + ",25");
        }
    }
    NumericColumnCache prefetched;
    NumericColumnCache direct;
    // Column 99 lies beyond the grid's 6 columns; the prefetch must still leave columns 1 to 5
    // readable as single cells.
    prefetched.Prefetch(grid, {1, 2, 3, 4, 5, 99}, ',');
    for (int col = 1; col < 6; ++col) {
        for (int row = 0; row < 501; ++row) {
            EXPECT_EQ(prefetched.Read(grid, col, row, ','), ReadCellNumber(grid.CellView(col, row), ','))
                << col << "," << row;
        }
    }
    // This cell held 10*3 = "30,25" when prefetched; the read must give the new 7.5.
    grid.SetCell(3, 10, "7,5");
    EXPECT_EQ(prefetched.Read(grid, 3, 10, ','), 7.5);
    prefetched.Prefetch(grid, {3}, ',');
    EXPECT_EQ(prefetched.Read(grid, 3, 10, '.'), 7.5);  // the other separator reads it alike
    // Row 22 is a multiple of 11 and not of 7, so column 2 holds "x" there.
    EXPECT_EQ(direct.Read(grid, 2, 22, ','), std::nullopt);  // an "x" cell
}

// Every 997th row of column 1, and each row at or just before a multiple of 65536, holds "+row";
// the other rows hold "row.5". Column 2 holds "x" every 1009th row, "row,25" on those same edge
// rows and "1" elsewhere.
TEST(NumericColumnCache, ColumnsParsedByBlocksOfRowsOnSeveralWorkersReadAsOnOne) {
    // Texts that read as numbers and texts that do not, at the ends of the parse's blocks and
    // between them, among numbers.
    constexpr int kRows = 200001;
    ui::CellTable grid;
    grid.SetSize(3, kRows);
    for (int row = 0; row < kRows; ++row) {
        const bool edge = row % 65536 == 0 || row % 65536 == 65535;
        grid.SetCell(1, row, edge || row % 997 == 0 ? "+" + std::to_string(row) : std::to_string(row) + ".5");
        grid.SetCell(2, row, row % 1009 == 0 ? "x" : edge ? std::to_string(row) + ",25" : "1");
    }
    for (const std::size_t workers : {1, 4}) {
        // The override lives through one pass of the loop, so the first cache parses on one worker
        // and the second on four.
        const io::WorkerCountOverride threads(workers);
        NumericColumnCache cache;
        // Column 2 is listed twice; the duplicate must not change what either column reads.
        cache.Prefetch(grid, {2, 1, 2}, '.');
        for (const int col : {1, 2}) {
            for (int row = 0; row < kRows; ++row) {
                // ASSERT stops at the first mismatch, so one fault does not report hundreds of
                // thousands of failures.
                ASSERT_EQ(cache.Read(grid, col, row, '.'), ReadCellNumber(grid.CellView(col, row), '.'))
                    << workers << " workers, " << col << "," << row;
            }
        }
    }
}

TEST(NumericColumnCache, EveryCellReadsAsItsTextDoesUnderEitherSeparator) {
    // Signs, leading or trailing separators, exponents, leading spaces, grouped digits, text and a
    // 20-digit integer. Each must read the same through a fresh cache and a prefetched one under
    // both separators, whatever ReadCellNumber makes of it.
    const char* const texts[] = {"12",    "-12.50", "3,25", "0,0",   "1e-05", "0.0723413984573811", "007",
                                 "+5",    ".5",     "1.",   "1e3",   " 7",    "1.234,5",            "x",
                                 "",      "-0",     "2,",   "1E-05", "1,5e3", "12345678901234567890"};
    ui::CellTable grid;
    const int rows = static_cast<int>(std::size(texts));
    grid.SetSize(2, rows);
    for (int row = 0; row < rows; ++row) grid.SetCell(1, row, texts[row]);
    for (char separator : {'.', ','}) {
        NumericColumnCache direct;
        NumericColumnCache prefetched;
        prefetched.Prefetch(grid, {1}, separator);
        for (int row = 0; row < rows; ++row) {
            const std::optional<double> expected = ReadCellNumber(texts[row], separator);
            EXPECT_EQ(direct.Read(grid, 1, row, separator), expected) << texts[row] << " with " << separator;
            EXPECT_EQ(prefetched.Read(grid, 1, row, separator), expected) << texts[row] << " with " << separator;
        }
    }
}

TEST(NumericColumnCache, TextCellsFollowTheChangesOfTheirColumn) {
    ui::CellTable grid;
    grid.SetSize(3, 9);
    for (int row = 1; row < 9; ++row) {
        // The leading "+" makes these text cells that still read as numbers, unlike column 2's
        // plain digits.
        grid.SetCell(1, row, "+" + std::to_string(row));  // text cells that read as numbers
        grid.SetCell(2, row, std::to_string(row));
    }
    NumericColumnCache cache;
    cache.Prefetch(grid, {1, 2}, '.');
    EXPECT_EQ(cache.Read(grid, 1, 3, '.'), 3.0);
    // Only column 2 changes, so column 1's prefetched values must survive the edit.
    grid.SetCell(2, 3, "+30");  // another column: column 1 keeps its numbers
    EXPECT_EQ(cache.Read(grid, 2, 3, '.'), 30.0);
    EXPECT_EQ(cache.Read(grid, 1, 3, '.'), 3.0);
    grid.SetCell(1, 3, "+33");
    EXPECT_EQ(cache.Read(grid, 1, 3, '.'), 33.0);
    // A row inserted at 1 moves old row 3, now "+33", down to row 4 and leaves an empty row 1 that
    // reads as no number.
    grid.InsertRows(1, 1);
    EXPECT_EQ(cache.Read(grid, 1, 4, '.'), 33.0);
    EXPECT_EQ(cache.Read(grid, 1, 1, '.'), std::nullopt);
}

}  // namespace
}  // namespace tesmora::table
