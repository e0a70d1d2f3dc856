#pragma once
// Variables found by their short names, and the rule that short names are unique without
// regard to case. Lookups compare names exactly; the uniqueness checks compare them in upper
// case by the plain ASCII rule (accented letters keep their case).

#include <string>
#include <string_view>
#include <vector>

namespace tesmora::ui {
class CellTable;
class StringGrid;
}

namespace tesmora::table {

class TableOwner;

std::string UpperCaseAscii(std::string_view text);
std::string LowerCaseAscii(std::string_view text);

// A short name has 1 to ShortNameLength characters; false after telling the user so.
bool ShortNameFits(TableOwner& owner, std::string_view name);

// Writes a variable's short name into its definition row and its data column's heading.
void SetShortName(TableOwner& owner, int row, const std::string& name);

// The first definition row whose short name is the name exactly; 0 when there is none.
int FindVariableRow(TableOwner& owner, std::string_view name);
// True when no variable has exactly this short name.
bool IsNewVariableName(TableOwner& owner, std::string_view name);
// True when a variable has this short name in upper case; no message.
bool VariableNameExists(TableOwner& owner, std::string_view name);
// As VariableNameExists; when true it first tells the user to change the new name.
bool VariableNameTaken(TableOwner& owner, std::string_view name);
// A variable whose short name repeats an earlier variable's in upper case: its definition row and
// its name as it stands.
struct RepeatedName {
    int Row = 0;
    std::string Name;
};
// Every repeated short name, in row order, once for every earlier variable of the same name: the
// third "AGE" is listed twice.
std::vector<RepeatedName> RepeatedShortNames(const ui::CellTable& vars);
// The same over the variable dialog's own definition grid, where the variable selected in its
// list (list index selectedIndex, so row selectedIndex + 1) does not count against itself.
bool VariableNameTakenInDialog(TableOwner& owner, const ui::StringGrid& dialogVars, int selectedIndex,
                               std::string_view name);

}  // namespace tesmora::table
