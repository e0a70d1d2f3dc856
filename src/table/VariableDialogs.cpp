/*
 * Opens the type dialog or the value-label dialog for a row of the main window's variables grid.
 * The captions name the variable, or give the count when several variables are selected.
 * ShowTypeDialog presets TTipusokForm from the row's type and missing cells before showing it.
 * ShowLabelDialog sends a variable without a group kind to TGDvalForm and otherwise opens
 * TCimkekForm on the row's labels and the limits taken from its type text.
 */
#include "table/VariableDialogs.hpp"

#include "frame/Main.hpp"
#include "table/Cimkek.hpp"
#include "table/DataTable.hpp"
#include "table/GDval.hpp"
#include "table/Missing.hpp"
#include "table/TableUtilities.hpp"
#include "table/TextParts.hpp"
#include "table/Tipusok.hpp"

namespace tesmora::table {

void ShowTypeDialog(frame::Program& program, int row) {
    const ui::StringGrid& vars = program.MainForm().StringGrid2;
    const int count = program.Frame.SelectedVarCount;
    const std::string name = vars.Cell(VarShortName, row);
    const std::string n = std::to_string(count);
    TTipusokForm& type = program.TipusokForm();
    TMissingForm& missing = program.MissingForm();
    // SelectedVarCount above 1 puts the count into the captions; otherwise they show the row's
    // short name. Text picks the interface language.
    type.Caption = count > 1 ? program.Text(n + " variables' characteristics", n + " változó típusa")
                             : program.Text("Type of variable: ", "Változó típusa: ") + name;
    missing.Label1.Caption = count > 1 ? program.Text(n + " variables' missing codes", n + " változóhoz") : name;

    // The form is preset from the row's type and missing cells before it is shown.
    type.Preset(vars.Cell(VarType, row), vars.Cell(VarMissing, row));
    program.Host().ShowModal(type);
}

void ShowLabelDialog(frame::Program& program, int row) {
    const ui::StringGrid& vars = program.MainForm().StringGrid2;
    const int count = program.Frame.SelectedVarCount;
    const std::string name = vars.Cell(VarShortName, row);
    const std::string n = std::to_string(count);
    TCimkekForm& labels = program.CimkekForm();
    labels.Caption = count > 1 ? program.Text(n + " variables' value-labels", n + " változó értékcimkéi")
                               : program.Text("Value labels: ", "Értékcimkék: ") + name;
    const std::string kindWord = vars.Cell(VarGroupKind, row);
    const std::string typeString = vars.Cell(VarType, row);
    // The kind word is compared in both its English and its Hungarian form. This branch returns
    // without opening the label form.
    if (kindWord == "none" || kindWord == "nincs") {
        TGDvalForm& kind = program.GDvalForm();
        kind.Label2.Caption = name;
        program.Host().ShowModal(kind);
        return;
    }
    const GroupKind kind = GroupTypeOf(kindWord);
    // A word that GroupTypeOf reads as no kind opens no dialog at all.
    if (kind == GroupKind::None) return;
    labels.Open(kind, vars.Cell(VarLabels, row), TypeMinPart(typeString), TypeMaxPart(typeString));
}

}  // namespace tesmora::table
