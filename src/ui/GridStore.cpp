#include "ui/GridStore.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "io/OrderedBlocks.hpp"

namespace tesmora::ui {

static_assert(std::endian::native == std::endian::little, "an inline text lies in the low bytes of its slot");

namespace {

using Slot = std::uint64_t;

// Slots whose exponent bits are all ones; every other slot is a double.
constexpr Slot kExponentBits = 0x7FF0'0000'0000'0000ULL;
constexpr Slot kTopBit = 1ULL << 63;
// Plain decimals: bit 51 set; bit 63 the sign, bit 50 a decimal comma, bits 46..49 the decimal
// places, bits 0..45 the digits as a whole number.
constexpr Slot kDecimalFlag = 1ULL << 51;
constexpr Slot kCommaBit = 1ULL << 50;
constexpr int kPlacesShift = 46;
constexpr Slot kDigitsLimit = PlainDecimal::kDigitsLimit;
static_assert(kDigitsLimit == 1ULL << kPlacesShift);
// Texts: bit 51 clear. Inline (bit 63 clear): the bytes in bits 0..47, the length in bits
// 48..50. Heap (bit 63 set): the offset in bits 0..31, the length in bits 32..50; the longest
// length value says that the text's length stands in the 4 bytes before it.
constexpr std::size_t kInlineMax = 6;
constexpr int kInlineLengthShift = 48;
constexpr int kHeapLengthShift = 32;
constexpr Slot kHeapLengthMask = 0x7FFFF;
constexpr std::uint32_t kLengthPrefixed = 0x7FFFF;
constexpr std::size_t kCompactThreshold = 64 * 1024;
constexpr std::size_t kHeapLimit = 0xFFFF'FFFFULL;  // heap offsets have 32 bits

// Throws when a heap of heapSize bytes cannot take `added` more.
void CheckHeapRoom(std::size_t heapSize, std::size_t added) {
    if (heapSize > kHeapLimit || added > kHeapLimit - heapSize) {
        throw std::length_error("cell text too long for its column");
    }
}

bool IsDouble(Slot slot) { return (slot & kExponentBits) != kExponentBits; }
bool IsDecimal(Slot slot) { return !IsDouble(slot) && (slot & kDecimalFlag) != 0; }
bool IsHeapText(Slot slot) { return !IsDouble(slot) && (slot & (kDecimalFlag | kTopBit)) == kTopBit; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == '.' || c == ','; }

Slot DecimalSlotOf(const PlainDecimal& number) {
    Slot slot = kExponentBits | kDecimalFlag | number.Digits | (static_cast<Slot>(number.Places) << kPlacesShift);
    if (number.Negative) slot |= kTopBit;
    if (number.Comma && number.Places > 0) slot |= kCommaBit;
    return slot;
}

// A text of up to kInlineMax bytes.
Slot InlineTextSlot(std::string_view text) {
    Slot slot = kExponentBits | (static_cast<Slot>(text.size()) << kInlineLengthShift);
    // An empty view may point nowhere, and memcpy must not be given a null source.
    if (!text.empty()) std::memcpy(&slot, text.data(), text.size());
    return slot;
}

PlainDecimal PlainDecimalOf(Slot slot) {
    return {slot & (kDigitsLimit - 1), static_cast<int>((slot >> kPlacesShift) & 0xF), (slot & kTopBit) != 0,
            (slot & kCommaBit) != 0};
}

double DecimalValue(Slot slot) { return PlainDecimalValue(PlainDecimalOf(slot)); }

Slot RowNumberSlot(std::size_t row) { return DecimalSlotOf(PlainDecimal{row}); }

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// A double's shortest general form of up to 15 significant digits, with the given separator.
std::size_t WriteDouble(double value, char separator, char* out, std::size_t capacity) {
    auto written = std::to_chars(out, out + capacity, value, std::chars_format::general, 15);
    const auto count = static_cast<std::size_t>(written.ptr - out);
    if (separator == ',') std::replace(out, out + count, '.', ',');
    return count;
}

template <typename Items>
void MoveElement(Items& items, std::size_t from, std::size_t to) {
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

namespace {

// Writes the last two digits of `digits` just before `at` and drops them.
char* WriteLastTwoDigits(std::uint64_t& digits, char* at) {
    at -= 2;
    std::memcpy(at, kDigitPairs + 2 * (digits % 100), 2);
    digits /= 100;
    return at;
}

}  // namespace

std::size_t WritePlainDecimal(const PlainDecimal& number, char* out) {
    // The text is written in place from its last digit backwards, two digits at a time: the
    // places, their separator, then the whole part ("0" when the places take every digit).
    const std::size_t length = PlainDecimalLength(number);
    char* at = out + length;
    std::uint64_t digits = number.Digits;
    if (number.Places > 0) {
        int places = number.Places;
        for (; places >= 2; places -= 2) at = WriteLastTwoDigits(digits, at);
        if (places == 1) {
            *--at = static_cast<char>('0' + digits % 10);
            digits /= 10;
        }
        *--at = number.Comma ? ',' : '.';
    }
    while (digits >= 100) at = WriteLastTwoDigits(digits, at);
    if (digits >= 10) {
        at = WriteLastTwoDigits(digits, at);
    } else {
        *--at = static_cast<char>('0' + digits);
    }
    if (number.Negative) *--at = '-';
    return length;
}

bool IsShortestNumberForm(std::string_view text) {
    std::size_t pos = text.starts_with('-') ? 1 : 0;
    const std::size_t intStart = pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    const std::size_t intDigits = pos - intStart;
    if (intDigits == 0 || intDigits > 15 || (intDigits > 1 && text[intStart] == '0')) return false;
    if (pos == text.size()) return true;
    if (!IsSeparator(text[pos])) return false;
    const std::size_t fracStart = ++pos;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
    const std::size_t fracDigits = pos - fracStart;
    if (pos != text.size() || fracDigits == 0 || text.back() == '0') return false;
    if (text[intStart] != '0') return intDigits + fracDigits <= 15;
    std::size_t leadingZeros = 0;
    while (text[fracStart + leadingZeros] == '0') ++leadingZeros;
    return leadingZeros <= 3 && fracDigits - leadingZeros <= 15;
}

CellText& CellText::operator=(const CellText& other) {
    if (this == &other) return *this;
    size_ = other.size_;
    if (other.data_ == other.buffer_) {
        std::memcpy(buffer_, other.buffer_, kCapacity);
        data_ = buffer_;
    } else {
        data_ = other.data_;
    }
    return *this;
}

std::string_view CellColumn::HeapText(Slot slot) const {
    const auto offset = static_cast<std::size_t>(slot & 0xFFFF'FFFFULL);
    const auto length = static_cast<std::uint32_t>((slot >> kHeapLengthShift) & kHeapLengthMask);
    if (length != kLengthPrefixed) return {heap_.data() + offset, length};
    std::uint32_t prefixed;
    std::memcpy(&prefixed, heap_.data() + offset, sizeof prefixed);
    return {heap_.data() + offset + sizeof prefixed, prefixed};
}

CellColumn::Slot CellColumn::TailSlot(std::size_t row) const { return tailNumbered_ ? RowNumberSlot(row) : kEmptySlot; }

CellColumn::Slot CellColumn::SlotAt(std::size_t row) const {
    if (row < slots_.size()) return slots_[row];
    return row < Size() ? TailSlot(row) : kEmptySlot;
}

void CellColumn::StoreTail(std::size_t end) {
    end = std::min(end, Size());
    const std::size_t first = slots_.size();
    if (end <= first) return;
    // Grown by an eighth as Reserve grows, but never past the column's rows.
    if (end > slots_.capacity()) slots_.reserve(std::min(Size(), std::max(end, first + first / 8)));
    for (std::size_t row = first; row < end; ++row) slots_.push_back(TailSlot(row));
    tailRows_ -= end - first;
}

bool CellColumn::NumberRows(std::size_t first) {
    if (first >= Size() || (tailNumbered_ && first >= slots_.size())) return false;
    // The empty rows before `first` stay empty; those from it on come to hold their numbers.
    StoreTail(first);
    bool changed = !tailNumbered_ && tailRows_ > 0;
    for (std::size_t row = first; row < slots_.size(); ++row) {
        const Slot slot = slots_[row];
        if (slot == RowNumberSlot(row)) continue;
        changed = changed || Get(row) != std::to_string(row);
        ReleaseHeapText(slot);
    }
    tailRows_ += slots_.size() - first;
    tailNumbered_ = true;
    slots_.resize(first);
    slots_.shrink_to_fit();
    CompactIfWasteful();
    return changed;
}

CellText CellColumn::Get(std::size_t row) const {
    CellText text;
    if (row >= Size()) return text;
    const Slot slot = SlotAt(row);
    if (IsDouble(slot)) {
        text.size_ = WriteDouble(std::bit_cast<double>(slot), doubleSeparator_, text.buffer_, CellText::kCapacity);
    } else if (IsDecimal(slot)) {
        text.size_ = WritePlainDecimal(PlainDecimalOf(slot), text.buffer_);
    } else if (IsHeapText(slot)) {
        const std::string_view kept = HeapText(slot);
        text.data_ = kept.data();
        text.size_ = kept.size();
    } else if (row < slots_.size()) {
        // An inline text; a row of the tail holds none but the empty one.
        text.data_ = reinterpret_cast<const char*>(&slots_[row]);
        text.size_ = static_cast<std::size_t>((slot >> kInlineLengthShift) & 0x7);
    }
    return text;
}

std::optional<double> CellColumn::StoredNumber(std::size_t row) const {
    const Slot slot = SlotAt(row);
    if (IsDouble(slot)) return std::bit_cast<double>(slot);
    if (IsDecimal(slot)) return DecimalValue(slot);
    return std::nullopt;
}

void CellColumn::StoredNumbers(std::size_t first, std::size_t count, double* numbers) const {
    const auto numberOf = [](Slot slot) {
        return IsDouble(slot)    ? std::bit_cast<double>(slot)
               : IsDecimal(slot) ? DecimalValue(slot)
                                 : std::numeric_limits<double>::quiet_NaN();
    };
    // The rows with slots straight from the slots, the rows of the tail and those beyond after them.
    const std::size_t withSlots = first < slots_.size() ? std::min(count, slots_.size() - first) : 0;
    const Slot* slots = slots_.data() + first;
    for (std::size_t i = 0; i < withSlots; ++i) numbers[i] = numberOf(slots[i]);
    for (std::size_t i = withSlots; i < count; ++i) numbers[i] = numberOf(SlotAt(first + i));
}

std::vector<std::size_t> CellColumn::TextRows(std::size_t first, std::size_t count) const {
    // Text is rare among numbers: a run of slots is looked at one by one only when it has some.
    // The rows of the tail after the slots hold numbers or nothing.
    constexpr std::size_t kRun = 64;
    const auto isText = [](Slot slot) { return !IsDouble(slot) && (slot & kDecimalFlag) == 0 && slot != kEmptySlot; };
    std::vector<std::size_t> rows;
    const Slot* slots = slots_.data();
    const std::size_t end = first < slots_.size() ? first + std::min(count, slots_.size() - first) : first;
    for (std::size_t run = first; run < end; run += kRun) {
        const std::size_t runEnd = std::min(end, run + kRun);
        bool any = false;
        for (std::size_t row = run; row < runEnd; ++row) any |= isText(slots[row]);
        if (!any) continue;
        for (std::size_t row = run; row < runEnd; ++row)
            if (isText(slots[row])) rows.push_back(row);
    }
    return rows;
}

std::optional<CellColumn::DoubleForm> CellColumn::DoubleFormOf(std::string_view text) {
    if (text.empty() || text.size() > CellText::kCapacity) return std::nullopt;
    DoubleForm form;
    for (char c : text) {
        if (IsSeparator(c)) {
            if (form.Separator != 0) return std::nullopt;
            form.Separator = c;
        } else if (c == 'e' || c == 'E') {
            form.Exponent = true;
        } else if (!IsDigit(c) && c != '-' && c != '+') {
            return std::nullopt;
        }
    }
    // Without an exponent, only the shortest general form is that form of its double (any 15
    // significant digits come back from it); with one, the double's form is written and compared.
    if (!form.Exponent && !IsShortestNumberForm(text)) return std::nullopt;
    return form;
}

std::optional<CellColumn::Slot> CellColumn::NumberSlot(std::string_view text) {
    if (std::optional<PlainDecimal> decimal = ReadPlainDecimal(text)) return DecimalSlotOf(*decimal);
    const std::optional<DoubleForm> form = DoubleFormOf(text);
    if (!form) return std::nullopt;
    const auto [separator, exponent] = *form;
    if (separator != 0 && doubleSeparator_ != 0 && separator != doubleSeparator_) return std::nullopt;
    char buffer[CellText::kCapacity];
    std::memcpy(buffer, text.data(), text.size());
    std::replace(buffer, buffer + text.size(), ',', '.');
    double value = 0;
    const auto [end, error] = std::from_chars(buffer, buffer + text.size(), value);
    if (error != std::errc() || end != buffer + text.size() || !std::isfinite(value)) return std::nullopt;
    if (exponent && (WriteDouble(value, separator, buffer, sizeof buffer) != text.size() ||
                     std::memcmp(buffer, text.data(), text.size()) != 0)) {
        return std::nullopt;
    }
    if (separator != 0) doubleSeparator_ = separator;
    return std::bit_cast<Slot>(value);
}

CellColumn::Slot CellColumn::HeapSlot(std::string& heap, std::string_view text) {
    const bool prefixed = text.size() >= kLengthPrefixed;
    CheckHeapRoom(heap.size(), text.size() + (prefixed ? sizeof(std::uint32_t) : 0));
    const auto offset = static_cast<Slot>(heap.size());
    if (prefixed) {
        const auto length = static_cast<std::uint32_t>(text.size());
        heap.append(reinterpret_cast<const char*>(&length), sizeof length);
    }
    heap.append(text);
    const Slot length = prefixed ? kLengthPrefixed : text.size();
    return kExponentBits | kTopBit | (length << kHeapLengthShift) | offset;
}

CellColumn::Slot CellColumn::TextSlot(std::string& heap, std::string_view text) {
    return text.size() > kInlineMax ? HeapSlot(heap, text) : InlineTextSlot(text);
}

CellColumn::Slot CellColumn::CellSlot(std::string& heap, std::string_view text) {
    const std::optional<Slot> number = NumberSlot(text);
    return number ? *number : TextSlot(heap, text);
}

void CellColumn::ReleaseHeapText(Slot slot) {
    if (!IsHeapText(slot)) return;
    const std::size_t length = HeapText(slot).size();
    staleBytes_ += length + (length >= kLengthPrefixed ? sizeof(std::uint32_t) : 0);
}

void CellColumn::Set(std::size_t row, std::string_view text) {
    if (row >= Size()) return;
    Put(row, CellSlot(heap_, text));
}

void CellColumn::Set(std::size_t row, const PlainDecimal& number) {
    if (row >= Size()) return;
    Put(row, DecimalSlotOf(number));
}

void CellColumn::Put(std::size_t row, Slot fresh) {
    if (row >= slots_.size()) {
        // A row of the tail given what it holds stays without a slot. (A text's slot is never a
        // number's, nor is a heap text's empty, so no heap text is left behind.)
        if (fresh == TailSlot(row)) return;
        StoreTail(row + 1);
    }
    ReleaseHeapText(slots_[row]);
    slots_[row] = fresh;
    CompactIfWasteful();
}

std::optional<PlainDecimal> CellColumn::StoredDecimal(std::size_t row) const {
    const Slot slot = SlotAt(row);
    if (!IsDecimal(slot)) return std::nullopt;
    return PlainDecimalOf(slot);
}

void CellColumn::StoredDecimals(std::size_t first, std::size_t count, std::optional<PlainDecimal>* decimals) const {
    for (std::size_t i = 0; i < count; ++i) {
        decimals[i] = StoredDecimal(first + i);
    }
}

void CellColumn::CompactIfWasteful() {
    if (staleBytes_ < kCompactThreshold || staleBytes_ * 2 < heap_.size()) return;
    std::string kept;
    kept.swap(heap_);
    heap_.reserve(kept.size() - staleBytes_);
    staleBytes_ = 0;
    for (Slot& slot : slots_) {
        if (!IsHeapText(slot)) continue;
        const auto offset = static_cast<std::size_t>(slot & 0xFFFF'FFFFULL);
        const auto length = static_cast<std::size_t>((slot >> kHeapLengthShift) & kHeapLengthMask);
        std::size_t bytes = length;
        if (length == kLengthPrefixed) {
            std::uint32_t prefixed;
            std::memcpy(&prefixed, kept.data() + offset, sizeof prefixed);
            bytes = sizeof prefixed + prefixed;
        }
        slot = (slot & ~0xFFFF'FFFFULL) | static_cast<Slot>(heap_.size());
        heap_.append(kept, offset, bytes);
    }
}

void CellColumn::Reserve(std::size_t rows) {
    // Grow by an eighth rather than doubling: a million-row column should not carry a million spare slots.
    if (rows > slots_.capacity()) slots_.reserve(std::max(rows, slots_.size() + slots_.size() / 8));
}

void CellColumn::Resize(std::size_t rows) {
    if (rows < Size()) {
        Erase(rows, Size() - rows);
        return;
    }
    // The rows added are empty, after the numbers of a numbered tail given their slots.
    if (tailNumbered_) StoreTail(Size());
    tailNumbered_ = false;
    tailRows_ += rows - Size();
}

void CellColumn::Insert(std::size_t at, std::size_t count) {
    at = std::min(at, Size());
    if (InEmptyTail(at, at)) {
        tailRows_ += count;
        return;
    }
    // The numbers of the rows below would move with them.
    if (tailNumbered_) StoreTail(Size());
    Reserve(slots_.size() + count);
    slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at), count, kEmptySlot);
}

void CellColumn::Erase(std::size_t at, std::size_t count) {
    if (at >= Size()) return;
    count = std::min(count, Size() - at);
    // The numbers of the rows below would move with them; the rows of the tail erased are fewer
    // rows of it.
    if (tailNumbered_ && at + count < Size()) StoreTail(Size());
    const std::size_t inTail = at + count > slots_.size() ? at + count - std::max(at, slots_.size()) : 0;
    tailRows_ -= inTail;
    count -= inTail;
    if (count == 0) return;
    for (std::size_t i = at; i < at + count; ++i) ReleaseHeapText(slots_[i]);
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at), slots_.begin() + static_cast<std::ptrdiff_t>(at + count));
    CompactIfWasteful();
}

void CellColumn::Move(std::size_t from, std::size_t to) {
    const std::size_t end = std::max(from, to) + 1;
    if (end > Size() || InEmptyTail(std::min(from, to), end)) return;
    StoreTail(end);
    MoveElement(slots_, from, to);
}

void CellColumn::CopyFrom(const CellColumn& from, std::size_t fromRow, std::size_t toRow, std::size_t count) {
    // Empty rows copied over empty rows change nothing.
    if (InEmptyTail(toRow, toRow + count) && from.InEmptyTail(fromRow, fromRow + count)) return;
    StoreTail(toRow + count);
    for (std::size_t i = 0; i < count; ++i) {
        const Slot slot = from.SlotAt(fromRow + i);
        Slot fresh = slot;
        if (IsHeapText(slot)) {
            fresh = HeapSlot(heap_, from.HeapText(slot));
        } else if (IsDouble(slot) && from.doubleSeparator_ != 0) {
            if (doubleSeparator_ == 0) doubleSeparator_ = from.doubleSeparator_;
            if (doubleSeparator_ != from.doubleSeparator_) {
                // Written with the other separator here; its text decides what it becomes.
                const CellText text = from.Get(fromRow + i);
                fresh = CellSlot(heap_, text);
            }
        }
        ReleaseHeapText(slots_[toRow + i]);
        slots_[toRow + i] = fresh;
    }
    CompactIfWasteful();
}

void CellColumn::Reorder(std::size_t first, std::span<const std::size_t> sources, std::vector<std::uint64_t>& moved) {
    if (InEmptyTail(first, first + sources.size())) return;
    StoreTail(first + sources.size());
    moved.clear();
    moved.reserve(sources.size());
    for (const std::size_t source : sources) moved.push_back(slots_[source]);
    std::copy(moved.begin(), moved.end(), slots_.begin() + static_cast<std::ptrdiff_t>(first));
}

void CellColumn::Append(const std::uint64_t* slots, std::size_t count) {
    StoreTail(Size());
    Reserve(slots_.size() + count);
    slots_.insert(slots_.end(), slots, slots + count);
}

void CellColumn::Overwrite(std::size_t first, const std::uint64_t* slots, std::size_t count) {
    StoreTail(first + count);
    for (std::size_t i = 0; i < count; ++i) {
        ReleaseHeapText(slots_[first + i]);
        slots_[first + i] = slots[i];
    }
    CompactIfWasteful();
}

void CellColumn::TakeHeapTexts(std::string_view bytes, Slot* slots, std::size_t count, std::size_t kept) {
    if (bytes.empty()) return;
    CheckHeapRoom(heap_.size(), bytes.size());
    // Within the limit, adding the base to a slot adds it to the offset alone.
    const auto base = static_cast<Slot>(heap_.size());
    heap_.append(bytes);
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsHeapText(slots[i])) continue;
        slots[i] += base;
        if (i >= kept) ReleaseHeapText(slots[i]);
    }
}

