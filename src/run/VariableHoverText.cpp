/*
 * Builds the hover and label texts for a variable from its dictionary row: its long name plus a
 * caption and colour chosen by its group-definition kind.
 */
#include "run/VariableHoverText.hpp"

#include "run/Program.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::run {

GroupDefinitionCaption DescribeGroupDefinition(Program& program, int row) {
    const ui::CellText word = program.Data.Dictionary.CellView(table::VarGroupKind, row);
    std::string text = std::to_string(row) + ": ";
    ui::Color colour = ui::clBtnFace;
    // The "none" word is matched in both interface languages, so a kind written in either language
    // gives the same caption.
    if (word == "none" || word == "nincs") {
        text += program.Text("Group def.: none", "Csoportdef.: nincs");
        colour = ui::RgbColor(249, 249, 249);
    } else if (table::GroupTypeOf(word) == table::GroupKind::Codes) {
        text += program.Text("Group def. with codes", "Csoportdef. kódokkal");
        colour = ui::RgbColor(185, 255, 255);
    } else if (table::GroupTypeOf(word) == table::GroupKind::Intervals) {
        text += program.Text("Group def. with intervals", "Csoportdef. övezetekkel");
        colour = ui::RgbColor(255, 164, 209);
    }
    return {text, colour};
}

std::string VariableHoverText(Program& program, std::string_view shortName) {
    const int row = table::FindVariableRow(program, shortName);
    // Row 0 means that no variable has the name, so the hover shows nothing rather than a row's
    // texts.
    if (row == 0) return {};
    return program.Data.Dictionary.Cell(table::VarLongName, row) + "\n" + DescribeGroupDefinition(program, row).Text;
}

}  // namespace tesmora::run
