#pragma once
// Cell storage of the string grids, and so of the data table: up to a million cases by a
// thousand variables. Each column keeps an 8-byte slot per cell and a character heap, so a cell
// costs no heap allocation of its own.
//
// A cell whose text is exactly a number's text is held as that number: its text comes back
// byte for byte, and its number is read without parsing. These are
// - plain decimals: an optional "-", digits (the whole part "0" or without a leading zero), and
//   an optional "." or "," with up to 15 digits after it, trailing zeros included, whose digits
//   make a whole number below 2^46 (any 13 digits; "-12.50", "3,25", "0.000125"), held as
//   that whole number and its decimal places;
// - other texts that are exactly a double's general form with 15 significant digits (the form
//   the file readers give numbers: "0.0723413984573811", "1e-05"), held as the double; one
//   column writes them all with the same decimal separator.
// Any other text is held as text: up to 6 bytes in the slot, longer ones in the heap. A slot
// whose exponent bits are not all ones is a double; the bit patterns of infinities and NaNs,
// which no cell holds as a number, carry the rest. Rows that hold their row numbers, as the data
// table's case numbers do, need no slots at all (NumberRows), and neither do the empty rows below
// a column's last cell: a column that holds nothing costs no more than its object.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/HugePages.hpp"

namespace tesmora::ui {

// A plain decimal, as a cell holds it: an optional "-", digits (the whole part "0" or without a
// leading zero), and an optional "." or "," with 1 to 15 digits after it, all digits together
// making a whole number below 2^46.
struct PlainDecimal {
    static constexpr std::uint64_t kDigitsLimit = std::uint64_t{1} << 46;
    static constexpr int kMaxPlaces = 15;

    std::uint64_t Digits = 0;  // the whole part and the places as one whole number
    int Places = 0;
    bool Negative = false;
    bool Comma = false;  // "," stands before the places, else "."
};
namespace detail {

struct DigitRun {
    std::size_t Count = 0;
    std::uint64_t Value = 0;  // wraps around beyond nineteen digits
};

// The digits from `at` on, after the digits of `before`.
inline DigitRun ReadDigits(const char* at, const char* end, std::uint64_t before) {
    DigitRun run{0, before};
    // Cells hold short numbers: a plain loop beats reading eight bytes at a time.
    for (const char* digit = at; digit < end && *digit >= '0' && *digit <= '9'; ++digit) {
        run.Value = run.Value * 10 + static_cast<std::uint64_t>(*digit - '0');
        ++run.Count;
    }
    return run;
}

}  // namespace detail

// The plain decimal that the text starts with, read up to the first byte that cannot continue
// it, and in `length` the bytes it takes; nothing when the text does not start with one.
// (Inline, as the readers call this and the next three for every cell.)
inline std::optional<PlainDecimal> ReadPlainDecimalPrefix(std::string_view text, std::size_t& length) {
    const char* const begin = text.data();
    const char* at = begin;
    const char* const end = at + text.size();
    PlainDecimal number;
    if (at < end && *at == '-') {
        number.Negative = true;
        ++at;
    }
    const detail::DigitRun whole = detail::ReadDigits(at, end, 0);
    if (whole.Count == 0 || (*at == '0' && whole.Count > 1)) return std::nullopt;
    at += whole.Count;
    detail::DigitRun places{0, whole.Value};
    if (at < end && (*at == '.' || *at == ',')) {
        number.Comma = *at == ',';
        ++at;
        places = detail::ReadDigits(at, end, whole.Value);
        number.Places = static_cast<int>(places.Count);
        if (places.Count == 0 || number.Places > PlainDecimal::kMaxPlaces) return std::nullopt;
        at += places.Count;
    }
    // Twenty digits and more may have wrapped around; a whole part that long is far too large.
    if (whole.Count + places.Count >= 20 || places.Value >= PlainDecimal::kDigitsLimit) return std::nullopt;
    number.Digits = places.Value;
    length = static_cast<std::size_t>(at - begin);
    return number;
}
// Nothing when the text is not a plain decimal.
inline std::optional<PlainDecimal> ReadPlainDecimal(std::string_view text) {
    std::size_t length = 0;
    std::optional<PlainDecimal> number = ReadPlainDecimalPrefix(text, length);
    return number && length == text.size() ? number : std::nullopt;
}
// The decimal's correctly rounded double.
inline double PlainDecimalValue(const PlainDecimal& number) {
    static constexpr std::array<double, PlainDecimal::kMaxPlaces + 1> kPowersOfTen = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Both are exact, so the quotient is the decimal's correctly rounded double.
    const double magnitude = static_cast<double>(number.Digits) / kPowersOfTen[static_cast<std::size_t>(number.Places)];
    // The sign bit set without a branch: in data the signs come as they come, and a mispredicted
    // branch would cost more than the division.
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | std::uint64_t{number.Negative} << 63);
}
// Whether the two are written alike (a whole number's separator is never written).
inline bool SameDecimalText(const PlainDecimal& a, const PlainDecimal& b) {
    return a.Digits == b.Digits && a.Places == b.Places && a.Negative == b.Negative && (a.Places == 0 || a.Comma == b.Comma);
}
// The length of the decimal's text, as WritePlainDecimal writes it.
inline std::size_t PlainDecimalLength(const PlainDecimal& number) {
    // A whole number of b bits has floor(b log10 2) or one more digits (1233 / 4096 is log10 2
    // to within what 64 bits need).
    static constexpr std::array<std::uint64_t, 20> kPowersOfTen = {
        1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
        1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL, 100000000000000ULL,
        1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL, 1000000000000000000ULL,
        10000000000000000000ULL};
    const std::uint64_t whole = number.Digits | 1;  // 0 has one digit, as 1 has
    const auto guess = static_cast<std::size_t>((std::bit_width(whole) * 1233) >> 12);
    const std::size_t digits = guess + (whole >= kPowersOfTen[guess] ? 1 : 0);
    // A digit stands before the separator (5 with 2 places is 0.05).
    const auto places = static_cast<std::size_t>(number.Places);
    return std::max(digits, places + 1) + (places > 0 ? 1 : 0) + (number.Negative ? 1 : 0);
}
// Writes the decimal's text into out, its PlainDecimalLength bytes and no more (at most
// kLongestDecimalText); returns its size.
constexpr std::size_t kLongestDecimalText = 24;
std::size_t WritePlainDecimal(const PlainDecimal& number, char* out);

