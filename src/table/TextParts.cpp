/*
 * String helpers that take apart the table's key-value lines, label entries and type strings,
 * parse numbers with a chosen decimal separator, encode multi-line help on one line, split file
 * paths and fold case. Every routine works on a string_view and returns a new value, sharing no
 * state. The case folding decodes UTF-8 one code point at a time through io::NextUtf8 and
 * io::AppendUtf8. Utf8Prefix and Utf8Length count characters by passing over continuation bytes
 * (10xxxxxx), so they never split a multi-byte letter.
 */
#include "table/TextParts.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "io/TextCodec.hpp"
#include "ui/Controls.hpp"

namespace tesmora::table {

namespace {

// Removes "&" anywhere in the text; GetKeyPart and IntervalLowPart use it.
std::string WithoutAmpersands(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '&') out += c;
    }
    return out;
}

// Removes every blank, inside the text too: " 1 0 " becomes "10".
std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

// The Hungarian letters whose case the folding routines change, capital and small.
constexpr std::pair<char32_t, char32_t> kAccentedPairs[] = {
    {U'Á', U'á'}, {U'É', U'é'}, {U'Í', U'í'}, {U'Ó', U'ó'}, {U'Ő', U'ő'},
    {U'Ö', U'ö'}, {U'Ú', U'ú'}, {U'Ű', U'ű'}, {U'Ü', U'ü'},
};

// The loop relies on NextUtf8 moving pos forward also when decoding fails; the bytes it passed
// over are then copied unchanged, so a broken sequence survives the folding.
template <typename Fold>
std::string FoldCodePoints(std::string_view text, Fold fold) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t start = pos;
        char32_t codePoint = 0;
        if (io::NextUtf8(text, pos, codePoint)) io::AppendUtf8(out, fold(codePoint));
        else out.append(text.substr(start, pos - start));
    }
    return out;
}

}  // namespace

// "&Sex=1;" gives "Sex".
std::string GetKeyPart(std::string_view line) {
    std::size_t equals = line.find('=');
    return equals == std::string_view::npos ? std::string() : WithoutAmpersands(line.substr(0, equals));
}

