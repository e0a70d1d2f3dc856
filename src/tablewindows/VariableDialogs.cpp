/*
 * Opens the dialogs for one variable row of the data dictionary. Each is titled with the row's
 * short name or, when several variables are selected, with their count. The type dialog is preset
 * from the row's type and missing cells and then shown modally. The label dialog opens directly
 * for a variable that has a group kind; one without groups gets the group-kind dialog first.
 */
#include "tablewindows/VariableDialogs.hpp"

#include "frame/Program.hpp"
#include "table/DataTable.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "tablewindows/GroupKindDialog.hpp"
#include "tablewindows/MissingValuesDialog.hpp"
#include "tablewindows/ValueLabelsDialog.hpp"
#include "tablewindows/VariableTypeDialog.hpp"

namespace tesmora::table {

void ShowTypeDialog(frame::Program& program, int row) {
    const ui::CellTable& vars = program.Data.Dictionary;
    const int count = program.Frame.SelectedVarCount;
    const std::string name = vars.Cell(VarShortName, row);
    const std::string n = std::to_string(count);
    VariableTypeDialog& type = program.Window<table::VariableTypeDialog>();
    MissingValuesDialog& missing = program.Window<table::MissingValuesDialog>();
    // With more than one variable selected the caption counts them, e.g. 3 gives "3 variables'
    // characteristics"; otherwise it names the row's variable.
    type.Caption = count > 1 ? program.Text(n + " variables' characteristics", n + " változó típusa")
                             : program.Text("Type of variable: ", "Változó típusa: ") + name;
    missing.variablesLabel.Caption =
        count > 1 ? program.Text(n + " variables' missing codes", n + " változóhoz") : name;

    type.Preset(vars.Cell(VarType, row), vars.Cell(VarMissing, row));
    program.Host().ShowModal(type);
}

void ShowLabelDialog(frame::Program& program, int row) {
    const ui::CellTable& vars = program.Data.Dictionary;
    const int count = program.Frame.SelectedVarCount;
    const std::string name = vars.Cell(VarShortName, row);
    const std::string n = std::to_string(count);
    ValueLabelsDialog& labels = program.Window<table::ValueLabelsDialog>();
    // The caption is set before any branch, so it is already in place when the group-kind dialog
    // opens this dialog later.
    labels.Caption = count > 1 ? program.Text(n + " variables' value-labels", n + " változó értékcimkéi")
                               : program.Text("Value labels: ", "Értékcimkék: ") + name;
    const std::string kindWord = vars.Cell(VarGroupKind, row);
    const std::string typeString = vars.Cell(VarType, row);
    if (kindWord == "none" || kindWord == "nincs") {
        GroupKindDialog& kind = program.Window<table::GroupKindDialog>();
        kind.variableName.Caption = name;
        program.Host().ShowModal(kind);
        return;
    }
    const GroupKind kind = GroupTypeOf(kindWord);
    // When the kind word yields no group kind, nothing opens.
    if (kind == GroupKind::None) return;
    labels.Open(kind, vars.Cell(VarLabels, row), TypeMinPart(typeString), TypeMaxPart(typeString));
}

}  // namespace tesmora::table