// True when the text is a number written in its shortest general form, as the file readers
// write numbers: an optional "-", a whole part without leading zeros, an optional "." or ","
// with a fraction without trailing zeros, no exponent, at most 15 significant digits and a
// size that the general form writes without an exponent.
bool IsShortestNumberForm(std::string_view text);

// A cell's text: a view of the text its column keeps, or a number cell's text written into the
// object itself. A std::string_view of a temporary CellText dangles at the end of the
// statement: keep the CellText (auto) or copy it into a std::string.
class
#if defined(__clang__)
    // clang warns (-Wdangling-gsl) of a view taken from a temporary one.
    [[gsl::Owner(char)]]
#endif
    CellText {
public:
    CellText() = default;
    CellText(const CellText& other) { *this = other; }
    CellText& operator=(const CellText& other);

    // The view stays valid while this object lives and its column is not changed.
    std::string_view View() const { return {data_, size_}; }
    operator std::string_view() const { return View(); }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    bool starts_with(std::string_view prefix) const { return View().starts_with(prefix); }

    friend bool operator==(const CellText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const CellText& a, const CellText& b) { return a.View() == b.View(); }

private:
    friend class CellColumn;
    static constexpr std::size_t kCapacity = 24;  // the longest number text is 22 bytes

    const char* data_ = buffer_;
    std::size_t size_ = 0;
    char buffer_[kCapacity];
};

class CellColumn {
public:
    // Rows of empty cells.
    explicit CellColumn(std::size_t rows = 0) : tailRows_(rows) {}

