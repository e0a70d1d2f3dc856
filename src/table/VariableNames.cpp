#include "table/VariableNames.hpp"

#include <unordered_map>

#include "frame/Program.hpp"
#include "table/DataTable.hpp"
#include "tablewindows/DuplicateNamesWindow.hpp"
#include "table/TextParts.hpp"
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

bool NameTaken(frame::Program& program, const ui::CellTable& vars, std::string_view name, int ignoredRow) {
    if (!NameInGrid(vars, name, ignoredRow)) return false;
    std::string shown(name);
    program.Message(
        "The new variable name is identical to an existing variable name.\nChange the new name: " + shown + ".",
        "Az új változónév megegyezik egy létező változónévvel.\nMódosítsa az új nevet: " + shown + "!");
    return true;
}

// Fills the duplicate-names window: a row is listed once for every earlier row with the same
// name in upper case. True when there is nothing to list.
bool ListDuplicateNames(frame::Program& program) {
    const ui::CellTable& vars = program.Data.Dictionary;
    DuplicateNamesWindow& window = program.Window<table::DuplicateNamesWindow>();
    window.duplicates.Clear();
    window.newName.Text.clear();
    std::unordered_map<std::string, int> earlier;
    for (int row = 1; row < vars.RowCount(); ++row) {
        std::string name = vars.Cell(VarShortName, row);
        int& count = earlier[UpperCaseAscii(name)];
        for (int k = 0; k < count; ++k) window.duplicates.Add(DuplicateEntry(row, name));
        ++count;
    }
    return window.duplicates.Count() == 0;
}

}  // namespace

bool ShortNameFits(frame::Program& program, std::string_view name) {
    const std::size_t length = Utf8Length(name);
    if (length >= 1 && length <= ShortNameLength) return true;
    const std::string shown(name);
    program.Message("The short name \"" + shown + "\" must have 1 to 8 characters.",
                    "A(z) \"" + shown + "\" rövid név 1-8 karakteres lehet.");
    return false;
}

void SetShortName(frame::Program& program, int row, const std::string& name) {
    program.Data.Dictionary.SetCell(VarShortName, row, name);
    program.Data.Cases.SetCell(row, 0, name);
}

std::string UpperCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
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

int FindVariableRow(frame::Program& program, std::string_view name) {
    const ui::CellTable& vars = program.Data.Dictionary;
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (vars.CellView(VarShortName, row) == name) return row;
    }
    return 0;
}

bool IsNewVariableName(frame::Program& program, std::string_view name) { return FindVariableRow(program, name) == 0; }

bool VariableNameExists(frame::Program& program, std::string_view name) {
    return NameInGrid(program.Data.Dictionary, name, 0);
}

bool VariableNameTaken(frame::Program& program, std::string_view name) {
    return NameTaken(program, program.Data.Dictionary, name, 0);
}

bool VariableNameTakenInDialog(frame::Program& program, const ui::StringGrid& dialogVars, int selectedIndex,
                               std::string_view name) {
    return NameTaken(program, dialogVars.Table(), name, selectedIndex + 1);
}

bool CheckVariableNames(frame::Program& program) {
    bool unique = ListDuplicateNames(program);
    if (!unique) {
        program.Message("Error: identical variable names! See the declaration of variables.",
                        "Hiba: azonos változónevek. Változtassa meg az azonos neveket!", ui::MessageKind::Error);
        program.Host().ShowModal(program.Window<table::DuplicateNamesWindow>());
    }
    const ui::CellTable& vars = program.Data.Dictionary;
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (!vars.CellView(VarShortName, row).empty()) continue;
        std::string name = program.Host()
                               .InputBox(program.Text("Error: missing short name.", "Hiba: nincs rövid név."),
                                         program.Text("Enter a short name.", "Írjon be egy rövid nevet!"), "")
                               .value_or("");
        SetShortName(program, row, name);
    }
    return unique;
}

bool CheckImportedVariableNames(frame::Program& program) {
    bool unique = ListDuplicateNames(program);
    if (!unique) program.Host().ShowModal(program.Window<table::DuplicateNamesWindow>());
    const ui::CellTable& vars = program.Data.Dictionary;
    int k = 1;
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (!vars.CellView(VarShortName, row).empty()) continue;
        while (k < 10001 && VariableNameExists(program, "var_" + std::to_string(k))) ++k;
        SetShortName(program, row, "var_" + std::to_string(k));
    }
    return unique;
}

}  // namespace tesmora::table