std::size_t CellColumn::AllocatedBytes() const {
    return sizeof(CellColumn) + slots_.capacity() * sizeof(Slot) + heap_.capacity();
}

std::size_t CellColumn::OverheadBytes() const { return AllocatedBytes() - (heap_.size() - staleBytes_); }

CellText GridStore::Get(std::size_t col, std::size_t row) const {
    return col < columns_.size() ? columns_[col].Get(row) : CellText();
}

RowBlock::RowBlock(std::size_t cols, std::size_t rows)
    : cols_(cols), rows_(rows), slots_(cols * rows, CellColumn::kEmptySlot) {}

RowBlock::RowBlock(std::span<CellColumn::Slots> rooms, std::size_t first, std::size_t rows)
    : cols_(rooms.size()), rows_(rows), firstRow_(first), written_(rooms.size(), 0) {
    inPlace_.reserve(cols_);
    for (CellColumn::Slots& room : rooms) inPlace_.push_back(room.data() + first);
}

void RowBlock::Put(std::size_t col, std::size_t row, Slot slot) {
    if (inPlace_.empty()) {
        slots_[col * rows_ + row] = slot;
        return;
    }
    Slot* const slots = inPlace_[col];
    std::size_t& written = written_[col];
    if (row >= written) {
        if (slot == CellColumn::kEmptySlot) return;
        std::fill(slots + written, slots + row, CellColumn::kEmptySlot);
        written = row + 1;
    }
    slots[row] = slot;
}