    std::size_t Size() const { return slots_.size() + tailRows_; }
    // The text stays valid until the column is next changed.
    CellText Get(std::size_t row) const;
    // The number of a cell held as a number (its text being exactly that number's text);
    // nothing for an empty cell or one held as text, which may still read as a number.
    std::optional<double> StoredNumber(std::size_t row) const;
    // StoredNumber of rows [first, first + count) into numbers, NaN where it gives nothing.
    void StoredNumbers(std::size_t first, std::size_t count, double* numbers) const;
    // The rows among [first, first + count), ascending, of the cells held as text that is not
    // empty: those StoredNumber gives nothing for and that may still read as numbers. Found from
    // the slots without reading any.
    std::vector<std::size_t> TextRows(std::size_t first, std::size_t count) const;
    void Set(std::size_t row, std::string_view text);
    // Set with the number read already.
    void Set(std::size_t row, const PlainDecimal& number);
    // The cell's plain decimal, when it holds one.
    std::optional<PlainDecimal> StoredDecimal(std::size_t row) const;
    // StoredDecimal of rows [first, first + count) into decimals.
    void StoredDecimals(std::size_t first, std::size_t count, std::optional<PlainDecimal>* decimals) const;
    void Resize(std::size_t rows);
    void Insert(std::size_t at, std::size_t count);
    void Erase(std::size_t at, std::size_t count);
    void Move(std::size_t from, std::size_t to);
    // Rows toRow.. take the cells of rows fromRow.. of another column, each as that column holds it.
    void CopyFrom(const CellColumn& from, std::size_t fromRow, std::size_t toRow, std::size_t count);
    // Row first + i takes the cell that row sources[i] had; sources hold each row of the range once.
    // The slots pass through `moved`, whose room a caller can keep for the next column.
    void Reorder(std::size_t first, std::span<const std::size_t> sources, std::vector<std::uint64_t>& moved);
    void Reserve(std::size_t rows);
    // Rows first.. come to hold their row numbers ("1" in row 1), kept without a slot until a
    // change of the column needs them; true when the text of a cell changed.
    bool NumberRows(std::size_t first);
    // Adds the slots at the end, as the slots a RowBlock made for them.
    void Append(const std::uint64_t* slots, std::size_t count);
    // Puts the slots a RowBlock made into rows [first, first + count), which the column has.
    void Overwrite(std::size_t first, const std::uint64_t* slots, std::size_t count);
    // Takes in the texts a RowBlock kept for this column in a heap of its own: the bytes go to the
    // end of the column's heap, and the slots of such texts among slots[0, count), which point
    // into the bytes, come to point there. The texts of slots from `kept` on, whose rows the
    // column does not take, count as stale.
    void TakeHeapTexts(std::string_view bytes, std::uint64_t* slots, std::size_t count, std::size_t kept);

    // Bytes held: slots, heap and unused capacity.
    std::size_t AllocatedBytes() const;
    // Bytes held beyond the texts kept in the heap (slots, unused capacity, stale heap text).
    std::size_t OverheadBytes() const;

    // The store's revision at this column's last change; no other column of the store has it.
    std::uint64_t Revision() const { return revision_; }
    void SetRevision(std::uint64_t revision) { revision_ = revision; }

private:
    friend class RowBlock;
    friend class RowFill;
    using Slot = std::uint64_t;
    static constexpr Slot kEmptySlot = 0x7FF0'0000'0000'0000ULL;  // an inline text of length 0

    // The slot of a row, with a slot of its own or not; an empty one outside the column.
    Slot SlotAt(std::size_t row) const;
    // The slot of a row of the tail, kept without one.
    Slot TailSlot(std::size_t row) const;
    // Gives the rows of the tail before `end` their slots, before the slots are changed or moved.
    void StoreTail(std::size_t end);
    // Whether the rows [first, end) lie in a tail of empty rows.
    bool InEmptyTail(std::size_t first, std::size_t end) const {
        return !tailNumbered_ && first >= slots_.size() && end <= Size();
    }
    // Puts the slot of a cell being set into row (< Size()), in the place of the one it had.
    void Put(std::size_t row, Slot fresh);
    std::string_view HeapText(Slot slot) const;
    // The slot of a text appended to the heap, a column's or a RowBlock's.
    static Slot HeapSlot(std::string& heap, std::string_view text);
    static Slot TextSlot(std::string& heap, std::string_view text);
    // What NumberSlot reads of a text before it looks at the column: nothing when no column holds
    // the text as a double.
    struct DoubleForm {
        char Separator = 0;
        bool Exponent = false;
    };
    static std::optional<DoubleForm> DoubleFormOf(std::string_view text);
    // The slot of a number cell, or nothing when the text is not exactly a number's text.
    std::optional<Slot> NumberSlot(std::string_view text);
    // The slot of a cell's text as this column holds it: its number's, else a text's in `heap`
    // (the column's own or a RowBlock's), which gains bytes only for a text.
    Slot CellSlot(std::string& heap, std::string_view text);
    void ReleaseHeapText(Slot slot);
    void CompactIfWasteful();

