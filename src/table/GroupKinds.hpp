#pragma once
// The group kind of a variable (none, codes, intervals) and its words in both languages.

#include <string>
#include <string_view>
#include <vector>

#include "ui/CellTable.hpp"

namespace tesmora::table {

enum class GroupKind { None = 0, Codes = 1, Intervals = 2 };

// "codes"/"kódokkal" and "intervals"/"övezetekkel"; any other word, the empty one too, is none.
GroupKind GroupTypeOf(std::string_view word);
std::string GroupKindWord(GroupKind kind, bool english);
// The lists where a group kind is chosen offer codes, intervals and none, in this order.
std::vector<std::string> GroupKindListItems(bool english);
// A kind's place in those lists.
int GroupKindListIndex(GroupKind kind);
// Rewrites column 5 of every definition row in the interface language; other texts stay.
void TranslateGroupTypes(ui::CellTable& vars, bool english);
// A variable without labels has no group definition.
void SetGroupKindNoneIfNoLabels(ui::CellTable& vars, int row, bool english);

}  // namespace tesmora::table