void RowBlock::Set(std::size_t col, std::size_t row, std::string_view text) {
    if (col >= cols_ || row >= rows_) return;
    if (std::optional<PlainDecimal> number = ReadPlainDecimal(text)) {
        Put(col, row, DecimalSlotOf(*number));
    } else if (!CellColumn::DoubleFormOf(text)) {
        // A text whatever else the column holds.
        Put(col, row, CellColumn::TextSlot(HeapOf(col), text));
    } else {
        // Empty until the column takes the text, which releases what the slot held before.
        Put(col, row, CellColumn::kEmptySlot);
        waiting_.push_back({col, row, texts_.size(), text.size()});
        texts_ += text;
    }
}

void RowBlock::Release() {
    rows_ = 0;
    // Swapped, not assigned: a string assigned an empty one keeps its room.
    std::vector<Slot>().swap(slots_);
    std::vector<Slot*>().swap(inPlace_);
    std::vector<std::size_t>().swap(written_);
    std::vector<Waiting>().swap(waiting_);
    std::string().swap(texts_);
    std::vector<std::string>().swap(heaps_);
}

std::string& RowBlock::HeapOf(std::size_t col) {
    if (heaps_.empty()) heaps_.resize(cols_);
    return heaps_[col];
}

void RowBlock::Set(std::size_t col, std::size_t row, const PlainDecimal& number) {
    if (col < cols_ && row < rows_) Put(col, row, DecimalSlotOf(number));
}