    // The slots of a column's rows, as many as rows the column has, or room for them.
    using Slots = std::vector<Slot, io::UnsetElementAllocator<Slot>>;

    Slots slots_;
    // The last rows, after those with a slot, have none: they hold their row numbers when
    // tailNumbered_ (NumberRows), else nothing.
    std::size_t tailRows_ = 0;
    bool tailNumbered_ = false;
    std::string heap_;
    std::size_t staleBytes_ = 0;
    std::uint64_t revision_ = 0;
    // The decimal separator of the column's cells held as doubles ('.' or ','; 0 while none
    // has one): their text is written with it.
    char doubleSeparator_ = 0;
};

// Cells of rows to be added below a grid's last row, built on any thread: numbers and texts go
// straight into their slots (a longer text into the block's own heap for its column, which the
// column takes in with the rows), and the cells whose slot depends on the rest of their column,
// those that may be a double's text, wait in the block for GridStore::AppendRows or
// RowFill::Take. A block made by RowFill writes its slots into the grid itself; any other holds
// them until they are appended.
class RowBlock {
public:
    // Rows of empty cells, held by the block.
    RowBlock(std::size_t cols, std::size_t rows);

    std::size_t ColCount() const { return cols_; }
    std::size_t RowCount() const { return rows_; }
    // Rows count from the block's first; cells outside the block are not set, and those not set
    // are empty.
    void Set(std::size_t col, std::size_t row, std::string_view text);
    void Set(std::size_t col, std::size_t row, const PlainDecimal& number);

private:
    friend class GridStore;
    friend class RowFill;
    using Slot = std::uint64_t;
    // Rows [first, first + rows) of the room of a RowFill's columns: the block's cells are theirs.
    RowBlock(std::span<CellColumn::Slots> rooms, std::size_t first, std::size_t rows);
    // Writes the slot of a cell. In place, a column's slots are written from the block's first row
    // on only up to its last cell that is not empty; the rows below it are empty without being
    // written, so that a column without cells takes no memory.
    void Put(std::size_t col, std::size_t row, Slot slot);
    // No rows and no memory held, once the grid has taken the cells.
    void Release();
    std::string& HeapOf(std::size_t col);
    // The bytes of the column's texts in the block's heap; empty without any.
    std::string_view HeapBytes(std::size_t col) const { return heaps_.empty() ? std::string_view() : heaps_[col]; }
    // A cell left for the column, its text at Offset in texts_.
    struct Waiting {
        std::size_t Col;
        std::size_t Row;
        std::size_t Offset;
        std::size_t Size;
    };

    std::size_t cols_;
    std::size_t rows_;
    std::vector<Slot> slots_;  // column by column, unless the block writes into a grid
    std::vector<Slot*> inPlace_;  // the slot of each column's first row, when it does
    std::size_t firstRow_ = 0;    // the grid's row that is the block's first, when it does
    std::vector<std::size_t> written_;  // then by column: the rows from the first whose slots are written
    std::vector<Waiting> waiting_;
    std::string texts_;
    std::vector<std::string> heaps_;  // by column, once a column has a text for its heap
};

class GridStore {
public:
    GridStore(std::size_t cols = 0, std::size_t rows = 0) { SetSize(cols, rows); }

    std::size_t ColCount() const { return columns_.size(); }
    std::size_t RowCount() const { return rows_; }

    // Reading outside the grid gives "" and writing there does nothing.
    CellText Get(std::size_t col, std::size_t row) const;
    std::optional<double> StoredNumber(std::size_t col, std::size_t row) const;
    void StoredNumbers(std::size_t col, std::size_t first, std::size_t count, double* numbers) const;
    std::vector<std::size_t> TextRows(std::size_t col, std::size_t first, std::size_t count) const;
    void Set(std::size_t col, std::size_t row, std::string_view text);
    void Set(std::size_t col, std::size_t row, const PlainDecimal& number);
    std::optional<PlainDecimal> StoredDecimal(std::size_t col, std::size_t row) const;
    void StoredDecimals(std::size_t col, std::size_t first, std::size_t count, std::optional<PlainDecimal>* decimals) const;
    // Adds the block's rows below the last row, their cells as Set in the order of the rows would
    // have made them. A block of another number of columns adds nothing.
    void AppendRows(RowBlock&& block);
    // Sets the cells of a block of one column into column col from row first on, as Set of one
    // cell after the other would have made them; rows beyond the last are left out.
    void SetColumnRows(std::size_t col, std::size_t first, RowBlock&& block);

