#pragma once
// Text rules of the table that the reports and dialogs share: the decimal separator swapped,
// lower case by the Hungarian rule, the Hungarian article before a name, and short names as
// they are compared and made unique.

#include <functional>
#include <string>
#include <string_view>

namespace tesmora::table {

class TableOwner;

// The first "." becomes ","; without a ".", the first "," becomes "."; otherwise unchanged.
std::string SwapDecimalSeparator(std::string_view text);

// "a"/"A" with the Hungarian article's "z" before a vowel sound, and a blank: `letter` is 'a'
// or 'A'. HunArticleName puts the name after it.
std::string HunArticle(std::string_view name, char letter);
std::string HunArticleName(std::string_view name, char letter);

bool IsDigit(char c);
char LowerChar(char c);
// The characters from the 1-based position `start` on lower-cased as LowerCaseHu does.
std::string LowerCaseFrom(std::string_view text, int start);

// Refreshes NI and vnam from the variable definitions, then tells whether a variable's short
// name equals the name's first 8 characters without regard to case.
bool ShortNameExists(TableOwner& owner, std::string_view name);
// A short name of at most 8 characters that no variable has yet, made from the name.
std::string UniqueShortName(TableOwner& owner, std::string name);
// The stem if no variable has it, else the first free of stem1 .. stem9, else a unique short name
// made from the stem.
std::string FirstFreeNumberedName(TableOwner& owner, const std::string& stem);
// The same among the names that `taken` tells are in use (compared as ShortNameKey).
std::string UniqueShortName(std::string name, const std::function<bool(std::string_view)>& taken);
// A short name as names are compared: its first 8 characters, in lower case.
std::string ShortNameKey(std::string_view name);

}  // namespace tesmora::table