std::optional<double> GridStore::StoredNumber(std::size_t col, std::size_t row) const {
    return col < columns_.size() ? columns_[col].StoredNumber(row) : std::nullopt;
}

void GridStore::StoredNumbers(std::size_t col, std::size_t first, std::size_t count, double* numbers) const {
    if (col < columns_.size()) {
        columns_[col].StoredNumbers(first, count, numbers);
    } else {
        std::fill(numbers, numbers + count, std::numeric_limits<double>::quiet_NaN());
    }
}

std::vector<std::size_t> GridStore::TextRows(std::size_t col, std::size_t first, std::size_t count) const {
    return col < columns_.size() ? columns_[col].TextRows(first, count) : std::vector<std::size_t>{};
}

void GridStore::Set(std::size_t col, std::size_t row, const PlainDecimal& number) {
    if (col >= columns_.size() || row >= rows_) return;
    columns_[col].Set(row, number);
    Touch(col, col + 1);
}

std::optional<PlainDecimal> GridStore::StoredDecimal(std::size_t col, std::size_t row) const {
    return col < columns_.size() ? columns_[col].StoredDecimal(row) : std::nullopt;
}

void GridStore::StoredDecimals(std::size_t col, std::size_t first, std::size_t count,
                               std::optional<PlainDecimal>* decimals) const {
    if (col < columns_.size()) {
        columns_[col].StoredDecimals(first, count, decimals);
    } else {
        std::fill(decimals, decimals + count, std::nullopt);
    }
}

