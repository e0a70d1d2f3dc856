/*
 * Finds variables by short name and keeps short names unique without regard to ASCII case. The
 * case-blind checks all go through NameInGrid, which upper-cases both sides and scans definition
 * rows from 1. NameTaken adds the user message, and the public checks differ only in which grid
 * they search and which row they skip. FindVariableRow and IsNewVariableName compare exactly, so
 * "Age" and "AGE" differ there. SetShortName writes both the definition cell and the data column's
 * heading, keeping the two matched.
 */
#include "table/VariableNames.hpp"

#include "table/DataTable.hpp"
#include "table/Strings.hpp"
#include "table/TableOwner.hpp"
#include "ui/StringGrid.hpp"

namespace tesmora::table {

namespace {

// Whether a variable other than the one of ignoredRow (0: none) has the name in upper case.
bool NameInGrid(const ui::CellTable& vars, std::string_view name, int ignoredRow) {
    std::string key = UpperCaseAscii(name);
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (row != ignoredRow && UpperCaseAscii(vars.CellView(VarShortName, row)) == key) return true;
    }
    return false;
}

// The message is shown before true is returned, so callers only need to stop.
bool NameTaken(TableOwner& owner, const ui::CellTable& vars, std::string_view name, int ignoredRow) {
    if (!NameInGrid(vars, name, ignoredRow)) return false;
    std::string shown(name);
    owner.Message(
        "The new variable name is identical to an existing variable name.\nChange the new name: " + shown + ".",
        "Az új változónév megegyezik egy létező változónévvel.\nMódosítsa az új nevet: " + shown + "!");
    return true;
}

}  // namespace

bool ShortNameFits(TableOwner& owner, std::string_view name) {
    const std::size_t length = Utf8Length(name);
    // An empty name fails here too and gets the same message.
    if (length >= 1 && length <= ShortNameLength) return true;
    const std::string shown(name);
    owner.Message("The short name \"" + shown + "\" must have 1 to 8 characters.",
                    "A(z) \"" + shown + "\" rövid név 1-8 karakteres lehet.");
    return false;
}

void SetShortName(TableOwner& owner, int row, const std::string& name) {
    owner.Data.Dictionary.SetCell(VarShortName, row, name);
    // The definition row number doubles as the data column number, and row 0 of the data table
    // holds the headings.
    owner.Data.Cases.SetCell(row, 0, name);
}

std::vector<RepeatedName> RepeatedShortNames(const ui::CellTable& vars) {
    std::vector<RepeatedName> repeated;
    std::unordered_map<std::string, int> earlier;
    for (int row = 1; row < vars.RowCount(); ++row) {
        std::string name = vars.Cell(VarShortName, row);
        // count is the number of earlier rows whose upper-case name matches. For AGE, age, Age,
        // row 1 adds nothing, row 2 adds one entry and row 3 adds two.
        int& count = earlier[UpperCaseAscii(name)];
        for (int k = 0; k < count; ++k) repeated.push_back({row, name});
        ++count;
    }
    return repeated;
}

std::string UpperCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // Only the bytes 'a' to 'z' change, so bytes of multi-byte UTF-8 characters stay as they
        // are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string LowerCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

int FindVariableRow(TableOwner& owner, std::string_view name) {
    const ui::CellTable& vars = owner.Data.Dictionary;
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (vars.CellView(VarShortName, row) == name) return row;
    }
    // 0 can mean "not found" because row 0 holds headings and is never searched.
    return 0;
}

bool IsNewVariableName(TableOwner& owner, std::string_view name) { return FindVariableRow(owner, name) == 0; }

bool VariableNameExists(TableOwner& owner, std::string_view name) {
    return NameInGrid(owner.Data.Dictionary, name, 0);
}

bool VariableNameTaken(TableOwner& owner, std::string_view name) {
    return NameTaken(owner, owner.Data.Dictionary, name, 0);
}

bool VariableNameTakenInDialog(TableOwner& owner, const ui::StringGrid& dialogVars, int selectedIndex,
                               std::string_view name) {
    // The list index is one less than the grid row, so the selected variable's own row is skipped.
    return NameTaken(owner, dialogVars.Table(), name, selectedIndex + 1);
}

}  // namespace tesmora::table