    void SetSize(std::size_t cols, std::size_t rows);
    void InsertRows(std::size_t at, std::size_t count);
    void DeleteRows(std::size_t at, std::size_t count);
    void InsertCols(std::size_t at, std::size_t count);
    void DeleteCols(std::size_t at, std::size_t count);
    void MoveCol(std::size_t from, std::size_t to);
    void MoveRow(std::size_t from, std::size_t to);
    // Cells (toCol, toRow..) become copies of cells (fromCol, fromRow..) of another store, count of
    // them; rows beyond either grid are left out.
    void CopyCells(const GridStore& from, std::size_t fromCol, std::size_t fromRow, std::size_t toCol, std::size_t toRow,
                   std::size_t count);
    // Row first + i becomes the row that was row sources[i], in every column; sources hold each
    // row of the range [first, first + sources.size()) once.
    void ReorderRows(std::size_t first, std::span<const std::size_t> sources);
    void ClearCol(std::size_t col);
    // Rows first.. of the column hold their row numbers (CellColumn::NumberRows); a change only
    // when a text changed.
    void NumberRows(std::size_t col, std::size_t first);

    // Grows with every change to a cell or to the shape.
    std::uint64_t Revision() const { return revision_; }
    // The revision at the column's last change: it differs from that of every other column and
    // from the column's own before any change. 0 outside the grid.
    std::uint64_t ColumnRevision(std::size_t col) const { return col < columns_.size() ? columns_[col].Revision() : 0; }

    std::size_t AllocatedBytes() const;
    std::size_t OverheadBytes() const;

private:
    friend class RowFill;
    // Marks the columns [first, last) changed, each with a revision of its own.
    void Touch(std::size_t first, std::size_t last);
    // Puts the cells of a block that wait on their columns, its first row being row `first`.
    void SetWaitingCells(const RowBlock& block, std::size_t first);

    std::vector<CellColumn> columns_;
    std::size_t rows_ = 0;
    std::uint64_t revision_ = 0;
};

// Rows added below a grid's last row and filled in place, in blocks on any threads: their
// cells are written where the grid will keep them, with no copy. The fill makes room for all the
// rows of every column at once, without taking memory for them before their blocks write cells
// into them; each row belongs to one Block, and Take, called for the blocks in the order of their
// rows, puts in the cells that wait on their columns. Finish takes the blocks' heap texts into
// their columns and adds the rows to the grid, which must not be read or changed otherwise before
// then: a column keeps its room up to its last cell that is not empty, and the empty rows below
// it, all of them in a column without cells, take none. A fill that is not finished leaves the
// grid's rows as they were.
class RowFill {
public:
    RowFill(GridStore& grid, std::size_t rows);
    RowFill(const RowFill&) = delete;
    RowFill& operator=(const RowFill&) = delete;

    // Rows [first, first + count) of those added (counted from the first of them), empty.
    RowBlock Block(std::size_t first, std::size_t count);
    void Take(RowBlock&& block);
    void Finish();

private:
    // The heaps of a block taken, with the rows whose slots point into them.
    struct TakenHeaps {
        std::size_t FirstRow;  // the grid's row
        std::size_t Rows;
        std::vector<std::string> Heaps;  // by column
    };
    // The bytes of the blocks' heaps that each column takes in; throws when a column cannot.
    std::vector<std::size_t> HeapBytesTaken() const;
    // The columns' rooms become their slots, those of the grid's rows put in first.
    void TakeRooms();
    // Each column takes in the texts of the blocks' heaps, the columns side by side on the worker
    // threads, each in the order of the blocks.
    void TakeHeaps(const std::vector<std::size_t>& added);

    GridStore& grid_;
    std::size_t rows_;
    bool finished_ = false;
    // By column: room for the slots of the grid's rows and of those added, and how far from the
    // first its slots are written.
    std::vector<CellColumn::Slots> rooms_;
    std::vector<std::size_t> filled_;
    std::vector<TakenHeaps> taken_;
};

}  // namespace tesmora::ui