void GridStore::SetWaitingCells(const RowBlock& block, std::size_t first) {
    for (const RowBlock::Waiting& cell : block.waiting_) {
        columns_[cell.Col].Set(first + cell.Row, std::string_view(block.texts_).substr(cell.Offset, cell.Size));
    }
}

void GridStore::AppendRows(RowBlock&& block) {
    // A block filling a grid in place belongs to its RowFill.
    if (block.cols_ != columns_.size() || !block.inPlace_.empty()) return;
    const std::size_t first = rows_;
    for (std::size_t col = 0; col < columns_.size(); ++col) {
        Slot* slots = block.slots_.data() + col * block.rows_;
        columns_[col].TakeHeapTexts(block.HeapBytes(col), slots, block.rows_, block.rows_);
        columns_[col].Append(slots, block.rows_);
    }
    rows_ += block.rows_;
    SetWaitingCells(block, first);
    block.Release();
    Touch(0, columns_.size());
}

RowFill::RowFill(GridStore& grid, std::size_t rows)
    : grid_(grid), rows_(rows), rooms_(grid.columns_.size()), filled_(grid.columns_.size(), grid.rows_) {
    // The room is taken without a value in any slot: its memory is not touched until cells are
    // written into it.
    for (CellColumn::Slots& room : rooms_) {
        room.reserve(grid_.rows_ + rows_);
        room.resize(grid_.rows_ + rows_);
    }
}

