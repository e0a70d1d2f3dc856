#pragma once
// The lines of the old-and-new-values list, which recoding reads as old values with the new
// value they get and counting as the values it counts: "(a) 5 -> 7", "(c) 0 ... 5 -> 9",
// "(d) Lowest through 3", "(b) Missing". The second character is the rule's letter; the fields
// are separated by single blanks and stand at the same places in every wording, so the field
// readers below take any line apart alike.

#include <optional>
#include <string>
#include <string_view>

namespace tesmora::datamgmt {

// The kinds of old value, by the letter of their lines.
enum class RuleKind : char {
    Value = 'a',    // one value, compared as text
    Missing = 'b',  // an empty cell
    Range = 'c',    // lo .. hi
    Lowest = 'd',   // up to hi
    Highest = 'e',  // from lo
    Else = 'f',     // every other non-empty cell (recoding only)
};

// The letter a line carries at its second character; 0 for a line too short to carry one.
char RuleLetter(std::string_view line);

// The characters from the fifth up to the first blank at or after it; empty when there is no
// such blank. The old value of (a), the lower bound of (c) and (e).
std::string RuleValueField(std::string_view line);
// The field after the next two blanks that follow the fifth character: the upper bound of (c)
// and (d) in a recoding line. Empty when the line has no blank after that field.
std::string RuleRangeField(std::string_view line);
// The text after the last blank (the whole line without one): the new value of a recoding
// line; in a counting line the value of (a) and the upper bound of (c) and (d).
std::string RuleLastField(std::string_view line);
// The text before the first blank, and after the last one (the whole text without a blank).
std::string FirstWord(std::string_view text);
std::string LastWord(std::string_view text);
// The place digit of an entry of the recoded variables: the character before its ")->"; 0
// when it has none.
char RuleModeChar(std::string_view entry);

// The new-value words: the cell is emptied, or keeps (gets) the old text. Both copy words are
// read whatever the language.
inline constexpr std::string_view SystemMissingWord = "SYSMIS";
inline constexpr std::string_view EnglishCopyWord = "COPY";
inline constexpr std::string_view HungarianCopyWord = "Ugyanaz";
bool IsCopyWord(std::string_view word);

// The two wordings of the lines: Add writes "(c) 0 ... 5", Change "(c) 0 through 5".
enum class RuleWording { Added, Changed };

// What the dialog's controls give for a line: the kind, the typed values it uses (the value
// of (a) and the lower bound in Low, the upper bound in High) and, for recoding, the new value;
// a counting line has none.
struct RuleFields {
    RuleKind Kind = RuleKind::Value;
    std::string Low;
    std::string High;
    std::optional<std::string> NewValue;
};
// The line of the fields in a wording. "(f)" reads "Else" but, in the added wording of the
// Hungarian interface, "Egyéb".
std::string RuleLine(const RuleFields& fields, RuleWording wording, bool english);

}  // namespace tesmora::datamgmt
