#pragma once
// Cell storage of the string grids, and so of the data table: up to a million cases by a
// thousand variables. Each column keeps an 8-byte slot per cell; texts of up to 7 bytes live in
// the slot itself and longer ones in the column's character heap, so a cell costs no heap
// allocation of its own.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::ui {

class CellColumn {
public:
    explicit CellColumn(std::size_t rows = 0) : slots_(rows) {}

    std::size_t Size() const { return slots_.size(); }
    // The view stays valid until the column is next changed.
    std::string_view Get(std::size_t row) const;
    void Set(std::size_t row, std::string_view text);
    void Resize(std::size_t rows);
    void Insert(std::size_t at, std::size_t count);
    void Erase(std::size_t at, std::size_t count);
    void Move(std::size_t from, std::size_t to);

    // Bytes held beyond the cell texts themselves (slots, unused capacity, stale heap text).
    std::size_t OverheadBytes() const;
    std::size_t TextBytes() const;

private:
    // Inline: bytes 0..6 hold the text, byte 7 is 0x80 | length. Heap: a 32-bit offset and a
    // 31-bit length, so byte 7 (the length's high byte) stays below 0x80.
    struct Slot {
        unsigned char raw[8] = {0, 0, 0, 0, 0, 0, 0, 0x80};
    };
    static constexpr std::size_t kInlineMax = 7;

    static bool IsInline(const Slot& slot) { return (slot.raw[7] & 0x80) != 0; }
    static std::uint32_t HeapOffset(const Slot& slot);
    static std::uint32_t HeapLength(const Slot& slot);
    void ReleaseHeapText(const Slot& slot);
    void CompactIfWasteful();
    void Reserve(std::size_t rows);

    std::vector<Slot> slots_;
    std::string heap_;
    std::size_t staleBytes_ = 0;
};

class GridStore {
public:
    GridStore(std::size_t cols = 0, std::size_t rows = 0) { SetSize(cols, rows); }

    std::size_t ColCount() const { return columns_.size(); }
    std::size_t RowCount() const { return rows_; }

    // Reading outside the grid gives "" and writing there does nothing.
    std::string_view Get(std::size_t col, std::size_t row) const;
    void Set(std::size_t col, std::size_t row, std::string_view text);

    void SetSize(std::size_t cols, std::size_t rows);
    void InsertRows(std::size_t at, std::size_t count);
    void DeleteRows(std::size_t at, std::size_t count);
    void InsertCols(std::size_t at, std::size_t count);
    void DeleteCols(std::size_t at, std::size_t count);
    void MoveCol(std::size_t from, std::size_t to);
    void MoveRow(std::size_t from, std::size_t to);
    void ClearCol(std::size_t col);

    // Grows by one with every change to a cell or to the shape.
    std::uint64_t Revision() const { return revision_; }

    std::size_t OverheadBytes() const;
    std::size_t TextBytes() const;

private:
    std::vector<CellColumn> columns_;
    std::size_t rows_ = 0;
    std::uint64_t revision_ = 0;
};

}  // namespace tesmora::ui