// "a=b;c=d" gives "b"; "abc;def" without "=" gives "abc".
std::string GetValuePart(std::string_view line) {
    std::size_t equals = line.find('=');
    std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    std::size_t end = line.find(';', start);
    return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// "1_5=low" gives "1"; without "_" the result is empty.
std::string IntervalLowPart(std::string_view entry) {
    std::size_t underscore = entry.find('_');
    return underscore == std::string_view::npos ? std::string() : WithoutAmpersands(entry.substr(0, underscore));
}

// "1_5=low" gives "5"; "3=x" gives "3"; without "=" the result is empty.
std::string IntervalHighPart(std::string_view entry) {
    std::size_t underscore = entry.find('_');
    std::size_t start = underscore == std::string_view::npos ? 0 : underscore + 1;
    std::size_t equals = entry.find('=', start);
    if (equals == std::string_view::npos) return {};
    return std::string(entry.substr(start, equals - start));
}

// Uses the last "=" and the last "_": in "num=0,5_1,5;" the start is 4 and the underscore 7,
// giving "0,5". An underscore missing or standing before the "=" gives empty.
std::string TypeMinPart(std::string_view typeString) {
    std::size_t equals = typeString.rfind('=');
    std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    std::size_t underscore = typeString.rfind('_');
    if (underscore == std::string_view::npos || underscore < start) return {};
    return std::string(typeString.substr(start, underscore - start));
}

// The final character is dropped whatever it is, which is the ";" of a type string: "num=0,5_1,5;"
// gives "1,5". Nothing after the "_" ("num=0_") gives empty.
std::string TypeMaxPart(std::string_view typeString) {
    std::size_t underscore = typeString.rfind('_');
    std::size_t start = underscore == std::string_view::npos ? 0 : underscore + 1;
    if (typeString.size() <= start) return {};
    return std::string(typeString.substr(start, typeString.size() - 1 - start));
}

// "0_10" gives {"0", "10"}; the last "_" is used, so "a_b_c" gives {"a_b", "c"}.
TypeLimits SplitTypeLimits(std::string_view limits) {
    const std::size_t underscore = limits.rfind('_');
    if (underscore == std::string_view::npos) return {"", std::string(limits)};
    return {std::string(limits.substr(0, underscore)), std::string(limits.substr(underscore + 1))};
}

bool IsStorableLabel(std::string_view label) { return label.find_first_of(";/") == std::string_view::npos; }

// "yes;no/maybe" becomes "yes,no|maybe".
std::string StorableLabel(std::string_view label) {
    std::string out(label);
    for (char& c : out) {
        if (c == ';') c = ',';
        else if (c == '/') c = '|';
    }
    return out;
}

std::string DropFirstChar(std::string_view text) { return text.size() <= 1 ? std::string() : std::string(text.substr(1)); }

// std::from_chars does not take a leading "+", so it is removed first. The digit check refuses
// "inf", "nan", "." and "-", which contain no digit. The whole text must be read: "1.5x" is
// refused, "+1.5e3" gives 1500. Out-of-range values fail in from_chars and are refused too.
std::optional<double> ParseRealValue(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || !std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimalNumber(std::string_view text, char decimalSep) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::optional<double> value;
    if (decimalSep == '.') {
        value = ParseRealValue(text);
    } else {
        // With "," as the separator any "." refuses the text, so "1.5" is not taken for a number;
        // "  3,25 " becomes "3.25", which gives 3.25.
        if (text.find('.') != std::string_view::npos) return std::nullopt;
        std::string pointed(text);
        std::replace(pointed.begin(), pointed.end(), decimalSep, '.');
        value = ParseRealValue(pointed);
    }
    // A result that is not finite is refused.
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

// NULs are removed everywhere before the ends are trimmed, so " a\0b " gives "ab"; only blanks are
// trimmed, not tabs.
std::string TrimSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '\0') out += c;
    }
    std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::size_t last = out.find_last_not_of(' ');
    return out.substr(first, last - first + 1);
}

// Both "." and "," become the separator: "1.234,5" with "," gives "1,234,5".
std::string NormalizeDecimalSeparator(std::string_view text, char decimalSep) {
    std::string out(text);
    for (char& c : out) {
        if (c == '.' || c == ',') c = decimalSep;
    }
    return out;
}

// "a\r\nb" gives "a\b"; a lone LF is dropped, so LF-only line breaks join the lines.
std::string HelpToLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\r') out += '\\';
        else if (c != '\n') out += c;
    }
    return out;
}

// Every "\" becomes CR LF, including one that stood in the text itself.
std::string LineToHelp(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\\') out += "\r\n";
        else out += c;
    }
    return out;
}

// The last line is followed by "\" too; no lines give an empty text.
std::string HelpTextCell(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\\";
    return text;
}

// An exact, case-sensitive comparison with every item.
bool ListBoxHasItem(const std::string& text, const ui::ListBox& list) {
    return std::find(list.Items.begin(), list.Items.end(), text) != list.Items.end();
}

// The last "." decides: "a.tar.gz" gives "gz"; without "." the result is empty.
std::string FileExtensionOf(std::string_view fileName) {
    std::size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(fileName.substr(dot + 1));
}

// The first "." decides: "a.b.txt" gives "a"; without "." the whole name is kept.
std::string BaseNameOf(std::string_view fileName) { return std::string(fileName.substr(0, fileName.find('.'))); }

