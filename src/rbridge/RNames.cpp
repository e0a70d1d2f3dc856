/*
 * Turns variable names into R object names by working on Unicode code points rather than bytes.
 * The text is decoded, leading unacceptable characters are dropped by a fixed sequence of class
 * tests, and the remaining unacceptable ones become dots. Reserved words are then swapped for a
 * differently cased form. RNameDiagnosis applies the same cleaning to judge what name can be made.
 */
#include "rbridge/RNames.hpp"

#include <unicode/uchar.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "io/TextCodec.hpp"
#include "run/ReportFrame.hpp"

namespace tesmora::rbridge {

namespace {

// The characters that stood at the code page's bytes 215, 247 and 255, which its letters surround.
constexpr char32_t kTimes = U'\u00D7';
constexpr char32_t kDivide = U'\u00F7';
constexpr char32_t kDotAbove = U'\u02D9';

bool Acceptable(char32_t c) {
    if (c == U'.' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    // Beyond ASCII, any code point ICU calls alphabetic passes, so accented or Greek letters do
    // while × and ÷ do not.
    return c >= 0x80 && u_isalpha(static_cast<UChar32>(c));
}

// The classes of unacceptable characters, in the order in which each may drop one leading character.
const std::array<std::function<bool(char32_t)>, 8>& LeadingTests() {
    // Each test runs once, in order, on whatever character is then at the front. Thus "#/" loses
    // both characters, while "/#" loses only the "/" and its "#" later becomes ".".
    static const std::array<std::function<bool(char32_t)>, 8> tests{
        [](char32_t c) { return c < U'.'; },
        [](char32_t c) { return c == U'/'; },
        [](char32_t c) { return c >= U':' && c <= U'@'; },
        [](char32_t c) { return c >= U'[' && c <= U'`'; },
        [](char32_t c) {
            // Other unacceptable characters from "{" upward, leaving the three code-page symbols
            // to their own later turns.
            return !Acceptable(c) && c >= U'{' && c != kTimes && c != kDivide && c != kDotAbove;
        },
        [](char32_t c) { return c == kTimes; },
        [](char32_t c) { return c == kDivide; },
        [](char32_t c) { return c == kDotAbove; },
    };
    return tests;
}

std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t c = 0;
        // A sequence that does not decode becomes U+FFFD, which is not alphabetic and so is
        // dropped or made "." later.
        if (!io::NextUtf8(text, pos, c)) c = 0xFFFD;
        out += c;
    }
    return out;
}

// Steps 1 and 2 of RSafeName: the leading characters dropped, the inner ones made ".".
std::u32string Cleaned(std::string_view name) {
    std::u32string text = CodePoints(name);
    for (const std::function<bool(char32_t)>& test : LeadingTests()) {
        if (!text.empty() && test(text.front())) text.erase(0, 1);
    }
    for (char32_t& c : text) {
        if (!Acceptable(c)) c = U'.';
    }
    return text;
}

const std::vector<std::pair<std::string_view, std::string_view>> kReservedWords{
    {"if", "If"},         {"in", "In"},     {"repeat", "Repeat"}, {"else", "Else"}, {"for", "For"},
    {"then", "Then"},     {"while", "While"}, {"function", "Function"}, {"TRUE", "True"}, {"FALSE", "False"},
    {"next", "Next"},     {"break", "Break"}, {"NULL", "Null"},   {"Inf", "inf"},   {"lnf", "Lnf"},
    {"NaN", "nan"},       {"NA", "na"},     {"...", "V..."},
};

}  // namespace

std::string NotReservedRName(std::string name) {
    // Matching is exact and case-sensitive on the whole name, so "if" becomes "If" while "If" and
    // "iff" stay as they are.
    for (const auto& [word, replacement] : kReservedWords) {
        if (name == word) return std::string(replacement);
    }
    return name;
}

std::string RSafeName(std::string_view name) {
    std::string result;
    for (const char32_t c : Cleaned(name)) io::AppendUtf8(result, c);
    return NotReservedRName(std::move(result));
}

std::string StripToRName(std::string_view name) {
    std::string result;
    for (const char32_t c : CodePoints(name)) {
        // Unlike RSafeName, nothing becomes ".": dots and unacceptable characters are removed
        // wherever they stand, so the result may be empty.
        if (c != U'.' && Acceptable(c)) io::AppendUtf8(result, c);
    }
    return NotReservedRName(std::move(result));
}

std::string RScriptName(std::string_view name, bool noAccents) {
    const std::string safe = RSafeName(name);
    return noAccents ? run::AsciiName(safe) : safe;
}

RNameVerdict RNameDiagnosis(std::string_view name) {
    const std::u32string text = Cleaned(name);
    // Leading dots are skipped before the digit test, so ".5x" gives DigitFirst and "..." gives
    // NoAcceptableCharacter.
    const std::size_t first = text.find_first_not_of(U'.');
    if (first == std::u32string::npos) return RNameVerdict::NoAcceptableCharacter;
    return text[first] >= U'0' && text[first] <= U'9' ? RNameVerdict::DigitFirst : RNameVerdict::Acceptable;
}

}  // namespace tesmora::rbridge