RowBlock RowFill::Block(std::size_t first, std::size_t count) {
    if (first >= rows_) return RowBlock(rooms_.size(), 0);
    return RowBlock(rooms_, grid_.rows_ + first, std::min(count, rows_ - first));
}

void RowFill::Take(RowBlock&& block) {
    if (block.cols_ == rooms_.size() && !block.inPlace_.empty()) {
        // The cells that waited are read as their columns read them; those that stay texts join
        // the block's heaps, so that every heap text of the block's rows is taken in by Finish.
        for (const RowBlock::Waiting& cell : block.waiting_) {
            const std::string_view text = std::string_view(block.texts_).substr(cell.Offset, cell.Size);
            block.Put(cell.Col, cell.Row, grid_.columns_[cell.Col].CellSlot(block.HeapOf(cell.Col), text));
        }
        // The empty rows of a column between its cells written before and the block's are
        // written now that a cell follows them.
        for (std::size_t col = 0; col < rooms_.size(); ++col) {
            if (block.written_[col] == 0) continue;
            Slot* const room = rooms_[col].data();
            std::fill(room + filled_[col], room + block.firstRow_, CellColumn::kEmptySlot);
            filled_[col] = block.firstRow_ + block.written_[col];
        }
        if (!block.heaps_.empty()) taken_.push_back({block.firstRow_, block.rows_, std::move(block.heaps_)});
    }
    block.Release();
}