int CountChar(std::string_view text, char character) {
    // The empty-text guard is needed because end() - 1 is only valid on a non-empty text; "1;2;"
    // counts one ";".
    if (text.empty()) return 0;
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

// Searching goes on after the replaced part of the original, so "aaa" with "aa" to "b" gives "ba".
// The empty oldText guard is needed because find would match an empty text at the same place
// forever.
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText) {
    if (oldText.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t found = text.find(oldText); found != std::string_view::npos; found = text.find(oldText, start)) {
        out.append(text.substr(start, found - start));
        out.append(newText);
        start = found + oldText.size();
    }
    out.append(text.substr(start));
    return out;
}

// "a=1;b=2;" gives "1" for part 1 and "2" for part 2.
std::string SplitPairText(std::string_view text, int part) {
    std::size_t equals = part == 1 ? text.find('=') : text.rfind('=');
    std::size_t semicolon = part == 1 ? text.find(';') : text.rfind(';');
    std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    if (semicolon == std::string_view::npos || semicolon < start) return {};
    return std::string(text.substr(start, semicolon - start));
}

// Blanks go first, so "\0 a" keeps its blank: the NUL stops the blank trimming, and only then is
// the NUL removed, giving " a".
std::string TrimBlanksNuls(std::string_view text) {
    auto trim = [&](char c) {
        while (!text.empty() && text.front() == c) text.remove_prefix(1);
        while (!text.empty() && text.back() == c) text.remove_suffix(1);
    };
    trim(' ');
    trim('\0');
    return std::string(text);
}

bool HasUnderscore(std::string_view text) { return text.find('_') != std::string_view::npos; }

// "1 _ 5" with "_" gives "1"; without the separator even the text before it is empty.
std::string TextBeforeSeparator(std::string_view text, char separator) {
    std::size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string() : WithoutBlanks(text.substr(0, at));
}

std::string TextAfterSeparator(std::string_view text, char separator) {
    std::size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string() : WithoutBlanks(text.substr(at + 1));
}

std::string TextBeforeUnderscore(std::string_view text) { return TextBeforeSeparator(text, '_'); }
std::string TextAfterUnderscore(std::string_view text) { return TextAfterSeparator(text, '_'); }

std::string TextAfterFirstBlank(std::string_view text) {
    std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string() : std::string(text.substr(blank + 1));
}

// Only A-Z and the nine accented pairs change; a letter such as "Ä" stays as it is.
std::string LowerCaseHu(std::string_view text) {
    return FoldCodePoints(text, [](char32_t c) {
        if (c >= U'A' && c <= U'Z') return static_cast<char32_t>(c - U'A' + U'a');
        for (auto [capital, small] : kAccentedPairs) {
            if (c == capital) return small;
        }
        return c;
    });
}

std::string UpperCaseHu(std::string_view text) {
    return FoldCodePoints(text, [](char32_t c) {
        if (c >= U'a' && c <= U'z') return static_cast<char32_t>(c - U'a' + U'A');
        for (auto [capital, small] : kAccentedPairs) {
            if (c == small) return capital;
        }
        return c;
    });
}

// Only "/" is recognised: "/a/b.txt" gives "/a/".
std::string ExtractDirWithSlash(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string ExtractParentDirWithSlash(std::string_view path) {
    // The guard keeps size() - 2 from wrapping around; "/a/b/" and "/a/b" both give "/a/".
    if (path.size() < 2) return {};
    std::size_t slash = path.rfind('/', path.size() - 2);
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// "/d/x.tar.gz" gives "x.tar"; rfind finding no "." makes substr keep the whole name.
std::string ExtractBareFileName(std::string_view path) {
    std::size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, name.rfind('.')));
}

// Each step takes one lead byte and its continuation bytes, so the two-byte "Ő" counts as one
// character; a count of 0 gives empty.
std::string Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t taken = 0; pos < text.size() && taken < count; ++taken) {
        ++pos;
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    }
    return std::string(text.substr(0, pos));
}

// "Árvíz" has 7 bytes and 5 characters.
std::size_t Utf8Length(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace tesmora::table
