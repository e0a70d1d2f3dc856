#include <gtest/gtest.h>

#include <string>

#include "table/NumericColumnCache.hpp"
#include "ui/Form.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::table {
namespace {

TEST(NumericColumnCache, PrefetchedColumnsReadAsSingleCellsDoAndFollowLaterEdits) {
    ui::Form form("TGridForm");
    ui::StringGrid grid(form, "StringGrid1");
    grid.SetSize(6, 501);
    for (int col = 1; col < 6; ++col) {
        for (int row = 1; row < 501; ++row) {
            grid.SetCell(col, row, row % 7 == 0 ? "" : row % 11 == 0 ? "x" : std::to_string(row * col) + ",25");
        }
    }
    NumericColumnCache prefetched;
    NumericColumnCache direct;
    prefetched.Prefetch(grid, {1, 2, 3, 4, 5, 99}, ',');
    for (int col = 1; col < 6; ++col) {
        for (int row = 0; row < 501; ++row) {
            EXPECT_EQ(prefetched.Read(grid, col, row, ','), ReadCellNumber(grid.CellView(col, row), ','))
                << col << "," << row;
        }
    }
    grid.SetCell(3, 10, "7,5");
    EXPECT_EQ(prefetched.Read(grid, 3, 10, ','), 7.5);
    prefetched.Prefetch(grid, {3}, ',');
    EXPECT_EQ(prefetched.Read(grid, 3, 10, '.'), 7.5);  // the other separator reads it alike
    EXPECT_EQ(direct.Read(grid, 2, 22, ','), std::nullopt);  // an "x" cell
}

}  // namespace
}  // namespace tesmora::table