std::vector<std::size_t> RowFill::HeapBytesTaken() const {
    const std::vector<CellColumn>& columns = grid_.columns_;
    std::vector<std::size_t> added(columns.size(), 0);
    for (const TakenHeaps& block : taken_) {
        for (std::size_t col = 0; col < columns.size(); ++col) added[col] += block.Heaps[col].size();
    }
    for (std::size_t col = 0; col < columns.size(); ++col) CheckHeapRoom(columns[col].heap_.size(), added[col]);
    return added;
}

void RowFill::TakeRooms() {
    for (std::size_t col = 0; col < rooms_.size(); ++col) {
        CellColumn& column = grid_.columns_[col];
        CellColumn::Slots room;
        room.swap(rooms_[col]);
        const std::size_t filled = filled_[col];
        if (filled == grid_.rows_) {
            // No cell was written: the rows are empty, and the room goes untouched.
            column.Resize(grid_.rows_ + rows_);
            continue;
        }
        for (std::size_t row = 0; row < grid_.rows_; ++row) room[row] = column.SlotAt(row);
        room.resize(filled);
        // A column whose cells end early keeps no more room than its cells take.
        if (filled * 2 < room.capacity()) room.shrink_to_fit();
        column.slots_.swap(room);
        column.tailRows_ = grid_.rows_ + rows_ - filled;
        column.tailNumbered_ = false;
    }
}

void RowFill::TakeHeaps(const std::vector<std::size_t>& added) {
    if (taken_.empty()) return;
    std::vector<CellColumn>& columns = grid_.columns_;
    io::RunInOrder(
        columns.size(),
        [&](std::size_t col, std::size_t) {
            if (added[col] == 0) return;
            CellColumn& column = columns[col];
            column.heap_.reserve(column.heap_.size() + added[col]);
            for (TakenHeaps& block : taken_) {
                std::string& bytes = block.Heaps[col];
                // The rows of the column's tail, below its last cell written, hold no heap text.
                const std::size_t rows = std::min(block.Rows, column.slots_.size() - std::min(block.FirstRow, column.slots_.size()));
                column.TakeHeapTexts(bytes, column.slots_.data() + block.FirstRow, rows, rows);
                std::string().swap(bytes);
            }
        },
        [](std::size_t) {});
    std::vector<TakenHeaps>().swap(taken_);
}

void RowFill::Finish() {
    if (finished_) return;
    // Nothing is taken in unless every column can take its texts.
    const std::vector<std::size_t> added = HeapBytesTaken();
    TakeRooms();
    TakeHeaps(added);
    finished_ = true;
    grid_.rows_ += rows_;
    grid_.Touch(0, grid_.columns_.size());
}

