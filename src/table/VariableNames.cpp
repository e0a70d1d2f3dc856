#include "table/VariableNames.hpp"

#include <unordered_set>

#include "frame/Main.hpp"
#include "table/DataTable.hpp"

namespace tesmora::table {

std::string UpperCaseAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool CheckVariableNames(frame::Program& program) {
    frame::TMainForm& main = program.MainForm();
    ui::StringGrid& vars = main.StringGrid2;
    std::unordered_set<std::string> seen;
    bool unique = true;
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (!seen.insert(UpperCaseAscii(vars.CellView(VarShortName, row))).second) unique = false;
    }
    if (!unique) {
        program.Message("Error: identical variable names! See the declaration of variables.",
                        "Hiba: azonos változónevek. Változtassa meg az azonos neveket!", ui::MessageKind::Error);
    }
    for (int row = 1; row < vars.RowCount(); ++row) {
        if (!vars.CellView(VarShortName, row).empty()) continue;
        std::string name = program.Host()
                               .InputBox(program.Text("Error: missing short name.", "Hiba: nincs rövid név."),
                                         program.Text("Enter a short name.", "Írjon be egy rövid nevet!"), "")
                               .value_or("");
        vars.SetCell(VarShortName, row, name);
        main.StringGrid1.SetCell(row, 0, name);
    }
    return unique;
}

}  // namespace tesmora::table
