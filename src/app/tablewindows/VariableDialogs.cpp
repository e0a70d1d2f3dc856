/*
 * Opens the per-variable dialogs for one row of the variable dictionary. When several variables
 * are selected, the captions show their count; otherwise they show the row's short name.
 * ShowTypeDialog presets the type dialog from the row's type and missing-value cells and shows it
 * modally. ShowLabelDialog captions the value-labels dialog, then either sends a variable with no
 * group kind to the group-kind dialog or hands the labels dialog the row's kind, label text and
 * type limits.
 */
#include "app/tablewindows/VariableDialogs.hpp"

#include "app/tablewindows/GroupKindDialog.hpp"
#include "app/tablewindows/MissingValuesDialog.hpp"
#include "app/tablewindows/ValueLabelsDialog.hpp"
#include "app/tablewindows/VariableTypeDialog.hpp"
#include "run/Program.hpp"
#include "table/CellTexts.hpp"
#include "table/DataTable.hpp"
#include "table/GroupKinds.hpp"

namespace tesmora::tablewindows {

void ShowTypeDialog(run::Program& program, int row) {
    const ui::CellTable& vars = program.Data.Dictionary;
    const int count = program.Frame.SelectedVarCount;
    const std::string name = vars.Cell(table::VarShortName, row);
    const std::string n = std::to_string(count);
    VariableTypeDialog& type = program.Window<VariableTypeDialog>();
    MissingValuesDialog& missing = program.Window<MissingValuesDialog>();
    type.Caption = count > 1 ? program.Text(n + " variables' characteristics", n + " változó típusa")
                             : program.Text("Type of variable: ", "Változó típusa: ") + name;
    // The missing-values dialog is captioned here as well, because the type dialog opens it on
    // activation or from its "..." button.
    missing.variablesLabel.Caption =
        count > 1 ? program.Text(n + " variables' missing codes", n + " változóhoz") : name;

    // Preset must come before ShowModal, so the dialog opens on this row's type and codes and its
    // record of what was shown belongs to this row.
    type.Preset(vars.Cell(table::VarType, row), vars.Cell(table::VarMissing, row));
    program.Host().ShowModal(type);
}

void ShowLabelDialog(run::Program& program, int row) {
    const ui::CellTable& vars = program.Data.Dictionary;
    const int count = program.Frame.SelectedVarCount;
    const std::string name = vars.Cell(table::VarShortName, row);
    const std::string n = std::to_string(count);
    ValueLabelsDialog& labels = program.Window<ValueLabelsDialog>();
    labels.Caption = count > 1 ? program.Text(n + " variables' value-labels", n + " változó értékcímkéi")
                               : program.Text("Value labels: ", "Értékcímkék: ") + name;
    const std::string kindWord = vars.Cell(table::VarGroupKind, row);
    const std::string typeString = vars.Cell(table::VarType, row);
    // Either spelling of the no-group word leads to the group-kind dialog instead, and the labels
    // dialog is not opened.
    if (kindWord == "none" || kindWord == "nincs") {
        GroupKindDialog& kind = program.Window<GroupKindDialog>();
        kind.variableName.Caption = name;
        program.Host().ShowModal(kind);
        return;
    }
    const table::GroupKind kind = table::GroupTypeOf(kindWord);
    // A kind word that GroupTypeOf maps to None opens nothing at all.
    if (kind == table::GroupKind::None) return;
    labels.Open(kind, vars.Cell(table::VarLabels, row), table::TypeMinPart(typeString), table::TypeMaxPart(typeString));
}

}  // namespace tesmora::tablewindows
