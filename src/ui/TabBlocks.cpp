#include "ui/TabBlocks.hpp"

#include <algorithm>

namespace tesmora::ui {

namespace {

bool IsTableLine(std::string_view line) { return line.find('\t') != std::string_view::npos; }

// The characters of UTF-8 text: every byte that does not continue a character.
int CharacterCount(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void ForEachTabBlock(std::span<const std::string> lines,
                     const std::function<void(std::span<const std::string> block, bool table)>& block) {
    std::size_t first = 0;
    while (first < lines.size()) {
        const bool table = IsTableLine(lines[first]);
        std::size_t end = first + 1;
        while (end < lines.size() && IsTableLine(lines[end]) == table) ++end;
        block(lines.subspan(first, end - first), table);
        first = end;
    }
}

std::vector<std::string_view> TabFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::vector<int> TabColumnStarts(std::span<const std::string> table, int gap) {
    std::vector<int> widths;
    for (const std::string& line : table) {
        const std::vector<std::string_view> fields = TabFields(line);
        if (widths.size() < fields.size()) widths.resize(fields.size(), 0);
        for (std::size_t i = 0; i < fields.size(); ++i) widths[i] = std::max(widths[i], CharacterCount(fields[i]));
    }
    std::vector<int> starts;
    int start = 0;
    for (int width : widths) {
        starts.push_back(start);
        start += width + gap;
    }
    return starts;
}

}  // namespace tesmora::ui
