/*
 * Tests GridStore, the cell storage a StringGrid holds. Texts of up to seven bytes stay in a
 * cell's slot, and longer ones go to a heap per column that is compacted as texts are rewritten.
 * Numbers and plain decimals are held as values yet read back byte for byte. Row and column edits,
 * revisions per store and per column, and rows built apart are covered too, whether added by
 * AppendRows of a RowBlock or by a RowFill whose blocks may be made in any order and are taken in
 * row order before Finish. Most tests build the same cells two ways and compare every cell's text,
 * stored number and stored decimal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "io/OrderedBlocks.hpp"
#include "ui/GridStore.hpp"
#include "ui/StringGrid.hpp"
#include "ui/Form.hpp"

namespace tesmora::ui {
namespace {

// The result is always longer than seven bytes, so it goes to the column's heap, and different i
// give different texts.
std::string Long(int i) { return "a longer cell text number " + std::to_string(i); }

// Sizes and coordinates are (column, row): a 3-by-4 store has columns 0 to 2. Overwritten texts
// move between slot and heap. A cell outside the store reads as empty, and a Set outside it
// changes nothing, not even the size.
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

// Column 0 holds "0" to "4" and column 1 the long texts. Inserting three rows at 2 puts old row 2
// at row 5, and deleting them restores it. After a column is inserted at 1 and column 2 moves to
// the front, the columns are long, short and empty. MoveRow(4, 0) puts old row 4 first and shifts
// the rest down. Deleting two columns from 0 leaves only the empty column.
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

// Writes 20,000 long texts over 100 cells, of which only the last round's 100 stay live. The
// overhead must stay below what the stale texts would take if their heap space were never reused.
TEST(GridStore, RewritingLongTextsReclaimsTheirSpace) {
    GridStore store(1, 100);
    for (int round = 0; round < 200; ++round) {
        for (size_t row = 0; row < 100; ++row) store.Set(0, row, Long(round * 1000 + static_cast<int>(row)));
    }
    for (size_t row = 0; row < 100; ++row) EXPECT_EQ(store.Get(0, row), Long(199 * 1000 + static_cast<int>(row)));
    // Without compaction 20,000 stale texts of ~30 bytes would remain.
    EXPECT_LT(store.OverheadBytes(), 200'000u);
}

// A cell set and rows inserted each raise the store's revision.
TEST(GridStore, EveryChangeMovesTheRevision) {
    GridStore store(2, 2);
    auto revision = store.Revision();
    store.Set(0, 0, "a");
    EXPECT_GT(store.Revision(), revision);
    revision = store.Revision();
    store.InsertRows(0, 1);
    EXPECT_GT(store.Revision(), revision);
}

// One cell text of the cases below, and whether, and as what number, the store holds it.
struct NumberCellCase {
    std::string Text;
    std::optional<double> Held;  // the number it is held as; nothing: held as text
};

// These cases are held as numbers: integers and decimals with either separator, no "+", no leading
// zero and digits on both sides of the separator, and doubles written as a 15-significant-digit
// general format writes them. "1e3", "1E-05", a 16-digit mantissa, "1e400", "inf" and "nan" stay
// text. 70368744177663 is 2^46 − 1.
std::vector<NumberCellCase> NumberCellCases() {
    return {
        {"0", 0.0},
        {"-0", -0.0},
        {"12", 12.0},
        {"-12.50", -12.5},          // trailing zeros kept
        {"3,25", 3.25},             // a decimal comma kept
        {"0,0", 0.0},
        {"0.000125", 0.000125},
        {"1234567", 1234567.0},
        {"70368744177663", 70368744177663.0},  // the largest held as digits
        {"70368744177664", 70368744177664.0},  // held as a double
        {"123456789012345", 123456789012345.0},
        {"0.0723413984573811", 0.0723413984573811},
        {"1e-05", 1e-05},
        {"-1.23456789012346e+17", -1.23456789012346e+17},
        {"007", std::nullopt},
        {".5", std::nullopt},
        {"1.", std::nullopt},
        {"+5", std::nullopt},
        {"1e3", std::nullopt},
        {"1E-05", std::nullopt},
        {"0.07234139845738113", std::nullopt},  // 16 digits: not the 15-digit form
        {"12345678901234567890", std::nullopt},
        {"1e400", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"Budapest", std::nullopt},
        {"\xC5\x91z", std::nullopt},
        {std::string(600000, 'x'), std::nullopt},  // its length stands before it in the heap
    };
}

// All cases go into one column in order. signbit tells -0 from 0, which compare equal. When the
// presence of a number differs, the value check is skipped because there is nothing to compare.
TEST(GridStore, NumberCellsKeepTheirTextByteForByte) {
    const std::vector<NumberCellCase> cases = NumberCellCases();
    GridStore store(1, cases.size());
    for (std::size_t row = 0; row < cases.size(); ++row) store.Set(0, row, cases[row].Text);
    for (std::size_t row = 0; row < cases.size(); ++row) {
        const std::string& text = cases[row].Text;
        EXPECT_EQ(std::string(store.Get(0, row)), text) << text.substr(0, 20);
        const std::optional<double> held = store.StoredNumber(0, row);
        if (held.has_value() != cases[row].Held.has_value()) {
            ADD_FAILURE() << "expected held.has_value() == cases[row].Held.has_value(), got "
                          << ::testing::PrintToString(held.has_value())
                          << "; " << text.substr(0, 20);
            continue;
        }
        if (held) {
            EXPECT_EQ(*held, *cases[row].Held) << text;
            EXPECT_EQ(std::signbit(*held), std::signbit(*cases[row].Held)) << text;
        }
    }
    // A column writes its doubles with one separator: once one has ".", one with "," stays text.
    store.Set(0, 1, "1,23456789012346e+17");
    EXPECT_EQ(std::string(store.Get(0, 1)), "1,23456789012346e+17");
    EXPECT_FALSE(store.StoredNumber(0, 1));
    // In the opposite order, the first double uses ",", so the later "." double stays text while
    // its text still reads back.
    GridStore comma(1, 2);
    comma.Set(0, 0, "1,23456789012346e+17");
    comma.Set(0, 1, "0.0723413984573811");
    EXPECT_EQ(comma.StoredNumber(0, 0), 1.23456789012346e+17);
    EXPECT_EQ(std::string(comma.Get(0, 0)), "1,23456789012346e+17");
    EXPECT_FALSE(comma.StoredNumber(0, 1));
    EXPECT_EQ(std::string(comma.Get(0, 1)), "0.0723413984573811");
}

// Builds the cases in column 1 three ways below a row 0 whose column 2 holds a long text: by Set,
// by AppendRows of 7-row blocks, and by a RowFill. All three must hold the same texts, numbers and
// decimals, the separator rule included.
TEST(GridStore, RowsAddedInBlocksHoldWhatSettingTheirCellsHolds) {
    std::vector<NumberCellCase> cases = NumberCellCases();
    // A double with "," after one with ".": the column's separator rule holds across blocks too.
    cases.push_back({"1,23456789012346e+17", std::nullopt});
    cases.push_back({"abcdefg", std::nullopt});
    GridStore bySet(3, 1);
    bySet.SetSize(3, cases.size() + 1);
    bySet.Set(2, 0, Long(0));
    for (std::size_t row = 0; row < cases.size(); ++row) bySet.Set(1, row + 1, cases[row].Text);
    constexpr std::size_t kBlockRows = 7;
    // The division rounds up, so 34 cases make five blocks, the last of six rows. The fill clips
    // the block asked for at row 28 with 7 rows to those six.
    const std::size_t blocks = (cases.size() + kBlockRows - 1) / kBlockRows;
    const auto fillBlock = [&](RowBlock& block, std::size_t first) {
        for (std::size_t row = 0; row < block.RowCount(); ++row) block.Set(1, row, cases[first + row].Text);
        // Column 5 lies outside the block's three columns, so this Set is ignored.
        block.Set(5, 0, "outside");
    };

    GridStore appended(3, 1);
    appended.Set(2, 0, Long(0));
    for (std::size_t first = 0; first < cases.size(); first += kBlockRows) {
        RowBlock block(3, std::min(kBlockRows, cases.size() - first));
        fillBlock(block, first);
        appended.AppendRows(std::move(block));
    }
    appended.AppendRows(RowBlock(2, 1));  // another shape adds nothing

    // Filled in place, the blocks made last first as worker threads may make them.
    GridStore filled(3, 1);
    filled.Set(2, 0, Long(0));
    {
        RowFill fill(filled, cases.size());
        std::vector<RowBlock> made;
        // Counts down so that the last block is made first, while Take below receives the blocks
        // in row order.
        for (std::size_t block = blocks; block-- > 0;) {
            made.push_back(fill.Block(block * kBlockRows, kBlockRows));
            fillBlock(made.back(), block * kBlockRows);
        }
        EXPECT_EQ(made.front().RowCount(), cases.size() - (blocks - 1) * kBlockRows);
        filled.AppendRows(std::move(made.front()));  // a block of a fill is only taken by it
        for (auto block = made.rbegin(); block != made.rend(); ++block) fill.Take(std::move(*block));
        fill.Finish();
    }

    // Both stores built from blocks must match the one built cell by cell, row 0 included.
    for (const GridStore* byBlocks : {&appended, &filled}) {
        ASSERT_EQ(byBlocks->RowCount(), bySet.RowCount());
        for (std::size_t row = 0; row <= cases.size(); ++row) {
            for (std::size_t col : {0, 1, 2}) {
                const std::string text(bySet.Get(col, row));
                EXPECT_EQ(std::string(byBlocks->Get(col, row)), text) << col << " " << text.substr(0, 20);
                EXPECT_EQ(byBlocks->StoredNumber(col, row).has_value(), bySet.StoredNumber(col, row).has_value())
                    << text.substr(0, 20);
                EXPECT_EQ(byBlocks->StoredDecimal(col, row).has_value(), bySet.StoredDecimal(col, row).has_value())
                    << text.substr(0, 20);
            }
        }
    }
}

// A fill dropped without Finish leaves the row count and the cells as they were, even though a
// block was taken. AppendRows afterwards still adds a row, whose unset column reads empty.
TEST(GridStore, AFillNotFinishedLeavesTheRowsAsTheyWere) {
    GridStore store(2, 2);
    store.Set(1, 1, Long(1));
    {
        RowFill fill(store, 1000);
        RowBlock block = fill.Block(0, 3);
        block.Set(1, 0, Long(2));
        fill.Take(std::move(block));
    }
    ASSERT_EQ(store.RowCount(), 2U);
    EXPECT_EQ(store.Get(1, 1), Long(1));
    // The grid grows on as before.
    RowBlock more(2, 1);
    more.Set(1, 0, Long(3));
    store.AppendRows(std::move(more));
    ASSERT_EQ(store.RowCount(), 3U);
    EXPECT_EQ(store.Get(1, 2), Long(3));
    EXPECT_EQ(store.Get(0, 2), "");
}

// The cell of a row and column in the fills below: long texts (one beyond the length a slot
// gives), numbers of 17 digits, doubles written with either separator (the column's first one
// decides which stay numbers), plain decimals, short texts and empty cells.
std::string MixedCell(std::size_t col, std::size_t row) {
    // Since 7 ≡ −1 modulo 8, column c of row r gets kind (c − r) mod 8, so each column cycles
    // through all eight kinds and neighbouring columns are one kind apart. Kind 2 switches to ","
    // doubles from row 2000 on.
    switch ((row * 7 + col) % 8) {
        case 0: return row == 1234 ? std::string(0x80000 + col, 'x') : Long(static_cast<int>(row * 10 + col));
        case 1: return "-1.2345678901234567" + std::to_string(row % 10);
        case 2: return row < 2000 ? "1.23456789012346e+17" : "1,5e-07";
        case 3: return "0.1" + std::to_string(row);
        case 4: return "abc";
        case 5: return "";
        case 6: return "1e-05";
        default: return "text " + std::to_string(row) + " of " + std::to_string(col);
    }
}

// Builds 4,000 rows of mixed cells cell by cell, then again through a RowFill of 97-row blocks:
// ceil(4000 / 97) = 42 blocks, with 23 rows in the last. This is done once with one worker and
// once with five under WorkerCountOverride. Each fill must match the store built by Set, both
// right after Finish and after the rewrites below.
TEST(GridStore, TextsOfManyBlocksKeepTheirCellsWhateverTheWorkers) {
    constexpr std::size_t kCols = 4;
    constexpr std::size_t kRows = 4000;
    constexpr std::size_t kBlockRows = 97;
    // An ASSERT failing here leaves only this lambda, so the first mismatch ends the scan of that
    // store without ending the test.
    const auto compare = [&](const GridStore& expected, const GridStore& got, std::size_t workers) {
        ASSERT_EQ(got.RowCount(), expected.RowCount());
        for (std::size_t row = 0; row < expected.RowCount(); ++row) {
            for (std::size_t col = 0; col < kCols; ++col) {
                const std::string text(expected.Get(col, row));
                ASSERT_EQ(std::string(got.Get(col, row)), text) << workers << " workers, " << col << " " << row;
                ASSERT_EQ(got.StoredNumber(col, row).has_value(), expected.StoredNumber(col, row).has_value())
                    << text.substr(0, 20);
            }
        }
    };
    // Every column holds a long text before the fill, so that the texts taken in go after it.
    GridStore bySet(kCols, 1);
    for (std::size_t col = 0; col < kCols; ++col) bySet.Set(col, 0, Long(-1));
    bySet.InsertRows(1, kRows);
    for (std::size_t row = 0; row < kRows; ++row) {
        for (std::size_t col = 0; col < kCols; ++col) bySet.Set(col, row + 1, MixedCell(col, row));
    }
    for (const std::size_t workers : {1, 5}) {
        const io::WorkerCountOverride threads(workers);
        GridStore filled(kCols, 1);
        for (std::size_t col = 0; col < kCols; ++col) filled.Set(col, 0, Long(-1));
        {
            RowFill fill(filled, kRows);
            const std::size_t blocks = (kRows + kBlockRows - 1) / kBlockRows;
            std::vector<RowBlock> made;
            // Made last first, as worker threads may make them; taken in the order of their rows.
            for (std::size_t block = blocks; block-- > 0;) {
                made.push_back(fill.Block(block * kBlockRows, kBlockRows));
                for (std::size_t row = 0; row < made.back().RowCount(); ++row) {
                    for (std::size_t col = 0; col < kCols; ++col) {
                        made.back().Set(col, row, MixedCell(col, block * kBlockRows + row));
                    }
                }
            }
            for (auto block = made.rbegin(); block != made.rend(); ++block) fill.Take(std::move(*block));
            fill.Finish();
        }
        compare(bySet, filled, workers);
        // Texts rewritten until the heaps are compacted, which moves every text kept.
        GridStore rewritten = bySet;
        for (int round = 0; round < 3; ++round) {
            for (std::size_t row = 1; row <= kRows; row += 2) {
                for (std::size_t col = 0; col < kCols; ++col) {
                    const std::string text = Long(round) + " " + std::to_string(row);
                    rewritten.Set(col, row, text);
                    filled.Set(col, row, text);
                }
            }
        }
        compare(rewritten, filled, workers);
    }
}

// SetColumnRows(col, first, block) writes a one-column block into column col from row first. The
// long texts of column 1 give way to the cases, while those of column 2 remain. The two-row block
// placed at the last row writes only its empty row 0 there, which bySet mirrors with an empty
// text. A two-column block changes nothing.
TEST(GridStore, AColumnSetFromBlocksHoldsWhatSettingItsCellsHolds) {
    std::vector<NumberCellCase> cases = NumberCellCases();
    cases.push_back({"1,23456789012346e+17", std::nullopt});
    cases.push_back({"abcdefg", std::nullopt});
    const std::size_t rows = cases.size() + 1;
    GridStore bySet(3, rows);
    GridStore byBlocks(3, rows);
    // Long texts held before in the column's heap are replaced; the column beside keeps its cells.
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string before = "a text longer than a slot " + std::to_string(row);
        for (GridStore* store : {&bySet, &byBlocks}) {
            store->Set(1, row, before);
            store->Set(2, row, before);
        }
    }
    for (std::size_t row = 0; row < cases.size(); ++row) bySet.Set(1, row + 1, cases[row].Text);
    for (std::size_t first = 0; first < cases.size(); first += 7) {
        RowBlock block(1, std::min<std::size_t>(7, cases.size() - first));
        for (std::size_t row = 0; row < block.RowCount(); ++row) block.Set(0, row, cases[first + row].Text);
        byBlocks.SetColumnRows(1, first + 1, std::move(block));
    }
    RowBlock beyond(1, 2);
    beyond.Set(0, 1, "beyond the last row");
    byBlocks.SetColumnRows(1, rows - 1, std::move(beyond));  // its first row only
    bySet.Set(1, rows - 1, "");
    byBlocks.SetColumnRows(0, 0, RowBlock(2, 1));  // another shape sets nothing
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t col : {0, 1, 2}) {
            const std::string text(bySet.Get(col, row));
            EXPECT_EQ(std::string(byBlocks.Get(col, row)), text) << col << " " << text.substr(0, 20);
            EXPECT_EQ(byBlocks.StoredNumber(col, row).has_value(), bySet.StoredNumber(col, row).has_value())
                << text.substr(0, 20);
        }
    }
    EXPECT_EQ(byBlocks.RowCount(), rows);
}

// ReadPlainDecimal splits a text into unsigned Digits and the Places after the point.
// WritePlainDecimal must give the same bytes back, PlainDecimalLength their count, and
// PlainDecimalValue what strtod reads. "1234567.8" is 12345678 with 1 place, and "-0.05" is 5 with
// 2. Texts are refused for more than 15 places, 16 digits, Digits of 2^46 or more as in
// "7036874417766.4", a leading "00", or any byte after the digits, "/" and ":" being the
// characters just below and above "0" to "9".
TEST(GridStore, PlainDecimalsOfEveryLengthReadAndWriteBack) {
    // Digit runs are read eight at a time: lengths around 8 and 16, and the 2^46 limit.
    struct Case {
        std::string Text;
        std::optional<std::uint64_t> Digits;
        int Places;
    };
    const std::vector<Case> cases = {
        {"7", 7, 0},
        {"-12345678", 12345678, 0},
        {"123456789", 123456789, 0},
        {"1234567.8", 12345678, 1},
        {"0.12345678", 12345678, 8},
        {"-0.05", 5, 2},
        {"-0.5", 5, 1},
        {"10.000001", 10000001, 6},
        {"100", 100, 0},
        {"0.000000000000001", 1, 15},
        {"0.0000000000000001", std::nullopt, 0},  // 16 places
        {"1234567890123456", std::nullopt, 0},
        {"70368744177663", 70368744177663, 0},
        {"7036874417766.3", 70368744177663, 1},
        {"7036874417766.4", std::nullopt, 0},
        {"99999999999999999999", std::nullopt, 0},  // wraps around in 64 bits
        {"0.99999999999999999999", std::nullopt, 0},
        {"00", std::nullopt, 0},
        {"1,", std::nullopt, 0},
        {"1 ", std::nullopt, 0},
        {"12345678a", std::nullopt, 0},
        {"1.2345678/", std::nullopt, 0},
        {"9:", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const std::optional<PlainDecimal> number = ReadPlainDecimal(c.Text);
        if (number.has_value() != c.Digits.has_value()) {
            ADD_FAILURE() << "expected number.has_value() == c.Digits.has_value(), got "
                          << ::testing::PrintToString(number.has_value())
                          << "; " << c.Text;
            continue;
        }
        if (!number) continue;
        EXPECT_EQ(number->Digits, *c.Digits) << c.Text;
        EXPECT_EQ(number->Places, c.Places) << c.Text;
        char written[kLongestDecimalText];
        EXPECT_EQ(std::string_view(written, WritePlainDecimal(*number, written)), c.Text);
        EXPECT_EQ(PlainDecimalLength(*number), c.Text.size()) << c.Text;
        EXPECT_EQ(PlainDecimalValue(*number), std::strtod(c.Text.c_str(), nullptr)) << c.Text;
    }
}

// Writes 10,000 different doubles in std::to_chars general format with 15 significant digits. The
// allocation must stay within eight bytes a row plus 1024.
TEST(GridStore, NumbersOfAnyLengthTakeEightBytesACell) {
    constexpr std::size_t kRows = 10000;
    GridStore store(1, kRows);
    char text[32];
    for (std::size_t row = 0; row < kRows; ++row) {
        // 15 significant digits, written as the file readers write them.
        const double value = (static_cast<double>(row) * 7919.0 + 0.5) / 1234567.0;
        auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
        store.Set(0, row, std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
    }
    EXPECT_LE(store.AllocatedBytes(), kRows * 8 + 1024);
}

// The cells, stored numbers and decimals of every cell of the two stores are the same.
void ExpectSameCells(const GridStore& expected, const GridStore& actual, const std::string& step) {
    ASSERT_EQ(actual.RowCount(), expected.RowCount()) << step;
    ASSERT_EQ(actual.ColCount(), expected.ColCount()) << step;
    for (std::size_t col = 0; col < expected.ColCount(); ++col) {
        std::vector<std::size_t> textRows;
        for (std::size_t row = 0; row < expected.RowCount(); ++row)
            if (!expected.Get(col, row).empty() && !expected.StoredNumber(col, row)) textRows.push_back(row);
        EXPECT_EQ(actual.TextRows(col, 0, expected.RowCount()), textRows) << step << " " << col;
        // The bulk buffers have one row more than the store, so the row past the end is compared
        // as well.
        std::vector<double> expectedNumbers(expected.RowCount() + 1), actualNumbers(expected.RowCount() + 1);
        expected.StoredNumbers(col, 0, expectedNumbers.size(), expectedNumbers.data());
        actual.StoredNumbers(col, 0, actualNumbers.size(), actualNumbers.data());
        std::vector<std::optional<PlainDecimal>> actualDecimals(expected.RowCount() + 1);
        actual.StoredDecimals(col, 0, actualDecimals.size(), actualDecimals.data());
        for (std::size_t row = 0; row <= expected.RowCount(); ++row) {
            EXPECT_EQ(std::string(actual.Get(col, row)), std::string(expected.Get(col, row))) << step << " " << col << "," << row;
            EXPECT_EQ(actual.StoredNumber(col, row), expected.StoredNumber(col, row)) << step << " " << col << "," << row;
            const std::optional<PlainDecimal> decimal = expected.StoredDecimal(col, row);
            EXPECT_EQ(actual.StoredDecimal(col, row).has_value(), decimal.has_value()) << step;
            ASSERT_EQ(actualDecimals[row].has_value(), decimal.has_value()) << step << " " << col << "," << row;
            if (decimal) {
                EXPECT_TRUE(SameDecimalText(*actualDecimals[row], *decimal)) << step << " " << col << "," << row;
            }
            const double number = actualNumbers[row];
            // NaN never equals itself, so a NaN in the expected bulk numbers only requires a NaN
            // in the actual ones.
            EXPECT_TRUE(std::isnan(expectedNumbers[row]) ? std::isnan(number) : number == expectedNumbers[row])
                << step << " " << col << "," << row;
        }
    }
}

// In column 0, rows with remainder 0 hold decimals like "-3.25", rows with remainder 2 hold the
// 16-digit double, and rows with remainder 1 stay empty. Five rows are then overwritten with
// texts, of which "+5", "1e3" and "007" look numeric but are held as text. TextRows(col, first,
// count) lists the text rows in [first, first + count): rows 1 to 63 give 63, rows 63 to 200 give
// 63, 64 and 200, and a range past the end stops at row 299.
TEST(GridStore, TextRowsAreTheCellsHeldAsTextAmongNumbersAndEmptyCells) {
    // Texts at both ends of a run of 64 slots and far apart, short and long, some that read as
    // numbers; numbers of each kind and empty cells between them.
    GridStore store(2, 300);
    for (std::size_t row = 0; row < 300; ++row) {
        if (row % 3 == 1) continue;
        store.Set(0, row, row % 3 == 0 ? "-" + std::to_string(row) + ".25" : "0.0723413984573811");
    }
    const std::vector<std::pair<std::size_t, std::string>> texts = {
        {0, "x"}, {63, "+5"}, {64, Long(64)}, {200, "1e3"}, {299, "007"}};
    for (const auto& [row, text] : texts) store.Set(0, row, text);
    std::vector<std::size_t> rows;
    for (const auto& text : texts) rows.push_back(text.first);
    EXPECT_EQ(store.TextRows(0, 0, 300), rows);
    EXPECT_TRUE(store.TextRows(1, 0, 300).empty());
    EXPECT_TRUE(store.TextRows(2, 0, 300).empty());  // outside the grid
    // A block of rows, wherever it starts, and one reaching beyond the last row.
    EXPECT_EQ(store.TextRows(0, 1, 63), (std::vector<std::size_t>{63}));
    EXPECT_EQ(store.TextRows(0, 63, 138), (std::vector<std::size_t>{63, 64, 200}));
    EXPECT_EQ(store.TextRows(0, 201, 1000), (std::vector<std::size_t>{299}));
    EXPECT_TRUE(store.TextRows(0, 300, 10).empty());
}

// Column 0 holds a header and each row's own number, so NumberRows(0, 1) finds nothing to change
// and leaves the revision alone. Each step is then applied to that store and to an unnumbered
// copy, and the cells must agree: a numbered column must act exactly as the numbers set one by
// one, whatever is edited, moved, copied or filled.
TEST(GridStore, RowsKeptAsTheirNumbersActAsTheNumbersSet) {
    // A header and six case numbers, cases with a short and a long text.
    const auto table = [] {
        GridStore store(3, 7);
        store.Set(0, 0, "case");
        for (std::size_t row = 1; row < 7; ++row) {
            store.Set(0, row, std::to_string(row));
            store.Set(1, row, "v" + std::to_string(row));
            store.Set(2, row, Long(static_cast<int>(row)));
        }
        return store;
    };
    GridStore other(2, 3);
    other.Set(1, 1, Long(9));
    other.Set(1, 2, "2");
    struct Step {
        std::string Name;
        std::function<void(GridStore&)> Change;
    };
    // ReorderRows(first, order) fills rows first onward with the listed old rows, so rows 2 to 4
    // become old rows 4, 2 and 3. CopyCells takes the source store, source column and row, target
    // column and row, and a count.
    const std::vector<Step> steps = {
        {"nothing", [](GridStore&) {}},
        {"a number set again", [](GridStore& s) { s.Set(0, 3, "3"); }},
        {"a decimal set again", [](GridStore& s) { s.Set(0, 4, PlainDecimal{4}); }},
        {"another text", [](GridStore& s) { s.Set(0, 3, "x"); }},
        {"another number", [](GridStore& s) { s.Set(0, 6, PlainDecimal{61, 1}); }},
        {"rows inserted", [](GridStore& s) { s.InsertRows(2, 2); }},
        {"rows deleted", [](GridStore& s) { s.DeleteRows(1, 2); }},
        {"the last rows deleted", [](GridStore& s) { s.DeleteRows(5, 2); }},
        {"a row moved", [](GridStore& s) { s.MoveRow(1, 5); }},
        {"rows reordered", [](GridStore& s) { s.ReorderRows(2, std::vector<std::size_t>{4, 2, 3}); }},
        {"cells copied in", [&](GridStore& s) { s.CopyCells(other, 1, 1, 0, 2, 2); }},
        {"grown", [](GridStore& s) { s.SetSize(4, 9); }},
        {"shrunk", [](GridStore& s) { s.SetSize(3, 4); }},
        {"a column moved", [](GridStore& s) { s.MoveCol(0, 2); }},
        {"a column cleared", [](GridStore& s) { s.ClearCol(0); }},
        {"a column inserted", [](GridStore& s) { s.InsertCols(0, 1); }},
        {"rows appended",
         [](GridStore& s) {
             // Appended as rows 7 and 8, "7" is that row's number and "70" is not.
             RowBlock block(3, 2);
             block.Set(0, 0, "7");
             block.Set(0, 1, "70");
             s.AppendRows(std::move(block));
         }},
        {"rows filled in place",
         [](GridStore& s) {
             // The fill's rows follow the existing seven, so the decimals 7 and 8 land in rows 7
             // and 8, their own numbers.
             RowFill fill(s, 2);
             RowBlock block = fill.Block(0, 2);
             block.Set(0, 0, PlainDecimal{7});
             block.Set(0, 1, PlainDecimal{8});
             fill.Take(std::move(block));
             fill.Finish();
         }},
        {"a column set from a block",
         [](GridStore& s) {
             // Writes "z" into row 5 and the block's empty second row into row 6.
             RowBlock block(1, 2);
             block.Set(0, 0, "z");
             s.SetColumnRows(0, 5, std::move(block));
         }},
    };
    for (const Step& step : steps) {
        GridStore set = table();
        GridStore numbered = table();
        const std::uint64_t revision = numbered.ColumnRevision(0);
        numbered.NumberRows(0, 1);
        EXPECT_EQ(numbered.ColumnRevision(0), revision) << "the numbers stood already";
        step.Change(set);
        step.Change(numbered);
        ExpectSameCells(set, numbered, step.Name);
        // Copied out of the numbered column, the numbers are cells like any other.
        GridStore copy(1, set.RowCount());
        copy.CopyCells(numbered, 0, 0, 0, 0, set.RowCount());
        GridStore copyOfSet(1, set.RowCount());
        copyOfSet.CopyCells(set, 0, 0, 0, 0, set.RowCount());
        ExpectSameCells(copyOfSet, copy, step.Name + ", copied");
    }
}

// Column 0 holds each row's number except row 7, which holds a long text, so NumberRows changes
// only that column's revision and makes row 7 read "7". Numbering starts at row 1, which leaves
// row 0 empty, and rows past the end still read empty.
TEST(GridStore, NumberingRowsChangesOnlyWhatWasNotTheirNumbers) {
    constexpr std::size_t kRows = 10000;
    GridStore store(2, kRows);
    for (std::size_t row = 1; row < kRows; ++row) store.Set(0, row, std::to_string(row));
    store.Set(0, 7, Long(7));
    store.Set(1, 1, "kept");
    const std::uint64_t other = store.ColumnRevision(1);
    std::uint64_t revision = store.ColumnRevision(0);
    store.NumberRows(0, 1);
    EXPECT_NE(store.ColumnRevision(0), revision);
    EXPECT_EQ(store.ColumnRevision(1), other);
    EXPECT_EQ(store.Get(0, 7), "7");
    EXPECT_EQ(store.Get(0, kRows - 1), std::to_string(kRows - 1));
    EXPECT_EQ(store.Get(0, 0), "");
    EXPECT_EQ(store.Get(0, kRows), "");
    // The numbers take no slots; setting one to itself or the rows before them keeps it so.
    const std::size_t numberedBytes = store.AllocatedBytes();
    EXPECT_LT(numberedBytes, kRows * 8 + 1024);
    revision = store.ColumnRevision(0);
    store.NumberRows(0, 1);
    EXPECT_EQ(store.ColumnRevision(0), revision);
    store.Set(0, 5, "5");
    store.Set(0, 0, "case");
    EXPECT_EQ(store.AllocatedBytes(), numberedBytes);
    EXPECT_EQ(store.Get(0, 0), "case");
}

// Each step is applied to both stores, and the cells must stay alike. Copying each column out of
// the store without slots into a fresh store must give the slotted store's cells as well.
TEST(GridStore, EmptyRowsBelowAColumnsLastCellActAsEmptyCellsSet) {
    // Column 1 holds cells in its first rows, column 2 none, column 3 one in its first row.
    const auto table = [] {
        GridStore store(4, 7);
        store.Set(1, 0, "a");
        store.Set(1, 1, Long(1));
        store.Set(1, 2, "3");
        store.Set(3, 0, "name");
        return store;
    };
    // The same cells, every row with a slot of its own.
    const auto slotted = [&] {
        GridStore store = table();
        for (std::size_t col = 0; col < 4; ++col) {
            store.Set(col, 6, "x");
            store.Set(col, 6, "");
        }
        return store;
    };
    GridStore other(3, 9);
    other.Set(1, 1, Long(9));
    other.Set(1, 2, "2");
    struct Step {
        std::string Name;
        std::function<void(GridStore&)> Change;
    };
    const std::vector<Step> steps = {
        {"nothing", [](GridStore&) {}},
        {"a cell set far down", [](GridStore& s) { s.Set(2, 5, "t"); }},
        {"an empty cell set empty", [](GridStore& s) { s.Set(2, 4, ""); }},
        {"rows inserted below the cells", [](GridStore& s) { s.InsertRows(4, 2); }},
        {"rows inserted among the cells", [](GridStore& s) { s.InsertRows(1, 2); }},
        {"rows deleted across the last cell", [](GridStore& s) { s.DeleteRows(2, 3); }},
        {"rows deleted below the cells", [](GridStore& s) { s.DeleteRows(4, 2); }},
        {"a row moved below the cells", [](GridStore& s) { s.MoveRow(4, 6); }},
        {"a row moved down from the cells", [](GridStore& s) { s.MoveRow(0, 5); }},
        {"rows reordered below the cells", [](GridStore& s) { s.ReorderRows(4, std::vector<std::size_t>{6, 4, 5}); }},
        {"rows reordered across the last cell", [](GridStore& s) { s.ReorderRows(1, std::vector<std::size_t>{5, 1, 2, 3, 4}); }},
        {"cells copied in", [&](GridStore& s) { s.CopyCells(other, 1, 0, 2, 3, 3); }},
        {"empty cells copied over empty ones", [&](GridStore& s) { s.CopyCells(other, 2, 2, 2, 2, 5); }},
        {"grown", [](GridStore& s) { s.SetSize(5, 12); }},
        {"shrunk", [](GridStore& s) { s.SetSize(4, 2); }},
        {"rows numbered", [](GridStore& s) { s.NumberRows(2, 1); }},
        {"rows numbered from below the cells", [](GridStore& s) { s.NumberRows(1, 5); }},
        {"rows numbered, then grown", [](GridStore& s) { s.NumberRows(2, 3); s.SetSize(4, 9); }},
        {"rows appended",
         [](GridStore& s) {
             RowBlock block(4, 2);
             block.Set(2, 1, "70");
             s.AppendRows(std::move(block));
         }},
        {"rows filled in place",
         [](GridStore& s) {
             // The fill adds five rows after the seven. The first block's row 1 is store row 8,
             // the second block's row 2 is store row 11, and its explicit empty cell in column 3
             // must act as any empty cell.
             RowFill fill(s, 5);
             RowBlock first = fill.Block(0, 2);
             first.Set(1, 1, "b");
             RowBlock second = fill.Block(2, 3);
             second.Set(1, 2, Long(2));
             second.Set(3, 0, "");
             fill.Take(std::move(first));
             fill.Take(std::move(second));
             fill.Finish();
         }},
        {"a column set from a block",
         [](GridStore& s) {
             // Writes rows 4 and 5 of column 2, the second being "z", below that column's last
             // cell.
             RowBlock block(1, 2);
             block.Set(0, 1, "z");
             s.SetColumnRows(2, 4, std::move(block));
         }},
    };
    for (const Step& step : steps) {
        GridStore expected = slotted();
        GridStore tailed = table();
        step.Change(expected);
        step.Change(tailed);
        ExpectSameCells(expected, tailed, step.Name);
        GridStore copy(expected.ColCount(), expected.RowCount());
        for (std::size_t col = 0; col < expected.ColCount(); ++col) copy.CopyCells(tailed, col, 0, col, 0, expected.RowCount());
        ExpectSameCells(expected, copy, step.Name + ", copied");
    }
}

TEST(GridStore, EmptyRowsBelowAColumnsLastCellTakeNoRoom) {
    // A wide table, each column named in its first row and only one with cells below: its empty
    // cells take no memory, however the rows are inserted, deleted, moved, sorted or filled.
    constexpr std::size_t kCols = 200;
    const auto named = [](std::size_t rows) {
        GridStore store(kCols, rows);
        for (std::size_t col = 0; col < kCols; ++col) store.Set(col, 0, "v" + std::to_string(col));
        return store;
    };
    GridStore store = named(100'000);
    const std::size_t namedBytes = store.AllocatedBytes();
    // The column's object, the slot of its name and a few bytes more.
    EXPECT_LE(namedBytes, kCols * (sizeof(CellColumn) + 32) + 1024);
    // Insertions, deletions and a far move must leave the empty rows below each name without room.
    store.InsertRows(50, 1000);
    store.DeleteRows(10, 500);
    store.MoveRow(5, 90'000);
    // The list names old rows 1099 down to 1000, so ReorderRows reverses those 100 rows in place.
    std::vector<std::size_t> reversed(100);
    for (std::size_t i = 0; i < reversed.size(); ++i) reversed[i] = 1099 - i;
    store.ReorderRows(1000, reversed);
    EXPECT_EQ(store.AllocatedBytes(), namedBytes);

    store = named(1);
    const std::size_t before = store.AllocatedBytes();
    {
        // Column 1 gets cells in the first rows of the fill, column 2 one far down.
        constexpr std::size_t kFilled = 50'000;
        // Fill row r lands in store row r + 1: column 1 gets rows 1 to 10 and column 2 gets row
        // 20,001. The explicitly empty cells of column 3 must take no room.
        RowFill fill(store, kFilled);
        for (std::size_t first = 0; first < kFilled; first += 997) {
            RowBlock block = fill.Block(first, 997);
            for (std::size_t row = 0; row < block.RowCount(); ++row) {
                if (first + row < 10) block.Set(1, row, "1");
                if (first + row == 20'000) block.Set(2, row, "2");
                block.Set(3, row, "");
            }
            fill.Take(std::move(block));
        }
        fill.Finish();
    }
    EXPECT_EQ(store.RowCount(), 50'001U);
    EXPECT_EQ(store.Get(1, 10), "1");
    EXPECT_EQ(store.Get(1, 11), "");
    EXPECT_EQ(store.Get(2, 20'001), "2");
    EXPECT_EQ(store.Get(2, 20'002), "");
    EXPECT_EQ(store.Get(3, 20'001), "");
    // The slots of column 1 down to its last cell and of column 2 down to its one, no more.
    EXPECT_LE(store.AllocatedBytes(), before + (11 + 20'002) * sizeof(std::uint64_t));
}

// Columns start with distinct revisions, and a Set changes only its own column's revision.
// Inserting rows changes a column's revision. ReplaceStore must give the grid column revisions
// that differ from all it had before.
TEST(GridStore, EachColumnHasARevisionOfItsOwn) {
    GridStore store(3, 4);
    EXPECT_NE(store.ColumnRevision(0), store.ColumnRevision(1));
    EXPECT_NE(store.ColumnRevision(1), store.ColumnRevision(2));
    const std::uint64_t first = store.ColumnRevision(0);
    const std::uint64_t second = store.ColumnRevision(1);
    store.Set(1, 2, "5");
    EXPECT_EQ(store.ColumnRevision(0), first);
    EXPECT_NE(store.ColumnRevision(1), second);
    // A moved column takes its revision along; the one now in its place has another.
    const std::uint64_t moved = store.ColumnRevision(2);
    store.MoveCol(2, 0);
    EXPECT_EQ(store.ColumnRevision(0), moved);
    EXPECT_NE(store.ColumnRevision(2), moved);
    const std::uint64_t before = store.ColumnRevision(1);
    store.InsertRows(1, 1);
    EXPECT_NE(store.ColumnRevision(1), before);

    // A grid's revisions stay apart from those of the store it held before.
    Form form("TGridForm");
    StringGrid grid(form, "StringGrid1");
    grid.SetSize(2, 2);
    std::vector<std::uint64_t> seen = {grid.ColumnRevision(0), grid.ColumnRevision(1)};
    grid.ReplaceStore(GridStore(2, 2));
    for (int col = 0; col < 2; ++col) {
        for (std::uint64_t old : seen) EXPECT_NE(grid.ColumnRevision(col), old);
    }
}

}  // namespace
}  // namespace tesmora::ui

namespace tesmora::ui {
namespace {

// A double copied into a column whose doubles are written with the other separator is read
// from its text; one that stays a number there takes no room in the column's heap.
TEST(GridStore, ADoubleCopiedAcrossSeparatorsThatStaysANumberTakesNoHeapRoom) {
    constexpr std::size_t kRows = 100;
    GridStore from(2, kRows);
    from.Set(1, 0, "1,5e-300");  // the column's doubles are written with ","
    // A double's text without a separator, too long for a text's slot.
    for (std::size_t row = 1; row < kRows; ++row) from.Set(1, row, "-1e-300");
    // Row 99 of the target gives every row of its column a slot beforehand, so the copied numbers
    // must not add to the allocation.
    GridStore to(2, kRows);
    to.Set(1, 0, "2.5e-300");  // the column's doubles are written with "."
    to.Set(1, kRows - 1, "0");  // every row of the column has its slot
    const std::size_t before = to.AllocatedBytes();
    to.CopyCells(from, 1, 1, 1, 1, kRows - 1);
    for (std::size_t row = 1; row < kRows; ++row) {
        EXPECT_EQ(to.Get(1, row), "-1e-300") << row;
        EXPECT_EQ(to.StoredNumber(1, row).value(), -1e-300) << row;
    }
    EXPECT_EQ(to.AllocatedBytes(), before);
}

// The copy into column 2 starts at row 2 with a count of 13, more than the eight source rows and
// the eight target rows below row 2, and rows 2 to 9 are expected to hold the texts. There the "."
// doubles of rows 0 and 1 set the column's separator, yet "1,5" reads back unchanged, and "12.50"
// in row 5 is held as 12.5. Reordering rows 1 to 4 raises the revision.
TEST(GridStore, CopiedAndReorderedCellsKeepTheirTexts) {
    const std::vector<std::string> texts = {"abc", "a much longer text than a slot holds", "", "12.50", "-3",
                                            "0.0723413984573811", "1,5", "1e-05"};
    GridStore from(2, texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row) from.Set(1, row, texts[row]);
    GridStore to(3, texts.size() + 2);
    to.Set(2, 0, "0.25");  // a column whose doubles are written with "."
    to.Set(2, 1, "0.0723413984573811");
    to.CopyCells(from, 1, 0, 2, 2, texts.size() + 5);
    to.CopyCells(from, 1, 0, 1, 0, texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row) {
        EXPECT_EQ(to.Get(1, row), texts[row]) << row;
        EXPECT_EQ(to.Get(2, row + 2), texts[row]) << row;
    }
    EXPECT_EQ(to.StoredNumber(2, 5).value(), 12.5);

    const std::uint64_t revision = to.Revision();
    const std::vector<std::size_t> order = {4, 1, 3, 2};
    to.ReorderRows(1, order);
    EXPECT_GT(to.Revision(), revision);
    // Rows 1..4 become the former rows 4, 1, 3, 2; the rest stay.
    const std::vector<std::string> expected = {texts[0], texts[4], texts[1], texts[3], texts[2], texts[5]};
    for (std::size_t row = 0; row < expected.size(); ++row) EXPECT_EQ(to.Get(1, row), expected[row]) << row;
}

}  // namespace
}  // namespace tesmora::ui
