/*
 * Keeps a linear history of cell texts as "[col;row]text" strings with a current index. Format
 * builds each recorded state, and Parse reads it back when Undo or Redo moves the index. Every
 * public call first passes the grid's shape revision to Follow, which empties the history when the
 * revision differs from the one it last saw.
 */
#include "app/CellUndoList.hpp"

#include <charconv>

namespace tesmora::app {

namespace {

std::optional<int> Digits(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Rejects empty digits, trailing characters, overflow and negative values, so "[-1;2]x" does
    // not parse.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

void CellUndoList::Reset() {
    entries_.assign(1, "00");
    index_ = 0;
}

void CellUndoList::Follow(std::uint64_t shapeRevision) {
    if (shapeRevision == shapeRevision_) return;
    Reset();
    shapeRevision_ = shapeRevision;
}

std::string CellUndoList::Format(int col, int row, std::string_view text) {
    std::string entry = "[" + std::to_string(col) + ";" + std::to_string(row) + "]";
    entry.append(text);
    return entry;
}

std::optional<CellUndoList::Entry> CellUndoList::Parse(std::string_view entry) {
    if (entry.empty() || entry.front() != '[') return std::nullopt;
    std::size_t semicolon = entry.find(';');
    if (semicolon == std::string_view::npos) return std::nullopt;
    std::size_t bracket = entry.find(']', semicolon);
    if (bracket == std::string_view::npos) return std::nullopt;
    std::optional<int> col = Digits(entry.substr(1, semicolon - 1));
    std::optional<int> row = Digits(entry.substr(semicolon + 1, bracket - semicolon - 1));
    if (!col || !row) return std::nullopt;
    // For "[3;12]a]b" this gives column 3, row 12 and text "a]b", since only the first "]" after
    // the ";" ends the address.
    return Entry{*col, *row, std::string(entry.substr(bracket + 1))};
}

void CellUndoList::Record(int col, int row, std::string_view text, std::uint64_t shapeRevision) {
    Follow(shapeRevision);
    std::string entry = Format(col, row, text);
    if (entry == entries_[static_cast<std::size_t>(index_)]) return;
    // Inserts right after the current entry; any entries beyond it stay and remain reachable by
    // Redo.
    ++index_;
    entries_.insert(entries_.begin() + index_, std::move(entry));
}

std::optional<CellUndoList::Entry> CellUndoList::Undo(std::uint64_t shapeRevision) {
    Follow(shapeRevision);
    // Index 1 is the oldest real entry, so Undo never moves onto the placeholder at 0.
    if (index_ <= 1) return std::nullopt;
    --index_;
    return Parse(entries_[static_cast<std::size_t>(index_)]);
}

std::optional<CellUndoList::Entry> CellUndoList::Redo(std::uint64_t shapeRevision) {
    Follow(shapeRevision);
    if (index_ + 1 >= static_cast<int>(entries_.size())) return std::nullopt;
    ++index_;
    return Parse(entries_[static_cast<std::size_t>(index_)]);
}

}  // namespace tesmora::app
