/*
 * Splits report lines into runs of table lines and text lines, splits a line into fields, tells
 * number-like fields from others, and works out the columns of a table block. ForEachTabBlock
 * groups consecutive lines by whether they hold a TAB. TabLayout then sizes each column by its
 * widest field, counted in UTF-8 characters. It leaves out the last non-number field of a line
 * shorter than the block, so that Spans can later tell whether that field runs over the columns to
 * its right. Each column starts where the previous one ends plus the gap.
 */
#include "ui/TabBlocks.hpp"

#include <algorithm>

namespace tesmora::ui {

namespace {

bool IsTableLine(std::string_view line) { return line.find('\t') != std::string_view::npos; }

// The characters of UTF-8 text: every byte that does not continue a character.
int CharacterCount(std::string_view text) {
    // A UTF-8 continuation byte has the bit pattern 10xxxxxx, so masking with 0xC0 and comparing
    // with 0x80 skips it; a two-byte character therefore counts once.
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

void ForEachTabBlock(std::span<const std::string> lines,
                     const std::function<void(std::span<const std::string> block, bool table)>& block) {
    std::size_t first = 0;
    // Each block holds at least one line and ends where the kind of line changes, so empty input
    // calls `block` not at all.
    while (first < lines.size()) {
        const bool table = IsTableLine(lines[first]);
        std::size_t end = first + 1;
        while (end < lines.size() && IsTableLine(lines[end]) == table) ++end;
        // The span handed on views `lines`, so it is only good while the caller's lines live.
        block(lines.subspan(first, end - first), table);
        first = end;
    }
}

// Each field views `line` and must not outlive it; "a\t\tb" gives "a", "", "b", a trailing
// separator gives a trailing empty field, and an empty line gives one empty field.
std::vector<std::string_view> SeparatedFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(separator, start);
        // With no further separator the last field takes the rest of the line.
        fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return fields;
        start = end + 1;
    }
}

std::vector<std::string_view> TabFields(std::string_view line) { return SeparatedFields(line, '\t'); }

bool IsNumberField(std::string_view field) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t begin = field.find_first_not_of(' ');
    // An empty or all-blank field is no number.
    if (begin == std::string_view::npos) return false;
    std::string_view text = field.substr(begin, field.find_last_not_of(' ') - begin + 1);
    while (!text.empty() && text.back() == '*') text.remove_suffix(1);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    // Digits before and after the point are counted together, so "-.5" passes while "." or "-"
    // alone has no digits and fails.
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    }
    if (digits == 0) return false;
    // An exponent needs at least one digit: "1e-3" passes, "1e" and "1e+" fail.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        const std::size_t exponent = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == exponent) return false;
    }
    // Anything left over, as in "12a" or "1.2.3", makes the field no number.
    return i == text.size();
}

namespace {

// The last field of a line shorter than its block, when it is no number: a heading over the
// columns left if it is wider than its column, which it widens in no case (it fits, or it spans).
bool MaySpan(std::string_view field, std::size_t index, std::size_t fieldCount, std::size_t columns) {
    return index + 1 == fieldCount && fieldCount < columns && !IsNumberField(field);
}

}  // namespace

TabLayout::TabLayout(std::span<const std::string> table, int gap) {
    std::vector<std::vector<std::string_view>> lines;
    std::size_t count = 0;
    for (const std::string& line : table) {
        lines.push_back(TabFields(line));
        count = std::max(count, lines.back().size());
    }
    // A column reached only by spanning fields keeps width 0; for lines "a\tbb\tc" and "Heading",
    // count is 3 and "Heading" is left out, so widths are {1, 2, 1}.
    std::vector<int> widths(count, 0);
    for (const std::vector<std::string_view>& fields : lines) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (!MaySpan(fields[i], i, fields.size(), count)) widths[i] = std::max(widths[i], CharacterCount(fields[i]));
        }
    }
    // With widths {1, 2, 1} and gap 2 the columns start at 0, 3 and 7.
    int start = 0;
    for (int width : widths) {
        columns_.push_back({start, width});
        start += width + gap;
    }
}

bool TabLayout::Spans(std::string_view field, std::size_t index, std::size_t fieldCount) const {
    // MaySpan holds only when index < fieldCount < column count, so columns_[index] is then in
    // range; the && keeps it from being read otherwise.
    return MaySpan(field, index, fieldCount, columns_.size()) && CharacterCount(field) > columns_[index].Width;
}

}  // namespace tesmora::ui
