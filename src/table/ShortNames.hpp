#pragma once
// Short names as they are compared and made unique.

#include <functional>
#include <string>
#include <string_view>

namespace tesmora::table {

class TableOwner;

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
