#include <gtest/gtest.h>

#include <string>

#include "ui/GridStore.hpp"

namespace tesmora::ui {
namespace {

std::string Long(int i) { return "a longer cell text number " + std::to_string(i); }

TEST(GridStore, KeepsShortAndLongTextsAndOverwrites) {
    GridStore store(3, 4);
    store.Set(0, 0, "");
    store.Set(1, 1, "1234567");   // the longest text kept inside its slot
    store.Set(1, 2, "12345678");  // the shortest one on the heap
    store.Set(2, 3, Long(1));
    EXPECT_EQ(store.Get(0, 0), "");
    EXPECT_EQ(store.Get(1, 1), "1234567");
    EXPECT_EQ(store.Get(1, 2), "12345678");
    EXPECT_EQ(store.Get(2, 3), Long(1));
    store.Set(2, 3, "x");
    EXPECT_EQ(store.Get(2, 3), "x");
    store.Set(1, 1, Long(2));
    EXPECT_EQ(store.Get(1, 1), Long(2));
    EXPECT_EQ(store.Get(9, 9), "");  // outside reads as empty
    store.Set(9, 9, "ignored");
    EXPECT_EQ(store.ColCount(), 3u);
}

TEST(GridStore, AnEmptyTextWithoutStorageClearsACell) {
    // A default string_view points nowhere; copying its no bytes must not read through it.
    GridStore store(1, 1);
    store.Set(0, 0, "x");
    store.Set(0, 0, std::string_view());
    EXPECT_EQ(store.Get(0, 0), "");
}

TEST(GridStore, InsertDeleteAndMoveKeepCellsWithTheirNeighbours) {
    GridStore store(2, 5);
    for (int row = 0; row < 5; ++row) {
        store.Set(0, static_cast<size_t>(row), std::to_string(row));
        store.Set(1, static_cast<size_t>(row), Long(row));
    }
    store.InsertRows(2, 3);
    ASSERT_EQ(store.RowCount(), 8u);
    EXPECT_EQ(store.Get(0, 1), "1");
    EXPECT_EQ(store.Get(0, 2), "");
    EXPECT_EQ(store.Get(1, 5), Long(2));
    store.DeleteRows(2, 3);
    EXPECT_EQ(store.Get(0, 2), "2");
    EXPECT_EQ(store.Get(1, 4), Long(4));

    store.InsertCols(1, 1);
    EXPECT_EQ(store.Get(1, 3), "");
    EXPECT_EQ(store.Get(2, 3), Long(3));
    store.MoveCol(2, 0);
    EXPECT_EQ(store.Get(0, 3), Long(3));
    EXPECT_EQ(store.Get(1, 3), "3");
    store.MoveRow(4, 0);
    EXPECT_EQ(store.Get(1, 0), "4");
    EXPECT_EQ(store.Get(1, 1), "0");
    store.DeleteCols(0, 2);
    EXPECT_EQ(store.ColCount(), 1u);
    EXPECT_EQ(store.Get(0, 0), "");
}

TEST(GridStore, RewritingLongTextsReclaimsTheirSpace) {
    GridStore store(1, 100);
    for (int round = 0; round < 200; ++round) {
        for (size_t row = 0; row < 100; ++row) store.Set(0, row, Long(round * 1000 + static_cast<int>(row)));
    }
    for (size_t row = 0; row < 100; ++row) EXPECT_EQ(store.Get(0, row), Long(199 * 1000 + static_cast<int>(row)));
    // Without compaction 20,000 stale texts of ~30 bytes would remain.
    EXPECT_LT(store.OverheadBytes(), 200'000u);
}

TEST(GridStore, EveryChangeMovesTheRevision) {
    GridStore store(2, 2);
    auto revision = store.Revision();
    store.Set(0, 0, "a");
    EXPECT_GT(store.Revision(), revision);
    revision = store.Revision();
    store.InsertRows(0, 1);
    EXPECT_GT(store.Revision(), revision);
}

}  // namespace
}  // namespace tesmora::ui
