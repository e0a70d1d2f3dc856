/*
 * Small string helpers that work on bytes. The UTF-8 helpers count characters by skipping
 * continuation bytes, which have the bit pattern 10xxxxxx.
 */
#include "table/Strings.hpp"

#include <algorithm>

namespace tesmora::table {

// A text of zero or one byte gives an empty string.
std::string DropFirstChar(std::string_view text) { return text.size() <= 1 ? std::string() : std::string(text.substr(1)); }

std::string TrimSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // NULs are removed everywhere first, then only spaces are trimmed, and tabs are kept. For
    // example, " a\0b " gives "ab".
    for (char c : text) {
        if (c != '\0') out += c;
    }
    std::size_t first = out.find_first_not_of(' ');
    // A text of nothing but spaces gives an empty string.
    if (first == std::string::npos) return {};
    std::size_t last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

int CountChar(std::string_view text, char character) {
    if (text.empty()) return 0;
    // end() - 1 leaves out the last character. Counting ',' in "a,b," gives 1.
    return static_cast<int>(std::count(text.begin(), text.end() - 1, character));
}

int CountCharAll(std::string_view text, char character) {
    return static_cast<int>(std::count(text.begin(), text.end(), character));
}

std::string RemoveStars(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '*') out += c;
    }
    return out;
}

std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    // The search resumes after each replaced occurrence. Replacing "aa" with "b" in "aaa" gives
    // "ba".
    for (std::size_t found = text.find(oldText); found != std::string_view::npos; found = text.find(oldText, start)) {
        out.append(text.substr(start, found - start));
        out.append(newText);
        start = found + oldText.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string TrimBlanksNuls(std::string_view text) {
    auto trim = [&](char c) {
        while (!text.empty() && text.front() == c) text.remove_prefix(1);
        while (!text.empty() && text.back() == c) text.remove_suffix(1);
    };
    // Spaces are trimmed before NULs. " \0x\0 " gives "x", but "\0 x" keeps " x".
    trim(' ');
    trim('\0');
    return std::string(text);
}

std::string TextAfterFirstBlank(std::string_view text) {
    std::size_t blank = text.find(' ');
    // A blank as the last character gives an empty string.
    return blank == std::string_view::npos ? std::string() : std::string(text.substr(blank + 1));
}

std::string Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    // Each step passes one lead byte and its continuation bytes. A two-byte letter therefore
    // counts as one character, and both of its bytes are kept.
    for (std::size_t taken = 0; pos < text.size() && taken < count; ++taken) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    }
    return std::string(text.substr(0, pos));
}

std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters are lowered. Accented letters are returned unchanged.
char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace tesmora::table
