/*
 * Cuts the table's texts into pieces at "=", ";", "_" or a given separator, and turns help text to
 * and from its one-line form. Each function takes a view and returns a new string, and none of
 * them keeps state. Where a separator is missing, each function's own rule decides whether the
 * result is empty or the whole text. Two helpers strip characters: "&" is removed from keys and
 * interval lows, and blanks are removed from separator splits.
 */
#include "table/CellTexts.hpp"

namespace tesmora::table {

namespace {

std::string WithoutAmpersands(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '&') out += c;
    }
    return out;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ' ') out += c;
    }
    return out;
}

}  // namespace

std::string GetKeyPart(std::string_view line) {
    std::size_t equals = line.find('=');
    // For example, "a&b=1" gives the key "ab".
    return equals == std::string_view::npos ? std::string() : WithoutAmpersands(line.substr(0, equals));
}

std::string GetValuePart(std::string_view line) {
    std::size_t equals = line.find('=');
    std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    // The ";" is searched from after the "=", so an earlier ";" is ignored: "x;y=5;z" gives "5".
    std::size_t end = line.find(';', start);
    return std::string(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

std::string IntervalLowPart(std::string_view entry) {
    std::size_t underscore = entry.find('_');
    return underscore == std::string_view::npos ? std::string() : WithoutAmpersands(entry.substr(0, underscore));
}

std::string IntervalHighPart(std::string_view entry) {
    std::size_t underscore = entry.find('_');
    std::size_t start = underscore == std::string_view::npos ? 0 : underscore + 1;
    std::size_t equals = entry.find('=', start);
    // Without an "=" after the start the result is empty even when there is a "_": "0_10" gives
    // "".
    if (equals == std::string_view::npos) return {};
    return std::string(entry.substr(start, equals - start));
}

std::string TypeMinPart(std::string_view typeString) {
    std::size_t equals = typeString.rfind('=');
    std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    std::size_t underscore = typeString.rfind('_');
    // Both searches go from the end: "num=0,5_1,5;" has its last "=" at 3 and its last "_" at 7,
    // which gives "0,5". An "_" standing before the last "=" gives "".
    if (underscore == std::string_view::npos || underscore < start) return {};
    return std::string(typeString.substr(start, underscore - start));
}

std::string TypeMaxPart(std::string_view typeString) {
    std::size_t underscore = typeString.rfind('_');
    std::size_t start = underscore == std::string_view::npos ? 0 : underscore + 1;
    // A "_" as the last character, or an empty text, gives "".
    if (typeString.size() <= start) return {};
    // The last character is always dropped: "num=0,5_1,5;" gives "1,5" from positions 8 to 10.
    return std::string(typeString.substr(start, typeString.size() - 1 - start));
}

TypeLimits SplitTypeLimits(std::string_view limits) {
    const std::size_t underscore = limits.rfind('_');
    // For example, "10" gives Min "" and Max "10", and "0_10" gives "0" and "10".
    if (underscore == std::string_view::npos) return {"", std::string(limits)};
    return {std::string(limits.substr(0, underscore)), std::string(limits.substr(underscore + 1))};
}

bool IsStorableLabel(std::string_view label) { return label.find_first_of(";/") == std::string_view::npos; }

std::string StorableLabel(std::string_view label) {
    std::string out(label);
    for (char& c : out) {
        if (c == ';') c = ',';
        else if (c == '/') c = '|';
    }
    return out;
}

std::string HelpToLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // A CR LF pair becomes a single "\", which LineToHelp turns back into CR LF.
        if (c == '\r') out += '\\';
        else if (c != '\n') out += c;
    }
    return out;
}

std::string LineToHelp(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (char c : line) {
        if (c == '\\') out += "\r\n";
        else out += c;
    }
    return out;
}

std::string HelpTextCell(const std::vector<std::string>& lines) {
    std::string text;
    // Because of the trailing "\", LineToHelp of the result ends with a line break after the last
    // line.
    for (const std::string& line : lines) text += line + "\\";
    return text;
}

std::string SplitPairText(std::string_view text, int part) {
    std::size_t equals = part == 1 ? text.find('=') : text.rfind('=');
    std::size_t semicolon = part == 1 ? text.find(';') : text.rfind(';');
    std::size_t start = equals == std::string_view::npos ? 0 : equals + 1;
    // With "a=1;b=2;", part 1 gives "1" and part 2 gives "2". With "x;y=1", part 1 finds the ";"
    // at 1, before the start at 4, and gives "".
    if (semicolon == std::string_view::npos || semicolon < start) return {};
    return std::string(text.substr(start, semicolon - start));
}

bool HasUnderscore(std::string_view text) { return text.find('_') != std::string_view::npos; }

std::string TextBeforeSeparator(std::string_view text, char separator) {
    std::size_t at = text.find(separator);
    // For example, "a _ b" split at "_" gives "a" before and "b" after.
    return at == std::string_view::npos ? std::string() : WithoutBlanks(text.substr(0, at));
}

std::string TextAfterSeparator(std::string_view text, char separator) {
    std::size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string() : WithoutBlanks(text.substr(at + 1));
}

std::string TextBeforeUnderscore(std::string_view text) { return TextBeforeSeparator(text, '_'); }
std::string TextAfterUnderscore(std::string_view text) { return TextAfterSeparator(text, '_'); }

}  // namespace tesmora::table