void GridStore::SetColumnRows(std::size_t col, std::size_t first, RowBlock&& block) {
    if (col >= columns_.size() || block.cols_ != 1 || first >= rows_) return;
    const std::size_t rows = std::min(block.rows_, rows_ - first);
    columns_[col].TakeHeapTexts(block.HeapBytes(0), block.slots_.data(), block.rows_, rows);
    columns_[col].Overwrite(first, block.slots_.data(), rows);
    for (const RowBlock::Waiting& cell : block.waiting_) {
        if (cell.Row < rows)
            columns_[col].Set(first + cell.Row, std::string_view(block.texts_).substr(cell.Offset, cell.Size));
    }
    block.Release();
    Touch(col, col + 1);
}

void GridStore::Touch(std::size_t first, std::size_t last) {
    ++revision_;
    for (std::size_t col = first; col < last && col < columns_.size(); ++col) columns_[col].SetRevision(++revision_);
}

void GridStore::Set(std::size_t col, std::size_t row, std::string_view text) {
    if (col >= columns_.size() || row >= rows_) return;
    columns_[col].Set(row, text);
    Touch(col, col + 1);
}

void GridStore::SetSize(std::size_t cols, std::size_t rows) {
    columns_.resize(cols, CellColumn(rows_));
    for (CellColumn& column : columns_) column.Resize(rows);
    rows_ = rows;
    Touch(0, cols);
}

void GridStore::InsertRows(std::size_t at, std::size_t count) {
    at = std::min(at, rows_);
    for (CellColumn& column : columns_) column.Insert(at, count);
    rows_ += count;
    Touch(0, columns_.size());
}

void GridStore::DeleteRows(std::size_t at, std::size_t count) {
    if (at >= rows_) return;
    count = std::min(count, rows_ - at);
    for (CellColumn& column : columns_) column.Erase(at, count);
    rows_ -= count;
    Touch(0, columns_.size());
}

void GridStore::InsertCols(std::size_t at, std::size_t count) {
    at = std::min(at, columns_.size());
    columns_.insert(columns_.begin() + static_cast<std::ptrdiff_t>(at), count, CellColumn(rows_));
    Touch(at, at + count);
}

void GridStore::DeleteCols(std::size_t at, std::size_t count) {
    if (at >= columns_.size()) return;
    count = std::min(count, columns_.size() - at);
    columns_.erase(columns_.begin() + static_cast<std::ptrdiff_t>(at),
                   columns_.begin() + static_cast<std::ptrdiff_t>(at + count));
    Touch(0, 0);
}

void GridStore::MoveCol(std::size_t from, std::size_t to) {
    MoveElement(columns_, from, to);
    Touch(0, 0);
}

void GridStore::MoveRow(std::size_t from, std::size_t to) {
    for (CellColumn& column : columns_) column.Move(from, to);
    Touch(0, columns_.size());
}

void GridStore::CopyCells(const GridStore& from, std::size_t fromCol, std::size_t fromRow, std::size_t toCol,
                          std::size_t toRow, std::size_t count) {
    if (&from == this || fromCol >= from.columns_.size() || toCol >= columns_.size()) return;
    if (fromRow >= from.rows_ || toRow >= rows_) return;
    count = std::min({count, from.rows_ - fromRow, rows_ - toRow});
    columns_[toCol].CopyFrom(from.columns_[fromCol], fromRow, toRow, count);
    Touch(toCol, toCol + 1);
}

void GridStore::ReorderRows(std::size_t first, std::span<const std::size_t> sources) {
    if (first + sources.size() > rows_) return;
    // Each column moves its own slots, so the columns move side by side, each worker through
    // one buffer of its own.
    std::vector<std::vector<std::uint64_t>> moved(io::WorkerCount());
    io::RunInOrder(
        columns_.size(),
        [&](std::size_t col, std::size_t worker) { columns_[col].Reorder(first, sources, moved[worker]); },
        [](std::size_t) {});
    Touch(0, columns_.size());
}

void GridStore::NumberRows(std::size_t col, std::size_t first) {
    if (col < columns_.size() && columns_[col].NumberRows(first)) Touch(col, col + 1);
}

void GridStore::ClearCol(std::size_t col) {
    if (col >= columns_.size()) return;
    columns_[col] = CellColumn(rows_);
    Touch(col, col + 1);
}

std::size_t GridStore::AllocatedBytes() const {
    std::size_t total = sizeof(GridStore) + columns_.capacity() * sizeof(CellColumn);
    for (const CellColumn& column : columns_) total += column.AllocatedBytes() - sizeof(CellColumn);
    return total;
}

std::size_t GridStore::OverheadBytes() const {
    std::size_t total = sizeof(GridStore) + columns_.capacity() * sizeof(CellColumn);
    for (const CellColumn& column : columns_) total += column.OverheadBytes() - sizeof(CellColumn);
    return total;
}

}  // namespace tesmora::ui
