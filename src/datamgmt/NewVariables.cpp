/*
 * Adds numeric variables to the program's table: InsertNumericVariable places one data column and
 * one definition row, NewVariablePlace picks the place, and NumberVariablesWithDots renumbers both
 * grids once, after the last insert.
 */
#include "datamgmt/NewVariables.hpp"

#include "run/Program.hpp"
#include "table/DataTable.hpp"
#include "table/GridRows.hpp"
#include "table/GroupKinds.hpp"
#include "table/VariableNames.hpp"

namespace tesmora::datamgmt {

void InsertNumericVariable(run::Program& program, int at, const NewNumericVariable& variable) {
    program.Data.Cases.InsertCols(at, 1);
    // The data column and the definition row go in at the same index, so variable `at` lines up in
    // both grids before its cells are filled.
    program.Data.Dictionary.InsertRows(at, 1);
    table::SetShortName(program, at, variable.ShortName);
    ui::CellTable& vars = program.Data.Dictionary;
    vars.SetCell(table::VarLongName, at, variable.LongName);
    vars.SetCell(table::VarType, at, "num=0_0;");
    vars.SetCell(table::VarGroupKind, at, variable.GroupKindWord);
    vars.SetCell(table::VarHelp, at, variable.HelpText);
}

int NewVariablePlace(char place, int oldVariable, int variableCount) {
    // For example, old variable 3 in a table of 10: '1' gives 3, '2' gives 4, and any other digit
    // gives 11.
    return place == '1' ? oldVariable : place == '2' ? oldVariable + 1 : variableCount + 1;
}

void NumberVariablesWithDots(run::Program& program) {
    ui::CellTable& vars = program.Data.Dictionary;
    table::RenumberRows(program.Data.Cases, vars);
    // Starts at row 1, so the header row 0 keeps its text and only the definition rows get "1.",
    // "2.", ...
    for (int row = 1; row < vars.RowCount(); ++row) vars.SetCell(table::VarNumber, row, std::to_string(row) + ".");
}

}  // namespace tesmora::datamgmt
