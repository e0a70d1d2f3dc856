/*
 * Takes apart and builds the lines of the old-and-new-values list by position. The letter sits at
 * the second character, and blank-separated fields start at the fifth. The field readers count
 * blanks from that fixed start, so they rely on RuleLine putting one blank between every pair of
 * fields.
 */
#include "datamgmt/RuleLines.hpp"

namespace tesmora::datamgmt {

namespace {

// The fields begin after the letter's "(x) ".
constexpr std::size_t kFirstFieldAt = 4;

// Returns npos when `from` is at or past the end of the text or when no blank follows it.
std::string_view::size_type BlankAfter(std::string_view text, std::string_view::size_type from) {
    return from >= text.size() ? std::string_view::npos : text.find(' ', from);
}

}  // namespace

char RuleLetter(std::string_view line) { return line.size() > 1 ? line[1] : '\0'; }

std::string RuleValueField(std::string_view line) {
    const auto blank = BlankAfter(line, kFirstFieldAt);
    // For "(a) 5 -> 7", the blank at index 5 ends the field, giving "5". A bare "(a) 5" has no
    // such blank and gives "".
    if (blank == std::string_view::npos) return {};
    return std::string(line.substr(kFirstFieldAt, blank - kFirstFieldAt));
}

std::string RuleRangeField(std::string_view line) {
    const auto first = BlankAfter(line, kFirstFieldAt);
    // Each step passes npos on. For "(c) 0 ... 5 -> 9" the blanks at 5, 9 and 11 give substr(10,
    // 1), which is "5".
    const auto second = first == std::string_view::npos ? first : BlankAfter(line, first + 1);
    const auto third = second == std::string_view::npos ? second : BlankAfter(line, second + 1);
    return third == std::string_view::npos ? std::string() : std::string(line.substr(second + 1, third - second - 1));
}

std::string RuleLastField(std::string_view line) { return LastWord(line); }

std::string FirstWord(std::string_view text) { return std::string(text.substr(0, text.find(' '))); }

std::string LastWord(std::string_view text) {
    const auto blank = text.rfind(' ');
    return std::string(blank == std::string_view::npos ? text : text.substr(blank + 1));
}

char RuleModeChar(std::string_view entry) {
    const auto arrow = entry.find(")->");
    // The arrow == 0 test keeps entry[arrow - 1] inside the text.
    return arrow == std::string_view::npos || arrow == 0 ? '\0' : entry[arrow - 1];
}

bool IsCopyWord(std::string_view word) { return word == EnglishCopyWord || word == HungarianCopyWord; }

std::string RuleLine(const RuleFields& fields, RuleWording wording, bool english) {
    const bool added = wording == RuleWording::Added;
    // The enum's underlying char is the line's letter, so Range starts the line with "(c) ".
    std::string line = "(" + std::string(1, static_cast<char>(fields.Kind)) + ") ";
    switch (fields.Kind) {
        case RuleKind::Value: line += fields.Low; break;
        case RuleKind::Missing: line += "Missing"; break;
        case RuleKind::Range: line += fields.Low + (added ? " ... " : " through ") + fields.High; break;
        case RuleKind::Lowest: line += (added ? "minimum ... " : "Lowest through ") + fields.High; break;
        case RuleKind::Highest: line += fields.Low + (added ? " ... maximum" : " through highest"); break;
        case RuleKind::Else: line += added && !english ? "Egyéb" : "Else"; break;
    }
    // A counting line has no new value, so it ends at its old value or bound.
    if (fields.NewValue) line += " -> " + *fields.NewValue;
    return line;
}

}  // namespace tesmora::datamgmt
