#include "table/VariableInfo.hpp"

#include "frame/Main.hpp"
#include "table/DataTable.hpp"
#include "table/VarDef.hpp"

namespace tesmora::table {

void FillVariableListBox(frame::Program& program) {
    const ui::StringGrid& vars = program.MainForm().StringGrid2;
    ui::ListBox& list = program.VarDefForm().ListBox1;
    list.Clear();
    for (int row = 1; row < vars.RowCount(); ++row) list.Add(vars.Cell(VarShortName, row));
    int current = program.Frame.CurrentCol - 1;
    if (current >= 0 && current < list.Count()) list.ItemIndex = current;
}

}  // namespace tesmora::table
