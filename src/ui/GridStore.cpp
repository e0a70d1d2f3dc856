#include "ui/GridStore.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace tesmora::ui {

namespace {
constexpr std::size_t kCompactThreshold = 64 * 1024;
constexpr std::uint32_t kMaxHeapLength = 0x7FFFFFFF;

template <typename T>
void MoveElement(std::vector<T>& items, std::size_t from, std::size_t to) {
    if (from == to || from >= items.size() || to >= items.size()) return;
    if (from < to) {
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(from), items.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    items.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        std::rotate(items.begin() + static_cast<std::ptrdiff_t>(to), items.begin() + static_cast<std::ptrdiff_t>(from),
                    items.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    }
}
}  // namespace

std::uint32_t CellColumn::HeapOffset(const Slot& slot) {
    std::uint32_t offset;
    std::memcpy(&offset, slot.raw, 4);
    return offset;
}

std::uint32_t CellColumn::HeapLength(const Slot& slot) {
    std::uint32_t length = static_cast<std::uint32_t>(slot.raw[4]) | (static_cast<std::uint32_t>(slot.raw[5]) << 8) |
                           (static_cast<std::uint32_t>(slot.raw[6]) << 16) | (static_cast<std::uint32_t>(slot.raw[7]) << 24);
    return length;
}

std::string_view CellColumn::Get(std::size_t row) const {
    if (row >= slots_.size()) return {};
    const Slot& slot = slots_[row];
    if (IsInline(slot)) return {reinterpret_cast<const char*>(slot.raw), static_cast<std::size_t>(slot.raw[7] & 0x7F)};
    return {heap_.data() + HeapOffset(slot), HeapLength(slot)};
}

void CellColumn::ReleaseHeapText(const Slot& slot) {
    if (!IsInline(slot)) staleBytes_ += HeapLength(slot);
}

void CellColumn::Set(std::size_t row, std::string_view text) {
    if (row >= slots_.size()) return;
    Slot& slot = slots_[row];
    ReleaseHeapText(slot);
    Slot fresh;
    if (text.size() <= kInlineMax) {
        // An empty view may point nowhere, and memcpy must not be given a null source.
        if (!text.empty()) std::memcpy(fresh.raw, text.data(), text.size());
        fresh.raw[7] = static_cast<unsigned char>(0x80 | text.size());
    } else {
        if (text.size() > kMaxHeapLength || heap_.size() + text.size() > 0xFFFFFFFFull) {
            throw std::length_error("cell text too long for its column");
        }
        auto offset = static_cast<std::uint32_t>(heap_.size());
        auto length = static_cast<std::uint32_t>(text.size());
        heap_.append(text);
        std::memcpy(fresh.raw, &offset, 4);
        for (int i = 0; i < 4; ++i) fresh.raw[4 + i] = static_cast<unsigned char>((length >> (8 * i)) & 0xFF);
    }
    slot = fresh;
    CompactIfWasteful();
}

void CellColumn::CompactIfWasteful() {
    if (staleBytes_ < kCompactThreshold || staleBytes_ * 2 < heap_.size()) return;
    std::string packed;
    packed.reserve(heap_.size() - staleBytes_);
    for (Slot& slot : slots_) {
        if (IsInline(slot)) continue;
        auto offset = static_cast<std::uint32_t>(packed.size());
        packed.append(heap_, HeapOffset(slot), HeapLength(slot));
        std::memcpy(slot.raw, &offset, 4);
    }
    heap_.swap(packed);
    staleBytes_ = 0;
}

void CellColumn::Reserve(std::size_t rows) {
    // Grow by an eighth rather than doubling: a million-row column should not carry a million spare slots.
    if (rows > slots_.capacity()) slots_.reserve(std::max(rows, slots_.size() + slots_.size() / 8));
}

void CellColumn::Resize(std::size_t rows) {
    Reserve(rows);
    slots_.resize(rows);
}

void CellColumn::Insert(std::size_t at, std::size_t count) {
    at = std::min(at, slots_.size());
    Reserve(slots_.size() + count);
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), count, Slot{});
}

void CellColumn::Erase(std::size_t at, std::size_t count) {
    if (at >= slots_.size()) return;
    count = std::min(count, slots_.size() - at);
    for (std::size_t i = at; i < at + count; ++i) ReleaseHeapText(slots_[i]);
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at), slots_.begin() + static_cast<std::ptrdiff_t>(at + count));
    CompactIfWasteful();
}

void CellColumn::Move(std::size_t from, std::size_t to) { MoveElement(slots_, from, to); }

std::size_t CellColumn::TextBytes() const {
    std::size_t total = 0;
    for (std::size_t row = 0; row < slots_.size(); ++row) total += Get(row).size();
    return total;
}

std::size_t CellColumn::OverheadBytes() const {
    std::size_t allocated = sizeof(CellColumn) + slots_.capacity() * sizeof(Slot) + heap_.capacity();
    return allocated - TextBytes();
}

std::string_view GridStore::Get(std::size_t col, std::size_t row) const {
    return col < columns_.size() ? columns_[col].Get(row) : std::string_view();
}

void GridStore::Set(std::size_t col, std::size_t row, std::string_view text) {
    if (col >= columns_.size() || row >= rows_) return;
    columns_[col].Set(row, text);
    ++revision_;
}

void GridStore::SetSize(std::size_t cols, std::size_t rows) {
    columns_.resize(cols, CellColumn(rows_));
    for (CellColumn& column : columns_) column.Resize(rows);
    rows_ = rows;
    ++revision_;
}

void GridStore::InsertRows(std::size_t at, std::size_t count) {
    at = std::min(at, rows_);
    for (CellColumn& column : columns_) column.Insert(at, count);
    rows_ += count;
    ++revision_;
}

void GridStore::DeleteRows(std::size_t at, std::size_t count) {
    if (at >= rows_) return;
    count = std::min(count, rows_ - at);
    for (CellColumn& column : columns_) column.Erase(at, count);
    rows_ -= count;
    ++revision_;
}

void GridStore::InsertCols(std::size_t at, std::size_t count) {
    at = std::min(at, columns_.size());
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at), count, CellColumn(rows_));
    ++revision_;
}

void GridStore::DeleteCols(std::size_t at, std::size_t count) {
    if (at >= columns_.size()) return;
    count = std::min(count, columns_.size() - at);
    columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(at),
                   columns_.begin() + static_cast<std::ptrdiff_t>(at + count));
    ++revision_;
}

void GridStore::MoveCol(std::size_t from, std::size_t to) {
    MoveElement(columns_, from, to);
    ++revision_;
}

void GridStore::MoveRow(std::size_t from, std::size_t to) {
    for (CellColumn& column : columns_) column.Move(from, to);
    ++revision_;
}

void GridStore::ClearCol(std::size_t col) {
    if (col >= columns_.size()) return;
    columns_[col] = CellColumn(rows_);
    ++revision_;
}

std::size_t GridStore::OverheadBytes() const {
    std::size_t total = sizeof(GridStore) + columns_.capacity() * sizeof(CellColumn);
    for (const CellColumn& column : columns_) total += column.OverheadBytes() - sizeof(CellColumn);
    return total;
}

std::size_t GridStore::TextBytes() const {
    std::size_t total = 0;
    for (const CellColumn& column : columns_) total += column.TextBytes();
    return total;
}

}  // namespace tesmora::ui
