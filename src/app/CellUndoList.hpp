#pragma once
// The cell undo list of one grid: entries "[col;row]text", each a state of one cell's text, and
// the current index. Entry 0 is a placeholder that is never applied.
//
// An entry names a cell by its address, which means nothing once rows or columns have been
// inserted, deleted or moved, or the table replaced; the list therefore starts afresh whenever
// the grid's shape has changed since it last looked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tesmora::app {

class CellUndoList {
public:
    struct Entry {
        int Col = 0;
        int Row = 0;
        std::string Text;
    };

    CellUndoList() { Reset(); }
    void Reset();

    // Records the state of a cell after the current entry unless the current entry says the same.
    void Record(int col, int row, std::string_view text, std::uint64_t shapeRevision);
    // The entry to apply, or nothing at either end of the list.
    std::optional<Entry> Undo(std::uint64_t shapeRevision);
    std::optional<Entry> Redo(std::uint64_t shapeRevision);

    const std::vector<std::string>& Entries() const { return entries_; }
    int Index() const { return index_; }

    static std::string Format(int col, int row, std::string_view text);
    // Column: the digits between the leading "[" and the first ";"; row: those up to the first
    // "]" after it; the text: everything after that "]".
    static std::optional<Entry> Parse(std::string_view entry);

private:
    void Follow(std::uint64_t shapeRevision);

    std::vector<std::string> entries_;
    int index_ = 0;
    std::uint64_t shapeRevision_ = 0;
};

}  // namespace tesmora::app
